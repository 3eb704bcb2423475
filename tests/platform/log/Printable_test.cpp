#include "platform/log/Printable.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(Printable, KeepsPlainTextAndEscapesEveryOtherByte) {
    using namespace std::string_literals;
    const std::pair<std::string, std::string> cases[] = {
        {"tap button Play", "tap button Play"},
        {"a\0b"s, "a\\x00b"},
        {"\x1b[2J", "\\x1b[2J"},  // a terminal escape cannot clear the screen
        {"line\nnext\r", "line\\x0anext\\x0d"},
        {"\x7f\xff\xc3\xa9", "\\x7f\\xff\\xc3\\xa9"},
        {"back\\slash", "back\\\\slash"},  // so an escape in the text cannot pass for one of ours
        {"", ""},
    };
    for (const auto& [text, want] : cases) EXPECT_EQ(printable(text), want);
}

}  // namespace
}  // namespace engine

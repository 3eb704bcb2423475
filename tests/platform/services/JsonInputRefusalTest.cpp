#include <gtest/gtest.h>

#include "platform/services/RemoteDocument.h"
#include "platform/services/SoundRecipeReader.h"
#include "platform/storage/JsonInput.h"
#include "platform/storage/SettingsFormat.h"

namespace engine {
namespace {

using namespace std::string_literals;

// The parser takes a NUL byte for the end of the text: a good document
// followed by a NUL and anything at all would be read as if the rest were
// not there.
const std::string after_nul = "\0{\"more\": 1}"s;

TEST(JsonInput, ANulByteIsRefusedWhereItStands) {
    EXPECT_EQ(json_input_problem("{\"a\": 1,\n  \"b\"\0: 2}"s),
              "a NUL byte at line 2, column 6 (a JSON text holds none)");
    EXPECT_EQ(json_input_problem("\0"s), "a NUL byte at line 1, column 1 (a JSON text holds none)");
    EXPECT_EQ(json_input_problem("{\"a\": \"\\u0000\"}"), std::nullopt) << "an escaped NUL is only text";
    EXPECT_EQ(json_input_problem(std::string(70, '[')).value().rfind("lists and objects nested deeper than 64", 0), 0u);
}

TEST(JsonInput, EveryEngineReaderRefusesANulByte) {
    const SoundRecipeList sounds =
        read_sound_recipes(R"({"beep": {"wave": "square", "freq": 440, "seconds": 0.1}})" + after_nul, "sounds.json");
    EXPECT_TRUE(sounds.recipes.empty());
    ASSERT_EQ(sounds.errors.size(), 1u);
    EXPECT_EQ(sounds.errors[0].rfind("sounds.json: a NUL byte at line 1, column ", 0), 0u) << sounds.errors[0];

    SettingsMap settings;
    std::vector<std::string> skipped;
    std::string error;
    EXPECT_FALSE(decode_settings(R"({"format": 1, "settings": []})" + after_nul, settings, skipped, error));
    EXPECT_EQ(error.rfind("a NUL byte at line 1, column ", 0), 0u) << error;

    error.clear();
    EXPECT_FALSE(parse_remote_document(R"({"latest_version": 6})" + after_nul, 1 << 20, error));
    EXPECT_EQ(error.rfind("the document is not JSON: a NUL byte", 0), 0u) << error;
}

// The remote document comes from the network: nesting that would run the
// parser's stack out is refused as in every other file.
TEST(JsonInput, TheRemoteDocumentRefusesDeepNesting) {
    const std::string deep =
        "{\"latest_version\": 6, \"deep\": " + std::string(100000, '[') + std::string(100000, ']') + "}";
    std::string error;
    EXPECT_FALSE(parse_remote_document(deep, 1 << 20, error));
    EXPECT_EQ(error.rfind("the document is not JSON: lists and objects nested deeper than 64", 0), 0u) << error;
}

}  // namespace
}  // namespace engine

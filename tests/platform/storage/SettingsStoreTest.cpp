/*
 * Checks a typed key-value store kept as a JSON file: round trips, damaged input, failed writes,
 * batches and read-only use. A common pattern is to change settings through one store and then
 * open a second on the same path, so that the second sees only what reached the disk. The fixture
 * shares one folder, path and log, and tests clear the log where earlier lines would spoil a
 * count. Tests of access rights run in a child process, because giving up root cannot be undone.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/storage/SettingsStore.h"
#include "tests/platform/storage/TestFolders.h"

namespace engine {
namespace {

using testing::read_text;
using testing::TempFolder;
using testing::write_text;

// The test framework builds a new fixture object for each test, so the folder and the log start
// fresh every time.
class SettingsStoreTest : public ::testing::Test {
protected:
    SettingsStoreTest() { log.set_echo(false); }

    SettingsStore open() { return SettingsStore::open(file, log); }
    std::size_t warnings() const { return log.count_prefix(LogLevel::Warning, ""); }

    // Must stay above `file`: members are initialised in the order they are declared, and the path
    // is built from this folder.
    TempFolder folder;
    std::filesystem::path file = folder / "settings.json";
    Log log;
};

TEST_F(SettingsStoreTest, ChangesReachTheFileAtOnceAndSurviveARestart) {
    {
        SettingsStore store = open();
        EXPECT_TRUE(store.set_int("showrateus", 1));
        EXPECT_TRUE(store.set_float("BGMVol", 0.35f));
        // Kept as text because the number is far beyond the 32-bit range of the store's integers.
        EXPECT_TRUE(store.set_string("LastChestOpen3", "638412345678901234"));
        EXPECT_TRUE(store.set_int("gone", 7));
        EXPECT_TRUE(store.delete_key("gone"));
        // Deleting a key that is not there counts as success, so callers need not ask first.
        EXPECT_TRUE(store.delete_key("never there"));
        // No save(): every change writes through.
    }
    log.clear();
    SettingsStore again = open();
    EXPECT_EQ(warnings(), 0u);
    // Four keys were set and one was deleted.
    EXPECT_EQ(again.size(), 3u);
    EXPECT_EQ(again.get_int("showrateus"), 1);
    EXPECT_EQ(again.get_float("BGMVol"), 0.35f);
    EXPECT_EQ(again.get_string("LastChestOpen3"), "638412345678901234");
    EXPECT_FALSE(again.has_key("gone"));

    EXPECT_TRUE(again.delete_all());
    // Opened afresh, so this shows that the file was emptied and not just the store in memory.
    EXPECT_EQ(open().size(), 0u);
}

TEST_F(SettingsStoreTest, AKeyHoldsOneTypeAndOtherTypesReadAsTheFallback) {
    SettingsStore store = SettingsStore::in_memory(log);
    EXPECT_TRUE(store.in_memory_only());
    EXPECT_FALSE(store.has_key("BGMMute"));
    EXPECT_EQ(store.get_int("BGMMute"), 0);
    EXPECT_EQ(store.get_int("BGMMute", 1), 1);
    EXPECT_EQ(store.get_float("BGMVol"), 0.0f);
    EXPECT_EQ(store.get_float("BGMVol", 1.0f), 1.0f);
    EXPECT_EQ(store.get_string("name", "none"), "none");

    EXPECT_TRUE(store.set_int("key", 5));
    EXPECT_TRUE(store.has_key("key"));
    EXPECT_EQ(store.get_int("key", -1), 5);
    // Nothing is converted: the key holds the int 5, yet a float read returns the caller's 2.5.
    EXPECT_EQ(store.get_float("key", 2.5f), 2.5f);
    EXPECT_EQ(store.get_string("key", "x"), "x");

    // Setting another type replaces the value and its type.
    EXPECT_TRUE(store.set_string("key", "5"));
    // The text "5" is not parsed as a number either, so the fallback comes back.
    EXPECT_EQ(store.get_int("key", -1), -1);
    EXPECT_EQ(store.get_string("key"), "5");
    EXPECT_TRUE(store.set_float("key", 5.0f));
    EXPECT_EQ(store.get_string("key", "x"), "x");
    EXPECT_EQ(store.get_float("key"), 5.0f);
    // Three sets under one key, each of another type, leave one entry.
    EXPECT_EQ(store.size(), 1u);
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(SettingsStoreTest, NumbersComeBackBitForBit) {
    // Values that a decimal text easily loses. JSON has no number for infinity or NaN, so those
    // need another form in the file, while negative zero, the smallest subnormal and the neighbour
    // of 1 would show a lost sign or too few digits.
    const float floats[] = {0.1f,
                            1.0f / 3.0f,
                            -0.0f,
                            std::nextafter(1.0f, 2.0f),
                            std::numeric_limits<float>::min(),
                            std::numeric_limits<float>::denorm_min(),
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            std::bit_cast<float>(0x7fc01234u),  // a NaN with a payload
                            std::bit_cast<float>(0xffc00000u)};
    const std::int32_t ints[] = {0, -1, std::numeric_limits<std::int32_t>::min(),
                                 std::numeric_limits<std::int32_t>::max()};
    {
        SettingsStore store = open();
        for (std::size_t i = 0; i < std::size(floats); ++i) store.set_float("f" + std::to_string(i), floats[i]);
        for (std::size_t i = 0; i < std::size(ints); ++i) store.set_int("i" + std::to_string(i), ints[i]);
    }
    SettingsStore again = open();
    for (std::size_t i = 0; i < std::size(floats); ++i) {
        SCOPED_TRACE(i);
        // Compared as bits because a NaN is unequal even to itself, and -0.0 equals 0.0, so a
        // float comparison would fail on the one and miss a lost sign on the other.
        EXPECT_EQ(std::bit_cast<std::uint32_t>(again.get_float("f" + std::to_string(i))),
                  std::bit_cast<std::uint32_t>(floats[i]));
    }
    for (std::size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(again.get_int("i" + std::to_string(i)), ints[i]);
    EXPECT_EQ(warnings(), 0u);
}

TEST_F(SettingsStoreTest, OddKeysAndValuesRoundTrip) {
    // Every text serves both as a key and inside a value, so the empty one tests an empty key.
    // JSON text is Unicode, so strings that are not valid UTF-8, such as a lone surrogate, an
    // overlong form or a cut-off sequence, cannot be written as they are. The explicit length
    // keeps the zero byte in the fourth.
    const std::string texts[] = {
        "",
        "quote \" backslash \\ slash / brace } bracket ]",
        "line\nbreak\ttab\rreturn",
        std::string("nul\0inside", 10),
        "\xc3\xa9t\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xbe",  // accented letters, euro, a bottle emoji
        "\xff\xfe not utf-8",
        "\xed\xa0\x80 surrogate",
        "\xc0\xaf overlong",
        "trailing lead byte \xe2\x82",
        std::string(100000, 'x'),
    };
    {
        SettingsStore store = open();
        for (const std::string& text : texts) EXPECT_TRUE(store.set_string(text, "value of " + text));
    }
    SettingsStore again = open();
    // Equal counts show that no two odd keys were merged into one.
    EXPECT_EQ(again.size(), std::size(texts));
    for (const std::string& text : texts) EXPECT_EQ(again.get_string(text, "missing"), "value of " + text);
}

TEST_F(SettingsStoreTest, AMissingFileIsAFirstStartAndStartsEmpty) {
    SettingsStore store = open();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(log.count_prefix(LogLevel::Info, "settings file " + file.string() + " not found"), 1u);
    EXPECT_EQ(warnings(), 0u);
    // Opening writes nothing; the file first appears with a change.
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(SettingsStoreTest, DamagedFileWarnsStartsEmptyIsKeptAsideAndIsReplacedByTheNextChange) {
    // Each of these fails as a whole, through broken syntax, a wrong shape or an unknown format,
    // so no entry is taken from it. 1e400 is too large even for a double, unlike the 1e39 in the
    // next test, which costs just its own entry. The last text nests 100000 arrays, deep enough to
    // exhaust the stack of a recursive parser that sets no limit.
    const std::string damaged[] = {
        "",
        "not json at all",
        R"({"format": 1, "settings": [{"key": "a", "int": 1})",  // cut short
        R"([{"key": "a", "int": 1}])",
        R"({"format": 1})",
        R"({"format": 1, "settings": {"a": 1}})",
        "{\"settings\": [{\"key\": \"\xff\", \"int\": 1}]}",
        std::string("\0\0\0\0binary", 10),
        R"({"format": 2, "settings": []})",  // a format this game does not know
        R"({"format": "1", "settings": []})",
        R"({"format": 1, "settings": [{"key": "a", "float": 1e400}]})",
        R"({"format": 1, "settings": )" + std::string(100000, '[') + std::string(100000, ']') + "}",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        write_text(file, text);
        log.clear();
        SettingsStore store = open();
        EXPECT_EQ(store.size(), 0u);
        EXPECT_EQ(log.count_prefix(LogLevel::Warning, "settings file " + file.string() + " is damaged"), 1u);
        // The copy has to exist once open returns, because the next change writes over the damaged
        // file. It is compared with the full text, zero bytes included.
        EXPECT_EQ(read_text(folder / "settings.json.damaged"), text);

        EXPECT_TRUE(store.set_int("fresh", 2));
        log.clear();
        SettingsStore again = open();
        // The change left a well-formed file, so the damage is reported once and not at every
        // later start.
        EXPECT_EQ(warnings(), 0u);
        EXPECT_EQ(again.size(), 1u);
        EXPECT_EQ(again.get_int("fresh"), 2);
    }
}

TEST_F(SettingsStoreTest, UnreadableEntriesAreSkippedAndTheRestKept) {
    // Thirteen entries, of which four can be used. The others fail one by one: 3000000000 is above
    // the 32-bit limit of 2147483647, 1e39 is above the largest float, "abc" has an odd number of
    // hex digits, and an entry with two values has no clear type. A whole number is accepted as a
    // float, but a fraction is not accepted as an int.
    write_text(file, R"({"format": 1, "settings": [
        {"key": "good", "int": 1},
        {"key": "fraction", "int": 1.5},
        {"key": "too big", "int": 3000000000},
        {"key": "no value"},
        {"key": "two values", "int": 1, "string": "1"},
        5,
        {"int": 2},
        {"key": "huge float", "float": 1e39},
        {"key": "odd hex", "string_hex": "abc"},
        {"key": "text as int", "int": "1"},
        {"key": "quarter", "float": 0.25},
        {"key": "whole float", "float": 1},
        {"key_hex": "ff00", "string": "bytes key"}
    ]})");
    SettingsStore store = open();
    EXPECT_EQ(store.size(), 4u);
    EXPECT_EQ(store.get_int("good"), 1);
    EXPECT_EQ(store.get_float("quarter"), 0.25f);
    EXPECT_EQ(store.get_float("whole float"), 1.0f);
    // "ff00" in hex stands for two bytes. The length is given because the second is zero and would
    // end a plain C string.
    EXPECT_EQ(store.get_string(std::string("\xff\0", 2)), "bytes key");
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "settings file " + file.string() + ": entry "), 9u);
    // Skipped entries are not in the store and would be gone after the next save, so the file is
    // kept aside even when part of it was read.
    EXPECT_TRUE(std::filesystem::exists(folder / "settings.json.damaged"));
}

TEST_F(SettingsStoreTest, AFailedWriteIsLoggedKeptInMemoryAndWrittenLater) {
    const std::filesystem::path later = folder / "later";
    SettingsStore store = SettingsStore::open(later / "settings.json", log);
    log.clear();
    // The folder does not exist yet, so the write fails. False means "not saved", not "refused":
    // the new value is already in memory.
    EXPECT_FALSE(store.set_float("SFXVol", 0.5f));
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "cannot save settings: "), 1u);
    EXPECT_EQ(store.get_float("SFXVol"), 0.5f);

    std::filesystem::create_directory(later);
    // Writes what the store holds, so the value from the failed write reaches the file without
    // being set again.
    EXPECT_TRUE(store.save());
    EXPECT_EQ(SettingsStore::open(later / "settings.json", log).get_float("SFXVol"), 0.5f);
}

TEST_F(SettingsStoreTest, AFolderInPlaceOfTheFileIsReportedNotFatal) {
    std::filesystem::create_directory(file);
    SettingsStore store = open();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(warnings(), 1u);
    EXPECT_FALSE(store.set_int("a", 1));
    // With a folder in the way no change can be saved, but the value still serves for this run.
    EXPECT_EQ(store.get_int("a"), 1);
}

}  // namespace
}  // namespace engine

#include <sys/stat.h>

#include "tests/platform/storage/ChildProcess.h"

namespace engine {
namespace {

// A settings file that is there but cannot be read keeps what it holds: the
// game plays on with its settings in memory and says so once.
TEST_F(SettingsStoreTest, AnUnreadableFileIsNeverWrittenOver) {
    const std::string kept = R"({"format": 1, "settings": [{"key": "BGMVol", "float": 0.25}]})";
    struct Case {
        const char* name;
        std::function<void()> make;
        const char* said;
    };
    const Case cases[] = {
        {"a named pipe", [&] { ::mkfifo(file.c_str(), 0600); }, "it is a named pipe, not a file"},
        {"no read rights",
         [&] {
             write_text(file, kept);
             // The folder stays writable, so a new file could still be renamed over this one. It
             // is the store that has to hold back after a failed read, or the unread settings
             // would be replaced.
             std::filesystem::permissions(file, std::filesystem::perms::owner_write);
         },
         "Permission denied"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the last case left. In the first case there is nothing to remove, which is
        // not an error.
        std::filesystem::remove(file);
        c.make();
        EXPECT_TRUE(testing::passes_in_child([&] {
            // Root can read a file whatever its rights say, so the second case means something
            // only once the child has given that up.
            testing::become_ordinary_user(folder.path());
            SettingsStore store = open();
            EXPECT_FALSE(store.can_save());
            EXPECT_FALSE(store.set_float("BGMVol", 1.0f));
            EXPECT_FALSE(store.set_int("SFXMute", 1));
            EXPECT_EQ(store.get_int("SFXMute"), 1) << "kept in memory";
            // The warning comes once, though two changes after the open fail as well.
            EXPECT_EQ(warnings(), 1u);
            bool named = false;
            for (const auto& line : log.lines()) named |= line.text.find(c.said) != std::string::npos;
            EXPECT_TRUE(named);
        }));
        // Without this the test could not read the file back when it runs as an ordinary user.
        std::filesystem::permissions(file, std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
        // The pipe is left out, since reading it would wait for a writer.
        if (std::filesystem::is_regular_file(file)) {
            EXPECT_EQ(read_text(file), kept);
        }
        EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.damaged"));
    }
}

TEST_F(SettingsStoreTest, AReadOnlyFolderKeepsTheSettingsAndSaysSoOnce) {
    write_text(file, R"({"format": 1, "settings": [{"key": "BGMVol", "float": 0.25}]})");
    EXPECT_TRUE(testing::passes_in_child([&] {
        testing::become_ordinary_user(folder.path());
        // Without write rights on the folder no temporary file can be made in it, so saving fails
        // while the settings file can still be read.
        std::filesystem::permissions(folder.path(),
                                     std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
        SettingsStore store = open();
        EXPECT_EQ(store.get_float("BGMVol"), 0.25f);
        EXPECT_FALSE(store.set_float("BGMVol", 1.0f));
        EXPECT_FALSE(store.set_float("SFXVol", 1.0f));
        // Two failed changes give one warning; a game that sets values often would otherwise fill
        // its log.
        EXPECT_EQ(warnings(), 1u);
    }));
}

TEST_F(SettingsStoreTest, AFileOfAnotherFormatIsRefusedWithItsNumber) {
    // The text is well formed and its entry valid, so the number alone causes the refusal, and the
    // entry is not taken.
    write_text(file, R"({"format": 7, "settings": [{"key": "BGMVol", "float": 0.25}]})");
    SettingsStore store = open();
    EXPECT_EQ(store.size(), 0u);
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "settings file " + file.string() +
                                                      " is damaged (its format is 7, and this game reads format 1)"),
              1u);
}

// The audio preferences are written at exit as one batch: one write.
TEST_F(SettingsStoreTest, ABatchOfChangesIsOneWrite) {
    SettingsStore store = open();
    // Written before the batch, so there is a file to compare with and a key for the batch to
    // delete.
    ASSERT_TRUE(store.set_int("first", 1));
    const std::string before = read_text(file);
    {
        SettingsStore::Batch batch(store);
        EXPECT_TRUE(store.set_float("BGMVol", 0.5f));
        {
            // The end of an inner batch must not write. The comparison below runs after this scope
            // has closed and still finds the old text, so the write waits for the outer batch to
            // end.
            SettingsStore::Batch inner(store);
            EXPECT_TRUE(store.set_int("BGMMute", 1));
        }
        EXPECT_TRUE(store.delete_key("first"));
        EXPECT_EQ(read_text(file), before) << "nothing reaches the file while the batch is open";
    }
    SettingsStore again = open();
    // The batch added two keys and deleted "first", and the new store finds all three changes.
    EXPECT_EQ(again.size(), 2u);
    EXPECT_EQ(again.get_float("BGMVol"), 0.5f);
    EXPECT_EQ(again.get_int("BGMMute"), 1);
}

// Another copy of the game owns the file: its values are read, and neither
// a change nor a damaged file ever writes into the folder.
TEST_F(SettingsStoreTest, AReadOnlyStoreReadsTheFileAndNeverWritesIt) {
    write_text(file, R"({"format": 1, "settings": [{"key": "showrateus", "int": 1}]})");
    const std::string before = read_text(file);
    {
        SettingsStore store = SettingsStore::open_read_only(file, log, "another copy owns it");
        EXPECT_EQ(store.get_int("showrateus"), 1);
        EXPECT_FALSE(store.can_save());
        // As with a failed write, false means the change did not reach the file, while the store
        // itself takes the new value.
        EXPECT_FALSE(store.set_int("showrateus", 2));
        EXPECT_EQ(store.get_int("showrateus"), 2) << "the change lasts for the run";
    }
    EXPECT_EQ(read_text(file), before);
    // The caller's reason opens the warning, and the refused change adds no second one.
    EXPECT_EQ(log.count_prefix(LogLevel::Warning, "another copy owns it; "), 1u);

    // An ordinary open would copy this text aside, which is itself a write into the folder, so a
    // read-only store must skip that step.
    write_text(file, "{ damaged");
    SettingsStore damaged = SettingsStore::open_read_only(file, log, "another copy owns it");
    EXPECT_FALSE(std::filesystem::exists(folder / "settings.json.damaged")) << "left for the copy that owns it";
}

}  // namespace
}  // namespace engine

// savetool — looks into and writes the game's save file, with the game's own
// reader and writer.
//
//   savetool dump FILE         prints the record as JSON
//   savetool write JSON FILE   writes a save from such JSON ("-" reads stdin)
//   savetool check FILE        says whether the file loads, and why not
//
// Exit codes: 0 fine; 1 the file does not load or cannot be written;
// 2 wrong usage; 3 (check) the file loads but its record breaks a rule.
#include <exception>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "platform/storage/JsonInput.h"
#include "progress/SaveFile.h"
#include "tools/savetool/SaveDataJson.h"

namespace game {
namespace {

constexpr int exit_ok = 0;
constexpr int exit_failed = 1;
constexpr int exit_usage = 2;
constexpr int exit_breaks_rule = 3;

int usage() {
    std::cerr << "usage: savetool dump FILE\n"
                 "       savetool write JSON FILE   (JSON may be - for standard input)\n"
                 "       savetool check FILE\n";
    return exit_usage;
}

// Loads FILE, or says why it does not load.
bool load(const std::string& file, SaveData& data, std::string& why) {
    // The reader's own message is passed on for a damaged or unreadable file; a missing one gets a
    // fixed text. The data is meant to be used only when this returns true.
    std::string error;
    switch (read_save_file(file, data, error)) {
        case SaveFileRead::Loaded:
            return true;
        case SaveFileRead::Missing:
            why = "there is no such file";
            return false;
        case SaveFileRead::Damaged:
            why = "the save is damaged: " + error;
            return false;
        case SaveFileRead::Unreadable:
            why = "it cannot be read: " + error;
            return false;
    }
    // Reached only for a value none of the cases name; the reason then stays empty.
    return false;
}

// Prints a record that breaks a rule all the same and still exits 0, since dumping is how such a
// save gets looked at. The warning goes to standard error, which keeps standard output pure JSON.
// The write command would refuse that same record.
int dump(const std::string& file) {
    SaveData data;
    std::string why;
    if (!load(file, data, why)) {
        std::cerr << "savetool: " << file << " does not load: " << why << "\n";
        return exit_failed;
    }
    std::cout << save_data_to_json(data).dump(2) << "\n";
    if (std::optional<std::string> problem = invariant_problem(data))
        std::cerr << "savetool: warning: the record breaks a rule: " << *problem << "\n";
    return exit_ok;
}

// On failure the reason is printed here and the caller adds a line naming the source, so a failed
// read gives two lines on standard error.
bool read_text(const std::string& source, std::string& text) {
    if (source == "-") {
        text.assign(std::istreambuf_iterator<char>(std::cin), std::istreambuf_iterator<char>());
        return true;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    // 64u << 20 is 67,108,864. The figure applies to files alone: standard input is read to its
    // end without one.
    if (!engine::read_whole_file(source, bytes, error, 64u << 20)) {
        std::cerr << "savetool: " << error << "\n";
        return false;
    }
    text.assign(bytes.begin(), bytes.end());
    return true;
}

// Each stage must pass before the next: read, screen the raw text, parse, match the fields, test
// the record's rules. The save is written last, so refused input leaves an existing FILE as it
// was.
int write(const std::string& source_arg, const std::string& file) {
    const std::string source = source_arg == "-" ? "standard input" : source_arg;
    std::string text;
    if (!read_text(source_arg, text)) {
        std::cerr << "savetool: cannot read " << source << "\n";
        return exit_failed;
    }
    nlohmann::json json;
    // Runs on the raw text, so what it refuses never reaches the parser.
    if (auto refused = engine::json_input_problem(text)) {
        std::cerr << "savetool: " << source << " is not a save record: " << *refused << "\n";
        return exit_failed;
    }
    // The parser reports bad syntax by throwing; catching it here lets the message name the
    // source, which the handler in main could not do.
    try {
        json = nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& e) {
        std::cerr << "savetool: " << source << " is not valid JSON: " << e.what() << "\n";
        return exit_failed;
    }
    SaveData data;
    std::string error;
    if (!save_data_from_json(json, data, error)) {
        std::cerr << "savetool: " << source << ": " << error << "\n";
        return exit_failed;
    }
    if (std::optional<std::string> problem = invariant_problem(data)) {
        std::cerr << "savetool: " << source << ": the record breaks a rule: " << *problem << "\n";
        return exit_failed;
    }
    if (!write_save_file(file, data, true, error)) {
        std::cerr << "savetool: cannot write " << file << ": " << error << "\n";
        return exit_failed;
    }
    return exit_ok;
}

// The verdict goes to standard output even when it is bad, since it is this command's result.
// Scripts can tell the cases apart by exit code: 1 when the file does not load, 3 when it loads
// but breaks a rule.
int check(const std::string& file) {
    SaveData data;
    std::string why;
    if (!load(file, data, why)) {
        std::cout << file << " does not load: " << why << "\n";
        return exit_failed;
    }
    if (std::optional<std::string> problem = invariant_problem(data)) {
        std::cout << file << " loads, but the record breaks a rule: " << *problem << "\n";
        return exit_breaks_rule;
    }
    std::cout << file << " loads\n";
    return exit_ok;
}

// argc counts the program's own name, so dump with one file makes 3 and write with two makes 4. An
// absent command becomes an empty string, matches nothing and ends in the usage text, as does a
// wrong number of arguments.
int run(int argc, char** argv) {
    const std::string command = argc > 1 ? argv[1] : "";
    if (command == "dump" && argc == 3) return dump(argv[2]);
    if (command == "write" && argc == 4) return write(argv[2], argv[3]);
    if (command == "check" && argc == 3) return check(argv[2]);
    return usage();
}

}  // namespace
}  // namespace game

int main(int argc, char** argv) {
    // Whatever the commands do not catch ends as a message and exit code 1 instead of terminating
    // the program.
    try {
        return game::run(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "savetool: " << e.what() << "\n";
        return game::exit_failed;
    }
}

/*
 * Moves progress between the save file and other files, always by way of a full read, so that only
 * a record that decodes gets written. Reset and import first put the current save aside and stop
 * if that fails, leaving it untouched. Finding the documents folder is separate and works from
 * environment variables and the desktop's user-dirs file alone.
 */
#include "progress/ProgressTransfer.h"

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <system_error>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "progress/SaveFile.h"

namespace game {

namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// XDG_DOCUMENTS_DIR="$HOME/Documents" from a user-dirs.dirs file; empty when
// it is not there or names no absolute folder.
fs::path documents_in_user_dirs(const fs::path& file, const std::string& home) {
    std::ifstream in(file);
    std::string line;
    const std::string key = "XDG_DOCUMENTS_DIR=\"";
    while (std::getline(in, line)) {
        // The length check rules out a line that ends at the opening quote: its last character is
        // a quote too, and the length passed to substr would wrap below zero.
        if (line.rfind(key, 0) != 0 || line.size() < key.size() + 1 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Drops the five characters of $HOME: with home /home/me, "$HOME/Documents" becomes
        // /home/me/Documents.
        if (value.rfind("$HOME", 0) == 0) value = home + value.substr(5);
        if (fs::path(value).is_absolute()) return value;
    }
    return {};
}

// The save as it is on disk, kept aside as the newest numbered copy (none
// for a missing or empty save).
bool keep_previous(const fs::path& save, bool& kept, std::string& error) {
    kept = false;
    std::error_code ec;
    if (!fs::exists(save, ec) || fs::file_size(save, ec) == 0) return true;
    // Set before the copy is written, so it tells of a finished copy only together with a true
    // return.
    kept = true;
    std::vector<std::uint8_t> bytes;
    if (!engine::read_whole_file(save, bytes, error)) return false;
    return engine::keep_copy(previous_copy_path(save), bytes, kept_previous_copies, error);
}

// The record at `path`, or why it does not load.
bool load(const fs::path& path, SaveData& out, std::string& error) {
    switch (read_save_file(path, out, error)) {
        case SaveFileRead::Loaded:
            return true;
        case SaveFileRead::Missing:
            error = path.string() + " is not there";
            return false;
        case SaveFileRead::Damaged:
            error = path.string() + " is not a save file that loads: " + error;
            return false;
        // The reader's own message in `error` is passed on as it is.
        case SaveFileRead::Unreadable:
            return false;
    }
    return false;
}

}  // namespace

fs::path previous_copy_path(const fs::path& save) {
    fs::path copy = save;
    // += extends the file name itself, where / would add a folder level.
    copy += ".previous";
    return copy;
}

fs::path documents_folder() {
    if (const std::string dir = environment("XDG_DOCUMENTS_DIR"); !dir.empty() && fs::path(dir).is_absolute())
        return dir;
    const std::string home = environment("HOME");
    if (home.empty()) return {};
    std::string config = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is ignored like an unset one, as it would depend on the working
    // directory.
    if (config.empty() || fs::path(config).is_relative()) config = home + "/.config";
    if (fs::path named = documents_in_user_dirs(fs::path(config) / "user-dirs.dirs", home); !named.empty())
        return named;
    std::error_code ec;
    if (fs::is_directory(fs::path(home) / "Documents", ec)) return fs::path(home) / "Documents";
    return home;
}

bool reset_progress(const fs::path& save, bool& kept, std::string& error) {
    if (!keep_previous(save, kept, error)) {
        error = "the save could not be kept aside (" + error + "); progress is left as it is";
        return false;
    }
    std::error_code ec;
    // Removing a file that is not there sets no error, so a first run without a save also
    // succeeds.
    fs::remove(save, ec);
    if (ec) {
        error = "cannot remove " + save.string() + ": " + ec.message();
        return false;
    }
    return true;
}

bool export_progress(const fs::path& save, const fs::path& target, bool flush_to_disk, std::string& error) {
    SaveData record;
    if (!load(save, record, error)) return false;
    // The target is encoded anew from the record, not copied byte for byte, so extra members the
    // reader ignored are not carried over.
    return write_save_file(target, record, flush_to_disk, error);
}

bool import_progress(const fs::path& source, const fs::path& save, bool flush_to_disk, bool& kept, std::string& error) {
    kept = false;
    SaveData record;
    // The source is in memory before the copies are renumbered, so importing "Player.dat.previous"
    // itself still brings back the record it held when chosen.
    if (!load(source, record, error)) return false;
    if (!keep_previous(save, kept, error)) {
        error = "the current save could not be kept aside (" + error + "); it is left as it is";
        return false;
    }
    return write_save_file(save, record, flush_to_disk, error);
}

}  // namespace game

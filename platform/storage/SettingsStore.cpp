/*
 * Keeps the settings in a map and, outside a batch, writes the whole map to the file after each
 * change. Setters and deletions meet in changed(), which either saves at once or leaves the save
 * to the end of the batch. Loading decides whether this run may write at all: once held_in_memory_
 * is set, values can still be read and changed, but save() leaves the file alone.
 */
#include "platform/storage/SettingsStore.h"

#include <span>
#include <system_error>
#include <vector>

#include "platform/storage/AtomicFile.h"

namespace engine {

SettingsStore SettingsStore::open(std::filesystem::path file, Log& log) {
    SettingsStore store(std::move(file), log);
    store.load();
    return store;
}

SettingsStore SettingsStore::open_read_only(std::filesystem::path file, Log& log, const std::string& why) {
    SettingsStore store(std::move(file), log);
    // Set before load(), which then neither copies a damaged file aside nor warns about a folder
    // that cannot be written.
    store.held_in_memory_ = true;
    store.load();
    store.log_->warning(why + "; settings changes are not saved, and the file is left as it is");
    return store;
}

SettingsStore SettingsStore::in_memory(Log& log) {
    // Nothing is loaded, so the store starts empty.
    return SettingsStore({}, log);
}

bool SettingsStore::has_key(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::int32_t SettingsStore::get_int(std::string_view key, std::int32_t fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    // A value of another type counts as missing and is not converted: a key holding the float 1.0
    // gives the fallback here.
    const auto* value = std::get_if<std::int32_t>(&found->second);
    return value != nullptr ? *value : fallback;
}

float SettingsStore::get_float(std::string_view key, float fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const auto* value = std::get_if<float>(&found->second);
    return value != nullptr ? *value : fallback;
}

std::string SettingsStore::get_string(std::string_view key, std::string_view fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return std::string(fallback);
    const auto* value = std::get_if<std::string>(&found->second);
    return value != nullptr ? *value : std::string(fallback);
}

bool SettingsStore::set_int(std::string_view key, std::int32_t value) {
    return set(key, value);
}

bool SettingsStore::set_float(std::string_view key, float value) {
    return set(key, value);
}

bool SettingsStore::set_string(std::string_view key, std::string_view value) {
    // Copied into a string of the store's own, so the caller's text need not outlive the call.
    return set(key, std::string(value));
}

bool SettingsStore::delete_key(std::string_view key) {
    const auto found = values_.find(key);
    // Deleting a key that is not there succeeds without writing the file.
    if (found == values_.end()) return true;
    values_.erase(found);
    return changed();
}

bool SettingsStore::delete_all() {
    values_.clear();
    return changed();
}

// The value is changed in memory first and stays changed when saving fails; false tells only that
// it did not reach the file. The lookup works on the view, so a key string is built only for a new
// key.
bool SettingsStore::set(std::string_view key, SettingValue value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    return changed();
}

bool SettingsStore::changed() {
    if (batch_depth_ == 0) return save();
    // Inside a batch, true means only that the change is noted; whether it is saved is not known
    // yet.
    batch_changed_ = true;
    return true;
}

SettingsStore::Batch::~Batch() {
    // Only the outermost batch saves, and only after a change: leaving an inner one takes the
    // depth from 2 to 1 and keeps the note for the outer one. A destructor returns nothing, so a
    // failed save shows only in the log.
    if (--store_.batch_depth_ > 0 || !store_.batch_changed_) return;
    store_.batch_changed_ = false;
    store_.save();
}

bool SettingsStore::save() {
    if (in_memory_only()) return true;
    if (held_in_memory_) return false;  // said once, when opened
    std::string text;
    std::string error;
    bool ok = encode_settings(values_, text, error);
    // If encoding fails, nothing is written and the file keeps its earlier contents.
    if (ok) {
        const std::span bytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
        ok = write_file_atomically(file_, bytes, true, error);
    }
    if (!ok) log_->warning("cannot save settings: " + error);
    return ok;
}

void SettingsStore::load() {
    values_.clear();
    std::error_code failure;
    // Looks at the name itself without following a link, so a link to a missing file is not taken
    // for a first start. A failed look also goes to read_file(), which reports the reason.
    const std::filesystem::file_status status = std::filesystem::symlink_status(file_, failure);
    if (status.type() == std::filesystem::file_type::not_found) {
        // Every first start comes this way.
        log_->info("settings file " + file_.string() + " not found; starting with no settings");
    } else {
        read_file();
    }
    const std::filesystem::path folder = file_.parent_path();
    std::string error;
    if (!held_in_memory_ && std::filesystem::is_directory(folder, failure) && !folder_is_writable(folder, error))
        hold_in_memory(error);
}

void SettingsStore::read_file() {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!read_whole_file(file_, bytes, error, max_file_bytes)) {
        // Decided by the wording of read_whole_file()'s message, so the two must change together.
        const bool too_big = error.find("larger than") != std::string::npos;
        if (!too_big) return hold_in_memory(error);
        // Too big to be a settings file: damaged, but too big to copy aside too.
        return hold_in_memory("settings file " + file_.string() + " is damaged (too big)");
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string> skipped;
    // A refused text has left values_ empty, so the run starts with no settings.
    if (!decode_settings(text, values_, skipped, error)) return treat_as_damaged(bytes, error);
    for (const std::string& reason : skipped) log_->warning("settings file " + file_.string() + ": " + reason);
    // The empty reason keeps the entries that were read; the copy is needed because the next save
    // writes only those.
    if (!skipped.empty()) treat_as_damaged(bytes, {});
}

// The next change rewrites the file, so what could not be read is first
// kept for a person to look at; when it cannot be, the file stays as it is.
void SettingsStore::treat_as_damaged(std::span<const std::uint8_t> bytes, const std::string& why) {
    if (!why.empty()) {
        values_.clear();
        log_->warning("settings file " + file_.string() + " is damaged (" + why + "); starting with no settings");
    }
    // Must come before the copy: a store opened read-only writes nothing, not even beside the
    // file.
    if (held_in_memory_) return;  // never written over, so nothing to keep aside
    std::filesystem::path copy = file_;
    copy += ".damaged";
    std::string error;
    if (!keep_copy(copy, bytes, kept_damaged_copies, error))
        return hold_in_memory("cannot keep a copy of the damaged settings file (" + error + ")");
    log_->warning("the damaged settings file is kept as " + copy.string());
}

// Said once: this run's changes last until the game ends.
void SettingsStore::hold_in_memory(const std::string& why) {
    // From here on save() returns false at once, without another warning for each change.
    held_in_memory_ = true;
    log_->warning(why + "; settings changes are not saved, and the file is left as it is");
}

}  // namespace engine

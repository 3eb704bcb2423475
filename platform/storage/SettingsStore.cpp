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

SettingsStore SettingsStore::in_memory(Log& log) {
    return SettingsStore({}, log);
}

bool SettingsStore::has_key(std::string_view key) const {
    return values_.find(key) != values_.end();
}

std::int32_t SettingsStore::get_int(std::string_view key, std::int32_t fallback) const {
    const auto found = values_.find(key);
    if (found == values_.end()) return fallback;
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
    return set(key, std::string(value));
}

bool SettingsStore::delete_key(std::string_view key) {
    const auto found = values_.find(key);
    if (found == values_.end()) return true;
    values_.erase(found);
    return save();
}

bool SettingsStore::delete_all() {
    values_.clear();
    return save();
}

bool SettingsStore::set(std::string_view key, SettingValue value) {
    const auto found = values_.find(key);
    if (found != values_.end()) {
        found->second = std::move(value);
    } else {
        values_.emplace(std::string(key), std::move(value));
    }
    return save();
}

bool SettingsStore::save() {
    if (in_memory_only()) return true;
    std::string text;
    std::string error;
    bool ok = encode_settings(values_, text, error);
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
    const bool exists = std::filesystem::exists(file_, failure);
    if (!failure && !exists) {
        log_->warning("settings file " + file_.string() + " not found; starting with no settings");
        return;
    }
    const std::uintmax_t bytes_on_disk = std::filesystem::file_size(file_, failure);
    if (!failure && bytes_on_disk > max_file_bytes) {
        log_->warning("settings file " + file_.string() + " is damaged (too big); starting with no settings");
        keep_damaged_copy();
        return;
    }
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!read_whole_file(file_, bytes, error)) {
        log_->warning(error + "; starting with no settings");
        return;
    }
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    std::vector<std::string> skipped;
    if (!decode_settings(text, values_, skipped, error)) {
        log_->warning("settings file " + file_.string() + " is damaged (" + error + "); starting with no settings");
        keep_damaged_copy();
        return;
    }
    for (const std::string& reason : skipped) log_->warning("settings file " + file_.string() + ": " + reason);
    if (!skipped.empty()) keep_damaged_copy();
}

// The next change rewrites the file, so what could not be read is kept for a
// person to look at.
void SettingsStore::keep_damaged_copy() {
    std::filesystem::path copy = file_;
    copy += ".damaged";
    std::error_code failure;
    std::filesystem::copy_file(file_, copy, std::filesystem::copy_options::overwrite_existing, failure);
    if (failure) {
        log_->warning("cannot keep a copy of the damaged settings file: " + failure.message());
    } else {
        log_->warning("the damaged settings file is kept as " + copy.string());
    }
}

}  // namespace engine

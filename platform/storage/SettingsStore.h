#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "platform/log/Log.h"
#include "platform/storage/SettingsFormat.h"

namespace engine {

// The game's key-value settings: small preferences and markers that live
// beside the save file (volumes, "rated already", the chest's last opening).
//
// Each key holds one value of one type: a 32-bit integer, a float or a
// string. Reading a key as another type than it holds gives the fallback, as
// does reading a missing key; has_key tells the two apart. Setting a key
// replaces its value and its type.
//
// A store opened on a file writes the whole file through at once on every
// change (or once for a batch of changes), by replacing it atomically, so a
// crash or power cut leaves either the previous file or the new one, never a
// mix. A missing file gives an empty store. A damaged file (or one of a
// format this game does not know) is logged as a warning and gives an empty
// store once it is copied aside as "<name>.damaged" (earlier copies move to
// "<name>.damaged.1" and so on). A file that is there but cannot be read, a
// damaged one that cannot be copied, or a folder that cannot be written
// leaves the store in memory for the run: the file is never written over.
// An in-memory store never touches disk.
class SettingsStore {
public:
    // The file's usual name inside the data folder.
    static constexpr std::string_view file_name = "settings.json";
    static constexpr int kept_damaged_copies = 5;
    // A bigger file is not a settings file; it is treated as damaged.
    static constexpr std::uintmax_t max_file_bytes = 16 * 1024 * 1024;

    // A store kept on `file`, loaded now. `log` must outlive the store.
    static SettingsStore open(std::filesystem::path file, Log& log);
    // A store loaded from `file` that never writes it: another copy of the
    // game owns the file (`why` says so, once, in the log).
    static SettingsStore open_read_only(std::filesystem::path file, Log& log, const std::string& why);
    // A store that is never written anywhere (tests, tools).
    static SettingsStore in_memory(Log& log);

    SettingsStore(SettingsStore&&) = default;
    SettingsStore& operator=(SettingsStore&&) = default;
    // Two stores writing one file would undo each other's changes.
    SettingsStore(const SettingsStore&) = delete;
    SettingsStore& operator=(const SettingsStore&) = delete;

    bool has_key(std::string_view key) const;
    std::int32_t get_int(std::string_view key, std::int32_t fallback = 0) const;
    float get_float(std::string_view key, float fallback = 0.0f) const;
    std::string get_string(std::string_view key, std::string_view fallback = {}) const;

    // Changes return whether the file now holds them (always true in
    // memory). A failed write is logged; the change stays in memory and the
    // next change or save() writes it again.
    bool set_int(std::string_view key, std::int32_t value);
    bool set_float(std::string_view key, float value);
    bool set_string(std::string_view key, std::string_view value);
    bool delete_key(std::string_view key);
    bool delete_all();
    // Writes the file now (changes already do this themselves).
    bool save();

    // While a batch is open, changes stay in memory; when the last open
    // batch closes, they reach the file in one write.
    class Batch {
    public:
        explicit Batch(SettingsStore& store) : store_(store) { ++store_.batch_depth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        SettingsStore& store_;
    };

    // False when this run's changes cannot reach the file (see above).
    bool can_save() const { return !in_memory_only() && !held_in_memory_; }

    std::size_t size() const { return values_.size(); }
    bool in_memory_only() const { return file_.empty(); }
    const std::filesystem::path& file() const { return file_; }

private:
    SettingsStore(std::filesystem::path file, Log& log) : file_(std::move(file)), log_(&log) {}

    void load();
    void read_file();
    void treat_as_damaged(std::span<const std::uint8_t> bytes, const std::string& why);
    void hold_in_memory(const std::string& why);
    bool set(std::string_view key, SettingValue value);
    bool changed();

    SettingsMap values_;
    std::filesystem::path file_;
    Log* log_;
    bool held_in_memory_ = false;
    int batch_depth_ = 0;
    bool batch_changed_ = false;
};

}  // namespace engine

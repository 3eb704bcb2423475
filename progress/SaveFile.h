#pragma once
#include <filesystem>
#include <string>

#include "progress/SaveData.h"

namespace game {

enum class SaveFileRead {
    Loaded,      // `out` holds the record
    Missing,     // no file yet
    Damaged,     // the file is there but holds no readable record
    Unreadable,  // the file could not be opened or read
};

// Reads the save file at `path` into `out`. On anything but Loaded, `out`
// is unchanged and `error` describes why; for Damaged it is the stream
// reader's short description.
SaveFileRead read_save_file(const std::filesystem::path& path, SaveData& out, std::string& error);

// Replaces the save file with `data` so that a crash or power loss at any
// moment leaves either the previous save or the new one, never a mix: the
// stream goes to a temporary file beside it, is flushed to disk (when
// `flush_to_disk`), and is renamed over `path`. The file then holds exactly
// the stream, as a fresh write from its first byte would. False with a
// description on failure; the previous save is untouched then.
bool write_save_file(const std::filesystem::path& path, const SaveData& data, bool flush_to_disk, std::string& error);

// Where a damaged save is kept: "Player.dat" → "Player.dat.damaged"; the
// copies before it are "Player.dat.damaged.1" (the one before) and so on.
std::filesystem::path damaged_copy_path(const std::filesystem::path& path);
inline constexpr int kept_damaged_copies = 5;

enum class DamagedCopy {
    Kept,           // the copy is safely on disk
    NothingToKeep,  // the file is missing or empty: no copy is made
    Failed,         // `error` says why; the save must then be left alone
};

// Keeps a copy of the save file at damaged_copy_path(path), flushed to disk,
// before the game writes a fresh record over a file it could not read, so a
// player's damaged progress is never lost without a trace; earlier copies
// move one number up (the last kept_damaged_copies stay).
DamagedCopy keep_damaged_save_file(const std::filesystem::path& path, std::string& error);

}  // namespace game

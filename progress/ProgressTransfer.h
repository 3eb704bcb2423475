#pragma once
#include <filesystem>
#include <string>

namespace game {

// Moving a player's progress out of the save file and back in, and starting
// over: what the options' "Reset progress", "Export progress" and "Import
// progress" do to the files. The save's format never changes: an exported
// file is a save file, and a file is imported only when it loads as one.
// Whatever replaces the save first keeps it as a numbered copy.

// Where a replaced save is kept: "Player.dat" → "Player.dat.previous"; the
// copies before it are "Player.dat.previous.1" (the one before) and so on.
std::filesystem::path previous_copy_path(const std::filesystem::path& save);
inline constexpr int kept_previous_copies = 5;

// The name of an exported progress file in the player's documents folder.
inline constexpr const char* exported_progress_name = "Bottle Lanes progress.dat";

// The player's documents folder: $XDG_DOCUMENTS_DIR, else the one named in
// $XDG_CONFIG_HOME/user-dirs.dirs (~/.config), else ~/Documents where it is
// there, else the home folder; empty without a home.
std::filesystem::path documents_folder();

// Keeps the save as a numbered copy, then removes it, so the game starts as
// on its first run. True when there is no save yet too; `kept` says whether
// a copy was made.
bool reset_progress(const std::filesystem::path& save, bool& kept, std::string& error);

// Writes the save to `target` after checking it loads; a save that does
// not load is not exported.
bool export_progress(const std::filesystem::path& save, const std::filesystem::path& target, bool flush_to_disk,
                     std::string& error);

// Reads `source` as the game loads a save; only a record that loads
// replaces the save, which is first kept as a numbered copy (`kept`: there
// was one to keep).
bool import_progress(const std::filesystem::path& source, const std::filesystem::path& save, bool flush_to_disk,
                     bool& kept, std::string& error);

}  // namespace game

/*
 * Reads the save directly, without a Savemanager, and answers 0 as soon as one check fails.
 */
#include "progress/SelectedCharacter.h"

#include <string>

#include "progress/SaveFile.h"
#include "progress/Savemanager.h"

namespace game {

std::size_t selected_character(const std::filesystem::path& data_folder, std::size_t count) {
    if (data_folder.empty()) return 0;
    SaveData save;
    std::string error;
    if (read_save_file(data_folder / Savemanager::file_name, save, error) != SaveFileRead::Loaded) return 0;
    if (save.LastSelecteditemIndex < 0) return 0;
    // Converted only after the negative check, since -1 as a size_t would be a huge index.
    const auto index = static_cast<std::size_t>(save.LastSelecteditemIndex);
    const bool owned =
        save.IsUnlocked_Shopitem && index < save.IsUnlocked_Shopitem->size() && (*save.IsUnlocked_Shopitem)[index];
    return index < count && owned ? index : 0;
}

}  // namespace game

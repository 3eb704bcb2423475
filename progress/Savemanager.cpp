#include "progress/Savemanager.h"

#include <string>
#include <system_error>
#include <vector>

#include "levels/LevelSelectionPanel.h"
#include "levels/TileManager.h"
#include "platform/core/World.h"
#include "platform/storage/AtomicFile.h"
#include "platform/storage/BackgroundFileWriter.h"
#include "platform/storage/KeptCopy.h"
#include "progress/Currencymanager.h"
#include "progress/SaveDataRepair.h"
#include "progress/SaveDataStream.h"
#include "progress/SaveFile.h"
#include "shooter/PlayerController.h"

namespace game {

namespace {

std::vector<std::int32_t>& star_list(SaveData& data) {
    if (!data.CurrentLevelStars) data.CurrentLevelStars.emplace();
    return *data.CurrentLevelStars;
}

}  // namespace

Savemanager::Savemanager() = default;
Savemanager::~Savemanager() = default;

// Runs before any start-up step of the scene, so every one of them sees the
// loaded record.
void Savemanager::awake() {
    CM = world().find_first<Currencymanager>(true);
    Load();
    mend_record();
    CheckShopItems();
    if (LevelSelectionPanel* levels = panel.get()) {
        levels->AddButtonstoarray();
        levels->UpdateAllButtons(mysavedata.Levelunlocked);
    }
    SettheShopItem(mysavedata.LastSelecteditemIndex);
}

std::filesystem::path Savemanager::save_path() const {
    const std::filesystem::path& folder = world().services().data_folder;
    if (folder.empty()) return {};
    return folder / file_name;
}

// --- The file

void Savemanager::Load() {
    const std::filesystem::path path = save_path();
    if (path.empty()) {
        stop_saving("Progress cannot be saved: there is no data folder",
                    "There is no data folder: progress lasts only until the game ends");
        return;
    }
    // What is there is still read in each case; it is only never written over.
    if (world().services().data_folder_shared)
        stop_saving(another_copy_notice, "Another copy of the game owns the data folder; progress is not saved",
                    engine::LogLevel::Info);  // the game's start has warned
    else if (engine::kept_copy_unread())
        stop_saving("Progress cannot be saved: the storage is unreadable",
                    "The browser's storage could not be read; playing on without saving", engine::LogLevel::Warning);
    else
        check_folder(path);
    load_from(path);
}

// The save is replaced in the folder of the file it stands for, which for a
// linked save is the link's target's, not the data folder.
void Savemanager::check_folder(const std::filesystem::path& path) {
    std::filesystem::path folder = engine::follow_links(path).parent_path();
    std::error_code missing;
    if (!std::filesystem::is_directory(folder, missing))
        folder = path.parent_path();  // a link to nothing: read says so
    std::string folder_error;
    if (!engine::folder_is_writable(folder, folder_error)) {
        stop_saving("Progress cannot be saved: the data folder is read-only",
                    "Progress cannot be kept: " + folder_error + "; playing on without saving",
                    engine::LogLevel::Warning);
    } else if (int stale = engine::remove_stale_temporaries(path); stale > 0) {
        world().log().info("Removed " + std::to_string(stale) + " unfinished save file(s) of an earlier run");
    }
}

void Savemanager::load_from(const std::filesystem::path& path) {
    SaveData read;
    std::string error;
    switch (read_save_file(path, read, error)) {
        case SaveFileRead::Loaded:
            mysavedata = std::move(read);
            return;
        case SaveFileRead::Missing:
            // Every first start comes this way; nothing is wrong.
            world().log().info(std::string(serialization_problem) + ": " + error);
            return;
        case SaveFileRead::Damaged: {
            world().log().error(std::string(serialization_problem) + ": " + error);
            if (!can_keep_progress()) return;  // never written over, so nothing to keep aside
            // Start-up writes a fresh record over it; a copy goes to disk first.
            std::string keep_error;
            const DamagedCopy copy = keep_damaged_save_file(path, keep_error);
            if (copy == DamagedCopy::Kept)
                world().log().info("The damaged save is kept as " + damaged_copy_path(path).string());
            else if (copy == DamagedCopy::NothingToKeep)
                world().log().info("The save file " + path.string() + " is empty; a fresh save is written over it");
            else
                stop_saving("Progress cannot be saved: the damaged save could not be copied",
                            "The damaged save could not be kept aside (" + keep_error +
                                "); it is left as it is and progress is not saved");
            return;
        }
        case SaveFileRead::Unreadable:
            stop_saving(
                "Progress cannot be saved: the save file cannot be read",
                "The save file cannot be read: " + error + "; it is left as it is and progress is kept in memory only");
            return;
    }
}

// Every later save of this run is skipped without a word; the notice
// keeps the first reason.
void Savemanager::stop_saving(const std::string& notice, const std::string& log_line, engine::LogLevel level) {
    if (can_keep_progress()) progress_notice_ = notice;
    world().log().write(level, log_line);
}

void Savemanager::Save() {
    if (!can_keep_progress() || save_pending_) return;
    save_pending_ = true;
    world().at_frame_end([self = engine::Ref<Savemanager>(this)] {
        if (Savemanager* manager = self.get()) manager->write_pending_save();
    });
}

void Savemanager::write_pending_save() {
    if (!save_pending_) return;
    save_pending_ = false;
    const std::filesystem::path path = save_path();
    if (path.empty() || !can_keep_progress()) return;
    std::string error;
    if (!write_in_background) {
        if (!write_save_file(path, mysavedata, flush_to_disk, error)) save_failed(error);
        return;
    }
    report_write_errors();
    std::vector<std::uint8_t> bytes;
    if (!encode_save_data(mysavedata, bytes, error)) {
        save_failed(error);
        return;
    }
    if (!writer_) writer_ = std::make_unique<engine::BackgroundFileWriter>();
    writer_->write(path, std::move(bytes), flush_to_disk);
}

void Savemanager::finish_saves() {
    if (!writer_) return;
    writer_->finish();
    report_write_errors();
}

// The writer's failures are said on the game's thread, in the frame after
// they happen, at the next save, or when the saves are finished.
void Savemanager::report_write_errors() {
    if (!writer_) return;
    for (const std::string& error : writer_->take_errors()) save_failed(error);
}

// The record in memory stays as it is, and the next save writes it whole
// again: a full disk that is cleared, or a browser that has room again,
// loses nothing of this run.
void Savemanager::save_failed(const std::string& error) {
    world().log().error(std::string(serialization_problem) + ": " + error);
    ++failed_saves_;
}

// A browser copies the written save out to its storage later; a copy it
// refused counts as a failed save.
void Savemanager::notice_failed_copies() {
    const int failures = engine::kept_copy_failures();
    if (failures <= copy_failures_seen_) return;
    copy_failures_seen_ = failures;
    world().log().warning(
        "The browser did not keep the save; progress stays in memory and is saved again at the next save");
    ++failed_saves_;
}

void Savemanager::update() {
    report_write_errors();
    notice_failed_copies();
}

// Quitting or leaving the scene waits for the last save to be on disk.
void Savemanager::on_destroy() {
    write_pending_save();
    finish_saves();
}

// A save written elsewhere, or damaged on disk, may break the rules this game
// keeps; each break that would make a later step misbehave is set right here
// and said.
void Savemanager::mend_record() {
    for (const std::string& line :
         repair_save_data(mysavedata, {.levels = level_count(), .characters = character_count()}))
        world().log().warning(line);
}

void Savemanager::mend_star_list() {
    SaveData& data = mysavedata;
    std::vector<std::int32_t>& stars = star_list(data);
    if (data.Levelunlocked >= 0 && stars.size() < static_cast<std::size_t>(data.Levelunlocked))
        stars.resize(static_cast<std::size_t>(data.Levelunlocked), 0);
}

// --- Stars and levels

void Savemanager::AddStar(int currentlevel, int value) {
    SaveData& data = mysavedata;
    Currencymanager* coins = CM.get();
    if (!coins) world().log().error("Savemanager: no currency manager to pay the level's coins");
    if (currentlevel < 0) {
        world().log().error("AddStar: there is no level " + std::to_string(currentlevel));
        return;
    }
    if (currentlevel < data.Levelunlocked) {
        mend_star_list();
        std::int32_t& stored = star_list(data)[static_cast<std::size_t>(currentlevel)];
        if (value > stored) {
            const int gained = value - stored;
            // Stored before paying, so the star total shown with the coins counts it.
            stored = value;
            if (coins) coins->AddCoins(true, gained);
            world().log().info("already unlocked level with + " + std::to_string(gained) + "Star");
            Save();
            return;
        }
        world().log().info("reapeating same level with lower star rating");
        if (coins) coins->AddCoins(true, 1);
        Save();
        return;
    }
    if (currentlevel > data.Levelunlocked) {
        // Played ahead of the first level not yet completed: paid as a first
        // completion, but the levels in between stay locked and no rating is kept.
        world().log().warning("Level " + std::to_string(currentlevel + 1) + " was completed before level " +
                              std::to_string(data.Levelunlocked + 1) + "; its stars are not kept");
        if (coins) coins->AddCoins(false, 0);
        Save();
        return;
    }
    Addvalue();
    star_list(data)[static_cast<std::size_t>(currentlevel)] = value;
    if (coins) coins->AddCoins(false, 0);
    world().log().info("first time unlocked level");
    Save();
}

void Savemanager::Addvalue() {
    SaveData& data = mysavedata;
    data.Levelunlocked += 1;
    // One new rating of 0; a list that already runs longer gains none.
    std::vector<std::int32_t>& stars = star_list(data);
    if (stars.size() < static_cast<std::size_t>(data.Levelunlocked))
        stars.resize(static_cast<std::size_t>(data.Levelunlocked), 0);
    if (LevelSelectionPanel* levels = panel.get()) levels->UpdateAllButtons(data.Levelunlocked);
    Save();
}

// --- Characters

int Savemanager::level_count() const {
    const TileManager* loader = world().find_first<TileManager>(true);
    if (!loader || loader->Level.empty()) return -1;
    return static_cast<int>(loader->Level.size());
}

int Savemanager::character_count() const {
    const engine::GameObject* characters = Player.get();
    return characters ? static_cast<int>(characters->child_count()) : 0;
}

void Savemanager::CheckShopItems() {
    const std::size_t characters = static_cast<std::size_t>(character_count());
    if (!mysavedata.IsUnlocked_Shopitem) mysavedata.IsUnlocked_Shopitem.emplace();
    std::vector<bool>& owned = *mysavedata.IsUnlocked_Shopitem;
    if (owned.empty()) {
        // A new player owns the first character.
        for (std::size_t i = 0; i < characters; ++i) owned.push_back(i == 0);
    } else if (characters >= owned.size()) {
        owned.resize(characters, false);
    }
    Save();
}

void Savemanager::SettheShopItem(int j) {
    engine::GameObject* characters = Player.get();
    if (!characters || characters->child_count() == 0) return;
    const int count = static_cast<int>(characters->child_count());
    if (j < 0 || j >= count) {
        world().log().warning("There is no character " + std::to_string(j) + "; character 0 is shown");
        j = 0;
    }
    for (int i = 0; i < count; ++i) characters->child(static_cast<std::size_t>(i))->set_active(i == j);
    if (PlayerController* shooter = plc.get()) shooter->GetActiveAnimationController();
}

}  // namespace game

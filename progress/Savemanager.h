#pragma once
#include <filesystem>
#include <memory>
#include <string>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/log/Log.h"
#include "platform/storage/BackgroundFileWriter.h"
#include "progress/SaveData.h"

namespace game {

class Currencymanager;
class LevelSelectionPanel;
class PlayerController;

// Keeps the player's lasting progress: reads the save file once when the
// game scene is made, writes it after every change that matters, keeps the
// best star rating of each level, counts first completions, and fits the
// ownership list to the characters of the scene.
class Savemanager : public engine::Behaviour {
public:
    // The live record. Before any file exists it is the record set up in
    // the scene (numbers 0 and two empty lists is a sound one).
    SaveData mysavedata;
    engine::Ref<LevelSelectionPanel> panel;
    engine::Ref<Currencymanager> CM;  // found in the scene when created
    engine::ObjectHandle Player;      // the characters, one child each; the shooter's CharacterHolder
    engine::Ref<PlayerController> plc;
    // Each save reaches the disk before it replaces the old one.
    bool flush_to_disk = true;
    // Saves are written on a thread of their own, so a slow disk does not
    // hold up the frame that asked for one (where there are threads).
    bool write_in_background = engine::BackgroundFileWriter::available;

    static constexpr const char* file_name = "Player.dat";
    static constexpr const char* serialization_problem = "There is an issue with the savedata serialization";
    // Three lines or fewer on the save notice.
    static constexpr const char* another_copy_notice = "Progress cannot be saved: the game is open twice";
    static constexpr const char* save_failed_notice = "Saving failed: the game keeps trying";

    void Load();
    // Asks for the record to be written. However many saves a frame asks
    // for, the file is written once, at the end of that frame (and when the
    // save manager goes, so quitting loses nothing).
    void Save();
    // Hands an asked-for save to the writer now, if there is one.
    void write_pending_save();
    // Waits until every save handed to the writer is on disk.
    void finish_saves();
    // Level `currentlevel` (0-based) was completed with `value` stars (1 to 3).
    void AddStar(int currentlevel, int value);
    // One more level completed at least once.
    void Addvalue();
    void CheckShopItems();
    // Shows character `j` and hides the others.
    void SettheShopItem(int j);

    // The save file in the data folder; empty when the game has no data folder.
    std::filesystem::path save_path() const;

    // False when this run cannot keep progress: there is no data folder, it
    // cannot be written, another copy of the game owns it, the browser could
    // not read its storage, or the save there could not be read (or could not
    // be copied aside before being replaced) and is left as it is. The game
    // plays on in memory then.
    bool can_keep_progress() const { return progress_notice_.empty(); }
    // Why progress cannot be kept, in a line for the player; empty when it can.
    const std::string& progress_notice() const { return progress_notice_; }
    // Saves of this run that did not reach lasting storage (a full disk, a
    // folder gone read-only, a browser refusing its copy). Each later save
    // tries again, and the record in memory is kept.
    int failed_saves() const { return failed_saves_; }

    Savemanager();
    ~Savemanager() override;

    void awake() override;
    void update() override;
    void on_destroy() override;

private:
    void load_from(const std::filesystem::path& path);
    void stop_saving(const std::string& notice, const std::string& log_line,
                     engine::LogLevel level = engine::LogLevel::Error);
    void mend_record();
    void mend_star_list();
    int character_count() const;
    int level_count() const;
    void check_folder(const std::filesystem::path& path);
    void report_write_errors();
    void save_failed(const std::string& error);
    void notice_failed_copies();

    std::string progress_notice_;
    int failed_saves_ = 0;
    int copy_failures_seen_ = 0;
    bool save_pending_ = false;
    std::unique_ptr<engine::BackgroundFileWriter> writer_;
};

}  // namespace game

#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TextTable.h"

namespace engine {
class UiText;
}  // namespace engine

namespace game {

// The options' progress buttons: "Reset progress" (after a confirmation),
// "Export progress" and "Import progress". On the desktop a progress file
// is exported to, and imported from, the player's documents folder under
// one name ("Bottle Lanes progress.dat"); in a browser the export is a
// download and the import a file the player picks. A reset or an import keeps the
// old save as a numbered copy; in the game scene the scene's record stops
// being saved while the file changes, and the game goes back to the menu so
// the next level starts from the new progress.
class ProgressOptions : public engine::Behaviour {
public:
    engine::ObjectHandle resetConfirm;       // "Reset all progress?" with Yes and No
    engine::Ref<engine::UiText> statusText;  // what the last step did, in a few words

    void AskResetProgress();
    void ConfirmResetProgress();
    void CancelResetProgress();
    void ExportProgress();
    void ImportProgress();

    // The exported progress file on this machine.
    static std::filesystem::path exchange_file();

    void on_enable() override;
    void update() override;

private:
    void import_from(const std::filesystem::path& source);
    std::filesystem::path save_path() const;
    // Runs `step` on the save file, the scene's saves held around it; true
    // when it replaced the save.
    template <class Step>
    bool replace_save(Step step, std::string& error);
    void after_replacing();
    // The status line says `key`; an empty key clears it.
    void show(std::string_view key, engine::TextArgs args = {});

    bool awaiting_pick_ = false;  // a browser's file picker is open
};

}  // namespace game

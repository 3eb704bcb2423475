/*
 * Resets, exports and imports the progress file and reports each outcome in the status line and
 * the log. Reset and import both pass through replace_save, which holds the scene's own saves
 * while the file is swapped, and on success end in after_replacing, which leaves a scene still
 * holding the old record. Export has pending saves written before it copies the file out. In a
 * browser an import takes two stages: ImportProgress opens the picker and update carries on when
 * the file arrives.
 */
#include "levels/ProgressOptions.h"

#include "levels/SceneOptions.h"
#include "platform/core/World.h"
#include "platform/ui/UiText.h"
#include "play/Gamemanager.h"
#include "presentation/ShownText.h"
#include "progress/ProgressTransfer.h"
#include "progress/Savemanager.h"
#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#include "platform/web/ProgressFiles.h"
#endif

namespace game {

namespace {

std::string kept_note(bool kept, const std::filesystem::path& save) {
    return kept ? "; the old save is kept as " + previous_copy_path(save).string() : "";
}

#ifdef __EMSCRIPTEN__
// The page's own files, outside the data folder the browser keeps.
const std::filesystem::path picked_file = "/tmp/picked progress.dat";
#endif

}  // namespace

std::filesystem::path ProgressOptions::exchange_file() {
    // An empty documents folder leaves a bare file name, which callers recognise by its empty
    // parent path.
    return documents_folder() / exported_progress_name;
}

void ProgressOptions::on_enable() {
    show("");
    if (resetConfirm) resetConfirm->set_active(false);
}

std::filesystem::path ProgressOptions::save_path() const {
    const std::filesystem::path& folder = world().services().data_folder;
    // An empty path means there is no data folder; joining anyway would give a file name relative
    // to the working directory.
    return folder.empty() ? std::filesystem::path() : folder / Savemanager::file_name;
}

void ProgressOptions::show(std::string_view key, engine::TextArgs args) {
    engine::UiText* label = statusText.get();
    if (!label) return;
    if (key.empty())
        label->text.clear();
    else
        show_said(*label, key, std::move(args));
}

void ProgressOptions::AskResetProgress() {
    if (resetConfirm) resetConfirm->set_active(true);
}

void ProgressOptions::CancelResetProgress() {
    if (resetConfirm) resetConfirm->set_active(false);
}

template <class Step>
bool ProgressOptions::replace_save(Step step, std::string& error) {
    const std::filesystem::path save = save_path();
    if (save.empty()) {
        error = "this run keeps no progress (there is no data folder)";
        return false;
    }
    Savemanager* saves = world().find_first<Savemanager>();
    if (saves) saves->hold_saves();
    const bool replaced = step(save, error);
    // Only a failed step gives saving back. After a success the scene's record is out of date, and
    // saving it would overwrite the new file.
    if (saves && !replaced) saves->release_saves();
    return replaced;
}

// The scene's record is the old progress: the menu, and the next level
// from it, read the new one.
void ProgressOptions::after_replacing() {
    // Without a Savemanager there is no old record to leave behind, so the scene can stay.
    // Otherwise the return to the menu is paired with an unpause, since StartGame waits in scaled
    // time and would not finish in a paused game.
    if (!world().find_first<Savemanager>()) return;
    if (SceneOptions* scenes = world().find_first<SceneOptions>()) scenes->StartGame(false);
    if (Gamemanager* gm = world().find_first<Gamemanager>()) gm->OnClickUNPause();
}

void ProgressOptions::ConfirmResetProgress() {
    CancelResetProgress();
    std::string error;
    // Passed by reference to reset_progress; it decides whether the log names a kept copy.
    bool kept = false;
    if (!replace_save(
            [&kept](const std::filesystem::path& save, std::string& e) { return reset_progress(save, kept, e); },
            error)) {
        world().log().error("Progress was not reset: " + error);
        show("progress.not_reset");
        return;
    }
#ifdef __EMSCRIPTEN__
    engine::web::save_to_browser_storage();  // the removal too
#endif
    world().log().info("Progress reset" + kept_note(kept, save_path()));
    show("progress.reset");
    after_replacing();
}

void ProgressOptions::ExportProgress() {
    const std::filesystem::path save = save_path();
    const std::filesystem::path target = exchange_file();
    std::string error;
    if (save.empty() || target.parent_path().empty()) {
        world().log().error("Progress was not exported: there is no data folder or no home folder");
        show("progress.not_exported");
        return;
    }
    // What the scene has asked to save goes to the file first.
    if (Savemanager* saves = world().find_first<Savemanager>()) {
        saves->write_pending_save();
        saves->finish_saves();
    }
    if (!export_progress(save, target, true, error)) {
        world().log().error("Progress was not exported: " + error);
        show("progress.not_exported");
        return;
    }
    world().log().info("Progress exported to " + target.string());
#ifdef __EMSCRIPTEN__
    engine::web::offer_download(target.string(), exported_progress_name);
    show("progress.downloaded");
#else
    // Only the last folder name is shown: /home/me/Documents gives Documents.
    show("progress.exported", {{"folder", target.parent_path().filename().string()}});
#endif
}

void ProgressOptions::ImportProgress() {
#ifdef __EMSCRIPTEN__
    std::error_code ec;
    // A file left from an earlier pick would be found by update at once and imported in place of
    // the new choice.
    std::filesystem::remove(picked_file, ec);
    engine::web::pick_file(picked_file.string());
    awaiting_pick_ = true;
    show("progress.choose");
#else
    import_from(exchange_file());
#endif
}

// The browser copies a picked file in a moment after the picker closes.
void ProgressOptions::update() {
#ifdef __EMSCRIPTEN__
    std::error_code ec;
    // Until a file appears the flag stays set and this check repeats on each update; another
    // import request starts afresh.
    if (!awaiting_pick_ || !std::filesystem::exists(picked_file, ec)) return;
    awaiting_pick_ = false;
    import_from(picked_file);
    std::filesystem::remove(picked_file, ec);
#endif
}

void ProgressOptions::import_from(const std::filesystem::path& source) {
    std::string error;
    bool kept = false;
    // The empty-folder test comes first, so replace_save is not run and error stays empty; the log
    // line below uses that to name the missing home folder as the cause.
    if (source.parent_path().empty() ||
        !replace_save([&source, &kept](const std::filesystem::path& save,
                                       std::string& e) { return import_progress(source, save, true, kept, e); },
                      error)) {
        world().log().error("Progress was not imported: " + (error.empty() ? "there is no home folder" : error));
        show("progress.not_imported");
        return;
    }
    world().log().info("Progress imported from " + source.string() + kept_note(kept, save_path()));
    show("progress.imported");
    after_replacing();
}

}  // namespace game

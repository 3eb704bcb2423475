#include "app/ResumeJournal.h"

#include <fstream>

#include "play/Gamemanager.h"
#include "scenes/LevelState.h"

#ifdef __EMSCRIPTEN__
#include "platform/web/BrowserStorage.h"
#endif

namespace app {

void ResumeJournal::scene_loading(int scene, const JournalHeader& header) {
    visiting_ = scene == header.scene;
    text_ = visiting_ ? header_text(header) : std::string();
    in_file_ = 0;
    in_play_ = false;
    attempt_began_ = 0;
    last_lost_.reset();
    remove_file();
}

void ResumeJournal::continue_from(std::string text, std::uint64_t step) {
    visiting_ = true;
    step_ = last_keep_ = step;
    text_ = std::move(text);
    in_file_ = text_.size();
    file_exists_ = !file_.empty();
    in_play_ = true;
    attempt_began_ = 0;  // its attempt goes back to the visit's start
    last_lost_.reset();
}

void ResumeJournal::after_step(engine::World& world, int screen_height) {
    if (!visiting_) return;
    step_ = world.time().frame_count();
    for (const JournalEntry& e : entries_of_step(world, screen_height)) text_ += entry_text(e);
    const bool paused = world.time().time_scale() == 0;
    const bool in_play = game::level_in_play(world);
    // The step a level ends takes the file away at once: a journal left
    // behind a won level would play the win again at the next start.
    if (step_ >= last_keep_ + flush_steps || paused != paused_ || in_play != in_play_) keep(world);
    if (in_play && !in_play_) attempt_began_ = step_;
    const game::Gamemanager* gm = game::Gamemanager::instance.get();
    if (!in_play && in_play_ && gm && gm->GameOver) last_lost_ = Attempt{attempt_began_, step_};
    paused_ = paused;
    in_play_ = in_play;
}

void ResumeJournal::focus(engine::World& world, bool focused) {
    if (!visiting_) return;
    text_ += entry_text(
        {world.time().frame_count() + 1, focused ? JournalEntry::Kind::FocusGained : JournalEntry::Kind::FocusLost});
    keep(world);
}

void ResumeJournal::keep(engine::World& world) {
    last_keep_ = step_;
    if (!visiting_ || !game::level_in_play(world)) {
        remove_file();
        return;
    }
    text_ += std::to_string(step_) + " kept\n";
    if (on_kept) on_kept(step_);  // before the file has it: a kill between the two loses nothing to compare
    write_file();
}

// Appends what is new; a file that is not there (play began again after a
// won level, in the same visit) is written whole.
void ResumeJournal::write_file() {
    if (file_.empty()) return;
    if (file_exists_ && in_file_ == text_.size()) return;
    std::ofstream out(file_, file_exists_ ? std::ios::binary | std::ios::app : std::ios::binary | std::ios::trunc);
    if (!out) return;  // the game plays on; only resuming is lost
    out << text_.substr(file_exists_ ? in_file_ : 0);
    out.flush();
    if (!out) return;
    file_exists_ = true;
    in_file_ = text_.size();
    tell_browser_storage();
}

// The page's files live in memory: the browser keeps the journal (and
// forgets it) only when told.
void ResumeJournal::tell_browser_storage() {
#ifdef __EMSCRIPTEN__
    engine::web::save_to_browser_storage();
#endif
}

void ResumeJournal::remove_file() {
    if (!file_exists_) return;
    std::error_code ec;
    std::filesystem::remove(file_, ec);
    file_exists_ = false;
    tell_browser_storage();
}

}  // namespace app

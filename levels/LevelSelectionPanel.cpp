/*
 * Pages through the level buttons and keeps their locks and stars in step with the saved progress.
 * Paging works straight on the children of the panel's object, while locks and stars go through
 * LevelButtons, so AddButtonstoarray must have run before UpdateAllButtons finds anything to
 * change. The list index is the 0-based level position used against the save data.
 */
#include "levels/LevelSelectionPanel.h"

#include <string>

#include "platform/core/World.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "progress/Savemanager.h"

namespace game {

void LevelSelectionPanel::start() {
    show_current_page();
}

// --- Pages

void LevelSelectionPanel::show_current_page() {
    const engine::GameObject& pages = game_object();
    for (std::size_t i = 0; i < pages.child_count(); ++i)
        pages.child(i)->set_active(static_cast<int>(i) == CurrentPanel);
    if (engine::UiText* counter = LevelCountText.get())
        counter->text = std::to_string(CurrentPanel + 1) + "/" + std::to_string(page_count());
}

void LevelSelectionPanel::OnClickNextPanel() {
    CurrentPanel += 1;
    if (CurrentPanel >= page_count()) CurrentPanel = 0;
    show_current_page();
}

void LevelSelectionPanel::OnClickPreviousPanel() {
    CurrentPanel -= 1;
    if (CurrentPanel < 0) CurrentPanel = page_count() - 1;
    show_current_page();
}

void LevelSelectionPanel::show_page_of(int position) {
    const engine::GameObject& pages = game_object();
    int first = 0;
    CurrentPanel = 0;
    // Adds up the buttons page by page until the running total passes position. With 9 buttons on
    // each page, position 9 is not below 9 but is below 18, so the second page is shown. With no
    // match the loop ends on the last page.
    for (std::size_t p = 0; p < pages.child_count(); ++p) {
        CurrentPanel = static_cast<std::int32_t>(p);
        first += static_cast<int>(pages.child(p)->child_count());
        if (position < first) break;
    }
    show_current_page();
}

int LevelSelectionPanel::position_of(const engine::GameObject& button) const {
    for (std::size_t i = 0; i < LevelButtons.size(); ++i)
        if (LevelButtons[i].get() == &button) return static_cast<int>(i);
    return -1;
}

// --- Buttons

void LevelSelectionPanel::AddButtonstoarray() {
    const engine::GameObject& pages = game_object();
    for (int p = 0; p < Levelpanellimit; ++p) {
        engine::GameObject* page = pages.child(static_cast<std::size_t>(p));
        if (!page) break;  // fewer pages than the limit names
        // Both lists are only appended to; a second call would list the same buttons again.
        levelpanel.emplace_back(page);
        for (engine::GameObject* button : page->children()) LevelButtons.emplace_back(button);
    }
}

void LevelSelectionPanel::UpdateAllButtons(int data) {
    // The first level is always open and stays as the scene made it.
    for (std::size_t i = 1; i < LevelButtons.size(); ++i) {
        engine::GameObject* button = LevelButtons[i].get();
        if (!button) continue;
        // With data 3, positions 1 to 3 are opened and 4 onwards locked, so the level after the
        // completed ones can be played. The signed comparison keeps a negative data below every
        // index.
        if (static_cast<long long>(i) > data)
            lock(*button);
        else
            unlock(*button);
    }
    UpdateAllButtonStars();
}

void LevelSelectionPanel::lock(engine::GameObject& button) {
    if (auto* control = button.get<engine::Button>()) control->set_enabled(false);
    // A second child is taken to be the lock, so repeated refreshes do not stack locks.
    if (button.child_count() <= 1 && lockimg) world().instantiate(lockimg, button.world_position(), &button);
}

void LevelSelectionPanel::unlock(engine::GameObject& button) {
    if (auto* control = button.get<engine::Button>()) control->set_enabled(true);
    if (button.child_count() > 1) {
        // Taken out of the button at once, so a refresh later in this frame
        // sees the button without it.
        engine::GameObject& lock = *button.child(1);
        lock.set_active(false);
        lock.set_parent(nullptr, false);
        world().destroy(lock);
    }
}

void LevelSelectionPanel::UpdateAllButtonStars() {
    const Savemanager* save = SM.get();
    if (!save) {
        world().log().error("LevelSelectionPanel: no save manager to take the stars from");
        return;
    }
    const SaveData& data = save->mysavedata;
    // Levelunlocked 3 covers positions 0 to 2; position 3, open but not completed, is left
    // untouched.
    for (std::int32_t i = 0; i < data.Levelunlocked && static_cast<std::size_t>(i) < LevelButtons.size(); ++i) {
        world().log().info(std::to_string(data.Levelunlocked));
        engine::GameObject* button = LevelButtons[static_cast<std::size_t>(i)].get();
        if (!button) continue;
        if (!star_holder_of(*button)) {
            world().log().error("Some buttons dont have child objects");
            continue;
        }
        // The star list may be absent or shorter than the number of levels; such a level gets 0,
        // which shows no stars.
        const bool rated = data.CurrentLevelStars && static_cast<std::size_t>(i) < data.CurrentLevelStars->size();
        show_stars(*button, rated ? (*data.CurrentLevelStars)[static_cast<std::size_t>(i)] : 0);
    }
}

// The caller must have checked that the star holder exists, since it is dereferenced here. A count
// outside 1 to 3 turns the stars off and leaves the button's picture alone; 2 turns on stars 0 and
// 1 and turns 2 off.
void LevelSelectionPanel::show_stars(engine::GameObject& button, std::int32_t stars) {
    engine::GameObject& holder = *star_holder_of(button);
    const bool rated = stars >= 1 && stars <= 3;
    if (rated)
        if (auto* image = button.get<engine::UiImage>()) image->sprite = LevelCompletedBottleSprite;
    for (std::int32_t s = 0; s < 3; ++s)
        if (engine::GameObject* star = holder.child(static_cast<std::size_t>(s))) star->set_active(rated && stars > s);
}

engine::GameObject* LevelSelectionPanel::lock_of(const engine::GameObject& button) {
    return button.child(1);
}

engine::GameObject* LevelSelectionPanel::star_holder_of(const engine::GameObject& button) {
    const engine::GameObject* container = button.child(0);
    return container ? container->child(1) : nullptr;
}

}  // namespace game

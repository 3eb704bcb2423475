#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/core/GameObject.h"
#include "platform/core/Template.h"
#include "platform/render/Sprite.h"

namespace engine {
class UiText;
}  // namespace engine

namespace game {

class Savemanager;

// The level-selection screen: pages of level buttons, one page shown at a
// time, paged forwards and backwards with wrap-around, with a page counter
// "2/5". Levels up to the first one not yet completed can be chosen; later
// ones are disabled and carry a lock. A completed level's button shows the
// completed-bottle picture and its stars.
//
// The object carrying the panel has one child per page; each page's children
// are its level buttons in level order. A level button has a Button and a
// UiImage on its object and this layout of children:
//   child 0  a container; its child 1 is the star holder, whose children
//            0, 1, 2 are the first, second and third star
//   child 1  the lock (an instance of `lockimg`), only while locked
class LevelSelectionPanel : public engine::Behaviour {
public:
    std::int32_t CurrentPanel = 0;  // page shown, 0-based
    engine::Ref<engine::UiText> LevelCountText;
    engine::Template lockimg;
    std::int32_t Levelpanellimit = 0;  // pages, from the first, whose buttons are collected
    engine::Sprite LevelCompletedBottleSprite;
    engine::Ref<Savemanager> SM;
    std::vector<engine::ObjectHandle> levelpanel;  // the collected pages

    void OnClickNextPanel();
    void OnClickPreviousPanel();
    // Collects the buttons of the first Levelpanellimit pages; list position
    // i belongs to level i.
    void AddButtonstoarray();
    // Locks every button beyond `data` (the number of completed levels),
    // unlocks the others, then shows the stars of the completed levels.
    void UpdateAllButtons(int data);

    const std::vector<engine::ObjectHandle>& level_buttons() const { return LevelButtons; }
    // Shows the page holding the button at list position `position` (the
    // last page for a position past the end).
    void show_page_of(int position);
    // The list position of `button`, or -1 when it is not a collected button.
    int position_of(const engine::GameObject& button) const;
    int page_count() const { return static_cast<int>(game_object().child_count()); }
    // The lock on `button`, or null when it has none.
    static engine::GameObject* lock_of(const engine::GameObject& button);
    // The star holder of `button` (child 1 of its child 0), or null.
    static engine::GameObject* star_holder_of(const engine::GameObject& button);

    void start() override;

private:
    void show_current_page();
    void UpdateAllButtonStars();
    void lock(engine::GameObject& button);
    void unlock(engine::GameObject& button);
    void show_stars(engine::GameObject& button, std::int32_t stars);

    std::vector<engine::ObjectHandle> LevelButtons;
};

}  // namespace game

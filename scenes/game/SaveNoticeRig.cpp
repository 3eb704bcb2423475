#include "scenes/game/SaveNoticeRig.h"

#include <string>

#include "platform/core/Behaviour.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UiBuilders.h"
#include "platform/ui/UiImage.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"
#include "progress/Savemanager.h"
#include "scenes/Palette.h"

namespace game {
namespace {

namespace anchor = engine::ui_anchor;
using engine::UiLayout;

// Across the top of the screen, 2 pixels in from each side, three lines high.
UiLayout banner_layout() {
    UiLayout layout;
    layout.anchor_min = anchor::top_left;
    layout.anchor_max = anchor::top_right;
    layout.pivot = anchor::top;
    layout.offset = {0, 2};
    layout.size = {-4, 34};
    return layout;
}

// The save manager words its verdicts in English, as its log does; the
// banner says each in the language in use.
constexpr struct {
    const char* english;
    const char* key;
} notice_keys[] = {
    {"Progress cannot be saved: there is no data folder", "save.no_folder"},
    {Savemanager::another_copy_notice, "save.open_twice"},
    {"Progress cannot be saved: the storage is unreadable", "save.storage_unreadable"},
    {"Progress cannot be saved: the data folder is read-only", "save.read_only"},
    {"Progress cannot be saved: the damaged save could not be copied", "save.not_copied"},
    {"Progress cannot be saved: the save file cannot be read", "save.unreadable"},
    {Savemanager::save_failed_notice, "save.failed"},
};

// How long the banner stays, in real seconds: long enough to read two lines.
constexpr double notice_seconds = 6.0;

// Reads the save manager's verdict once every creation step has run (the
// save is loaded by then) and shows the banner for a few seconds; later, the
// first save that fails is told the same way, once.
class SaveNotice : public engine::Behaviour {
public:
    engine::Ref<Savemanager> save;
    engine::Ref<engine::UiText> text;
    engine::ObjectHandle banner;

    void start() override {
        const Savemanager* sm = save.get();
        if (sm && !sm->can_keep_progress()) show(sm->progress_notice());
    }

    void update() override {
        const Savemanager* sm = save.get();
        if (told_of_failure_ || !sm || sm->failed_saves() == 0) return;
        told_of_failure_ = true;
        show(Savemanager::save_failed_notice);
    }

private:
    void show(const std::string& notice) {
        engine::UiText* line = text.get();
        engine::GameObject* shown = banner.get();
        if (!line || !shown) return;
        line->text = notice;
        for (const auto& n : notice_keys)
            if (notice == n.english) show_said(*line, n.key);
        shown->set_active(true);
        // A second notice gets its own few seconds.
        const int showing = ++shown_;
        world().after(
            *this, notice_seconds,
            [this, showing] {
                if (showing == shown_) hide();
            },
            engine::TimeClock::Real);
    }

    void hide() {
        if (engine::GameObject* shown = banner.get()) shown->set_active(false);
    }

    bool told_of_failure_ = false;
    int shown_ = 0;
};

}  // namespace

void SaveNoticeRig::build(engine::World& world, const Assets&, GameParts& parts) const {
    // Over every panel and prompt, whose dimming would hide it.
    auto& canvas = engine::make_canvas(world, "Save Notice Canvas", 50);
    auto& banner = engine::make_panel(world, canvas.game_object(), "Save Notice", banner_layout(), palette::ink);
    auto& line = engine::make_text(world, banner.game_object(), "Text", UiLayout::fill(2), "", palette::gold);
    line.wrap = true;
    banner.game_object().set_active(false);

    auto& notice = world.create("Save Notice Check").add<SaveNotice>();
    notice.text = &line;
    notice.banner = &banner.game_object();
    parts.save_notice = &notice.game_object();
}

void SaveNoticeRig::wire(GameParts& parts) const {
    engine::GameObject* object = parts.save_notice.get();
    if (!engine::expect(object, *parts.log, "the game scene has no save_notice")) return;
    if (auto* notice = object->get<SaveNotice>()) notice->save = parts.sm;
}

}  // namespace game

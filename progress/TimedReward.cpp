#include "progress/TimedReward.h"

#include <algorithm>
#include <cmath>

#include "platform/anim/ParticleSystem.h"
#include "platform/core/World.h"
#include "platform/services/AudioSource.h"
#include "platform/storage/Clock.h"
#include "platform/storage/SettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiText.h"
#include "presentation/ShownText.h"

namespace game {

namespace {

// A tick is 100 nanoseconds, so a wait of 5000 ms spans 50,000,000 ticks.
constexpr std::uint64_t ticks_per_millisecond = 10000;

std::string two_digits(long value) {
    return value < 10 ? "0" + std::to_string(value) : std::to_string(value);
}

}  // namespace

// --- Start-up and the frame

void TimedReward::start() {
    if (read_last_opening()) {
        if (!IsChestReady()) set_interactable(false);
    } else {
        set_interactable(true);
        if (engine::UiText* t = timertext.get()) show_said(*t, "chest.open");
    }
    if (matchparticle) {
        engine::GameObject& copy = world().instantiate(matchparticle, {0, 0, 0});
        matchparticleTemp = copy.get_in_children<engine::ParticleSystem>(true);
    }
}

void TimedReward::update() {
    if (interactable() || !TimedRewardButton) return;
    // While the wait lasts this call empties the text, so the countdown has to be written after
    // it.
    if (IsChestReady()) {
        set_interactable(true);
        world().log().error("Chestisready");
        return;
    }
    set_text(countdown_text(seconds_left()));
}

// A value this game did not write (hand-edited, another type) counts as
// never opened: the chest is open rather than closed for ever.
bool TimedReward::read_last_opening() {
    engine::SettingsStore* settings = world().services().settings;
    if (!settings || !settings->has_key(last_open_key)) return false;
    const std::string stored = settings->get_string(last_open_key);
    if (auto ticks = parse_ticks(stored)) {
        lastchestopen = *ticks;
        return true;
    }
    world().log().warning(std::string("The chest's last opening \"") + stored + "\" (" + last_open_key +
                          ") is not a time; the chest counts as never opened");
    return false;
}

// --- The chest

std::uint64_t TimedReward::now_ticks() const {
    const engine::Clock* clock = world().services().clock;
    // Without a clock the time is 0.
    return clock ? static_cast<std::uint64_t>(clock->now_ticks()) : 0;
}

float TimedReward::seconds_left() const {
    // A last opening later than now wraps to a huge wait already over: a
    // clock set back opens the chest at once.
    const std::uint64_t elapsed_ms = (now_ticks() - lastchestopen) / ticks_per_millisecond;
    // Opened 2000 ms ago with a wait of 5000 ms, this gives 3.0 seconds.
    return (mstoWait - static_cast<float>(elapsed_ms)) / 1000.0f;
}

bool TimedReward::IsChestReady() {
    if (seconds_left() < 0) {
        if (engine::UiText* t = timertext.get()) show_said(*t, "chest.open");
        return true;
    }
    set_text("");
    return false;
}

void TimedReward::OnClickOpenChest() {
    lastchestopen = now_ticks();
    // Without a settings store the chest still closes for this run, since lastchestopen is already
    // set.
    if (engine::SettingsStore* settings = world().services().settings)
        settings->set_string(last_open_key, std::to_string(lastchestopen));
    else
        world().log().error("There is no settings store: the chest's opening is not kept");
    set_interactable(false);
    world().log().info("Give reward hrere");
    set_text("");
}

// The whole time left is rounded once and then split, so the seconds and
// minutes never read 60: 59.5 s within a minute shows as the next minute.
std::string TimedReward::countdown_text(float seconds) {
    constexpr float longest = 1e9f;  // some 31 years: far beyond any wait
    const long total = std::isfinite(seconds) ? std::lround(std::clamp(seconds, 0.0f, longest)) : 0;
    const long hours = total / 3600, minutes = total % 3600 / 60, secs = total % 60;
    return std::to_string(hours) + "h:" + two_digits(minutes) + "m:" + two_digits(secs) + "s";
}

std::optional<std::uint64_t> TimedReward::parse_ticks(std::string_view text) {
    // The largest 64-bit value has 20 digits, so anything longer is refused unread.
    if (text.empty() || text.size() > 20) return std::nullopt;
    std::uint64_t value = 0;
    for (char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        const std::uint64_t digit = static_cast<std::uint64_t>(c - '0');
        // Tested before multiplying, so the value cannot wrap. 18446744073709551615 passes; the
        // same number ending in 6 is refused.
        if (value > (UINT64_MAX - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

// --- The mystery bottle's pickup

void TimedReward::MysteryBottleCollectedEffects(engine::Vec3 position) {
    // Sound and sparkle are independent; either may be absent without stopping the other.
    if (engine::AudioSource* source = mysterybottlesfx.get()) source->play_one_shot(mysterybottleclip);
    if (engine::ParticleSystem* sparkle = matchparticleTemp.get()) {
        sparkle->game_object().set_world_position(position);
        sparkle->play();
    }
}

engine::ParticleSystem* TimedReward::pickup_effect() const {
    return matchparticleTemp.get();
}

// --- Button and text

void TimedReward::set_text(const std::string& value) {
    if (engine::UiText* t = timertext.get()) t->text = value;
}

void TimedReward::set_interactable(bool on) {
    if (engine::Button* b = TimedRewardButton.get()) b->interactable = on;
}

bool TimedReward::interactable() const {
    const engine::Button* b = TimedRewardButton.get();
    return b && b->interactable;
}

}  // namespace game

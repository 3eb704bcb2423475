#pragma once
#include <string_view>

namespace engine {

class SettingsStore;

// The player's answer to "may the game send play statistics and start
// install tracking?", asked once and kept in the settings. Until the
// player says yes, the answer is no. A run that does not ask (a headless
// one) counts as no whatever was stored, and stores nothing.
class PlayerConsent {
public:
    static constexpr std::string_view key = "consent";  // 1 allowed, 0 not

    // `settings` must outlive it; null keeps the answer for this run only.
    PlayerConsent(SettingsStore* settings, bool can_ask) : settings_(settings), can_ask_(can_ask) {}

    // The player has not answered yet and this run can ask.
    bool should_ask() const;
    bool allowed() const;
    // The player's answer (from the panel or the options menu).
    void set(bool allowed);

private:
    SettingsStore* settings_;
    bool can_ask_;
    int answer_ = -1;  // this run's answer without a settings store
};

}  // namespace engine

#pragma once
#include "platform/services/Analytics.h"
#include "platform/services/PlayerConsent.h"

namespace engine {

// Hands events on only while the player allows it; without consent they
// are dropped here, before they are written or sent anywhere.
class ConsentGatedAnalytics final : public Analytics {
public:
    // Both must outlive it.
    ConsentGatedAnalytics(Analytics& inner, const PlayerConsent& consent) : inner_(&inner), consent_(&consent) {}

    void level_start(int level) override {
        if (consent_->allowed()) inner_->level_start(level);
    }
    void level_complete(int level) override {
        if (consent_->allowed()) inner_->level_complete(level);
    }
    void game_over(int level) override {
        if (consent_->allowed()) inner_->game_over(level);
    }
    void level_skip(int level) override {
        if (consent_->allowed()) inner_->level_skip(level);
    }
    void store_item_click(std::string item) override {
        if (consent_->allowed()) inner_->store_item_click(std::move(item));
    }

private:
    Analytics* inner_;
    const PlayerConsent* consent_;
};

}  // namespace engine

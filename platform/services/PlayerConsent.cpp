/*
 * Keeps one yes or no, in the settings or, without a store, in answer_; can_ask_ is tested first
 * in every method, so a run that cannot ask never touches either.
 */
#include "platform/services/PlayerConsent.h"

#include "platform/storage/SettingsStore.h"

namespace engine {

bool PlayerConsent::should_ask() const {
    if (!can_ask_) return false;
    return settings_ ? !settings_->has_key(key) : answer_ < 0;
}

bool PlayerConsent::allowed() const {
    if (!can_ask_) return false;
    return settings_ ? settings_->get_int(key, 0) == 1 : answer_ == 1;
}

void PlayerConsent::set(bool allowed) {
    if (!can_ask_) return;
    if (settings_)
        settings_->set_int(key, allowed ? 1 : 0);
    else
        answer_ = allowed ? 1 : 0;
}

}  // namespace engine

#pragma once
#include "platform/services/Vibration.h"

namespace engine::web {

// A phone's buzz from a page: navigator.vibrate, where the browser has it
// (a desktop browser, or one that refuses, stays still).
class PageVibration final : public Vibration {
public:
    void vibrate() override;
};

}  // namespace engine::web

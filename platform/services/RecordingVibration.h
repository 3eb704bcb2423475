#pragma once
#include "platform/services/Vibration.h"

namespace engine {

// Counts the requests, for tests.
class RecordingVibration final : public Vibration {
public:
    void vibrate() override { ++count_; }
    int count() const { return count_; }
    void reset() { count_ = 0; }

private:
    int count_ = 0;
};

}  // namespace engine

#pragma once
#include <vector>

#include "platform/display/Display.h"

namespace engine {

// A display that keeps its frame in memory: no window and no video
// subsystem, for tests, tools and screenshots. It reports no input of its
// own; a resize() shows up as `resized` in the next poll, as a window would
// report it.
class HeadlessDisplay final : public Display {
public:
    static constexpr int max_side = 8192;

    // Sizes are clamped to 1..max_side.
    HeadlessDisplay(int width, int height);

    int width() const override { return width_; }
    int height() const override { return height_; }
    std::uint32_t* pixels() override { return frame_.data(); }
    int pitch_pixels() const override { return width_; }
    void present() override { ++presented_frames_; }
    void poll(InputEvents& events) override;
    bool is_headless() const override { return true; }

    // The frame is cleared to black at the new size.
    void resize(int width, int height);
    long long presented_frames() const { return presented_frames_; }

private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> frame_;
    long long presented_frames_ = 0;
    bool resize_pending_ = false;
};

}  // namespace engine

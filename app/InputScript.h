#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/World.h"
#include "platform/math/Vec.h"

namespace app {

// A scripted player for headless runs and designers: one command a line,
// '#' starts a comment. Time passes only at `wait`.
//
//     wait N              run N frames
//     tap lane L          press and, a frame later, release on lane L (1..7)
//     tap X Y             the same at art pixel (X, Y), from the top-left
//     press X Y           a press at art pixel (X, Y); release X Y lifts it
//     release X Y
//     back                the back key
//     screenshot FILE     write the frame as it is now
struct ScriptCommand {
    enum class Kind { Wait, TapLane, Tap, Press, Release, Back, Screenshot };
    Kind kind = Kind::Wait;
    int count = 0;       // frames for Wait, lane for TapLane
    engine::Vec2 point;  // art pixels
    std::string file;
    int line = 0;
};

class InputScript {
public:
    // Reads a script; false with "FILE:LINE: what is wrong" in `error`.
    bool load(const std::filesystem::path& file, std::string& error);
    bool parse(const std::string& text, const std::string& source, std::string& error);

    bool finished() const { return next_ >= commands_.size() && waiting_ == 0; }
    // Applies the commands due before the next frame. Screenshots are
    // handed to `screenshot`.
    void before_frame(engine::World& world, const std::function<void(const std::string&)>& screenshot);

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    void press_at(engine::World& world, engine::Vec2 screen);
    void release_at(engine::World& world, engine::Vec2 screen);

    std::vector<ScriptCommand> commands_;
    std::size_t next_ = 0;
    int waiting_ = 0;
    bool release_pending_ = false;
    engine::Vec2 release_point_;
};

}  // namespace app

#pragma once
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "app/Taps.h"
#include "platform/core/World.h"
#include "platform/input/Control.h"
#include "platform/math/Vec.h"

namespace app {

// A scripted player for headless runs and designers: one command a line,
// '#' starts a comment. Time passes only at `wait`.
//
//     wait N              run N frames
//     tap lane L          press and, a frame later, release on lane L (1..7)
//     tap X Y             the same at art pixel (X, Y), from the top-left
//     tap button TEXT     the same on the button whose label reads TEXT (or
//                         whose object is named TEXT); the run fails when
//                         no button on screen matches
//     press X Y           a press at art pixel (X, Y); release X Y lifts it
//     release X Y
//     back                the back key
//     key NAME            a key by SDL's name ("Escape", "Left", "3", "Tab",
//                         "Space", "Alt+Return"), as the keyboard plays it
//     pad BUTTON          a game-controller button by SDL's name ("a",
//                         "start", "dpleft", "dpright")
//     screenshot FILE     write the frame as it is now
//     expect log TEXT     the run fails unless a log line reading TEXT was
//                         written since the previous `expect` (or the start)
struct ScriptCommand {
    enum class Kind { Wait, TapLane, Tap, TapButton, Press, Release, Back, Control, Screenshot, ExpectLog };
    Kind kind = Kind::Wait;
    engine::ControlEvent control;  // for Control: what the key or button asks for
    int count = 0;                 // frames for Wait, lane for TapLane
    engine::Vec2 point;            // art pixels
    std::string text;              // the file for Screenshot, the label for TapButton, the line for ExpectLog
    int line = 0;
};

class InputScript {
public:
    // No script needs more; a larger file is refused rather than read.
    static constexpr std::size_t max_file_bytes = 1 << 20;

    // Reads a script; false with "FILE:LINE: what is wrong" in `error`.
    // Only a regular file of at most max_file_bytes is read.
    bool load(const std::filesystem::path& file, std::string& error);
    bool parse(const std::string& text, const std::string& source, std::string& error);

    bool finished() const { return failed() || (next_ >= commands_.size() && waiting_ == 0); }
    // Applies the commands due before the next frame. Screenshots are
    // handed to `screenshot`.
    void before_frame(engine::World& world, const std::function<void(const std::string&)>& screenshot);
    // The keys and pad buttons of the commands applied since the last call,
    // for the game to play like the real ones.
    std::vector<engine::ControlEvent> take_controls() { return std::exchange(controls_, {}); }

    // A command that failed while playing ("FILE:LINE: what went wrong");
    // the script stops there and the run fails.
    bool failed() const { return !failure_.empty(); }
    const std::string& failure() const { return failure_; }

    const std::vector<ScriptCommand>& commands() const { return commands_; }

private:
    void tap_button(engine::World& world, const ScriptCommand& c);
    void expect_log(engine::World& world, const ScriptCommand& c);
    void fail(const ScriptCommand& c, const std::string& what);

    std::vector<ScriptCommand> commands_;
    std::string source_;
    std::size_t next_ = 0;
    int waiting_ = 0;
    Taps taps_{0};
    std::vector<engine::ControlEvent> controls_;
    std::size_t log_mark_ = 0;  // lines written when the previous expect ran
    int last_expect_line_ = 0;
    std::string failure_;
};

}  // namespace app

/*
 * Reads a text script into a list of commands and plays it against the world, frame by frame.
 * Parsing checks the whole text first, so a mistake of form is reported with its line before
 * anything is played. before_frame() then runs commands in order until a wait, a failure or the
 * end stops it. Pointer input goes straight to the world, while key and pad controls are collected
 * for GameHost to play in the same frame. A failure during play is stored, and the host reads it
 * to end the run.
 */
#include "app/InputScript.h"

#include <sstream>

#include "app/ScriptFile.h"
#include "platform/display/ControlKeys.h"
#include "platform/log/Printable.h"
#include "platform/render/Camera.h"
#include "platform/ui/ButtonsOnScreen.h"

namespace app {
namespace {

// Null when the world has no main camera or when that camera is of another type; callers have to
// test it.
engine::Camera* camera_of(engine::World& world) {
    return dynamic_cast<engine::Camera*>(world.main_camera());
}

// What is left of the line, without the spaces around it.
std::string rest_of(std::istringstream& words) {
    // Reads on from where the last word ended and keeps inner spaces. From "  Play again " first
    // is 2 and the last letter is at 11, so 11 - 2 + 1 = 10 characters remain. The \r is trimmed
    // for files with Windows line ends.
    std::string rest;
    std::getline(words, rest);
    const auto first = rest.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return rest.substr(first, rest.find_last_not_of(" \t\r") - first + 1);
}

std::string in_quotes(const std::string& text) {
    return "\"" + engine::printable(text) + "\"";
}

}  // namespace

bool InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::string text;
    if (!read_script_file(file, max_file_bytes, text, error)) return false;
    return parse(text, file.string(), error);
}

// Replaces the loaded script. The position and the log mark are reset only after the last line
// parsed well, so a script must not be played after a false return.
bool InputScript::parse(const std::string& text, const std::string& source, std::string& error) {
    commands_.clear();
    source_ = engine::printable(source);
    std::istringstream lines(text);
    std::string line;
    // The number goes up for blank and comment lines too, so messages give the line as an editor
    // shows it.
    for (int number = 1; std::getline(lines, line); ++number) {
        // Cuts at the first # wherever it stands, so a button's label or an expected log text
        // cannot contain one.
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        // Returns false, so that a mistake can be reported and the parse left in one statement.
        auto fail = [&](const std::string& what) {
            error = source_ + ":" + std::to_string(number) + ": " + what;
            return false;
        };
        ScriptCommand c;
        c.line = number;
        std::string rest;
        if (verb == "wait") {
            c.kind = ScriptCommand::Kind::Wait;
            if (!(words >> c.count) || c.count < 0) return fail("wait takes a number of frames");
        } else if (verb == "tap" || verb == "press" || verb == "release") {
            std::string first;
            // Read as a word, because what follows "tap" may be "lane", "button" or a number.
            if (!(words >> first)) return fail(verb + " takes X Y" + (verb == "tap" ? ", lane L or button TEXT" : ""));
            if (verb == "tap" && first == "lane") {
                c.kind = ScriptCommand::Kind::TapLane;
                if (!(words >> c.count) || c.count < 1 || c.count > 7) return fail("tap lane takes a lane from 1 to 7");
            } else if (verb == "tap" && first == "button") {
                c.kind = ScriptCommand::Kind::TapButton;
                c.text = rest_of(words);
                if (c.text.empty()) return fail("tap button takes the button's label or name");
            } else {
                c.kind = verb == "tap"     ? ScriptCommand::Kind::Tap
                         : verb == "press" ? ScriptCommand::Kind::Press
                                           : ScriptCommand::Kind::Release;
                // The x is already taken off the line as a word, so it is read from a stream of
                // its own and y from the line: "tap 120 300" gives 120 and 300.
                std::istringstream x_text(first);
                if (!(x_text >> c.point.x) || !(words >> c.point.y)) return fail(verb + " takes X Y in art pixels");
            }
        } else if (verb == "expect") {
            c.kind = ScriptCommand::Kind::ExpectLog;
            std::string what;
            if (!(words >> what) || what != "log") return fail("expect takes log TEXT");
            c.text = rest_of(words);
            if (c.text.empty()) return fail("expect log takes the text of a log line");
        } else if (verb == "back") {
            c.kind = ScriptCommand::Kind::Back;
        } else if (verb == "key" || verb == "pad") {
            c.kind = ScriptCommand::Kind::Control;
            std::string name;
            if (!(words >> name))
                return fail(verb + (verb == "key" ? " takes a key's name" : " takes a button's name"));
            // Names are looked up while parsing, so an unknown key stops the run at its start and
            // not halfway through.
            auto control = verb == "key" ? engine::control_for_key_name(name) : engine::control_for_pad_name(name);
            if (!control) return fail(in_quotes(name) + " plays nothing in the game");
            c.control = *control;
        } else if (verb == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (!(words >> c.text)) return fail("screenshot takes a file name");
        } else {
            return fail("unknown command " + in_quotes(verb));
        }
        // Refuses words left over, as in "wait 5 6", and so a file name with a space. Commands
        // that took the rest of the line have nothing left to trip over here.
        if (words >> rest) return fail("unexpected " + in_quotes(rest) + " after " + verb);
        commands_.push_back(c);
    }
    next_ = 0;
    waiting_ = 0;
    log_mark_ = 0;
    last_expect_line_ = 0;
    failure_.clear();
    return true;
}

// Only records the message; the loop in before_frame() sees it and stops, and GameHost::finish()
// logs it.
void InputScript::fail(const ScriptCommand& c, const std::string& what) {
    failure_ = source_ + ":" + std::to_string(c.line) + ": " + what;
}

void InputScript::tap_button(engine::World& world, const ScriptCommand& c) {
    const auto buttons = engine::buttons_on_screen(world);
    const engine::ButtonOnScreen* button = engine::find_button(buttons, c.text);
    engine::Camera* camera = camera_of(world);
    // A missing button is a failure, not a warning, and the message lists the buttons that are
    // there, so that a wrong label can be put right from it.
    if (!button || !camera) {
        fail(c, "no button " + in_quotes(c.text) + " on screen; the buttons are " +
                    engine::printable(engine::describe_buttons(buttons)));
        return;
    }
    taps_.tap(world, *button);
}

void InputScript::expect_log(engine::World& world, const ScriptCommand& c) {
    const engine::Log& log = world.log();
    // written() counts all lines so far, while lines() may hold fewer of them. With 120 written
    // and the mark at 100, the last 20 are searched; if only 15 are held, those 15.
    const std::size_t fresh = std::min(log.written() - log_mark_, log.lines().size());
    bool seen = false;
    for (auto it = log.lines().end() - static_cast<std::ptrdiff_t>(fresh); it != log.lines().end() && !seen; ++it)
        seen = it->text == c.text;
    if (!seen) {
        const std::string since =
            last_expect_line_ > 0 ? "since the expect of line " + std::to_string(last_expect_line_) : "so far";
        fail(c, "expected the log line " + in_quotes(c.text) + ", but it was not written " + since);
        return;
    }
    // The next expect starts after all lines written up to now, not just after the match. Two
    // lines written in the same stretch can thus not be met by two expects in a row.
    log_mark_ = log.written();
    last_expect_line_ = c.line;
}

void InputScript::before_frame(engine::World& world, const std::function<void(const std::string&)>& screenshot) {
    // Comes before the test for waiting, so a tap is also lifted while the script waits.
    taps_.release_due(world);
    if (waiting_ > 0) {
        --waiting_;
        return;
    }
    engine::Camera* camera = camera_of(world);
    // Script points are in art pixels. Without a camera they are passed on unchanged.
    auto to_screen = [&](engine::Vec2 art) { return camera ? camera->art_to_screen(art) : art; };
    // Commands run in the same frame until a wait, so "press" and "release" with no wait between
    // them both land in one tick.
    while (next_ < commands_.size() && !failed()) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case ScriptCommand::Kind::Wait:
                if (c.count > 0) {
                    // For "wait 3" this stores 2: this frame and the next two pass, and the
                    // following command runs in the one after. "wait 0" does not end the frame.
                    waiting_ = c.count - 1;  // this frame is the first of them
                    return;
                }
                break;
            case ScriptCommand::Kind::TapLane: {
                // The number is the lane of the field itself, unlike the lane control in Controls,
                // which counts open lanes. A lane that is not there is only warned about, and the
                // script goes on.
                const std::optional<engine::Vec2> screen = lane_on_screen(world, c.count);
                if (!screen) {
                    world.log().warning("script line " + std::to_string(c.line) + ": there is no lane " +
                                        std::to_string(c.count) + " here");
                    break;
                }
                taps_.tap(world, *screen);
                break;
            }
            case ScriptCommand::Kind::Tap:
                taps_.tap(world, to_screen(c.point));
                break;
            case ScriptCommand::Kind::TapButton:
                tap_button(world, c);
                break;
            case ScriptCommand::Kind::Press:
                // A press stays down until the script's own release, unlike a tap, which Taps
                // lifts by itself. This allows a hold, with a wait in between.
                world.input().press(0, to_screen(c.point));
                break;
            case ScriptCommand::Kind::Release:
                world.input().release(0, to_screen(c.point));
                break;
            case ScriptCommand::Kind::Back:
                world.input().press_back();
                break;
            case ScriptCommand::Kind::Control:
                // The key press goes to the world's input at once; the control it stands for waits
                // in controls_ until GameHost::play_controls() takes it, later in the same frame.
                world.input().press_key();
                controls_.push_back(c.control);
                break;
            case ScriptCommand::Kind::Screenshot:
                screenshot(c.text);
                break;
            case ScriptCommand::Kind::ExpectLog:
                expect_log(world, c);
                break;
        }
    }
}

}  // namespace app

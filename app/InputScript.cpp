#include "app/InputScript.h"

#include <fstream>
#include <sstream>

#include "platform/render/Camera.h"

namespace app {
namespace {

engine::Camera* camera_of(engine::World& world) {
    return dynamic_cast<engine::Camera*>(world.main_camera());
}

// The middle of lane `lane` (1..7), on the screen, or nothing.
bool lane_point(engine::World& world, int lane, engine::Vec2& screen) {
    engine::GameObject* object = world.find_by_name("Lane" + std::to_string(lane), true);
    engine::Camera* camera = camera_of(world);
    if (!object || !camera) return false;
    screen = camera->world_to_screen(object->world_position().xy());
    return true;
}

}  // namespace

bool InputScript::load(const std::filesystem::path& file, std::string& error) {
    std::ifstream in(file);
    if (!in) {
        error = "cannot read the script " + file.string();
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    return parse(text.str(), file.string(), error);
}

bool InputScript::parse(const std::string& text, const std::string& source, std::string& error) {
    commands_.clear();
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        std::istringstream words(line);
        std::string verb;
        if (!(words >> verb)) continue;
        auto fail = [&](const std::string& what) {
            error = source + ":" + std::to_string(number) + ": " + what;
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
            if (!(words >> first)) return fail(verb + " takes X Y" + (verb == "tap" ? " or lane L" : ""));
            if (verb == "tap" && first == "lane") {
                c.kind = ScriptCommand::Kind::TapLane;
                if (!(words >> c.count) || c.count < 1 || c.count > 7) return fail("tap lane takes a lane from 1 to 7");
            } else {
                c.kind = verb == "tap"     ? ScriptCommand::Kind::Tap
                         : verb == "press" ? ScriptCommand::Kind::Press
                                           : ScriptCommand::Kind::Release;
                std::istringstream x_text(first);
                if (!(x_text >> c.point.x) || !(words >> c.point.y)) return fail(verb + " takes X Y in art pixels");
            }
        } else if (verb == "back") {
            c.kind = ScriptCommand::Kind::Back;
        } else if (verb == "screenshot") {
            c.kind = ScriptCommand::Kind::Screenshot;
            if (!(words >> c.file)) return fail("screenshot takes a file name");
        } else {
            return fail("unknown command \"" + verb + "\"");
        }
        if (words >> rest) return fail("unexpected \"" + rest + "\" after " + verb);
        commands_.push_back(c);
    }
    next_ = 0;
    waiting_ = 0;
    return true;
}

void InputScript::press_at(engine::World& world, engine::Vec2 screen) {
    world.input().press(0, screen);
}

void InputScript::release_at(engine::World& world, engine::Vec2 screen) {
    world.input().release(0, screen);
}

void InputScript::before_frame(engine::World& world, const std::function<void(const std::string&)>& screenshot) {
    if (release_pending_) {
        release_at(world, release_point_);
        release_pending_ = false;
    }
    if (waiting_ > 0) {
        --waiting_;
        return;
    }
    engine::Camera* camera = camera_of(world);
    auto to_screen = [&](engine::Vec2 art) { return camera ? camera->art_to_screen(art) : art; };
    while (next_ < commands_.size()) {
        const ScriptCommand& c = commands_[next_++];
        switch (c.kind) {
            case ScriptCommand::Kind::Wait:
                if (c.count > 0) {
                    waiting_ = c.count - 1;  // this frame is the first of them
                    return;
                }
                break;
            case ScriptCommand::Kind::TapLane: {
                engine::Vec2 screen;
                if (!lane_point(world, c.count, screen)) {
                    world.log().warning("script line " + std::to_string(c.line) + ": there is no lane " +
                                        std::to_string(c.count) + " here");
                    break;
                }
                press_at(world, screen);
                release_point_ = screen;
                release_pending_ = true;
                break;
            }
            case ScriptCommand::Kind::Tap:
                press_at(world, to_screen(c.point));
                release_point_ = to_screen(c.point);
                release_pending_ = true;
                break;
            case ScriptCommand::Kind::Press:
                press_at(world, to_screen(c.point));
                break;
            case ScriptCommand::Kind::Release:
                release_at(world, to_screen(c.point));
                break;
            case ScriptCommand::Kind::Back:
                world.input().press_back();
                break;
            case ScriptCommand::Kind::Screenshot:
                screenshot(c.file);
                break;
        }
    }
}

}  // namespace app

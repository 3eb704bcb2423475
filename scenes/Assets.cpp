#include "scenes/Assets.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace game {

void Assets::load(const std::filesystem::path& folder, engine::Log& log) {
    log_ = &log;
    folder_ = folder;
    std::error_code ec;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "sprites", ec))
        if (entry.path().extension() == ".txt") files.push_back(entry.path());
    if (ec) log.error("Cannot read the sprites folder " + (folder / "sprites").string() + ": " + ec.message());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        engine::SpriteSheet sheet = engine::load_sprite_sheet(file);
        for (const auto& e : sheet.errors()) log.error(e);
        for (const auto& name : sheet.names())
            if (!sprites_.add(name, *sheet.find(name)))
                log.error("Sprite " + name + " is defined twice; " + file.string());
    }
    for (const auto& e : font_.errors()) log.error(e);
}

engine::Sprite Assets::sprite(std::string_view name, engine::Vec2 pivot) const {
    if (!sprites_.contains(name) && log_ && !reported_.count(name)) {
        reported_.emplace(std::string(name), true);
        log_->error("Missing sprite " + std::string(name));
    }
    return engine::Sprite(&sprites_.get(name), 32, pivot);
}

std::filesystem::path Assets::locate(const std::string& flag, const std::filesystem::path& executable) {
    if (!flag.empty()) return flag;
    if (const char* env = std::getenv("BOTTLE_LANES_ASSETS"); env && *env) return env;
    std::error_code ec;
    auto beside = executable.parent_path() / "assets";
    if (std::filesystem::is_directory(beside, ec)) return beside;
    return std::filesystem::path(BL_SOURCE_DIR) / "assets";
}

}  // namespace game

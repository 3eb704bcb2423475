#include "scenes/Assets.h"

#include <algorithm>
#include <vector>

namespace game {

void Assets::load(const engine::AssetFolder& folder, engine::Log& log) {
    log_ = &log;
    folder_ = folder.root();
    const std::vector<std::string> files = folder.files_in("sprites", ".txt");
    if (files.empty()) log.error("No sprite files in " + folder.path_of("sprites").string());
    for (const auto& file : files) {
        std::string text, error;
        const std::string name = folder.path_of(file).string();
        if (!folder.read_text(file, text, error)) {
            log.error(error);
            continue;
        }
        engine::SpriteSheet sheet = engine::parse_sprite_sheet(text, name);
        for (const auto& e : sheet.errors()) log.error(e);
        for (const auto& sprite : sheet.names())
            if (!sprites_.add(sprite, *sheet.find(sprite)))
                log.error("Sprite " + sprite + " is defined twice; " + name);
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

}  // namespace game

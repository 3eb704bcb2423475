#pragma once
#include <cstddef>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"
#include "platform/services/AudioClip.h"
#include "platform/services/SoundRecipe.h"
#include "platform/storage/AssetFolder.h"

namespace engine {

// The game's sounds by name. Recipes are read and checked when the library
// loads; each clip is made the first time it is asked for and then kept, so
// every request for a name gets the same clip. A clip keeps its recipe, not
// samples: the sound device makes them when it needs them.
class SoundLibrary {
public:
    // The recipes file's place inside the assets folder, and the folder of
    // the tunes' recipe files (one or more tunes a file).
    static constexpr std::string_view file_in_assets = "sounds/sounds.json";
    static constexpr std::string_view tunes_in_assets = "music/tunes";

    // The game's sounds: the recipes file, then every *.json file of the
    // tunes folder in file-name order (a later name replaces an earlier).
    static SoundLibrary load_assets(const AssetFolder& assets, Log& log);
    static SoundLibrary load_assets(const std::filesystem::path& assets_folder, Log& log) {
        return load_assets(AssetFolder::scan(assets_folder), log);
    }

    // Reads a recipes file; every mistake is logged as an error and the
    // sounds it concerns are left out.
    static SoundLibrary load(const std::filesystem::path& file, Log& log);
    static SoundLibrary from_json(std::string_view text, std::string_view source, Log& log);

    // Adds every sound of `other` (replacing those of the same names).
    void merge(SoundLibrary other);
    // Adds a ready-made clip under its name (replacing one of that name).
    void add(AudioClipHandle clip);

    // The clip called `name`, or null when there is none.
    AudioClipHandle find(std::string_view name) const;
    bool contains(std::string_view name) const;
    // The clips whose names begin with `folder` + "/", in the file's order.
    std::vector<std::string> names_in_folder(std::string_view folder) const;
    std::size_t size() const { return order_.size(); }

private:
    struct Entry {
        SoundRecipe recipe;
        mutable AudioClipHandle clip;  // made on first use
    };
    void put(std::string name, Entry entry);

    std::map<std::string, Entry, std::less<>> entries_;
    std::vector<std::string> order_;
};

}  // namespace engine

/*
 * Builds a name-to-sound table from recipe files and hands out clips from it. Text goes through
 * from_json(), and each sound, whether read, merged or added, enters through put(), which keeps
 * the map and the order list in step. find() turns a recipe into a clip on first use and caches it
 * in the entry.
 */
#include "platform/services/SoundLibrary.h"

#include <algorithm>

#include "platform/services/SoundRecipeReader.h"
#include "platform/services/SoundSynth.h"
#include "platform/storage/AtomicFile.h"

namespace engine {

SoundLibrary SoundLibrary::load(const std::filesystem::path& file, Log& log) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!read_whole_file(file, bytes, error)) {
        log.error("Cannot read the sounds file " + file.string() + ": " + error);
        return {};
    }
    return from_json(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file.string(), log);
}

namespace {

SoundLibrary load_recipes(const AssetFolder& assets, std::string_view file, Log& log) {
    std::string text, error;
    if (!assets.read_text(file, text, error)) {
        log.error("Cannot read the sounds file " + assets.path_of(file).string() + ": " + error);
        return {};
    }
    return SoundLibrary::from_json(text, assets.path_of(file).string(), log);
}

}  // namespace

SoundLibrary SoundLibrary::load_assets(const AssetFolder& assets, Log& log) {
    SoundLibrary library = load_recipes(assets, file_in_assets, log);
    const std::vector<std::string> tunes = assets.files_in(tunes_in_assets, ".json");
    if (tunes.empty()) {
        log.warning("No tunes in " + assets.path_of(tunes_in_assets).string() +
                    "; the game has only its sound effects");
        return library;
    }
    // A file that cannot be read has been logged and gives an empty library, so merging it changes
    // nothing and the other tunes still load.
    for (const auto& file : tunes) library.merge(load_recipes(assets, file, log));
    return library;
}

void SoundLibrary::merge(SoundLibrary other) {
    // Follows the order list, not the map, so new names keep their file order. Each listed name
    // has an entry, because put() adds both together, so the lookup needs no check.
    for (std::string& name : other.order_) {
        auto it = other.entries_.find(name);
        put(name, std::move(it->second));
    }
}

SoundLibrary SoundLibrary::from_json(std::string_view text, std::string_view source, Log& log) {
    SoundRecipeList list = read_sound_recipes(text, source);
    for (const std::string& e : list.errors) log.error(e);
    SoundLibrary library;
    for (NamedRecipe& r : list.recipes) library.put(std::move(r.name), Entry{std::move(r.recipe), nullptr});
    return library;
}

// A replaced sound keeps its place in the order: putting b and c into a, b gives a, b, c. Its
// cached clip goes with the old entry, but handles already given out keep that clip alive.
void SoundLibrary::put(std::string name, Entry entry) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        order_.push_back(name);
        entries_.emplace(std::move(name), std::move(entry));
    } else {
        it->second = std::move(entry);
    }
}

void SoundLibrary::add(AudioClipHandle clip) {
    if (!clip) return;
    // Copied out first, since the next line moves the clip away.
    std::string name = clip->name;
    // The recipe is only a filler: find() returns the clip that is already set and never reads it.
    put(std::move(name), Entry{ToneRecipe{}, std::move(clip)});
}

// Fills the cache although it is const, so calls from several threads at once would need a lock.
AudioClipHandle SoundLibrary::find(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    const Entry& e = it->second;
    if (!e.clip) {
        // The samples are left to the device: a silent one never needs them.
        auto clip = std::make_shared<AudioClip>();
        clip->name = it->first;
        clip->recipe = std::make_shared<const SoundRecipe>(e.recipe);
        clip->recipe_frames = synthesised_frames(e.recipe);
        e.clip = std::move(clip);
    }
    return e.clip;
}

bool SoundLibrary::contains(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

// Trailing slashes are dropped, so "steps/" and "steps" ask for the same folder, and a folder of
// slashes alone matches nothing. Deeper names such as "steps/wood/one" are included.
std::vector<std::string> SoundLibrary::names_in_folder(std::string_view folder) const {
    while (!folder.empty() && folder.back() == '/') folder.remove_suffix(1);
    std::vector<std::string> out;
    if (folder.empty()) return out;
    const std::string prefix = std::string(folder) + "/";
    for (const std::string& name : order_)
        if (name.size() > prefix.size() && name.compare(0, prefix.size(), prefix) == 0) out.push_back(name);
    return out;
}

}  // namespace engine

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

SoundLibrary SoundLibrary::load_assets(const std::filesystem::path& assets_folder, Log& log) {
    SoundLibrary library = load(assets_folder / file_in_assets, log);
    const std::filesystem::path tunes = assets_folder / tunes_in_assets;
    std::error_code ec;
    if (!std::filesystem::is_directory(tunes, ec)) {
        log.warning("No tunes folder " + tunes.string() + "; the game has only its sound effects");
        return library;
    }
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(tunes, ec))
        if (entry.path().extension() == ".json") files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const auto& file : files) library.merge(load(file, log));
    return library;
}

void SoundLibrary::merge(SoundLibrary other) {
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
    std::string name = clip->name;
    put(std::move(name), Entry{ToneRecipe{}, std::move(clip)});
}

AudioClipHandle SoundLibrary::find(std::string_view name) const {
    auto it = entries_.find(name);
    if (it == entries_.end()) return nullptr;
    const Entry& e = it->second;
    if (!e.clip) e.clip = std::make_shared<const AudioClip>(synthesise(it->first, e.recipe));
    return e.clip;
}

bool SoundLibrary::contains(std::string_view name) const {
    return entries_.find(name) != entries_.end();
}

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

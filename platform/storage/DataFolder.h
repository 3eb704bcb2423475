#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// The per-user folder that holds the save file and the settings.
class DataFolder {
public:
    // The folder's name under the user's data home.
    static constexpr std::string_view app_folder_name = "bottle-lanes";

    // Finds the folder and creates it when missing. `override_dir` (the
    // --data-dir option; empty when not given) wins; else
    // $XDG_DATA_HOME/bottle-lanes when that is an absolute path; else
    // $HOME/.local/share/bottle-lanes, with the home folder taken from the
    // user database when HOME is unset. Returns nothing, with a description
    // in `error`, when the folder cannot be made or read. Where the
    // platform has no XDG folders, platform_folder() is used instead. A folder that can
    // be read but not written is returned: what is in it is still the
    // player's (folder_is_writable tells).
    static std::optional<DataFolder> resolve(const std::filesystem::path& override_dir, std::string& error);
    // The folder the platform gives the game (SDL_GetPrefPath): the data
    // folder where there are no XDG folders (a phone's internal storage, a
    // browser's), or where neither XDG_DATA_HOME nor a home folder is
    // known. Empty, with why in `error`, when there is none.
    static std::filesystem::path platform_folder(std::string& error);
    // Where resolve() would put the folder, without touching the disk.
    static std::optional<std::filesystem::path> locate(const std::filesystem::path& override_dir, std::string& error);

    // Absolute, without a trailing separator.
    const std::filesystem::path& path() const { return path_; }
    // A file directly inside the folder, e.g. path_of("settings.json").
    std::filesystem::path path_of(std::string_view name) const { return path_ / name; }

private:
    explicit DataFolder(std::filesystem::path path) : path_(std::move(path)) {}

    std::filesystem::path path_;
};

}  // namespace engine

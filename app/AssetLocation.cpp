/*
 * Turns a command-line flag, environment variables and the program's own place into an ordered
 * list of folders, then opens the first that works. The list is built without touching the disk;
 * find_asset_folder() does the opening and gathers the reasons for failure. The environment is
 * read again on each call, so nothing is cached here.
 */
#include "app/AssetLocation.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

#include <cstdlib>
#include <sstream>

namespace app {

namespace fs = std::filesystem;

namespace {

constexpr const char* in_data_folder = "bottle-lanes/assets";

// An unset variable and an empty one look the same to the callers: both give "".
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The XDG data folders, most personal first; relative entries are ignored,
// as the XDG rules say.
std::vector<fs::path> data_folders() {
    std::vector<fs::path> folders;
    std::string home = environment("XDG_DATA_HOME");
    // With neither a usable XDG_DATA_HOME nor HOME, home ends up empty and the list has no
    // personal folder.
    if (home.empty() || fs::path(home).is_relative()) {
        const std::string user = environment("HOME");
        home = user.empty() ? "" : user + "/.local/share";
    }
    if (!home.empty()) folders.emplace_back(home);
    std::string dirs = environment("XDG_DATA_DIRS");
    if (dirs.empty()) dirs = "/usr/local/share:/usr/share";
    std::istringstream list(dirs);
    std::string dir;
    while (std::getline(list, dir, ':'))
        if (!dir.empty() && fs::path(dir).is_absolute()) folders.emplace_back(dir);
    return folders;
}

}  // namespace

fs::path installed_data_from_programs() {
#ifdef BL_DATA_FROM_PROGRAMS
    return fs::path(BL_DATA_FROM_PROGRAMS);
#else
    return fs::path("../share");
#endif
}

std::vector<fs::path> asset_folder_candidates(const std::string& flag, const fs::path& program_folder,
                                              const fs::path& data_from_programs) {
    if (!flag.empty()) return {fs::path(flag)};
    if (const std::string env = environment("BOTTLE_LANES_ASSETS"); !env.empty()) return {fs::path(env)};
#if defined(__ANDROID__)
    (void)program_folder;
    (void)data_from_programs;
    return {fs::path()};
#else
    std::vector<fs::path> candidates;
    // An empty program folder would turn these into paths relative to the working folder, so they
    // are left out.
    if (!program_folder.empty()) {
        // Normalising is done on the text alone: "/usr/bin" with "../share" gives
        // "/usr/share/bottle-lanes/assets". It also lets the comparison below drop the staged path
        // when both spell the same place.
        const fs::path installed = (program_folder / data_from_programs / in_data_folder).lexically_normal();
        const fs::path staged = (program_folder / ".." / "share" / in_data_folder).lexically_normal();
        candidates.push_back(installed);
        if (staged != installed) candidates.push_back(staged);
        candidates.push_back(program_folder / "assets");
    }
    for (const fs::path& folder : data_folders()) candidates.push_back(folder / in_data_folder);
    return candidates;
#endif
}

std::optional<engine::AssetFolder> find_asset_folder(const std::string& flag, const fs::path& program_folder,
                                                     std::string& error) {
    std::string tried;
    for (const fs::path& candidate : asset_folder_candidates(flag, program_folder)) {
        std::string why;
        if (auto folder = engine::AssetFolder::open(candidate, why)) return folder;
        tried += "\n  " + why;
    }
    error = "The game's files were not found; looked for " + std::string(engine::AssetFolder::manifest_name) +
            " in:" + tried;
    return std::nullopt;
}

fs::path program_folder(const fs::path& executable) {
    // SDL reads where the running program really is ("/usr/bin/"), links
    // and $PATH resolved; argv[0] may be a bare name.
    if (char* base = SDL_GetBasePath()) {
        fs::path folder = fs::path(base).parent_path();  // without the trailing '/'
        // SDL hands over ownership of the string, so it is freed once the path has copied it.
        SDL_free(base);
        return folder;
    }
    // A bare name has no parent, which gives an empty path.
    return executable.parent_path();
}

}  // namespace app

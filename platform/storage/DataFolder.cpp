#include "platform/storage/DataFolder.h"

#include <SDL_error.h>
#include <SDL_filesystem.h>
#include <SDL_stdinc.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <system_error>
#include <vector>

namespace engine {
namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

// The home folder from the user database, for sessions without HOME.
std::string home_from_user_database() {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return {};
    }
    return found->pw_dir;
}

// Platforms without XDG folders: a phone, a browser, other desktops.
#if defined(__ANDROID__) || defined(__EMSCRIPTEN__) || defined(_WIN32) || defined(__APPLE__)
constexpr bool has_xdg = false;
#else
constexpr bool has_xdg = true;
#endif

// Where the folder should be, or empty (with `error` set) when nowhere is known.
std::filesystem::path choose(const std::filesystem::path& override_dir, std::string& error) {
    if (!override_dir.empty()) return override_dir;
    if (!has_xdg) return DataFolder::platform_folder(error);
    // Relative values of XDG_DATA_HOME are to be ignored.
    const std::filesystem::path xdg = environment("XDG_DATA_HOME");
    if (xdg.is_absolute()) return xdg / DataFolder::app_folder_name;
    std::string home = environment("HOME");
    if (home.empty()) home = home_from_user_database();
    if (home.empty()) {
        std::string why;
        if (std::filesystem::path folder = DataFolder::platform_folder(why); !folder.empty()) return folder;
        error = "cannot find a data folder: neither XDG_DATA_HOME nor HOME is set, and the user has no home folder";
        return {};
    }
    return std::filesystem::path(home) / ".local" / "share" / DataFolder::app_folder_name;
}

// Absolute and lexically tidy, without a trailing separator.
std::filesystem::path tidy(const std::filesystem::path& path, std::error_code& failure) {
    std::filesystem::path result = std::filesystem::absolute(path, failure).lexically_normal();
    if (result.has_parent_path() && !result.has_filename()) result = result.parent_path();
    return result;
}

}  // namespace

std::filesystem::path DataFolder::platform_folder(std::string& error) {
    char* path = SDL_GetPrefPath("", std::string(app_folder_name).c_str());
    if (!path) {
        error = std::string("cannot find a data folder: ") + SDL_GetError();
        return {};
    }
    std::filesystem::path folder(path);
    SDL_free(path);
    return folder;
}

std::optional<std::filesystem::path> DataFolder::locate(const std::filesystem::path& override_dir, std::string& error) {
    const std::filesystem::path chosen = choose(override_dir, error);
    if (chosen.empty()) return std::nullopt;
    std::error_code failure;
    std::filesystem::path folder = tidy(chosen, failure);
    if (failure) {
        error = "cannot use data folder " + chosen.string() + ": " + failure.message();
        return std::nullopt;
    }
    return folder;
}

std::optional<DataFolder> DataFolder::resolve(const std::filesystem::path& override_dir, std::string& error) {
    const std::optional<std::filesystem::path> located = locate(override_dir, error);
    if (!located) return std::nullopt;
    const std::filesystem::path& folder = *located;
    std::error_code failure;
    const bool created = std::filesystem::create_directories(folder, failure);
    if (failure) {
        error = "cannot create data folder " + folder.string() + ": " + failure.message();
        return std::nullopt;
    }
    if (!std::filesystem::is_directory(folder, failure)) {
        error = "cannot use data folder " + folder.string() + ": it is not a folder";
        return std::nullopt;
    }
    // Saves belong to one user only.
    if (created) {
        std::filesystem::permissions(folder, std::filesystem::perms::owner_all, failure);
    }
    // A folder that can be read but not written still holds the player's
    // progress: it is read, and whoever writes says that they cannot.
    if (::access(folder.c_str(), R_OK | X_OK) != 0) {
        error = "cannot use data folder " + folder.string() + ": " + std::strerror(errno);
        return std::nullopt;
    }
    return DataFolder(folder);
}

}  // namespace engine

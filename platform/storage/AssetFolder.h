#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The game's shipped files: a folder and the list of what is in it. The
// list comes from "manifest.txt" in the folder, written by the build (one
// relative path a line, '/' between folders), so the game never lists a
// folder: a phone's package cannot be listed, only read. Files are read
// through SDL_RWops, which on a phone read from inside the package (the
// folder is "" there).
class AssetFolder {
public:
    static constexpr const char* manifest_name = "manifest.txt";
    // No shipped file comes near this; a larger one is refused unread.
    static constexpr std::size_t max_file_bytes = 16u << 20;

    // The folder as the build shipped it; nothing (and why in `error`) when
    // its manifest cannot be read.
    static std::optional<AssetFolder> open(const std::filesystem::path& root, std::string& error);
    // A folder whose files are listed now (the build, tools and tests,
    // which work on folders they make themselves; never the game).
    static AssetFolder scan(const std::filesystem::path& root);
    AssetFolder(std::filesystem::path root, std::vector<std::string> files);

    const std::filesystem::path& root() const { return root_; }
    const std::vector<std::string>& files() const { return files_; }
    bool contains(std::string_view file) const;
    // The files directly in `folder` ("" for the root itself) whose names
    // end in `extension`, in name order, as paths relative to the root
    // ("levels/01.json").
    std::vector<std::string> files_in(std::string_view folder, std::string_view extension) const;
    // Where `file` is, for reading and for messages.
    std::filesystem::path path_of(std::string_view file) const;

    // Reads `file` whole. On the desktop only a regular file is read (a
    // pipe, a device or a folder under a shipped name is refused at once).
    // False with a description naming the file when it cannot be read.
    bool read(std::string_view file, std::vector<std::uint8_t>& bytes, std::string& error,
              std::size_t max_bytes = max_file_bytes) const;
    bool read_text(std::string_view file, std::string& text, std::string& error,
                   std::size_t max_bytes = max_file_bytes) const;

    // The files a manifest's text lists, sorted and once each; lines that
    // would reach outside the folder (absolute, or with "..") are left out.
    static std::vector<std::string> parse_manifest(std::string_view text);
    // The manifest's text for `files`.
    static std::string manifest_text(const std::vector<std::string>& files);

private:
    std::filesystem::path root_;
    std::vector<std::string> files_;  // sorted
};

// Reads `path` whole through SDL_RWops, refusing more than `max_bytes`.
bool read_through_sdl(const std::filesystem::path& path, std::size_t max_bytes, std::vector<std::uint8_t>& bytes,
                      std::string& error);

}  // namespace engine

/*
 * Finds and reads files below a root folder by relative names. The names come from the manifest
 * through open() or from walking the folder through scan(), and the constructor sorts them because
 * contains() and files_in() rely on that order. Reading does not consult the list: read() joins
 * the name to the root and goes straight to read_through_sdl(), which open() also uses to load the
 * manifest.
 */
#include "platform/storage/AssetFolder.h"

#include <SDL_rwops.h>

#include <algorithm>
#include <sstream>

#include "platform/storage/AtomicFile.h"

namespace engine {

namespace fs = std::filesystem;

std::vector<std::string> AssetFolder::parse_manifest(std::string_view text) {
    std::vector<std::string> files;
    std::istringstream lines{std::string(text)};
    std::string line;
    while (std::getline(lines, line)) {
        // getline leaves the '\r' of a "\r\n" ending, so it is removed before the tests below; a
        // blank line then counts as empty.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        // Nothing outside the folder: no absolute paths, no way up.
        if (line.empty() || line.front() == '/' || line.find("..") != std::string::npos) continue;
        files.push_back(line);
    }
    // std::unique drops only equal neighbours, so the sort must come first.
    std::sort(files.begin(), files.end());
    files.erase(std::unique(files.begin(), files.end()), files.end());
    return files;
}

bool read_through_sdl(const fs::path& path, std::size_t max_bytes, std::vector<std::uint8_t>& bytes,
                      std::string& error) {
    bytes.clear();
#if !defined(__ANDROID__)
    // A named pipe is never opened: the read would wait for ever. (A phone
    // reads from its package, which holds only files.)
    if (auto why = not_readable_as_file(path)) {
        error = *why;
        return false;
    }
#endif
    const std::string too_large =
        "cannot read " + path.string() + ": larger than " + std::to_string(max_bytes) + " bytes";
    SDL_RWops* in = SDL_RWFromFile(path.string().c_str(), "rb");
    if (!in) {
        error = "cannot open " + path.string() + ": " + SDL_GetError();
        return false;
    }
    // An unknown size is negative and passes this test; the loop below then keeps the limit.
    if (SDL_RWsize(in) > static_cast<Sint64>(max_bytes)) {
        SDL_RWclose(in);
        error = too_large;
        return false;
    }
    // Some streams do not know their size: read in pieces up to the limit.
    std::uint8_t chunk[16384];
    for (;;) {
        const std::size_t got = SDL_RWread(in, chunk, 1, sizeof chunk);
        if (got == 0) break;
        // Tested before the piece is added, so bytes never grows past the limit: with 20000
        // allowed, a first piece of 16384 fits and a second of 5000 is refused.
        if (bytes.size() + got > max_bytes) {
            SDL_RWclose(in);
            error = too_large;
            return false;
        }
        bytes.insert(bytes.end(), chunk, chunk + got);
    }
    SDL_RWclose(in);
    return true;
}

AssetFolder::AssetFolder(fs::path root, std::vector<std::string> files)
    : root_(std::move(root)), files_(std::move(files)) {
    std::sort(files_.begin(), files_.end());
}

std::optional<AssetFolder> AssetFolder::open(const fs::path& root, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!read_through_sdl(root / manifest_name, max_file_bytes, bytes, error)) {
        error = "no list of the game's files: " + error;
        return std::nullopt;
    }
    return AssetFolder(root,
                       parse_manifest(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
}

AssetFolder AssetFolder::scan(const fs::path& root) {
    std::vector<std::string> files;
    // With an error code the walk reports failure without throwing; a root that cannot be opened
    // gives an empty list.
    std::error_code ec;
    // Whatever stands under a name is listed, files or not: reading it says
    // what is wrong with it.
    for (fs::recursive_directory_iterator it(root, fs::directory_options::follow_directory_symlink, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (it->is_directory(ec)) continue;
        // The generic form has '/' between folders on any system, which files_in() needs for its
        // prefix.
        const std::string relative = it->path().lexically_relative(root).generic_string();
        if (relative != manifest_name) files.push_back(relative);
    }
    return AssetFolder(root, std::move(files));
}

bool AssetFolder::contains(std::string_view file) const {
    // Needs files_ sorted by the same order; std::less<> compares the view with the strings
    // without making a string of it.
    return std::binary_search(files_.begin(), files_.end(), file, std::less<>());
}

std::vector<std::string> AssetFolder::files_in(std::string_view folder, std::string_view extension) const {
    std::vector<std::string> found;
    // The closing '/' keeps "levels" from matching "levels2/01.json".
    const std::string prefix = folder.empty() ? std::string() : std::string(folder) + "/";
    for (const std::string& file : files_) {
        if (!file.starts_with(prefix) || !file.ends_with(extension)) continue;
        // For "levels" the search starts at 7, so "levels/old/01.json" is skipped for its second
        // '/'.
        if (file.find('/', prefix.size()) != std::string::npos) continue;  // deeper down
        found.push_back(file);
    }
    return found;
}

fs::path AssetFolder::path_of(std::string_view file) const {
    return root_.empty() ? fs::path(file) : root_ / file;
}

bool AssetFolder::read(std::string_view file, std::vector<std::uint8_t>& bytes, std::string& error,
                       std::size_t max_bytes) const {
    return read_through_sdl(path_of(file), max_bytes, bytes, error);
}

bool AssetFolder::read_text(std::string_view file, std::string& text, std::string& error, std::size_t max_bytes) const {
    std::vector<std::uint8_t> bytes;
    // On failure text stays as the caller had it.
    if (!read(file, bytes, error, max_bytes)) return false;
    text.assign(bytes.begin(), bytes.end());
    return true;
}

std::string AssetFolder::manifest_text(const std::vector<std::string>& files) {
    std::string text;
    // Names keep the order given; parse_manifest() sorts them when the text is read back.
    for (const std::string& file : files) text += file + "\n";
    return text;
}

}  // namespace engine

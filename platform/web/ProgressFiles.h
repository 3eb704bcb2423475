#pragma once
#include <string>

namespace engine::web {

// Offers the file at `path` (in the page's files) to the player as a
// download named `name`.
void offer_download(const std::string& path, const std::string& name);

// Opens the browser's file picker; the file the player picks is copied to
// `path` in the page's files, a moment later (the caller watches for it).
void pick_file(const std::string& path);

}  // namespace engine::web

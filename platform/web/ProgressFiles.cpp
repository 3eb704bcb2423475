/*
 * Passes file paths from the game to the page's own download and file-picker functions.
 */
#include "platform/web/ProgressFiles.h"

#include <emscripten.h>

namespace {

// The page's functions (progress_files.js).
EM_JS(void, bl_offer_download, (const char* path, const char* name),
      { Module.bottleLanesDownload(UTF8ToString(path), UTF8ToString(name)); });
// UTF8ToString copies the characters, so the picker may finish after the caller's string is gone.
EM_JS(void, bl_pick_file, (const char* path), { Module.bottleLanesPickFile(UTF8ToString(path)); });

}  // namespace

namespace engine::web {

void offer_download(const std::string& path, const std::string& name) {
    bl_offer_download(path.c_str(), name.c_str());
}

void pick_file(const std::string& path) {
    bl_pick_file(path.c_str());
}

}  // namespace engine::web

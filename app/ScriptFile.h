#pragma once
#include <cstddef>
#include <filesystem>
#include <string>

namespace app {

// Reads a script file whole into `text`. Refuses at once, with a clear
// `error`, anything but a regular file (a folder, a pipe, a device: a pipe
// would otherwise block the start) and files over `max_bytes`.
bool read_script_file(const std::filesystem::path& file, std::size_t max_bytes, std::string& text, std::string& error);

}  // namespace app

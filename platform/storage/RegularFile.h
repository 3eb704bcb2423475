#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

// Opens `path` with `flags` (open(2)'s: O_RDONLY, O_WRONLY | O_APPEND |
// O_CREAT, ...) only when it is a regular file, without ever waiting: a
// named pipe, a device, a folder or a socket under the name is refused at
// once, as the game would otherwise wait on it for ever (a pipe's open waits
// for its other end). New files get mode 0644. Returns the descriptor, or -1
// with a description naming the file in `error`
// ("cannot open P: it is a named pipe, not a file").
int open_regular_file(const std::filesystem::path& path, int flags, std::string& error);

// Adds `text` at the end of the regular file `path`, made when missing.
// False with a description in `error` when it is not a regular file or
// cannot be written.
bool append_to_regular_file(const std::filesystem::path& path, std::string_view text, std::string& error);

// Writes `bytes` as the whole of the regular file `path`, made when missing
// (in place, not atomically: for files nothing depends on, as screenshots).
bool write_regular_file(const std::filesystem::path& path, std::string_view bytes, std::string& error);

// What a file type (stat's st_mode) is, for messages: "a named pipe", ...
std::string kind_of_file(unsigned mode);

}  // namespace engine

#pragma once
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Replaces `path` with `bytes` so that a crash at any point leaves either the
// old file or the new one: the bytes go to a temporary file in the same
// folder, are flushed (when `flush_to_disk`), and the temporary file is then
// renamed over `path`. When `path` is a link, the file it points to is
// replaced (in its own folder) and the link stays. Returns false with a
// description in `error` on failure; the old file is untouched then.
bool write_file_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool flush_to_disk,
                           std::string& error);

// Removes what an interrupted replace of `path` left behind: temporary files
// of processes that are no longer running. Returns how many it removed.
int remove_stale_temporaries(const std::filesystem::path& path);
// The same for every file of `folder`: each "<name>.tmp<pid>" left by a
// process that is no longer running (the settings', the remote settings'
// copy, the damaged files' copies, the save's). Returns how many it removed.
int remove_stale_temporaries_in(const std::filesystem::path& folder);

// Reads a whole regular file. Anything else (a folder, a named pipe, a
// device, a link to nothing) is refused at once, without waiting on it, as is
// a file larger than `max_bytes`. Returns false with a description naming
// the file when it cannot be read.
bool read_whole_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error,
                     std::uintmax_t max_bytes = std::numeric_limits<std::uintmax_t>::max());

// Why `path` cannot be read as a regular file, checked without opening it
// ("cannot read P: it is a named pipe, not a file"); nothing when it can.
std::optional<std::string> not_readable_as_file(const std::filesystem::path& path);

// The file `path` stands for: itself, or the end of the chain of links it
// starts (relative links taken from their own folder). Errors leave `path`.
std::filesystem::path follow_links(const std::filesystem::path& path);

// Whether files can be made in `folder` (false on a read-only disk, a locked
// folder or missing rights), with the reason in `error` when not.
bool folder_is_writable(const std::filesystem::path& folder, std::string& error);

// Keeps `bytes` as the newest of up to `kept` copies, flushed to disk:
// `newest` itself, and older ones as "<newest>.1" (the one before) up to
// "<newest>.<kept-1>"; the oldest beyond that goes. False with a description
// when the copy is not safely on disk; earlier copies are never lost then.
bool keep_copy(const std::filesystem::path& newest, std::span<const std::uint8_t> bytes, int kept, std::string& error);

}  // namespace engine

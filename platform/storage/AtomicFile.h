#pragma once
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

namespace engine {

// Replaces `path` with `bytes` so that a crash at any point leaves either the
// old file or the new one: the bytes go to a temporary file in the same
// folder, are flushed (when `flush_to_disk`), and the temporary file is then
// renamed over `path`. Returns false with a description in `error` on failure;
// the old file is untouched then.
bool write_file_atomically(const std::filesystem::path& path, std::span<const std::uint8_t> bytes, bool flush_to_disk,
                           std::string& error);

// Removes what an interrupted replace of `path` left behind: temporary files
// of processes that are no longer running. Returns how many it removed.
int remove_stale_temporaries(const std::filesystem::path& path);

// Reads a whole file. Returns false with a description when it cannot be read.
bool read_whole_file(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes, std::string& error);

}  // namespace engine

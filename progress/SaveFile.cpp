#include "progress/SaveFile.h"

#include <cstdint>
#include <system_error>
#include <vector>

#include "platform/storage/AtomicFile.h"
#include "progress/SaveDataStream.h"

namespace game {

namespace {

// A save holds a few numbers per level and character; anything this large
// is not one, and reading it whole would only cost memory.
constexpr std::uintmax_t max_save_size = 16u << 20;
// A damaged save this large is not worth holding in memory to copy.
constexpr std::uintmax_t max_kept_size = 256u << 20;

}  // namespace

SaveFileRead read_save_file(const std::filesystem::path& path, SaveData& out, std::string& error) {
    std::error_code ec;
    // A link to nothing is there but unreadable: its target may come back.
    const std::filesystem::file_status link = std::filesystem::symlink_status(path, ec);
    if (ec && link.type() != std::filesystem::file_type::not_found) {
        error = "cannot look up " + path.string() + ": " + ec.message();
        return SaveFileRead::Unreadable;
    }
    if (link.type() == std::filesystem::file_type::not_found) {
        error = "no save file";
        return SaveFileRead::Missing;
    }
    const std::filesystem::file_status target = std::filesystem::status(path, ec);
    if (!ec && std::filesystem::is_regular_file(target)) {
        const std::uintmax_t size = std::filesystem::file_size(path, ec);
        if (!ec && size > max_save_size) {
            error = "save file too large (" + std::to_string(size) + " bytes)";
            return SaveFileRead::Damaged;
        }
    }
    std::vector<std::uint8_t> bytes;
    if (!engine::read_whole_file(path, bytes, error, max_save_size)) return SaveFileRead::Unreadable;
    if (!decode_save_data(bytes, out, error)) return SaveFileRead::Damaged;
    return SaveFileRead::Loaded;
}

bool write_save_file(const std::filesystem::path& path, const SaveData& data, bool flush_to_disk, std::string& error) {
    std::vector<std::uint8_t> bytes;
    if (!encode_save_data(data, bytes, error)) return false;
    return engine::write_file_atomically(path, bytes, flush_to_disk, error);
}

std::filesystem::path damaged_copy_path(const std::filesystem::path& path) {
    std::filesystem::path copy = path;
    copy += ".damaged";
    return copy;
}

DamagedCopy keep_damaged_save_file(const std::filesystem::path& path, std::string& error) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec) || std::filesystem::file_size(path, ec) == 0)
        return DamagedCopy::NothingToKeep;
    std::vector<std::uint8_t> bytes;
    if (!engine::read_whole_file(path, bytes, error, max_kept_size)) return DamagedCopy::Failed;
    return engine::keep_copy(damaged_copy_path(path), bytes, kept_damaged_copies, error) ? DamagedCopy::Kept
                                                                                         : DamagedCopy::Failed;
}

}  // namespace game

/*
 * Loads a content file's text from a plain path or through the asset folder. Both overloads pass
 * the same size limit down and turn a failed read into one line of `errors`, so the caller only
 * tests the returned optional.
 */
#include "platform/storage/ContentFileText.h"

#include <cstdint>

#include "platform/storage/AtomicFile.h"

namespace engine {

std::optional<std::string> read_content_file(const std::filesystem::path& file, std::vector<std::string>& errors) {
    std::vector<std::uint8_t> bytes;
    std::string error;
    if (!read_whole_file(file, bytes, error, max_content_file_bytes)) {
        errors.push_back(file.string() + ": cannot read: " + error);
        return std::nullopt;
    }
    // The bytes are copied unchanged; encoding is not checked here.
    return std::string(bytes.begin(), bytes.end());
}

std::optional<std::string> read_content_file(const AssetFolder& assets, std::string_view file,
                                             std::vector<std::string>& errors) {
    std::string text, error;
    if (!assets.read_text(file, text, error, max_content_file_bytes)) {
        errors.push_back(assets.path_of(file).string() + ": cannot read: " + error);
        return std::nullopt;
    }
    return text;
}

}  // namespace engine

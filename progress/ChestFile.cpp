/*
 * Reads the chest's wait from JSON text and gives it back only when no mistake was found; mistakes
 * go into the caller's errors. The loaders fetch the file's text and pass it to the parser.
 */
#include "progress/ChestFile.h"

#include "platform/storage/ContentFieldReader.h"
#include "platform/storage/ContentFileText.h"

namespace game {

std::optional<std::int32_t> parse_chest_wait(std::string_view text, const std::string& file,
                                             std::vector<std::string>& errors) {
    engine::ContentErrors problems(errors, file);
    auto json_value = engine::parse_content_object(text, problems, "the chest as a JSON object {\"mstoWait\": ...}");
    if (!json_value) return std::nullopt;
    engine::ContentFieldReader reader(*json_value, problems);
    std::int32_t wait = 0;
    // The range is checked only after integer() has succeeded, so a value that could not be read
    // gets no range message as well. Both limits are allowed: 1 and 604800000 pass, 0 is reported.
    if (!reader.has("mstoWait"))
        reader.missing("mstoWait", "milliseconds between two openings");
    else if (reader.integer("mstoWait", wait) && (wait < 1 || wait > longest_chest_wait_ms))
        reader.report("mstoWait", std::to_string(wait) + " is not between 1 and " +
                                      std::to_string(longest_chest_wait_ms) + " milliseconds (a week)");
    // This comes before the count, so that whatever it reports also turns the file down.
    reader.finish();
    if (problems.count() > 0) return std::nullopt;
    return wait;
}

std::optional<std::int32_t> load_chest_wait(const engine::AssetFolder& assets, std::vector<std::string>& errors) {
    auto text = engine::read_content_file(assets, "chest.json", errors);
    if (!text) return std::nullopt;
    // The full path goes along so that messages can name the file.
    return parse_chest_wait(*text, assets.path_of("chest.json").string(), errors);
}

std::optional<std::int32_t> load_chest_wait(const std::filesystem::path& assets_folder,
                                            std::vector<std::string>& errors) {
    return load_chest_wait(engine::AssetFolder(assets_folder, {"chest.json"}), errors);
}

}  // namespace game

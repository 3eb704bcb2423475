// libFuzzer target for the economy files: the same bytes read as the shop
// and as the timed chest. Each takes the file or refuses it with one-line
// mistakes naming the file, and what it takes keeps the file's rules.
#include <cstdint>

#include "progress/ChestFile.h"
#include "progress/ShopCatalog.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::optional<std::string> shop_problem(std::string_view text) {
    std::vector<std::string> errors;
    const auto shop = game::parse_shop_catalog(text, "shop.json", errors);
    if (auto p = fuzz::taken_or_refused(shop.has_value(), errors, "a shop")) return p;
    if (auto p = fuzz::badly_placed(errors, "shop.json: ")) return p;
    if (shop && shop->size() < game::min_shop_items) return "a shop with fewer than two characters";
    return std::nullopt;
}

std::optional<std::string> chest_problem(std::string_view text) {
    std::vector<std::string> errors;
    const auto wait = game::parse_chest_wait(text, "chest.json", errors);
    if (auto p = fuzz::taken_or_refused(wait.has_value(), errors, "a chest")) return p;
    if (auto p = fuzz::badly_placed(errors, "chest.json: ")) return p;
    if (wait && (*wait < 1 || *wait > game::longest_chest_wait_ms)) return "a chest wait out of its range";
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzz::text_of(data, size);
    std::optional<std::string> problem = shop_problem(text);
    if (!problem) problem = chest_problem(text);
    return fuzz::report(problem);
}

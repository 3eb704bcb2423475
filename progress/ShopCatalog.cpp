/*
 * Turns the shop's JSON text into a list of ShopItem, all or nothing: one mistake anywhere means
 * no list is returned. Reading goes on past a bad entry, so one run can report mistakes from
 * several characters. The load functions only fetch the text of shop.json and pass it to the
 * parser.
 */
#include "progress/ShopCatalog.h"

#include <set>

#include "platform/storage/ContentFieldReader.h"
#include "platform/storage/ContentFileText.h"

namespace game {

namespace {

using json = engine::ContentValue;

constexpr engine::Named<ShopCurrency> currencies[] = {
    {ShopCurrency::Coins, "coins"},
    {ShopCurrency::Eggs, "eggs"},
    {ShopCurrency::Carrots, "carrots"},
};

// A field that must be there and hold a text that is not empty.
void read_name(engine::ContentFieldReader& r, const char* key, std::string& out) {
    if (!r.has(key)) {
        r.missing(key);
        return;
    }
    // The empty check runs only after r.text succeeds, so a value of the wrong type is not also
    // called empty.
    if (r.text(key, out) && out.empty()) r.report(key, "must not be empty");
}

std::optional<ShopItem> read_item(const json& value, std::size_t i, engine::ContentErrors& errors) {
    const std::string prefix = "characters[" + std::to_string(i) + "].";
    if (!value.is_object()) {
        // The prefix ends in a dot for field names; here the entry itself is at fault, so
        // "characters[3]." is cut to "characters[3]".
        errors.add(prefix.substr(0, prefix.size() - 1), "expected a character {...}, found " + engine::describe(value));
        return std::nullopt;
    }
    // Compared with the count at the end, so an item is dropped for its own mistakes and not for
    // those of earlier items.
    const std::size_t before = errors.count();
    engine::ContentFieldReader r(value, errors, prefix);
    ShopItem item;
    read_name(r, "name", item.name);
    if (!r.has("price"))
        r.missing("price");
    else if (r.integer("price", item.price) && item.price < 0)
        r.report("price", std::to_string(item.price) + " is below 0");
    if (!r.has("currency"))
        r.missing("currency", "coins, eggs or carrots");
    else
        r.named("currency", currencies, item.currency);
    read_name(r, "idle", item.idle_sprite);
    read_name(r, "throw", item.throw_sprite);
    r.finish();
    if (errors.count() != before) return std::nullopt;
    return item;
}

}  // namespace

std::optional<std::vector<ShopItem>> parse_shop_catalog(std::string_view text, const std::string& file,
                                                        std::vector<std::string>& errors) {
    engine::ContentErrors problems(errors, file);
    auto json_value = engine::parse_content_object(text, problems, "the shop as a JSON object {\"characters\": [...]}");
    if (!json_value) return std::nullopt;
    engine::ContentFieldReader reader(*json_value, problems);
    const json* list = reader.raw("characters");
    reader.finish();
    if (!list) {
        reader.missing("characters", "a list of characters");
        return std::nullopt;
    }
    if (!list->is_array()) {
        reader.report("characters", "expected a list of characters, found " + engine::describe(*list));
        return std::nullopt;
    }
    std::vector<ShopItem> items;
    std::set<std::string> names;
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto item = read_item((*list)[i], i, problems);
        if (!item) continue;
        // A second item of the same name is still added to the list; the error it leaves discards
        // the whole list below.
        if (!names.insert(item->name).second)
            problems.add("characters[" + std::to_string(i) + "].name", "\"" + item->name + "\" is sold twice");
        items.push_back(std::move(*item));
    }
    // Counts the entries in the file, not the accepted ones: two entries with one broken do not
    // also bring a complaint about too few.
    if (list->size() < min_shop_items)
        problems.add("characters", "the shop needs at least " + std::to_string(min_shop_items) + " characters, found " +
                                       std::to_string(list->size()));
    // Covers the entries skipped in the loop too, because read_item returns nothing only after an
    // error was added.
    if (problems.count() > 0) return std::nullopt;
    return items;
}

std::optional<std::vector<ShopItem>> load_shop_catalog(const engine::AssetFolder& assets,
                                                       std::vector<std::string>& errors) {
    auto text = engine::read_content_file(assets, "shop.json", errors);
    if (!text) return std::nullopt;
    return parse_shop_catalog(*text, assets.path_of("shop.json").string(), errors);
}

std::optional<std::vector<ShopItem>> load_shop_catalog(const std::filesystem::path& assets_folder,
                                                       std::vector<std::string>& errors) {
    return load_shop_catalog(engine::AssetFolder(assets_folder, {"shop.json"}), errors);
}

}  // namespace game

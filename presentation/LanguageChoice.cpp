/*
 * Choosing the starting language only returns a code and leaves the texts as they are;
 * change_language is what switches them, stores the code and refreshes what is shown. Stepping
 * through the languages likewise only names the next code.
 */
#include "presentation/LanguageChoice.h"

#include <algorithm>

#include "platform/core/World.h"
#include "platform/storage/PrintableText.h"
#include "platform/storage/SettingsStore.h"
#include "presentation/ShownText.h"

namespace game {

std::string starting_language(const engine::Texts& texts, std::string_view asked, const engine::SettingsStore* settings,
                              const std::vector<std::string>& system_locales, engine::Log& log) {
    // An asked code wins over the stored one but is not written to the settings.
    if (!asked.empty()) {
        if (texts.has(asked)) return std::string(asked);
        log.warning("There is no language " + engine::printable(asked, 40) + "; the game has " + [&] {
            std::string all;
            for (const std::string& code : texts.languages()) all += (all.empty() ? "" : ", ") + code;
            return all;
        }());
    }
    if (settings) {
        const std::string stored = settings->get_string(language_setting);
        if (!stored.empty()) {
            if (texts.has(stored)) return stored;
            log.warning("The stored language " + engine::printable(stored, 40) +
                        " has no table; the system's language is used");
        }
    }
    return texts.choose(system_locales);
}

bool change_language(engine::World& world, std::string_view code) {
    engine::Texts* texts = world.services().texts;
    // The switch comes first, so a refused code is never stored. Without a settings store the
    // change still takes effect, but is not kept.
    if (!texts || !texts->set_language(code)) return false;
    if (engine::SettingsStore* settings = world.services().settings) settings->set_string(language_setting, code);
    say_again(world);
    return true;
}

std::string next_language(const engine::Texts& texts) {
    const std::vector<std::string> codes = texts.languages();
    if (codes.empty()) return texts.language();
    auto at = std::find(codes.begin(), codes.end(), texts.language());
    // The end test must come before the increment, since stepping past end() is undefined. Both an
    // unlisted language and the last one lead to the first.
    if (at == codes.end() || ++at == codes.end()) return codes.front();
    return *at;
}

}  // namespace game

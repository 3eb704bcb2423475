// libFuzzer target for the tutorial panels file: taken, with every panel
// named and holding one or two lines, or refused with one-line mistakes
// naming the file.
#include <cstdint>

#include "levels/TutorialPanels.h"
#include "tests/fuzz/FuzzTarget.h"

namespace {

std::optional<std::string> problem(std::string_view text) {
    std::vector<std::string> errors;
    const auto panels = game::parse_tutorial_panels(text, "tutorials.json", errors);
    if (auto p = fuzz::taken_or_refused(panels.has_value(), errors, "tutorial panels")) return p;
    if (auto p = fuzz::badly_placed(errors, "tutorials.json: ")) return p;
    if (!panels) return std::nullopt;
    for (const game::TutorialPanelSpec& panel : panels->panels) {
        if (panel.name.empty()) return "a panel without a name";
        if (panel.lines.empty() || panel.lines.size() > game::TutorialPanels::max_lines)
            return "a panel with " + std::to_string(panel.lines.size()) + " lines";
        if (panels->find(panel.name) == nullptr) return "a panel that cannot be found by its name";
    }
    return std::nullopt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return fuzz::report(problem(fuzz::text_of(data, size)));
}

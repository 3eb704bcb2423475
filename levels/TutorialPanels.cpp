/*
 * Turns the tutorial JSON into TutorialPanels, or into a list of messages. load_tutorial_panels()
 * reads the file and hands its text to parse_tutorial_panels(), which runs read_panel() on each
 * entry; that in turn checks the text lines against the game's font. Checking goes on to the next
 * panel after a mistake, so one run can report several, yet a single mistake makes the whole parse
 * return nothing. check_tutorial_names() is a separate, later step that needs both the levels and
 * the parsed panels.
 */
#include "levels/TutorialPanels.h"

#include <algorithm>
#include <cstdint>

#include "levels/LevelFile.h"
#include "platform/gfx/PixelFont.h"
#include "platform/storage/ContentErrors.h"
#include "platform/storage/ContentFieldReader.h"
#include "platform/storage/ContentFileText.h"
#include "platform/storage/PrintableText.h"

namespace game {
namespace {

using json = engine::ContentValue;

// Quoted text from the file stays one line in a message.
std::string in_quotes(const std::string& s) {
    return "\"" + engine::printable(s) + "\"";
}

// A line the panel can show: the font draws every character and the line
// fits the panel's width.
void check_line(const std::string& line, const std::string& field, const engine::PixelFont& font,
                engine::ContentErrors& errors) {
    if (line.empty()) {
        errors.add(field, "an empty line (give one line instead of two)");
        return;
    }
    // The first character without a glyph ends the check, so a line gets one message and its width
    // is measured only when the font has every character.
    for (char c : line)
        if (c == '\n' || !font.has_glyph(c)) {
            errors.add(field, "the game's font has no " + (c == '\n' ? std::string("line break") : in_quotes({c})) +
                                  "; one line per entry, plain letters, digits and punctuation");
            return;
        }
    // A line of exactly 88 pixels passes; one of 89 is reported.
    if (int width = font.text_width(line); width > TutorialPanels::max_line_pixels)
        errors.add(field, in_quotes(line) + " is " + std::to_string(width) + " pixels wide; the panel shows " +
                              std::to_string(TutorialPanels::max_line_pixels) + " (shorten it)");
}

void read_lines(engine::ContentFieldReader& r, const engine::PixelFont& font, TutorialPanelSpec& panel) {
    const json* lines = r.raw("lines");
    if (!lines) {
        r.missing("lines", "one or two short lines, e.g. [\"Tap a lane\"]");
        return;
    }
    if (!lines->is_array() || lines->empty() || lines->size() > TutorialPanels::max_lines) {
        r.report("lines", "expected a list of one or two lines, found " + engine::describe(*lines));
        return;
    }
    for (std::size_t i = 0; i < lines->size(); ++i) {
        const std::string field = r.field("lines[" + std::to_string(i) + "]");
        const json& line = (*lines)[i];
        if (!line.is_string()) {
            r.errors().add(field, "expected a line in quotes, found " + engine::describe(line));
            continue;
        }
        check_line(line.get<std::string>(), field, font, r.errors());
        // Added even when check_line() complained: read_panel() drops the whole panel on any
        // problem, so a bad line does not get further than that.
        panel.lines.push_back(line.get<std::string>());
    }
}

std::optional<TutorialPanelSpec> read_panel(const json& object, std::size_t index, const std::string& file,
                                            const engine::PixelFont& font, std::vector<std::string>& errors) {
    const std::string place = "panels[" + std::to_string(index) + "]";
    TutorialPanelSpec panel;
    // The name is looked at before the normal read so that the panel's messages can carry it. A
    // third entry without a usable name is called panels[2] instead.
    if (object.is_object() && object.contains("name") && object["name"].is_string())
        panel.name = object["name"].get<std::string>();
    engine::ContentErrors problems(errors,
                                   file + ": " + (panel.name.empty() ? place : "panel " + in_quotes(panel.name)));
    if (!object.is_object()) {
        problems.add({}, "expected a panel {\"name\": ..., \"picture\": ..., \"lines\": [...]}, found " +
                             engine::describe(object));
        return std::nullopt;
    }
    engine::ContentFieldReader r(object, problems);
    std::string notes;  // the designer's own
    r.text("notes", notes);
    if (!r.has("name")) r.missing("name", "the panel's name, which levels give as TutorialPaneltoShow");
    if (r.text("name", panel.name) && panel.name.empty()) r.report("name", "is empty");
    if (!r.has("picture")) r.missing("picture", "a sprite name from assets/sprites");
    if (r.text("picture", panel.picture) && panel.picture.empty()) r.report("picture", "is empty");
    read_lines(r, font, panel);
    r.finish();
    if (problems.count() != 0) return std::nullopt;
    return panel;
}

}  // namespace

// The match is exact and case-sensitive. The pointer goes into the panels vector, so it must not
// be kept once that vector changes or is destroyed.
const TutorialPanelSpec* TutorialPanels::find(std::string_view name) const {
    for (const auto& p : panels)
        if (p.name == name) return &p;
    return nullptr;
}

// The views borrow the panels' own strings, so they must not outlive them or be kept across a
// change to the list.
std::vector<std::string_view> TutorialPanels::names() const {
    std::vector<std::string_view> out;
    for (const auto& p : panels) out.push_back(p.name);
    return out;
}

std::optional<TutorialPanels> parse_tutorial_panels(std::string_view text, const std::string& file,
                                                    std::vector<std::string>& errors) {
    engine::ContentErrors problems(errors, file);
    auto value = engine::parse_content_object(text, problems, "{\"panels\": [...]}");
    if (!value) return std::nullopt;
    engine::ContentFieldReader reader(*value, problems);
    std::string notes;
    reader.text("notes", notes);
    const json* list = reader.raw("panels");
    reader.finish();
    if (!list) {
        reader.missing("panels", "the list of tutorial panels");
        return std::nullopt;
    }
    if (!list->is_array()) {
        reader.report("panels", "expected a list of panels, found " + engine::describe(*list));
        return std::nullopt;
    }

    const engine::PixelFont font;
    TutorialPanels out;
    // The errors list may already hold messages from elsewhere, so its size is noted here.
    // read_panel() and the duplicate check below report through their own ContentErrors objects,
    // not through problems, which is why the final test looks at both.
    const auto before = errors.size();
    for (std::size_t i = 0; i < list->size(); ++i) {
        auto panel = read_panel((*list)[i], i, file, font, errors);
        if (!panel) continue;
        // The result holds only panels read without mistakes, so a name shared with a broken panel
        // is not reported until that panel is mended. Of two good panels, the earlier one keeps
        // the name.
        if (out.find(panel->name)) {
            engine::ContentErrors(errors, file + ": panel " + in_quotes(panel->name))
                .add("name", "is given to two panels");
            continue;
        }
        out.panels.push_back(std::move(*panel));
    }
    // An empty list is accepted and gives a TutorialPanels with no panels.
    if (errors.size() != before || problems.count() != 0) return std::nullopt;
    return out;
}

std::optional<TutorialPanels> load_tutorial_panels(const std::filesystem::path& file,
                                                   std::vector<std::string>& errors) {
    auto text = engine::read_content_file(file, errors);
    if (!text) return std::nullopt;
    return parse_tutorial_panels(*text, file.string(), errors);
}

std::filesystem::path tutorial_panels_file(const std::filesystem::path& assets_folder) {
    return assets_folder / "tutorials" / "tutorials.json";
}

std::size_t check_tutorial_names(const std::vector<LevelSpec>& levels, const TutorialPanels& panels,
                                 std::vector<std::string>& errors) {
    std::size_t mistakes = 0;
    for (const LevelSpec& level : levels) {
        // An empty name means that the level asks for no tutorial, and it passes. Of three levels
        // naming nothing, a known panel and an unknown one, only the last is reported and the
        // result is 1.
        if (level.TutorialPaneltoShow.empty() || panels.find(level.TutorialPaneltoShow)) continue;
        // With no panels at all there are no names to offer, so the message says that instead.
        engine::ContentErrors(errors, level.file + ": level " + std::to_string(level.number))
            .add("TutorialPaneltoShow",
                 panels.panels.empty()
                     ? "unknown tutorial panel \"" + level.TutorialPaneltoShow + "\" (the game has no tutorial panels)"
                     : engine::unknown_name_message("tutorial panel", level.TutorialPaneltoShow, panels.names()));
        ++mistakes;
    }
    return mistakes;
}

}  // namespace game

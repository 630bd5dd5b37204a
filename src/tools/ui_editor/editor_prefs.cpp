/*
 * Reads and writes the editor's settings as key=value lines, one setting to a line. Loading resets
 * the struct and lets storePrefsValue overwrite one field for each known key. Saving rebuilds the
 * whole text from the struct, so lines with unknown keys do not survive a save. The key names
 * stand in both places and must match.
 */
#include "tools/ui_editor/editor_prefs.hpp"

#include <cctype>

#include "base/lenient_int.hpp"
#include "base/text_util.hpp"
#include "platform/atomic_file.hpp"

#include <string_view>

namespace {

// Unknown keys are ignored, and a repeated key keeps its last value because each line overwrites
// the field. Two keys feed the tooltip switch, but saving writes only
// language_editor_show_cell_hover_tooltips.
void storePrefsValue(KivaEditorPrefs& prefs, std::string_view key, std::string_view value) {
    if (key == "preview_text")
        prefs.previewText = lenientInt(value) != 0;
    else if (key == "preview_graphics")
        prefs.previewGraphics = lenientInt(value) != 0;
    else if (key == "preview_archived")
        prefs.previewArchived = lenientInt(value) != 0;
    else if (key == "preview_borders")
        prefs.previewBorders = lenientInt(value) != 0;
    else if (key == "editor_ui_language")
        prefs.editorUiLanguage = lenientInt(value);
    else if (key == "content_language")
        prefs.contentLanguage = lenientInt(value);
    else if (key == "language_editor_selected_codes")
        prefs.languageEditorSelectedCodes = std::string(value);
    else if (key == "language_editor_show_cell_hover_tooltips" || key == "language_editor_show_hint_columns")
        prefs.languageEditorShowCellHoverTooltips = lenientInt(value) != 0;
}

const char* flag(bool on) { return on ? "1" : "0"; }

}  // namespace

std::filesystem::path editorPrefsPath(const std::filesystem::path& root) { return root / "ui_editor_prefs.cfg"; }

void loadEditorPrefs(const std::filesystem::path& root, KivaEditorPrefs& prefs) {
    prefs = KivaEditorPrefs{};
    std::string text;
    if (!readFileToString(editorPrefsPath(root), text)) return;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        // A last line without a newline leaves the rest empty, which ends the loop.
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // With CRLF line ends the '\r' would otherwise stay at the end of the value.
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        // Only the first "=" splits: "a=b=c" gives key "a" and value "b=c".
        const std::size_t eq = line.find('=');
        if (line.empty() || eq == std::string_view::npos) continue;
        // Keys are compared as written: a blank before "=" makes another key.
        storePrefsValue(prefs, line.substr(0, eq), line.substr(eq + 1));
    }
}

void saveEditorPrefs(const std::filesystem::path& root, const KivaEditorPrefs& prefs) {
    std::string out;
    // flag returns a C string, so the literal has to become a std::string before + can join them.
    out += std::string("preview_text=") + flag(prefs.previewText) + "\n";
    out += std::string("preview_graphics=") + flag(prefs.previewGraphics) + "\n";
    out += std::string("preview_archived=") + flag(prefs.previewArchived) + "\n";
    out += std::string("preview_borders=") + flag(prefs.previewBorders) + "\n";
    out += "editor_ui_language=" + std::to_string(prefs.editorUiLanguage) + "\n";
    out += "content_language=" + std::to_string(prefs.contentLanguage) + "\n";
    out += "language_editor_selected_codes=" + prefs.languageEditorSelectedCodes + "\n";
    out += std::string("language_editor_show_cell_hover_tooltips=") + flag(prefs.languageEditorShowCellHoverTooltips) +
           "\n";
    (void)writeFileAtomic(editorPrefsPath(root), out);
}

// "en, ,r u," gives "en" and "ru": empty items are dropped, repeated codes are kept.
std::vector<std::string> splitCodeList(std::string_view text) {
    std::vector<std::string> codes;
    std::string item;
    for (const char c : text) {
        if (c == ',') {
            if (!item.empty()) codes.push_back(std::move(item));
            // A moved-from string has unspecified content; clearing it makes it a valid start for
            // the next code.
            item.clear();
        } else if (!std::isspace(static_cast<unsigned char>(c))) {
            item += c;
        }
    }
    if (!item.empty()) codes.push_back(std::move(item));
    return codes;
}

#pragma once
// The interface editor's personal settings in ui_editor_prefs.cfg: the four
// preview switches, the two languages and the language editors' options.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct KivaEditorPrefs {
    bool previewText = true;
    bool previewGraphics = true;
    bool previewArchived = false;
    bool previewBorders = false;
    int editorUiLanguage = -1;  // 0 Russian, 1 English, anything else: not chosen
    int contentLanguage = -1;
    std::string languageEditorSelectedCodes;
    bool languageEditorShowCellHoverTooltips = false;
};

std::filesystem::path editorPrefsPath(const std::filesystem::path& root);
// The defaults, then what the file holds; a missing file leaves the defaults.
void loadEditorPrefs(const std::filesystem::path& root, KivaEditorPrefs& prefs);
// The whole file; a failed write leaves the old file and reports nothing.
void saveEditorPrefs(const std::filesystem::path& root, const KivaEditorPrefs& prefs);

// The codes of a comma-separated list, blanks dropped everywhere.
std::vector<std::string> splitCodeList(std::string_view text);

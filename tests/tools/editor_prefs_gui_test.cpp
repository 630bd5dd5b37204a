/*
 * Checks how the editor's preferences are parsed, written back and applied when the editor opens.
 * The tests put literal text where editorPrefsPath points inside a TempDir, then go through
 * loadEditorPrefs, the preview toggles or initUiEditor, and compare the resulting fields or the
 * whole file.
 */
#include "base/localisation.hpp"
#include "platform/atomic_file.hpp"
#include "tools/ui_editor/editor_prefs.hpp"
#include "tools/ui_editor/client_command_catalogue.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "tools/ui_editor/preview_switches.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using tavri::test::TempDir;

// ASSERT_TRUE needs a void function and leaves only this helper: after a failed write the calling
// test still runs on.
void writePrefs(const TempDir& dir, const std::string& text) {
    ASSERT_TRUE(writeFileAtomic(editorPrefsPath(dir.path()), text));
}

std::string readPrefs(const TempDir& dir) {
    std::string text;
    EXPECT_TRUE(readFileToString(editorPrefsPath(dir.path()), text));
    return text;
}

TEST(EditorPrefs, ValuesReadAsAtoiReadsThemAndKeysAreComparedAsWritten) {
    struct Case {
        const char* file;
        bool previewText, hover;
        int uiLanguage;
        const char* codes;
    };
    // The number is read up to the first character that does not fit, so "yes" gives 0 and "  7x"
    // gives 7. Codes stay raw: the leading blank is kept, the "\r" is dropped. Where both hover
    // names occur, the later line decides.
    const Case cases[] = {
        {"preview_text=yes\n", false, false, -1, ""},
        {"preview_text= 1\n", true, false, -1, ""},
        {"preview_text=0\npreview_text =1\n", false, false, -1, ""},  // a blank before "=" makes another key
        {"editor_ui_language=  7x\n", true, false, 7, ""},
        {"language_editor_show_hint_columns=1\n", true, true, -1, ""},
        {"language_editor_show_cell_hover_tooltips=1\nlanguage_editor_show_hint_columns=0\n", true, false, -1, ""},
        {"language_editor_selected_codes= ru, en=x\r\nno equals sign\n\n", true, false, -1, " ru, en=x"},
    };
    for (const Case& c : cases) {
        TempDir dir;
        writePrefs(dir, c.file);
        KivaEditorPrefs prefs;
        prefs.previewArchived = true;  // replaced by the default
        loadEditorPrefs(dir.path(), prefs);
        EXPECT_EQ(prefs.previewText, c.previewText) << c.file;
        EXPECT_EQ(prefs.languageEditorShowCellHoverTooltips, c.hover) << c.file;
        EXPECT_EQ(prefs.editorUiLanguage, c.uiLanguage) << c.file;
        EXPECT_EQ(prefs.languageEditorSelectedCodes, c.codes) << c.file;
        EXPECT_FALSE(prefs.previewArchived) << c.file;
    }
}

// The whole file is compared, so a new key, another order or a changed default fails here too.
TEST(EditorPrefs, TheHintColumnsNameIsReadButWrittenUnderTheTooltipName) {
    TempDir dir;
    writePrefs(dir, "language_editor_show_hint_columns=1\n");
    KivaEditorPrefs prefs;
    loadEditorPrefs(dir.path(), prefs);
    saveEditorPrefs(dir.path(), prefs);
    EXPECT_EQ(readPrefs(dir),
              "preview_text=1\npreview_graphics=1\npreview_archived=0\npreview_borders=0\n"
              "editor_ui_language=-1\ncontent_language=-1\nlanguage_editor_selected_codes=\n"
              "language_editor_show_cell_hover_tooltips=1\n");
}

TEST(EditorPrefs, APreviewSwitchKeepsTheStoredLanguagesAndCodes) {
    TempDir dir;
    writePrefs(dir,
               "editor_ui_language=1\ncontent_language=0\nlanguage_editor_selected_codes=ru,de\n"
               "language_editor_show_cell_hover_tooltips=1\n");
    KivaUiWindowSettingsEditor settings;
    setEditorDataRoot(settings, dir.path());
    // The second toggle must keep what the first one stored: borders go from 0 to 1 and are still
    // 1 after text goes from 1 to 0.
    togglePreviewBorders(settings);
    togglePreviewText(settings);
    KivaEditorPrefs prefs;
    loadEditorPrefs(dir.path(), prefs);
    EXPECT_FALSE(prefs.previewText);
    EXPECT_TRUE(prefs.previewBorders);
    EXPECT_EQ(prefs.editorUiLanguage, 1);
    EXPECT_EQ(prefs.contentLanguage, 0);
    EXPECT_EQ(prefs.languageEditorSelectedCodes, "ru,de");
    EXPECT_TRUE(prefs.languageEditorShowCellHoverTooltips);

    KivaUiWindowSettingsEditor rootless;  // no data root: nothing is written
    togglePreviewArchived(rootless);
    EXPECT_TRUE(rootless.previewArchived);
}

TEST(EditorPrefs, OpeningTakesChosenLanguagesOnlyAndSplitsTheCodes) {
    struct Case {
        const char* file;
        int current, editorUi, content;
    };
    // A stored language that is not accepted falls back to the current one: with current 1, the
    // stored 2 and -1 both open as 1.
    const Case cases[] = {
        {"editor_ui_language=1\ncontent_language=0\n", 0, 1, 0},
        {"editor_ui_language=2\ncontent_language=-1\n", 1, 1, 1},
        {"editor_ui_language=7\n", 0, 0, 0},
    };
    const int before = getUiLanguage();
    for (const Case& c : cases) {
        TempDir dir;
        writePrefs(dir, std::string(c.file) + "language_editor_selected_codes=ru, en,,de\n");
        // Has to come before initUiEditor, which takes the fallback from the language set here.
        setUiLanguage(c.current);
        KivaUiEditorState editor;
        initUiEditor(editor, nullptr, dir.path(), {}, nullptr);
        EXPECT_EQ(editor.editorUiLanguage, c.editorUi) << c.file;
        EXPECT_EQ(editor.contentLanguage, c.content) << c.file;
        EXPECT_EQ(editor.settingsEditor.contentLanguage, c.content) << c.file;
        // Opening trims and drops what loading leaves in the string: "ru, en,,de" loses its blank
        // and its empty entry.
        EXPECT_EQ(editor.languageEditors.selectedCodes, (std::vector<std::string>{"ru", "en", "de"})) << c.file;
    }
    // The language outlives the test, so it is put back. An ASSERT in the loop body would return
    // before this line; the EXPECTs do not.
    setUiLanguage(before);
}

}  // namespace

// The language editors' picker, panel and translation dialog driven by
// events as the interface editor hands them on, over real .lang files.
#include "base/localisation.hpp"
#include "platform/atomic_file.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"

#include "support/temp_dir.hpp"
#include "widgets/event_builders.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

const sf::FloatRect kScreen(0.f, 0.f, 1600.f, 900.f);
// The panel and its fixed places on a 1600 x 900 screen.
const sf::FloatRect kPanel(12.f, 12.f, 1576.f, 876.f);
constexpr float kListTop = 12.f + 68.f + 3.f;

struct Driver {
    FakeTime time;
    TempDir dir;
    KivaUiLanguageEditor editor;
    Driver() {
        write("ru.lang", "code=ru\na.b=один\na.c=два\na.d.e=три\n #x=1\nz=последний\n");
        write("en.lang", "code=en\na.b=one\n");
        setLanguageRoot(editor, dir.path());
    }
    void write(const char* name, const std::string& text) {
        fs::create_directories(languageFolder(dir.path()));
        std::ofstream(languageFolder(dir.path()) / name, std::ios::binary) << text;
    }
    std::string file(const char* name) const {
        std::string s;
        readFileToString(languageFolder(dir.path()) / name, s);
        return s;
    }
    bool send(const KivaInputEvent& e, float x = 0.f, float y = 0.f) {
        return handleLanguageEditorEvent(editor, e, x, y, kScreen, nullptr);
    }
    void click(float x, float y) {
        send(mousePress(x, y), x, y);
        send(mouseRelease(x, y), x, y);
    }
    void clickRect(const sf::FloatRect& r) { click(r.left + r.width / 2.f, r.top + r.height / 2.f); }
    void pickerOk() { click(160.f + 310.f, 90.f + 394.f); }
    std::vector<std::string> visibleKeys() const {
        std::vector<std::string> keys;
        for (int i : editor.visibleSystemRows) keys.push_back(editor.systemRows[static_cast<std::size_t>(i)].key);
        return keys;
    }
    // The table's first row at a column offset from the key column's end.
    void clickFirstRow(float pastKeyColumn) {
        const float tw = treePanelWidth(editor, nullptr);
        const sf::FloatRect table(kPanel.left + 10.f + tw + 12.f, kPanel.top + 68.f, kPanel.width - tw - 32.f,
                                  kPanel.height - 76.f);
        const KivaUiLangColumns c = layoutLanguageColumns(editor, table, nullptr);
        click(table.left + 4.f + c.keyWidth + pastKeyColumn, table.top + 26.f + 10.f);
    }
};

TEST(LanguageScreens, PickerTicksTheSelectedCodesAndFallsBackToRuAndEn) {
    Driver d;
    EXPECT_FALSE(d.send(keyPress(sf::Keyboard::Escape)));  // nothing open takes nothing
    openLanguageEditor(d.editor, KivaUiLangMode::system);
    EXPECT_EQ(d.editor.selectedCodes, (std::vector<std::string>{"ru", "en"}));
    EXPECT_EQ(d.editor.pickerChecks, (std::vector<bool>{true, true}));  // en, ru in code order
    d.click(160.f + 29.f, 90.f + 63.f);
    d.click(160.f + 29.f, 90.f + 63.f + 28.f);
    EXPECT_EQ(d.editor.pickerChecks, (std::vector<bool>{false, false}));
    EXPECT_TRUE(d.send(mouseMove(5.f, 5.f), 5.f, 5.f));  // taken, changes nothing
    d.pickerOk();
    EXPECT_TRUE(d.editor.editorOpen);
    EXPECT_EQ(d.editor.selectedCodes, (std::vector<std::string>{"ru", "en"}));
    // The key " #x" is a comment as the client reads it, so it is no row.
    EXPECT_EQ(d.visibleKeys(), (std::vector<std::string>{"a.b", "a.c", "a.d.e", "z"}));
}

TEST(LanguageScreens, TreeFilterAndEscapeWorkAsThePanelShowsThem) {
    Driver d;
    openLanguageEditor(d.editor, KivaUiLangMode::system);
    d.pickerOk();
    // The tree shows the node "a"; a press on its label selects the branch.
    d.click(kPanel.left + 12.f + 60.f, kListTop + 10.f);
    EXPECT_EQ(d.editor.selectedKey, "a");
    EXPECT_EQ(d.visibleKeys(), (std::vector<std::string>{"a.b", "a.c", "a.d.e"}));
    // Its expander folds it without changing the selection.
    d.click(kPanel.left + 12.f + 10.f, kListTop + 10.f);
    EXPECT_FALSE(d.editor.nodes[static_cast<std::size_t>(d.editor.nodeIndex.at("a"))].expanded);
    EXPECT_EQ(d.editor.selectedKey, "a");

    // The filter refuses line breaks and searches every row.
    const KivaUiLangFilterRow row = layoutFilterRow(kPanel, nullptr);
    d.clickRect(row.filter);
    EXPECT_TRUE(d.editor.filterFocused);
    d.send(textEntered('\n'));
    d.send(textEntered('z'));
    EXPECT_EQ(d.editor.filterField.text, "z");
    EXPECT_EQ(d.visibleKeys(), (std::vector<std::string>{"z"}));
    d.clickRect(row.clear);
    EXPECT_FALSE(d.editor.filterFocused);
    EXPECT_EQ(d.visibleKeys().size(), 3u);  // the selection holds again

    // A value cell opens the dialog; Escape closes it, a second the editor.
    d.clickFirstRow(5.f);
    ASSERT_TRUE(d.editor.cellDialogOpen);
    EXPECT_EQ(d.editor.editKey, "a.b");
    d.send(keyPress(sf::Keyboard::Escape));
    EXPECT_FALSE(d.editor.cellDialogOpen);
    EXPECT_TRUE(d.editor.editorOpen);
    d.send(keyPress(sf::Keyboard::Escape));
    EXPECT_EQ(d.editor.mode, KivaUiLangMode::closed);
    EXPECT_FALSE(languageEditorIsOpen(d.editor));
}

TEST(LanguageScreens, DialogClearAndSaveWriteEmptyTextsCancelWritesNothing) {
    Driver d;
    openLanguageEditor(d.editor, KivaUiLangMode::system);
    d.pickerOk();
    const std::string ru = d.file("ru.lang"), en = d.file("en.lang");
    d.clickFirstRow(-5.f);  // the key column opens nothing
    EXPECT_FALSE(d.editor.cellDialogOpen);

    d.clickFirstRow(5.f);
    KivaUiLangCellDialogLayout l = layoutCellDialog(kScreen, 2, false);
    d.send(textEntered('!'));
    d.clickRect(l.cancel);
    EXPECT_FALSE(d.editor.cellDialogOpen);
    EXPECT_EQ(d.file("ru.lang"), ru);
    EXPECT_EQ(d.file("en.lang"), en);

    d.clickFirstRow(5.f);
    d.clickRect(l.clear);
    EXPECT_TRUE(d.editor.cellDialogOpen);
    d.clickRect(l.save);
    EXPECT_FALSE(d.editor.cellDialogOpen);
    EXPECT_EQ(d.file("ru.lang"), "code=ru\na.b=\na.c=два\na.d.e=три\n #x=1\nz=последний\n");
    EXPECT_EQ(d.file("en.lang"), "code=en\na.b=\n");
    reloadLanguages(d.dir.path() / "nowhere");
}

}  // namespace

// The system language editor in the running client, entered from the title
// screen: the picker, the table, a hint with a line break typed into the
// translation dialog and saved into the language file, and Escape.
#include "app/title_screen.hpp"
#include "base/localisation.hpp"
#include "platform/atomic_file.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "widgets/fonts.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

class LanguageEditorTest : public DemoRootAppTest {};

std::string fileText(const fs::path& p) {
    std::string s;
    readFileToString(p, s);
    return s;
}

sf::Vector2i centre(const sf::FloatRect& r) {
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

// Where the table's first row and the editor's filter box lie, as the screen
// lays them out.
struct TablePoints {
    sf::Vector2i filter;
    sf::Vector2i firstValue;
    sf::Vector2i firstHint;
};

TablePoints tablePoints(KivaApplication& app) {
    KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
    const sf::Vector2u size = getLogicalSize();
    const sf::FloatRect panel(12.f, 12.f, static_cast<float>(size.x) - 24.f, static_cast<float>(size.y) - 24.f);
    const sf::Font* font = defaultUiFont(app.fonts);
    const float tw = treePanelWidth(e, font);
    const sf::FloatRect table(panel.left + 10.f + tw + 12.f, panel.top + 68.f, panel.width - tw - 32.f,
                              panel.height - 76.f);
    const KivaUiLangColumns c = layoutLanguageColumns(e, table, font);
    const float x0 = table.left + 4.f;
    const float rowY = table.top + 26.f + 10.f;
    const float n = static_cast<float>(e.selectedCodes.size());
    return {centre(layoutFilterRow(panel, font).filter),
            {static_cast<int>(x0 + c.keyWidth + 10.f), static_cast<int>(rowY)},
            {static_cast<int>(x0 + c.keyWidth + n * c.valueWidth + 10.f), static_cast<int>(rowY)}};
}

TEST_F(LanguageEditorTest, AHintWithALineBreakIsSavedToTheFileAndShownAtOnce) {
    const fs::path ruFile = languageFolder(root->path()) / "ru.lang";
    const fs::path enFile = languageFolder(root->path()) / "en.lang";
    const std::string ruBefore = fileText(ruFile);
    bool done = false;
    sf::Vector2i hintCell;
    const int status = runAppScript(
        {[](KivaApplication& app) {
             setUiLanguage(0);
             pressAt(app, centre(kTitleUiEditorRect).x, centre(kTitleUiEditorRect).y);
             EXPECT_TRUE(app.uiEditor.active);
             // The demo root's command catalogue was read as the editor opened.
             EXPECT_FALSE(app.uiEditor.clientCommands.empty());
             if (!app.uiEditor.clientCommands.empty()) {
                 EXPECT_EQ(app.uiEditor.clientCommands.front().id, "game:drop_item");
             }
             openLanguageEditor(app.uiEditor.languageEditors, KivaUiLangMode::system);  // the Editor menu's entry
             return true;
         },
         [](KivaApplication& app) {
             // The picker lists both demo languages, both ticked.
             const sf::Image shot = screenshot(app, "language_picker.png");
             const sf::FloatRect d(160.f, 90.f, 460.f, 420.f);
             EXPECT_TRUE(near(shot.getPixel(static_cast<unsigned>(d.left + 300), static_cast<unsigned>(d.top + 300)),
                              sf::Color(28, 32, 44), 8));
             for (int i = 0; i < 2; ++i)
                 EXPECT_TRUE(
                     near(shot.getPixel(static_cast<unsigned>(d.left + 29), static_cast<unsigned>(d.top + 63 + 28 * i)),
                          sf::Color(70, 100, 70), 8));
             EXPECT_EQ(app.uiEditor.languageEditors.catalogue.size(), 2u);
             pressAt(app, static_cast<int>(d.left + 310), static_cast<int>(d.top + 394));  // OK
             EXPECT_TRUE(app.uiEditor.languageEditors.editorOpen);
             return true;
         },
         [&](KivaApplication& app) {
             const TablePoints points = tablePoints(app);
             pressAt(app, points.filter.x, points.filter.y);
             typeText(app, "ui.common.save");
             EXPECT_EQ(visibleRowIndices(app.uiEditor.languageEditors).size(), 1u);
             hintCell = tablePoints(app).firstHint;
             pressAt(app, hintCell.x, hintCell.y);
             KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
             EXPECT_TRUE(e.cellDialogOpen);
             EXPECT_EQ(e.editKey, "ui.common.hint.save");
             EXPECT_TRUE(e.editMultiline);
             typeText(app, "Line one");
             pressKey(app, sf::Keyboard::Enter);
             typeText(app, "two");
             return true;
         },
         [](KivaApplication& app) {
             const sf::Image shot = screenshot(app, "language_dialog.png");
             const KivaUiLangCellDialogLayout l =
                 layoutCellDialog(sf::FloatRect(0.f, 0.f, static_cast<float>(getLogicalSize().x),
                                                static_cast<float>(getLogicalSize().y)),
                                  2, true);
             EXPECT_TRUE(
                 near(shot.getPixel(static_cast<unsigned>(l.save.left + 3), static_cast<unsigned>(l.save.top + 3)),
                      sf::Color(60, 100, 70), 8));
             pressAt(app, centre(l.save).x, centre(l.save).y);
             EXPECT_FALSE(app.uiEditor.languageEditors.cellDialogOpen);
             return true;
         },
         [&](KivaApplication& app) {
             // The picker's OK lists the codes in catalogue order: en, then ru.
             EXPECT_EQ(app.uiEditor.languageEditors.selectedCodes, (std::vector<std::string>{"en", "ru"}));
             EXPECT_NE(fileText(enFile).find("\n\nui.common.hint.save=Line one\\ntwo\n"), std::string::npos);
             EXPECT_NE(fileText(ruFile).find("\n\nui.common.hint.save=\n"), std::string::npos);
             setUiLanguage(1);
             EXPECT_EQ(tr("ui.common.hint.save", "x"), "Line one\ntwo");
             // The hint cell of the row now shows the text.
             const sf::Image shot = screenshot(app, "language_table.png");
             bool textShown = false;
             for (int x = hintCell.x; x < hintCell.x + 60 && !textShown; ++x)
                 for (int y = hintCell.y - 6; y < hintCell.y + 6; ++y)
                     if (shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)).r > 150) textShown = true;
             EXPECT_TRUE(textShown);
             pressKey(app, sf::Keyboard::Escape);
             EXPECT_EQ(app.uiEditor.languageEditors.mode, KivaUiLangMode::closed);
             EXPECT_TRUE(app.uiEditor.active);  // Escape closed only the language editor
             return true;
         }},
        40, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    EXPECT_EQ(fileText(ruFile).substr(0, ruBefore.size()), ruBefore);  // other lines keep their bytes
    setUiLanguage(0);
    reloadLanguages(root->path());  // later tests in this run see the demo texts
}

}  // namespace

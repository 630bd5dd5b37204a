// The system language editor in the running client, entered from the title
// screen: the picker, the table, a hint with a line break typed into the
// translation dialog and saved into the language file, and Escape; a
// language file edited by hand is shown as it stands and never written over
// with the editor's older text.
#include "app/title_screen.hpp"
#include "tools/ui_editor/editor_toolbar.hpp"
#include "base/localisation.hpp"
#include "platform/atomic_file.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "widgets/fonts.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <fstream>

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
             // The Russian text was left as it was: its file is not written.
             EXPECT_TRUE(fileText(ruFile) == ruBefore);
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

// ---------------------------------------------------------------------------
// A language file edited by hand, as a translator would, outside the client.

enum class HandEdit { beforeReopening, beforeANewSession, whileTheTableIsOpen, whileTheCellIsOpen };
enum class Typed { russianOnly, englishToo };
// What the designer answers when the Save asks about the changed file.
enum class Answer { notAsked, cancel, saveOver };

struct LanguageDoorRow {
    HandEdit when;
    Typed typed;
    Answer answer;
};

class LanguageFileDoorTest : public LanguageEditorTest, public ::testing::WithParamInterface<LanguageDoorRow> {};

const std::string kLeaderKey = "entity.Client.Admin.AddGuildLeader";

// The row's line in a language file, to say what a file holds in a failure.
std::string leaderLine(const std::string& text) {
    const std::size_t at = text.find("\n" + kLeaderKey + "=");
    return at == std::string::npos ? "(no line)" : text.substr(at + 1, text.find('\n', at + 1) - at - 1);
}

// en.lang with the row's English text changed and a note added; its bytes.
std::string editEnglishByHand(const fs::path& enFile) {
    std::string text = fileText(enFile);
    const std::string line = kLeaderKey + "=Leader\n";
    const std::size_t at = text.find(line);
    EXPECT_NE(at, std::string::npos);
    if (at == std::string::npos) return text;
    text.replace(at, line.size(), kLeaderKey + "=LeaderFROMDISK\n");
    text += "# checked by the translator\n";
    std::ofstream(enFile, std::ios::binary | std::ios::trunc) << text;
    return text;
}

// "Редактор" -> "System language editor", OK, and the row found by its key.
void openSystemEditorOnTheRow(KivaApplication& app) {
    pressAt(app, 60, 20);
    pressAt(app, 100, static_cast<int>(kEditorMenuPanelRect.top + 15.f));
    KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
    EXPECT_TRUE(e.pickerOpen);
    const sf::Vector2u size = getLogicalSize();
    const sf::FloatRect ok =
        layoutLanguagePicker({0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)}, e.catalogue.size()).ok;
    pressAt(app, centre(ok).x, centre(ok).y);
    EXPECT_TRUE(e.editorOpen);
    EXPECT_EQ(e.selectedCodes, (std::vector<std::string>{"en", "ru"}));
    const sf::Vector2i filter = tablePoints(app).filter;
    pressAt(app, filter.x, filter.y);
    typeText(app, kLeaderKey);
    const std::vector<int> rows = visibleRowIndices(e);
    EXPECT_EQ(rows.size(), 1u);
    if (rows.size() == 1) {
        EXPECT_EQ(e.systemRows[static_cast<std::size_t>(rows[0])].key, kLeaderKey);
    }
}

// The translation dialog as the screen lays it out.
KivaUiLangCellDialogLayout cellDialog(KivaApplication& app) {
    const KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
    const sf::Vector2u size = getLogicalSize();
    return layoutCellDialog({0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)}, e.editFields.size(),
                            e.editMultiline);
}

// The row shows en "Leader"; en.lang is edited by hand at the row's moment;
// the editor, open again where the row says, shows the hand edit; a Save of
// the row writes only the languages typed into, and a file changed since it
// was read only when the designer, asked, saves over it.
TEST_P(LanguageFileDoorTest, AHandEditedLanguageFileIsShownAndNeverWrittenOverWithOlderText) {
    const LanguageDoorRow row = GetParam();
    const fs::path enFile = languageFolder(root->path()) / "en.lang";
    const fs::path ruFile = languageFolder(root->path()) / "ru.lang";
    const std::string ruBefore = fileText(ruFile);
    std::string handEdited;
    std::vector<std::string> drawn;
    const auto shown = [&drawn](std::string_view text) { return wasDrawn(drawn, text); };
    const auto enterTheEditor = [](KivaApplication& app) {
        if (!app.mapImagesReady) return false;
        pressAt(app, centre(kTitleUiEditorRect).x, centre(kTitleUiEditorRect).y);
        EXPECT_TRUE(app.uiEditor.active);
        return true;
    };
    std::vector<AppStep> steps = {
        [&](KivaApplication& app) {
            if (!enterTheEditor(app)) return false;
            recordDrawnTexts(app, drawn);
            openSystemEditorOnTheRow(app);
            drawn.clear();
            return true;
        },
        [&](KivaApplication& app) {
            EXPECT_TRUE(shown("Leader"));
            EXPECT_TRUE(shown("Глава"));
            if (row.when == HandEdit::beforeReopening || row.when == HandEdit::beforeANewSession) {
                pressKey(app, sf::Keyboard::Escape);  // closes the language editor
                EXPECT_FALSE(languageEditorIsOpen(app.uiEditor.languageEditors));
            }
            if (row.when == HandEdit::beforeANewSession) {
                pressKey(app, sf::Keyboard::Escape);  // leaves the interface editor
                EXPECT_FALSE(app.uiEditor.active);
            }
            if (row.when != HandEdit::whileTheCellIsOpen) handEdited = editEnglishByHand(enFile);
            return true;
        },
    };
    if (row.when == HandEdit::beforeANewSession) steps.push_back(enterTheEditor);
    if (row.when == HandEdit::beforeReopening || row.when == HandEdit::beforeANewSession)
        steps.push_back([&](KivaApplication& app) {
            openSystemEditorOnTheRow(app);
            drawn.clear();
            return true;
        });
    steps.push_back([&](KivaApplication& app) {
        if (row.when == HandEdit::beforeReopening || row.when == HandEdit::beforeANewSession) {
            EXPECT_TRUE(shown("LeaderFROMDISK"));
            EXPECT_FALSE(shown("Leader"));
        }
        const sf::Vector2i enCell = tablePoints(app).firstValue;
        pressAt(app, enCell.x, enCell.y);
        KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
        EXPECT_TRUE(e.cellDialogOpen);
        EXPECT_EQ(e.editKey, kLeaderKey);
        if (row.when == HandEdit::whileTheCellIsOpen) handEdited = editEnglishByHand(enFile);
        const sf::Vector2i field = centre(cellFieldRect(cellDialog(app), row.typed == Typed::russianOnly ? 1 : 0));
        pressAt(app, field.x, field.y);
        pressKey(app, sf::Keyboard::End);
        typeText(app, "Z");
        const sf::Vector2i save = centre(cellDialog(app).save);
        pressAt(app, save.x, save.y);
        if (row.answer == Answer::notAsked) {
            EXPECT_FALSE(e.cellDialogOpen);
            drawn.clear();
            return true;
        }
        // Asked: nothing written, the dialog open on the typed text, the file named.
        EXPECT_TRUE(e.cellDialogOpen);
        EXPECT_NE(e.writeError.find("en.lang"), std::string::npos) << e.writeError;
        EXPECT_TRUE(fileText(enFile) == handEdited) << leaderLine(fileText(enFile));
        EXPECT_TRUE(fileText(ruFile) == ruBefore) << leaderLine(fileText(ruFile));
        if (e.editFields.size() == 2) {
            EXPECT_EQ(e.editFields[0].text, "LeaderZ");
        }
        const sf::Vector2i answer =
            centre(row.answer == Answer::saveOver ? cellDialog(app).save : cellDialog(app).cancel);
        pressAt(app, answer.x, answer.y);
        EXPECT_FALSE(e.cellDialogOpen);
        drawn.clear();
        return true;
    });
    steps.push_back([&](KivaApplication&) {
        // The table shows the files as they now stand.
        if (row.answer == Answer::saveOver)
            EXPECT_TRUE(shown("LeaderZ"));
        else
            EXPECT_TRUE(shown("LeaderFROMDISK"));
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 200, &done), 0);
    EXPECT_TRUE(done);
    std::string enWanted = handEdited;
    if (row.answer == Answer::saveOver) {
        const std::string from = kLeaderKey + "=LeaderFROMDISK\n";
        enWanted.replace(enWanted.find(from), from.size(), kLeaderKey + "=LeaderZ\n");
    }
    EXPECT_TRUE(fileText(enFile) == enWanted) << leaderLine(fileText(enFile));
    std::string ruWanted = ruBefore;
    if (row.typed == Typed::russianOnly) {
        const std::string from = kLeaderKey + "=Глава\n";
        const std::size_t at = ruWanted.find(from);
        EXPECT_NE(at, std::string::npos);
        if (at != std::string::npos) ruWanted.replace(at, from.size(), kLeaderKey + "=ГлаваZ\n");
    }
    EXPECT_TRUE(fileText(ruFile) == ruWanted) << leaderLine(fileText(ruFile));
    reloadLanguages(root->path());  // later tests in this run see the demo texts
}

std::vector<LanguageDoorRow> languageDoorRows() {
    return {{HandEdit::beforeReopening, Typed::russianOnly, Answer::notAsked},
            {HandEdit::beforeANewSession, Typed::russianOnly, Answer::notAsked},
            {HandEdit::whileTheTableIsOpen, Typed::russianOnly, Answer::notAsked},
            {HandEdit::whileTheCellIsOpen, Typed::russianOnly, Answer::notAsked},
            {HandEdit::whileTheTableIsOpen, Typed::englishToo, Answer::cancel},
            {HandEdit::whileTheCellIsOpen, Typed::englishToo, Answer::cancel},
            {HandEdit::whileTheCellIsOpen, Typed::englishToo, Answer::saveOver}};
}

std::string languageDoorRowName(const LanguageDoorRow& r) {
    static const char* const whens[] = {"BeforeReopening", "BeforeANewSession", "WhileTheTableIsOpen",
                                        "WhileTheCellIsOpen"};
    static const char* const answers[] = {"", "_Cancel", "_SaveOver"};
    return std::string(whens[static_cast<int>(r.when)]) +
           (r.typed == Typed::russianOnly ? "_RussianTyped" : "_EnglishTyped") + answers[static_cast<int>(r.answer)];
}

void PrintTo(const LanguageDoorRow& r, std::ostream* os) { *os << languageDoorRowName(r); }

INSTANTIATE_TEST_SUITE_P(Doors, LanguageFileDoorTest, ::testing::ValuesIn(languageDoorRows()),
                         [](const ::testing::TestParamInfo<LanguageDoorRow>& info) {
                             return languageDoorRowName(info.param);
                         });

}  // namespace

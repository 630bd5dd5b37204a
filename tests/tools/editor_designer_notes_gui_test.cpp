// What a designer meets in the two editors of the running client: a
// character a name or path field does not take is answered by a line that
// says what it takes, in the editor's language; Save As writes the open
// dialog's edits; a long window name stays inside its list row; the
// interface language table's key column reads "Path / Field".
#include "base/colour_table.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "tools/ui_editor/main_tab.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/profile_io.hpp"

#include "app/particle_editor_steps.hpp"
#include "app/window_settings_script.hpp"

#include <SFML/Graphics/Image.hpp>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using DesignerNotesTest = DemoRootAppTest;

// Drives the running client through scripts of steps and judges it by its state, the texts it
// draws and its pixels. A step does its presses and typing and returns true to go on to the next;
// returning false has it called again, as while the map images are not ready. What one step causes
// is looked for in a later step's screenshot, so images, drawn texts and rectangles live outside
// the steps and are captured by reference. The last step sets a flag checked after the run, so a
// script that stops early fails.
constexpr std::uint32_t kCyrillicZhe = 0x0436;

// Sends the text event itself, because the fields filter characters by code point and no key press
// is involved. The type has to be set with the text member, as the event's data is a union.
void typeCyrillic(KivaApplication& app) {
    sf::Event e;
    e.type = sf::Event::TextEntered;
    e.text.unicode = kCyrillicZhe;
    sendEvent(app, e);
}

// Binary mode keeps the line ends as they are on disk, so two reads compare byte for byte. A file
// that cannot be opened gives an empty string, not an error.
std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The code goes to setUiLanguage. Looking for one telling word instead of the whole line lets the
// wording change, while still showing that the line is in the right language.
struct Language {
    int code;
    const char* only;  // the word of the line that says what a field takes
};
const Language kLanguages[] = {{0, "только"}, {1, "only"}};

TEST_F(DesignerNotesTest, TheParticleEditorSaysWhatItsAtlasAndNameFieldsTake) {
    const sf::Color error = kivaColour("dialog.error");
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        bool done = false;
        // Declared inside the loop, so the texts recorded in the Russian run cannot satisfy a
        // check in the English one.
        std::vector<std::string> drawn;
        sf::Image before;
        const KivaParticleEditorDialogLayout d = saveAsDialogLayout(kLogical);
        const sf::FloatRect statusLine(8.f, 42.f, 700.f, 16.f);
        // The strip just below the name field, where the dialog writes its refusal: it starts 2 px
        // under the field and is 18 px high.
        const sf::FloatRect underName(d.field.left, d.field.top + d.field.height + 2.f, d.field.width, 18.f);
        runAppScript({openEditorStep(language.code),
                      [&](KivaApplication& app) {
                          // Rows are found by edit id, 16 being the atlas path, so the press does
                          // not depend on where the panel places the row.
                          const auto atlas =
                              panelRow(app, [](const KivaParticleEditorHitRow& h) { return h.editId == 16; });
                          EXPECT_TRUE(atlas);
                          // Returning true ends this step without touching an empty optional; the
                          // expectation above has already failed the test.
                          if (!atlas) return true;
                          pressRect(app, atlas->rect);
                          EXPECT_EQ(app.particleEditor.editField, 16);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // Taken with the field already open, so the status line differs later
                          // because of the refusal and not because editing began.
                          before = screenshot(app, "atlas_before.png");
                          const std::string path = app.particleEditor.editText.text;
                          typeCyrillic(app);
                          EXPECT_EQ(app.particleEditor.editText.text, path);  // the filter stands
                          EXPECT_NE(app.particleEditor.status.find(language.only), std::string::npos)
                              << app.particleEditor.status;
                          // Recording starts after the refusal is set; the next step checks that
                          // this very line was drawn.
                          recordDrawnTexts(app, drawn);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // The status line shows the refusal.
                          EXPECT_FALSE(rectsAlike(before, screenshot(app, "atlas_refused.png"), statusLine));
                          EXPECT_TRUE(wasDrawn(drawn, app.particleEditor.status));
                          // Leaves the atlas field before the toolbar is pressed. Modal 2 is the
                          // Save As dialog.
                          pressKey(app, sf::Keyboard::Escape);
                          pressRect(app, toolbar(app).saveAs);
                          EXPECT_EQ(app.particleEditor.modal, 2);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // No error colour may be here yet, otherwise finding it after the
                          // refused letter would prove nothing.
                          EXPECT_FALSE(rectHoldsColour(screenshot(app, "preset_name_before.png"), underName, error));
                          const std::string name = app.particleEditor.editText.text;
                          typeCyrillic(app);
                          EXPECT_EQ(app.particleEditor.editText.text, name);
                          EXPECT_NE(app.particleEditor.saveAsRefusal.find(language.only), std::string::npos)
                              << app.particleEditor.saveAsRefusal;
                          return true;
                      },
                      [&](KivaApplication& app) {
                          EXPECT_TRUE(rectHoldsColour(screenshot(app, "preset_name_refused.png"), underName, error));
                          done = true;
                          return true;
                      }},
                     60);
        EXPECT_TRUE(done);
    }
}

// What the particle editor refused, and what comes next.
enum class Refused { atlasCharacter, numberCharacter, nameCharacter, takenName };
// The two ways a refusal ends: by typing something the field does take, or by leaving it.
enum class Then { acceptedCharacter, escape };

// The name goes into the test's name and its screenshots' file names, so it must be unique and
// made of letters and digits.
struct RefusalCase {
    const char* name;
    Refused what;
    Then then;
};

// Found by GoogleTest through the type's namespace; a failing case is then printed by its name and
// not as raw bytes.
void PrintTo(const RefusalCase& c, std::ostream* out) { *out << c.name; }

class ParticleRefusalTest : public DemoRootAppTest, public ::testing::WithParamInterface<RefusalCase> {};

// A refusal speaks of what was just refused: the next character the field
// takes, or Escape, ends it on the screen, where it showed before.
TEST_P(ParticleRefusalTest, ARefusalGoesAtTheNextCharacterTakenOrAtEscape) {
    const RefusalCase& c = GetParam();
    const bool inDialog = c.what == Refused::nameCharacter || c.what == Refused::takenName;
    const KivaParticleEditorDialogLayout d = saveAsDialogLayout(kLogical);
    const sf::FloatRect statusLine(8.f, 42.f, 700.f, 16.f);
    const sf::FloatRect underName(d.field.left, d.field.top + d.field.height + 2.f, d.field.width, 18.f);
    // Where the refusal shows: the status line, under the name, or both.
    std::vector<sf::FloatRect> shownIn;
    // A bad character in the name is reported under the field only, a taken name both there and in
    // the status line, and the two panel fields in the status line only.
    if (c.what != Refused::nameCharacter) shownIn.push_back(statusLine);
    if (inDialog) shownIn.push_back(underName);
    sf::Image before, refused;
    std::string refusal;
    std::vector<std::string> drawn;
    bool done = false;
    runAppScript(
        {openEditorStep(0),
         [&](KivaApplication& app) {
             if (inDialog) {
                 pressRect(app, toolbar(app).saveAs);
                 EXPECT_EQ(app.particleEditor.modal, 2);
                 return true;
             }
             // Id 16 takes text and id 6 a number, so the two refusals come from different
             // character filters.
             const int editId = c.what == Refused::atlasCharacter ? 16 : 6;  // the atlas path, hold after (0..5)
             const auto row = panelRow(app, [&](const KivaParticleEditorHitRow& h) { return h.editId == editId; });
             EXPECT_TRUE(row);
             if (row) pressRect(app, row->rect);
             EXPECT_EQ(app.particleEditor.editField, editId);
             return true;
         },
         [&](KivaApplication& app) {
             // The state to return to: the field or dialog is open and nothing has been refused
             // yet.
             before = screenshot(app, std::string("refusal_before_") + c.name + ".png");
             KivaParticleEditorState& e = app.particleEditor;
             switch (c.what) {
                 case Refused::atlasCharacter:
                 case Refused::nameCharacter:
                     typeCyrillic(app);
                     break;
                 case Refused::numberCharacter:
                     typeText(app, "a");
                     break;
                 case Refused::takenName:
                     EXPECT_FALSE(e.presetNames.empty());
                     // Ctrl+A selects the proposed name, so the typed one replaces it instead of
                     // being appended and is exactly a name in use.
                     pressKey(app, sf::Keyboard::A, true);
                     // The fallback only keeps front() from being called on an empty list; the
                     // expectation above has failed by then.
                     typeText(app, e.presetNames.empty() ? "spell_cast" : e.presetNames.front());
                     pressKey(app, sf::Keyboard::Enter);
                     EXPECT_EQ(e.modal, 2);  // the dialog stays for another name
                     break;
             }
             // The text is kept as it stood, because the state is expected to lose it and the
             // later checks need it to search the drawn texts.
             refusal = inDialog ? e.saveAsRefusal : e.status;
             EXPECT_FALSE(refusal.empty());
             recordDrawnTexts(app, drawn);
             return true;
         },
         [&](KivaApplication& app) {
             refused = screenshot(app, std::string("refusal_shown_") + c.name + ".png");
             for (const sf::FloatRect& r : shownIn) EXPECT_FALSE(rectsAlike(before, refused, r));
             EXPECT_TRUE(wasDrawn(drawn, refusal));
             // Drops what was drawn while the refusal showed; otherwise the check in the next step
             // would find the old line and fail.
             drawn.clear();
             if (c.then == Then::escape)
                 pressKey(app, sf::Keyboard::Escape);
             else
                 typeText(app, c.what == Refused::numberCharacter ? "4" : "x");
             return true;
         },
         [&](KivaApplication& app) {
             const sf::Image after = screenshot(app, std::string("refusal_after_") + c.name + ".png");
             EXPECT_FALSE(wasDrawn(drawn, refusal)) << refusal;
             // Escape closes the dialog, so its area can no longer look like the first screenshot,
             // which has the dialog open. That case checks the dialog state and the drawn texts
             // instead of pixels.
             if (inDialog && c.then == Then::escape) {
                 // The dialog is gone, and its refusal with it, from the status line too
                 // (which may show the preview's own line again).
                 EXPECT_EQ(app.particleEditor.modal, 0);
             } else {
                 // Each place that changed when the refusal appeared must look as it did before
                 // it, so a line that is merely replaced by another one fails too.
                 for (const sf::FloatRect& r : shownIn) EXPECT_TRUE(rectsAlike(before, after, r));
             }
             done = true;
             return true;
         }},
        60);
    EXPECT_TRUE(done);
}

// Four refusals times two endings, eight cases. A new kind of refusal needs both rows here, and a
// branch in the steps that provoke it and decide where it shows.
const RefusalCase kRefusalCases[] = {
    {"AtlasCharacterThenOneTaken", Refused::atlasCharacter, Then::acceptedCharacter},
    {"AtlasCharacterThenEscape", Refused::atlasCharacter, Then::escape},
    {"NumberCharacterThenOneTaken", Refused::numberCharacter, Then::acceptedCharacter},
    {"NumberCharacterThenEscape", Refused::numberCharacter, Then::escape},
    {"NameCharacterThenOneTaken", Refused::nameCharacter, Then::acceptedCharacter},
    {"NameCharacterThenEscape", Refused::nameCharacter, Then::escape},
    {"TakenNameThenOneTaken", Refused::takenName, Then::acceptedCharacter},
    {"TakenNameThenEscape", Refused::takenName, Then::escape},
};

// The lambda makes the case names the test suffixes, in place of running numbers.
INSTANTIATE_TEST_SUITE_P(Refusals, ParticleRefusalTest, ::testing::ValuesIn(kRefusalCases),
                         [](const ::testing::TestParamInfo<RefusalCase>& info) { return info.param.name; });

TEST_F(DesignerNotesTest, TheInterfaceEditorSaysWhatItsNameFieldsTake) {
    const sf::Color error = kivaColour("dialog.error");
    for (const Language& language : kLanguages) {
        SCOPED_TRACE(language.code);
        bool done = false;
        // Filled in by a later step, since the panel's position is known only once the window's
        // dialog is open.
        sf::FloatRect noticeArea;
        const KivaSaveAsDialogLayout saveAs = layoutSaveAsDialog(kScreen);
        // The dialog's message line, 102 px below the top of its box; the layout gives the box but
        // this line is measured from it here.
        const sf::FloatRect saveAsLine(saveAs.box.left + 20.f, saveAs.box.top + 102.f, 380.f, 18.f);
        runAppScript({[&](KivaApplication& app) {
                          // The language tables are loaded and the language chosen before the
                          // window opens.
                          reloadLanguages(app.dataRoot);
                          setUiLanguage(language.code);
                          return true;
                      },
                      openOn(probeWindow("probe_names", KivaUiWindowType::user_window)),
                      [&](KivaApplication& app) {
                          // The editor keeps a language of its own beside the interface's, so both
                          // are set to get its lines in the language under test.
                          app.uiEditor.editorUiLanguage = language.code;
                          const sf::FloatRect panel = dialogOf(app);
                          // The notice strip lies at the foot of the panel: 42 px high, ending 8
                          // px above the bottom edge.
                          noticeArea = {panel.left + 12.f, panel.top + panel.height - 8.f - 42.f, 196.f, 42.f};
                          const KivaSettingsColumns c =
                              layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(dialogOf(app)));
                          const sf::FloatRect col = leftColumnsRect(c);
                          // Aims past the label column, 15 px below the column's top, where the
                          // first row's box lies. The active field id of 1 confirms that
                          // system_name was hit.
                          press(app, {col.left + mainTabLabelWidth() + 30.f, col.top + 4.f + 11.f});  // system_name
                          EXPECT_EQ(app.uiEditor.settingsEditor.activeFieldId, 1);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          EXPECT_FALSE(rectHoldsColour(screenshot(app, "system_name_before.png"), noticeArea, error));
                          typeCyrillic(app);
                          // The refused letter must leave the text alone; only the notice changes.
                          EXPECT_EQ(app.uiEditor.settingsEditor.fieldEditor.text, "probe_names");
                          EXPECT_NE(app.uiEditor.settingsEditor.fieldNotice.find(language.only), std::string::npos)
                              << app.uiEditor.settingsEditor.fieldNotice;
                          return true;
                      },
                      [&](KivaApplication& app) {
                          EXPECT_TRUE(rectHoldsColour(screenshot(app, "system_name_refused.png"), noticeArea, error));
                          // Tab is sent before the toolbar press, so that Save as starts from a
                          // field that has been left.
                          pressKey(app, sf::Keyboard::Tab);
                          press(app, {300.f, 20.f});  // Save as...
                          EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // Repeats the check for the second dialog: a clean line first, then the
                          // error colour after the same letter.
                          EXPECT_FALSE(rectHoldsColour(screenshot(app, "profile_name_before.png"), saveAsLine, error));
                          typeCyrillic(app);
                          EXPECT_NE(app.uiEditor.saveAsError.find(language.only), std::string::npos)
                              << app.uiEditor.saveAsError;
                          return true;
                      },
                      [&](KivaApplication& app) {
                          EXPECT_TRUE(rectHoldsColour(screenshot(app, "profile_name_refused.png"), saveAsLine, error));
                          done = true;
                          return true;
                      }},
                     300);
        EXPECT_TRUE(done);
    }
}

// Save As with a moved button still unsaved in the dialog: the new profile
// holds the move, and is the very file a Save of it writes afterwards.
TEST_F(DesignerNotesTest, SaveAsWritesTheOpenDialogsEdits) {
    // The path the new name should lead to, worked out separately from the editor so that a file
    // written elsewhere is noticed.
    const std::filesystem::path copy = interfaceProfilePath(root->path(), "with_edit");
    std::string savedAs;
    bool done = false;
    runAppScript({openOn(probeWindow("probe_save_as", KivaUiWindowType::user_window)),
                  [&](KivaApplication& app) {
                      const sf::FloatRect zones = settingsTabRect(dialogOf(app), KivaSettingsTab::zones);
                      press(app, {zones.left + zones.width / 2.f, zones.top + zones.height / 2.f});
                      // These presses are the only edit, and they stay in the dialog's working
                      // copy. The x of 23 expected at the end includes them.
                      for (int i = 0; i < 3; ++i) pressKey(app, sf::Keyboard::Right);
                      EXPECT_TRUE(isDirty(app.uiEditor.settingsEditor));
                      press(app, {300.f, 20.f});  // Save as...
                      EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
                      // Clears the proposed name first, so the file is called exactly with_edit.
                      pressKey(app, sf::Keyboard::A, true);
                      pressKey(app, sf::Keyboard::Delete);
                      typeText(app, "with_edit");
                      pressKey(app, sf::Keyboard::Enter);
                      EXPECT_FALSE(app.uiEditor.saveAsDialogOpen) << app.uiEditor.saveAsError;
                      // Save As must have taken the edits over, not just copied the profile on
                      // disk: nothing in the dialog is left unsaved.
                      EXPECT_FALSE(isDirty(app.uiEditor.settingsEditor));
                      // Read before Save is pressed, since that writes the same file again and the
                      // two versions are compared below.
                      savedAs = fileBytes(copy);
                      press(app, {180.f, 20.f});  // Save, to the profile now called with_edit
                      EXPECT_EQ(app.uiEditor.statusMessage, "");
                      done = true;
                      return true;
                  }},
                 300);
    EXPECT_TRUE(done);
    EXPECT_EQ(savedAs, fileBytes(copy));
    KivaUiProfile profile;
    // Also rules out the case of two empty reads comparing equal above, as a file that is absent
    // cannot be read as a profile.
    ASSERT_TRUE(readInterfaceProfile(copy, profile));
    // Points into the profile's window list, so the profile must stay alive and unchanged while it
    // is used.
    const KivaUiWindowDefinition* w = nullptr;
    for (const auto& candidate : profile.windows)
        if (candidate.system_name == "probe_save_as") w = &candidate;
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->zones.empty());
    EXPECT_EQ(w->zones[0].x, 23.f);
}

// A display name far wider than the list: nothing of it is drawn past its
// row, where the scroll bar and the panel's edge lie.
TEST_F(DesignerNotesTest, ALongWindowNameStaysInsideItsListRow) {
    bool done = false;
    runAppScript({openOn(probeWindow("probe_list", KivaUiWindowType::user_window)),
                  [&](KivaApplication& app) {
                      closeWindowSettingsDialog(app.uiEditor);
                      auto& windows = app.runtime.profile.windows;
                      // A copy, taken before pop_back destroys the original. Put back at the
                      // front, the window gets the top row, whose position is easy to compute.
                      KivaUiWindowDefinition wide = windows.back();
                      windows.pop_back();
                      wide.display_name = std::string(90, 'W');
                      // The name's per-language texts are emptied as well, so the window carries
                      // no name besides the 90 letters.
                      wide.display_name_texts = {};
                      windows.insert(windows.begin(), wide);
                      app.uiEditor.selectedWindow = 1;
                      return true;
                  },
                  [&](KivaApplication& app) {
                      const sf::Image shot = screenshot(app, "windows_list_long_name.png");
                      const KivaWindowsListGeometry g = windowsListGeometry(app.uiEditor, kScreen);
                      // The scroll bar takes 10 px from each row, so the limit the text must
                      // respect depends on whether the list needs one.
                      const float rowWidth = g.scrollNeeded ? 274.f : 284.f;
                      // Rows move up by the scroll offset, so it is subtracted to find where the
                      // first row is on screen.
                      const float top = g.listTop - app.uiEditor.windowsListScroll.offset;
                      const sf::Color text = kivaColour("editor.title");
                      // The row's own text runs up to its end, but not beyond.
                      EXPECT_TRUE(rectHoldsColour(shot, {g.origin.x + 14.f, top + 3.f, 100.f, 14.f}, text));
                      // Rows start 8 px inside the list: with a scroll bar the end is at origin +
                      // 282, without it at origin + 292. From there to x 1600 no title-coloured
                      // pixel may appear in the row's 20 px.
                      const float rowEnd = g.origin.x + 8.f + rowWidth;
                      EXPECT_FALSE(rectHoldsColour(shot, {rowEnd, top, 1600.f - rowEnd, 20.f}, text));
                      done = true;
                      return true;
                  }},
                 300);
    EXPECT_TRUE(done);
}

// The Russian editor's interface language table heads its key column
// "Path / Field", as it names the profile's own paths and fields.
TEST_F(DesignerNotesTest, TheInterfaceLanguageTableHeadsItsKeysPathAndField) {
    bool done = false;
    std::vector<std::string> drawn;
    runAppScript({[](KivaApplication& app) {
                      // The title screen's button is pressed only when the map images are ready;
                      // until then the step is tried again.
                      if (!app.mapImagesReady) return false;
                      reloadLanguages(app.dataRoot);
                      setUiLanguage(0);
                      pressAt(app, static_cast<int>(kTitleUiEditorRect.left + 10.f),
                              static_cast<int>(kTitleUiEditorRect.top + 10.f));
                      EXPECT_TRUE(app.uiEditor.active);
                      app.uiEditor.editorUiLanguage = 0;
                      // Opens a picker first; the table itself appears after the picker's OK in
                      // the next step.
                      openLanguageEditor(app.uiEditor.languageEditors, KivaUiLangMode::interface);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // The picker's rectangle, from which its OK button is reached at 470, 484.
                      // The editorOpen check shows whether the press hit.
                      const sf::FloatRect d(160.f, 90.f, 460.f, 420.f);
                      pressAt(app, static_cast<int>(d.left + 310), static_cast<int>(d.top + 394));  // the picker's OK
                      EXPECT_TRUE(app.uiEditor.languageEditors.editorOpen);
                      recordDrawnTexts(app, drawn);
                      return true;
                  },
                  [&](KivaApplication&) {
                      EXPECT_TRUE(wasDrawn(drawn, "Path / Field"));
                      // The Russian wording must be absent too: with language 0 a translated
                      // heading would otherwise go unnoticed beside the expected one.
                      EXPECT_FALSE(wasDrawn(drawn, "Путь / поле"));
                      done = true;
                      return true;
                  }},
                 300);
    EXPECT_TRUE(done);
}

}  // namespace

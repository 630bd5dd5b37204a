// The particle editor in the running client answering a designer: a Save As
// asked for by the leave's question goes on with the leave once it writes,
// and stays when cancelled or refused; a line that refused a typed character
// goes at the next character any field takes, and at Escape.
#include "render/particle_preset.hpp"

#include "app/particle_editor_steps.hpp"
#include "support/cwd_guard.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Selecting all and pressing Delete first empties the name box. The dialog opens with a proposed
// name, and without the clearing the typed name would be mixed with it.
void replaceSaveAsName(KivaApplication& app, const std::string& name) {
    pressKey(app, sf::Keyboard::A, true);
    pressKey(app, sf::Keyboard::Delete);
    typeText(app, name);
}

// ---------------------------------------------------------------------------
// Save As from the leave's question.

enum class Leave { windowClose, menu };
// How the Save As dialog is answered. refusedThenNamed first tries a taken name and then follows
// the same path as named, so both have to end with the leave done.
enum class Answer { named, cancelledByEscape, cancelledByButton, refusedThenNamed };

// One way to leave, paired with one answer. The name becomes the last part of the test's name, so
// it must be unique in the table and hold letters, digits or underscores.
struct SaveAsLeaveRow {
    const char* name;
    Leave leave;
    Answer answer;
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure
// message; otherwise it would dump the struct's bytes.
void PrintTo(const SaveAsLeaveRow& r, std::ostream* out) { *out << r.name; }

// WithParamInterface adds the parameter to a fixture that has none of its own, which is what lets
// TEST_P use the demo application's setup.
class ParticleSaveAsLeaveTest : public DemoRootAppTest, public ::testing::WithParamInterface<SaveAsLeaveRow> {};

// "Новый", then the window's close or "В меню": the question's "Сохранить"
// opens Save As (a new preset has no file). A name and Enter write the preset
// and the leave goes on: a close ends the client, "В меню" returns to the
// title. Cancelled, the editor stays with the change, and a later Save As of
// the toolbar keeps the editor open; a refused name keeps the dialog open.
TEST_P(ParticleSaveAsLeaveTest, ASaveAsAnsweredFromTheLeavesQuestionGoesOnWithTheLeave) {
    const SaveAsLeaveRow row = GetParam();
    const std::filesystem::path dir = particlePresetDir(root->path());
    // The two saves use different file names so that the checks at the end can tell them apart:
    // after a cancel answered_leave must be missing while saved_later exists.
    const std::filesystem::path named = dir / "answered_leave.particle";
    const std::filesystem::path later = dir / "saved_later.particle";
    const bool cancelled = row.answer == Answer::cancelledByEscape || row.answer == Answer::cancelledByButton;
    // These live outside the steps because the steps fill them by reference while the client runs,
    // and they are judged after runAppScript has returned.
    bool left = false;
    bool stayedAfterLaterSave = false;
    std::string spellCast;
    // A window close counts as done when the window is no longer open. For the menu the window
    // stays, so the editor must be closed, no game running and screen 0 showing.
    const auto hasLeft = [&row](KivaApplication& app) {
        return row.leave == Leave::windowClose ? !app.window->isOpen()
                                               : !app.particleEditor.open && !app.inGame && app.screen == 0;
    };
    const std::vector<AppStep> steps = {openEditorStep(), [&](KivaApplication& app) {
                                            KivaParticleEditorState& e = app.particleEditor;
                                            // Read before anything is pressed, so that it can be
                                            // compared after the refused name and once more after
                                            // the client has ended.
                                            spellCast = readFileText(dir / "spell_cast.particle");
                                            // An empty text here would let the later comparisons
                                            // pass without proving anything about the file.
                                            EXPECT_FALSE(spellCast.empty());
                                            pressRect(app, toolbar(app).newPreset);
                                            EXPECT_TRUE(e.isNew);
                                            // A new preset counts as modified from the start. That
                                            // is why the leave below asks its question although no
                                            // value was edited.
                                            EXPECT_TRUE(e.modified);
                                            if (row.leave == Leave::windowClose)
                                                closeWindowEvent(app);
                                            else
                                                pressRect(app, toolbar(app).menu);
                                            // Both ways of leaving must meet in the same state, as
                                            // the rest of the step is shared: modal 1 is the
                                            // question, 2 the Save As dialog and 0 no dialog.
                                            EXPECT_EQ(e.modal, 1);
                                            EXPECT_TRUE(app.window->isOpen());
                                            pressRect(app, unsavedPromptLayout(kLogical).save);
                                            EXPECT_EQ(e.modal, 2);  // no file yet: the name first
                                            EXPECT_TRUE(e.open);
                                            // spell_cast exists already, so Enter must neither
                                            // close the dialog nor touch that file. The row then
                                            // continues below with a free name and takes the last
                                            // branch, Enter.
                                            if (row.answer == Answer::refusedThenNamed) {
                                                replaceSaveAsName(app, "spell_cast");
                                                pressKey(app, sf::Keyboard::Enter);
                                                EXPECT_EQ(e.modal,
                                                          2);  // the name is taken: the dialog stays for another
                                                EXPECT_TRUE(e.open);
                                                EXPECT_TRUE(app.window->isOpen());
                                                EXPECT_EQ(readFileText(dir / "spell_cast.particle"), spellCast);
                                            }
                                            // The name is typed in the cancelled rows too. A
                                            // cancel is then tested with a valid name ready in the
                                            // box, and a file written by mistake would show up
                                            // under it.
                                            replaceSaveAsName(app, "answered_leave");
                                            if (row.answer == Answer::cancelledByEscape)
                                                pressKey(app, sf::Keyboard::Escape);
                                            else if (row.answer == Answer::cancelledByButton)
                                                pressRect(app, saveAsDialogLayout(kLogical).cancel);
                                            else
                                                pressKey(app, sf::Keyboard::Enter);
                                            // Taken right after the answer and before the later
                                            // Save As, so it records the effect of this answer
                                            // alone.
                                            left = hasLeft(app);
                                            // In the rows that save, the editor has been left by
                                            // now and there is nothing more to press.
                                            if (!cancelled) return true;
                                            // Cancelling the name also drops the question: the
                                            // state goes from 2 straight to 0 and not back to 1,
                                            // and the preset is still new and modified.
                                            EXPECT_EQ(e.modal, 0);
                                            EXPECT_TRUE(e.open);
                                            EXPECT_TRUE(e.modified);
                                            EXPECT_TRUE(e.isNew);
                                            // The leave was called off: a Save As of the toolbar only saves.
                                            pressRect(app, toolbar(app).saveAs);
                                            EXPECT_EQ(e.modal, 2);
                                            replaceSaveAsName(app, "saved_later");
                                            pressKey(app, sf::Keyboard::Enter);
                                            EXPECT_EQ(e.modal, 0);
                                            // An unmodified preset shows that the save happened;
                                            // the open editor and window show that the cancelled
                                            // leave was not kept waiting for the next successful
                                            // Save As.
                                            stayedAfterLaterSave = e.open && app.window->isOpen() && !e.modified;
                                            return true;
                                        }};
    // Starts false so that a script which stops early fails here. Otherwise the expectations
    // inside steps that were not reached would go unnoticed.
    bool finished = false;
    EXPECT_EQ(runAppScript(steps, 400, &finished), 0);
    EXPECT_TRUE(finished);
    EXPECT_EQ(readFileText(dir / "spell_cast.particle"), spellCast);
    // After a cancel the file of the first name must not exist, while the one saved later must
    // load. The return keeps these rows away from the checks for a finished leave.
    if (cancelled) {
        EXPECT_FALSE(left);
        EXPECT_FALSE(std::filesystem::exists(named));
        EXPECT_TRUE(stayedAfterLaterSave);
        EXPECT_TRUE(loadParticlePreset(later).has_value());
        return;
    }
    EXPECT_TRUE(left);
    const auto written = loadParticlePreset(named);
    // An ASSERT, because the next line dereferences the optional and must not run when the file
    // did not load.
    ASSERT_TRUE(written.has_value());
    // The typed name has to be stored inside the preset as well, not just used for the file.
    EXPECT_EQ(written->name, "answered_leave");
}

// Both leaves crossed with the four answers, 2 x 4 = 8 rows. A new answer needs a row for each
// leave.
const SaveAsLeaveRow kSaveAsLeaveRows[] = {
    {"CloseNamed", Leave::windowClose, Answer::named},
    {"CloseCancelledByEscape", Leave::windowClose, Answer::cancelledByEscape},
    {"CloseCancelledByButton", Leave::windowClose, Answer::cancelledByButton},
    {"CloseRefusedThenNamed", Leave::windowClose, Answer::refusedThenNamed},
    {"MenuNamed", Leave::menu, Answer::named},
    {"MenuCancelledByEscape", Leave::menu, Answer::cancelledByEscape},
    {"MenuCancelledByButton", Leave::menu, Answer::cancelledByButton},
    {"MenuRefusedThenNamed", Leave::menu, Answer::refusedThenNamed},
};

// The generator replaces GoogleTest's running index with the row's name, so a failing row can be
// read and filtered by name.
INSTANTIATE_TEST_SUITE_P(Answers, ParticleSaveAsLeaveTest, ::testing::ValuesIn(kSaveAsLeaveRows),
                         [](const ::testing::TestParamInfo<SaveAsLeaveRow>& info) { return info.param.name; });

// ---------------------------------------------------------------------------
// A refusal line and the fields edited after it.

constexpr int kDuration = 4, kFadeIn = 5, kAtlas = 16;

enum class RefusedIn { duration, atlas };
// The first two are rows of the panel; saveAsName is the text box of the dialog and is reached
// through the toolbar instead of pressField.
enum class NextField { fadeIn, atlas, saveAsName };
enum class Then { accepted, escape };

struct OtherFieldRow {
    const char* name;
    RefusedIn refusedIn;
    NextField next;
    Then then;
};

void PrintTo(const OtherFieldRow& r, std::ostream* out) { *out << r.name; }

class ParticleRefusalElsewhereTest : public DemoRootAppTest, public ::testing::WithParamInterface<OtherFieldRow> {};

// Finds the panel row by its edit id and presses it. The ASSERT leaves just this helper, so after
// a missing row the calling step still goes on, with the failure recorded.
void pressField(KivaApplication& app, int editId) {
    const auto r = panelRow(app, [editId](const KivaParticleEditorHitRow& h) { return h.editId == editId; });
    ASSERT_TRUE(r) << "edit " << editId;
    pressRect(app, r->rect);
    EXPECT_EQ(app.particleEditor.editField, editId);
}

// TextEntered carries one code point, so the letter arrives as a single event, although in UTF-8
// it takes two bytes (D0 B6).
void typeCyrillicZhe(KivaApplication& app) {
    sf::Event e;
    e.type = sf::Event::TextEntered;
    e.text.unicode = 0x0436;
    sendEvent(app, e);
}

// "a" in "длительность" (or a Cyrillic letter in the atlas path) puts the
// field's refusal on the status line; another field then edited, the line
// goes at the first character that field takes, or at Escape, on the screen
// too.
TEST_P(ParticleRefusalElsewhereTest, ARefusalGoesWhenAnotherFieldTakesACharacterOrAtEscape) {
    const OtherFieldRow row = GetParam();
    // The three steps share these. The first stores the refusal and starts recording, the second
    // checks what was drawn and edits another field, and the third checks what was drawn after
    // that.
    std::string refusal;
    std::vector<std::string> drawn;
    bool done = false;
    runAppScript({openEditorStep(0),
                  [&](KivaApplication& app) {
                      KivaParticleEditorState& e = app.particleEditor;
                      pressField(app, row.refusedIn == RefusedIn::duration ? kDuration : kAtlas);
                      // The refused character must leave the text as it was, so the text is kept
                      // from after the press and before the typing.
                      const std::string kept = e.editText.text;
                      if (row.refusedIn == RefusedIn::duration)
                          typeText(app, "a");
                      else
                          typeCyrillicZhe(app);
                      EXPECT_EQ(e.editText.text, kept);
                      refusal = e.status;
                      // Each refusal is recognised by one word of its message, a different word
                      // for each field, so the rest of the wording may change without breaking the
                      // test.
                      EXPECT_NE(refusal.find(row.refusedIn == RefusedIn::duration ? "длительность" : "только"),
                                std::string::npos)
                          << refusal;
                      recordDrawnTexts(app, drawn);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      KivaParticleEditorState& e = app.particleEditor;
                      EXPECT_TRUE(wasDrawn(drawn, refusal)) << refusal;
                      // The dialog's name box reports edit field 1 together with modal 2, whereas
                      // a panel field reports its own edit id.
                      if (row.next == NextField::saveAsName) {
                          pressRect(app, toolbar(app).saveAs);
                          EXPECT_EQ(e.modal, 2);
                          EXPECT_EQ(e.editField, 1);
                      } else {
                          pressField(app, row.next == NextField::fadeIn ? kFadeIn : kAtlas);
                      }
                      EXPECT_EQ(e.status, refusal);  // a press alone takes nothing
                      // Read after the new field has opened, since editText now holds that field's
                      // text and no longer the refused one's.
                      const std::string before = e.editText.text;
                      if (row.then == Then::escape) {
                          pressKey(app, sf::Keyboard::Escape);
                          // For the Save As rows this Escape closes the dialog as well; for the
                          // panel fields the modal was 0 already.
                          EXPECT_EQ(e.editField, 0);
                          EXPECT_EQ(e.modal, 0);
                      } else {
                          // The character has to be one that the field takes: a digit for the
                          // fade-in number, a letter for the path and the name. The text growing
                          // by one proves that it was taken.
                          typeText(app, row.next == NextField::fadeIn ? "1" : "x");
                          EXPECT_EQ(e.editText.text.size(), before.size() + 1) << e.editText.text;
                      }
                      // Compared with the refusal and not with an empty text, because another
                      // message may take its place.
                      EXPECT_NE(e.status, refusal);
                      EXPECT_TRUE(e.open);
                      // The texts recorded up to here include the refusal. Emptied now, the list
                      // holds what is drawn from here on, and that is what the last step looks at.
                      drawn.clear();
                      return true;
                  },
                  [&](KivaApplication&) {
                      EXPECT_FALSE(wasDrawn(drawn, refusal)) << refusal;
                      done = true;
                      return true;
                  }},
                 60);
    EXPECT_TRUE(done);
}

// No row names the same field twice, as the line has to come from a field other than the one
// edited next.
const OtherFieldRow kOtherFieldRows[] = {
    {"DurationThenFadeInTakesOne", RefusedIn::duration, NextField::fadeIn, Then::accepted},
    {"DurationThenFadeInEscape", RefusedIn::duration, NextField::fadeIn, Then::escape},
    {"DurationThenAtlasTakesOne", RefusedIn::duration, NextField::atlas, Then::accepted},
    {"DurationThenAtlasEscape", RefusedIn::duration, NextField::atlas, Then::escape},
    {"DurationThenSaveAsNameTakesOne", RefusedIn::duration, NextField::saveAsName, Then::accepted},
    {"DurationThenSaveAsNameEscape", RefusedIn::duration, NextField::saveAsName, Then::escape},
    {"AtlasThenFadeInTakesOne", RefusedIn::atlas, NextField::fadeIn, Then::accepted},
    {"AtlasThenFadeInEscape", RefusedIn::atlas, NextField::fadeIn, Then::escape},
    {"AtlasThenSaveAsNameTakesOne", RefusedIn::atlas, NextField::saveAsName, Then::accepted},
};

INSTANTIATE_TEST_SUITE_P(Rows, ParticleRefusalElsewhereTest, ::testing::ValuesIn(kOtherFieldRows),
                         [](const ::testing::TestParamInfo<OtherFieldRow>& info) { return info.param.name; });

}  // namespace

// Leaving the interface editor in the running client, by Escape, "В меню"
// or the window's close: each way asks about the work leaving would lose.
// Changes of a profile whose file was cut short are written whole, dropped
// or kept as the answer says; the question comes over the language editors
// and the Profile page and only its buttons act; a save over the cut file
// that a leave asked for goes on with the leave.
#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "demo/demo_registry.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/dialogs/profile_page.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/profile_io.hpp"
#include "widgets/fonts.hpp"
#include "widgets/styled_text.hpp"

#include "app/window_settings_script.hpp"
#include "support/hostile_files.hpp"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <utility>
#include <vector>

using namespace tavri::test;
namespace fs = std::filesystem;

namespace {

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

sf::Vector2f centreOf(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

bool colourAt(const sf::Image& shot, const sf::FloatRect& r, sf::Color colour) {
    return near(shot.getPixel(static_cast<unsigned>(r.left + 3.f), static_cast<unsigned>(r.top + 3.f)), colour, 24);
}

// Runs the client through every step; it ends well.
void runToTheEnd(const std::vector<AppStep>& steps) {
    bool finished = false;
    EXPECT_EQ(runAppScript(steps, 600, &finished), 0);
    EXPECT_TRUE(finished);
}

// The profile file read back, which must be whole.
KivaUiProfile readBackWhole(const fs::path& file) {
    KivaUiProfile back;
    bool cutShort = true;
    EXPECT_TRUE(readInterfaceProfile(file, back, nullptr, &cutShort));
    EXPECT_FALSE(cutShort);
    return back;
}

const KivaUiWindowDefinition* windowNamed(const KivaUiProfile& profile, const std::string& name) {
    for (const auto& w : profile.windows)
        if (w.system_name == name) return &w;
    return nullptr;
}

// How a hand edit reaches the profile's file.
enum class DiskEdit { inPlaceSameSizeAndTime, renamedOver, otherSize };

// The demo root on the demo profile.
class EditorLeaveTest : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    fs::path demoFile() const { return interfaceProfilePath(root->path(), "demo"); }
    // The demo profile's file cut in half inside a key's name, its last line
    // without a line end; the bytes it then holds.
    std::string cutDemoProfile() const {
        const std::string whole = fileBytes(demoFile());
        const std::size_t half = whole.find("\nsystem_name=", whole.size() / 2);
        EXPECT_NE(half, std::string::npos);
        const std::string cut = whole.substr(0, half == std::string::npos ? whole.size() / 2 : half + 5);
        std::ofstream(demoFile(), std::ios::binary | std::ios::trunc) << cut;
        return cut;
    }
    // The hand edit of the file; its bytes.
    std::string editByHand(DiskEdit edit) const {
        std::string text = fileBytes(demoFile());
        const std::size_t at = text.find("design_w=1600\n");
        EXPECT_NE(at, std::string::npos);
        if (at == std::string::npos) return text;
        text.replace(at, 13, edit == DiskEdit::otherSize ? "design_w=15000" : "design_w=1500");
        const auto time = fs::last_write_time(demoFile());
        if (edit == DiskEdit::renamedOver) {
            const fs::path next = demoFile().string() + ".next";
            std::ofstream(next, std::ios::binary | std::ios::trunc) << text;
            fs::rename(next, demoFile());
        } else {
            std::ofstream(demoFile(), std::ios::binary | std::ios::trunc) << text;
        }
        if (edit != DiskEdit::otherSize) fs::last_write_time(demoFile(), time);
        return text;
    }
};

bool enterEditor(KivaApplication& app) {
    if (!app.mapImagesReady) return false;
    press(app, centreOf(kTitleUiEditorRect));
    EXPECT_TRUE(app.uiEditor.active);
    return true;
}

enum class Way { escape, menu, close };

const char* wayName(Way w) { return w == Way::escape ? "Escape" : w == Way::menu ? "Menu" : "WindowClose"; }

std::string wayRowName(const ::testing::TestParamInfo<Way>& info) { return wayName(info.param); }

void leaveBy(KivaApplication& app, Way way) {
    if (way == Way::escape)
        pressKey(app, sf::Keyboard::Escape);
    else if (way == Way::menu)
        pressAt(app, static_cast<int>(kScreen.x) - 68, 20);  // "В меню"
    else
        closeWindowEvent(app);
}

// The editor was left: the title again, or the client's end for a close.
bool left(KivaApplication& app, Way way) {
    return way == Way::close ? !app.window->isOpen() : !app.uiEditor.active && !app.inGame;
}

// A press on one of the windows list's buttons, by its left offset and row.
void pressListButton(KivaApplication& app, float dx, int row) {
    const KivaWindowsListGeometry g = windowsListGeometry(app.uiEditor, kScreen);
    press(app, {g.origin.x + dx + 20.f, g.origin.y + g.panelHeight - 150.f + 28.f * static_cast<float>(row) + 12.f});
}

sf::Vector2f listRow(KivaApplication& app, int row) {
    const KivaWindowsListGeometry g = windowsListGeometry(app.uiEditor, kScreen);
    return {g.origin.x + 60.f, g.listTop + 22.f * static_cast<float>(row) + 10.f};
}

// The first window after the first one that every list action takes.
int actedOnWindow(const KivaApplication& app) {
    const auto& windows = app.runtime.profile.windows;
    for (std::size_t i = 1; i < windows.size() && i < 20; ++i)
        if (!isStructuralWindow(windows[i]) && !windows[i].system_locked && !windows[i].zones.empty())
            return static_cast<int>(i);
    return -1;
}

// ---------------------------------------------------------------------------
// Changes of a cut profile on the way out.

enum class Change { none, copy, remove, up, archive };
enum class Answer { discard, write };

struct CutLeaveRow {
    Way way;
    Change change;
    Answer answer;
};

using Listed = std::vector<std::pair<std::string, bool>>;  // names and archived flags in order

Listed listed(const KivaUiProfile& profile) {
    Listed out;
    for (const auto& w : profile.windows) out.emplace_back(w.system_name, w.archived);
    return out;
}

Listed expectedAfter(Listed l, Change change, int at) {
    const std::size_t i = static_cast<std::size_t>(at);
    if (change == Change::copy) l.insert(l.begin() + at + 1, {l[i].first + "_Copy", l[i].second});
    if (change == Change::remove) l.erase(l.begin() + at);
    if (change == Change::up) std::swap(l[i - 1], l[i]);
    if (change == Change::archive) l[i].second = !l[i].second;
    return l;
}

// The change made with the windows list's buttons on the window at `at`,
// picked by a press on its row (which opens its settings) and a second one
// (which closes them, nothing edited).
void makeChange(KivaApplication& app, Change change, int at) {
    press(app, listRow(app, at));
    EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
    press(app, listRow(app, at));
    EXPECT_FALSE(app.uiEditor.settingsDialogOpen);
    EXPECT_EQ(app.uiEditor.selectedWindow, at);
    switch (change) {
        case Change::none:
            break;
        case Change::copy:
            pressListButton(app, 144.f, 2);
            break;
        case Change::remove:
            pressListButton(app, 8.f, 4);
            EXPECT_TRUE(app.uiEditor.deleteDialogOpen);
            press(app, {(static_cast<float>(kScreen.x) - 420.f) / 2.f + 60.f,
                        (static_cast<float>(kScreen.y) - 140.f) / 2.f + 94.f});  // Yes
            break;
        case Change::up:
            pressListButton(app, 8.f, 0);
            break;
        case Change::archive:
            pressListButton(app, 8.f, 3);
            break;
    }
}

class CutProfileLeaveTest : public EditorLeaveTest, public ::testing::WithParamInterface<CutLeaveRow> {};

// Every way out over a cut demo.ui: without a change the editor is left at
// once and the file stays; with one of the list's changes the leave asks.
// Cancel stays with the change and the file as it was, presses beside the
// buttons do nothing; "Выйти без сохранения" leaves the file byte for byte,
// "Сохранить" writes it whole with the change.
TEST_P(CutProfileLeaveTest, ChangesOfACutProfileAreWrittenWholeOrDroppedAsTheAnswerSays) {
    const CutLeaveRow row = GetParam();
    const std::string cut = cutDemoProfile();
    Listed expected;
    std::string expectedText;
    int at = -1;
    const auto stillAsked = [&](KivaApplication& app) {
        EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
        EXPECT_TRUE(app.uiEditor.active);
        EXPECT_TRUE(app.window->isOpen());
        EXPECT_EQ(listed(app.runtime.profile), expected);
        EXPECT_TRUE(fileBytes(demoFile()) == cut);
    };
    std::vector<AppStep> steps = {enterEditor, [&](KivaApplication& app) {
                                      at = actedOnWindow(app);
                                      EXPECT_GE(at, 1);
                                      if (at < 1) return true;
                                      expected = expectedAfter(listed(app.runtime.profile), row.change, at);
                                      makeChange(app, row.change, at);
                                      EXPECT_EQ(listed(app.runtime.profile), expected);
                                      expectedText = interfaceProfileText(app.runtime.profile);
                                      leaveBy(app, row.way);
                                      if (row.change == Change::none) {
                                          EXPECT_TRUE(left(app, row.way));
                                          EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
                                          return true;
                                      }
                                      stillAsked(app);
                                      return true;
                                  }};
    if (row.change != Change::none)
        steps.push_back([&](KivaApplication& app) {
            const KivaCutSaveDialogLayout l = layoutCutSaveDialog(kScreen, true);
            const sf::Image shot = screenshot(app, "cut_leave_question.png");
            EXPECT_TRUE(colourAt(shot, l.save, sf::Color(60, 100, 70)));
            EXPECT_TRUE(colourAt(shot, l.discard, sf::Color(90, 60, 60)));
            pressListButton(app, 8.f, 4);                     // the list's Delete, outside the question
            press(app, {l.box.left + 8.f, l.box.top + 8.f});  // the box beside its buttons
            stillAsked(app);
            press(app, centreOf(l.cancel));  // stay
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_TRUE(app.uiEditor.active);
            EXPECT_EQ(listed(app.runtime.profile), expected);
            EXPECT_TRUE(fileBytes(demoFile()) == cut);
            leaveBy(app, row.way);  // asked again
            stillAsked(app);
            press(app, centreOf(row.answer == Answer::write ? l.save : l.discard));
            EXPECT_TRUE(left(app, row.way));
            return true;
        });
    runToTheEnd(steps);
    if (row.change == Change::none || row.answer == Answer::discard) {
        EXPECT_TRUE(fileBytes(demoFile()) == cut);
        return;
    }
    EXPECT_TRUE(fileBytes(demoFile()) == expectedText);
    Listed onFile = expected;
    if (row.change == Change::copy)  // the copy takes the next order: the file holds it last
        std::rotate(onFile.begin() + at + 1, onFile.begin() + at + 2, onFile.end());
    EXPECT_EQ(listed(readBackWhole(demoFile())), onFile);
}

std::vector<CutLeaveRow> cutLeaveRows() {
    std::vector<CutLeaveRow> rows;
    for (const Way way : {Way::escape, Way::menu, Way::close})
        for (const Change change : {Change::none, Change::copy, Change::remove, Change::up, Change::archive})
            for (const Answer answer : {Answer::discard, Answer::write})
                if (change != Change::none || answer == Answer::discard) rows.push_back({way, change, answer});
    return rows;
}

std::string cutLeaveRowName(const CutLeaveRow& r) {
    static const char* const changes[] = {"NoChange", "Copy", "Delete", "Up", "Archive"};
    std::string name = std::string(wayName(r.way)) + "_" + changes[static_cast<int>(r.change)];
    if (r.change != Change::none) name += r.answer == Answer::write ? "_Write" : "_Discard";
    return name;
}

void PrintTo(const CutLeaveRow& r, std::ostream* os) { *os << cutLeaveRowName(r); }
void PrintTo(Way w, std::ostream* os) { *os << wayName(w); }

INSTANTIATE_TEST_SUITE_P(Ways, CutProfileLeaveTest, ::testing::ValuesIn(cutLeaveRows()),
                         [](const ::testing::TestParamInfo<CutLeaveRow>& info) { return cutLeaveRowName(info.param); });

// ---------------------------------------------------------------------------
// Leaving without a change writes nothing.

class UnchangedLeaveTest : public EditorLeaveTest, public ::testing::WithParamInterface<Way> {};

// The profile's file is edited by hand while the editor is open; leaving
// with nothing changed in the editor leaves the hand edit in place.
TEST_P(UnchangedLeaveTest, LeavingWithoutAChangeKeepsTheFileAsItIs) {
    const Way way = GetParam();
    std::string edited;
    const std::vector<AppStep> steps = {enterEditor, [&](KivaApplication& app) {
                                            edited = fileBytes(demoFile());
                                            const std::size_t at = edited.find("design_w=1600\n");
                                            EXPECT_NE(at, std::string::npos);
                                            if (at != std::string::npos) edited.replace(at, 13, "design_w=1500");
                                            std::ofstream(demoFile(), std::ios::binary | std::ios::trunc) << edited;
                                            leaveBy(app, way);
                                            EXPECT_FALSE(app.uiEditor.unsavedDialogOpen);
                                            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
                                            EXPECT_TRUE(left(app, way));
                                            return true;
                                        }};
    runToTheEnd(steps);
    EXPECT_TRUE(fileBytes(demoFile()) == edited);
}

INSTANTIATE_TEST_SUITE_P(Ways, UnchangedLeaveTest, ::testing::Values(Way::escape, Way::menu, Way::close), wayRowName);

// ---------------------------------------------------------------------------
// A save over the cut file that a leave asked for goes on with the leave.

class CutSaveGoesOnTest : public EditorLeaveTest, public ::testing::WithParamInterface<Way> {};

// A window's settings hold a moved button over the cut profile: the leave
// asks, its "Сохранить" asks about the cut file, and that question's
// "Сохранить" writes the file whole and leaves (a close ends the client).
TEST_P(CutSaveGoesOnTest, TheCutQuestionsSaveWritesTheFileWholeAndTheLeaveGoesOn) {
    const Way way = GetParam();
    const std::string cut = cutDemoProfile();
    const std::vector<AppStep> steps = {
        openOn(probeWindow("probe_cut", KivaUiWindowType::user_window)),
        [&](KivaApplication& app) {
            press(app, centreOf(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
            for (int i = 0; i < 3; ++i) pressKey(app, sf::Keyboard::Right);  // the button 3 px right
            EXPECT_TRUE(isDirty(app.uiEditor.settingsEditor));
            leaveBy(app, way);
            EXPECT_TRUE(app.uiEditor.unsavedDialogOpen);
            press(app, centreOf(layoutUnsavedDialog(kScreen, app.defaultFont).save));
            EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_TRUE(app.uiEditor.active);
            EXPECT_TRUE(fileBytes(demoFile()) == cut);
            return true;
        },
        [&](KivaApplication& app) {
            press(app, centreOf(layoutCutSaveDialog(kScreen, cutSaveQuestionLeaves(app.uiEditor)).save));
            EXPECT_FALSE(fileBytes(demoFile()) == cut);
            EXPECT_TRUE(left(app, way));
            return true;
        }};
    runToTheEnd(steps);
    const KivaUiProfile back = readBackWhole(demoFile());
    const KivaUiWindowDefinition* saved = windowNamed(back, "probe_cut");
    ASSERT_NE(saved, nullptr);
    ASSERT_FALSE(saved->zones.empty());
    EXPECT_EQ(saved->zones[0].system_name, "probe_button");
    EXPECT_FLOAT_EQ(saved->zones[0].x, 23.f);
}

INSTANTIATE_TEST_SUITE_P(Ways, CutSaveGoesOnTest, ::testing::Values(Way::menu, Way::close), wayRowName);

// ---------------------------------------------------------------------------
// The question of a close over the language editors and the Profile page.

enum class Overlay { picker, languageEditor, cellDialog, profilePage };
enum class Reply { save, revert, resume };

struct CoveredRow {
    Overlay overlay;
    Reply reply;
    bool settingsChanged;  // else only the text typed into the overlay is unsaved
};

const sf::FloatRect kWhole(0.f, 0.f, static_cast<float>(kScreen.x), static_cast<float>(kScreen.y));

// The language editor's panel and its table, as the screen lays them out.
sf::FloatRect languagePanel() { return {12.f, 12.f, kWhole.width - 24.f, kWhole.height - 24.f}; }

sf::Vector2f languageClose() {
    const sf::FloatRect p = languagePanel();
    return {p.left + p.width - 90.f + 38.f, p.top + 8.f + 11.f};
}

// The first value cell of the one row the filter leaves.
sf::Vector2f firstValueCell(KivaApplication& app) {
    KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
    const sf::Font* font = defaultUiFont(app.fonts);
    const sf::FloatRect p = languagePanel();
    const float tw = treePanelWidth(e, font);
    const sf::FloatRect table(p.left + 10.f + tw + 12.f, p.top + 68.f, p.width - tw - 32.f, p.height - 76.f);
    const KivaUiLangColumns c = layoutLanguageColumns(e, table, font);
    return {table.left + 4.f + c.keyWidth + 10.f, table.top + 36.f};
}

KivaUiProfilePageLayout pageLayout() { return profilePageLayout(kWhole.width, kWhole.height); }

// Opens the overlay through the toolbar's Editor menu and, for the cell
// dialog and the Profile page, types into it.
void openOverlay(KivaApplication& app, Overlay overlay) {
    press(app, {60.f, 20.f});  // Editor
    EXPECT_TRUE(app.uiEditor.editorMenuOpen);
    press(app, {100.f, overlay == Overlay::profilePage ? 93.f : 49.f});
    if (overlay == Overlay::profilePage) {
        EXPECT_TRUE(app.uiEditor.profilePage.open);
        press(app, centreOf(profilePageFieldRect(app.uiEditor.profilePage, pageLayout(), profile_row_name_ru)));
        typeText(app, "Z");
        return;
    }
    KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
    EXPECT_TRUE(e.pickerOpen);
    if (overlay == Overlay::picker) return;
    press(app, centreOf(layoutLanguagePicker(kWhole, e.catalogue.size()).ok));
    EXPECT_TRUE(e.editorOpen);
    if (overlay == Overlay::languageEditor) return;
    press(app, centreOf(layoutFilterRow(languagePanel(), defaultUiFont(app.fonts)).filter));
    typeText(app, "ui.common.save");
    EXPECT_EQ(visibleRowIndices(e).size(), 1u);
    press(app, firstValueCell(app));
    EXPECT_TRUE(e.cellDialogOpen);
    typeText(app, "Z");
}

bool overlayOpen(const KivaApplication& app, Overlay overlay) {
    const KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
    switch (overlay) {
        case Overlay::picker:
            return e.pickerOpen;
        case Overlay::languageEditor:
            return e.editorOpen && !e.cellDialogOpen;
        case Overlay::cellDialog:
            return e.cellDialogOpen;
        case Overlay::profilePage:
            return app.uiEditor.profilePage.open;
    }
    return false;
}

// A control of the overlay that lies outside the question.
sf::Vector2f overlayControlBeside(Overlay overlay) {
    if (overlay == Overlay::profilePage) return {100.f, 800.f};  // outside the page: closes it
    if (overlay == Overlay::picker) return {189.f, 153.f};       // the first language's tick
    return languageClose();
}

// The overlay's own way to close, which works once the question is gone.
void closeOverlay(KivaApplication& app, Overlay overlay) {
    if (overlay == Overlay::profilePage)
        press(app, centreOf(pageLayout().buttons.second));
    else if (overlay == Overlay::picker)
        press(app, centreOf(layoutLanguagePicker(kWhole, app.uiEditor.languageEditors.catalogue.size()).cancel));
    else if (overlay == Overlay::cellDialog)
        press(app, centreOf(layoutCellDialog(kWhole, app.uiEditor.languageEditors.editFields.size(), false).cancel));
    else
        press(app, languageClose());
}

// What the overlay holds typed: the Profile page's Russian name, the cell's first text.
std::string typedText(const KivaApplication& app, Overlay overlay) {
    if (overlay == Overlay::profilePage) return app.uiEditor.profilePage.fields[profile_row_name_ru].text;
    if (overlay == Overlay::cellDialog && !app.uiEditor.languageEditors.editFields.empty())
        return app.uiEditor.languageEditors.editFields[0].text;
    return {};
}

class CoveredQuestionTest : public EditorLeaveTest, public ::testing::WithParamInterface<CoveredRow> {
protected:
    void TearDown() override {
        // The cell dialog's Save reloads the client's texts: back to the demo's.
        if (!langBefore.empty()) {
            std::ofstream(enFile(), std::ios::binary | std::ios::trunc) << langBefore;
            setUiLanguage(0);
            reloadLanguages(root->path());
        }
        EditorLeaveTest::TearDown();
    }
    fs::path enFile() const { return languageFolder(root->path()) / "en.lang"; }
    std::string langBefore;
};

// A window's settings hold a moved button (or nothing: then the overlay's
// typed text is the only unsaved work) while a language editor screen or the
// Profile page is open: the window's close asks with the question drawn on
// top; a press beside its buttons changes nothing; "Сохранить" keeps the
// edits and the typed text and ends the client, "Отменить изменения" ends it
// with the files as they were, "Вернуться к редактированию" leaves the
// overlay working with its text.
TEST_P(CoveredQuestionTest, TheCloseQuestionComesOverTheOverlayAndEachAnswerDoesWhatItSays) {
    const CoveredRow row = GetParam();
    const fs::path profile = interfaceProfilePath(root->path(), "demo");
    langBefore = fileBytes(enFile());
    const std::string ruBefore = fileBytes(languageFolder(root->path()) / "ru.lang");
    std::string stored, typed, enValue;
    const auto unchanged = [&](KivaApplication& app) {
        EXPECT_TRUE(app.window->isOpen());
        EXPECT_TRUE(app.uiEditor.active);
        EXPECT_TRUE(overlayOpen(app, row.overlay));
        EXPECT_EQ(isDirty(app.uiEditor.settingsEditor), row.settingsChanged);
        EXPECT_EQ(typedText(app, row.overlay), typed);
        EXPECT_TRUE(fileBytes(profile) == stored);
        EXPECT_TRUE(fileBytes(enFile()) == langBefore);
    };
    const std::vector<AppStep> steps = {
        openOn(probeWindow("probe_covered", KivaUiWindowType::user_window)),
        [&](KivaApplication& app) {
            press(app, centreOf(layoutBottomBar(dialogOf(app), app.defaultFont).rects[4]));  // stores the window
            stored = fileBytes(profile);
            EXPECT_NE(stored.find("probe_covered"), std::string::npos);
            if (row.settingsChanged) {
                press(app, centreOf(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
                for (int i = 0; i < 3; ++i) pressKey(app, sf::Keyboard::Right);  // the button 3 px right
            }
            openOverlay(app, row.overlay);
            typed = typedText(app, row.overlay);
            if (row.overlay == Overlay::cellDialog) enValue = typed;
            closeWindowEvent(app);
            EXPECT_TRUE(app.uiEditor.unsavedDialogOpen);
            unchanged(app);
            return true;
        },
        [&](KivaApplication& app) {
            const KivaUnsavedDialogLayout l = layoutUnsavedDialog(kScreen, app.defaultFont);
            const sf::Image shot = screenshot(app, "covered_question.png");
            EXPECT_TRUE(colourAt(shot, l.save, sf::Color(60, 100, 70)));
            EXPECT_TRUE(colourAt(shot, l.revert, sf::Color(90, 60, 60)));
            press(app, overlayControlBeside(row.overlay));
            press(app, {l.box.left + 8.f, l.box.top + 8.f});
            EXPECT_TRUE(app.uiEditor.unsavedDialogOpen);
            unchanged(app);
            press(app, centreOf(row.reply == Reply::save ? l.save : row.reply == Reply::revert ? l.revert : l.resume));
            EXPECT_FALSE(app.uiEditor.unsavedDialogOpen);
            if (row.reply != Reply::resume) {
                EXPECT_FALSE(app.window->isOpen());
                return true;
            }
            unchanged(app);
            closeOverlay(app, row.overlay);
            EXPECT_FALSE(overlayOpen(app, row.overlay));
            EXPECT_TRUE(app.uiEditor.active);
            return true;
        }};
    runToTheEnd(steps);
    EXPECT_TRUE(fileBytes(languageFolder(root->path()) / "ru.lang") == ruBefore);
    const std::string written = fileBytes(profile);
    if (row.reply != Reply::save) {
        EXPECT_TRUE(written == stored);
        EXPECT_TRUE(fileBytes(enFile()) == langBefore);
        return;
    }
    const KivaUiProfile back = readBackWhole(profile);
    const KivaUiWindowDefinition* probe = windowNamed(back, "probe_covered");
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->zones[0].x, row.settingsChanged ? 23.f : 20.f);
    if (row.overlay == Overlay::profilePage) {
        EXPECT_EQ(back.header.display_name_ru, typed);
    } else if (row.overlay == Overlay::cellDialog) {
        EXPECT_NE(fileBytes(enFile()).find("\nui.common.save=" + enValue + "\n"), std::string::npos) << enValue;
    } else {
        EXPECT_TRUE(fileBytes(enFile()) == langBefore);
    }
    if (!row.settingsChanged && row.overlay != Overlay::profilePage) {
        EXPECT_TRUE(written == stored);
    }
}

std::vector<CoveredRow> coveredRows() {
    std::vector<CoveredRow> rows;
    for (const Overlay o : {Overlay::picker, Overlay::languageEditor, Overlay::cellDialog, Overlay::profilePage})
        for (const Reply r : {Reply::save, Reply::revert, Reply::resume}) rows.push_back({o, r, true});
    for (const Overlay o : {Overlay::cellDialog, Overlay::profilePage})
        for (const Reply r : {Reply::save, Reply::revert}) rows.push_back({o, r, false});
    return rows;
}

std::string coveredRowName(const CoveredRow& r) {
    static const char* const overlays[] = {"LanguagePicker", "LanguageEditor", "CellDialog", "ProfilePage"};
    static const char* const replies[] = {"Save", "Revert", "Resume"};
    return std::string(overlays[static_cast<int>(r.overlay)]) + "_" + replies[static_cast<int>(r.reply)] +
           (r.settingsChanged ? "" : "_TypedTextOnly");
}

void PrintTo(const CoveredRow& r, std::ostream* os) { *os << coveredRowName(r); }

INSTANTIATE_TEST_SUITE_P(Overlays, CoveredQuestionTest, ::testing::ValuesIn(coveredRows()),
                         [](const ::testing::TestParamInfo<CoveredRow>& info) { return coveredRowName(info.param); });

// ---------------------------------------------------------------------------
// A leave whose write fails stays and asks.

enum class Breakage { folderIsFile, profileIsFolder, sizeLimit };
enum class Work { listCopy, settingsAfterFailedSave, cutSave };
enum class Keep { leaveWithout, saveAs };

struct FailedLeaveRow {
    Breakage breakage;
    Work work;
    Way way;
    Keep keep;
};

std::size_t countOf(const std::string& text, const std::string& part) {
    std::size_t n = 0;
    for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

std::string joined(const std::vector<std::string>& drawn) {
    std::string all;
    for (const std::string& d : drawn) all += d + " ";
    return all;
}

class FailedWriteLeaveTest : public EditorLeaveTest, public ::testing::WithParamInterface<FailedLeaveRow> {
protected:
    void TearDown() override {
        mendWrites();
        EditorLeaveTest::TearDown();
    }
    fs::path folder() const { return interfaceProfileDir(root->path()); }
    fs::path aside() const { return root->path() / "interface_aside"; }
    // Where the profile's file is while writes are broken.
    fs::path keptFile() const {
        if (broken && GetParam().breakage == Breakage::folderIsFile) return aside() / "demo.ui";
        if (broken && GetParam().breakage == Breakage::profileIsFolder) return folder() / "demo.kept";
        return demoFile();
    }
    // As root no mode keeps a write out: the interface folder becomes a
    // file, the profile a folder, or the process gets a file size limit
    // below the profile's size.
    void breakWrites(std::size_t textBytes) {
        broken = true;
        switch (GetParam().breakage) {
            case Breakage::folderIsFile:
                fs::rename(folder(), aside());
                std::ofstream(folder()) << "not a folder\n";
                break;
            case Breakage::profileIsFolder:
                fs::rename(demoFile(), folder() / "demo.kept");
                fs::create_directory(demoFile());
                break;
            case Breakage::sizeLimit: {
                std::signal(SIGXFSZ, SIG_IGN);
                ::getrlimit(RLIMIT_FSIZE, &formerLimit);
                const rlimit limit{static_cast<rlim_t>(textBytes / 2), formerLimit.rlim_max};
                ::setrlimit(RLIMIT_FSIZE, &limit);
                break;
            }
        }
    }
    void mendWrites() {
        if (!broken) return;
        broken = false;
        switch (GetParam().breakage) {
            case Breakage::folderIsFile:
                fs::remove(folder());
                fs::rename(aside(), folder());
                break;
            case Breakage::profileIsFolder:
                fs::remove(demoFile());
                fs::rename(folder() / "demo.kept", demoFile());
                break;
            case Breakage::sizeLimit:
                ::setrlimit(RLIMIT_FSIZE, &formerLimit);
                break;
        }
    }
    bool broken = false;
    rlimit formerLimit{};
};

// A folder or nothing in the profile's place is asked about first; the
// designer writes over it (which then fails).
void writeOverWhatStandsThere(KivaApplication& app) {
    if (app.uiEditor.cutSaveDialogOpen && app.uiEditor.profileQuestion == KivaProfileQuestion::changedOnDisk)
        press(app, centreOf(layoutProfileQuestion(app.uiEditor, kScreen).save));
}

// The question after a failed write, with the work kept in the editor.
void expectAskedAfterFailure(KivaApplication& app, bool goesOn) {
    EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
    EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::writeFailed);
    EXPECT_FALSE(app.uiEditor.profileQuestionWhy.empty());
    EXPECT_EQ(app.uiEditor.cutSaveContinues, goesOn);
    EXPECT_TRUE(app.uiEditor.active);
    EXPECT_TRUE(app.window->isOpen());
    EXPECT_TRUE(profileChangedSinceStored(app.runtime));
}

// The profile is unwritable after a change the leave writes: "+Копия", a
// moved button whose Save failed, or a cut file's Save. Every way out stays
// and asks, saying why on the screen and in one line of the error stream
// per failed write. "Отмена" stays with the change; asked again,
// "Выйти без сохранения" leaves the file as it was, "Сохранить как..."
// keeps the work under another name (where that name cannot be written
// either, the dialog says why and the work stays until the file can be
// written and the leave writes it).
TEST_P(FailedWriteLeaveTest, ALeaveWhoseWriteFailsStaysAndAsks) {
    const FailedLeaveRow row = GetParam();
    const std::string original = row.work == Work::cutSave ? cutDemoProfile() : fileBytes(demoFile());
    const std::vector<std::string> profilesBefore = listInterfaceProfiles(root->path());
    std::size_t failures = 0;
    std::string savedAs;
    Listed changed;
    std::vector<std::string> drawn;
    // The leave, and for a cut file its question's "Сохранить".
    const auto leaveAndSave = [&](KivaApplication& app) {
        // Escape closes the settings dialog first (nothing in it unsaved).
        if (row.way == Way::escape && app.uiEditor.settingsDialogOpen) pressKey(app, sf::Keyboard::Escape);
        leaveBy(app, row.way);
        writeOverWhatStandsThere(app);
        if (row.work != Work::cutSave || app.uiEditor.profileQuestion == KivaProfileQuestion::writeFailed) return;
        EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
        EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::cutShort);
        press(app, centreOf(layoutProfileQuestion(app.uiEditor, kScreen).save));
    };
    const auto failedLeave = [&](KivaApplication& app) {
        leaveAndSave(app);
        ++failures;
        expectAskedAfterFailure(app, true);
        EXPECT_EQ(listed(app.runtime.profile), changed);
    };
    std::vector<AppStep> steps;
    if (row.work == Work::settingsAfterFailedSave) {
        steps.push_back(openOn(probeWindow("probe_failed", KivaUiWindowType::user_window)));
        steps.push_back([&](KivaApplication& app) {
            press(app, centreOf(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
            for (int i = 0; i < 3; ++i) pressKey(app, sf::Keyboard::Right);  // the button 3 px right
            breakWrites(interfaceProfileText(app.runtime.profile).size());
            press(app, centreOf(layoutBottomBar(dialogOf(app), app.defaultFont).rects[4]));  // Save
            writeOverWhatStandsThere(app);
            ++failures;
            expectAskedAfterFailure(app, false);
            const KivaCutSaveDialogLayout l = layoutProfileQuestion(app.uiEditor, kScreen);
            EXPECT_EQ(l.discard.width, 0.f);  // nothing goes on: stay, or keep under another name
            press(app, centreOf(l.cancel));
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_FALSE(hasUnsavedChanges(app.uiEditor.settingsEditor));  // kept in the profile
            changed = listed(app.runtime.profile);
            failedLeave(app);
            recordDrawnTexts(app, drawn);
            return true;
        });
    } else {
        steps.push_back(enterEditor);
        steps.push_back([&](KivaApplication& app) {
            const int at = actedOnWindow(app);
            EXPECT_GE(at, 1);
            if (at < 1) return true;
            makeChange(app, Change::copy, at);
            changed = listed(app.runtime.profile);
            breakWrites(interfaceProfileText(app.runtime.profile).size());
            failedLeave(app);
            recordDrawnTexts(app, drawn);
            return true;
        });
    }
    steps.push_back([&](KivaApplication& app) {
        const KivaCutSaveDialogLayout l = layoutProfileQuestion(app.uiEditor, kScreen);
        const sf::Image shot = screenshot(app, "failed_leave_question.png");
        EXPECT_TRUE(colourAt(shot, l.saveAs, sf::Color(60, 100, 70)));
        EXPECT_TRUE(colourAt(shot, l.discard, sf::Color(90, 60, 60)));
        EXPECT_EQ(l.save.width, 0.f);
        const std::string said = joined(drawn);
        EXPECT_NE(said.find("demo.ui: " + app.uiEditor.profileQuestionWhy.substr(0, 12)), std::string::npos) << said;
        press(app, centreOf(l.cancel));  // stay
        EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
        EXPECT_TRUE(app.uiEditor.active);
        EXPECT_EQ(listed(app.runtime.profile), changed);
        EXPECT_TRUE(fileBytes(keptFile()) == original);
        failedLeave(app);  // asked again
        if (row.keep == Keep::leaveWithout) {
            press(app, centreOf(layoutProfileQuestion(app.uiEditor, kScreen).discard));
            EXPECT_TRUE(left(app, row.way));
            return true;
        }
        press(app, centreOf(layoutProfileQuestion(app.uiEditor, kScreen).saveAs));
        EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
        savedAs = app.uiEditor.saveAsNameField.text;
        pressKey(app, sf::Keyboard::Enter);
        if (row.breakage == Breakage::profileIsFolder) {  // the folder takes another file
            EXPECT_TRUE(left(app, row.way));
            return true;
        }
        ++failures;
        EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
        EXPECT_NE(app.uiEditor.saveAsError.find(": "), std::string::npos) << app.uiEditor.saveAsError;
        EXPECT_EQ(app.runtime.profileName, "demo");
        pressKey(app, sf::Keyboard::Escape);
        EXPECT_FALSE(app.uiEditor.saveAsDialogOpen);
        EXPECT_TRUE(app.uiEditor.active);
        mendWrites();
        savedAs.clear();
        leaveAndSave(app);
        EXPECT_TRUE(left(app, row.way));
        return true;
    });
    ::testing::internal::CaptureStderr();
    runToTheEnd(steps);
    const std::string stderrText = ::testing::internal::GetCapturedStderr();
    mendWrites();
    EXPECT_EQ(countOf(stderrText, "interface profile: could not write"), failures) << stderrText;
    if (row.keep == Keep::leaveWithout) {
        EXPECT_TRUE(fileBytes(demoFile()) == original);
        EXPECT_EQ(listInterfaceProfiles(root->path()), profilesBefore);
        return;
    }
    const fs::path written = savedAs.empty() ? demoFile() : interfaceProfilePath(root->path(), savedAs);
    if (!savedAs.empty()) {
        EXPECT_TRUE(fileBytes(demoFile()) == original);
    }
    Listed onFile = listed(readBackWhole(written));
    Listed expected = changed;
    std::sort(onFile.begin(), onFile.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(onFile, expected);
}

std::vector<FailedLeaveRow> failedLeaveRows() {
    std::vector<FailedLeaveRow> rows;
    for (const Breakage b : {Breakage::folderIsFile, Breakage::profileIsFolder, Breakage::sizeLimit})
        for (const Work w : {Work::listCopy, Work::settingsAfterFailedSave, Work::cutSave})
            for (const Keep k : {Keep::leaveWithout, Keep::saveAs})
                // The way turns with each breakage, so that every work meets every way.
                rows.push_back(
                    {b, w, static_cast<Way>((static_cast<int>(b) + 2 * static_cast<int>(w) + static_cast<int>(k)) % 3),
                     k});
    return rows;
}

std::string failedLeaveRowName(const FailedLeaveRow& r) {
    static const char* const breakages[] = {"FolderIsAFile", "ProfileIsAFolder", "FileSizeLimit"};
    static const char* const works[] = {"Copy", "SettingsAfterFailedSave", "CutFileSave"};
    return std::string(breakages[static_cast<int>(r.breakage)]) + "_" + works[static_cast<int>(r.work)] + "_" +
           wayName(r.way) + (r.keep == Keep::saveAs ? "_SaveAs" : "_LeaveWithout");
}

void PrintTo(const FailedLeaveRow& r, std::ostream* os) { *os << failedLeaveRowName(r); }

INSTANTIATE_TEST_SUITE_P(Rows, FailedWriteLeaveTest, ::testing::ValuesIn(failedLeaveRows()),
                         [](const ::testing::TestParamInfo<FailedLeaveRow>& info) {
                             return failedLeaveRowName(info.param);
                         });

// ---------------------------------------------------------------------------
// What a failed write says, and what the next good one says.

struct PlacedText {
    std::string text;
    float x;
    unsigned size;
    sf::Color colour;
};

void recordPlacedTexts(KivaApplication& app, std::vector<PlacedText>& placed) {
    KivaDrawTextFn draw = app.drawText;
    app.drawText = [&placed, draw](std::string_view text, float x, float y, unsigned size, sf::Color colour,
                                   const char* font) {
        placed.push_back({std::string(text), x, size, colour});
        if (draw) draw(text, x, y, size, colour, font);
    };
}

// The texts a dialog drew in its text column, 20 px into its box, each of
// which must end inside the box.
std::string textsOfDialog(KivaApplication& app, const std::vector<PlacedText>& placed, const sf::FloatRect& box) {
    std::string found;
    for (const PlacedText& t : placed) {
        if (t.x != box.left + 20.f) continue;
        const float right = t.x + measureTextWidth(t.text.c_str(), t.text.size(), t.size, app.defaultFont);
        EXPECT_LE(right, box.left + box.width) << t.text;
        found += t.text + "\n";
    }
    return found;
}

class FailedWriteWordsTest : public FailedWriteLeaveTest {};

// The process may write no file as long as the profile: the toolbar's
// "Сохранить" asks, naming demo.ui and saying why in the interface's
// language, every line inside the question's box; "Сохранить как..." fails
// the same way and its dialog says so inside its box, naming the new
// profile's file. Once writes go through again, "Сохранить" writes and the
// status line says so instead of the failure.
TEST_P(FailedWriteWordsTest, TheReasonIsTranslatedWrappedAndNamesTheProfilesFile) {
    std::vector<PlacedText> placed;
    std::string editorText;
    const std::string tooLarge = tr("ui.editor.errors.profile_write.too_large", "");
    EXPECT_FALSE(tooLarge.empty());
    const auto noTemporaryOrSystemWords = [](const std::string& text) {
        EXPECT_EQ(text.find(".tmp"), std::string::npos) << text;
        EXPECT_EQ(text.find("File too large"), std::string::npos) << text;
    };
    const std::vector<AppStep> steps = {
        enterEditor,
        [&](KivaApplication& app) {
            makeChange(app, Change::copy, actedOnWindow(app));
            editorText = interfaceProfileText(app.runtime.profile);
            breakWrites(editorText.size());
            recordPlacedTexts(app, placed);
            pressAt(app, 179, 20);  // the toolbar's "Сохранить"
            EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::writeFailed);
            noTemporaryOrSystemWords(app.uiEditor.statusMessage);
            EXPECT_NE(app.uiEditor.statusMessage.find("demo.ui"), std::string::npos) << app.uiEditor.statusMessage;
            EXPECT_EQ(app.uiEditor.statusMessage.find("(.ui)"), std::string::npos) << app.uiEditor.statusMessage;
            return true;
        },
        [&](KivaApplication& app) {
            const KivaCutSaveDialogLayout l = layoutProfileQuestion(app.uiEditor, kScreen);
            const std::string question = textsOfDialog(app, placed, l.box);
            EXPECT_NE(question.find("demo.ui: " + tooLarge.substr(0, 8)), std::string::npos) << question;
            noTemporaryOrSystemWords(question);
            placed.clear();
            press(app, centreOf(l.saveAs));
            EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
            pressKey(app, sf::Keyboard::Enter);
            EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
            noTemporaryOrSystemWords(app.uiEditor.saveAsError);
            return true;
        },
        [&](KivaApplication& app) {
            const std::string name = app.uiEditor.saveAsNameField.text + ".ui";
            const std::string said = textsOfDialog(app, placed, layoutSaveAsDialog(kScreen).box);
            EXPECT_NE(said.find(tooLarge.substr(0, 8)), std::string::npos) << said;
            EXPECT_NE(said.find(name), std::string::npos) << said;
            noTemporaryOrSystemWords(said);
            pressKey(app, sf::Keyboard::Escape);
            mendWrites();
            pressAt(app, 179, 20);
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_EQ(app.uiEditor.statusMessage.find(
                          tr("ui.editor.errors.write_profile_failed", "failed to write interface profile")),
                      std::string::npos)
                << app.uiEditor.statusMessage;
            EXPECT_NE(app.uiEditor.statusMessage.find("demo.ui"), std::string::npos) << app.uiEditor.statusMessage;
            placed.clear();
            return true;
        },
        [&](KivaApplication& app) {
            // The good word in the status line's ordinary colour, not the error's.
            const auto line = std::find_if(placed.begin(), placed.end(),
                                           [&](const PlacedText& t) { return t.text == app.uiEditor.statusMessage; });
            EXPECT_NE(line, placed.end());
            if (line != placed.end()) {
                EXPECT_TRUE(line->colour == kivaColour("editor.text"));
            }
            return true;
        }};
    runToTheEnd(steps);
    EXPECT_TRUE(fileBytes(demoFile()) == editorText);
}

INSTANTIATE_TEST_SUITE_P(SizeLimit, FailedWriteWordsTest,
                         ::testing::Values(FailedLeaveRow{Breakage::sizeLimit, Work::listCopy, Way::menu,
                                                          Keep::saveAs}),
                         [](const ::testing::TestParamInfo<FailedLeaveRow>&) { return std::string("FileSizeLimit"); });

// ---------------------------------------------------------------------------
// "Загрузить" over changes the file does not hold asks first.

enum class LoadReply { save, revert, resume };

struct LoadRow {
    Change change;
    LoadReply reply;
};

class LoadOverChangesTest : public EditorLeaveTest, public ::testing::WithParamInterface<LoadRow> {};

void pressToolbarLoad(KivaApplication& app) { pressAt(app, 420, 20); }

// The load dialog's row of the named profile.
sf::Vector2f loadRow(const KivaApplication& app, const std::string& name) {
    const std::vector<std::string> names = listInterfaceProfiles(app.dataRoot);
    const auto at = std::find(names.begin(), names.end(), name) - names.begin();
    const float left = (static_cast<float>(kScreen.x) - 400.f) / 2.f,
                top = (static_cast<float>(kScreen.y) - 300.f) / 2.f;
    return {left + 100.f, top + 44.f + 28.f * static_cast<float>(at) + 12.f};
}

// A list edit, then "Загрузить": the unsaved question. "Сохранить" writes
// the change, then the list of profiles opens and another one loads;
// "Отменить изменения" opens it with the file as it was; "Вернуться к
// редактированию" stays with the change (the leave then writes it).
TEST_P(LoadOverChangesTest, LoadingOverListChangesAsksFirst) {
    const LoadRow row = GetParam();
    const std::string original = fileBytes(demoFile());
    const std::string other = fileBytes(interfaceProfilePath(root->path(), "default"));
    ASSERT_FALSE(other.empty());
    Listed expected;
    std::string expectedText;
    const std::vector<AppStep> steps = {
        enterEditor, [&](KivaApplication& app) {
            const int at = actedOnWindow(app);
            EXPECT_GE(at, 1);
            if (at < 1) return true;
            expected = expectedAfter(listed(app.runtime.profile), row.change, at);
            makeChange(app, row.change, at);
            expectedText = interfaceProfileText(app.runtime.profile);
            pressToolbarLoad(app);
            EXPECT_TRUE(app.uiEditor.unsavedDialogOpen);
            EXPECT_FALSE(app.uiEditor.loadDialogOpen);
            const KivaUnsavedDialogLayout l = layoutUnsavedDialog(kScreen, app.defaultFont);
            press(app, centreOf(row.reply == LoadReply::save     ? l.save
                                : row.reply == LoadReply::revert ? l.revert
                                                                 : l.resume));
            EXPECT_FALSE(app.uiEditor.unsavedDialogOpen);
            if (row.reply == LoadReply::resume) {
                EXPECT_FALSE(app.uiEditor.loadDialogOpen);
                EXPECT_EQ(listed(app.runtime.profile), expected);
                EXPECT_TRUE(fileBytes(demoFile()) == original);
                leaveBy(app, Way::menu);
                EXPECT_TRUE(left(app, Way::menu));
                return true;
            }
            EXPECT_TRUE(app.uiEditor.loadDialogOpen);
            EXPECT_TRUE(fileBytes(demoFile()) == (row.reply == LoadReply::save ? expectedText : original));
            press(app, loadRow(app, "default"));
            EXPECT_FALSE(app.uiEditor.loadDialogOpen);
            EXPECT_EQ(app.runtime.profileName, "default");
            KivaUiProfile read;
            EXPECT_TRUE(readInterfaceProfile(interfaceProfilePath(root->path(), "default"), read));
            EXPECT_EQ(listed(app.runtime.profile), listed(read));
            return true;
        }};
    runToTheEnd(steps);
    EXPECT_TRUE(fileBytes(demoFile()) == (row.reply == LoadReply::revert ? original : expectedText));
    EXPECT_TRUE(fileBytes(interfaceProfilePath(root->path(), "default")) == other);
}

std::vector<LoadRow> loadRows() {
    std::vector<LoadRow> rows;
    for (const Change change : {Change::copy, Change::remove, Change::up, Change::archive})
        for (const LoadReply reply : {LoadReply::save, LoadReply::revert, LoadReply::resume})
            rows.push_back({change, reply});
    return rows;
}

std::string loadRowName(const LoadRow& r) {
    static const char* const changes[] = {"NoChange", "Copy", "Delete", "Up", "Archive"};
    static const char* const replies[] = {"Save", "Revert", "Resume"};
    return std::string(changes[static_cast<int>(r.change)]) + "_" + replies[static_cast<int>(r.reply)];
}

void PrintTo(const LoadRow& r, std::ostream* os) { *os << loadRowName(r); }

INSTANTIATE_TEST_SUITE_P(Edits, LoadOverChangesTest, ::testing::ValuesIn(loadRows()),
                         [](const ::testing::TestParamInfo<LoadRow>& info) { return loadRowName(info.param); });

// ---------------------------------------------------------------------------
// Changes over the built-in stand-in for unreadable profiles.

struct StandInRow {
    Way way;
    Keep keep;
};

class StandInLeaveTest : public EditorLeaveTest, public ::testing::WithParamInterface<StandInRow> {};

// demo.ui and default.ui emptied: the editor works on the built-in
// interface and says it cannot be saved over them. A copy, then each way
// out asks; "Выйти без сохранения" leaves both files empty, "Сохранить
// как..." writes the interface under a new name, which the profile list
// and the title's list of profiles then hold, and the leave goes on.
TEST_P(StandInLeaveTest, ChangesOverTheStandInAskAndSaveAsKeepsThem) {
    const StandInRow row = GetParam();
    const fs::path defaultFile = interfaceProfilePath(root->path(), "default");
    std::ofstream(demoFile(), std::ios::trunc).flush();
    std::ofstream(defaultFile, std::ios::trunc).flush();
    std::vector<std::string> drawn;
    std::string savedAs, savedText;
    Listed changed;
    std::vector<AppStep> steps = {[&](KivaApplication& app) {
                                      if (!enterEditor(app)) return false;
                                      recordDrawnTexts(app, drawn);
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      EXPECT_FALSE(app.runtime.unreadProfileName.empty());
                                      EXPECT_EQ(app.runtime.profileName, app.runtime.unreadProfileName);
                                      EXPECT_TRUE(wasDrawn(drawn, cutProfileNotice(app.uiEditor)))
                                          << cutProfileNotice(app.uiEditor);
                                      EXPECT_NE(cutProfileNotice(app.uiEditor).find("не прочитан"), std::string::npos);
                                      const int at = actedOnWindow(app);
                                      EXPECT_GE(at, 1);
                                      if (at < 1) return true;
                                      makeChange(app, Change::copy, at);
                                      changed = listed(app.runtime.profile);
                                      leaveBy(app, row.way);
                                      EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
                                      EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::standIn);
                                      EXPECT_TRUE(app.uiEditor.active);
                                      EXPECT_TRUE(app.window->isOpen());
                                      const KivaCutSaveDialogLayout l = layoutProfileQuestion(app.uiEditor, kScreen);
                                      EXPECT_EQ(l.save.width, 0.f);  // no save over the unread file
                                      press(app, centreOf(l.cancel));
                                      EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
                                      EXPECT_EQ(listed(app.runtime.profile), changed);
                                      leaveBy(app, row.way);  // asked again
                                      EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
                                      if (row.keep == Keep::leaveWithout) {
                                          press(app, centreOf(l.discard));
                                          EXPECT_TRUE(left(app, row.way));
                                          return true;
                                      }
                                      press(app, centreOf(l.saveAs));
                                      EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
                                      savedAs = app.uiEditor.saveAsNameField.text;
                                      pressKey(app, sf::Keyboard::Enter);
                                      EXPECT_TRUE(left(app, row.way));
                                      savedText = interfaceProfileText(app.runtime.profile);
                                      return true;
                                  }};
    // Back on the title, its list of profiles holds the one saved.
    if (row.keep == Keep::saveAs && row.way != Way::close)
        steps.push_back([&](KivaApplication& app) {
            const std::vector<std::string>& listedOnTitle = app.signIn.profileChoices.values;
            return std::find(listedOnTitle.begin(), listedOnTitle.end(), savedAs) != listedOnTitle.end();
        });
    runToTheEnd(steps);
    EXPECT_TRUE(fileBytes(demoFile()).empty());
    EXPECT_TRUE(fileBytes(defaultFile).empty());
    const std::vector<std::string> names = listInterfaceProfiles(root->path());
    if (row.keep == Keep::leaveWithout) {
        EXPECT_EQ(names, (std::vector<std::string>{"default", "demo"}));
        return;
    }
    EXPECT_NE(std::find(names.begin(), names.end(), savedAs), names.end());
    const fs::path saved = interfaceProfilePath(root->path(), savedAs);
    EXPECT_TRUE(fileBytes(saved) == savedText);
    const Listed onFile = listed(readBackWhole(saved));
    const auto copied = [](const Listed& l) {
        return std::count_if(l.begin(), l.end(),
                             [](const auto& w) { return w.first.find("_Copy") != std::string::npos; });
    };
    EXPECT_EQ(copied(changed), 1);
    EXPECT_EQ(copied(onFile), 1);
}

void PrintTo(const StandInRow& r, std::ostream* os) {
    *os << wayName(r.way) << (r.keep == Keep::saveAs ? "_SaveAs" : "_LeaveWithout");
}

INSTANTIATE_TEST_SUITE_P(
    Ways, StandInLeaveTest,
    ::testing::Values(StandInRow{Way::escape, Keep::leaveWithout}, StandInRow{Way::menu, Keep::leaveWithout},
                      StandInRow{Way::close, Keep::leaveWithout}, StandInRow{Way::escape, Keep::saveAs},
                      StandInRow{Way::menu, Keep::saveAs}, StandInRow{Way::close, Keep::saveAs}),
    [](const ::testing::TestParamInfo<StandInRow>& info) {
        return std::string(wayName(info.param.way)) + (info.param.keep == Keep::saveAs ? "_SaveAs" : "_LeaveWithout");
    });

// ---------------------------------------------------------------------------
// A profile changed on disk while the editor holds changes.

enum class Trigger { leave, save };
enum class DiskReply { overwrite, keepFile, saveAs };

struct DiskRow {
    DiskEdit edit;
    Trigger trigger;
    DiskReply reply;
};

class ChangedOnDiskTest : public EditorLeaveTest, public ::testing::WithParamInterface<DiskRow> {};

// A copy in the editor, the file edited by hand, then a leave or
// "Сохранить": the editor asks before writing. "Отмена" stays; asked again,
// "Записать поверх" writes the editor's profile, "Оставить файл" keeps the
// hand edit (a leave goes without writing; a Save reads the file again and
// drops the copy), "Сохранить как..." keeps the copy under another name and
// the file as edited.
TEST_P(ChangedOnDiskTest, AWriteOverAFileChangedOnDiskAsksFirst) {
    const DiskRow row = GetParam();
    std::string edited, editorText, savedAs;
    Listed before, changed;
    const auto ask = [&](KivaApplication& app) {
        if (row.trigger == Trigger::leave)
            leaveBy(app, Way::menu);
        else
            pressAt(app, 179, 20);  // the toolbar's "Сохранить"
        EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
        EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::changedOnDisk);
        EXPECT_TRUE(app.uiEditor.active);
        EXPECT_TRUE(fileBytes(demoFile()) == edited);
    };
    const std::vector<AppStep> steps = {
        enterEditor, [&](KivaApplication& app) {
            const int at = actedOnWindow(app);
            EXPECT_GE(at, 1);
            if (at < 1) return true;
            before = listed(app.runtime.profile);
            makeChange(app, Change::copy, at);
            changed = listed(app.runtime.profile);
            editorText = interfaceProfileText(app.runtime.profile);
            edited = editByHand(row.edit);
            ask(app);
            press(app, centreOf(layoutProfileQuestion(app.uiEditor, kScreen).cancel));
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_EQ(listed(app.runtime.profile), changed);
            ask(app);
            const KivaCutSaveDialogLayout l = layoutProfileQuestion(app.uiEditor, kScreen);
            if (row.reply == DiskReply::overwrite) {
                press(app, centreOf(l.save));
            } else if (row.reply == DiskReply::keepFile) {
                press(app, centreOf(l.discard));
            } else {
                press(app, centreOf(l.saveAs));
                EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
                savedAs = app.uiEditor.saveAsNameField.text;
                pressKey(app, sf::Keyboard::Enter);
                EXPECT_FALSE(app.uiEditor.saveAsDialogOpen);
            }
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            if (row.trigger == Trigger::leave) {
                EXPECT_TRUE(left(app, Way::menu));
                return true;
            }
            EXPECT_TRUE(app.uiEditor.active);
            if (row.reply == DiskReply::keepFile) {
                EXPECT_EQ(listed(app.runtime.profile), before);  // the file read again
                EXPECT_EQ(app.runtime.profile.header.design_w, row.edit == DiskEdit::otherSize ? 15000 : 1500);
            } else {
                EXPECT_EQ(listed(app.runtime.profile), changed);
            }
            leaveBy(app, Way::menu);  // nothing left unwritten
            EXPECT_TRUE(left(app, Way::menu));
            return true;
        }};
    runToTheEnd(steps);
    if (row.reply == DiskReply::overwrite) {
        EXPECT_TRUE(fileBytes(demoFile()) == editorText);
        return;
    }
    EXPECT_TRUE(fileBytes(demoFile()) == edited);
    if (row.reply == DiskReply::saveAs) {
        Listed onFile = listed(readBackWhole(interfaceProfilePath(root->path(), savedAs)));
        std::sort(onFile.begin(), onFile.end());
        std::sort(changed.begin(), changed.end());
        EXPECT_EQ(onFile, changed);
    }
}

std::vector<DiskRow> diskRows() {
    std::vector<DiskRow> rows;
    for (const DiskEdit e : {DiskEdit::inPlaceSameSizeAndTime, DiskEdit::renamedOver, DiskEdit::otherSize})
        for (const Trigger t : {Trigger::leave, Trigger::save})
            for (const DiskReply r : {DiskReply::overwrite, DiskReply::keepFile, DiskReply::saveAs})
                rows.push_back({e, t, r});
    return rows;
}

std::string diskRowName(const DiskRow& r) {
    static const char* const edits[] = {"InPlaceSameSizeAndTime", "RenamedOver", "OtherSize"};
    static const char* const replies[] = {"Overwrite", "KeepFile", "SaveAs"};
    return std::string(edits[static_cast<int>(r.edit)]) + (r.trigger == Trigger::leave ? "_Leave_" : "_Save_") +
           replies[static_cast<int>(r.reply)];
}

void PrintTo(const DiskRow& r, std::ostream* os) { *os << diskRowName(r); }

INSTANTIATE_TEST_SUITE_P(Edits, ChangedOnDiskTest, ::testing::ValuesIn(diskRows()),
                         [](const ::testing::TestParamInfo<DiskRow>& info) { return diskRowName(info.param); });

// ---------------------------------------------------------------------------
// A cut file made whole on disk while the editor holds its part.

enum class WholeAgain { beforeTheLeave, whileTheCutQuestionIsOpen };

struct WholeRow {
    WholeAgain when;
    DiskReply reply;
};

class CutMadeWholeTest : public EditorLeaveTest, public ::testing::WithParamInterface<WholeRow> {};

// demo.ui cut, the editor opened on it, then the whole file renamed back
// over it (before the leave, or while the cut question is open and its
// "Сохранить" is pressed): the question is the changed-on-disk one, and the
// whole file stays unless "Записать поверх" is chosen.
TEST_P(CutMadeWholeTest, TheChangedOnDiskQuestionComesBeforeAnyWriteOverTheWholeFile) {
    const WholeRow row = GetParam();
    const std::string whole = fileBytes(demoFile());
    (void)cutDemoProfile();
    std::string editorText, savedAs;
    Listed changed;
    const auto putWholeBack = [&] {
        const fs::path next = demoFile().string() + ".next";
        std::ofstream(next, std::ios::binary | std::ios::trunc) << whole;
        fs::rename(next, demoFile());
    };
    const std::vector<AppStep> steps = {enterEditor, [&](KivaApplication& app) {
                                            EXPECT_TRUE(profileFileCutShort(app.runtime));
                                            const int at = actedOnWindow(app);
                                            EXPECT_GE(at, 1);
                                            if (at < 1) return true;
                                            makeChange(app, Change::copy, at);
                                            changed = listed(app.runtime.profile);
                                            editorText = interfaceProfileText(app.runtime.profile);
                                            if (row.when == WholeAgain::beforeTheLeave) putWholeBack();
                                            leaveBy(app, Way::menu);
                                            EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
                                            if (row.when == WholeAgain::whileTheCutQuestionIsOpen) {
                                                EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::cutShort);
                                                putWholeBack();
                                                press(app, centreOf(layoutProfileQuestion(app.uiEditor, kScreen).save));
                                                EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
                                            }
                                            EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::changedOnDisk);
                                            EXPECT_TRUE(app.uiEditor.active);
                                            EXPECT_TRUE(fileBytes(demoFile()) == whole);
                                            const KivaCutSaveDialogLayout l =
                                                layoutProfileQuestion(app.uiEditor, kScreen);
                                            if (row.reply == DiskReply::overwrite) {
                                                press(app, centreOf(l.save));
                                            } else if (row.reply == DiskReply::keepFile) {
                                                press(app, centreOf(l.discard));
                                            } else {
                                                press(app, centreOf(l.saveAs));
                                                EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
                                                savedAs = app.uiEditor.saveAsNameField.text;
                                                pressKey(app, sf::Keyboard::Enter);
                                            }
                                            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
                                            EXPECT_TRUE(left(app, Way::menu));
                                            return true;
                                        }};
    runToTheEnd(steps);
    if (row.reply == DiskReply::overwrite) {
        EXPECT_TRUE(fileBytes(demoFile()) == editorText);
        return;
    }
    EXPECT_TRUE(fileBytes(demoFile()) == whole) << fileBytes(demoFile()).size() << " bytes against " << whole.size();
    if (row.reply == DiskReply::saveAs) {
        Listed onFile = listed(readBackWhole(interfaceProfilePath(root->path(), savedAs)));
        std::sort(onFile.begin(), onFile.end());
        std::sort(changed.begin(), changed.end());
        EXPECT_EQ(onFile, changed);
    }
}

std::vector<WholeRow> wholeRows() {
    std::vector<WholeRow> rows;
    for (const WholeAgain w : {WholeAgain::beforeTheLeave, WholeAgain::whileTheCutQuestionIsOpen})
        for (const DiskReply r : {DiskReply::overwrite, DiskReply::keepFile, DiskReply::saveAs}) rows.push_back({w, r});
    return rows;
}

std::string wholeRowName(const WholeRow& r) {
    static const char* const replies[] = {"Overwrite", "KeepFile", "SaveAs"};
    return std::string(r.when == WholeAgain::beforeTheLeave ? "BeforeTheLeave_" : "WhileAsked_") +
           replies[static_cast<int>(r.reply)];
}

void PrintTo(const WholeRow& r, std::ostream* os) { *os << wholeRowName(r); }

INSTANTIATE_TEST_SUITE_P(Rows, CutMadeWholeTest, ::testing::ValuesIn(wholeRows()),
                         [](const ::testing::TestParamInfo<WholeRow>& info) { return wholeRowName(info.param); });

// ---------------------------------------------------------------------------
// Every door that writes the profile, over a file edited by hand.

enum class Door { interfaceCell, profilePage, newWindow, toolbarSave, leave };

// What the hand edit changes: the header's width, or the windows' list.
enum class HandEdit { header, windowAdded, windowRemoved, windowsReordered };

struct DoorRow {
    Door door;
    DiskReply reply;
    HandEdit hand = HandEdit::header;
};

// The windows of demo.ui changed by hand: a window added that sorts first,
// the second removed, or the second and the fourth (`kept`) swapped. The
// file is written as the editor writes one; its bytes.
std::string editWindowsByHand(const fs::path& file, HandEdit hand, const std::string& kept) {
    KivaUiProfile profile = readBackWhole(file);
    auto& windows = profile.windows;
    EXPECT_GT(windows.size(), 4u);
    if (windows.size() <= 4u) return fileBytes(file);
    EXPECT_EQ(windows[3].system_name, kept);
    if (hand == HandEdit::windowAdded) {
        KivaUiWindowDefinition added;
        added.system_name = "aaa_by_hand";
        added.display_name = added.display_name_texts.ru = "Рукой";
        added.order = windows.front().order - 1;
        windows.insert(windows.begin(), added);
    } else if (hand == HandEdit::windowRemoved) {
        windows.erase(windows.begin() + 1);
    } else {
        std::swap(windows[1].order, windows[3].order);
        std::swap(windows[1], windows[3]);
    }
    const std::string text = interfaceProfileText(profile);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    return text;
}

class ProfileDoorTest : public EditorLeaveTest, public ::testing::WithParamInterface<DoorRow> {};

// Goes through the door with a change the file does not hold.
void writeThrough(KivaApplication& app, Door door) {
    switch (door) {
        case Door::interfaceCell: {
            press(app, {60.f, 20.f});   // Editor
            press(app, {100.f, 71.f});  // the interface language editor
            KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
            press(app, centreOf(layoutLanguagePicker(kWhole, e.catalogue.size()).ok));
            EXPECT_TRUE(e.editorOpen);
            press(app, firstValueCell(app));
            EXPECT_TRUE(e.cellDialogOpen);
            typeText(app, "Z");
            press(app, centreOf(layoutCellDialog(kWhole, e.editFields.size(), e.editMultiline).save));
            break;
        }
        case Door::profilePage:
            press(app, {60.f, 20.f});
            press(app, {100.f, 93.f});
            EXPECT_TRUE(app.uiEditor.profilePage.open);
            press(app, centreOf(profilePageFieldRect(app.uiEditor.profilePage, pageLayout(), profile_row_name_ru)));
            typeText(app, "Z");
            press(app, centreOf(pageLayout().buttons.first));  // OK
            break;
        case Door::newWindow:
            pressListButton(app, 8.f, 2);  // Add
            EXPECT_TRUE(app.uiEditor.createDialogOpen);
            typeText(app, "Door");
            pressKey(app, sf::Keyboard::Enter);
            break;
        case Door::toolbarSave:
        case Door::leave:
            makeChange(app, Change::copy, actedOnWindow(app));
            if (door == Door::leave)
                leaveBy(app, Way::menu);
            else
                pressAt(app, 179, 20);  // the toolbar's "Сохранить"
            break;
    }
}

// The value cell of the interface language editor's row that names the
// window's own display name, the filter set to the window's name; the
// dialog opened on it shows that window's text.
void openWindowNameCell(KivaApplication& app, const std::string& window) {
    KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
    press(app, centreOf(layoutFilterRow(languagePanel(), defaultUiFont(app.fonts)).filter));
    typeText(app, window);
    const std::vector<int> shown = visibleRowIndices(e);
    const auto at = std::find_if(shown.begin(), shown.end(), [&](int i) {
        const KivaUiInterfaceLangRow& r = e.interfaceRows[static_cast<std::size_t>(i)];
        return r.label == window + " / Window" && r.field == "display_name";
    });
    ASSERT_NE(at, shown.end()) << window;
    press(app, firstValueCell(app) + sf::Vector2f(0.f, 22.f * static_cast<float>(at - shown.begin())));
    ASSERT_TRUE(e.cellDialogOpen);
    const KivaUiWindowDefinition* shownWindow = windowNamed(app.runtime.profile, window);
    ASSERT_NE(shownWindow, nullptr);
    EXPECT_EQ(e.editFields[0].text, localizedTextForCode(shownWindow->display_name_texts, e.selectedCodes[0]));
}

// After "Оставить файл" the interface language editor's rows are those of
// the file read, and a cell saved then writes into the window its row names:
// the file read, with that one text changed.
std::string saveKeptWindowName(KivaApplication& app, const std::string& kept) {
    KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
    EXPECT_TRUE(e.editorOpen);
    std::set<std::string> rowWindows, fileWindows;
    for (const KivaUiInterfaceLangRow& r : e.interfaceRows) rowWindows.insert(r.label.substr(0, r.label.find(" / ")));
    for (const KivaUiWindowDefinition& w : app.runtime.profile.windows) fileWindows.insert(w.system_name);
    EXPECT_EQ(rowWindows, fileWindows);
    openWindowNameCell(app, kept);
    if (!e.cellDialogOpen) return {};
    KivaUiProfile expected = app.runtime.profile;
    KivaUiWindowDefinition* target = nullptr;
    for (KivaUiWindowDefinition& w : expected.windows)
        if (w.system_name == kept) target = &w;
    typeText(app, "Z");
    EXPECT_NE(e.editFields[0].text, localizedTextForCode(target->display_name_texts, e.selectedCodes[0]));
    setLocalizedTextForCode(target->display_name_texts, e.selectedCodes[0], e.editFields[0].text);
    press(app, centreOf(layoutCellDialog(kWhole, e.editFields.size(), e.editMultiline).save));
    EXPECT_FALSE(e.cellDialogOpen);
    EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
    return interfaceProfileText(expected);
}

// demo.ui edited by hand in place (same size, times restored), then a
// change written by one of the editor's doors: each asks first and leaves
// the hand edit as it is; "Записать поверх" writes what the editor holds,
// "Оставить файл" keeps the hand edit. With its windows added, removed or
// reordered by hand, "Оставить файл" over a language cell's save leaves the
// language editor on the windows read: the next cell saved lands in the
// window its row names.
TEST_P(ProfileDoorTest, EveryDoorAsksBeforeWritingOverAFileChangedOnDisk) {
    const DoorRow row = GetParam();
    std::string edited, editorText, kept, expectedEnd;
    const std::vector<AppStep> steps = {
        enterEditor, [&](KivaApplication& app) {
            if (row.hand == HandEdit::header) {
                edited = editByHand(DiskEdit::inPlaceSameSizeAndTime);
            } else {
                kept = app.runtime.profile.windows.at(3).system_name;
                edited = editWindowsByHand(demoFile(), row.hand, kept);
            }
            writeThrough(app, row.door);
            EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::changedOnDisk);
            EXPECT_TRUE(fileBytes(demoFile()) == edited);
            editorText = interfaceProfileText(app.runtime.profile);
            EXPECT_NE(editorText, edited);
            const KivaCutSaveDialogLayout l = layoutProfileQuestion(app.uiEditor, kScreen);
            press(app, centreOf(row.reply == DiskReply::overwrite ? l.save : l.discard));
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_EQ(app.uiEditor.active, row.door != Door::leave);
            if (row.hand != HandEdit::header) expectedEnd = saveKeptWindowName(app, kept);
            return true;
        }};
    runToTheEnd(steps);
    if (row.reply == DiskReply::overwrite)
        EXPECT_TRUE(fileBytes(demoFile()) == editorText);
    else if (row.hand != HandEdit::header)
        EXPECT_TRUE(!expectedEnd.empty() && fileBytes(demoFile()) == expectedEnd);
    else
        EXPECT_TRUE(fileBytes(demoFile()) == edited);
}

std::vector<DoorRow> doorRows() {
    std::vector<DoorRow> rows;
    for (const Door d : {Door::interfaceCell, Door::profilePage, Door::newWindow, Door::toolbarSave, Door::leave})
        for (const DiskReply r : {DiskReply::overwrite, DiskReply::keepFile}) rows.push_back({d, r});
    for (const HandEdit h : {HandEdit::windowAdded, HandEdit::windowRemoved, HandEdit::windowsReordered})
        rows.push_back({Door::interfaceCell, DiskReply::keepFile, h});
    return rows;
}

std::string doorRowName(const DoorRow& r) {
    static const char* const doors[] = {"InterfaceCell", "ProfilePage", "NewWindow", "ToolbarSave", "Leave"};
    static const char* const hands[] = {"", "_WindowAdded", "_WindowRemoved", "_WindowsReordered"};
    return std::string(doors[static_cast<int>(r.door)]) +
           (r.reply == DiskReply::overwrite ? "_Overwrite" : "_KeepFile") + hands[static_cast<int>(r.hand)];
}

void PrintTo(const DoorRow& r, std::ostream* os) { *os << doorRowName(r); }

INSTANTIATE_TEST_SUITE_P(Doors, ProfileDoorTest, ::testing::ValuesIn(doorRows()),
                         [](const ::testing::TestParamInfo<DoorRow>& info) { return doorRowName(info.param); });

// ---------------------------------------------------------------------------
// Other doors that change the window a settings dialog holds.

enum class Meanwhile { archiveInList, englishNameInLanguageEditor, removedByHandAndFileKept };

class SettingsDialogDoorTest : public EditorLeaveTest, public ::testing::WithParamInterface<Meanwhile> {};

// The English name of the window, typed into the interface language editor
// and saved there; the editor closed again.
void saveEnglishName(KivaApplication& app, const std::string& window, const std::string& name) {
    press(app, {60.f, 20.f});   // Editor
    press(app, {100.f, 71.f});  // the interface language editor
    KivaUiLanguageEditor& e = app.uiEditor.languageEditors;
    press(app, centreOf(layoutLanguagePicker(kWhole, e.catalogue.size()).ok));
    openWindowNameCell(app, window);
    const auto en = std::find(e.selectedCodes.begin(), e.selectedCodes.end(), "en");
    ASSERT_NE(en, e.selectedCodes.end());
    const std::size_t field = static_cast<std::size_t>(en - e.selectedCodes.begin());
    press(app, centreOf(cellFieldRect(layoutCellDialog(kWhole, e.editFields.size(), e.editMultiline), field)));
    typeText(app, name);
    press(app, centreOf(layoutCellDialog(kWhole, e.editFields.size(), e.editMultiline).save));
    EXPECT_FALSE(e.cellDialogOpen);
    EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
    press(app, languageClose());
    EXPECT_FALSE(e.editorOpen);
}

// A window's settings open and stored; meanwhile another door changes the
// same window (the list's "В архив", an English name saved in the interface
// language editor), then a setting is changed in the dialog and saved: the
// file holds both changes, byte for byte. Removed from the file by hand, the
// dialog's save asks, and "Оставить файл" closes the dialog, saying why on
// the status line, with the hand edit kept.
TEST_P(SettingsDialogDoorTest, TheDialogsSaveKeepsWhatOtherDoorsChangedInItsWindow) {
    const Meanwhile door = GetParam();
    const std::string name = "probe_door";
    std::string expected;
    std::vector<std::string> drawn;
    const std::vector<AppStep> steps = {
        openOn(probeWindow(name, KivaUiWindowType::user_window)),
        [&](KivaApplication& app) {
            press(app, centreOf(layoutBottomBar(dialogOf(app), app.defaultFont).rects[4]));  // stores the window
            EXPECT_TRUE(windowNamed(readBackWhole(demoFile()), name) != nullptr);
            if (door == Meanwhile::archiveInList) {
                pressListButton(app, 8.f, 3);
                EXPECT_TRUE(windowNamed(app.runtime.profile, name)->archived);
            } else if (door == Meanwhile::englishNameInLanguageEditor) {
                saveEnglishName(app, name, "DoorName");
                EXPECT_EQ(windowNamed(readBackWhole(demoFile()), name)->display_name_texts.en, "DoorName");
            } else {
                KivaUiProfile byHand = readBackWhole(demoFile());
                std::erase_if(byHand.windows, [&](const KivaUiWindowDefinition& w) { return w.system_name == name; });
                expected = interfaceProfileText(byHand);
                std::ofstream(demoFile(), std::ios::binary | std::ios::trunc) << expected;
            }
            EXPECT_TRUE(settingsEditorShown(app.uiEditor));
            press(app, centreOf(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
            for (int i = 0; i < 3; ++i) pressKey(app, sf::Keyboard::Right);  // the button 3 px right
            if (door != Meanwhile::removedByHandAndFileKept) {
                KivaUiProfile after = app.runtime.profile;
                for (KivaUiWindowDefinition& w : after.windows)
                    if (w.system_name == name) w.zones[0].x += 3.f;
                expected = interfaceProfileText(after);
            }
            press(app, centreOf(layoutBottomBar(dialogOf(app), app.defaultFont).rects[4]));  // Save
            if (door != Meanwhile::removedByHandAndFileKept) {
                EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
                EXPECT_TRUE(settingsEditorShown(app.uiEditor));
                return true;
            }
            EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
            press(app, centreOf(layoutProfileQuestion(app.uiEditor, kScreen).discard));  // "Оставить файл"
            EXPECT_FALSE(app.uiEditor.settingsDialogOpen);
            EXPECT_EQ(app.uiEditor.statusMessage, "Окна нет в прочитанном профиле, его настройки закрыты: " + name);
            recordDrawnTexts(app, drawn);
            return true;
        },
        [&](KivaApplication& app) {
            if (door == Meanwhile::removedByHandAndFileKept) {
                EXPECT_TRUE(wasDrawn(drawn, "Окна нет в прочитанном профиле, его настройки закрыты: " + name));
            }
            leaveBy(app, Way::menu);
            EXPECT_TRUE(left(app, Way::menu));
            return true;
        }};
    runToTheEnd(steps);
    EXPECT_TRUE(!expected.empty() && fileBytes(demoFile()) == expected);
    const KivaUiProfile back = readBackWhole(demoFile());
    const KivaUiWindowDefinition* probe = windowNamed(back, name);
    if (door == Meanwhile::removedByHandAndFileKept) {
        EXPECT_EQ(probe, nullptr);
        return;
    }
    ASSERT_NE(probe, nullptr);
    EXPECT_FLOAT_EQ(probe->zones[0].x, 23.f);
    if (door == Meanwhile::archiveInList) {
        EXPECT_TRUE(probe->archived);
    } else {
        EXPECT_EQ(probe->display_name_texts.en, "DoorName");
    }
}

std::string meanwhileName(const ::testing::TestParamInfo<Meanwhile>& info) {
    static const char* const names[] = {"ArchiveInList", "EnglishNameInLanguageEditor", "RemovedByHandAndFileKept"};
    return names[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Doors, SettingsDialogDoorTest,
                         ::testing::Values(Meanwhile::archiveInList, Meanwhile::englishNameInLanguageEditor,
                                           Meanwhile::removedByHandAndFileKept),
                         meanwhileName);

// ---------------------------------------------------------------------------
// Something else put in the profile's place.

// linkToAProfileOutside: a link to a copy of the profile outside the data
// root; folderLinkedOut: the interface folder moved out of the root and a
// link to it left in its place.
enum class InPlace { danglingLink, linkToAFileOutside, deleted, linkToAProfileOutside, folderLinkedOut };

struct InPlaceRow {
    InPlace what;
    DiskReply reply;
};

class InPlaceTest : public EditorLeaveTest, public ::testing::WithParamInterface<InPlaceRow> {
protected:
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(outside(), ec);
        EditorLeaveTest::TearDown();
    }
    fs::path outside() const { return fs::path(root->path().string() + "_outside"); }
    fs::path target() const { return outside() / "elsewhere.ui"; }
    std::size_t filesOutside() const {
        std::size_t n = 0;
        for (const auto& e : fs::recursive_directory_iterator(outside())) n += e.is_regular_file() ? 1 : 0;
        return n;
    }
    // Where a write of the profile lands once the row's change is made.
    fs::path landing(InPlace what) const {
        if (what == InPlace::deleted) return demoFile();
        return what == InPlace::folderLinkedOut ? outside() / "interface" / "demo.ui" : target();
    }
};

// While the editor holds a change, demo.ui is replaced by a link to a file
// outside the data root (missing, holding text, or holding the profile), or
// deleted, or its folder is moved out of the root and linked; then the
// toolbar's "Сохранить": the question says what stands there now, nothing
// is written until "Записать поверх", and "Оставить файл" writes nothing.
// Either way the next Save asks again while a write would land outside the
// root, and writes nothing there.
TEST_P(InPlaceTest, ALinkOrNothingInTheFilesPlaceIsAskedAboutAndNamed) {
    const InPlaceRow row = GetParam();
    const std::string kept = "outside=1\n";
    const std::string original = fileBytes(demoFile());
    const fs::path written = landing(row.what);
    std::string editorText, beforeNextSave;
    std::size_t filesBefore = 0;
    std::vector<std::string> drawn;
    fs::create_directories(outside());
    const std::vector<AppStep> steps = {
        enterEditor,
        [&](KivaApplication& app) {
            makeChange(app, Change::copy, actedOnWindow(app));
            editorText = interfaceProfileText(app.runtime.profile);
            if (row.what == InPlace::folderLinkedOut) {
                const fs::path folder = demoFile().parent_path();
                fs::rename(folder, outside() / "interface");
                fs::create_directory_symlink(outside() / "interface", folder);
            } else {
                fs::remove(demoFile());
                if (row.what == InPlace::linkToAFileOutside) std::ofstream(target(), std::ios::binary) << kept;
                if (row.what == InPlace::linkToAProfileOutside) std::ofstream(target(), std::ios::binary) << original;
                if (row.what != InPlace::deleted) fs::create_symlink(target(), demoFile());
            }
            filesBefore = filesOutside();
            recordDrawnTexts(app, drawn);
            pressAt(app, 179, 20);  // the toolbar's "Сохранить"
            EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::changedOnDisk);
            return true;
        },
        [&](KivaApplication& app) {
            const std::string said = joined(drawn);
            if (row.what == InPlace::deleted)
                EXPECT_NE(
                    said.find(tr("ui.editor.dialogs.profile_file.now_missing", "Файла на этом месте больше нет.")),
                    std::string::npos)
                    << said;
            else  // the path, then a full stop
                EXPECT_NE(said.find(fs::weakly_canonical(written).string() + "."), std::string::npos) << said;
            EXPECT_EQ(fs::exists(target()),
                      row.what == InPlace::linkToAFileOutside || row.what == InPlace::linkToAProfileOutside);
            if (row.what == InPlace::linkToAFileOutside) {
                EXPECT_TRUE(fileBytes(target()) == kept);
            }
            if (row.what == InPlace::folderLinkedOut) {
                EXPECT_TRUE(fileBytes(written) == original);
            } else {
                EXPECT_FALSE(fs::exists(fs::symlink_status(demoFile())) &&
                             !fs::is_symlink(fs::symlink_status(demoFile())));
            }
            const KivaCutSaveDialogLayout l = layoutProfileQuestion(app.uiEditor, kScreen);
            press(app, centreOf(row.reply == DiskReply::overwrite ? l.save : l.discard));
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            return true;
        },
        [&](KivaApplication& app) {
            if (row.reply == DiskReply::overwrite)
                EXPECT_TRUE(fileBytes(written) == editorText);
            else if (row.what == InPlace::linkToAFileOutside)
                EXPECT_TRUE(fileBytes(target()) == kept);
            else if (row.what == InPlace::linkToAProfileOutside || row.what == InPlace::folderLinkedOut)
                EXPECT_TRUE(fileBytes(written) == original);
            else
                EXPECT_FALSE(fs::exists(written));
            // The next change and Save: asked again, unless the file now
            // written stands inside the root as written.
            beforeNextSave = fs::exists(written) ? fileBytes(written) : "(none)";
            makeChange(app, Change::copy, actedOnWindow(app));
            pressAt(app, 179, 20);
            const bool asks = !(row.what == InPlace::deleted && row.reply == DiskReply::overwrite);
            EXPECT_EQ(app.uiEditor.cutSaveDialogOpen, asks);
            if (asks) {
                EXPECT_TRUE((fs::exists(written) ? fileBytes(written) : "(none)") == beforeNextSave);
                press(app, centreOf(layoutProfileQuestion(app.uiEditor, kScreen).cancel));
            }
            return true;
        }};
    runToTheEnd(steps);
    if (row.what != InPlace::deleted || row.reply != DiskReply::overwrite) {
        EXPECT_TRUE((fs::exists(written) ? fileBytes(written) : "(none)") == beforeNextSave);
    }
    // No file appeared outside the root but the one the designer let write.
    const bool madeThere = row.what == InPlace::danglingLink && row.reply == DiskReply::overwrite;
    EXPECT_EQ(filesOutside(), filesBefore + (madeThere ? 1u : 0u));
}

std::vector<InPlaceRow> inPlaceRows() {
    std::vector<InPlaceRow> rows;
    for (const InPlace w : {InPlace::danglingLink, InPlace::linkToAFileOutside, InPlace::deleted,
                            InPlace::linkToAProfileOutside, InPlace::folderLinkedOut})
        for (const DiskReply r : {DiskReply::overwrite, DiskReply::keepFile}) rows.push_back({w, r});
    return rows;
}

std::string inPlaceRowName(const InPlaceRow& r) {
    static const char* const whats[] = {"DanglingLink", "LinkToAFileOutside", "Deleted", "LinkToAProfileOutside",
                                        "FolderLinkedOut"};
    return std::string(whats[static_cast<int>(r.what)]) +
           (r.reply == DiskReply::overwrite ? "_Overwrite" : "_KeepFile");
}

void PrintTo(const InPlaceRow& r, std::ostream* os) { *os << inPlaceRowName(r); }

INSTANTIATE_TEST_SUITE_P(Rows, InPlaceTest, ::testing::ValuesIn(inPlaceRows()),
                         [](const ::testing::TestParamInfo<InPlaceRow>& info) { return inPlaceRowName(info.param); });

// ---------------------------------------------------------------------------
// Every reason a Russian designer meets, in Russian.

// "Загрузить" of a 9 MB profile, "Сохранить как..." with a name too long for
// the file system, and, with a window's settings dialog open, demo.ui made
// a link to itself, Ctrl+S and "Оставить файл" (its reading meets the link
// loop): each reason reads in the interface's language, no system words
// left; the dialog's status line stands whole, wrapped left of its buttons.
TEST_P(FailedWriteWordsTest, EveryReasonTheDesignerMeetsReadsInTheInterfacesLanguage) {
    std::vector<PlacedText> placed;
    std::string loadSaid, saveAsSaid;
    const fs::path big = interfaceProfileDir(root->path()) / "big.ui";
    ASSERT_TRUE(makeHostileFile(big, HostileFile::oversized, 9u * 1024u * 1024u, "#\n"));
    const auto noEnglish = [](const std::string& text) {
        for (const char* words : {"bytes", "over the", "File name too long", "Too many levels", "(.ui)"})
            EXPECT_EQ(text.find(words), std::string::npos) << text;
    };
    const std::vector<AppStep> steps = {
        enterEditor,
        [&](KivaApplication& app) {
            pressToolbarLoad(app);
            EXPECT_TRUE(app.uiEditor.loadDialogOpen);
            press(app, loadRow(app, "big"));
            loadSaid = app.uiEditor.statusMessage;
            // A name as long as a name may be typed, too long for a file.
            pressAt(app, 305, 20);  // the toolbar's "Сохранить как..."
            EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
            setTextFieldText(app.uiEditor.saveAsNameField, std::string(300, 'n'));
            pressKey(app, sf::Keyboard::Enter);
            EXPECT_TRUE(app.uiEditor.saveAsDialogOpen);
            saveAsSaid = app.uiEditor.saveAsError;
            pressKey(app, sf::Keyboard::Escape);
            press(app, listRow(app, actedOnWindow(app)));
            EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
            fs::remove(demoFile());
            fs::create_symlink(demoFile().filename(), demoFile());
            pressControlKey(app, sf::Keyboard::S);
            EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
            press(app, centreOf(layoutProfileQuestion(app.uiEditor, kScreen).discard));
            EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
            recordPlacedTexts(app, placed);
            return true;
        },
        [&](KivaApplication& app) {
            const std::string& status = app.uiEditor.statusMessage;
            noEnglish(status);
            EXPECT_NE(status.find("ссылки ведут по кругу"), std::string::npos) << status;
            // The dialog's status line: whole, on lines that end left of its buttons.
            const sf::FloatRect panel = windowSettingsPanelRect(app.uiEditor, kScreen);
            std::string lines;
            for (const PlacedText& t : placed) {
                if (t.x != panel.left + 12.f || t.colour != kivaColour("dialog.error")) continue;
                EXPECT_LE(t.x + measureTextWidth(t.text, t.size, app.defaultFont), panel.left + 12.f + 196.f) << t.text;
                lines += (lines.empty() ? "" : " ") + t.text;
            }
            EXPECT_EQ(lines, status);
            return true;
        }};
    runToTheEnd(steps);
    noEnglish(loadSaid);
    EXPECT_NE(loadSaid.find("big.ui: "), std::string::npos) << loadSaid;
    EXPECT_NE(loadSaid.find("8388608"), std::string::npos) << loadSaid;
    noEnglish(saveAsSaid);
    EXPECT_NE(saveAsSaid.find("имя файла слишком длинное"), std::string::npos) << saveAsSaid;
}

// ---------------------------------------------------------------------------
// One editor session: its status line starts empty and says when a write
// works again after a failure, the changed file's question says what each
// answer does with the editor's changes, and Escape closes the toolbar's
// drop-down before anything else.

class EditorSessionTest : public EditorLeaveTest {};

// The title's 2 opens the editor.
bool enterByKey(KivaApplication& app) {
    if (!app.mapImagesReady) return false;
    pressKey(app, sf::Keyboard::Num2);
    EXPECT_TRUE(app.uiEditor.active);
    return true;
}

bool anyDrawnStartsWith(const std::vector<std::string>& drawn, const std::string& prefix) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const std::string& d) { return d.starts_with(prefix); });
}

// A refusal in one session is not the next one's: "Загрузить" of an empty
// profile says why on the status line; Escape to the title and 2 again
// open a session with an empty status line, nothing of the refusal drawn.
TEST_F(EditorSessionTest, ANewSessionStartsWithAnEmptyStatusLine) {
    { std::ofstream out(interfaceProfilePath(root->path(), "broken"), std::ios::binary); }
    const std::string refused = "не удалось загрузить профиль интерфейса broken.ui";
    std::vector<std::string> drawn;
    const std::vector<AppStep> steps = {
        enterByKey,
        [&](KivaApplication& app) {
            pressAt(app, 420, 20);  // "Загрузить"
            EXPECT_TRUE(app.uiEditor.loadDialogOpen);
            const std::vector<std::string> names = listInterfaceProfiles(app.dataRoot);
            const auto at = std::find(names.begin(), names.end(), "broken") - names.begin();
            pressAt(app, static_cast<int>((static_cast<float>(kScreen.x) - 400.f) / 2.f + 100.f),
                    static_cast<int>((static_cast<float>(kScreen.y) - 300.f) / 2.f + 56.f + 28.f * at));
            EXPECT_TRUE(app.uiEditor.statusMessage.starts_with(refused)) << app.uiEditor.statusMessage;
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(app.uiEditor.active);
            return true;
        },
        enterByKey,
        [&](KivaApplication& app) {
            EXPECT_EQ(app.uiEditor.statusMessage, "");
            recordDrawnTexts(app, drawn);
            return true;
        },
        [&](KivaApplication& app) {
            EXPECT_FALSE(anyDrawnStartsWith(drawn, refused));
            pressKey(app, sf::Keyboard::Escape);
            return true;
        }};
    runToTheEnd(steps);
}

enum class WindowSave { button, controlS };

class WindowSaveAfterFailureTest : public EditorLeaveTest, public ::testing::WithParamInterface<WindowSave> {};

// Answers the changed file's question, when one comes, with "Записать поверх".
void writeOverIfAsked(KivaApplication& app) {
    if (!app.uiEditor.cutSaveDialogOpen || app.uiEditor.profileQuestion != KivaProfileQuestion::changedOnDisk) return;
    press(app, centreOf(layoutProfileQuestion(app.uiEditor, kScreen).save));
}

void saveTheWindow(KivaApplication& app, WindowSave how) {
    if (how == WindowSave::button)
        press(app, centreOf(layoutBottomBar(dialogOf(app), app.defaultFont).rects[4]));
    else
        pressKey(app, sf::Keyboard::S, true);
    writeOverIfAsked(app);
}

// A window's save fails (demo.ui read-only); the file made writable again,
// the window's "Сохранить" or Ctrl+S writes it and the status line says so,
// as the toolbar's Save does.
TEST_P(WindowSaveAfterFailureTest, AWindowsSaveAfterAFailedWriteSaysTheProfileIsWritten) {
    const WindowSave how = GetParam();
    const std::string written = "Профиль записан: demo.ui";
    std::vector<std::string> drawn;
    const std::vector<AppStep> steps = {
        openOn(probeWindow("probe_status", KivaUiWindowType::user_window)),
        [&](KivaApplication& app) {
            fs::permissions(demoFile(), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                            fs::perm_options::remove);
            saveTheWindow(app, how);
            EXPECT_TRUE(app.uiEditor.statusMessage.starts_with("не удалось записать профиль интерфейса"))
                << app.uiEditor.statusMessage;
            EXPECT_EQ(fileBytes(demoFile()).find("probe_status"), std::string::npos);
            if (app.uiEditor.cutSaveDialogOpen) pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            fs::permissions(demoFile(), fs::perms::owner_write, fs::perm_options::add);
            saveTheWindow(app, how);
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_NE(fileBytes(demoFile()).find("probe_status"), std::string::npos);
            EXPECT_EQ(app.uiEditor.statusMessage, written);
            recordDrawnTexts(app, drawn);
            return true;
        },
        [&](KivaApplication& app) {
            EXPECT_TRUE(wasDrawn(drawn, written));
            pressKey(app, sf::Keyboard::Escape);  // the dialog
            pressKey(app, sf::Keyboard::Escape);  // the editor
            return true;
        }};
    runToTheEnd(steps);
}

INSTANTIATE_TEST_SUITE_P(Ways, WindowSaveAfterFailureTest, ::testing::Values(WindowSave::button, WindowSave::controlS),
                         [](const ::testing::TestParamInfo<WindowSave>& info) {
                             return std::string(info.param == WindowSave::button ? "Button" : "ControlS");
                         });

enum class Asker { toolbarSave, leave };

struct QuestionRow {
    Asker asker;
    std::string discard;  // the sentence of the answer that goes on without the write
};

class ChangedQuestionWordsTest : public EditorLeaveTest, public ::testing::WithParamInterface<QuestionRow> {};

// A change in the editor, demo.ui edited by hand, then the toolbar's Save or
// a leave: the question says what each answer does with the editor's
// changes, every sentence drawn whole above its buttons; the English
// language file says the same.
TEST_P(ChangedQuestionWordsTest, TheChangedFilesQuestionSaysWhatEachAnswerDoesWithTheChanges) {
    const QuestionRow row = GetParam();
    std::vector<std::string> drawn;
    const std::vector<AppStep> steps = {
        enterEditor,
        [&](KivaApplication& app) {
            makeChange(app, Change::copy, actedOnWindow(app));  // a change the file does not hold
            EXPECT_TRUE(profileChangedSinceStored(app.runtime));
            (void)editByHand(DiskEdit::otherSize);
            if (row.asker == Asker::toolbarSave)
                pressAt(app, 179, 20);
            else
                pressAt(app, static_cast<int>(kScreen.x) - 68, 20);  // "В меню"
            EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::changedOnDisk);
            recordDrawnTexts(app, drawn);
            return true;
        },
        [&](KivaApplication& app) {
            const std::string all = joined(drawn);
            for (const std::string& said :
                 {std::string("«Записать поверх» записывает изменения редактора вместо файла."),
                  std::string("«Сохранить как...» сохраняет изменения под другим именем, файл остаётся как есть."),
                  row.discard, std::string("«Отмена» ничего не записывает: изменения остаются в редакторе.")})
                EXPECT_NE(all.find(said), std::string::npos) << said << "\n" << all;
            pressKey(app, sf::Keyboard::Escape);  // "Отмена": the change stays
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_TRUE(app.uiEditor.active);
            return true;
        }};
    runToTheEnd(steps);
    const std::string en = fileBytes(languageFolder(root->path()) / "en.lang");
    for (const char* line :
         {"ui.editor.dialogs.profile_file.answer_keep_file=leaves the file as it is and loads it again: the editor's "
          "changes are dropped.\n",
          "ui.editor.dialogs.profile_file.answer_cancel=writes nothing: the changes stay in the editor.\n"})
        EXPECT_NE(en.find(line), std::string::npos) << line;
}

INSTANTIATE_TEST_SUITE_P(
    Askers, ChangedQuestionWordsTest,
    ::testing::Values(
        QuestionRow{Asker::toolbarSave,
                    "«Оставить файл» оставляет файл как есть и загружает его заново: изменения редактора пропадут."},
        QuestionRow{Asker::leave,
                    "«Выйти без сохранения» оставляет файл как есть и выходит: изменения редактора пропадут."}),
    [](const ::testing::TestParamInfo<QuestionRow>& info) {
        return std::string(info.param.asker == Asker::toolbarSave ? "ToolbarSave" : "Leave");
    });

// Escape with the toolbar's "Редактор" drop-down open closes the drop-down
// and keeps the editor; the next Escape leaves it.
TEST_F(EditorSessionTest, EscapeClosesTheEditorDropDownFirst) {
    const std::vector<AppStep> steps = {enterEditor, [&](KivaApplication& app) {
                                            pressAt(app, 60, 20);  // "Редактор"
                                            EXPECT_TRUE(app.uiEditor.editorMenuOpen);
                                            pressKey(app, sf::Keyboard::Escape);
                                            EXPECT_FALSE(app.uiEditor.editorMenuOpen);
                                            EXPECT_TRUE(app.uiEditor.active);
                                            pressKey(app, sf::Keyboard::Escape);
                                            EXPECT_FALSE(app.uiEditor.active);
                                            return true;
                                        }};
    runToTheEnd(steps);
}

}  // namespace

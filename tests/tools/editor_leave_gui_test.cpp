// Leaving the interface editor in the running client, by Escape, "В меню"
// or the window's close: each way asks about the work leaving would lose.
// Changes of a profile whose file was cut short are written whole, dropped
// or kept as the answer says; the question comes over the language editors
// and the Profile page and only its buttons act; a save over the cut file
// that a leave asked for goes on with the leave.
#include "base/localisation.hpp"
#include "demo/demo_registry.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/dialogs/profile_page.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "ui/model/profile_writer.hpp"
#include "widgets/fonts.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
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

// The demo root on the demo profile.
class EditorLeaveTest : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    fs::path demoFile() const { return interfaceProfilePath(root->path(), "demo"); }
    // The demo profile's file cut in half, its last line without a line end;
    // the bytes it then holds.
    std::string cutDemoProfile() const {
        const std::string whole = fileBytes(demoFile());
        std::size_t half = whole.size() / 2;
        while (whole[half - 1] == '\n') --half;
        const std::string cut = whole.substr(0, half);
        std::ofstream(demoFile(), std::ios::binary | std::ios::trunc) << cut;
        return cut;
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

}  // namespace

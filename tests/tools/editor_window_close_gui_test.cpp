// Closing the client's window while an editor is open, in the running
// client: unsaved work brings the editor's own question (Save, Discard,
// stay) and the client goes on; without unsaved work the client ends at once.
#include "render/particle_preset.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "ui/runtime/profile_io.hpp"

#include "app/particle_editor_steps.hpp"
#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

using namespace tavri::test;

namespace {

using EditorWindowCloseTest = DemoRootAppTest;

std::string fileBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The lines that differ between two texts of the same line count, as
// (before, after) pairs; a single ("count", "") pair when the counts differ.
std::vector<std::pair<std::string, std::string>> changedLines(const std::string& before, const std::string& after) {
    const std::vector<std::string> a = linesOf(before), b = linesOf(after);
    if (a.size() != b.size()) return {{"count", ""}};
    std::vector<std::pair<std::string, std::string>> changed;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) changed.emplace_back(a[i], b[i]);
    return changed;
}

enum class Answer { save, discard };

void pressCentre(KivaApplication& app, const sf::FloatRect& r) {
    press(app, {r.left + r.width / 2.f, r.top + r.height / 2.f});
}

// The settings dialog holds a moved button: closing the window asks; "stay"
// keeps the edit; the question's Save writes exactly that edit and ends the
// client, its Discard ends the client with the stored profile as it was.
TEST_F(EditorWindowCloseTest, TheInterfaceEditorAsksBeforeTheWindowClosesOverUnsavedEdits) {
    const std::filesystem::path profile = interfaceProfilePath(root->path(), "default");
    for (const Answer answer : {Answer::save, Answer::discard}) {
        SCOPED_TRACE(answer == Answer::save ? "save" : "discard");
        const std::string name = answer == Answer::save ? "probe_saved" : "probe_discarded";
        std::string stored;
        bool closedAfterAnswer = false;
        const std::vector<AppStep> steps = {
            openOn(probeWindow(name, KivaUiWindowType::user_window)),
            [&](KivaApplication& app) {
                pressCentre(app, layoutBottomBar(dialogOf(app), app.defaultFont).rects[4]);  // stores the window
                stored = fileBytes(profile);
                EXPECT_NE(stored.find(name), std::string::npos);
                return true;
            },
            [&](KivaApplication& app) {
                pressCentre(app, settingsTabRect(dialogOf(app), KivaSettingsTab::zones));
                for (int i = 0; i < 3; ++i) pressKey(app, sf::Keyboard::Right);  // the button 3 px right
                EXPECT_TRUE(isDirty(app.uiEditor.settingsEditor));
                closeWindowEvent(app);
                EXPECT_TRUE(app.window->isOpen());
                EXPECT_TRUE(app.uiEditor.unsavedDialogOpen);
                return true;
            },
            [&](KivaApplication& app) {
                const sf::Image shot = screenshot(app, "editor_close_question.png");
                const KivaUnsavedDialogLayout l = layoutUnsavedDialog(kScreen, app.defaultFont);
                EXPECT_TRUE(near(
                    shot.getPixel(static_cast<unsigned>(l.save.left + 3.f), static_cast<unsigned>(l.save.top + 3.f)),
                    sf::Color(60, 100, 70), 24));
                pressCentre(app, l.resume);  // stay
                EXPECT_TRUE(app.window->isOpen());
                EXPECT_TRUE(app.uiEditor.active);
                EXPECT_TRUE(isDirty(app.uiEditor.settingsEditor));
                EXPECT_EQ(fileBytes(profile), stored);
                closeWindowEvent(app);
                EXPECT_TRUE(app.uiEditor.unsavedDialogOpen);
                pressCentre(app, answer == Answer::save ? l.save : l.revert);
                closedAfterAnswer = !app.window->isOpen();
                return true;
            }};
        runAppScript(steps, 400);
        EXPECT_TRUE(closedAfterAnswer);
        const std::string written = fileBytes(profile);
        if (answer == Answer::discard) {
            EXPECT_EQ(written, stored);
        } else {
            const auto changed = changedLines(stored, written);
            ASSERT_EQ(changed.size(), 1u) << written;
            EXPECT_EQ(changed[0].first, "x=20");
            EXPECT_EQ(changed[0].second, "x=23");
        }
    }
}

// A copy made from the windows list is not yet in the file; with nothing
// unsaved in a dialog, closing the window ends the client at once and the
// copy is written as leaving the editor writes it.
TEST_F(EditorWindowCloseTest, WithoutUnsavedEditsTheInterfaceEditorClosesAtOnceKeepingACopy) {
    const std::filesystem::path profile = interfaceProfilePath(root->path(), "default");
    bool closed = false;
    const std::vector<AppStep> steps = {
        openOn(probeWindow("probe_copied", KivaUiWindowType::user_window)), [&](KivaApplication& app) {
            closeWindowSettingsDialog(app.uiEditor);
            const KivaWindowsListGeometry g = windowsListGeometry(app.uiEditor, kScreen);
            press(app, {g.origin.x + 144.f + 20.f, g.origin.y + g.panelHeight - 150.f + 28.f * 2.f + 12.f});  // +Copy
            EXPECT_EQ(app.runtime.profile.windows.back().system_name, "probe_copied_Copy");
            closeWindowEvent(app);
            closed = !app.window->isOpen();
            EXPECT_FALSE(app.uiEditor.unsavedDialogOpen);
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(closed);
    KivaUiProfile written;
    ASSERT_TRUE(readInterfaceProfile(profile, written));
    int copies = 0;
    for (const auto& w : written.windows) copies += w.system_name == "probe_copied_Copy" ? 1 : 0;
    EXPECT_EQ(copies, 1);
}

// A changed preset: closing the window asks; "stay" keeps the change; Save
// writes exactly the changed value and ends the client, Discard ends it with
// the file untouched; an unchanged preset lets the client end at once.
TEST_F(EditorWindowCloseTest, TheParticleEditorAsksBeforeTheWindowClosesOverAChangedPreset) {
    enum class Case { save, discard, unchanged };
    for (const Case c : {Case::save, Case::discard, Case::unchanged}) {
        SCOPED_TRACE(static_cast<int>(c));
        std::string stored;
        std::string trailBefore;
        bool closed = false;
        const std::vector<AppStep> steps = {openEditorStep(), [&](KivaApplication& app) {
                                                KivaParticleEditorState& e = app.particleEditor;
                                                EXPECT_EQ(e.fileName, "spell_cast");
                                                stored =
                                                    fileBytes(particlePresetDir(app.dataRoot) / "spell_cast.particle");
                                                EXPECT_FALSE(stored.empty());
                                                if (c == Case::unchanged) {
                                                    closeWindowEvent(app);
                                                    closed = !app.window->isOpen();
                                                    return true;
                                                }
                                                trailBefore = std::to_string(e.edited.motion_trail_steps);
                                                typeInto(app, 13, -1, e.edited.motion_trail_steps == 9 ? "8" : "9");
                                                EXPECT_TRUE(e.modified);
                                                closeWindowEvent(app);
                                                EXPECT_TRUE(app.window->isOpen());
                                                EXPECT_EQ(e.modal, 1);
                                                const KivaParticleEditorDialogLayout d = unsavedPromptLayout(kLogical);
                                                pressRect(app, d.cancel);  // stay
                                                EXPECT_TRUE(app.window->isOpen());
                                                EXPECT_TRUE(e.open);
                                                EXPECT_TRUE(e.modified);
                                                closeWindowEvent(app);
                                                EXPECT_EQ(e.modal, 1);
                                                pressRect(app, c == Case::save ? d.save : d.discard);
                                                closed = !app.window->isOpen();
                                                return true;
                                            }};
        runAppScript(steps, 400);
        EXPECT_TRUE(closed);
        const std::string written = fileBytes(particlePresetDir(root->path()) / "spell_cast.particle");
        if (c != Case::save) {
            EXPECT_EQ(written, stored);
            continue;
        }
        const auto changed = changedLines(stored, written);
        ASSERT_EQ(changed.size(), 1u) << written;
        EXPECT_EQ(changed[0].first, "motion_trail_steps=" + trailBefore);
        EXPECT_EQ(changed[0].second, std::string("motion_trail_steps=") + (trailBefore == "9" ? "8" : "9"));
    }
}

}  // namespace

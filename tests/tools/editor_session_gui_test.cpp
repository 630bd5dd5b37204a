// One session of the interface editor in the running client: its status
// line starts empty and says when a write works again after a failure, the
// changed file's question says what each answer does with the editor's
// changes, and Escape closes the toolbar's drop-down before anything else.
#include "base/localisation.hpp"
#include "demo/demo_registry.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/profile_io.hpp"

#include "app/app_script.hpp"
#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

using namespace tavri::test;
namespace fs = std::filesystem;

namespace {

class EditorSessionTest : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    fs::path demoFile() const { return interfaceProfilePath(root->path(), "demo"); }
};

std::string fileBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

sf::Vector2f centreOf(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

bool enterEditor(KivaApplication& app) {
    if (!app.mapImagesReady) return false;
    pressKey(app, sf::Keyboard::Num2);
    EXPECT_TRUE(app.uiEditor.active);
    return true;
}

bool anyDrawnStartsWith(const std::vector<std::string>& drawn, const std::string& prefix) {
    return std::any_of(drawn.begin(), drawn.end(), [&](const std::string& d) { return d.starts_with(prefix); });
}

// Every drawn text in one line, so that a wrapped sentence reads whole.
std::string joined(const std::vector<std::string>& drawn) {
    std::string all;
    for (const std::string& d : drawn) all += d + " ";
    return all;
}

// A refusal in one session is not the next one's: "Загрузить" of an empty
// profile says why on the status line; Escape to the title and 2 again
// open a session with an empty status line, nothing of the refusal drawn.
TEST_F(EditorSessionTest, ANewSessionStartsWithAnEmptyStatusLine) {
    {
        std::ofstream out(interfaceProfilePath(root->path(), "broken"), std::ios::binary);
    }
    const std::string refused = "не удалось загрузить профиль интерфейса broken.ui";
    std::vector<std::string> drawn;
    const std::vector<AppStep> steps = {
        enterEditor,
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
        enterEditor,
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
    bool finished = false;
    EXPECT_EQ(runAppScript(steps, 600, &finished), 0);
    EXPECT_TRUE(finished);
}

enum class WindowSave { button, controlS };

class WindowSaveAfterFailureTest : public EditorSessionTest, public ::testing::WithParamInterface<WindowSave> {};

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
    bool finished = false;
    EXPECT_EQ(runAppScript(steps, 600, &finished), 0);
    EXPECT_TRUE(finished);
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

class ChangedQuestionWordsTest : public EditorSessionTest, public ::testing::WithParamInterface<QuestionRow> {};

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
            // A copy of the first window the list copies: a change the file does not hold.
            const auto& windows = app.runtime.profile.windows;
            int at = 1;
            while (at < static_cast<int>(windows.size()) && isStructuralWindow(windows[static_cast<std::size_t>(at)]))
                ++at;
            const KivaWindowsListGeometry g = windowsListGeometry(app.uiEditor, kScreen);
            const int rowY = static_cast<int>(g.listTop + 22.f * static_cast<float>(at) + 10.f);
            pressAt(app, static_cast<int>(g.origin.x + 60.f), rowY);  // opens its settings
            pressAt(app, static_cast<int>(g.origin.x + 60.f), rowY);  // and closes them
            EXPECT_FALSE(app.uiEditor.settingsDialogOpen);
            EXPECT_EQ(app.uiEditor.selectedWindow, at);
            pressAt(app, static_cast<int>(g.origin.x + 164.f),
                    static_cast<int>(g.origin.y + g.panelHeight - 150.f + 56.f + 12.f));  // Copy
            EXPECT_TRUE(profileChangedSinceStored(app.runtime));
            std::string text = fileBytes(demoFile());
            text += "\n";
            std::ofstream(demoFile(), std::ios::binary | std::ios::trunc) << text;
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
    bool finished = false;
    EXPECT_EQ(runAppScript(steps, 600, &finished), 0);
    EXPECT_TRUE(finished);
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
    bool finished = false;
    EXPECT_EQ(runAppScript(steps, 600, &finished), 0);
    EXPECT_TRUE(finished);
}

}  // namespace

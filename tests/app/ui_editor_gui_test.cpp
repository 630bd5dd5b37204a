// The interface editor in the running client, entered by the title's button:
// its toolbar as drawn, the Editor menu, creating a window through the
// windows list and leaving by Escape.
#include "app/application.hpp"
#include "app/title_screen.hpp"
#include "base/settings_files.hpp"
#include "base/settings_schema.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/styled_text.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using UiEditorAppTest = DemoRootAppTest;

// Whether some pixel of the region has about the colour (glyph stems do).
bool regionHolds(const sf::Image& image, sf::IntRect r, sf::Color colour) {
    for (int y = r.top; y < r.top + r.height; ++y)
        for (int x = r.left; x < r.left + r.width; ++x)
            if (near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, 12)) return true;
    return false;
}

const sf::Color kOutline(160, 170, 190);

TEST_F(UiEditorAppTest, TheToolbarMenuListAndDialogsWorkInTheRunningClient) {
    const std::filesystem::path profile = interfaceProfilePath(root->path(), "default");
    bool done = false;
    std::size_t windowsBefore = 0;
    std::vector<AppStep> steps = {
        [&](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            const sf::FloatRect b = kTitleUiEditorRect;
            pressAt(app, static_cast<int>(b.left + b.width / 2), static_cast<int>(b.top + b.height / 2));
            EXPECT_TRUE(app.uiEditor.active);
            EXPECT_EQ(app.runtime.profileName, "default");
            setUiLanguage(0);
            app.uiEditor.editorUiLanguage = app.uiEditor.contentLanguage = 0;
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Image shot = screenshot(app, "ui_editor_toolbar.png");
            EXPECT_EQ(shot.getSize().x, 1600u);
            EXPECT_TRUE(near(shot.getPixel(3, 20), sf::Color(28, 32, 42)));
            struct Button {
                unsigned x;
                sf::Color fill;
            };
            for (const Button& b : {Button{8, {70, 86, 116}}, Button{124, {60, 100, 70}}, Button{240, {55, 85, 110}},
                                    Button{376, {55, 85, 110}}, Button{472, {80, 90, 120}}, Button{1472, {90, 60, 60}},
                                    Button{912, {75, 105, 140}}, Button{1194, {55, 70, 95}}}) {
                EXPECT_TRUE(near(shot.getPixel(b.x - 1, 31), kOutline)) << b.x;
                EXPECT_TRUE(near(shot.getPixel(b.x + 1, 31), b.fill)) << b.x;
            }
            EXPECT_TRUE(near(shot.getPixel(1283, 31), sf::Color(55, 70, 95)));  // TXT EN ends at 1284
            EXPECT_TRUE(near(shot.getPixel(1284, 31), kOutline));
            // "Редактор интерфейса", " — " and "default.ui" in their colours.
            const int xd = 606 + static_cast<int>(measureTextWidth("Редактор интерфейса", 14, app.defaultFont));
            const int xn = xd + static_cast<int>(measureTextWidth(" — ", 14, app.defaultFont));
            EXPECT_TRUE(regionHolds(shot, {606, 10, xd - 606, 18}, sf::Color(200, 210, 230)));
            EXPECT_TRUE(regionHolds(shot, {xd + 1, 10, xn - xd - 2, 18}, sf::Color(140, 150, 170)));
            EXPECT_TRUE(regionHolds(shot, {xn, 10, 90, 18}, sf::Color(130, 175, 220)));
            EXPECT_FALSE(regionHolds(shot, {xn + 90, 10, 900 - xn - 90, 18}, sf::Color(130, 175, 220)));
            // The windows list panel docked at the right.
            EXPECT_TRUE(near(shot.getPixel(1400, 60), sf::Color(34, 38, 50), 16));
            return true;
        },
        [&](KivaApplication& app) {
            pressAt(app, 60, 20);  // Editor
            EXPECT_TRUE(app.uiEditor.editorMenuOpen);
            pressAt(app, 100, 90);  // Profile
            EXPECT_TRUE(app.uiEditor.profilePage.open);
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(app.uiEditor.profilePage.open);
            EXPECT_TRUE(app.uiEditor.active);
            for (const auto& [y, mode] :
                 {std::pair{45, KivaUiLangMode::system}, std::pair{70, KivaUiLangMode::interface}}) {
                pressAt(app, 60, 20);
                pressAt(app, 100, y);
                EXPECT_EQ(app.uiEditor.languageEditors.mode, mode) << y;
                closeLanguageEditor(app.uiEditor.languageEditors);
            }
            return true;
        },
        [&](KivaApplication& app) {
            windowsBefore = app.runtime.profile.windows.size();
            pressAt(app, 1320, 810);  // the windows list's Add
            EXPECT_TRUE(app.uiEditor.createDialogOpen);
            typeText(app, "Chest");
            pressAt(app, 868, 538);  // OK
            EXPECT_FALSE(app.uiEditor.createDialogOpen);
            EXPECT_TRUE(app.uiEditor.settingsDialogOpen);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiProfile written;
            EXPECT_TRUE(readInterfaceProfile(profile, written));
            EXPECT_EQ(written.windows.size(), windowsBefore + 1);
            if (!written.windows.empty()) {
                EXPECT_EQ(written.windows.back().display_name, "Chest");
            }
            EXPECT_EQ(readSettingsKeyValues(root->path() / kUserSettingsFileName)["interface_profile"], "default");
            pressKey(app, sf::Keyboard::Escape);  // closes the settings dialog
            EXPECT_TRUE(app.uiEditor.active);
            EXPECT_FALSE(app.uiEditor.settingsDialogOpen);
            pressAt(app, 1320, 754);  // the windows list's Up: the new window one place up
            // A profile that cannot be written: Save says so under the toolbar.
            std::filesystem::remove(profile);
            std::filesystem::create_directories(profile);
            pressAt(app, 180, 20);
            // A folder in the file's place is asked about first; written over, the write fails.
            EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::changedOnDisk);
            {
                const KivaCutSaveDialogLayout l = layoutProfileQuestion(app.uiEditor, {1600, 900});
                pressAt(app, static_cast<int>(l.save.left + 10.f), static_cast<int>(l.save.top + 10.f));
            }
            EXPECT_EQ(app.uiEditor.statusMessage.rfind("не удалось записать профиль интерфейса: ", 0), 0u);
            // The question says it too; Escape closes it, the line stays.
            EXPECT_TRUE(app.uiEditor.cutSaveDialogOpen);
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(app.uiEditor.cutSaveDialogOpen);
            EXPECT_TRUE(app.uiEditor.active);
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Image shot = screenshot(app, "ui_editor_status.png");
            EXPECT_TRUE(regionHolds(shot, {12, 44, 300, 16}, sf::Color(255, 160, 140)));
            std::filesystem::remove(profile);
            pressKey(app, sf::Keyboard::Escape);  // back to the title, the move the Save lost written
            // The file gone since it was read is asked about; written over, the leave goes on.
            EXPECT_EQ(app.uiEditor.profileQuestion, KivaProfileQuestion::changedOnDisk);
            {
                const KivaCutSaveDialogLayout l = layoutProfileQuestion(app.uiEditor, {1600, 900});
                pressAt(app, static_cast<int>(l.save.left + 10.f), static_cast<int>(l.save.top + 10.f));
            }
            EXPECT_FALSE(app.uiEditor.active);
            EXPECT_FALSE(app.inGame);
            EXPECT_EQ(app.screen, 0);
            KivaUiProfile written;
            EXPECT_TRUE(readInterfaceProfile(profile, written));
            EXPECT_EQ(written.windows.size(), windowsBefore + 1);
            if (written.windows.size() > 1) {
                EXPECT_EQ(written.windows[written.windows.size() - 2].display_name, "Chest");
            }
            return true;
        }};
    EXPECT_EQ(runAppScript(steps, 400, &done), 0);
    EXPECT_TRUE(done);
}

}  // namespace

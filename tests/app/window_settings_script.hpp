#pragma once
// The window settings dialog in the running client: a test window opened on
// the dialog from the interface editor, presses and moves at points of the
// screen, and a saved window read back from the profile file.

#include "app/title_screen.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "ui/model/profile_reader.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace tavri::test {

inline const sf::Vector2u kScreen{1600, 900};

inline KivaUiWindowDefinition probeWindow(const std::string& name, KivaUiWindowType type) {
    KivaUiWindowDefinition w;
    w.system_name = name;
    w.display_name = name;
    w.type = type;
    w.width = 300;
    w.height = 200;
    w.bg_color = makeUiColor(40, 44, 60);
    KivaUiZoneDefinition button = probeZone("probe_button", 40, KivaUiZoneKind::button);
    button.clicks.push_back({});
    w.zones.push_back(button);
    w.zones.push_back(probeZone("probe_label", 90, KivaUiZoneKind::label));
    return w;
}

// Enters the interface editor and opens a window of the test's on the dialog.
inline AppStep openOn(const KivaUiWindowDefinition& window) {
    return [window](KivaApplication& app) {
        if (!app.mapImagesReady) return false;
        const sf::FloatRect b = kTitleUiEditorRect;
        pressAt(app, static_cast<int>(b.left + b.width / 2), static_cast<int>(b.top + b.height / 2));
        EXPECT_TRUE(app.uiEditor.active);
        app.runtime.profile.windows.push_back(window);
        app.uiEditor.selectedWindow = static_cast<int>(app.runtime.profile.windows.size()) - 1;
        openSelectedWindowSettings(app.uiEditor, false);
        EXPECT_TRUE(app.uiEditor.settingsEditor.isOpen);
        return true;
    };
}

inline sf::FloatRect dialogOf(const KivaApplication& app) { return windowSettingsPanelRect(app.uiEditor, kScreen); }

inline void moveTo(KivaApplication& app, float x, float y) {
    sf::Event e;
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = static_cast<int>(std::lround(x));
    e.mouseMove.y = static_cast<int>(std::lround(y));
    sendEvent(app, e);
}

inline void press(KivaApplication& app, sf::Vector2f p, bool release = true, sf::Mouse::Button b = sf::Mouse::Left) {
    pressAt(app, static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)), release, b);
}

// The named window of the profile saved in the data root, or null.
inline const KivaUiWindowDefinition* savedWindow(const std::filesystem::path& root, const std::string& name,
                                                 KivaUiProfile& profile) {
    EXPECT_TRUE(readInterfaceProfile(interfaceProfilePath(root, "default"), profile));
    for (const auto& w : profile.windows)
        if (w.system_name == name) return &w;
    return nullptr;
}

// Saves the dialog by its bottom bar's Save, which leaves nothing unsaved,
// and reads the named window back from the profile file; null when missing.
inline const KivaUiWindowDefinition* saveAndReadBack(KivaApplication& app, const std::filesystem::path& root,
                                                     const std::string& name, KivaUiProfile& profile) {
    const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
    press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
    EXPECT_FALSE(isDirty(app.uiEditor.settingsEditor)) << app.uiEditor.statusMessage;
    return savedWindow(root, name, profile);
}

}  // namespace tavri::test

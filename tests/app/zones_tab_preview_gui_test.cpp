// The zones tab's preview in the running client: a short press selects
// without moving, the marquee selects the same zones whichever way it is
// dragged, the grip resizes only the preview, and a saved window reads back
// equal to the edited one.

#include "app/application.hpp"
#include "tools/ui_editor/definition_equality.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "ui/model/profile_reader.hpp"

#include "app_script.hpp"
#include "window_settings_script.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace tavri::test;

namespace {

using ZonesTabPreviewTest = DemoRootAppTest;

KivaUiZoneDefinition zoneAt(const std::string& name, float x, float y) {
    KivaUiZoneDefinition z = probeZone(name, y, KivaUiZoneKind::label);
    z.x = x;
    z.y = y;
    z.w = 60;
    z.h = 40;
    z.font_id = "default";  // as "+ Add" makes it; the reader gives a zone without one this font
    return z;
}

TEST_F(ZonesTabPreviewTest, PressesMarqueesAndTheGripKeepTheGeometryAndTheSavedWindowReadsBackEqual) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_marquee", KivaUiWindowType::user_window);
    window.zones = {zoneAt("left_box", 20, 20), zoneAt("right_box", 100, 20), zoneAt("old_box", 100, 60)};
    window.zones[2].archived = true;
    window.zones[0].hint.text.ru = "Первая строка\nвторая строка";
    window.zones[0].hint.text.en = "First line\nsecond line";
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            const sf::FloatRect tab = settingsTabRect(dialogOf(app), KivaSettingsTab::zones);
            press(app, {tab.left + tab.width / 2.f, tab.top + tab.height / 2.f});
            app.uiEditor.settingsEditor.previewArchived = true;  // drawn, still never picked
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::Vector2f o = settingsPreviewArea(e, dialogOf(app)).origin;
            // Pressed and released 3 px away: selected, not moved.
            press(app, {o.x + 50.f, o.y + 40.f}, false);
            moveTo(app, o.x + 53.f, o.y + 41.f);
            releaseAt(app, static_cast<int>(o.x + 53.f), static_cast<int>(o.y + 41.f));
            EXPECT_EQ(e.selectedZones, std::vector<int>{0});
            EXPECT_EQ(e.workingWindow.zones[0].x, 20.f);
            EXPECT_EQ(e.workingWindow.zones[0].y, 20.f);
            // A marquee whose edge only touches left_box, over the archived
            // old_box, selects right_box alone, dragged either way.
            // Whole pixels at or just right of left_box's right edge: no overlap with it.
            const sf::Vector2f a{std::ceil(o.x + 80.f), std::round(o.y + 10.f)},
                b{std::round(o.x + 175.f), std::round(o.y + 70.f)};
            for (const auto& [from, to] : {std::pair{b, a}, std::pair{a, b}}) {
                press(app, from, false);
                EXPECT_TRUE(e.marqueeActive);
                moveTo(app, to.x, to.y);
                releaseAt(app, static_cast<int>(to.x), static_cast<int>(to.y));
                EXPECT_FALSE(e.marqueeActive);
                EXPECT_EQ(e.selectedZones, std::vector<int>{1});
            }
            // The grip resizes the preview only.
            const sf::Vector2f grip{o.x + e.workingWindow.width + 6.f, o.y + e.workingWindow.height + 6.f};
            press(app, grip, false);
            EXPECT_TRUE(e.windowResizeDrag);
            moveTo(app, grip.x + 40.f, grip.y + 30.f);
            EXPECT_EQ(e.windowResizeOffset, sf::Vector2f(40.f, 30.f));
            releaseAt(app, static_cast<int>(grip.x + 40.f), static_cast<int>(grip.y + 30.f));
            EXPECT_FALSE(e.windowResizeDrag);
            EXPECT_EQ(e.windowResizeOffset, sf::Vector2f(0.f, 0.f));
            EXPECT_EQ(e.workingWindow.width, 300.f);
            EXPECT_EQ(e.workingWindow.height, 200.f);
            const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_marquee", profile);
            EXPECT_NE(saved, nullptr);
            if (saved) {
                EXPECT_TRUE(windowDefEquals(*saved, e.workingWindow));
                EXPECT_EQ(saved->zones.at(0).hint.text.ru, "Первая строка\nвторая строка");
            }
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// The preview's perks panel: its own allocation at level 45 under "editor:"
// keys. A press picks a section without moving the zone or touching the
// player's allocation; the wheel scrolls the sections list.
TEST_F(ZonesTabPreviewTest, APerksZoneTakesPressesAndTheWheelOnItsOwnAllocation) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_perks", KivaUiWindowType::user_window);
    KivaUiZoneDefinition perks = probeZone("perks", 10, KivaUiZoneKind::perks);
    perks.x = 10;
    perks.y = 10;
    perks.w = 260;
    perks.h = 180;
    perks.font_id = "default";
    perks.perks_sections_fraction = 0.3f;  // the ten sections do not fit: the list scrolls
    window.zones = {perks};
    sf::FloatRect zone;
    sf::Image first, picked, scrolled;
    // Section rows: pad 4, rows of 18, gaps of 2; the left pad of a row holds
    // no text, only its background.
    auto rowTop = [&](int i) { return static_cast<int>(zone.top) + 4 + i * 20; };
    auto rowColour = [&](const sf::Image& shot, int top) {
        return shot.getPixel(static_cast<unsigned>(zone.left + 6.f), static_cast<unsigned>(top + 9));
    };
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            const sf::FloatRect tab = settingsTabRect(dialogOf(app), KivaSettingsTab::zones);
            press(app, {tab.left + tab.width / 2.f, tab.top + tab.height / 2.f});
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Vector2f o = settingsPreviewArea(app.uiEditor.settingsEditor, dialogOf(app)).origin;
            zone = {o.x + 10.f, o.y + 10.f, 260.f, 180.f};
            moveTo(app, zone.left + 200.f, zone.top + zone.height + 30.f);  // no row hovered
            return true;
        },
        [&](KivaApplication& app) {
            first = screenshot(app, "preview_perks_first.png");
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::Vector2f at{zone.left + 40.f, static_cast<float>(rowTop(1) + 9)};
            press(app, at, false);
            EXPECT_FALSE(e.zoneDragPending);  // the panel took the press
            releaseAt(app, static_cast<int>(at.x), static_cast<int>(at.y));
            EXPECT_EQ(e.workingWindow.zones[0].x, 10.f);
            EXPECT_EQ(e.workingWindow.zones[0].y, 10.f);
            EXPECT_EQ(app.game.statAllocation.selectedPerkSection, 0);
            moveTo(app, zone.left + 200.f, zone.top + zone.height + 30.f);
            return true;
        },
        [](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            picked = screenshot(app, "preview_perks_picked.png");
            sendEvent(app, wheelEventAt(zone.left + 40.f, static_cast<float>(rowTop(0) + 9), -1.f));
            moveTo(app, zone.left + 200.f, zone.top + zone.height + 30.f);
            return true;
        },
        [](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            scrolled = screenshot(app, "preview_perks_scrolled.png");
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    ASSERT_TRUE(done);
    // The first section starts selected; the press moves the selection to the
    // second; a wheel step of 24 px takes the list down past the first row.
    const sf::Color selected = rowColour(first, rowTop(0));
    const sf::Color plain = rowColour(first, rowTop(1));
    EXPECT_NE(selected, plain);
    EXPECT_EQ(rowColour(picked, rowTop(0)), plain);
    EXPECT_EQ(rowColour(picked, rowTop(1)), selected);
    EXPECT_NE(rowColour(scrolled, rowTop(1)), selected);
    EXPECT_EQ(rowColour(scrolled, rowTop(1) - 24), selected);
}

}  // namespace

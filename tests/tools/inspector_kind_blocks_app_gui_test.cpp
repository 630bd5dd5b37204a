// The zone inspector's kind-specific rows in the running client: zones
// selected in the zones tab's list by presses, the inspector scrolled by the
// wheel, and what its rows show read from screenshots.
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using InspectorKindBlocksAppTest = DemoRootAppTest;

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

// Computed anew on each call from the dialog's current place, so that a press or a scan uses the
// layout of its own frame.
KivaSettingsColumns zonesColumns(KivaApplication& app) {
    return layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(dialogOf(app)));
}

// The row is an index in the zones list. The tests use few zones, so the list needs no scrolling
// to reach them.
sf::Vector2f listRow(KivaApplication& app, int row) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    return centre(zoneListRowRect(e, zoneListRect(e, zonesColumns(app)), row));
}

void wheelDown(KivaApplication& app, sf::Vector2f p) {
    sf::Event e;
    e.type = sf::Event::MouseWheelScrolled;
    e.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
    // One notch down. The event carries a position as well, since the wheel has to turn over the
    // inspector to scroll it.
    e.mouseWheelScroll.delta = -1.f;
    e.mouseWheelScroll.x = static_cast<int>(p.x);
    e.mouseWheelScroll.y = static_cast<int>(p.y);
    sendEvent(app, e);
}

// The topmost screen row inside `area` holding a pixel that `match` takes.
using PixelMatch = std::function<bool(sf::Color)>;
// Goes through the rows from the top and returns at the first hit, so the result is the smallest
// y. The area must lie inside the screenshot, because getPixel does not check its bounds.
std::optional<float> topmostMatch(const sf::Image& shot, const sf::FloatRect& area, const PixelMatch& match) {
    for (int y = static_cast<int>(area.top); y < static_cast<int>(area.top + area.height); ++y)
        for (int x = static_cast<int>(area.left); x < static_cast<int>(area.left + area.width); ++x)
            if (match(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))) return static_cast<float>(y);
    return std::nullopt;
}

// Looks for a pixel in the inspector (all of it, or its label column) one
// screenshot a frame, turning the wheel down until it shows or the rows end;
// `found` gets its y in the inspector's content (screen y + scroll offset).
AppStep scanInspector(bool labelsOnly, PixelMatch match, std::optional<float>& found) {
    // `match` is copied into the step, but `found` is held by reference and must outlive the
    // script run.
    return [labelsOnly, match, &found](KivaApplication& app) {
        KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
        const KivaSettingsColumns c = zonesColumns(app);
        sf::FloatRect area = inspectorColumnRect(c);
        if (labelsOnly) area.width = c.labelWidth;
        const sf::Image shot = screenshot(app, "inspector_kind_scan.png");
        if (const auto y = topmostMatch(shot, area, match)) {
            // Adding the offset makes results comparable between scans that stopped at different
            // scroll positions: y 300 with the inspector scrolled by 120 gives 420.
            found = *y + e.inspectorScrollBar.offset;
            return true;
        }
        // Tested after the search, so the last screenful is looked at too. The step then ends with
        // `found` empty, which is how a test learns that nothing matched. Half a pixel allows for
        // rounding in the offset.
        if (e.inspectorScrollBar.offset + e.inspectorScrollBar.view >= e.inspectorScrollBar.content - 0.5f) return true;
        wheelDown(app, centre(inspectorColumnRect(c)));
        // Not done yet: the step runs again on a later frame, when the wheel turn has taken effect
        // and a new screenshot shows other rows.
        return false;
    };
}

AppStep selectRow(int row) {
    return [row](KivaApplication& app) {
        press(app, listRow(app, row));
        EXPECT_EQ(app.uiEditor.settingsEditor.selectedZone, row);
        // A new selection starts at the top. The scan only goes downwards, so rows above a
        // leftover offset would be missed.
        EXPECT_EQ(app.uiEditor.settingsEditor.inspectorScrollBar.offset, 0.f);
        return true;
    };
}

AppStep zonesTab() {
    return [](KivaApplication& app) {
        press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
        // Returns false until the tab is active, so the press is repeated if the first one had no
        // effect.
        return app.uiEditor.settingsEditor.activeTab == KivaSettingsTab::zones;
    };
}

TEST_F(InspectorKindBlocksAppTest, ColumnsLayoutShowsTheTwoWidthRowsAboveTheFontBlocks) {
    // The name font's colour marks the rows after the layout's own rows.
    const sf::Color marker(201, 33, 147);
    KivaUiWindowDefinition window = probeWindow("probe_entity_value", KivaUiWindowType::user_window);
    window.zones.clear();
    KivaUiZoneDefinition oneLine = probeZone("value_one_line", 20, KivaUiZoneKind::entity_value);
    oneLine.entity_value_name.text_color = makeUiColor(marker.r, marker.g, marker.b);
    // Copied from the first zone, marker colour included. The two differ in name, position and
    // layout, so the layout accounts for the shift of the marker.
    KivaUiZoneDefinition columns = oneLine;
    columns.system_name = "value_columns";
    columns.y = 60;
    columns.entity_value_layout = 2;
    window.zones = {oneLine, columns};
    // An exact match, which suits a flat colour swatch and keeps similar colours elsewhere in the
    // inspector from counting.
    const PixelMatch isMarker = [marker](sf::Color p) { return p == marker; };
    std::optional<float> oneLineY, columnsY;
    bool finished = false;
    // The tab must be open before a row can be selected, and each scan has to follow its own
    // selection, since the selection puts the scroll back to the top.
    std::vector<AppStep> steps = {openOn(window), zonesTab(),
                                  selectRow(0),   scanInspector(false, isMarker, oneLineY),
                                  selectRow(1),   scanInspector(false, isMarker, columnsY)};
    runAppScript(steps, 400, &finished);
    EXPECT_TRUE(finished);
    // Both values are dereferenced next, so the test stops here if either scan found no marker.
    ASSERT_TRUE(oneLineY && columnsY);
    // Two rows of 26 pixels each: the columns layout puts its two width rows above the marker and
    // pushes it down by 52.
    EXPECT_FLOAT_EQ(*columnsY - *oneLineY, 52.f);
}

TEST_F(InspectorKindBlocksAppTest, LinkedZoneLabelIsRedWhileAQuickInventoryCommandHasNoLinkedZone) {
    KivaUiWindowDefinition window = probeWindow("probe_linked", KivaUiWindowType::user_window);
    window.zones.clear();
    KivaUiZoneDefinition unlinked = probeZone("rows_more", 20, KivaUiZoneKind::button);
    KivaUiClickBinding rowsInc;
    // This command acts on a quick inventory zone, so the button needs a linked zone to name its
    // target.
    rowsInc.act.client_cmd = "game:inventory_quick_rows_inc";
    unlinked.clicks.push_back(rowsInc);
    KivaUiZoneDefinition linked = unlinked;
    linked.system_name = "rows_more_linked";
    linked.y = 60;
    linked.linked_zone = "rows_more";
    window.zones = {unlinked, linked};
    // The red is that of text, whose edges blend with the background, so the match allows 12 per
    // channel.
    const PixelMatch isRed = [](sf::Color p) { return near(p, {220, 80, 80}, 12); };
    std::optional<float> unlinkedRed, linkedRed;
    bool finished = false;
    // Both scans look at the label column alone, so a red value or swatch beside it cannot be
    // taken for the label.
    std::vector<AppStep> steps = {openOn(window), zonesTab(),
                                  selectRow(0),   scanInspector(true, isRed, unlinkedRed),
                                  selectRow(1),   scanInspector(true, isRed, linkedRed)};
    runAppScript(steps, 400, &finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(unlinkedRed.has_value());
    // An empty result counts because the scan gives up only at the end of the rows, and `finished`
    // confirms that it got there.
    EXPECT_FALSE(linkedRed.has_value());
}

}  // namespace

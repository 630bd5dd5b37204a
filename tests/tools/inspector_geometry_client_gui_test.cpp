// The zone inspector's position and anchor rows in the running client: zones
// selected in the zones tab's list show their shared x or "—", a mixed x
// starts no edit, an anchor chosen from its drop-down adds the limit rows
// above the label row, and the saved window keeps what the rows set.
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_dialog_routing.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"
#include "widgets/list_box.hpp"
#include "widgets/widget_clock.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using K = KivaUiZoneKind;

// The key-state source is set through a free function and outlives a test, so the fixture clears
// it once more before the base teardown. Without that, a throw inside pressListRow's Control press
// would leave Control held down for the tests that run after it.
class InspectorGeometryClientTest : public DemoRootAppTest {
protected:
    void TearDown() override {
        setWidgetKeyStateSource({});
        DemoRootAppTest::TearDown();
    }
};

// Laid out afresh on each call from the live editor and dialog, so the rectangles taken from it
// follow the current state. Ask again in each step rather than keeping a result across presses.
KivaSettingsColumns columnsOf(KivaApplication& app) {
    return layoutSettingsColumns(app.uiEditor.settingsEditor, previewPanelRect(dialogOf(app)));
}

sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

// Control is not sent as a key event. The widgets ask a key-state source, and for the length of
// this one press that source answers yes for LControl alone. It is cleared right after the press,
// or later presses would extend the selection instead of replacing it.
void pressListRow(KivaApplication& app, int row, bool control = false) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    const sf::Vector2f p = centre(zoneListRowRect(e, zoneListRect(e, columnsOf(app)), row));
    if (control) setWidgetKeyStateSource([](int key) { return key == sf::Keyboard::LControl; });
    press(app, p);
    setWidgetKeyStateSource({});
}

// The field box of the section's row `row` for the selected zone: the
// section starts where the identity rows end.
sf::FloatRect sectionRow(KivaApplication& app, int row) {
    // The walk itself works out where the identity rows end, so the helper holds for zones whose
    // kind or binding gives them a different number of those rows. A zone must be selected, since
    // the result of selectedZoneDef is dereferenced unchecked.
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    const KivaSettingsColumns c = columnsOf(app);
    const sf::FloatRect panel = inspectorColumnRect(c);
    const sf::FloatRect values = inspectorValueColumn(e, c);
    KivaInspectorWalk w(e, *selectedZoneDef(e));
    w.mode = KivaInspectorMode::Press;
    w.taken = true;  // only the rows' places are wanted
    w.view = panel;
    w.contentBottom = panel.top + values.height;
    // The first row starts 8 px under the panel's top, moved up by the scroll offset, so the boxes
    // match what is on screen after scrolling too.
    w.y = panel.top + 8.f - e.inspectorScrollBar.offset;
    walkIdentityRows(w);
    // The walk has left w.y at the top of the section's row 0. Rows step by 26 px and a box is 22
    // px tall, so row 10 starts 260 px further down.
    return {values.left, w.y + 26.f * static_cast<float>(row), values.width, 22.f};
}

// The pixels of a box, compared with another box of the same size.
bool sameBox(const sf::Image& a, const sf::FloatRect& ra, const sf::Image& b, const sf::FloatRect& rb) {
    for (unsigned dy = 1; dy + 1 < static_cast<unsigned>(ra.height); ++dy)
        for (unsigned dx = 1; dx + 1 < 60; ++dx)
            if (a.getPixel(static_cast<unsigned>(ra.left) + dx, static_cast<unsigned>(ra.top) + dy) !=
                b.getPixel(static_cast<unsigned>(rb.left) + dx, static_cast<unsigned>(rb.top) + dy))
                return false;
    return true;
}

// Coordinates are cut to whole pixels. The point has to lie inside the shot, because
// sf::Image::getPixel does not check its arguments.
sf::Color pixelAt(const sf::Image& shot, sf::Vector2f p) {
    return shot.getPixel(static_cast<unsigned>(p.x), static_cast<unsigned>(p.y));
}

// A point of the open drop-down's row `row`.
sf::Vector2f dropdownRowPoint(KivaListBox& box, int row) {
    // The row is found by asking the list's own hit test every 2 px down the box, 20 px in from
    // its left edge, so no row height is assumed here. The first matching y is at the row's upper
    // edge, hence the 3 px added to land inside it.
    const sf::FloatRect r = listBoxRect(box);
    for (float y = r.top + 1.f; y < r.top + r.height; y += 2.f) {
        const KivaListBoxHit hit = hitTestListBox(box, r.left + 20.f, y);
        if (hit.code == 4 && hit.row == row) return {r.left + 20.f, y + 3.f};
    }
    // No such row: the point lies outside the window, so the press picks nothing and the caller's
    // expectations fail.
    return {-100.f, -100.f};
}

TEST_F(InspectorGeometryClientTest, SharedAndMixedPositionsAndAnAnchorAddingTheLimitRows) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_geometry", KivaUiWindowType::user_window);
    KivaUiZoneDefinition a = probeZone("zone_a", 10, K::label), b = probeZone("zone_b", 50, K::label),
                         c = probeZone("zone_c", 90, K::label), d = probeZone("zone_d", 130, K::label);
    // Zones a and b are 0.004 apart and count as one x, while a and c are 0.016 apart and count as
    // mixed. Zone d's -3.7 tells truncation toward zero (-3) from rounding down (-4).
    a.x = 10.004f;
    b.x = 10.f;
    b.w = 150.f;  // b disagrees with a on w only
    c.x = 10.02f;
    d.x = -3.7f;
    window.zones = {a, b, c, d};
    sf::Image single, shared;
    sf::FloatRect labelBefore;
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
            EXPECT_EQ(app.uiEditor.settingsEditor.activeTab, KivaSettingsTab::zones);
            pressListRow(app, 0);
            return true;
        },
        [&](KivaApplication& app) {
            // Shot before the Control press, so it shows zone a alone and serves as the reference.
            // The pair is shot in the next step, once the new selection has been drawn.
            single = screenshot(app, "inspector_geometry_single.png");
            pressListRow(app, 1, true);
            EXPECT_EQ(validSelectedZoneIndices(app.uiEditor.settingsEditor).size(), 2u);
            return true;
        },
        [&](KivaApplication& app) {
            // 10.004 and 10.0 show the one x of zone a alone; w differs.
            shared = screenshot(app, "inspector_geometry_shared.png");
            EXPECT_TRUE(sameBox(shared, sectionRow(app, 0), single, sectionRow(app, 0)));
            EXPECT_FALSE(sameBox(shared, sectionRow(app, 2), single, sectionRow(app, 2)));
            pressListRow(app, 1, true);
            // Zone c joins zone a, so the selected x values now include 10.02 and 10.004.
            pressListRow(app, 2, true);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // 10.02 and 10.0: x shows what the mixed w showed, and starts no edit.
            const sf::Image mixed = screenshot(app, "inspector_geometry_mixed.png");
            // The reference is the w row of the earlier shot, already known to differ from a plain
            // value. Its place is computed now but read from the old image, which works as long as
            // neither the scroll nor the identity rows have changed in between.
            EXPECT_TRUE(sameBox(mixed, sectionRow(app, 0), shared, sectionRow(app, 2)));
            press(app, centre(sectionRow(app, 0)));
            // An activeFieldId of 0 means that no text field is being edited.
            EXPECT_EQ(e.activeFieldId, 0);
            pressListRow(app, 3);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            press(app, centre(sectionRow(app, 0)));
            EXPECT_EQ(e.activeFieldId, 17);
            EXPECT_EQ(e.fieldEditor.text, "-3");
            // Kept before the anchor is set. Rows 0 to 3 are x, y, w and h and rows 4 to 9 the six
            // anchors, so the label is row 10 for now.
            labelBefore = sectionRow(app, 10);
            const sf::FloatRect anchorL = sectionRow(app, 6);
            // Pressed near the left end, where the anchor's kind is chosen. The right end of the
            // same row belongs to the edge drop-down once the anchor is a window one.
            press(app, {anchorL.left + 10.f, anchorL.top + 11.f});
            EXPECT_TRUE(e.dropdown.open);
            EXPECT_EQ(e.dropdownOpenType, 58);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            press(app, dropdownRowPoint(e.dropdown, 1));  // "окно"
            EXPECT_EQ(e.workingWindow.zones[3].anchor_l.kind, KivaUiAnchorKind::win);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::Image shot = screenshot(app, "inspector_geometry_anchored.png");
            // keep_aspect now sits where the label row was three rows above the new label row.
            const sf::FloatRect keep = sectionRow(app, 13);
            // Read 3 px under the top of the switch, in its fill. This is the fill while off; the
            // shot after the flip expects {60, 100, 70} at the same point.
            EXPECT_TRUE(near(pixelAt(shot, {keep.left + 36.f, keep.top + 3.f}), {70, 55, 55}));
            // Four added rows of 26 px make 104. Both places come from sectionRow's fixed step, so
            // this line only shows that the section's start has not moved; that the label really
            // sits in row 14 is shown by the press below, which starts field 16.
            EXPECT_EQ(sectionRow(app, 14).top - labelBefore.top, 104.f);
            press(app, {keep.left + 36.f, keep.top + 11.f});
            EXPECT_TRUE(e.workingWindow.zones[3].keep_aspect);
            press(app, centre(sectionRow(app, 14)));
            EXPECT_EQ(e.activeFieldId, 16);
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Image shot = screenshot(app, "inspector_geometry_keep_aspect.png");
            const sf::FloatRect keep = sectionRow(app, 13);
            EXPECT_TRUE(near(pixelAt(shot, {keep.left + 36.f, keep.top + 3.f}), {60, 100, 70}));
            // This bottom bar button saves, so the profile is read back from disk right after the
            // press.
            press(app, centre(layoutBottomBar(dialogOf(app), app.defaultFont).rects[4]));
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_geometry", profile);
            EXPECT_NE(saved, nullptr);
            // ASSERT macros return void and cannot be used in a step that returns bool, so null
            // and the zone count are guarded by hand before indexing.
            if (saved && saved->zones.size() == 4) {
                EXPECT_EQ(saved->zones[3].anchor_l.kind, KivaUiAnchorKind::win);
                EXPECT_TRUE(saved->zones[3].keep_aspect);
                // Zone c was selected while x showed as mixed and was pressed. Its stored 10.02
                // must reach the file neither truncated nor replaced by another zone's value.
                EXPECT_NEAR(saved->zones[2].x, 10.02f, 0.001f);
            }
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    // Only the last step sets the flag, so a script that stops early fails here instead of passing
    // with its remaining expectations never run.
    EXPECT_TRUE(done);
}

// A label being typed keeps its TR button: the press opens the label's
// translations with the typed text committed, instead of placing the caret.
TEST_F(InspectorGeometryClientTest, TheTrButtonOfATypedLabelOpensItsTranslations) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_label_tr", KivaUiWindowType::user_window);
    window.zones = {probeZone("zone_a", 10, K::label)};
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            press(app, centre(settingsTabRect(dialogOf(app), KivaSettingsTab::zones)));
            pressListRow(app, 0);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // The zone has no anchor, so the label is still row 10.
            press(app, centre(sectionRow(app, 10)));
            EXPECT_EQ(e.activeFieldId, 16);
            typeText(app, "Hi");
            // The button's place is derived from the rectangle of the field being edited, so the
            // label must be active before this line.
            press(app, centre(translationButtonRect(e.activeFieldRect)));
            EXPECT_TRUE(e.translationOpen);
            // Field 3 stands for the label's translations. The two checks after it show that the
            // edit was ended and its text stored in the zone before the dialog took over.
            EXPECT_EQ(e.translationField, 3);
            EXPECT_EQ(e.activeFieldId, 0);
            EXPECT_EQ(e.workingWindow.zones[0].label, "Hi");
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(e.translationOpen);
            done = true;
            return true;
        },
    };
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

}  // namespace

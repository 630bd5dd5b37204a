// The zone inspector's kind-specific rows drawn off screen: the linked zone
// warning, the derived group colour and the small marks' looks.
#include "tools/ui_editor/inspector/inspector_small_widgets.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "ui/runtime/tables/ui_table_view.hpp"

#include "widgets/gui_fixture.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tavri::test;

namespace {

using K = KivaUiZoneKind;

constexpr float kFieldX = 150.f;
constexpr float kTop = 20.f;

class InspectorKindDrawTest : public GuiTest {
protected:
    KivaUiWindowSettingsEditor editor;

    // Draws the blocks with their first row at `top`.
    void drawBlocks(const KivaUiZoneDefinition& zone, float top = kTop) {
        editor.workingWindow.zones = {zone};
        editor.selectedZone = 0;
        editor.selectedZones = {0};
        KivaInspectorWalk w(editor, editor.workingWindow.zones[0]);
        w.mode = KivaInspectorMode::Draw;
        w.zoneIndex = 0;
        w.target = &rt;
        w.drawText = drawText;
        w.font = &font;
        w.mouse = {-100.f, -100.f};
        w.view = {0.f, 0.f, 420.f, 480.f};
        w.contentBottom = 480.f;
        w.fieldX = kFieldX;
        w.fieldWidth = 260.f;
        w.y = top;
        rt.clear(sf::Color::Black);
        walkKindBlocks(w);
    }
    // Pixels close to `c` in the label column of row `row`.
    int labelPixels(int row, sf::Color c) const {
        int n = 0;
        const unsigned top = static_cast<unsigned>(kTop + 26.f * static_cast<float>(row));
        for (unsigned y = top; y < top + 22; ++y)
            for (unsigned x = 0; x < static_cast<unsigned>(kFieldX) - 4; ++x)
                if (near(at(x, y), c, 12)) ++n;
        return n;
    }
};

TEST_F(InspectorKindDrawTest, LinkedZoneIsFlaggedRedWhileAQuickInventoryCommandLacksIt) {
    const sf::Color red(220, 80, 80), outline(200, 70, 70), plain(170, 180, 200);
    struct Case {
        K kind;
        bool onOffList;
        const char* command;
        const char* linked;
        bool flagged;
    };
    const Case cases[] = {
        {K::button, false, "game:inventory_quick_rows_inc", "", true},
        {K::button, false, "game:inventory_quick_rows_inc", "bag", false},
        {K::button, false, "game:open_bag", "", false},
        {K::button_on_off, true, "game:inventory_quick_scroll_left", "", true},
    };
    for (const Case& c : cases) {
        KivaUiZoneDefinition z;
        z.kind = c.kind;
        z.linked_zone = c.linked;
        KivaUiClickBinding b;
        b.act.client_cmd = c.command;
        (c.onOffList ? z.off.clicks : z.clicks).push_back(b);
        drawBlocks(z);
        capture(std::string("inspector_linked_zone_") + (c.flagged ? "flagged" : "plain"));
        SCOPED_TRACE(c.command + std::string(" linked '") + c.linked + "'");
        EXPECT_EQ(labelPixels(0, red) > 0, c.flagged);
        EXPECT_EQ(labelPixels(0, plain) > 0, !c.flagged);
        // The box's left edge, halfway down.
        EXPECT_EQ(at(static_cast<unsigned>(kFieldX), static_cast<unsigned>(kTop + 11.f)) == outline, c.flagged);
    }
}

TEST_F(InspectorKindDrawTest, GroupRowSwatchShowsTheColourTheGroupRowsGet) {
    KivaUiZoneDefinition z;
    z.kind = K::table_content;
    z.table_content_header_bg = makeUiColor(100, 140, 200);
    const KivaUiColor derived = tableGroupRowColor(z);
    ASSERT_TRUE(derived.set);
    // Row 19, after the background row and eighteen table rows, is group_bg: drawn at y 120.
    drawBlocks(z, 120.f - 26.f * 19);
    capture("inspector_table_group_bg");
    const sf::Color shown = at(static_cast<unsigned>(kFieldX + 40.f), 131);
    EXPECT_TRUE(near(shown, sf::Color(derived.r, derived.g, derived.b)))
        << int(shown.r) << "," << int(shown.g) << "," << int(shown.b);
}

TEST_F(InspectorKindDrawTest, SmallMarksShowTheirState) {
    drawMoveArrowButton(rt, {10.f, 10.f, 18.f, 18.f}, true, true);
    drawMoveArrowButton(rt, {40.f, 10.f, 18.f, 18.f}, false, false);
    drawBorderWithoutGraphicToggle(rt, {70.f, 10.f, 22.f, 22.f}, true);
    drawLabelWithoutGraphicToggle(rt, {100.f, 10.f, 22.f, 22.f}, true);
    drawLabelWithoutGraphicToggle(rt, {130.f, 10.f, 22.f, 22.f}, false);
    drawNegateToggleButton(rt, drawText, {160.f, 10.f, 22.f, 22.f}, true);
    capture("inspector_small_marks");
    // Arrow buttons: fill at a corner, the glyph at the centre.
    EXPECT_TRUE(near(at(12, 12), {50, 60, 78}));
    EXPECT_TRUE(near(at(19, 19), {230, 235, 245}));
    EXPECT_TRUE(near(at(42, 12), {40, 44, 52}));
    EXPECT_TRUE(near(at(49, 19), {120, 125, 135}));
    // The up arrow's tip row is narrow, its base row wide; the down arrow the other way round.
    EXPECT_TRUE(near(at(15, 21), {230, 235, 245}));
    EXPECT_FALSE(near(at(15, 16), {230, 235, 245}));
    EXPECT_TRUE(near(at(45, 16), {120, 125, 135}));
    // The border mark on: its inner frame's corner strokes.
    EXPECT_TRUE(near(at(77, 15), {200, 210, 225}));
    EXPECT_TRUE(near(at(72, 12), {58, 78, 108}, 8));
    // The label mark: the T's stem, and the cross only while on.
    EXPECT_TRUE(near(at(115, 24), {220, 225, 235}));
    EXPECT_TRUE(near(at(145, 24), {220, 225, 235}));
    int crossOn = 0, crossOff = 0;
    for (unsigned y = 14; y < 24; ++y)
        for (unsigned x = 0; x < 16; ++x) {
            crossOn += near(at(100 + x, y), {220, 90, 90}, 20) ? 1 : 0;
            crossOff += near(at(130 + x, y), {220, 90, 90}, 20) ? 1 : 0;
        }
    EXPECT_GT(crossOn, 0);
    EXPECT_EQ(crossOff, 0);
    // The negate button on: the on fill around its text.
    EXPECT_TRUE(near(at(180, 29), {58, 78, 108}, 8));
}

}  // namespace

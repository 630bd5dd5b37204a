// The perks zone's style rows in the inspector's press walk: every row's
// press reaches its drop-down, text field, colour or graphic target or flag;
// the block's height; rows outside the view take nothing; flags over a
// disagreeing selection stay as they are.
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

constexpr float kTop = 8.f;
constexpr float kFieldX = 150.f;

KivaUiZoneDefinition perksZone(const std::string& name) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.kind = KivaUiZoneKind::perks;
    return z;
}

// An editor on a window with two perks zones, the first selected.
KivaUiWindowSettingsEditor perksEditor() {
    KivaUiWindowSettingsEditor e;
    KivaUiWindowDefinition w;
    w.system_name = "perks_window";
    w.zones.push_back(perksZone("perks_a"));
    w.zones.push_back(perksZone("perks_b"));
    openWindowSettingsEditor(e, w, false, false);
    selectSingleZone(e, 0);
    return e;
}

// Walks the block in press mode with the pointer `dx` into the field column
// of row `row` (0 is the block's first row); the view shows [viewTop, viewBottom].
KivaInspectorWalk pressRow(KivaUiWindowSettingsEditor& e, int row, float dx, float viewTop = 0.f,
                           float viewBottom = 2000.f) {
    KivaInspectorWalk w(e, e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)]);
    w.mode = KivaInspectorMode::Press;
    w.zoneIndex = e.selectedZone;
    w.view = {0.f, viewTop, 400.f, viewBottom - viewTop};
    w.contentBottom = viewBottom;
    w.labelX = 0.f;
    w.fieldX = kFieldX;
    w.fieldWidth = 240.f;
    w.y = kTop;
    w.pointer = {kFieldX + dx, kTop + 26.f * static_cast<float>(row) + 11.f};
    w.dialog = {0.f, 0.f, 1600.f, 900.f};
    w.screen = {1600, 900};
    buildPerksStyleRows(w);
    return w;
}

enum class Opens { Dropdown, Text, Colour, Graphic };

struct RowCase {
    int row;
    float dx;
    Opens opens;
    int id;
};

TEST(InspectorPerksRows, EveryRowOpensItsEditor) {
    const RowCase cases[] = {
        {0, 10.f, Opens::Dropdown, 31},  {1, 10.f, Opens::Dropdown, 36}, {1, 149.f, Opens::Colour, 39},
        {2, 200.f, Opens::Dropdown, 32}, {3, 40.f, Opens::Dropdown, 37}, {3, 140.f, Opens::Colour, 40},
        {5, 159.f, Opens::Colour, 41},   {6, 0.f, Opens::Dropdown, 34},  {8, 5.f, Opens::Dropdown, 35},
        {9, 55.f, Opens::Dropdown, 40},  {9, 150.f, Opens::Colour, 43},  {10, 5.f, Opens::Text, 62},
        {11, 100.f, Opens::Text, 63},    {14, 5.f, Opens::Text, 66},     {17, 239.f, Opens::Text, 69},
        {22, 5.f, Opens::Colour, 44},    {24, 120.f, Opens::Colour, 46}, {31, 5.f, Opens::Colour, 53},
        {32, 5.f, Opens::Dropdown, 41},  {33, 5.f, Opens::Graphic, 13},  {35, 5.f, Opens::Graphic, 15},
        {36, 230.f, Opens::Graphic, 16},
    };
    for (const RowCase& c : cases) {
        SCOPED_TRACE("row " + std::to_string(c.row) + " dx " + std::to_string(c.dx));
        KivaUiWindowSettingsEditor e = perksEditor();
        const KivaInspectorWalk w = pressRow(e, c.row, c.dx);
        EXPECT_TRUE(w.taken);
        switch (c.opens) {
            case Opens::Dropdown:
                EXPECT_TRUE(e.dropdown.open);
                EXPECT_EQ(e.dropdownOpenType, c.id);
                EXPECT_NEAR(e.dropdown.anchorRect.top, kTop + 26.f * c.row, 0.01f);
                break;
            case Opens::Text:
                EXPECT_EQ(e.activeFieldId, c.id);
                break;
            case Opens::Colour:
                EXPECT_TRUE(e.colorPickerOpen);
                EXPECT_EQ(e.colorTargetType, c.id);
                EXPECT_EQ(e.activeFieldId, 0);
                break;
            case Opens::Graphic:
                EXPECT_TRUE(e.graphicDialogOpen);
                EXPECT_EQ(e.graphicTargetType, c.id);
                EXPECT_EQ(e.activeFieldId, 0);
                break;
        }
    }
}

TEST(InspectorPerksRows, TheBlockIsThirtySevenRowsAndAPressOutsideItTakesNothing) {
    KivaUiWindowSettingsEditor e = perksEditor();
    // Below the last row, and in the gaps between the size box and the style buttons.
    for (const auto& [row, dx] : {std::pair{37, 5.f}, std::pair{1, 57.f}, std::pair{1, 163.f}}) {
        const KivaInspectorWalk w = pressRow(e, row, dx);
        EXPECT_FALSE(w.taken) << row << " " << dx;
        EXPECT_FLOAT_EQ(w.y, kTop + 37.f * 26.f);
    }
    EXPECT_FALSE(e.dropdown.open);
    EXPECT_FALSE(e.colorPickerOpen);
    EXPECT_EQ(e.activeFieldId, 0);
}

TEST(InspectorPerksRows, ScrolledToOneRowOnlyThatRowTakesPresses) {
    // Only the selected section's background colour (block row 24) is in
    // view; rows above the view are outside the inspector, the caller's test.
    const float top = kTop + 26.f * 24.f;
    KivaUiWindowSettingsEditor e = perksEditor();
    for (int row : {25, 26, 36}) EXPECT_FALSE(pressRow(e, row, 5.f, top, top + 22.f).taken) << row;
    EXPECT_FALSE(e.colorPickerOpen);
    EXPECT_FALSE(e.graphicDialogOpen);
    EXPECT_TRUE(pressRow(e, 24, 5.f, top, top + 22.f).taken);
    EXPECT_EQ(e.colorTargetType, 46);
}

TEST(InspectorPerksRows, StyleButtonsFlipTheStyleOfTheirRow) {
    struct StyleCase {
        int row;
        float dx;
        KivaUiTextStyle KivaUiZoneDefinition::*style;
        bool KivaUiTextStyle::*flag;
    };
    const StyleCase cases[] = {
        {1, 62.f, &KivaUiZoneDefinition::perks_section, &KivaUiTextStyle::bold},
        {3, 90.f, &KivaUiZoneDefinition::perks_level, &KivaUiTextStyle::italic},
        {9, 133.f, &KivaUiZoneDefinition::perks_apply, &KivaUiTextStyle::underline},
    };
    for (const StyleCase& c : cases) {
        KivaUiWindowSettingsEditor e = perksEditor();
        const KivaUiZoneDefinition before = e.workingWindow.zones[0];
        EXPECT_TRUE(pressRow(e, c.row, c.dx).taken);
        const KivaUiZoneDefinition& z = e.workingWindow.zones[0];
        EXPECT_TRUE((z.*c.style).*c.flag) << c.row;
        // The other flags of the style stay.
        for (bool KivaUiTextStyle::*f : {&KivaUiTextStyle::bold, &KivaUiTextStyle::italic, &KivaUiTextStyle::underline})
            if (f != c.flag) {
                EXPECT_EQ((z.*c.style).*f, (before.*c.style).*f);
            }
        EXPECT_TRUE(pressRow(e, c.row, c.dx).taken);
        EXPECT_FALSE((e.workingWindow.zones[0].*c.style).*c.flag);
    }
}

TEST(InspectorPerksRows, FlagRowsFlipEverySelectedZoneOnlyWhenTheyAgree) {
    struct FlagCase {
        int row;
        bool KivaUiZoneDefinition::*flag;
    };
    const FlagCase cases[] = {
        {18, &KivaUiZoneDefinition::perks_show_apply},
        {19, &KivaUiZoneDefinition::perks_show_chosen},
        {20, &KivaUiZoneDefinition::perks_hide_chosen_if_tight},
        {21, &KivaUiZoneDefinition::perks_row_hover},
    };
    for (const FlagCase& c : cases) {
        KivaUiWindowSettingsEditor e = perksEditor();
        e.selectedZones = {0, 1};
        auto& a = e.workingWindow.zones[0];
        auto& b = e.workingWindow.zones[1];
        // Agreeing: both flip, also with a text field pending.
        const bool was = a.*c.flag;
        b.*c.flag = was;
        e.activeFieldId = 62;
        EXPECT_TRUE(pressRow(e, c.row, 10.f).taken);
        EXPECT_EQ(e.activeFieldId, 0);
        EXPECT_EQ(a.*c.flag, !was) << c.row;
        EXPECT_EQ(b.*c.flag, !was) << c.row;
        // Disagreeing: the press is taken and nothing changes.
        b.*c.flag = was;
        EXPECT_TRUE(pressRow(e, c.row, 10.f).taken);
        EXPECT_EQ(a.*c.flag, !was) << c.row;
        EXPECT_EQ(b.*c.flag, was) << c.row;
        // Beyond the 72 px button the row takes nothing.
        EXPECT_FALSE(pressRow(e, c.row, 80.f).taken);
    }
}

}  // namespace

// Window and zone records, their enumerations and text names.
#include "ui/model/layout_overrides.hpp"
#include "ui/model/window_definition.hpp"

#include <gtest/gtest.h>

// Some defaults are also part of the file format: the writer leaves out game_pad_mode when it is
// both, so a changed default would change what files without the key mean. A tab_index of -1
// stands for no page.
TEST(UiRecords, NewZoneAndWindowDefaults) {
    KivaUiZoneDefinition z;
    EXPECT_EQ(z.kind, KivaUiZoneKind::button);
    EXPECT_EQ(z.x, 0);
    EXPECT_EQ(z.w, 50);
    EXPECT_EQ(z.h, 50);
    EXPECT_EQ(z.font_px, 14);
    EXPECT_EQ(z.align, 4);
    EXPECT_TRUE(z.show_borders);
    EXPECT_TRUE(z.interactive);
    EXPECT_EQ(z.inventory_cols, 6);
    EXPECT_EQ(z.inventory_rows, 1);
    EXPECT_EQ(z.tab_index, -1);
    EXPECT_EQ(z.hint.font_px, 11);
    EXPECT_TRUE(z.hint.text_color.set);

    KivaUiWindowDefinition w;
    EXPECT_EQ(w.type, KivaUiWindowType::user_window);
    EXPECT_EQ(w.width, 320);
    EXPECT_EQ(w.height, 240);
    EXPECT_EQ(w.opacity, 235);
    EXPECT_EQ(w.game_pad_mode, KivaUiGamePadMode::both);
    EXPECT_EQ(w.max_copies, 3);
    EXPECT_EQ(w.preview_rarity, 2);
}

// Zones and their tab pages are held by value at each level, so changing the copy, even two levels
// down, must leave the source as it was.
TEST(UiRecords, WindowCopyOwnsItsZones) {
    KivaUiWindowDefinition w;
    w.zones.resize(3);
    w.zones[1].label = "a";
    KivaUiWindowDefinition copy = w;
    copy.zones[1].label = "b";
    copy.zones[1].tab_pages.resize(1);
    copy.zones[1].tab_pages[0].zones.resize(2);
    EXPECT_EQ(w.zones[1].label, "a");
    EXPECT_TRUE(w.zones[1].tab_pages.empty());
    ASSERT_EQ(copy.zones.size(), 3u);
}

TEST(UiRecords, NamesOfEnumerations) {
    EXPECT_EQ(windowTypeFromName("FORGE"), KivaUiWindowType::forge);
    // An unknown or empty name gives user_window, and case is ignored, as FORGE shows.
    for (const char* n : {"user_window", "other", ""})
        EXPECT_EQ(windowTypeFromName(n), KivaUiWindowType::user_window) << n;
    EXPECT_STREQ(windowTypeName(static_cast<KivaUiWindowType>(30)), "user_window");
    EXPECT_EQ(placementFromName("Center"), KivaUiWindowPlacement::center);
    EXPECT_EQ(placementFromName("middle"), KivaUiWindowPlacement::center);
    EXPECT_EQ(placementFromName("BOTTOM_OF_GAME"), KivaUiWindowPlacement::bottom_of_game);
    EXPECT_STREQ(placementName(static_cast<KivaUiWindowPlacement>(99)), "center");
    EXPECT_EQ(reopenPolicyFromName("COPY"), KivaUiReopenPolicy::copy);
    EXPECT_EQ(reopenPolicyFromName("close"), KivaUiReopenPolicy::toggle);

    // Reading accepts older or alternative words for some kinds, in any case, while a misspelt
    // name ends up as button.
    EXPECT_EQ(parseZoneKindName("HP_BAR"), KivaUiZoneKind::progress_bar);
    EXPECT_EQ(parseZoneKindName("Settings_Option"), KivaUiZoneKind::button_on_off);
    EXPECT_EQ(parseZoneKindName("buton"), KivaUiZoneKind::button);
    // 51 and -1 lie just outside the valid range 0 to 50, so both ends of the name lookup are
    // tested.
    EXPECT_STREQ(zoneKindName(static_cast<KivaUiZoneKind>(51)), "button");
    EXPECT_STREQ(zoneKindName(static_cast<KivaUiZoneKind>(-1)), "button");
    EXPECT_STREQ(zoneKindName(KivaUiZoneKind::string_list), "string_list");
    EXPECT_FALSE(zoneKindHasClickBindings(KivaUiZoneKind::title));
    EXPECT_FALSE(zoneKindHasClickBindings(KivaUiZoneKind::chat_all));
    EXPECT_FALSE(zoneKindHasClickBindings(KivaUiZoneKind::tabs));
    EXPECT_TRUE(zoneKindHasClickBindings(KivaUiZoneKind::friends_list));
    EXPECT_FALSE(zoneKindHasClickBindings(KivaUiZoneKind::auto_fish_filter));
}

TEST(UiRecords, ColoursCompareWithoutAlpha) {
    KivaUiColor a = makeUiColor(10, 20, 30), b = a;
    b.a = 7;
    EXPECT_TRUE(colorEquals(a, b));
    // The set flag takes part in the comparison although alpha does not: equal channels are not
    // enough.
    b.set = false;
    EXPECT_FALSE(colorEquals(a, b));
}

TEST(UiRecords, DesignHash) {
    // The expected values are those of 64-bit FNV-1a, printed as 16 lowercase hex digits. Empty
    // input gives the algorithm's starting value.
    EXPECT_EQ(formatHash64(fnv1a64("abc")), "e71fa2190541574b");
    EXPECT_EQ(formatHash64(fnv1a64("")), "cbf29ce484222325");
    KivaUiWindowDefinition w;
    // Fixes the text that is hashed, beginning with placement, width and height. Reordering fields
    // or changing a default here changes the hash of existing designs.
    EXPECT_EQ(windowDesignHashText(w), "center|320|240|0|0|0|0|00000|0||0|0|0,0,0,0|2");
    const std::string h = windowDesignHash(w);
    EXPECT_EQ(h.size(), 16u);
    w.width = 321;
    EXPECT_NE(windowDesignHash(w), h);
}

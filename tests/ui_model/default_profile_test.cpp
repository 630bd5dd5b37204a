// The built-in default profile and the zone presets it is made of.
#include "support/demo_root.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui_model/ui_model_fixtures.hpp"

#include <gtest/gtest.h>

#include <algorithm>

using namespace tavri::test;

// Checks the built-in profile and the preset helpers behind it by comparing built windows and
// zones with exact numbers. The profile tests build layouts for two screen sizes and also read the
// stored default profile of a demo root. The preset tests apply defaults to hand-made zones and
// look up windows, with archived entries and unusual sizes as the edge cases. Profiles and zones
// are often changed between checks, so the order of the statements matters.
TEST(DefaultProfile, WindowsOrdersAndRectangles) {
    const KivaUiProfile p = buildDefaultInterfaceProfile(1600, 900);
    const char* names[] = {"game_area", "side_panel",  "spell_bar",    "settings",    "stats",        "equip",
                           "spellbook", "ground_loot", "player_depot", "guild_depot", "full_minimap", "combat_quit"};
    // Pairs with names by position. The loop indexes the window list directly, so both the place
    // in the list and the order value are fixed.
    const int orders[] = {0, 1, 2, 50, 60, 61, 62, 63, 64, 65, 70, 80};
    ASSERT_EQ(p.windows.size(), 12u);
    for (int i = 0; i < 12; ++i) {
        EXPECT_EQ(p.windows[i].system_name, names[i]);
        EXPECT_EQ(p.windows[i].order, orders[i]);
    }
    const auto* game = window(p, "game_area");
    // The game area is the screen less 220 in width and 160 in height: 1600 - 220 = 1380 and 900 -
    // 160 = 740. The side panel starts at that x and the spell bar at that y.
    EXPECT_EQ(game->width, 1380);
    EXPECT_EQ(game->height, 740);
    EXPECT_TRUE(game->zones.empty());
    const auto* side = window(p, "side_panel");
    EXPECT_EQ(side->fixed_x, 1380);
    EXPECT_EQ(side->height, 900);
    EXPECT_EQ(side->placement, KivaUiWindowPlacement::right_of_game);
    const auto* bar = window(p, "spell_bar");
    EXPECT_EQ(bar->fixed_y, 740);
    EXPECT_EQ(bar->zones[0].w, 1380);
    // Zone 0 spans the bar and the other twelve are slots 44 apart: the first is at 40 and the
    // last at 40 + 11 * 44 = 524.
    ASSERT_EQ(bar->zones.size(), 13u);
    EXPECT_EQ(bar->zones[1].x, 40);
    EXPECT_EQ(bar->zones[12].x, 524);
    EXPECT_EQ(bar->zones[12].label, "12");
    EXPECT_EQ(bar->zones[12].anchor_l.kind, KivaUiAnchorKind::none);
    EXPECT_EQ(window(p, "stats")->zones[1].x, 444);
    EXPECT_EQ(window(p, "equip")->zones[1].x, 304);
    EXPECT_EQ(window(p, "spellbook")->zones[1].x, 424);
    EXPECT_FALSE(window(p, "ground_loot")->placement_full_window);
    EXPECT_EQ(window(p, "guild_depot")->zones[0].inventory_rows, 9);
    const auto* quit = window(p, "combat_quit");
    EXPECT_TRUE(quit->modal);
    EXPECT_EQ(quit->zones.size(), 5u);
    EXPECT_EQ(quit->zones[3].clicks[0].act.client_cmd, "game:combat_quit_confirm");
    // Relies on the minimap being the side panel's last zone and having at least one binding,
    // since the pointer is read without a check.
    const auto* mm = window(p, "side_panel")->zones.back().clicks.data();
    EXPECT_FALSE(mm->click_sound);
    EXPECT_EQ(mm->act.open_window, "full_minimap");

    // On a small screen the subtraction would give 180 by 140, so the minimum of 320 by 240
    // applies. The side panel keeps the full screen height of 300.
    const KivaUiProfile small = buildDefaultInterfaceProfile(400, 300);
    EXPECT_EQ(window(small, "game_area")->width, 320);
    EXPECT_EQ(window(small, "game_area")->height, 240);
    EXPECT_EQ(window(small, "side_panel")->height, 300);
}

TEST(ZonePresets, StandardZonesAndQueries) {
    // The button sits 30 from the right edge, 320 - 30 = 290. A width of 20 would give -10, so x
    // is held at 4.
    EXPECT_EQ(makeCloseButtonZone(20).x, 4);
    EXPECT_EQ(makeCloseButtonZone(320).x, 290);

    KivaUiZoneDefinition z;
    // Even a blank binding that was there before must survive the preset.
    z.clicks.push_back({});
    zoneKindPreset(z, KivaUiZoneKind::autoloot_item_table);
    EXPECT_EQ(z.clicks.size(), 1u);
    EXPECT_EQ(z.list_row_height, 22);

    KivaUiZoneDefinition bar;
    bar.kind = KivaUiZoneKind::progress_bar;
    bar.system_name = "mp_bar";
    applyProgressBarDefaults(bar);
    EXPECT_EQ(bar.fill_color.b, 220);
    KivaUiZoneDefinition exp;
    exp.kind = KivaUiZoneKind::progress_bar;
    // An entity_id of exp is replaced by hp, while mana below keeps its id and gains the matching
    // maximum. A colour that is already set is not overwritten.
    exp.entity_id = "exp";
    applyProgressBarDefaults(exp);
    EXPECT_EQ(exp.entity_id, "hp");
    KivaUiZoneDefinition mana;
    mana.kind = KivaUiZoneKind::progress_bar;
    mana.entity_id = "mana";
    mana.fill_color = makeUiColor(1, 2, 3);
    applyProgressBarDefaults(mana);
    EXPECT_EQ(mana.entity_max_id, "max_mana");
    EXPECT_EQ(mana.fill_color.r, 1);

    KivaUiProfile p;
    // The lower order wins although it comes second in the list. Once both orders are 5 the first
    // in the list wins, and archiving that one brings back the other, still named "3".
    for (int order : {5, 3}) {
        KivaUiWindowDefinition w;
        w.type = KivaUiWindowType::forge;
        w.order = order;
        w.system_name = std::to_string(order);
        p.windows.push_back(w);
    }
    EXPECT_EQ(findWindowByType(p, KivaUiWindowType::forge)->system_name, "3");
    p.windows[1].order = 5;
    EXPECT_EQ(findWindowByType(p, KivaUiWindowType::forge)->system_name, "5");
    p.windows[0].archived = true;
    EXPECT_EQ(findWindowByType(p, KivaUiWindowType::forge)->system_name, "3");

    KivaUiZoneDefinition grid;
    // 10 * 10 would be 100 slots, but the count is capped at 30. Zero columns and rows also give
    // 30, not an empty grid.
    grid.inventory_cols = 10;
    grid.inventory_rows = 10;
    EXPECT_EQ(bagGridSlotCount(grid), 30);
    grid.inventory_cols = grid.inventory_rows = 0;
    EXPECT_EQ(bagGridSlotCount(grid), 30);

    KivaUiWindowDefinition w;
    w.opacity = 10;
    EXPECT_EQ(windowOpacity(w, 200), 200);
    w.type = KivaUiWindowType::equip_view;
    w.zones.push_back(makeZone("e", 0, 0, 1, 1, KivaUiZoneKind::equip_slot));
    EXPECT_FALSE(windowShowsEquipment(w));
    KivaUiZoneDefinition pun;
    // The mode is matched without regard to case, but an admin_silence window overrides it.
    pun.punishment_mode = "Ban";
    w.type = KivaUiWindowType::admin_silence;
    EXPECT_FALSE(punishmentZoneIsBan(w, pun));
    w.type = KivaUiWindowType::user_window;
    EXPECT_TRUE(punishmentZoneIsBan(w, pun));
    KivaUiClickAction blank;
    blank.open_window = "  ";
    EXPECT_FALSE(clickActionIsSet(blank));

    KivaUiProfile archived;
    KivaUiWindowDefinition aw;
    aw.zones.push_back(makeZone("p", 0, 0, 1, 1, KivaUiZoneKind::spell_panel_settings));
    // An archived settings zone does not count as present, nor does a live one in an archived
    // window, so a second window is added in both cases.
    aw.zones[0].archived = true;
    archived.windows.push_back(aw);
    ensureSpellPanelSettingsWindow(archived);
    EXPECT_EQ(archived.windows.size(), 2u);
    KivaUiProfile inArchivedWindow;
    aw.zones[0].archived = false;
    aw.archived = true;
    inArchivedWindow.windows.push_back(aw);
    ensureSpellPanelSettingsWindow(inArchivedWindow);
    EXPECT_EQ(inArchivedWindow.windows.size(), 2u);
}

TEST(DefaultProfile, DemoRootHoldsItReadable) {
    const auto root = tavri::test::makeDemoRoot();
    KivaUiProfile p;
    ASSERT_TRUE(readInterfaceProfile(interfaceProfilePath(root->path(), "default"), p));
    // The stored profile holds one window more than the twelve that buildDefaultInterfaceProfile
    // makes.
    EXPECT_EQ(p.windows.size(), 13u);
    EXPECT_NE(window(p, "combat_quit"), nullptr);
    const auto names = listInterfaceProfiles(root->path());
    EXPECT_NE(std::find(names.begin(), names.end(), "default"), names.end());
}

TEST(ZonePresets, ColumnWidthsAndToggleGroups) {
    // Widths are rounded to whole numbers, 107.5 to 108, and negative ones become 0.
    EXPECT_EQ(formatColumnWidthList({36, 0, 107.5f, -3}), "36,0,108,0");
    EXPECT_EQ(formatColumnWidthList({}), "");
    KivaUiWindowDefinition w;
    for (const char* n : {"a", "b", "c"}) {
        KivaUiZoneDefinition z = makeZone(n, 0, 0, 10, 10, KivaUiZoneKind::button_on_off);
        z.button_on_off_group = "g";
        w.zones.push_back(z);
    }
    // Of the three group members, "a" is the zone asked about and "c" is archived, so only "b" is
    // visited.
    w.zones[2].archived = true;
    std::vector<std::string> seen;
    forEachOtherToggleInGroup(w, w.zones[0], [&](const KivaUiZoneDefinition& z) { seen.push_back(z.system_name); });
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], "b");
    KivaUiZoneDefinition title = makeTitleZone(100);
    EXPECT_FALSE(titleZoneHasCustomStyle(title));
    title.font_px = 20;
    EXPECT_TRUE(titleZoneHasCustomStyle(title));
    // Applying the standard style discards the font size of 20 set above, so it must not run on a
    // title whose own style should stay.
    applyTitleZoneStyle(title);
    EXPECT_FALSE(titleZoneHasCustomStyle(title));
}

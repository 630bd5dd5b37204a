/*
 * Builds the built-in interface profile for a given screen size. The game area is sized first, and
 * the side panel and spell bar are placed against its right and bottom edges; the other windows
 * use fixed sizes. Buttons refer to windows by system name, so those texts must agree across the
 * function. Once all windows are in the list, a final pass settles their hole and input flags and
 * sorts them by order.
 */
#include "ui/model/default_profile.hpp"

#include "ui/model/zone_presets.hpp"

#include <algorithm>
#include <string>

namespace {

KivaUiWindowDefinition makeWindow(const char* name, const char* displayName, KivaUiWindowType type,
                                  KivaUiWindowPlacement placement, bool fullWindow, float x, float y, float w, float h,
                                  int order) {
    KivaUiWindowDefinition win;
    win.system_name = name;
    win.display_name = displayName;
    win.type = type;
    win.placement = placement;
    win.placement_full_window = fullWindow;
    win.fixed_x = x;
    win.fixed_y = y;
    win.width = w;
    win.height = h;
    win.order = order;
    return win;
}

// The same panel kind serves the ground window and both depots; only the size and the grid differ.
KivaUiZoneDefinition itemsPanel(float x, float y, float w, float h, int cols, int rows) {
    KivaUiZoneDefinition z = makeZone("items_panel", x, y, w, h, KivaUiZoneKind::ground_items);
    z.inventory_cols = cols;
    z.inventory_rows = rows;
    return z;
}

}  // namespace

KivaUiProfile buildDefaultInterfaceProfile(unsigned screenWidth, unsigned screenHeight) {
    const float W = static_cast<float>(screenWidth), H = static_cast<float>(screenHeight);
    // 220 is the width of the side panel and 160 the height of the spell bar. A 1024 by 768 screen
    // gives a game area of 804 by 608, and a very small screen still gets 320 by 240.
    const float gw = std::max(W - 220.f, 320.f);
    const float gh = std::max(H - 160.f, 240.f);
    const float fH = H;
    using P = KivaUiWindowPlacement;
    using T = KivaUiWindowType;

    KivaUiProfile profile;
    profile.header = initInterfaceProfileHeader();
    profile.title = "default";

    KivaUiWindowDefinition game =
        makeWindow("game_area", "Основная игровая область", T::game_area, P::fixed, true, 0, 0, gw, gh, 0);
    game.game_access = true;
    game.draggable = false;
    game.interface_default = true;
    game.system_locked = true;
    // The window is moved into the profile, so its fields have to be set before this line; the
    // same holds for the windows below.
    profile.windows.push_back(std::move(game));

    KivaUiWindowDefinition side =
        makeWindow("side_panel", "Боковая панель", T::user_window, P::right_of_game, true, gw, 0, 220, fH, 1);
    side.draggable = false;
    side.interface_default = true;
    side.zones.push_back(makeTitleZone(220));
    // The names "equip", "stats", "spellbook" and "settings" match the system names of windows
    // added further down. Rename them together.
    side.zones.push_back(makeButtonZone("btn_equip", 20, 34, 36, 36, "Экип", "equip"));
    side.zones.push_back(makeButtonZone("btn_stats", 58, 34, 36, 36, "Стат", "stats"));
    side.zones.push_back(makeButtonZone("btn_book", 96, 34, 36, 36, "Книга", "spellbook"));
    side.zones.push_back(makeButtonZone("btn_account", 134, 34, 36, 36, "Акк", {}, "game:return_account"));
    side.zones.push_back(makeButtonZone("btn_settings", 168, 83, 42, 42, "Настр", "settings"));
    KivaUiZoneDefinition minimap = makeZone("minimap", 10, 110, 200, 130, KivaUiZoneKind::minimap);
    // Gives the minimap a plain left click that opens the full_minimap window built below.
    findOrAddUnmodifiedBinding(minimap.clicks, KivaUiMouseButton::left).act.open_window = "full_minimap";
    side.zones.push_back(std::move(minimap));
    profile.windows.push_back(std::move(side));

    KivaUiWindowDefinition bar =
        makeWindow("spell_bar", "Панель заклинаний", T::user_window, P::fixed, true, 0, gh, gw, 160, 2);
    bar.draggable = false;
    bar.interface_default = true;
    bar.zones.push_back(makeTitleZone(gw));
    for (int i = 0; i < 12; ++i) {
        KivaUiZoneDefinition slot;
        slot.system_name = "spell_" + std::to_string(i);
        slot.kind = KivaUiZoneKind::spell_slot;
        // Slots are 40 wide with a gap of 4: slot 0 starts at 40 and slot 11 at 524, ending at
        // 564. System names count from 0, the visible labels from 1.
        slot.x = 40.f + 44.f * static_cast<float>(i);
        slot.y = 88;
        slot.w = 40;
        slot.h = 40;
        slot.label = std::to_string(i + 1);
        bar.zones.push_back(std::move(slot));
    }
    profile.windows.push_back(std::move(bar));

    KivaUiWindowDefinition settings =
        makeWindow("settings", "Настройки игры", T::system_settings, P::center, true, 0, 0, 700, 456, 50);
    settings.system_locked = true;
    settings.zones.push_back(makeTitleZone(700));
    profile.windows.push_back(std::move(settings));

    addSimpleWindow(profile, "stats", "Характеристики", 320, 64, 480, 560, 60);
    addSimpleWindow(profile, "equip", "Экипировка", 40, 120, 340, 300, 61);
    addSimpleWindow(profile, "spellbook", "Книга заклинаний", 320, 360, 460, 380, 62);

    KivaUiWindowDefinition loot =
        makeWindow("ground_loot", "Земля", T::ground_loot, P::fixed, false, 100, 480, 386, 360, 63);
    addZoneIfNameUnique(loot, itemsPanel(27, 80, 284, 248, 6, 5));
    profile.windows.push_back(std::move(loot));
    KivaUiWindowDefinition depot =
        makeWindow("player_depot", "Склад", T::player_depot, P::fixed, false, 120, 120, 386, 360, 64);
    addZoneIfNameUnique(depot, itemsPanel(27, 80, 284, 248, 6, 5));
    profile.windows.push_back(std::move(depot));
    KivaUiWindowDefinition guild =
        makeWindow("guild_depot", "Склад гильдии", T::guild_depot, P::fixed, false, 140, 140, 386, 520, 65);
    addZoneIfNameUnique(guild, itemsPanel(27, 80, 332, 408, 6, 9));
    profile.windows.push_back(std::move(guild));

    KivaUiWindowDefinition map =
        makeWindow("full_minimap", "Карта", T::user_window, P::center, true, 0, 0, 720, 520, 70);
    // Being modal also keeps this window out of letOrdinaryWindowsPassGameInput.
    map.modal = true;
    map.zones.push_back(makeTitleZone(720));
    KivaUiZoneDefinition view;
    view.system_name = "map_view";
    view.kind = KivaUiZoneKind::full_map;
    // 12 on the left plus 696 leaves the same margin of 12 on the right of the 720 wide window.
    view.x = 12;
    view.y = 32;
    view.w = 696;
    view.h = 440;
    map.zones.push_back(std::move(view));
    map.zones.push_back(makeButtonZone("btn_close", 680, 4, 28, 18, "X", {}, {}, KivaUiStandardAction::close));
    profile.windows.push_back(std::move(map));

    KivaUiWindowDefinition quit;
    makeCombatQuitWindow(quit);
    profile.windows.push_back(std::move(quit));

    // A window that did not choose the hole setting itself gets it exactly when it has a graphic.
    // This runs after the last push so that the quit window is covered too.
    for (auto& w : profile.windows)
        if (!w.holes_window_set) w.holes_window = !w.graphic.empty();
    letOrdinaryWindowsPassGameInput(profile);
    // Stable, so windows with equal order stay in the sequence in which they were added.
    std::stable_sort(
        profile.windows.begin(), profile.windows.end(),
        [](const KivaUiWindowDefinition& a, const KivaUiWindowDefinition& b) { return a.order < b.order; });
    return profile;
}

// Modal windows stay as they are, and so do windows that already have game access, whose
// click_through_empty is left alone. In the default profile, side_panel is changed while game_area
// and full_minimap are not. A second call changes nothing.
void letOrdinaryWindowsPassGameInput(KivaUiProfile& profile) {
    for (KivaUiWindowDefinition& w : profile.windows) {
        if (w.modal || w.game_access) continue;
        w.game_access = true;
        w.click_through_empty = false;
    }
}

/*
 * Holds the plain data of one window and declares the translations between its enums and their
 * names. Some values are paired with a flag, such as band_allow_set or holes_window_set, that
 * tells a value read from a file from one that was never given. The field table of the window
 * profile points at these members by address, and some of its readers consult a second member:
 * type for modal, transparent for opacity. Setting a member directly bypasses the limits those
 * readers apply.
 */
#pragma once
// One window of an interface profile: names, type, look, placement and
// docking, behaviour on presses and reopening, and its zones (by value).

#include "base/localisation.hpp"
#include "ui/model/ui_color.hpp"
#include "ui/model/zone_definition.hpp"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A new type takes the next free number and needs a name at the same position in kWindowTypeNames;
// without one it is written as user_window. Profiles hold the name, not the number.
enum class KivaUiWindowType : std::int32_t {
    game_area = 0,
    main_game_chat = 1,
    system_settings = 2,
    user_window = 3,
    item_viewer = 4,
    ground_loot = 5,
    player_depot = 6,
    guild_depot = 7,
    npc_talk = 8,
    npc_shop = 9,
    forge = 10,
    restore_player = 11,
    steal_bag = 12,
    combat_quit = 13,
    equip_view = 14,
    autoloot_rarity_popup = 15,
    admin_silence = 16,
    admin_ban = 17,
    sign = 18,
    item_stack_split = 19,
    friends = 20,
    friends_add = 21,
    player_trade_own = 22,
    player_trade_other = 23,
    player_trade_list = 24,
    player_trade_buy = 25,
};

// The four sides of the game area must keep consecutive numbers, since isBandPlacement tests them
// as a range.
enum class KivaUiWindowPlacement : std::int32_t {
    center = 0,
    top_left = 1,
    top_center = 2,
    top_right = 3,
    center_left = 4,
    center_right = 5,
    bottom_left = 6,
    bottom_center = 7,
    bottom_right = 8,
    near_invoke = 9,
    fixed = 10,
    left_of_game = 11,
    top_of_game = 12,
    right_of_game = 13,
    bottom_of_game = 14,
};

// Written to profiles as its number, so renumbering would change what saved files mean.
enum class KivaUiHotkeyPolicy : std::int32_t { none = 0, forbidden = 1, default_key = 2 };
// toggle is also the result for a name that is not known.
enum class KivaUiReopenPolicy : std::int32_t { toggle = 0, ignore = 1, copy = 2 };
// not_set is kept out of profiles; reading a band_flow key gives one of the other two.
enum class KivaUiBandFlow : std::uint8_t { not_set = 0, horizontal = 1, vertical = 2 };
// both is expressed in a profile by the absence of the key.
enum class KivaUiGamePadMode : std::uint8_t { window = 0, edge = 1, both = 2 };

// Four sides of a margin, in the order left, top, right, bottom.
struct KivaUiEdges {
    float left = 0, top = 0, right = 0, bottom = 0;
};

struct KivaUiWindowDefinition {
    std::string system_name;
    std::string display_name;
    KivaLocalizedText display_name_texts;
    KivaUiWindowType type = KivaUiWindowType::user_window;
    // Reading a profile forces this on for restore_player, whatever the file says.
    bool modal = false;
    bool popup = false;
    bool transparent = false;
    // From 0 to 255 once read from a profile; 235 is also the value for an opaque window whose key
    // has no number.
    int opacity = 235;
    bool chat_access = false;
    bool game_access = false;
    bool click_through_empty = true;
    bool draggable = true;
    bool resizable = false;
    bool resize_keep_aspect = false;
    bool graphic_scale_with_window = false;
    bool remember_pos = false;
    bool remember_pos_stored = false;
    KivaUiHotkeyPolicy hotkey_policy = KivaUiHotkeyPolicy::none;
    std::string default_hotkey;
    KivaUiWindowPlacement placement = KivaUiWindowPlacement::center;
    bool placement_full_window = false;
    float fixed_x = 0, fixed_y = 0;
    float width = 320, height = 240;
    float min_w = 0, min_h = 0, max_w = 0, max_h = 0;
    // The reader accepts only positive sides and turns the rest into 0.
    KivaUiEdges content_inset;
    bool interface_default = false;
    // True once a band_allow key was read, even an empty one; only then do the four flags below
    // hold the file's choice.
    bool band_allow_set = false;
    bool band_allow_left = false, band_allow_top = false, band_allow_right = false, band_allow_bottom = false;
    KivaUiBandFlow band_flow = KivaUiBandFlow::not_set;
    std::string band_follow;
    float band_gap = 0;
    bool autoresize = false;
    bool autoresize_keep_aspect = false;
    KivaUiEdges game_pad;
    KivaUiGamePadMode game_pad_mode = KivaUiGamePadMode::both;
    KivaUiReopenPolicy reopen = KivaUiReopenPolicy::toggle;
    // Relevant while reopen is copy; its row is read with a lower bound of 1.
    int max_copies = 3;
    // This and preview_rarity concern item_viewer windows only, as their rows state.
    int preview_std_id = 0;
    int preview_rarity = 2;
    bool system_locked = false;
    std::string server_command;
    std::string focus_zone;
    int order = 0;
    bool archived = false;
    KivaUiColor bg_color;
    bool show_borders = true;
    std::string graphic;
    bool graphic_transparent = false;
    int graphic_opacity = 255;
    bool holes_window = false;
    bool holes_window_set = false;
    // Zones of tab pages sit inside their host zone; collectTabPageZones lays them out flat for
    // writing.
    std::vector<KivaUiZoneDefinition> zones;
};

KivaUiWindowType windowTypeFromName(std::string_view text);
const char* windowTypeName(KivaUiWindowType type);
// A window of the type shows one item: its zones' conditions and text lines
// read that item's fields.
bool windowShowsOneItem(KivaUiWindowType type);
KivaUiWindowPlacement placementFromName(std::string_view text);
const char* placementName(KivaUiWindowPlacement placement);
KivaUiReopenPolicy reopenPolicyFromName(std::string_view text);
const char* reopenPolicyName(KivaUiReopenPolicy policy);
const char* hotkeyPolicyName(KivaUiHotkeyPolicy policy);
bool isBandPlacement(KivaUiWindowPlacement placement);
// The window's name as lists show it: in the interface language, else its
// plain display name, else its system name.
std::string windowLabel(const KivaUiWindowDefinition& window);

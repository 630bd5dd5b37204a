/*
 * Translates the enums of a window definition to text names and back, and picks the label a window
 * is shown under. Lookups by name lower-case their input and cannot fail: unknown text gives a
 * fixed fallback value. The opposite direction mirrors this, giving the fallback's name for a
 * value it does not know, so callers need no error handling either way.
 */
#include "ui/model/window_definition.hpp"

#include "ui/model/profile_values.hpp"

namespace {

// Position i names the enum value i: "forge" is entry 10 because forge is 10. A name inserted in
// the middle would shift the meaning of those after it.
const char* const kWindowTypeNames[] = {
    "game_area",
    "main_game_chat",
    "system_settings",
    "user_window",
    "item_viewer",
    "ground_loot",
    "player_depot",
    "guild_depot",
    "npc_talk",
    "npc_shop",
    "forge",
    "restore_player",
    "steal_bag",
    "combat_quit",
    "equip_view",
    "autoloot_rarity_popup",
    "admin_silence",
    "admin_ban",
    "sign",
    "item_stack_split",
    "friends",
    "friends_add",
    "player_trade_own",
    "player_trade_other",
    "player_trade_list",
    "player_trade_buy",
};
constexpr int kWindowTypeCount = sizeof(kWindowTypeNames) / sizeof(kWindowTypeNames[0]);

// Same rule as above: the position is the enum value, so "fixed" has to stay entry 10.
const char* const kPlacementNames[] = {
    "center",       "top_left",     "top_center",    "top_right",     "center_left",
    "center_right", "bottom_left",  "bottom_center", "bottom_right",  "near_invoke",
    "fixed",        "left_of_game", "top_of_game",   "right_of_game", "bottom_of_game",
};
constexpr int kPlacementCount = sizeof(kPlacementNames) / sizeof(kPlacementNames[0]);

}  // namespace

KivaUiWindowType windowTypeFromName(std::string_view text) {
    const std::string lower = toLowerCopy(text);
    for (int i = 0; i < kWindowTypeCount; ++i)
        if (lower == kWindowTypeNames[i]) return static_cast<KivaUiWindowType>(i);
    return KivaUiWindowType::user_window;
}

const char* windowTypeName(KivaUiWindowType type) {
    const int v = static_cast<int>(type);
    // An enum can hold a number outside the table after a cast, so the bounds are checked before
    // indexing.
    if (v < 0 || v >= kWindowTypeCount) return "user_window";
    return kWindowTypeNames[v];
}

bool windowShowsOneItem(KivaUiWindowType type) {
    return type == KivaUiWindowType::item_viewer || type == KivaUiWindowType::player_trade_list ||
           type == KivaUiWindowType::player_trade_buy;
}

KivaUiWindowPlacement placementFromName(std::string_view text) {
    const std::string lower = toLowerCopy(text);
    // Starts at 1 because center, entry 0, is also the result when nothing matches.
    for (int i = 1; i < kPlacementCount; ++i)
        if (lower == kPlacementNames[i]) return static_cast<KivaUiWindowPlacement>(i);
    return KivaUiWindowPlacement::center;
}

const char* placementName(KivaUiWindowPlacement placement) {
    const int v = static_cast<int>(placement);
    if (v < 1 || v >= kPlacementCount) return "center";
    return kPlacementNames[v];
}

KivaUiReopenPolicy reopenPolicyFromName(std::string_view text) {
    const std::string lower = toLowerCopy(text);
    if (lower == "ignore") return KivaUiReopenPolicy::ignore;
    if (lower == "copy") return KivaUiReopenPolicy::copy;
    return KivaUiReopenPolicy::toggle;
}

const char* reopenPolicyName(KivaUiReopenPolicy policy) {
    switch (policy) {
        case KivaUiReopenPolicy::ignore:
            return "ignore";
        case KivaUiReopenPolicy::copy:
            return "copy";
        default:
            return "toggle";
    }
}

// There is no lookup in the other direction, because the profile row stores this policy as a
// number.
const char* hotkeyPolicyName(KivaUiHotkeyPolicy policy) {
    switch (policy) {
        case KivaUiHotkeyPolicy::forbidden:
            return "forbidden";
        case KivaUiHotkeyPolicy::default_key:
            return "default_key";
        default:
            return "none";
    }
}

bool isBandPlacement(KivaUiWindowPlacement placement) {
    const int v = static_cast<int>(placement);
    // Runs from left_of_game (11) to bottom_of_game (14); fixed (10) falls just outside.
    return v >= 11 && v <= 14;
}

// Empty text counts as missing at each step, so the result is empty only when the system name is
// empty too.
std::string windowLabel(const KivaUiWindowDefinition& window) {
    const std::string& localized = localizedText(window.display_name_texts);
    if (!localized.empty()) return localized;
    if (!window.display_name.empty()) return window.display_name;
    return window.system_name;
}

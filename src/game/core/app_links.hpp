#pragma once
// What the game reaches in the application object, filled at start-up: the
// session, the local player's hit points, name and stats, the interface
// runtime, the character's items, and the application's own operations
// (the zone's built-in action, the quit and the combat-quit answers, the
// playfield point, the focused value edit, what a settings toggle changes).

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include <SFML/Graphics/Rect.hpp>

class KivaGameSession;
struct KivaOnlineMapTeleportDest;
struct KivaPlayerStats;
struct KivaUiRuntime;
struct KivaCharacterItems;
struct KivaItemCatalog;
struct KivaItemDragState;
struct KivaOpenContainer;
struct KivaUiWindowDefinition;
struct KivaUiZoneDefinition;

// What a settings option toggle changes outside the game: each filled by
// the application; an empty one is skipped.
struct KivaSettingEffects {
    std::function<void()> toggleBorderless;
    std::function<void()> storeClientSize;        // "ui_keep_client_size" turned on
    std::function<void()> relayoutInGame;         // only while the game screen is shown
    std::function<void(bool)> uiSmoothChanged;    // interface textures, fonts, editor previews
    std::function<void(bool)> itemSmoothChanged;  // item textures, editor previews
    std::function<void(bool trimOnly)> clearItemCaches;
    std::function<void(std::string_view detail)> invalidateLayerCaches;
    std::function<void(std::string_view event)> logToggle;  // the playfield performance log
    std::function<void(std::string_view option)> refreshLabel;
};

struct KivaGameAppLinks {
    // The engaged session with an open socket, else null.
    std::function<KivaGameSession*()> connectedSession;
    std::function<std::string()> playerName;
    // Keeps a stats reply as the online player's stats.
    std::function<void(const KivaPlayerStats&)> storePlayerStats;
    // Drops the stats kept from the last reply (no connection to ask again).
    std::function<void()> forgetPlayerStats;
    // Hand a bag, stats, equipment, own showcase, open container or friends
    // list refresh to the background sender (empty: asked at once); the frame
    // loop shows the replies.
    std::function<void()> queueBagRefresh;
    std::function<void()> queueStatsRefresh;
    std::function<void()> queueEquipmentRefresh;
    std::function<void(std::int32_t playerNumber)> queueShowcaseRefresh;
    std::function<void(std::int32_t x, std::int32_t y)> queueGroundRefresh;
    std::function<void(std::int32_t playerNumber)> queueViewedShowcaseRefresh;  // a seller's, while viewed
    std::function<void()> queueFriendsRefresh;
    // Moves the player to a destination the server named.
    std::function<void(const KivaOnlineMapTeleportDest&)> teleport;

    // Records the application object owns.
    KivaUiRuntime* runtime = nullptr;
    KivaCharacterItems* playerItems = nullptr;
    std::array<int, 3>* equipTotals = nullptr;  // Equip.Attack, Equip.Defence, Equip.Range
    KivaCharacterItems* otherItems = nullptr;   // another player's bag being looked into
    KivaOpenContainer* openContainer = nullptr;
    const KivaItemCatalog* itemCatalog = nullptr;
    int* dropGoldAmount = nullptr;          // Client.DropGoldAmount
    KivaItemDragState* itemDrag = nullptr;  // the item creation bench lives there
    int* attackTargetId = nullptr;          // the world's current target, 0 or less none

    // The application's operations: the clicked zone's built-in action
    // (false when it had none), the quit (1 account screen, 2 close), and
    // the combat-quit window's two answers.
    std::function<bool()> runZoneIntrinsic;
    std::function<void(int)> requestQuit;
    std::function<void()> confirmCombatQuit;
    std::function<void()> cancelCombatQuit;
    // The world pixel under a pointer on the playfield; false when the point
    // is not on it or the game does not take input there now.
    std::function<bool(float x, float y, float& worldX, float& worldY)> playfieldWorldPoint;
    // Puts the caret into an editable value zone of an open window, as a
    // press at the point would.
    std::function<void(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&, const sf::FloatRect&, float, float)>
        beginFocusZoneEdit;
    // True while a value list or reference picker is open over the
    // interface: it takes the keys.
    std::function<bool()> valueChoiceOpen;
    // What an edited value owes after a change (settings saved, caches).
    std::function<void(std::string_view key, int previous)> applyEditedValue;
    KivaSettingEffects settingEffects;
};

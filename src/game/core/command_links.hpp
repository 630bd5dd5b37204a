#pragma once
// What the game command dispatcher reaches outside the game record: the
// session, the local player's hit points, the interface runtime, the
// character's items, and the application's own operations (the zone's
// built-in action, the quit and the combat-quit answers), which the
// application fills at start-up. Plus the dispatcher's own small state.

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
    std::function<void()> storeClientSize;       // "ui_keep_client_size" turned on
    std::function<void()> relayoutInGame;        // only while the game screen is shown
    std::function<void(bool)> uiSmoothChanged;   // interface textures, fonts, editor previews
    std::function<void(bool)> itemSmoothChanged;  // item textures, editor previews
    std::function<void(bool trimOnly)> clearItemCaches;
    std::function<void(std::string_view detail)> invalidateLayerCaches;
    std::function<void(std::string_view event)> logToggle;  // the playfield performance log
    std::function<void(std::string_view option)> refreshLabel;
};

struct KivaGameCommandLinks {
    // The engaged session with an open socket, else null.
    std::function<KivaGameSession*()> connectedSession;
    // The local player's hit points as the last stats reply gave them.
    std::function<std::int32_t()> playerHp;
    std::function<std::string()> playerName;
    // Keeps a stats reply as the online player's stats.
    std::function<void(const KivaPlayerStats&)> storePlayerStats;
    // Hands a bag refresh to the background sender (empty: asked at once).
    std::function<void()> queueBagRefresh;
    // Moves the player to a destination the server named.
    std::function<void(const KivaOnlineMapTeleportDest&)> teleport;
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
    // What an edited value owes after a change (settings saved, caches).
    std::function<void(std::string_view key, int previous)> applyEditedValue;

    // Set here, consumed by the frame loop.
    bool layoutResetAllRequested = false;
    bool controlsResetRequested = false;
    int attackMode = 0;              // 0..2, as the server accepted it
    bool bagLoaded = false;          // the bag arrived in this session
    bool bagRefreshRunning = false;  // requestBagOnce's own refresh is asked for
    // Bags shown so far, and that count when the background sender was last
    // asked: a background reply is older than a bag shown after the asking.
    int bagShownCount = 0;
    int bagAskedAt = 0;
    int armedToolSlot = -1;  // a bag slot the next world click uses, -1 none
    KivaSettingEffects settingEffects;
};

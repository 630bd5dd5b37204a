#pragma once
// What the game's providers read from records the application object owns:
// the session, the player's stats, the latest snapshot and the local view,
// the characters' items, the title fields and the value editor. The
// application object fills it at start-up; its records outlive the game.

#include "ui/runtime/draw_context.hpp"
#include "world/character_items.hpp"
#include "world/local_walk_state.hpp"
#include "world/player_stats.hpp"
#include "world/world_snapshot.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

struct KivaMap;
struct KivaTextField;
struct KivaUiRuntime;
struct KivaUiZoneTextEdit;

struct KivaGameWorldLinks {
    const std::optional<KivaPlayerStats>* stats = nullptr;  // the last stats reply
    const KivaVrLocalRecord* snapshotEntry = nullptr;       // the player's entry of the latest snapshot
    const KivaLocalWalkState* view = nullptr;               // the local view record
    const KivaWorldSnapshot* snapshot = nullptr;
    const std::unique_ptr<KivaMap>* map = nullptr;  // the loaded map; a teleport replaces it
    const int* targetId = nullptr;  // the current target, 0 or less for none
    const int* playerId = nullptr;
    // The player's own items are the command links' `playerItems`.
    const KivaCharacterItems* viewedItems = nullptr;  // the other player's bag or equipment being viewed
    // The grid options of the playfield.
    const bool* grid = nullptr;
    const bool* gridColor = nullptr;
    const bool* gridThickness = nullptr;
    // The title screen: whether the game runs, and its two fields.
    const bool* inGame = nullptr;
    KivaTextField* accountField = nullptr;
    KivaTextField* passwordField = nullptr;
    KivaUiZoneTextEdit* zoneEdit = nullptr;
};

// Per-frame copies the zone drawers read through the draw context.
struct KivaGameDrawCopies {
    std::array<std::array<KivaUiGameDrawContext::InventoryEntry, 9>, 2> inventory{};  // own, viewed
    std::array<std::array<int, 3>, 2> extraSlots{};
};

// The value the player picked for editing with the arrow keys: state 1 a
// character preview's direction, 2 a value of the settings screen.
struct KivaPendingEditSelection {
    int state = 0;
    std::string windowName;
    std::string zoneName;
    std::string valueKey;
};

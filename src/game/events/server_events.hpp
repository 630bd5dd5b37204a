#pragma once
// What one pass over a reply's server events may touch. Every pointer may
// be null: a handler whose sink is absent leaves out that effect.

#include <array>
#include <cstdint>
#include <functional>

struct KivaMotionTable;
struct KivaLocalWalkState;
struct KivaPlayerStats;
struct KivaStatusFeed;
struct KivaChatState;
struct KivaOverheadBubbles;
struct KivaCastEffects;
struct KivaCombatEffects;
struct KivaWorldSnapshot;
struct KivaMonsterEffects;
struct KivaFloatingTextLayer;
struct KivaItemInstance;
struct KivaVrEntity;
struct KivaTeamState;
struct KivaFriendsState;
struct KivaAutolootTable;
struct KivaAutoActionState;
struct KivaMagicEyeView;
struct KivaMap;
struct KivaBuffPanelState;
struct KivaServerEvent;

struct KivaServerEventSinks {
    KivaMotionTable* motionTable = nullptr;
    KivaLocalWalkState* player = nullptr;
    KivaPlayerStats* stats = nullptr;  // only while stats are loaded
    KivaStatusFeed* statusFeed = nullptr;
    KivaChatState* chat = nullptr;
    KivaOverheadBubbles* bubbles = nullptr;
    KivaCastEffects* castEffects = nullptr;
    KivaCombatEffects* combatEffects = nullptr;
    std::int32_t localPlayerId = 0;
    const KivaWorldSnapshot* world = nullptr;
    KivaMonsterEffects* monsterEffects = nullptr;
    KivaFloatingTextLayer* overlay = nullptr;  // figure and tile marks, timed text, damage numbers
    std::int32_t* currentTargetId = nullptr;
    std::array<KivaItemInstance, 30>* bagSlots = nullptr;
    std::function<void()> bagRefresh;
    std::function<void(std::int32_t slot, std::int32_t stdId)> bagSlotChanged;
    KivaVrEntity* localEntity = nullptr;  // null when the local entity is not valid
    KivaTeamState* team = nullptr;
    KivaFriendsState* friends = nullptr;
    KivaAutolootTable* autoloot = nullptr;
    KivaAutoActionState* autoAction = nullptr;
    KivaMagicEyeView* magicEye = nullptr;
    const KivaMap* map = nullptr;
    KivaBuffPanelState* buffPanel = nullptr;
    std::function<void()> statsRefresh;
    // Not a sink: the wall clock of the pass (milliseconds since 1970), so
    // timed effects can be tested.
    std::uint64_t nowMs = 0;
};

// One pass's context: the same fields.
using KivaServerEventContext = KivaServerEventSinks;

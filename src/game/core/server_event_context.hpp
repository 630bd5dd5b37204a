#pragma once
// What one pass over a reply's server events may touch, and the small
// services every feature's event handlers share: number fields, texts,
// the status feed. Every pointer may be null: a handler whose sink is
// absent leaves out that effect.

#include "game/core/event_registry.hpp"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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
struct KivaAmbienceState;
struct KivaWeatherState;
struct KivaBuffEntry;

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
    // The light level (33), the weather (50) and the buff list (42).
    KivaAmbienceState* ambience = nullptr;
    KivaWeatherState* weather = nullptr;
    std::vector<KivaBuffEntry>* buffs = nullptr;
    // The handlers of the event codes, as the features registered them;
    // without it no event acts.
    const KivaEventRegistry* events = nullptr;
    // Not a sink: the wall clock of the pass (milliseconds since 1970), so
    // timed effects can be tested.
    std::uint64_t nowMs = 0;
};

// One pass's context: the same fields.
using KivaServerEventContext = KivaServerEventSinks;

// One decimal number within int32 after every trailing ':' is dropped.
bool parseIntField(const char* text, std::size_t length, std::int32_t& out);
// Two such numbers around the first ':'; trailing ':' after it are dropped.
bool parseIntPair(const char* text, std::size_t length, std::int32_t& first, std::int32_t& second);
inline bool parseIntField(std::string_view text, std::int32_t& out) {
    return parseIntField(text.data(), text.size(), out);
}
inline bool parseIntPair(std::string_view text, std::int32_t& first, std::int32_t& second) {
    return parseIntPair(text.data(), text.size(), first, second);
}

// A text of the language tables, copied: two lookups in one expression must
// not share the fallback buffer. A language file trims its values, so the
// blank a default has at either end, to stand beside a name or a number, is
// put back around the translation.
std::string eventText(std::string_view key, std::string_view fallback);
// A text and a name or number it is built with, one blank between them: the
// language files trim the blank a translated text ended or began with.
std::string joinEventText(std::string_view first, std::string_view second);
// The event's body in UTF-8.
std::string eventBodyText(const KivaServerEvent& event);

void postStatusLine(KivaServerEventContext& context, std::string_view text);

#pragma once
// The spell HUD and spell panels as the event routing reaches them: their
// busy and modal states and their input entries.

#include "game/spells/spell_hud_queries.hpp"
#include "game/spells/spell_services.hpp"

#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace sf {
class Font;
class Window;
}  // namespace sf
struct KivaInputEvent;
class KivaGameSession;
struct KivaUiRuntime;
struct KivaItemCatalog;
struct KivaCharacterItems;
struct KivaChatState;
struct KivaLocalWalkState;
struct KivaGame;
struct KivaMagicEyeContext;
struct KivaUiListZoneScrollState;
struct KivaControlBindings;

// What the spell HUD works with while it takes one call; built anew for
// each call, the routing's fields first, then the game's.
struct KivaSpellRuntimeContext {
    KivaSpellHud* hud = nullptr;
    KivaKnownSpellList* knownSpells = nullptr;
    const KivaSpellCatalog* catalog = nullptr;
    KivaUiRuntime* runtime = nullptr;
    KivaGameSession* session = nullptr;  // null when not connected
    std::filesystem::path dataRoot;      // settings are saved here after a change when set
    std::int32_t targetId = 0;
    sf::Vector2u logicalSize{};  // the render target's logical size
    std::function<void(const std::string&)> pushNotice;
    std::function<void()> hudChanged;         // stores the HUD reference and saves
    std::function<void()> chatMacrosChanged;  // a spell became an F-key chat macro
    std::function<void(bool)> editModeChanged;
    std::function<KivaUiListZoneScrollState*(std::string_view)> listState;
    const KivaMagicEyeContext* magicEye = nullptr;
    int spellBindingSlot = -1;
    const KivaItemCatalog* itemCatalog = nullptr;
    KivaCharacterItems* playerItems = nullptr;
    KivaChatState* chat = nullptr;
    KivaGame* game = nullptr;  // the macro recorder, chat macros, repeat-spell words and HUD runtime
    KivaControlBindings* controls = nullptr;                 // bindings a spell hotkey takes a combination from
    std::function<void(int, std::string)> setChatMacroText;  // F1..F12 as 0..11
    KivaBuffPanelOptions* buffOptions = nullptr;  // kept in step with the buff settings the HUD changes
};

// Sets every field to its starting value.
void initSpellRuntimeContext(KivaSpellRuntimeContext& context);

// Completes a spell context with the game's part.
void fillSpellRuntimeContext(KivaGame& game, KivaSpellRuntimeContext& out);
// A fresh context filled as the spell HUD fills its own; the game's part
// alone while the HUD has no filler.
KivaSpellRuntimeContext gameSpellContext(KivaGame& game);
// Casts the spell whose words these are, at the magic target.
void castSpellByWords(KivaGame& game, std::string_view words);

// A float icon, or a visible panel (its resize edges in edit mode).
bool isPointOnSpellHudTarget(const KivaSpellHudRuntime& runtime, float x, float y, const KivaSpellHud& hud);
// The interface hit test finds a modal or normal window at the point.
bool isPointCoveredByWindow(const KivaUiRuntime& ui, float x, float y);

#pragma once
// The spell HUD and spell panels as the event routing reaches them: their
// busy and modal states and their input entries.

#include "game/spells/spell_hud_queries.hpp"
#include "game/spells/spell_runtime_context.hpp"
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

#pragma once
// The game interface's entries that the event routing calls: commands, the
// follow-up of an interface click, inline value edits and the value-edit
// mode's keys.

#include "game/commands/dispatcher.hpp"

#include <optional>
#include <string>

struct KivaGame;
struct KivaInputEvent;
struct KivaSpellRuntimeContext;

// After the interface took an event in game: casts a clicked spell slot,
// ends the forge selection, starts an inline value edit. The spell context
// is the event's own.
void handleInterfaceClickFollowUp(KivaGame& game, KivaSpellRuntimeContext& spells);
// Turns the picked character preview by `delta` steps; false (and the pick
// dropped) when no preview is picked.
bool rotateCharacterPreview(KivaGame& game, int delta);
// Steps the picked value with choices by `delta` through its choices,
// wrapping at both ends; false when nothing is picked or it has none.
bool applyAdminSetstatValue(KivaGame& game, int delta);
void clearPendingEditState(KivaGame& game);
// The focus moved to `focused` (none when empty): the forge selection ends
// outside the forge.
void followFocusedWindow(KivaGame& game, const std::optional<std::string>& focused);
// The value-edit mode's keys: the arrows step the picked value, Escape ends
// the mode. False while the mode is off, a text entry or a value list has
// the keys, or for any other key.
bool valueEditKey(KivaGame& game, const KivaInputEvent& key);

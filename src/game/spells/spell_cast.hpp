#pragma once
// Casting a spell by saying its words, and the two key handlers that cast
// from hotkeys and from F-key chat macros.

#include <string>
#include <string_view>

struct KivaGame;
struct KivaInputEvent;
struct KivaSpellCatalog;
struct KivaSpellRuntimeContext;
struct KivaUiZoneDefinition;

// Records a cast macro step, remembers the words for the repeat-spell
// gesture and says them in the area chat; nothing for empty words.
void castSpellByWords(std::string_view words, KivaSpellRuntimeContext& context);
// An empty text leaves the remembered words as they are.
void rememberLastSpellWords(KivaGame& game, std::string_view words);
// True when a panel cell, float icon, spellbook entry or spell slot zone
// bound to the key cast its spell.
bool castSpellFromHotkey(const KivaInputEvent& key, KivaSpellRuntimeContext& context);
// True when an F-key took the press as a spell macro ("...~") or as a spell
// slot zone's key; false leaves the key to the chat macro sender.
bool runChatMacroHotkey(const KivaInputEvent& key, KivaSpellRuntimeContext& context);
// The words of the zone's catalog spell, else its own cast words.
std::string spellSlotZoneWords(const KivaUiZoneDefinition& zone, const KivaSpellCatalog* catalog);
// The first non-empty hotkey of the zone's general click list.
std::string spellSlotZoneHotkey(const KivaUiZoneDefinition& zone);

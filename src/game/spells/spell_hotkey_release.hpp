#pragma once
// Takes a key combination away from every spell slot and spellbook entry
// that holds it, so another binding may own it.

#include <string_view>

struct KivaGame;

void releaseHotkeyFromAllSpellSlots(KivaGame& game, std::string_view combination);

#include "game/spells/spell_hotkey_release.hpp"

// Minimal until the spell HUD is built: no spell slot holds a combination.
void releaseHotkeyFromAllSpellSlots(KivaGame&, std::string_view) {}

#pragma once
// The hotkey a known spell is given in the spellbook, as the spellbook shows it.

#include <string>

struct KivaKnownSpell;
struct KivaSpellHud;

// Empty without a HUD or words.
std::string knownSpellHotkeyText(const KivaSpellHud* hud, const KivaKnownSpell& spell);

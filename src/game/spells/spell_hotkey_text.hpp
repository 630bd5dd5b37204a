#pragma once
// The hotkey a known spell is bound to, as the spellbook shows it.

#include <string>

struct KivaKnownSpell;
struct KivaControlBindings;

std::string spellHotkeyText(const KivaKnownSpell& spell, const KivaControlBindings& controls);

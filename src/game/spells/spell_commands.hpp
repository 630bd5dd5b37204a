#pragma once
// The commands of the spellbook and the spell panels.

#include <string>

struct KivaGame;
struct KivaBuffPanelState;

// False when the spellbook hotkey press was not on the spellbook table.
bool runSpellCommand(KivaGame& game, const std::string& command);

// The hotkey of the spellbook entry with these words; empty when none.
std::string spellbookHotkeyFor(const KivaGame& game, const std::string& words);
void closeBuffPanelMenu(KivaBuffPanelState& state);

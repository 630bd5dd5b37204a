#pragma once
// The commands of the controls window, the spellbook and the spell panels.

#include <string>

struct KivaGame;
struct KivaControlBindings;
struct KivaBuffPanelState;

bool runControlCommand(KivaGame& game, const std::string& command);
// False when the spellbook hotkey press was not on the spellbook table.
bool runSpellCommand(KivaGame& game, const std::string& command);

// Classic, default, custom, then classic again.
void cycleTargetScheme(KivaControlBindings& controls);
std::string bindingCellCaption(const KivaControlBindings& controls, const std::string& row, const std::string& column);
// The hotkey of the spellbook entry with these words; empty when none.
std::string spellbookHotkeyFor(const KivaGame& game, const std::string& words);
void closeBuffPanelMenu(KivaBuffPanelState& state);

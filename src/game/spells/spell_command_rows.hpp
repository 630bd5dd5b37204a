#pragma once
// The spells' and controls' command rows: the control bindings' window,
// the spellbook's hotkey, the floating icons and the spell panel settings.

struct KivaGame;

void registerSpellCommands(KivaGame& game);

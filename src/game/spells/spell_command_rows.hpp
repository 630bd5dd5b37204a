#pragma once
// The spells' command rows: the spellbook's hotkey, the floating icons and
// the spell panel settings.

struct KivaGame;

void registerSpellCommands(KivaGame& game);

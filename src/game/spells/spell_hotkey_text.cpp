#include "game/spells/spell_hotkey_text.hpp"

// Minimal until the spell hotkeys are built.
std::string spellHotkeyText(const KivaKnownSpell&, const KivaControlBindings&) { return {}; }

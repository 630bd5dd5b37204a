/*
 * Looks up a spell's spellbook hotkey by its words, tolerating a missing HUD.
 */
#include "game/spells/spell_hotkey_text.hpp"

#include "game/spells/spell_services.hpp"

// Keyboard combinations show as stored.
std::string knownSpellHotkeyText(const KivaSpellHud* hud, const KivaKnownSpell& spell) {
    if (!hud || spell.words.empty()) return {};
    return spellbookHotkeyFor(*hud, spell.words);
}

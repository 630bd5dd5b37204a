/*
 * Takes a key combination away from the HUD's slots: it fills a context, through the HUD's own
 * contextFiller when one is set, and passes it to the overload doing the release and then to
 * notifySpellHudChanged.
 */
#include "game/spells/spell_hotkey_release.hpp"

#include "game/game.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_slot_menu.hpp"

void releaseHotkeyFromAllSpellSlots(KivaGame& game, std::string_view combination) {
    if (combination.empty()) return;
    KivaSpellRuntimeContext context;
    if (game.spellHud.contextFiller)
        game.spellHud.contextFiller(context);
    else
        fillSpellRuntimeContext(game, context);
    releaseHotkeyFromAllSpellSlots(game.spellHud, combination, context);
    notifySpellHudChanged(context);
}

/*
 * Fills a game's data in one pass: macros, punishment rules and the spell catalogue are read under
 * dataRoot, the rest needs no path. The catalogue's result is dropped, so the later steps run
 * regardless.
 */
#include "game/features/install_features.hpp"

#include "game/admin/punishment_rules.hpp"
#include "game/chat/chat_services.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/game.hpp"
#include "game/spells/spell_catalog.hpp"

void loadGameData(KivaGame& game, const std::filesystem::path& dataRoot) {
    registerDefaultHotkeyBindings(game.controls);
    loadChatMacros(game, dataRoot);
    loadPunishmentRules(game.admin, dataRoot);
    // Known spells come from the server later.
    (void)loadSpellsCatalog(dataRoot, game.spellCatalog);
    resetSpellHud(game.spellPanels, 0.f, 0.f);
    loadBuffPanelOptions(game.buffState, game.buffOptions);
    initBuffSlots(game.buffs);
}

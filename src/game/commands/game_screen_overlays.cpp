/*
 * Connects the game's state to the interface's drawing. The fill functions put callbacks and
 * overlay data into the draw context and the frame inputs, while the draw functions paint dialogs
 * straight onto the window. The context's callbacks hold the game by reference or pointer, so the
 * game must outlive them. The context is also passed to the frame overlays, where the table
 * tooltip takes it in place of the game.
 */
#include "game/commands/game_screen.hpp"

#include "game/admin/admin_confirm.hpp"
#include "game/commands/runtime_callbacks.hpp"
#include "game/commands/table_content_hooks.hpp"
#include "game/commands/text_variable.hpp"
#include "game/events/map_panels.hpp"
#include "game/features/forge_tooltip.hpp"
#include "game/game.hpp"
#include "game/macros/macro_services.hpp"
#include "game/spells/buff_panel_draw.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "game/spells/spell_panel_draw.hpp"
#include "game/spells/spell_runtime_overlays.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/game_frame.hpp"

bool gameInterfaceBlocked(const KivaGame& game) {
    return isMacroDialogOpen(game) || game.admin.punishConfirmOpen || isSpellHudBusy(game.spellHud) ||
           game.controls.prompt.open;
}

void fillGameDrawContext(KivaGame& game, const KivaMap* map, KivaUiGameDrawContext& ctx) {
    // The HUD is asked when the callback runs, not while the context is filled, so the answer is
    // current.
    ctx.gameOverlayHoldsPointer = [hud = &game.spellHud] { return isSpellHudBusy(*hud); };
    // The capture copies the provider already in the context before the assignment replaces it;
    // without the copy its answers would be lost. A text found by textVariable wins. Otherwise
    // next is tried, tested first because calling an empty std::function throws.
    ctx.textValueProvider = [&game, next = ctx.textValueProvider](std::string_view key) -> std::optional<std::string> {
        if (auto text = textVariable(game, key)) return text;
        return next ? next(key) : std::nullopt;
    };
    fillGameDrawCallbacks(game, ctx);
    fillMapPanelDrawers(map, ctx);
}

void fillGameFrameOverlays(KivaGame& game, const KivaMap* map, const KivaUiGameDrawContext& ctx,
                           KivaUiGameFrameInputs& in) {
    fillMagicEyeOverlays(game, map, in);
    fillSpellPanelDrawer(game, in);
    fillBuffPanelDrawer(game, in);
    fillSpellRuntimeOverlays(game, in);
    fillForgeTooltip(game.forge, in);
    fillTableMatchTooltip(ctx, in);
}

void drawGameDialogs(KivaGame& game, sf::RenderWindow& window, const KivaDrawTextFn& drawText, const sf::Font* font) {
    drawMacroDialogs(game, window, drawText, font);
}

void drawGameConfirmations(KivaGame& game, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                           const KivaUiFontSet* fonts, const KivaUiProfile& profile) {
    if (!game.admin.punishConfirmOpen) return;
    // One flag goes to both the popup and the zone lookup, so the two can't disagree.
    const bool ban = game.admin.punishKind == KivaPunishKind::ban;
    drawAdminConfirmPopup(window, drawText, fonts, game.admin, game.admin.confirmScroll, ban,
                          findPunishmentRulesZone(profile, ban));
}

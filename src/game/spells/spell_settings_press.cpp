/*
 * Joins the running game to the spell settings page: where there is page work to do, a spell
 * context is built from the game and passed with the HUD runtime to the page's own press, draw,
 * tick and end functions. Drawing is bracketed by a begin and an end call. The begin call clears
 * settingsInZone[0], and if the flag is still clear at the end while an edit, list, dialog or held
 * button remains, the page is ended.
 */
#include "game/spells/spell_settings_press.hpp"

#include "game/game.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_settings_input.hpp"
#include "game/spells/spell_settings_page.hpp"
#include "ui/runtime/draw_context.hpp"
#include "widgets/fonts.hpp"

bool spellPanelSettingsPress(KivaGame& game, sf::Vector2f point, const KivaUiZoneDefinition& zone,
                             const sf::FloatRect& zoneRect, const sf::Font* font) {
    KivaSpellRuntimeContext context = gameSpellContext(game);
    return handleSettingsZonePress(game.spellHud, point.x, point.y, zone, zoneRect, context, font);
}

void drawSpellPanelSettingsZoneOf(KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone,
                                  const sf::FloatRect& zoneRect) {
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    // Stays null when the draw context has no font table; otherwise a name the table does not know
    // falls back to the default interface font.
    const sf::Font* font = nullptr;
    if (ctx.fonts) {
        font = fontByNameStr(*ctx.fonts, zone.font_id.empty() ? std::string("default") : zone.font_id);
        if (!font) font = defaultUiFont(*ctx.fonts);
    }
    KivaSpellRuntimeContext context = gameSpellContext(game);
    drawSpellPanelSettingsZone(game.spellHud, *target, ctx.drawText, font, zone, zoneRect, context);
}

void tickSpellPanelSettingsPage(KivaGame& game, const sf::Font* font) {
    KivaSpellHudRuntime& runtime = game.spellHud;
    const KivaSpellSettingsPageState& page = runtime.settingsPage;
    const bool picker = page.backgroundPicker.open || page.hotkeyColorPicker.open;
    // An idle page leaves here, before a context is built. An open picker alone is enough to go
    // on, and the field and step ticks below then run as well.
    if (!picker && page.editedValueField == 0 && page.stepHeld.field == 0) return;
    KivaSpellRuntimeContext context = gameSpellContext(game);
    if (picker) {
        const sf::FloatRect view(0.f, 0.f, static_cast<float>(context.logicalSize.x),
                                 static_cast<float>(context.logicalSize.y));
        tickSettingsColorPickers(runtime, view, font);
    }
    tickOpacityField(runtime, context, font);
    repeatOpacityStep(runtime, context);
}

namespace {

// One sign of activity is enough: an open context menu of a value field counts even when no field
// is being edited.
bool pageAtWork(const KivaSpellHudRuntime& runtime) {
    const KivaSpellSettingsPageState& page = runtime.settingsPage;
    return page.editedValueField != 0 || page.dropdownKind != 0 || page.settingsList.open ||
           page.settingsList.focused || page.stepHeld.field != 0 || page.backgroundPicker.open ||
           page.hotkeyColorPicker.open || page.deleteConfirmOpen || page.panelOpacityField.contextMenu.open ||
           page.buffOpacityField.contextMenu.open || page.buffIconOpacityField.contextMenu.open;
}

void endPage(KivaGame& game) {
    KivaSpellRuntimeContext context = gameSpellContext(game);
    endSpellPanelSettingsPage(game.spellHud, context);
}

}  // namespace

void beginSpellSettingsPageDraw(KivaGame& game) { game.spellHud.settingsInZone[0] = false; }

void endSpellSettingsPageDraw(KivaGame& game) {
    // For example, a font list left open (dropdownKind 1) when its zone was not drawn ends here,
    // while an idle page costs only the checks.
    if (!game.spellHud.settingsInZone[0] && pageAtWork(game.spellHud)) endPage(game);
}

void leaveSpellPanelSettingsPage(KivaGame& game) { endPage(game); }

void endSpellSettingsEditOnPressOutside(KivaGame& game, const KivaInputEvent& event) {
    if (event.kind != KivaInputKind::MouseButtonPressed || game.spellHud.settingsPage.editedValueField == 0) return;
    KivaSpellRuntimeContext context = gameSpellContext(game);
    (void)endOpacityEditOnPressOutside(game.spellHud, event, context);
}

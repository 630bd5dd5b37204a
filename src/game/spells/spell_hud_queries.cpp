/*
 * Answers, without changing anything, whether the spell HUD is occupied and whether a point lies
 * on it. The state tests build on each other: the modal test is the narrowest, and the busy and
 * text input tests widen it with further popups or an edited field. The point tests join panels,
 * icons and the buff panel, and the game overload passes in the game's own state.
 */
#include "game/spells/spell_hud_queries.hpp"

#include "game/game.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "ui/runtime/hit_test.hpp"
#include "widgets/resize_handles.hpp"

bool isSpellHudBusy(const KivaSpellHudRuntime& runtime) {
    const KivaSpellSettingsPageState& page = runtime.settingsPage;
    return isSpellHudModalOpen(runtime) || runtime.slotMenu.open || page.backgroundPicker.open ||
           page.hotkeyColorPicker.open;
}

bool isSpellHudModalOpen(const KivaSpellHudRuntime& runtime) {
    return runtime.hotkeyModal.open || runtime.replacePicker.open || runtime.settingsPage.deleteConfirmOpen;
}

bool spellHudHasTextInput(const KivaSpellHudRuntime& runtime) {
    const KivaSpellSettingsPageState& page = runtime.settingsPage;
    // A value field takes keys only while its page is drawn.
    return isSpellHudModalOpen(runtime) || (page.editedValueField != 0 && runtime.settingsInZone[0]) ||
           page.backgroundPicker.open || page.hotkeyColorPicker.open;
}

bool isSpellHudPointerActive(const KivaSpellHudRuntime& runtime) {
    return runtime.drag.pressed || runtime.drag.dragging || runtime.panelMove || runtime.panelResize ||
           runtime.floatDrag >= 0;
}

bool isPointOnBuffPanelOrDrag(const KivaBuffPanelOptions& buffPanel, float x, float y,
                              const KivaBuffPanelState* buffInteraction) {
    // A running move or resize keeps the pointer even when it has outrun the panel, so this comes
    // before the visibility and position tests.
    if (buffInteraction && (buffInteraction->moving || buffInteraction->resizing)) return true;
    if (!buffPanel.visible || !buffPanel.edit) return false;
    const sf::FloatRect rect = buffPanelRect(buffPanel);
    // Right and bottom edges are exclusive: with left 100 and width 50, x 149 is inside, while 150
    // counts only through the handle test and its 5 pixel margin.
    return (x >= rect.left && x < rect.left + rect.width && y >= rect.top && y < rect.top + rect.height) ||
           resizeHandleAt(rect, x, y, 5.f) != 0;
}

bool isPointOnSpellHud(const KivaSpellHud& hud, const KivaBuffPanelOptions& buffPanel, float x, float y,
                       const KivaBuffPanelState* buffInteraction) {
    return isPointOnSpellPanelsOrIcons(hud, x, y) || isPointOnBuffPanelOrDrag(buffPanel, x, y, buffInteraction);
}

bool isPointOnSpellHud(const KivaGame& game, float x, float y) {
    return isPointOnSpellHud(game.spellPanels, game.buffOptions, x, y, &game.buffState);
}

void addSpellHudHitLayers(const KivaSpellHud& hud, KivaUiPointerEnv& env) {
    // Icons are added first to rank above panels. Both callbacks keep a reference to the HUD,
    // which must outlive the pointer environment.
    env.gameLayersAt.push_back([&hud](float x, float y) { return floatIconAt(hud, x, y); });
    env.gameLayersAt.push_back([&hud](float x, float y) { return spellPanelAt(hud.panels, x, y); });
}

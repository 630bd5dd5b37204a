#include "game/spells/spell_hud_queries.hpp"

#include "game/game.hpp"
#include "widgets/resize_handles.hpp"

// Minimal until spells, hotkeys and controls is built: no spell HUD is shown.
bool isSpellHudBusy(const KivaSpellHudRuntime&) { return false; }
// Minimal until spells, hotkeys and controls is built.
bool isSpellUiModal(const KivaSpellHudRuntime&) { return false; }

bool isPointOnBuffPanelOrDrag(const KivaBuffPanelOptions& buffPanel, float x, float y,
                              const KivaBuffPanelState* buffInteraction) {
    if (buffInteraction && (buffInteraction->moving || buffInteraction->resizing)) return true;
    if (!buffPanel.visible || !buffPanel.edit) return false;
    const sf::FloatRect rect = buffPanelRect(buffPanel);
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

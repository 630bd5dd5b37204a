#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_panel_draw.hpp"

#include "ui/runtime/game_frame.hpp"

// Minimal until the controls are built: the hotkey in the bar's colour and
// size through the overlay's text drawer.
void drawSpellHotkeyLabel(const KivaUiGameFrameInputs& in, const KivaSpellPanel& panel, std::string_view text, float x,
                          float y) {
    if (!in.overlayTextDrawer || text.empty()) return;
    const sf::Color colour(panel.hotkeyColour[0], panel.hotkeyColour[1], panel.hotkeyColour[2]);
    const unsigned size = static_cast<unsigned>(panel.hotkeyFontPx > 0 ? panel.hotkeyFontPx : 10);
    in.overlayTextDrawer(text, x, y, size, colour, panel.hotkeyFontId.empty() ? "default" : panel.hotkeyFontId.c_str());
}

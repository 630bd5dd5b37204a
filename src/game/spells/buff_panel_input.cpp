#include "game/spells/buff_panel_input.hpp"

// Minimal until the buff panel is built.
bool handleBuffPanelEvent(const KivaInputEvent&, sf::Vector2f, KivaBuffPanelState&, const KivaBuffPanelOptions&) {
    return false;
}
bool showBuffPanelCursor(const KivaBuffPanelState&, sf::Window&, float, float, const KivaBuffPanelOptions& options) {
    if (!options.visible || !options.interactive) return false;
    // Minimal until the buff panel is built.
    return false;
}

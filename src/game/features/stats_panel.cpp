#include "game/features/stats_panel.hpp"

// Minimal until the perks panel is built: no perk lies under the pointer.
int perksPanelHit(KivaGame&, const KivaUiZoneDefinition&, const sf::FloatRect&, sf::Vector2f, int, std::string_view) {
    return 0;
}

// Minimal until the stats window is built: nothing is pending to send.
void applyPendingStatChanges(KivaGame&) {}

// Minimal until the admin tools are built: the press goes on to the window.
bool adminSetstatPress(KivaGame&, const KivaUiOpenSurface&, const KivaUiZoneDefinition&, sf::Vector2f) { return false; }

#include "game/commands/interface_slots.hpp"

#include "game/game.hpp"

// Minimal until game window preparation is built.
void onWindowOpened(KivaGame&, const KivaUiWindowDefinition&) {}

// Minimal until the zone item providers are built.
std::optional<KivaItemInstance> itemAtZonePoint(KivaGame&, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                                                const sf::FloatRect&, sf::Vector2f) {
    return std::nullopt;
}

// Minimal until the game's panel popups are built.
void collectGamePopups(KivaGame&, KivaUiTransientList&, float, float) {}

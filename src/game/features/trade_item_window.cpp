#include "game/features/trade_item_window.hpp"

#include "game/game.hpp"

// Minimal until the trade windows are built.
bool prepareTradeItemWindow(KivaGame&, KivaUiWindowType, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                            const sf::FloatRect&, sf::Vector2f) {
    return false;
}

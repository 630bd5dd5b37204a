#include "game/core/feature_links.hpp"

#include "game/game.hpp"

void recordMacroStep(KivaGame& game, const KivaMacroStep& step) {
    if (game.links.recordMacroStep) game.links.recordMacroStep(game, step);
}

bool refreshOwnShowcaseOf(KivaGame& game) {
    return game.links.refreshOwnShowcase && game.links.refreshOwnShowcase(game);
}

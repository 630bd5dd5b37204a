#include "game/core/feature_links.hpp"

#include "game/game.hpp"

void recordMacroStep(KivaGame& game, const KivaMacroStep& step) {
    if (game.links.recordMacroStep) game.links.recordMacroStep(game, step);
}

void refreshOwnShowcaseOf(KivaGame& game) {
    if (game.links.refreshOwnShowcase) game.links.refreshOwnShowcase(game);
}

void followFreshBagOf(KivaGame& game) {
    if (game.links.followFreshBag) game.links.followFreshBag(game);
}

bool isBagSlotListedOf(KivaGame& game, int bagSlot) {
    return game.links.bagSlotListed && game.links.bagSlotListed(game, bagSlot);
}

void reloadStatsOf(KivaGame& game) {
    if (game.links.reloadStats) game.links.reloadStats(game);
}

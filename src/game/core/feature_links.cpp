/*
 * Forwards calls from lower folders to whichever feature filled the matching link in the game.
 * Each function tests its link first, because calling an empty std::function throws. Callers
 * therefore need no check, but they can't tell an empty link from a feature that answered false or
 * 0.
 */
#include "game/core/feature_links.hpp"

#include "game/game.hpp"

void recordMacroStep(KivaGame& game, const KivaMacroStep& step) {
    if (game.links.recordMacroStep) game.links.recordMacroStep(game, step);
}

void refreshOwnShowcaseOf(KivaGame& game) {
    if (game.links.refreshOwnShowcase) game.links.refreshOwnShowcase(game);
}

// The && makes an empty link answer false, the same as a bag that changed nothing.
bool followFreshBagOf(KivaGame& game) { return game.links.followFreshBag && game.links.followFreshBag(game); }

// With no link filled, every slot counts as not listed, so nothing is reported as locked.
bool isBagSlotListedOf(KivaGame& game, int bagSlot) {
    return game.links.bagSlotListed && game.links.bagSlotListed(game, bagSlot);
}

void reloadStatsOf(KivaGame& game) {
    if (game.links.reloadStats) game.links.reloadStats(game);
}

void addFriendByNameOf(KivaGame& game, std::string_view name) {
    if (game.links.addFriendByName) game.links.addFriendByName(game, name);
}

void speakerAdminActionOf(KivaGame& game, KivaSpeakerAdminAction action, std::string_view name,
                          std::string_view excerpt, std::string_view line) {
    if (game.links.speakerAdminAction) game.links.speakerAdminAction(game, action, name, excerpt, line);
}

// An empty link gives level 0.
int adminAccessLevelOf(KivaGame& game) { return game.links.adminAccessLevel ? game.links.adminAccessLevel(game) : 0; }

int adminExcerptRadiusOf(KivaGame& game) {
    return game.links.adminExcerptRadius ? game.links.adminExcerptRadius(game) : 0;
}

void keepAdminExcerptOf(KivaGame& game, const std::string& excerpt) {
    if (game.links.keepAdminExcerpt) game.links.keepAdminExcerpt(game, excerpt);
}

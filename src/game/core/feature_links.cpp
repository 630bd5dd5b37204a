#include "game/core/feature_links.hpp"

#include "game/game.hpp"

void recordMacroStep(KivaGame& game, const KivaMacroStep& step) {
    if (game.links.recordMacroStep) game.links.recordMacroStep(game, step);
}

bool refreshOwnShowcaseOf(KivaGame& game) {
    return game.links.refreshOwnShowcase && game.links.refreshOwnShowcase(game);
}

bool macroFlagOf(const KivaGame& game, std::string_view key) {
    return game.links.macroFlag && game.links.macroFlag(game, key);
}

bool spellFloatEditModeOf(const KivaGame& game) {
    return game.links.spellFloatEditMode && game.links.spellFloatEditMode(game);
}

std::vector<std::string> recentChatNamesOf(const KivaGame& game) {
    return game.links.recentChatNames ? game.links.recentChatNames(game) : std::vector<std::string>{};
}

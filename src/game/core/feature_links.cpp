#include "game/core/feature_links.hpp"

#include "game/core/notices.hpp"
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

void textureSmoothingChangedOf(KivaGame& game) {
    if (game.links.textureSmoothingChanged) game.links.textureSmoothingChanged();
}

bool openGroundViewAt(KivaGame& game, int x, int y) {
    return game.links.openGroundAt && game.links.openGroundAt(game, x, y);
}

void prepareFriendsAddOf(KivaGame& game) {
    if (game.links.prepareFriendsAdd) game.links.prepareFriendsAdd(game);
}

void addChatLineOf(KivaGame& game, int tab, std::string_view text) {
    if (game.links.addChatLine) game.links.addChatLine(game, tab, text);
}

bool sayAreaChatOf(KivaGame& game, std::string_view text, bool followTeleport) {
    return game.links.sayAreaChat && game.links.sayAreaChat(game, text, followTeleport);
}

std::vector<std::string> recentChatNamesOf(const KivaGame& game) {
    return game.links.recentChatNames ? game.links.recentChatNames(game) : std::vector<std::string>{};
}

void setChatMacroTextOf(KivaGame& game, int slot, std::string text) {
    if (game.links.setChatMacroText) game.links.setChatMacroText(game, slot, std::move(text));
}

void saveChatMacrosOf(KivaGame& game, const std::filesystem::path& root) {
    if (game.links.saveChatMacros) game.links.saveChatMacros(game, root);
}

bool requestKnownSpellsOf(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    return session && game.links.requestKnownSpells && game.links.requestKnownSpells(game, *session);
}

void reportUnrecordableActionOf(const KivaGame& game) {
    if (game.links.reportUnrecordableAction) game.links.reportUnrecordableAction(game);
}

/*
 * Hands each accepted notice on to the status feed the game points to.
 */
#include "game/commands/notices.hpp"

#include "game/game.hpp"
#include "render/status_feed.hpp"

void pushNotice(KivaGame& game, std::string_view text) {
    if (!game.noticeFeed || text.empty()) return;
    appendStatusFeedLine(*game.noticeFeed, text);
}

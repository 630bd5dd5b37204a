/*
 * Each way of saying a line ends in one KivaChatSendResult, and the functions here turn its flags
 * into what the player sees. The flags are tested in a fixed order, with a transport error first
 * because it ends the send silently. The typed and quick lines are cleaned before they reach the
 * router, while spell words and admin texts go to area chat as given. A missing session does not
 * stop a typed or quick line: it is still routed, and may then be echoed locally.
 */
#include "game/chat/chat_send.hpp"

#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "game/core/notices.hpp"
#include "game/core/world_view.hpp"
#include "game/chat/chat_routing.hpp"
#include "game/chat/chat_text_rules.hpp"
#include "render/magic_eye.hpp"
#include "game/game.hpp"
#include "net/world_refresh.hpp"

#include <optional>
#include <string>

namespace {

std::int32_t currentTargetId(const KivaGame& game) { return game.world ? game.world->attackTargetId : 0; }

// The sightings the words expand to, while the view shows them.
std::optional<KivaMagicEyeContext> liveMagicEyeContext(const KivaGame& game) {
    if (!isMagicEyeViewLive(game.magicEye, nowMs())) return std::nullopt;
    KivaMagicEyeContext context;
    // The context only borrows the view and the map from the game, so it is built anew for each
    // send and must not be kept beyond it.
    context.view = &game.magicEye;
    context.map = game.world ? game.world->map.get() : nullptr;
    if (game.world) context.player = {game.world->walk.drawX, game.world->walk.drawY};
    return context;
}

// The pointer leads into the optional itself, so callers hold that optional in a named local until
// the router call has returned.
const KivaMagicEyeContext* orNull(const std::optional<KivaMagicEyeContext>& context) {
    return context ? &*context : nullptr;
}

void showSpellError(KivaGame& game, std::int32_t code) { pushNotice(game, spellErrorText(code)); }

void teleportTo(KivaGame& game, const KivaChatSendResult& result) {
    // With no teleport handler linked the request is dropped without a notice.
    if (!game.appLinks.teleport) return;
    KivaOnlineMapTeleportDest destination;
    destination.x = result.teleportTileX;
    destination.y = result.teleportTileY;
    destination.mapId = result.teleportMapId;
    destination.changeMap = result.teleportHasMap;
    game.appLinks.teleport(destination);
}

bool hasChannelPrefix(std::string_view line) { return isGuildChatPrefix(line) || isTeamChatPrefix(line); }

// A line said without a composer: its spell error shows, its teleport is
// followed, a refusal is told; false when it did not take effect.
bool reportSaidLine(KivaGame& game, const KivaChatSendResult& result) {
    if (result.transportError) return false;
    if (result.spellError > 0) {
        showSpellError(game, result.spellError);
        return false;
    }
    // The teleport does not end the checks here: a result that is also rejected is followed first,
    // then told as a refusal and answered with false.
    if (result.teleport) teleportTo(game, result);
    if (result.rejected) {
        showCannotDoAction(game);
        return false;
    }
    return true;
}

}  // namespace

bool trySendUi(KivaGame& game, std::string_view wireText, std::string_view line, KivaChatTab tab) {
    const std::string clean = sanitizeChatText(line);
    // A line of nothing but tabs or characters outside the chat set cleans to empty and stops
    // here, before the session is looked up.
    if (clean.empty()) return false;
    // The composer's wire text is the typed line with a prefix at most;
    // cleaning it too keeps line ends and separators off the wire.
    const std::string wire = sanitizeChatText(wireText);
    KivaGameSession* session = connectedGameSession(game);
    const std::optional<KivaMagicEyeContext> eye = liveMagicEyeContext(game);
    const KivaChatSendResult result =
        dispatchChatLine(session, game.registries.slash, wire, clean, currentTargetId(game), tab, orNull(eye));
    if (result.transportError) return false;
    if (result.spellError > 0) {
        showSpellError(game, result.spellError);
        return false;
    }
    // A followed teleport counts as success and skips the checks below. Without a handler the
    // result goes on to them like any other.
    if (result.teleport && game.appLinks.teleport) {
        teleportTo(game, result);
        return true;
    }
    if (result.rejected) {
        showCannotDoAction(game);
        return false;
    }
    if (result.localError) {
        pushNotice(game, result.message);
        return false;
    }
    // Only a general line is echoed offline: "hi" on tab 0 is added, while "/g hi", "*Name* hi" or
    // anything on tab 2 or 3 is not.
    if (!session && !isPrivateChatLine(clean) && tab != 2 && tab != 3 && !hasChannelPrefix(clean))
        addChatMessage(game.chat, 1, clean);
    return true;
}

bool saySpellWords(KivaGame& game, KivaGameSession* session, std::string_view words, std::int32_t targetId,
                   const KivaMagicEyeContext* eye) {
    const std::optional<KivaMagicEyeContext> live = eye ? std::nullopt : liveMagicEyeContext(game);
    return reportSaidLine(game, tryAreaChat(session, words, targetId, eye ? eye : orNull(live)));
}

bool sayAdminAreaChat(KivaGame& game, std::string_view text, bool followTeleport) {
    const KivaChatSendResult result = tryAreaChat(connectedGameSession(game), text, currentTargetId(game), nullptr);
    // A refusal is tested before the teleport, so a rejected text never moves the player, and no
    // notice is shown for it.
    if (result.transportError || result.rejected) return false;
    if (followTeleport && result.teleport) teleportTo(game, result);
    return true;
}

bool trySendQuickLine(KivaGame& game, const std::string& text) {
    const std::string clean = sanitizeChatText(text);
    if (clean.empty()) return false;
    KivaGameSession* session = connectedGameSession(game);
    const std::optional<KivaMagicEyeContext> eye = liveMagicEyeContext(game);
    const KivaChatSendResult result = sendSanitizedChatLine(session, clean, currentTargetId(game), orNull(eye));
    if (!reportSaidLine(game, result)) return false;
    if (isPrivateChatLine(clean)) {
        // A private line gets its own echo with or without a session, but only once the result has
        // passed the checks above.
        addOwnPrivateChatEcho(game.chat, clean);
        return true;
    }
    if (!session && !hasChannelPrefix(clean)) addChatMessage(game.chat, 1, clean);
    return result.ok;
}

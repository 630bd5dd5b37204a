/*
 * Picks the route for a chat line, sends it and returns the parsed outcome. A composer line is
 * tried against the slash rows, then the private, guild and team prefixes, then the tab, and ends
 * as area chat; a line from elsewhere skips the slash rows and the tab. Once a route claims a
 * line, its result is final, even if sending failed. A result with no flag set means there was
 * nothing to send.
 */
#include "game/chat/chat_routing.hpp"

#include "game/chat/chat_text_rules.hpp"
#include "render/magic_eye.hpp"
#include "net/client_command.hpp"
#include "net/game_session.hpp"
#include "net/wire_reply.hpp"
#include "platform/code_pages.hpp"

namespace {

bool isOpen(const KivaGameSession* session) { return session != nullptr && session->isOpen(); }

KivaChatSendResult offlineOk() {
    KivaChatSendResult result;
    result.ok = true;
    return result;
}

// Chat text is converted from UTF-8 to code page 1251 here, so callers pass UTF-8 and must not
// convert it themselves.
KivaWireReply sendChatCommand(KivaGameSession& session, KivaClientCommand command, std::string_view payload) {
    const std::string wire = utf8ToCp1251(payload.data(), payload.size());
    KivaWireReply reply;
    sendSessionCommand(session, reply, command, wire.data(), wire.size());
    return reply;
}

KivaChatSendResult sendOneLine(KivaGameSession* session, KivaClientCommand command, std::string_view text) {
    // Tested before the session, so an empty line gives a blank result offline too, not a success.
    if (text.empty()) return {};
    if (!isOpen(session)) return offlineOk();
    return parseWireReply(sendChatCommand(*session, command, text));
}

// Private, guild and team lines by their prefixes; false when none applies.
bool routeByPrefix(KivaGameSession* session, std::string_view text, KivaChatSendResult& out) {
    // True means claimed, not sent: a prefix with nothing after it comes back with a blank result
    // and does not fall through to area chat.
    if (isPrivateChatLine(text)) {
        out = sendPrivateChat(session, text);
        return true;
    }
    if (isGuildChatPrefix(text)) {
        out = sendGuildChat(session, stripGuildChatPrefix(text));
        return true;
    }
    if (isTeamChatPrefix(text)) {
        out = sendTeamChat(session, stripTeamChatPrefix(text));
        return true;
    }
    return false;
}

// The first slash row that claims the line decides it; false when none does.
bool routeSlash(const KivaSlashRegistry& slash, KivaGameSession* session, std::string_view userText,
                std::int32_t targetId, const KivaMagicEyeContext* magicEye, KivaChatSendResult& out) {
    // Registry order decides when two rows would claim the same line. Validity is checked before
    // the session, so a mistyped command is reported offline as well. A valid one offline is just
    // accepted: its action does not run.
    for (const auto& entry : slash.entries) {
        KivaSlashAnswer answer = entry.row.parse(userText);
        if (!answer.claimed) continue;
        out = {};
        if (!answer.valid) {
            out.localError = true;
            out.message = std::move(answer.message);
        } else if (!isOpen(session)) {
            out.ok = true;
        } else if (answer.effect == KivaSlashEffect::areaChat) {
            out = tryAreaChat(session, answer.areaChatText, targetId, magicEye);
        } else if (answer.effect == KivaSlashEffect::localAction) {
            out.ok = true;
            if (answer.action) answer.action();
        } else {
            KivaWireReply reply;
            sendClientCommand(reply, *session, answer.command, answer.payload.data(), answer.payload.size());
            out = parseWireReply(reply);
        }
        return true;
    }
    return false;
}

}  // namespace

KivaChatSendResult dispatchChatLine(KivaGameSession* session, const KivaSlashRegistry& slash, std::string_view wireText,
                                    std::string_view userText, std::int32_t targetId, KivaChatTab tab,
                                    const KivaMagicEyeContext* magicEye) {
    KivaChatSendResult result;
    if (wireText.empty() && userText.empty()) return result;
    // The order sets the precedence: a slash row can take over a prefix, and a team prefix typed
    // on the guild tab still goes to the team. Only the last step uses the wire text.
    if (routeSlash(slash, session, userText, targetId, magicEye, result)) return result;
    if (routeByPrefix(session, userText, result)) return result;
    if (tab == 2) return sendGuildChat(session, userText);
    if (tab == 3) return sendTeamChat(session, userText);
    return tryAreaChat(session, wireText, targetId, magicEye);
}

KivaChatSendResult sendSanitizedChatLine(KivaGameSession* session, std::string_view text, std::int32_t targetId,
                                         const KivaMagicEyeContext* magicEye) {
    const std::string clean = sanitizeChatText(text);
    if (clean.empty()) return {};
    KivaChatSendResult result;
    if (routeByPrefix(session, clean, result)) return result;
    return tryAreaChat(session, clean, targetId, magicEye);
}

KivaChatSendResult tryAreaChat(KivaGameSession* session, std::string_view text, std::int32_t targetId,
                               const KivaMagicEyeContext* magicEye) {
    if (text.empty()) return {};
    std::string payload = expandMagicEyeWords(text, magicEye);
    // The id follows the text with no separator: "hello" for target 42 goes out as "hello42", and
    // for target 0 or below as "hello0000". It is added after the word expansion, which therefore
    // never sees it.
    payload += targetId >= 1 ? std::to_string(targetId) : std::string("0000");
    if (!isOpen(session)) return offlineOk();
    return parseAreaChatReply(sendChatCommand(*session, KivaClientCommand::AC, payload));
}

KivaChatSendResult sendPrivateChat(KivaGameSession* session, std::string_view text) {
    std::string message;
    const std::vector<std::string> recipients = parsePrivateRecipients(text, message);
    if (recipients.empty()) return {};
    if (!isOpen(session)) return offlineOk();
    int accepted = 0;
    int rejected = 0;
    for (const std::string& name : recipients) {
        const std::string payload = "*" + name + "*" + message;
        const KivaChatSendResult one = parseWireReply(sendChatCommand(*session, KivaClientCommand::PC, payload));
        // Stops at the first transport error: later recipients get no request, though earlier ones
        // may already have accepted theirs.
        if (one.transportError) return one;
        if (one.ok) ++accepted;
        if (one.rejected) ++rejected;
    }
    KivaChatSendResult result;
    // One acceptance makes the whole send ok. With two accepted and one refused, `rejected` stays
    // false; it is set only when nobody accepted.
    result.ok = accepted > 0;
    result.rejected = accepted == 0 && rejected > 0;
    return result;
}

// Strips no prefix itself: routeByPrefix passes the text already stripped, the guild tab passes
// the line as typed.
KivaChatSendResult sendGuildChat(KivaGameSession* session, std::string_view text) {
    return sendOneLine(session, KivaClientCommand::GC, text);
}

KivaChatSendResult sendTeamChat(KivaGameSession* session, std::string_view text) {
    return sendOneLine(session, KivaClientCommand::CG, text);
}

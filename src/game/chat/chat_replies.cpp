/*
 * Reads the server's replies to chat sends into a result and takes chat lines and event bodies
 * apart. parseWireReply settles the basic outcome, and parseAreaChatReply looks for a teleport or
 * spell error only when that outcome is ok. The functions keep no state and copy what they return.
 */
#include "game/chat/chat_replies.hpp"

#include "base/text_util.hpp"
#include "net/reply_parsers.hpp"
#include "net/wire_reply.hpp"
#include "platform/ascii_text.hpp"
#include "platform/text_trim.hpp"

#include <cstdint>
#include <limits>

namespace {

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// A number outside this set does not count as an error: parseAreaChatReply leaves the send ok.
bool isKnownSpellError(std::int32_t code) {
    return (code >= 1 && code <= 4) || code == 6 || (code >= 8 && code <= 16) || code == 19;
}

// Leading decimal digits, no sign; false when there are none or they pass int32.
bool leadingDigits(std::string_view text, std::int32_t& out, std::size_t& used) {
    long long value = 0;
    // The digit test on the first byte keeps out signs and blanks, whatever readLeadingInteger
    // would accept.
    if (text.empty() || !isAsciiDigit(text.front()) || !readLeadingInteger(text, value, &used, {}) || value > kInt32Max)
        return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

// "OK" or "ok" in any case mix, then at least one more byte.
bool startsWithOkAndMore(std::string_view text) { return text.size() > 2 && startsWithIgnoringAsciiCase(text, "ok"); }

// `lower` must be a letter a to z for the case arithmetic to hold. "  /G hi" with 'g' gives "hi";
// only one prefix is removed.
std::string stripSlashPrefix(std::string_view text, char lower) {
    std::string_view t = trimmedView(text, kBlanks, {});
    const char upper = static_cast<char>(lower - 'a' + 'A');
    if (t.size() >= 2 && t[0] == '/' && (t[1] == lower || t[1] == upper)) t = trimmedView(t.substr(2), kBlanks, {});
    return std::string(t);
}

}  // namespace

KivaChatSendResult parseWireReply(const KivaWireReply& reply) {
    KivaChatSendResult result;
    // A refusal wins over a transport error, and exactly one of the three flags is set.
    if (reply.rejected || hasRejectMarker(reply.reply))
        result.rejected = true;
    else if (!reply.error.empty())
        result.transportError = true;
    else
        result.ok = true;
    return result;
}

KivaChatSendResult parseAreaChatReply(const KivaWireReply& reply) {
    KivaChatSendResult result = parseWireReply(reply);
    if (!result.ok || !startsWithOkAndMore(reply.reply)) return result;
    const std::string_view rest = std::string_view(reply.reply).substr(2);
    // A colon rules out an error code, so "OK12:30" is never read as code 12. If the pair does not
    // parse, the send stays plainly ok.
    if (rest.find(':') != std::string_view::npos) {
        int x = 0, y = 0, map = 0;
        bool hasMap = false;
        if (parseIntPairReply(rest.data(), rest.size(), x, y, map, hasMap)) {
            result.teleport = true;
            result.teleportTileX = x;
            result.teleportTileY = y;
            result.teleportMapId = hasMap ? map : 0;
            result.teleportHasMap = hasMap;
        }
        return result;
    }
    std::int32_t code = 0;
    std::size_t used = 0;
    // "OK6" turns the result into spell error 6, while "OK7" stays ok.
    if (leadingDigits(rest, code, used) && isKnownSpellError(code)) {
        result.ok = false;
        result.spellError = code;
    }
    return result;
}

bool parseSpeakerLine(std::string_view body, std::int32_t& speakerId, std::string& text) {
    // Cleared before `body` is read, so `body` must not be a view into `text`.
    speakerId = 0;
    text.clear();
    const std::size_t colon = body.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    std::int32_t id = 0;
    std::size_t used = 0;
    // The digits must reach right up to the colon: "12a:hi" fails. Later colons belong to the
    // text.
    if (!leadingDigits(body.substr(0, colon), id, used) || used != colon || id <= 0) return false;
    const std::string_view rest = trimmedView(body.substr(colon + 1), kBlanksLineEnd, {});
    if (rest.empty()) return false;
    speakerId = id;
    text.assign(rest);
    return true;
}

std::vector<std::string> parsePrivateRecipients(std::string_view text, std::string& message) {
    std::vector<std::string> names;
    while (text.size() >= 2 && text[0] == '*') {
        // Searching from 2 rules out empty names. An unclosed star ends the list and stays in the
        // message.
        const std::size_t close = text.find('*', 2);
        if (close == std::string_view::npos) break;
        names.emplace_back(text.substr(1, close - 1));
        text.remove_prefix(close + 1);
    }
    message.assign(text);
    return names;
}

std::string stripGuildChatPrefix(std::string_view text) { return stripSlashPrefix(text, 'g'); }

std::string stripTeamChatPrefix(std::string_view text) { return stripSlashPrefix(text, 't'); }

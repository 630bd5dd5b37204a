/*
 * Builds the command lines for dialogues, shops, stat points and friends, and reads the replies
 * that carry data. A request checks its arguments, sends through `send`, and lets a parser run
 * only on an accepted reply; an accepted reply that does not parse gets a "Bad ... payload" error.
 * The parsers cut string views out of the reply and write `out` only on success, so a failed read
 * leaves the caller's data as it was. Dialogue texts and friend names are converted between UTF-8
 * and code page 1251.
 */
#include "net/npc_requests.hpp"

#include "net/action_requests.hpp"
#include "net/game_session.hpp"
#include "net/reply_parsers.hpp"
#include "net/request_line.hpp"
#include "base/text_util.hpp"
#include "platform/code_pages.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>
#include <climits>

#include <string>

namespace {

// Answers beyond this count are still read but not stored.
constexpr std::size_t kMaxAnswers = 32;
constexpr int kDialogueTextLines = 5;

KivaWireReply send(KivaGameSession& session, std::string line) {
    KivaWireReply reply;
    sendCommandAwaitReply(session, reply, std::move(line));
    return reply;
}

// Without a separator the whole rest is the piece. "5:120:7" gives "5" and leaves "120:7".
std::string_view nextPiece(std::string_view& rest, char separator) {
    const std::size_t at = rest.find(separator);
    const std::string_view piece = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return piece;
}

// Names and request words go out as one field: no separators, no line breaks.
bool isPlainField(std::string_view text) {
    if (text.empty()) return false;
    // The unsigned cast matters for code page 1251 letters: as signed chars they would be negative
    // and count as control characters.
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == ':') return false;
    return true;
}

// A number field: trimmed, then its leading decimal number (an optional
// sign and digits, the rest ignored), saturated to 32 bits. False when empty
// or without a digit.
bool numberField(std::string_view field, std::int32_t& out) {
    field = trimmedView(field, " \t\r\n");
    long long value = 0;
    if (field.empty() || !readLeadingInteger(field, value, nullptr, "")) return false;
    // Values outside 32 bits stick at the limit: 3000000000 becomes 2147483647.
    out = static_cast<std::int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
    return true;
}

std::string_view trimmedReply(std::string_view text) { return trimmedView(text, " \t\r\n"); }

bool readsAsReply(std::string_view text) { return !text.empty() && !hasRejectMarker(text); }

// The fields of a dialogue page: each up to the next ";", the last one up
// to the end; past the end every field is empty.
struct KivaPageFields {
    std::string_view rest;
    // An empty `rest` alone does not mean the end: "a;" yields "a", then one last empty field, and
    // only then is `ended` set.
    bool ended = false;
    std::string_view next() {
        if (ended) return {};
        const std::size_t at = rest.find(';');
        const std::string_view field = rest.substr(0, at);
        if (at == std::string_view::npos) {
            ended = true;
            rest = {};
        } else {
            rest.remove_prefix(at + 1);
        }
        return field;
    }
};

std::string fromCp1251(std::string_view text) { return cp1251ToUtf8(text.data(), text.size()); }

void addAnswer(KivaDialoguePageReply& page, std::string_view text, std::int32_t action) {
    if (page.answers.size() < kMaxAnswers) page.answers.push_back({fromCp1251(text), action});
}

}  // namespace

// Reads a name, five text lines and three answer/action pairs, then further pairs. Missing fields
// read as empty, so a parsed page has five lines and at least three answers: "Bob;Hi;;;;;Yes;4"
// gives the line "Hi" and four empty ones, then "Yes" with action 4 and two empty answers.
bool parseDialoguePageReply(std::string_view text, KivaDialoguePageReply& out) {
    text = trimmedReply(text);
    if (!readsAsReply(text)) return false;
    KivaDialoguePageReply page;
    KivaPageFields fields{text};
    page.npcName = fromCp1251(fields.next());
    for (int i = 0; i < kDialogueTextLines; ++i) page.textLines.push_back(fromCp1251(fields.next()));
    // Blank answers are kept here, so the first three keep their places.
    for (int i = 0; i < 3; ++i) {
        const std::string_view answer = fields.next();
        std::int32_t action = 0;
        if (!numberField(fields.next(), action)) action = 0;
        addAnswer(page, answer, action);
    }
    while (!fields.ended) {
        // An answer text with no field after it has lost its action.
        if (fields.rest.find(';') == std::string_view::npos) break;
        const std::string_view answer = fields.next();
        const std::string_view actionText = fields.next();
        std::int32_t action = 0;
        const bool number = numberField(actionText, action);
        // A fully blank pair ends the list. An answer whose action does not read is kept with
        // action 0.
        if (!number && trimmedReply(actionText).empty() && answer.empty()) break;
        addAnswer(page, answer, number ? action : 0);
    }
    out = std::move(page);
    return true;
}

bool parseShopListReply(std::string_view text, KivaShopListReply& out) {
    text = trimmedReply(text);
    if (!readsAsReply(text)) return false;
    KivaShopListReply list;
    // Pieces alternate between id and price, so k = 5 is the price in row 2. An unreadable piece
    // counts as 0 and keeps its place; rows past the end of the text stay 0.
    for (int k = 0; k < 2 * kShopListGoods && !text.empty(); ++k) {
        std::int32_t value = 0;
        if (!numberField(nextPiece(text, ':'), value)) value = 0;
        const auto row = static_cast<std::size_t>(k / 2);
        // A negative id names no good.
        if (k % 2 == 0)
            list.items[row] = std::max(value, 0);
        else
            list.prices[row] = value;
    }
    out = list;
    return true;
}

bool parseSellPriceReply(std::string_view text, KivaSellPriceReply& out) {
    text = trimmedReply(text);
    if (!readsAsReply(text)) return false;
    bool credits = false;
    // A leading "c" in either case marks credits: "c250" is 250 credits, "250" is not in credits.
    // front() needs the non-empty text that readsAsReply ensures.
    if (text.front() == 'c' || text.front() == 'C') {
        credits = true;
        text.remove_prefix(1);
    }
    std::int32_t price = 0;
    if (!numberField(text, price)) return false;
    out.price = price;
    out.inCredits = credits;
    return true;
}

KivaWireReply requestDialoguePage(KivaGameSession& session, int cellX, int cellY, int action, int page, int answer,
                                  KivaDialoguePageReply& out, bool& parsed) {
    // The insertion at size() - 2 counts on the line ending in CR LF, so the last ":" lands before
    // it.
    std::string line = requestLine("GT", {cellX, cellY, action, page, answer});
    line.insert(line.size() - 2, ":");  // every number is followed by ":"
    KivaWireReply reply = send(session, std::move(line));
    // A refused reply is never parsed, so it keeps its own error and `out` stays untouched.
    parsed = isReplyAccepted(reply) && parseDialoguePageReply(reply.reply, out);
    if (isReplyAccepted(reply) && !parsed) reply.error = "Bad GT payload";
    return reply;
}

KivaWireReply requestShopList(KivaGameSession& session, int cellX, int cellY, KivaShopListReply& list, bool& parsed) {
    KivaWireReply reply = send(session, requestLine("VA", {cellX, cellY}));
    parsed = isReplyAccepted(reply) && parseShopListReply(reply.reply, list);
    if (isReplyAccepted(reply) && !parsed) reply.error = "Bad VA payload";
    return reply;
}

KivaWireReply requestSellPrice(KivaGameSession& session, int cellX, int cellY, int bagSlot, KivaSellPriceReply& offer,
                               bool& parsed) {
    // Set before the slot check, whose early return would otherwise leave the caller's flag as it
    // was.
    parsed = false;
    // Slots run from 0 to 29; the cast makes negative ones large, so they fail too.
    if (static_cast<unsigned>(bagSlot) > 29u) return localFailure("Invalid bag slot");
    KivaWireReply reply = send(session, requestLine("PR", {cellX, cellY, bagSlot}));
    parsed = isReplyAccepted(reply) && parseSellPriceReply(reply.reply, offer);
    if (isReplyAccepted(reply) && !parsed) reply.error = "Bad PR payload";
    return reply;
}

KivaWireReply requestBuyItem(KivaGameSession& session, int cellX, int cellY, int itemIndex) {
    // 0 is refused as well: parseShopListReply uses it for rows without a good.
    if (itemIndex <= 0) return localFailure("Invalid item");
    return send(session, requestLine("BI", {cellX, cellY, itemIndex}));
}

KivaWireReply requestSellItem(KivaGameSession& session, int cellX, int cellY, int bagSlot) {
    if (static_cast<unsigned>(bagSlot) > 29u) return localFailure("Invalid bag slot");
    return send(session, requestLine("SI", {cellX, cellY, bagSlot}));
}

KivaWireReply requestStatPoints(KivaGameSession& session, std::string_view payload) {
    // A line break would split the command in two, so the payload is refused, not stripped. An
    // empty one passes.
    if (payload.find_first_of("\r\n") != std::string_view::npos) return localFailure("Invalid FP payload");
    return send(session, "FP" + std::string(payload) + "\r\n");
}

KivaWireReply sendFriendsListRequest(KivaGameSession& session) { return send(session, "FL\r\n"); }

namespace {

// A friend's name goes out in the server's code page, the bytes its list gave.
KivaWireReply sendFriendName(KivaGameSession& session, const char* code, std::string_view name) {
    // Converted first, so the field check sees the very bytes that go out.
    const std::string wire = utf8ToCp1251(name.data(), name.size());
    if (!isPlainField(wire)) return localFailure("Invalid friend name");
    return send(session, code + wire + "\r\n");
}

}  // namespace

KivaWireReply sendAddFriend(KivaGameSession& session, std::string_view name) {
    return sendFriendName(session, "AF", name);
}

KivaWireReply sendDeleteFriend(KivaGameSession& session, std::string_view name) {
    return sendFriendName(session, "DF", name);
}

#include "net/npc_requests.hpp"

#include "net/action_requests.hpp"
#include "net/game_session.hpp"
#include "net/reply_parsers.hpp"
#include "net/request_line.hpp"
#include "platform/text_trim.hpp"

#include <string>

namespace {

constexpr std::size_t kMaxAnswers = 32;
constexpr std::size_t kMaxTextLines = 64;

KivaWireReply send(KivaGameSession& session, std::string line) {
    KivaWireReply reply;
    sendCommandAwaitReply(session, reply, std::move(line));
    return reply;
}

std::string_view nextPiece(std::string_view& rest, char separator) {
    const std::size_t at = rest.find(separator);
    const std::string_view piece = rest.substr(0, at);
    rest = at == std::string_view::npos ? std::string_view() : rest.substr(at + 1);
    return piece;
}

std::string_view replyBody(std::string_view text) { return trimmedView(text, {}, "\r\n"); }

bool arrived(const KivaWireReply& reply) { return reply.ok && !reply.rejected; }

// Names and request words go out as one field: no separators, no line breaks.
bool isPlainField(std::string_view text) {
    if (text.empty()) return false;
    for (const char c : text)
        if (static_cast<unsigned char>(c) < 0x20 || c == ':') return false;
    return true;
}

// A whole field as a number: an optional "-" and digits only.
bool wholeInt(std::string_view field, int& out) {
    const std::string_view digits = !field.empty() && field.front() == '-' ? field.substr(1) : field;
    if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return false;
    return leadingInt(field, out);
}

}  // namespace

bool parseDialoguePageReply(std::string_view text, KivaDialoguePageReply& out) {
    std::string_view rest = replyBody(text);
    if (rest.empty() || hasRejectMarker(rest)) return false;
    KivaDialoguePageReply page;
    page.npcName.assign(nextPiece(rest, '#'));
    std::string_view lines = nextPiece(rest, '#');
    while (!lines.empty() && page.textLines.size() < kMaxTextLines) page.textLines.emplace_back(nextPiece(lines, '|'));
    while (!rest.empty() && page.answers.size() < kMaxAnswers) {
        const std::string_view piece = nextPiece(rest, '#');
        const std::size_t colon = piece.rfind(':');
        KivaDialogueAnswerReply answer;
        answer.text.assign(piece.substr(0, colon));
        if (colon != std::string_view::npos) {
            int action = 0;
            if (!wholeInt(piece.substr(colon + 1), action)) return false;
            answer.action = action;
        }
        page.answers.push_back(std::move(answer));
    }
    out = std::move(page);
    return true;
}

bool parseShopListReply(std::string_view text, KivaShopListReply& out) {
    std::string_view rest = replyBody(text);
    if (hasRejectMarker(rest)) return false;
    KivaShopListReply list;
    for (int good = 0; good < kShopListGoods && !rest.empty(); ++good) {
        int item = 0, price = 0;
        if (!wholeInt(nextPiece(rest, ':'), item) || !wholeInt(nextPiece(rest, ':'), price)) return false;
        list.items[static_cast<std::size_t>(good)] = item < 0 ? 0 : item;
        list.prices[static_cast<std::size_t>(good)] = price;
    }
    out = list;
    return true;
}

bool parseSellPriceReply(std::string_view text, KivaSellPriceReply& out) {
    std::string_view rest = replyBody(text);
    if (rest.empty() || hasRejectMarker(rest)) return false;
    int price = 0;
    if (!wholeInt(nextPiece(rest, ':'), price) || price < 0) return false;
    int credits = 0;
    if (!rest.empty() && !wholeInt(rest, credits)) return false;
    out.price = price;
    out.inCredits = credits == 1;
    return true;
}

KivaWireReply requestDialoguePage(KivaGameSession& session, int cellX, int cellY, int action, int page, int answer,
                                  KivaDialoguePageReply& out, bool& parsed) {
    std::string line = requestLine("GT", {cellX, cellY, action, page, answer});
    line.insert(line.size() - 2, ":");  // every number is followed by ":"
    KivaWireReply reply = send(session, std::move(line));
    parsed = arrived(reply) && parseDialoguePageReply(reply.reply, out);
    if (arrived(reply) && !parsed) reply.error = "Bad GT payload";
    return reply;
}

KivaWireReply requestShopList(KivaGameSession& session, int cellX, int cellY, KivaShopListReply& list, bool& parsed) {
    KivaWireReply reply = send(session, requestLine("VA", {cellX, cellY}));
    parsed = arrived(reply) && parseShopListReply(reply.reply, list);
    return reply;
}

KivaWireReply requestSellPrice(KivaGameSession& session, int cellX, int cellY, int bagSlot, KivaSellPriceReply& offer,
                               bool& parsed) {
    parsed = false;
    if (static_cast<unsigned>(bagSlot) > 29u) return localFailure("Invalid bag slot");
    KivaWireReply reply = send(session, requestLine("PR", {cellX, cellY, bagSlot}));
    parsed = arrived(reply) && parseSellPriceReply(reply.reply, offer);
    if (arrived(reply) && !parsed) reply.error = "Bad PR payload";
    return reply;
}

KivaWireReply requestBuyItem(KivaGameSession& session, int cellX, int cellY, int itemIndex) {
    if (itemIndex <= 0) return localFailure("Invalid item");
    return send(session, requestLine("BI", {cellX, cellY, itemIndex}));
}

KivaWireReply requestSellItem(KivaGameSession& session, int cellX, int cellY, int bagSlot) {
    if (static_cast<unsigned>(bagSlot) > 29u) return localFailure("Invalid bag slot");
    return send(session, requestLine("SI", {cellX, cellY, bagSlot}));
}

KivaWireReply requestStatPoints(KivaGameSession& session, std::string_view payload) {
    if (payload.find_first_of("\r\n") != std::string_view::npos) return localFailure("Invalid FP payload");
    return send(session, "FP" + std::string(payload) + "\r\n");
}

KivaWireReply sendAddFriend(KivaGameSession& session, std::string_view name) {
    if (!isPlainField(name)) return localFailure("Invalid friend name");
    return send(session, "AF" + std::string(name) + "\r\n");
}

KivaWireReply sendDeleteFriend(KivaGameSession& session, std::string_view name) {
    if (!isPlainField(name)) return localFailure("Invalid friend name");
    return send(session, "DF" + std::string(name) + "\r\n");
}

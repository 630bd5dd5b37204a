/*
 * Turns reply text into numbers, lists and small structs. The parsers are built in layers:
 * leadingInt decides what counts as a number, nextIntToken and eventField cut colon-separated
 * fields off a view that moves along, and the reply parsers combine these with checks for rejected
 * replies. The two cutters differ: nextIntToken needs a colon after its number, while eventField
 * also takes a last field that runs to the end.
 */
#include "net/reply_parsers.hpp"

#include "base/text_util.hpp"
#include "platform/text_trim.hpp"

#include <charconv>
#include <climits>

namespace {

// One event-body field: up to the next ":" or the end.
bool eventField(std::string_view& cursor, bool& present, int& out) {
    // An absent and an unreadable field both return false; `present` tells them apart. In "7::8"
    // the second field is present but empty, while after "7:8" a third is absent.
    present = false;
    if (cursor.empty()) return false;
    const std::size_t colon = cursor.find(':');
    std::string_view field = cursor.substr(0, colon);
    cursor = colon == std::string_view::npos ? std::string_view() : cursor.substr(colon + 1);
    present = true;
    return !field.empty() && leadingInt(field, out);
}

}  // namespace

bool leadingInt(std::string_view text, int& out) {
    // No blanks and no plus sign in a reply field; a number past 32 bits is
    // refused, not saturated.
    if (!text.empty() && text.front() == '+') return false;
    // The wider type makes an overflow visible: 2147483648 is read, then refused as above INT_MAX.
    // `out` is written only on success.
    long long value = 0;
    if (!readLeadingInteger(text, value, nullptr, {}) || value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<int>(value);
    return true;
}

// "12:5" yields 12 and then fails on 5, which has no colon after it. The cursor moves only on
// success.
bool nextIntToken(std::string_view& cursor, int& out) {
    const std::size_t colon = cursor.find(':');
    if (colon == std::string_view::npos) return false;
    int value = 0;
    if (!leadingInt(cursor.substr(0, colon), value)) return false;
    out = value;
    cursor.remove_prefix(colon + 1);
    return true;
}

// The first two numbers each need a closing colon, the third is optional: "12:5:" gives two,
// "12:5:7" gives three and "12:5" fails. A failure may leave `first` and `second` already written.
bool parseColonInts(const char* text, std::size_t length, int& first, int& second, int& third, bool& hasThird) {
    std::string_view t = wireText(text, length);
    if (hasRejectMarker(t)) return false;
    hasThird = false;
    if (!nextIntToken(t, first)) return false;
    if (!nextIntToken(t, second)) return false;
    t = trimmedView(t, " \t:", {});
    if (t.empty()) return true;
    int value = 0;
    if (!leadingInt(t, value)) return false;
    third = value;
    hasThird = true;
    return true;
}

bool parseIntPairReply(const char* text, std::size_t length, int& first, int& second, int& third, bool& hasThird) {
    return parseColonInts(text, length, first, second, third, hasThird);
}

// Fields that are negative or not a number are skipped: "Ok##4:x:-2:7" gives 4 and 7. An index
// into `values` is therefore not the field's position; `text` keeps the whole list.
KivaOkListReply parseOkListReply(const char* text, std::size_t length) {
    KivaOkListReply result;
    std::string_view t = trimmedView(wireText(text, length), {}, "\r\n");
    if (t.size() < 4) return result;
    if (t.starts_with("-ERR")) {
        result.status = 1;
        return result;
    }
    if (t.substr(0, 4) != "Ok##") return result;
    result.status = 2;
    std::string_view rest = t.substr(4);
    result.text.assign(rest);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        std::string_view piece = rest.substr(0, colon);
        rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
        int value = 0;
        if (!piece.empty() && leadingInt(trimmedView(piece, kBlanks, {}), value) && value >= 0)
            result.values.push_back(value);
    }
    return result;
}

KivaUseItemReply parseUseItemReply(const char* text, std::size_t length) {
    KivaUseItemReply result;
    std::string_view t = trimmedView(wireText(text, length), {}, "\r\n");
    if (t.empty()) return result;
    if (t.front() == '$') {
        std::string_view rest = t.substr(1);
        // "$12:3:" gives status 3 without a third number. A body that does not parse leaves status
        // 0.
        if (parseColonInts(rest.data(), rest.size(), result.first, result.second, result.third, result.hasThird))
            result.status = 3;
        return result;
    }
    if (hasRejectMarker(t)) {
        // The marker is stepped over as four characters. If 17 follows, status is 2 with
        // errorNumber 17; nothing, "#" or a word gives status 1.
        std::string_view rest = trimmedView(t.substr(4), kBlanks, {});
        if (rest.empty() || rest == "#") {
            result.status = 1;
            return result;
        }
        int value = 0;
        if (leadingInt(trimmedView(rest, kBlanks, {}), value)) {
            result.status = 2;
            result.errorNumber = value;
        } else {
            result.status = 1;
        }
    }
    return result;
}

bool parseVrReply(const char* text, std::size_t length, KivaVrReply& outVrReply) {
    outVrReply = KivaVrReply{};
    std::string_view t = wireText(text, length);
    // Stored first, because classifyRejectReply is handed only the struct.
    outVrReply.reply.assign(t);
    if (classifyRejectReply(outVrReply)) return false;
    outVrReply.ok = true;
    if (t.empty()) return true;
    std::string_view cursor = t;
    if (nextIntToken(cursor, outVrReply.headLength) && nextIntToken(cursor, outVrReply.secondNumber)) {
        // "3:9:abcdef" splits into head "abc" and tail "def". A length below 1 or past the text,
        // as in "10:9:abc", puts "abc" in the tail and leaves the head empty.
        if (outVrReply.headLength < 1 || cursor.size() < static_cast<std::size_t>(outVrReply.headLength)) {
            outVrReply.tail.assign(cursor);
        } else {
            const std::size_t n = static_cast<std::size_t>(outVrReply.headLength);
            outVrReply.head.assign(cursor.substr(0, n));
            outVrReply.tail.assign(cursor.substr(n));
        }
    } else {
        // Without two leading numbers the whole text is the tail, even if headLength was already
        // read.
        outVrReply.tail.assign(t);
    }
    return true;
}

std::vector<KivaServerEvent> parseServerEvents(const char* text, std::size_t length) {
    std::vector<KivaServerEvent> events;
    std::string_view t = wireText(text, length);
    for (;;) {
        const std::size_t semi = t.find(';');
        std::string_view piece = t.substr(0, semi);
        // "AB12;C;DE" gives AB with body 12 and DE with an empty body; a piece under two
        // characters is dropped.
        if (piece.size() >= 2) events.push_back({std::string(piece.substr(0, 2)), std::string(piece.substr(2))});
        if (semi == std::string_view::npos) break;
        t.remove_prefix(semi + 1);
    }
    return events;
}

void forEachServerEvent(const char* text, std::size_t length,
                        const std::function<void(const KivaServerEvent&)>& handler) {
    if (!handler) return;
    // The events are copies made before the first call, so the handler may reuse the buffer behind
    // `text`.
    for (const KivaServerEvent& e : parseServerEvents(text, length)) handler(e);
}

// "7:8" and "7:8:x" both succeed with third 0. A first number of 0 returns false with the outputs
// written; a bad required field returns false with them untouched.
bool parseIntPairOptThird(const char* text, std::size_t length, int& first, int& second, int& third) {
    std::string_view cursor = wireText(text, length);
    bool present = false;
    int a = 0, b = 0, c = 0;
    if (!eventField(cursor, present, a)) return false;
    if (!eventField(cursor, present, b)) return false;
    if (!eventField(cursor, present, c)) c = 0;
    first = a;
    second = b;
    third = c;
    return first != 0;
}

bool parseIntTriple(const char* text, std::size_t length, int& first, int& second, int& third) {
    std::string_view cursor = wireText(text, length);
    bool present = false;
    int a = 0, b = 0, c = 0;
    // The third number is required here, so "7:8" fails.
    if (!eventField(cursor, present, a) || !eventField(cursor, present, b) || !eventField(cursor, present, c))
        return false;
    first = a;
    second = b;
    third = c;
    return first != 0;
}

/*
 * Reads the number fields of server events and prepares texts for the status feed. The parsers
 * write their outputs only on success, so after false the caller's values are unchanged.
 */
#include "game/core/server_event_context.hpp"

#include "base/localisation.hpp"
#include "net/reply_parsers.hpp"
#include "platform/code_pages.hpp"
#include "render/status_feed.hpp"

#include <climits>

namespace {

// Optional '-', then digits only, within int32.
bool wholeNumber(std::string_view text, std::int32_t& out) {
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    // Refuses an empty text and a lone '-'.
    if (i == text.size()) return false;
    long long value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        value = value * 10 + (text[i] - '0');
        // One past INT_MAX may stay for now, so that "-2147483648" is accepted; the range test
        // after the sign refuses the same digits without a minus. Stopping here also keeps a long
        // run of digits from overflowing value.
        if (value > static_cast<long long>(INT_MAX) + 1) return false;
    }
    value = negative ? -value : value;
    if (value < INT_MIN || value > INT_MAX) return false;
    out = static_cast<std::int32_t>(value);
    return true;
}

std::string_view withoutTrailingColons(std::string_view text) {
    while (!text.empty() && text.back() == ':') text.remove_suffix(1);
    return text;
}

}  // namespace

// A null text reads as empty and fails; "120::" gives 120.
bool parseIntField(const char* text, std::size_t length, std::int32_t& out) {
    const std::string_view rest = withoutTrailingColons(std::string_view(text ? text : "", text ? length : 0));
    return wholeNumber(rest, out);
}

// "5:7:" gives 5 and 7. "5:7:9" fails, because a colon is left inside the second number.
bool parseIntPair(const char* text, std::size_t length, std::int32_t& first, std::int32_t& second) {
    const std::string_view all(text ? text : "", text ? length : 0);
    const std::size_t colon = all.find(':');
    if (colon == std::string_view::npos) return false;
    // Both halves are parsed into locals first, so a bad second number does not leave first
    // changed.
    std::int32_t a = 0, b = 0;
    if (!wholeNumber(all.substr(0, colon), a) || !wholeNumber(withoutTrailingColons(all.substr(colon + 1)), b))
        return false;
    first = a;
    second = b;
    return true;
}

std::string eventText(std::string_view key, std::string_view fallback) {
    std::string text = tr(key, fallback);
    // An empty translation stays empty instead of becoming a lone blank.
    if (text.empty()) return text;
    if (fallback.starts_with(' ') && !text.starts_with(' ')) text.insert(text.begin(), ' ');
    if (fallback.ends_with(' ') && !text.ends_with(' ')) text.push_back(' ');
    return text;
}

std::string joinEventText(std::string_view first, std::string_view second) {
    std::string text(first);
    // "Damage" and "5" give "Damage 5"; a blank already at the seam is not doubled, and an empty
    // side adds none.
    if (!first.empty() && !second.empty() && first.back() != ' ' && second.front() != ' ') text += ' ';
    return text.append(second);
}

std::string eventBodyText(const KivaServerEvent& event) { return cp1251ToUtf8(event.body.data(), event.body.size()); }

void postStatusLine(KivaServerEventContext& context, std::string_view text) {
    if (context.statusFeed) appendStatusFeedLine(*context.statusFeed, text);
}

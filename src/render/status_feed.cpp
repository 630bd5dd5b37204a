/*
 * Keeps a bounded queue of timed messages plus one sticky line, and turns them into wrapped lines
 * for a zone to draw. Each message is stamped with the steady clock when it is added. Age never
 * removes a line from the queue: every query compares its age with the zone's duration, so zones
 * with different durations can read the same feed. The functions ending in At take the time from
 * the caller, while the plain forms read the clock and forward to them.
 */
#include "render/status_feed.hpp"

#include "platform/utf8_lead.hpp"
#include "ui/model/zone_definition.hpp"
#include "widgets/fonts.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>
#include <chrono>

namespace {

// A zero or negative duration still shows a line for a tenth of a second.
float zoneDuration(const KivaUiZoneDefinition& zone) { return std::max(zone.system_message_duration_sec, 0.1f); }

// Spelled out so that the locale plays no part and no byte of a multi-byte character counts as a
// space.
bool isWrapSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

// Length of the character starting at `i`: its lead byte names the length,
// but only continuation bytes that are really there count, so a broken
// sequence never takes the next character with it.
std::size_t charLength(std::string_view text, std::size_t i) {
    const unsigned char lead = static_cast<unsigned char>(text[i]);
    const std::size_t want = utf8LeadLength(lead);
    // Starting at 1 means the result is never 0, so loops that step by it always move on, even
    // over broken bytes.
    std::size_t n = 1;
    while (n < want && i + n < text.size() && (static_cast<unsigned char>(text[i + n]) & 0xC0) == 0x80) ++n;
    return n;
}

float widthOf(std::string_view text, unsigned size, const sf::Font* font) { return measureTextWidth(text, size, font); }

}  // namespace

double statusFeedNow() {
    using namespace std::chrono;
    // A steady clock keeps a change of the system time from expiring lines early or holding them
    // too long.
    const auto ticks = steady_clock::now().time_since_epoch();
    // Whole seconds and the rest apart, so large counters keep their precision.
    const auto whole = duration_cast<seconds>(ticks);
    const auto rest = duration_cast<nanoseconds>(ticks - whole);
    return static_cast<double>(whole.count()) + static_cast<double>(rest.count()) / 1e9;
}

void appendStatusFeedLine(KivaStatusFeed& feed, std::string_view text) {
    if (text.empty()) return;
    feed.lines.push_back({std::string(text), statusFeedNow()});
    while (feed.lines.size() > kStatusFeedMaxLines) feed.lines.pop_front();
}

// An empty text has the same effect as clearing, because an empty sticky string means there is
// none.
void setStatusFeedStickyLine(KivaStatusFeed& feed, std::string_view text) { feed.sticky.assign(text); }
void clearStatusFeedStickyLine(KivaStatusFeed& feed) { feed.sticky.clear(); }

bool statusFeedVisibleAt(const KivaStatusFeed& feed, const KivaUiZoneDefinition& zone, double now) {
    if (!feed.sticky.empty()) return true;
    const double duration = zoneDuration(zone);
    // The comparison is strict: with a duration of 5, a line added at 10.0 is gone at exactly
    // 15.0.
    return std::any_of(feed.lines.begin(), feed.lines.end(),
                       [&](const KivaStatusFeedLine& line) { return duration > now - line.time; });
}

bool statusFeedVisible(const KivaStatusFeed& feed, const KivaUiZoneDefinition& zone) {
    return statusFeedVisibleAt(feed, zone, statusFeedNow());
}

std::vector<std::string> statusFeedLinesAt(const KivaStatusFeed& feed, const KivaUiZoneDefinition& zone,
                                           const KivaUiFontSet* fonts, double now) {
    const double duration = zoneDuration(zone);
    const std::size_t maxLines = static_cast<std::size_t>(std::max(zone.system_message_max_lines, 1));
    // Points into feed.lines, so the feed must not change while these are in use.
    std::vector<const KivaStatusFeedLine*> young;
    for (const KivaStatusFeedLine& line : feed.lines)
        if (duration > now - line.time) young.push_back(&line);
    // Lines are oldest first, so the front is dropped: 5 young lines with a limit of 3 lose the
    // first 2. The limit counts messages, not wrapped rows, and leaves out a sticky line added
    // separately below.
    if (young.size() > maxLines) young.erase(young.begin(), young.end() - static_cast<std::ptrdiff_t>(maxLines));

    // Zero means the default of 14; a negative size becomes 1.
    const unsigned size = zone.font_px != 0 ? static_cast<unsigned>(std::max(zone.font_px, 1)) : 14u;
    const sf::Font* font =
        fonts ? fontByNameStr(*fonts, zone.font_id.empty() ? std::string("default") : zone.font_id) : nullptr;
    // The floor of 8 keeps a very narrow zone above the width at which wrapStatusText gives up
    // wrapping.
    const float width = std::max(zone.w - 8.f, 8.f);

    std::vector<std::string> out;
    auto add = [&](std::string_view text) {
        for (std::string& part : wrapStatusText(text, width, size, font)) out.push_back(std::move(part));
    };
    // A young line that says what the sticky line says shows it in its turn,
    // so the news read in order and none of it twice.
    const bool stickyAmongYoung = std::any_of(
        young.begin(), young.end(), [&](const KivaStatusFeedLine* line) { return line->text == feed.sticky; });
    if (!feed.sticky.empty() && !stickyAmongYoung) add(feed.sticky);
    for (const KivaStatusFeedLine* line : young) add(line->text);
    return out;
}

std::vector<std::string> statusFeedLines(const KivaStatusFeed& feed, const KivaUiZoneDefinition& zone,
                                         const KivaUiFontSet& fonts) {
    return statusFeedLinesAt(feed, zone, &fonts, statusFeedNow());
}

std::vector<std::string> wrapStatusText(std::string_view text, float width, unsigned size, const sf::Font* font) {
    std::vector<std::string> lines;
    if (text.empty()) return lines;
    // Nothing can be measured here, so the text goes back whole, with its own line breaks.
    if (width <= 1.f || !font) {
        lines.emplace_back(text);
        return lines;
    }
    std::string line;
    std::string word;
    auto endWord = [&] {
        // Repeated spaces end an empty word, so a run of them collapses into the single space that
        // joins two words.
        if (word.empty()) return;
        const std::string candidate = line.empty() ? word : line + " " + word;
        if (line.empty() && widthOf(candidate, size, font) > width) {
            // Cut the lone word between whole characters.
            std::string_view rest = word;
            while (!rest.empty() && widthOf(rest, size, font) > width) {
                // The first character is taken even if it alone is too wide; otherwise nothing
                // would be removed from rest and the loop would not end.
                std::size_t cut = charLength(rest, 0);
                for (std::size_t next = cut; next < rest.size();) {
                    const std::size_t n = charLength(rest, next);
                    if (widthOf(rest.substr(0, next + n), size, font) > width) break;
                    next += n;
                    cut = next;
                }
                lines.emplace_back(rest.substr(0, cut));
                rest.remove_prefix(cut);
            }
            // The remainder stays open for the next word. At 10 px a character and a width of 50,
            // "abcdefgh" emits "abcde" and keeps "fgh".
            line.assign(rest);
        } else if (widthOf(candidate, size, font) <= width) {
            line = candidate;
        } else {
            if (!line.empty()) lines.push_back(line);
            line = word;
        }
        word.clear();
    };
    for (std::size_t i = 0; i < text.size();) {
        if (isWrapSpace(static_cast<unsigned char>(text[i]))) {
            endWord();
            ++i;
            continue;
        }
        const std::size_t n = charLength(text, i);
        word.append(text.substr(i, n));
        i += n;
    }
    endWord();
    if (!line.empty()) lines.push_back(line);
    // Reached when the text is nothing but white space; a non-empty text thus always gives at
    // least one line.
    if (lines.empty()) lines.emplace_back(text);
    return lines;
}

#pragma once
// The status feed: short timed lines shown to the player (notices, status
// lines) plus one sticky line that stays until cleared. The interface's
// network_status and system_messages zones ask it what to draw; the zone
// decides how long a line stays and how many show.

#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace sf {
class Font;
}
struct KivaUiFontSet;
struct KivaUiZoneDefinition;

inline constexpr std::size_t kStatusFeedMaxLines = 64;

struct KivaStatusFeedLine {
    std::string text;
    double time = 0.0;  // statusFeedNow() when added
};

struct KivaStatusFeed {
    std::deque<KivaStatusFeedLine> lines;  // oldest first
    std::string sticky;
};

// Steady-clock seconds.
double statusFeedNow();

// Empty texts are ignored; the newest 64 lines are kept.
void appendStatusFeedLine(KivaStatusFeed& feed, std::string_view text);
void setStatusFeedStickyLine(KivaStatusFeed& feed, std::string_view text);
void clearStatusFeedStickyLine(KivaStatusFeed& feed);

// A sticky line, or a line younger than the zone's duration.
bool statusFeedVisible(const KivaStatusFeed& feed, const KivaUiZoneDefinition& zone);
bool statusFeedVisibleAt(const KivaStatusFeed& feed, const KivaUiZoneDefinition& zone, double now);
// The wrapped lines the zone draws, top to bottom: the sticky line first,
// then the young lines (at most the zone's count of messages); a young line
// saying the same as the sticky line stands for it.
std::vector<std::string> statusFeedLines(const KivaStatusFeed& feed, const KivaUiZoneDefinition& zone,
                                         const KivaUiFontSet& fonts);
std::vector<std::string> statusFeedLinesAt(const KivaStatusFeed& feed, const KivaUiZoneDefinition& zone,
                                           const KivaUiFontSet* fonts, double now);

// Word wrap measured with the font; words wider than the width alone on a
// line are cut between whole characters.
std::vector<std::string> wrapStatusText(std::string_view text, float width, unsigned size, const sf::Font* font);

#pragma once
// Overhead bubbles: a speaker's area chat line or spell words, floating for
// eight seconds over its head. One bubble per speaker, 32 at most.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/Text.hpp>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

inline constexpr std::size_t kMaxBubbles = 32;
inline constexpr std::size_t kBubbleLineChars = 30;
inline constexpr std::int64_t kBubbleLifeMs = 8000;
inline constexpr unsigned kBubbleTextSize = 13;

struct KivaBubble {
    int speaker = 0;
    int kind = 0;  // 0 chat, 1 spell words
    std::vector<std::string> lines;
    std::int64_t until = 0;  // wall-clock ms
};

// The text objects built for one speaker's bubble, kept between frames.
struct KivaBubbleTextCache {
    const sf::Font* font = nullptr;
    unsigned size = 0;
    sf::Color colour;
    std::vector<std::string> lines;
    std::vector<sf::Text> texts;
    float width = 0.f;
    int lineHeight = 0;
};

struct KivaOverheadBubbles {
    std::vector<KivaBubble> bubbles;  // in the order added
    std::map<int, KivaBubbleTextCache> cache;
    // The controls' show_spell_words flag; spell words still come and go.
    bool showSpellWords = true;
};

void showChatBubble(KivaOverheadBubbles& bubbles, int speaker, std::string_view text, std::int64_t nowMs);
void showSpellWordsBubble(KivaOverheadBubbles& bubbles, int speaker, std::string_view text, std::int64_t nowMs);
void expireBubbles(KivaOverheadBubbles& bubbles, std::int64_t nowMs);
void clearBubbles(KivaOverheadBubbles& bubbles);

// Lines of at most maxChars UTF-8 characters, spaces included.
std::vector<std::string> wrapBubbleText(std::string_view text, std::size_t maxChars);
int bubbleLineHeight(const sf::Font& font, unsigned size);

// A block's lower edge (the block `width` by `height`, centred on cx) raised
// until the block covers none of `blocks`, `gap` pixels above the one it
// clears; a rise may meet the next block up, so it repeats until nothing moves.
float liftClearOf(float bottom, float height, float cx, float width, const std::vector<sf::FloatRect>& blocks,
                  float gap);

// The speaker's bubble over (x, chatY) or (x, spellY), kept 4 pixels inside
// the view rectangle and lifted above each block of `keepClear` (other
// figures' name tags and bubbles) it would cover. The rectangle of the
// bubble drawn, none when none was drawn.
std::optional<sf::FloatRect> drawOverheadBubbles(KivaOverheadBubbles& bubbles, sf::RenderTarget& target,
                                                 const sf::Font& font, int speaker, float x, float chatY, float spellY,
                                                 float viewLeft, float viewTop, float viewWidth, float viewHeight,
                                                 const std::vector<sf::FloatRect>& keepClear = {});
// The same inside the target's current view (the playfield's camera view).
std::optional<sf::FloatRect> drawEntityBubbles(KivaOverheadBubbles& bubbles, sf::RenderTarget& target,
                                               const sf::Font& font, int entityId, float x, float top, float secondTop,
                                               const std::vector<sf::FloatRect>& keepClear = {});

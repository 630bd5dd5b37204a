/*
 * Holds the speech bubbles over figures' heads and draws them with a one-pixel shadow. The show
 * functions turn text into lines and store them through putBubble, which keeps one bubble per
 * speaker, chat or spell words, whichever came last. Drawing looks the speaker up, reuses or
 * rebuilds the text objects, fits the block into the view and returns the rectangle it covered,
 * which a caller can pass on as a block to keep clear of. expireBubbles must be called regularly,
 * since drawing does not check the time. Bubbles and cached texts are both keyed by speaker and
 * are dropped together.
 */
#include "render/overhead_bubbles.hpp"

#include "base/colour_table.hpp"
#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "platform/text_trim.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/View.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Serves as the margin inside the view, the gap above the given y and the gap to a block that is
// cleared.
constexpr float kEdge = 4.f;

// UTF-8 continuation bytes have the form 10xxxxxx, so the top two bits alone decide.
bool isContinuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// Byte length of the UTF-8 character at pos, or 0 for a byte that starts no
// whole character. The lead byte alone would let a cut sequence eat the
// characters after it, so the continuation bytes are checked too.
std::size_t utf8CharLength(std::string_view text, std::size_t pos) {
    const auto lead = static_cast<unsigned char>(text[pos]);
    std::size_t need = 0;
    if (lead < 0x80) return 1;
    if (lead >= 0xC0 && lead < 0xE0)
        need = 1;
    else if (lead >= 0xE0 && lead < 0xF0)
        need = 2;
    else if (lead >= 0xF0 && lead < 0xF8)
        need = 3;
    else
        return 0;
    // pos + need is the index of the last byte. A three-byte lead at index 1 of a 3-byte text
    // would need index 3, so it counts as cut.
    if (pos + need >= text.size()) return 0;
    for (std::size_t k = 1; k <= need; ++k)
        if (!isContinuation(static_cast<unsigned char>(text[pos + k]))) return 0;
    return need + 1;
}

// The limit is in characters while text holds bytes, so chars is counted apart: "é" adds two bytes
// but one character.
struct Line {
    std::string text;
    std::size_t chars = 0;
};

// Collects one word at a time and packs words into lines of at most n characters. The word entries
// are views into the caller's text, which must outlive the wrapper.
struct Wrapper {
    std::size_t n;
    std::vector<std::string> out;
    Line line;
    std::vector<std::string_view> word;  // one entry per character

    void finishLine() {
        // An empty line is not stored, so blank lines and "\r\n" pairs add nothing.
        if (line.chars > 0) out.push_back(std::move(line.text));
        line = {};
    }
    void flushWord() {
        if (word.empty()) return;
        // A word longer than a line starts on a fresh one and is cut every n characters. Its tail
        // stays open for the next word: with n = 5, "ab abcdefg h" gives "ab", "abcde", "fg h".
        if (word.size() > n) {
            finishLine();
            for (std::size_t i = 0; i < word.size(); ++i) {
                if (line.chars == n) finishLine();
                line.text.append(word[i]);
                ++line.chars;
            }
        } else {
            // The 1 is the joining space. With n = 10 and 4 characters in the line, a word of 5
            // fits exactly, while one of 6 moves to the next line.
            if (line.chars > 0 && line.chars + 1 + word.size() > n) finishLine();
            if (line.chars > 0) {
                line.text.push_back(' ');
                ++line.chars;
            }
            for (std::string_view c : word) line.text.append(c);
            line.chars += word.size();
        }
        word.clear();
    }
};

const KivaBubble* findBubble(const KivaOverheadBubbles& b, int speaker) {
    for (const KivaBubble& bubble : b.bubbles)
        if (bubble.speaker == speaker) return &bubble;
    return nullptr;
}

// A speaker's new bubble replaces the old one in place and restarts its time. It keeps its
// position in the list, so eviction goes by when the speaker was first added, not by the latest
// text.
void putBubble(KivaOverheadBubbles& b, int speaker, int kind, std::vector<std::string> lines, std::int64_t now) {
    for (KivaBubble& bubble : b.bubbles) {
        if (bubble.speaker != speaker) continue;
        // The same words again just last longer; the built texts stay usable.
        if (bubble.kind != kind || bubble.lines != lines) b.cache.erase(speaker);
        bubble.kind = kind;
        bubble.lines = std::move(lines);
        bubble.until = now + kBubbleLifeMs;
        return;
    }
    if (b.bubbles.size() >= kMaxBubbles) {
        // The cache entry goes first, while front() still names the speaker being evicted.
        b.cache.erase(b.bubbles.front().speaker);
        b.bubbles.erase(b.bubbles.begin());
    }
    b.bubbles.push_back({speaker, kind, std::move(lines), now + kBubbleLifeMs});
}

void buildTexts(KivaBubbleTextCache& c, const sf::Font& font, unsigned size, sf::Color colour,
                const std::vector<std::string>& lines) {
    // These four values are the key that drawOverheadBubbles compares to decide whether the texts
    // are still current.
    c.font = &font;
    c.size = size;
    c.colour = colour;
    c.lines = lines;
    c.texts.clear();
    c.width = 0.f;
    c.lineHeight = bubbleLineHeight(font, size);
    for (const std::string& line : lines) {
        sf::Text text(decodeUtf8ToSfString(line), font, size);
        text.setFillColor(colour);
        const sf::FloatRect bounds = text.getLocalBounds();
        // The origin is the middle of the line's lower edge, so drawing needs just the centre x
        // and the bottom y. Rounding keeps the glyphs on whole pixels.
        text.setOrigin(std::round(bounds.left + bounds.width / 2.f), std::round(bounds.top + bounds.height));
        c.width = std::max(c.width, bounds.width);
        c.texts.push_back(std::move(text));
    }
}

}  // namespace

float liftClearOf(float bottom, float height, float cx, float width, const std::vector<sf::FloatRect>& blocks,
                  float gap) {
    // The order of blocks is arbitrary, so a lift may run into one already passed; another pass
    // catches it. One pass more than there are blocks is the limit.
    for (std::size_t pass = 0; pass <= blocks.size(); ++pass) {
        bool moved = false;
        for (const sf::FloatRect& b : blocks) {
            // Rebuilt for each block because bottom may just have moved. A box 20 high with its
            // bottom at 60 that meets a block with top 50 goes to 46 for a gap of 4, and now spans
            // 26 to 46.
            const sf::FloatRect box(cx - width / 2.f, bottom - height, width, height);
            if (b.width <= 0.f || b.height <= 0.f || !box.intersects(b)) continue;
            bottom = b.top - gap;
            moved = true;
        }
        if (!moved) break;
    }
    return bottom;
}

std::vector<std::string> wrapBubbleText(std::string_view text, std::size_t maxChars) {
    // A limit of 0 is raised to 1; otherwise the cutting of long words would never see a full line
    // again.
    Wrapper w{std::max<std::size_t>(maxChars, 1), {}, {}, {}};
    std::size_t pos = 0;
    while (pos < text.size()) {
        const char c = text[pos];
        if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
            // The word has to be flushed before the line is closed, or it would land on the
            // following line.
            w.flushWord();
            if (c == '\r' || c == '\n') w.finishLine();
            ++pos;
            continue;
        }
        const std::size_t len = utf8CharLength(text, pos);
        if (len == 0) {  // a stray or cut byte is dropped alone
            ++pos;
            continue;
        }
        w.word.push_back(text.substr(pos, len));
        pos += len;
    }
    w.flushWord();
    w.finishLine();
    // out is a member, so without the move the return would copy it.
    return std::move(w.out);
}

int bubbleLineHeight(const sf::Font& font, unsigned size) {
    // One letter with a tall stem and one with a descender give the same height for every line,
    // whatever its text. A height of 12.3 becomes 14.3 with the 2 added, then 15.
    const sf::Text probe("Hg", font, size);
    return std::max(1, static_cast<int>(std::ceil(probe.getLocalBounds().height + 2.f)));
}

void showChatBubble(KivaOverheadBubbles& bubbles, int speaker, std::string_view text, std::int64_t nowMs) {
    if (speaker <= 0 || text.empty()) return;
    std::vector<std::string> lines = wrapBubbleText(text, kBubbleLineChars);
    // Text of nothing but blanks or stray bytes leaves the speaker's present bubble alone.
    if (lines.empty()) return;
    putBubble(bubbles, speaker, 0, std::move(lines), nowMs);
}

void showSpellWordsBubble(KivaOverheadBubbles& bubbles, int speaker, std::string_view text, std::int64_t nowMs) {
    std::string line(text);
    // Spell words stay on one unwrapped line. Breaks become spaces before the trim, so a trailing
    // newline is trimmed off too.
    std::replace_if(
        line.begin(), line.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
    line = std::string(trimmedView(line, " "));
    if (line.empty()) return;
    if (speaker <= 0) return;
    putBubble(bubbles, speaker, 1, {std::move(line)}, nowMs);
}

void expireBubbles(KivaOverheadBubbles& bubbles, std::int64_t nowMs) {
    std::erase_if(bubbles.bubbles, [nowMs](const KivaBubble& b) { return nowMs >= b.until; });
    // Runs after the bubbles are gone, so that their texts are found to have no owner.
    std::erase_if(bubbles.cache, [&](const auto& entry) { return !findBubble(bubbles, entry.first); });
}

void clearBubbles(KivaOverheadBubbles& bubbles) {
    bubbles.bubbles.clear();
    bubbles.cache.clear();
}

std::optional<sf::FloatRect> drawOverheadBubbles(KivaOverheadBubbles& bubbles, sf::RenderTarget& target,
                                                 const sf::Font& font, int speaker, float x, float chatY, float spellY,
                                                 float viewLeft, float viewTop, float viewWidth, float viewHeight,
                                                 const std::vector<sf::FloatRect>& keepClear) {
    const KivaBubble* bubble = findBubble(bubbles, speaker);
    if (!bubble || bubble->lines.empty() || viewWidth <= 0.f || viewHeight <= 0.f) return std::nullopt;
    if (bubble->kind == 1 && !bubbles.showSpellWords) return std::nullopt;
    const sf::Color colour =
        bubble->kind == 1 ? kivaColour("playfield.spell_words") : kivaColour("playfield.chat_bubble");

    KivaBubbleTextCache local;
    KivaBubbleTextCache* built = &local;
    if (getOverheadTextCache()) {
        built = &bubbles.cache[speaker];
        // A new entry has a null font and therefore gets built on first use.
        if (built->font != &font || built->size != kBubbleTextSize || built->colour != colour ||
            built->lines != bubble->lines)
            buildTexts(*built, font, kBubbleTextSize, colour, bubble->lines);
    } else {
        buildTexts(local, font, kBubbleTextSize, colour, bubble->lines);
    }
    const float h = static_cast<float>(built->lineHeight);
    const float w = built->width;

    float cx = x;
    // The left edge is pushed in first, then the right, so for a bubble wider than the view the
    // right edge wins. With the view starting at 0, x = 30 and width 100, the left edge at -20 is
    // 24 short of the margin and cx becomes 54.
    if (cx - w / 2.f < viewLeft + kEdge) cx += viewLeft + kEdge - (cx - w / 2.f);
    if (cx + w / 2.f > viewLeft + viewWidth - kEdge) cx -= cx + w / 2.f - (viewLeft + viewWidth - kEdge);
    cx = std::round(cx);

    const float block = h * static_cast<float>(built->texts.size());
    float bottom = (bubble->kind == 1 ? spellY : chatY) - kEdge;
    if (bottom - block < viewTop + kEdge) bottom += viewTop + kEdge - (bottom - block);
    // The max keeps the top line visible when the block is taller than the view.
    if (bottom > viewTop + viewHeight - kEdge) bottom = std::max(viewTop + kEdge + block, viewTop + viewHeight - kEdge);
    bottom = liftClearOf(bottom, block, cx, w, keepClear, kEdge);
    // Lifting may have gone past the top of the view; staying visible takes priority over keeping
    // clear.
    if (bottom - block < viewTop + kEdge) bottom = viewTop + kEdge + block;
    bottom = std::round(bottom);
    const sf::FloatRect drawn(cx - w / 2.f, bottom - block, w, block);

    // Lines are drawn from the last one upwards, which is why the covered rectangle was taken
    // before bottom starts to move.
    for (auto it = built->texts.rbegin(); it != built->texts.rend(); ++it) {
        sf::Text& text = *it;
        text.setFillColor(kivaColour("playfield.text_shadow"));
        text.setPosition(cx + 1.f, bottom + 1.f);
        target.draw(text);
        // The shadow pass has changed the fill colour of the kept text object, so it is set back
        // each time.
        text.setFillColor(colour);
        text.setPosition(cx, bottom);
        target.draw(text);
        bottom -= h;
    }
    return drawn;
}

std::optional<sf::FloatRect> drawEntityBubbles(KivaOverheadBubbles& bubbles, sf::RenderTarget& target,
                                               const sf::Font& font, int entityId, float x, float top, float secondTop,
                                               const std::vector<sf::FloatRect>& keepClear) {
    if (bubbles.bubbles.empty()) return std::nullopt;
    const sf::View& view = target.getView();
    const sf::Vector2f size = view.getSize();
    // A view is given by its centre, so half the size leads to the corner: centre (400, 300) and
    // size 800 by 600 give (0, 0).
    const sf::Vector2f corner = view.getCenter() - size / 2.f;
    return drawOverheadBubbles(bubbles, target, font, entityId, x, top, secondTop, corner.x, corner.y, size.x, size.y,
                               keepClear);
}

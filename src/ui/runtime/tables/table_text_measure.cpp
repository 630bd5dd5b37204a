#include "ui/runtime/tables/table_text_measure.hpp"

#include "widgets/styled_text.hpp"

#include <functional>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

struct TextHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
};

// Enough for several large tables; past it the store starts again.
constexpr std::size_t kMaxTexts = 8192;

}  // namespace

struct KivaTableTextMeasures {
    const sf::Font* font = nullptr;
    unsigned size = 0;
    // A font object reloaded with another face starts afresh: the family
    // name and two glyph advances tell the faces apart.
    std::string family;
    float probe[2] = {-1.f, -1.f};
    std::unordered_map<std::string, KivaTableTextMeasure, TextHash, std::equal_to<>> texts;
};

namespace {

// A pure cache of measurements, shared by every runtime: a font and size
// always measure the same.
std::map<std::pair<const sf::Font*, unsigned>, KivaTableTextMeasures>& textMeasureCache() {
    static std::map<std::pair<const sf::Font*, unsigned>, KivaTableTextMeasures> measureCache;
    return measureCache;
}

bool isBreak(char c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

}  // namespace

KivaTableTextMeasures* tableTextMeasures(const sf::Font* font, unsigned fontSize) {
    if (!font) return nullptr;
    auto& m = textMeasureCache()[{font, fontSize}];
    m.font = font;
    m.size = fontSize;
    const std::string& family = font->getInfo().family;
    const float probe[2] = {font->getGlyph(U'W', fontSize, false).advance,
                            font->getGlyph(U'i', fontSize, false).advance};
    if (m.family != family || m.probe[0] != probe[0] || m.probe[1] != probe[1] || m.texts.size() > kMaxTexts) {
        m.texts.clear();
        m.family = family;
        m.probe[0] = probe[0];
        m.probe[1] = probe[1];
    }
    return &m;
}

std::vector<float> measureTableTextWords(std::string_view text, const sf::Font* font, unsigned fontSize) {
    std::vector<float> words;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            words.push_back(-1.f);
            ++i;
            continue;
        }
        if (isBreak(c)) {
            ++i;
            continue;
        }
        std::size_t end = i;
        while (end < text.size() && !isBreak(text[end])) ++end;
        words.push_back(measureTextWidth(text.substr(i, end - i), fontSize, font) + 4.f);
        i = end;
    }
    return words;
}

const KivaTableTextMeasure& measureTableText(KivaTableTextMeasures& measures, std::string_view text) {
    auto it = measures.texts.find(text);
    if (it != measures.texts.end()) return it->second;
    KivaTableTextMeasure m;
    m.width = measureTextWidth(text, measures.size, measures.font);
    m.words = measureTableTextWords(text, measures.font, measures.size);
    return measures.texts.emplace(std::string(text), std::move(m)).first->second;
}

int wrappedLineCount(std::string_view text, const sf::Font* font, unsigned fontSize, float width) {
    if (text.empty() || !font || width <= 1.f) return 1;
    // Measured once per font and size; the widths tried while a column
    // narrows all reuse the words.
    KivaTableTextMeasures* measures = tableTextMeasures(font, fontSize);
    int lines = 1;
    float used = 0.f;
    bool lineHasWord = false;
    for (float w : measureTableText(*measures, text).words) {
        if (w < 0.f) {
            ++lines;
            used = 0.f;
            lineHasWord = false;
            continue;
        }
        if (lineHasWord && used + w > width) {
            ++lines;
            used = 0.f;
        }
        used += w;
        lineHasWord = true;
    }
    return lines;
}

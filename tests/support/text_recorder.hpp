#pragma once
// A text-drawing function for drawing tests that records what was drawn
// where, so tests can ask for texts without reading glyph pixels.

#include "widgets/draw_text_fn.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

namespace tavri::test {

struct DrawnText {
    std::string text;
    float x = 0.f, y = 0.f;
    unsigned size = 0;
    sf::Color color;
};

struct TextRecorder {
    std::vector<DrawnText> texts;
    KivaDrawTextFn fn() {
        return [this](std::string_view t, float x, float y, unsigned size, sf::Color c, const char*) {
            texts.push_back({std::string(t), x, y, size, c});
        };
    }
    int count(std::string_view t) const {
        return static_cast<int>(
            std::count_if(texts.begin(), texts.end(), [&](const DrawnText& d) { return d.text == t; }));
    }
    bool has(std::string_view t) const { return count(t) > 0; }
    bool hasPrefix(std::string_view p) const {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const DrawnText& d) { return std::string_view(d.text).substr(0, p.size()) == p; });
    }
};

}  // namespace tavri::test

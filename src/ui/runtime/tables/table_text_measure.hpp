#pragma once
// Text widths for table autofit. A table is rebuilt for every draw, hit test
// and press, and autofit measures every cell text (and, for wrapping, every
// word) many times per build; the widths are kept per font and size so that
// each text is measured once while it stays on screen. Main thread only.

#include <SFML/Graphics/Font.hpp>

#include <string>
#include <string_view>
#include <vector>

struct KivaTableTextMeasure {
    float width = 0.f;         // the whole text
    std::vector<float> words;  // each word's width + 4; a negative entry is a line break
};

struct KivaTableTextMeasures;

// The measurements of one font at one size; null for no font.
KivaTableTextMeasures* tableTextMeasures(const sf::Font* font, unsigned fontSize);
// The reference stays valid until the next tableTextMeasures call.
const KivaTableTextMeasure& measureTableText(KivaTableTextMeasures& measures, std::string_view text);

// The words of a text split the way wrapping splits them, each measured.
std::vector<float> measureTableTextWords(std::string_view text, const sf::Font* font, unsigned fontSize);
// Lines the text takes wrapped at its blanks to the width, a line break
// starting a new line; 1 for an empty text, no font or a width of 1 or less.
int wrappedLineCount(std::string_view text, const sf::Font* font, unsigned fontSize, float width);

#pragma once
// Word wrapping under a line limit, and wrapped text centred in a band: the
// shared text helpers of the game zones that place short texts in fixed boxes.

#include <SFML/Graphics/Color.hpp>

#include <string>
#include <string_view>
#include <vector>

namespace sf {
class Font;
}
struct KivaUiGameDrawContext;

// Whole words to `maxWidth`; the line that reaches `maxLines` takes an
// ellipsis and the words after it are dropped. A word wider than the width
// is shortened with an ellipsis and starts its own line. Without a width, a
// limit or a font the text comes back as one line.
std::vector<std::string> wrapTextMaxLines(std::string_view text, float maxWidth, unsigned fontSize,
                                          const sf::Font* font, int maxLines);

// The lines of wrapTextMaxLines, one font size apart, centred vertically in
// the box and drawn at `x` through the context's text function.
void drawWrappedTextCentred(const KivaUiGameDrawContext& ctx, float x, float boxTop, float boxHeight,
                            std::string_view text, float maxWidth, unsigned fontSize, const sf::Font* font,
                            sf::Color colour, const char* fontName, int maxLines);

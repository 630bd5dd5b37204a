#pragma once
// The zone alignment toolbar's icons: their files, and the bars each one is
// drawn with, so the demo can paint the files and a missing file still shows
// what its button does.

#include <SFML/Graphics/Rect.hpp>

#include <vector>

inline constexpr const char* kAlignIconFolder = "tga/menuimg/interface/editor/";
inline constexpr int kAlignToolCount = 14;
inline constexpr int kAlignIconSide = 20;

// The icon file of toolbar button `id` (1 to 14); empty for any other id.
const char* alignToolIconFile(int id);
// The filled bars of button `id`'s glyph in a kAlignIconSide square.
std::vector<sf::IntRect> alignToolGlyph(int id);

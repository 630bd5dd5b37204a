#pragma once
// Presses on the forge's recipe zone, the keys of its search field and the
// rows of the forge's zone kinds.

#include <SFML/Graphics/Rect.hpp>

namespace sf {
class Font;
}
struct KivaForgeState;
struct KivaGame;
struct KivaUiRuntime;

inline constexpr unsigned kForgeSearchFontSize = 14;

// The held key's repeat of the focused search field, once a frame.
void tickForgeSearchField(KivaForgeState& forge, const sf::Font* font, unsigned size);

// A left press in the recipe zone: the search row takes the keys, the
// filter row switches a filter (filterChanged), the scroll bar scrolls and a
// row selects its recipe. False for a press outside the zone or past the
// list's last row.
bool pressForgeZone(KivaGame& game, const sf::FloatRect& zone, float x, float y, const sf::Font* font, unsigned size,
                    bool& filterChanged);
// Fills the press, wheel and input rows of the forge's two zone kinds.
void installForgeHooks(KivaGame& game, KivaUiRuntime& runtime);

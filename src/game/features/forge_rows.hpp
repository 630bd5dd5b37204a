#pragma once
// Where the forge's recipe zone keeps its parts, from the zone's top: the
// search row, the filter row, then the recipe rows. Shared by the press
// handler and the item tooltip.

#include <SFML/Graphics/Rect.hpp>

struct KivaForgeState;
struct KivaItemCatalog;
struct KivaCharacterItems;

inline constexpr float kForgeSearchRowHeight = 24.f;
inline constexpr float kForgeListTop = 52.f;
inline constexpr float kForgeRowHeight = 30.f;

// The recipe under a point of the recipe zone, -1 above the list, past its
// last row or over its scroll bar.
int forgeItemAt(const KivaForgeState& forge, const sf::FloatRect& zone, float x, float y,
                const KivaItemCatalog* catalog, const KivaCharacterItems* bag);

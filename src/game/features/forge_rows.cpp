/*
 * Finds the recipe under a point by building the filtered and sorted list again, so a row number
 * means something only under the current search and filters.
 */
#include "game/features/forge_rows.hpp"

#include "game/game.hpp"

#include <cmath>
#include <vector>

int forgeItemAt(const KivaForgeState& forge, const sf::FloatRect& zone, float x, float y,
                const KivaItemCatalog* catalog, const KivaCharacterItems* bag) {
    const float top = zone.top + kForgeListTop;
    if (!forge.open || !catalog || !bag || !zone.contains(x, y) || y < top) return -1;
    const KivaScrollBar& bar = forge.recipeScrollBar;
    if (scrollBarCanScroll(bar) && sf::FloatRect(bar.x, bar.y, bar.w, bar.h).contains(x, y)) return -1;
    const std::vector<int> recipes = buildForgeRecipeList(forge, *catalog, *bag);
    // With 70 pixels below the list's top and a scroll of 45, 115 / 30 floors to row 3, the fourth
    // recipe.
    const float row = std::floor((y - top + forge.recipeScroll) / kForgeRowHeight);
    if (row < 0.f || row >= static_cast<float>(recipes.size())) return -1;
    return recipes[static_cast<std::size_t>(row)];
}

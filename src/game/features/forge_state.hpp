#pragma once
// The forge window's selection and its recipe search field.

#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace sf {
class Font;
}
struct KivaGame;
struct KivaInputEvent;

// The forge a tool was used on: its cell, the recipes it offered (product
// catalog indexes), the chosen product, the filters kept with the settings,
// and the two lists' scroll states.
struct KivaForgeState {
    bool selectionActive = false;
    bool open = false;
    std::int32_t forgeCellX = 0;
    std::int32_t forgeCellY = 0;
    std::vector<std::int32_t> recipes;
    std::int32_t selectedProduct = -1;  // none when negative
    float recipeScroll = 0.f;
    bool haveMaterialsFilter = false;
    std::uint16_t categoryFilterMask = 0;
    bool otherFilter = false;
    KivaTextField searchField;
    bool searchFocused = false;
    sf::FloatRect searchRect;
    KivaScrollBar recipeScrollBar;
    KivaScrollBar materialsScrollBar;
    float materialsScrollOffset = 0.f;
    // Keeps a changed filter with the settings; set by the installer.
    std::function<void()> filterChanged;
};

bool isForgeSelectionActive(const KivaForgeState& forge);
void endForgeSelection(KivaForgeState& forge);
// Back to a closed forge with nothing chosen.
void resetForgeState(KivaForgeState& forge);
// The search field takes the event; true when used.
bool handleForgeSearchEvent(KivaForgeState& forge, const KivaInputEvent& event, sf::Vector2f pointer,
                            sf::Vector2u logicalSize, const sf::Font* font, unsigned size);

struct KivaCharacterItems;
struct KivaItemCatalog;
struct KivaItemCatalogEntry;

// The sum of the counts of the bag slots holding the item; 0 below index 1.
int bagCountOfItem(const KivaCharacterItems& bag, int itemIndex);
// Every material of the product in its count among the bag's slots.
bool hasForgeMaterials(int product, const KivaCharacterItems& bag, const KivaItemCatalog& catalog);
// The product's materials with a non-zero id: (id, count) in their places' order.
std::vector<std::pair<int, int>> forgeMaterialsOf(const KivaItemCatalogEntry& product);
// The forge's item indices from the server's list: pieces read as leading
// numbers, those outside 0..999 dropped.
std::vector<std::int32_t> parseForgeIdList(std::string_view text);
// The category of an item type (0..8) is switched on.
bool forgeCategoryEnabled(const KivaForgeState& forge, int itemType);
struct KivaPlayerStats;
// "Шанс: N%" for a product, from its difficulty and the stats; empty
// without stats or for a negative product.
std::string forgeChanceText(int product, const KivaItemCatalog* catalog, const KivaPlayerStats* stats);
// The recipes the forge lists: those the catalog knows, narrowed by the
// material, category and search filters, sorted by name.
std::vector<int> buildForgeRecipeList(const KivaForgeState& forge, const KivaItemCatalog& catalog,
                                      const KivaCharacterItems& bag);
// The default picture of filter button 0..10; empty for other numbers.
const char* forgeFilterDefaultGraphic(int button);
// game:forge_begin: BF for the chosen product at the forge's cell.
bool forgeBegin(KivaGame& game);
// The forge the step was recorded at is the one open now.
bool forgeOpenAt(const KivaForgeState& forge, int x, int y);
// Chooses a recipe of the forge open at the cell; false when that forge is
// not open or does not offer it.
bool selectForgeRecipeAt(KivaForgeState& forge, int x, int y, int product);

#pragma once
// The rows of the autoloot item table and the pieces the item-at-a-point
// provider asks of the game's list zones.

#include "ui/model/window_definition.hpp"
#include "ui/runtime/draw_context.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <string_view>
#include <vector>

struct KivaGame;
struct KivaItemCatalog;
struct KivaCharacterItems;
struct KivaForgeState;

// One row per autoloot rule of an item index and a rarity of 1 or more, by
// item index; the name is the catalogue's, else the index itself.
std::vector<KivaUiAutolootTableRow> collectAutolootRows(const KivaGame& game, const KivaItemCatalog* catalog);
// The rows whose name contains the filter text, case-folded; all for an empty one.
std::vector<KivaUiAutolootTableRow> filterAutolootRows(const KivaUiGameDrawContext& ctx, std::string_view filter);
// The row of the autoloot table under the pointer, -1 for none.
int autolootRowAtPointer(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, sf::Vector2f pointer,
                         float scrollOffset, int rowCount, bool filterShown);
// The product index of the forge recipe row under the point, -1 for none.
int forgeRecipeAtPoint(const KivaForgeState& forge, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                       sf::Vector2f point, const KivaItemCatalog* catalog, const KivaCharacterItems* bag);
// The item index a table_content row stands for: the showcase item of a
// trade row, else 0.
int tableRowItemIndex(const KivaGame& game, const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                      std::string_view rowKey);

#pragma once
// The ids of the item tables that are not catalogue items: money amounts
// (1000 to 1999) and the counted sprites 13 (2000 to 2099) and 16 (2100 to
// 2199); and the price a shop cell shows over its item.

#include <SFML/Graphics/Rect.hpp>

struct KivaUiGameDrawContext;
struct KivaUiGameDrawHooks;

void drawItemIdCell(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int id, int spriteKind);
// The stack count (above 0) and below it the buy price in cr of catalogue
// items 1 to 999, in the cell's top-left corner.
void drawItemCellNumbers(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int catalogIndex, int count);
void installItemIdCells(KivaUiGameDrawHooks& hooks);

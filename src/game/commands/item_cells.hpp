#pragma once
// What the game adds to a filled item cell: the stack count in the bottom
// right corner and the rarity dot in the bottom left.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <cstdint>

struct KivaItemInstance;
struct KivaUiGameDrawContext;
struct KivaUiGameDrawHooks;

void drawItemCountLabel(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, std::int64_t count,
                        sf::Color colour);
// The count label (money always, other items above 1) and, with the flag,
// the dot of a rarity above 2.
void drawItemCellMarks(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, const KivaItemInstance& item,
                       bool rarityDot);
void installItemCells(KivaUiGameDrawHooks& hooks);

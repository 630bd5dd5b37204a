#pragma once
// The small zone drawing operations every zone kind builds on: the frame, the
// label, the button look, item icons and cells, and the item grids. They draw
// into the draw context's target.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <functional>
#include <string>
#include <string_view>

#include "ui/model/profile.hpp"
#include "widgets/styled_text.hpp"
#include "world/item_instance.hpp"

struct KivaUiGameDrawContext;
struct KivaTextureStore;

void drawZoneFrame(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                   const KivaUiWindowDefinition& window, sf::Color border);
void drawZoneText(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                  const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, std::string_view text,
                  const KivaTextStyle& style);
// Whether the zone's graphic (or its window's) is drawn: it is set and its
// file loads, and in the game the interface graphics are on.
bool zoneGraphicDrawn(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone);
// Whether a button's label is drawn: never while labels are hidden; in the
// game a zone with label_without_graphic shows it only without its graphic.
bool isToggleLabelShown(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone);
// The face of a button, a step button, a plain on/off button or an enum
// button: the fill, the outline and the style's label.
void drawButtonFace(const KivaUiGameDrawContext& ctx, const KivaUiStateStyle& style, const KivaUiZoneDefinition& zone,
                    const KivaUiWindowDefinition& window, const sf::FloatRect& rect);

// The letter size of the counts and prices over item cells.
inline constexpr unsigned kItemCountSize = 11;

// Item painters: a sprite fitted into the square at a cell's corner, a
// catalog index's icon, one item instance with its marks, the dimmed slot and
// the two grids (item instances; catalog indexes of bag, bench or shop).
// While a grid draws, its pieces gather in the context's item batch. The
// tint multiplies the picture (white leaves it as it is).
void drawItemSpriteInRect(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int sprite, int rectKind,
                          float inset, sf::Color tint = sf::Color::White);
void drawItemIcon(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, int itemIndex, int rectKind,
                  float inset = 6.f, sf::Color tint = sf::Color::White);
void drawItemIdIcon(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int id, int spriteKind);
void drawItemCell(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell, const KivaItemInstance& item,
                  int rectKind, bool rarityDot);
void drawSlotDimOverlay(const KivaUiGameDrawContext& ctx, const sf::FloatRect& cell);
void drawItemIndexGrid(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                       const KivaUiWindowDefinition& window, int columns, int rows, int first,
                       const std::function<int(int)>& indexOf, bool slotNumbers, bool shop, bool highlight);
void drawItemInstanceGrid(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                          const KivaUiWindowDefinition& window, int columns, int rows, int first,
                          const std::function<const KivaItemInstance*(int)>& itemOf, bool highlight);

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
bool zoneShowsGraphic(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone);
bool zoneLabelVisible(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone);
void drawButtonZone(const KivaUiGameDrawContext& ctx, const KivaUiStateStyle& style, const KivaUiZoneDefinition& zone,
                    const KivaUiWindowDefinition& window, const sf::FloatRect& rect, bool flag);

void drawItemIcon(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int itemIndex, int spriteKind);
void drawItemIdIcon(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, int id, int spriteKind);
void drawItemCell(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaItemInstance& item,
                  int spriteKind, bool rarityMark);
void drawShowcaseMarker(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect);
void drawItemIndexGrid(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                       const KivaUiWindowDefinition& window, int columns, int rows, int first,
                       const std::function<int(int)>& cell, bool slotNumbers, bool shopPrices, bool highlight);
void drawItemInstanceGrid(const KivaUiGameDrawContext& ctx, const sf::FloatRect& rect, const KivaUiZoneDefinition& zone,
                          const KivaUiWindowDefinition& window, int columns, int rows, int first,
                          const std::function<const KivaItemInstance*(int)>& cell, bool highlight);

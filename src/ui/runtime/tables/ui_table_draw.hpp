#pragma once
// Drawing of an assembled table view: frame, rows, header and filter button,
// and the small drawing helpers of table zones (clip, whole-pixel fill, the
// match-mode toggle of a filter cell).

#include "ui/runtime/tables/ui_table_view.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/table_view.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <functional>

// `textFont`: the font drawText draws in without a font name, when known
// (the cell texts are then drawn with one call).
void drawTableView(KivaUiTableView& view, sf::RenderTarget& target, const sf::FloatRect& rect,
                   const KivaDrawTextFn& drawText, const sf::Font* font, int hoveredRow, const KivaDrawIconFn& drawIcon,
                   bool noBackgrounds, bool noTexts, const sf::Font* textFont = nullptr);

// Runs draw with the target narrowed to the rectangle (edges rounded
// outward, nested clips intersect); nothing is drawn for an empty rectangle.
void drawClipped(sf::RenderTarget& target, const sf::FloatRect& rect, const std::function<void()>& draw);
// Fills a w x h rectangle at (x, y), all rounded to whole pixels; nothing
// when w or h is below 1.
void fillRectRounded(sf::RenderTarget& target, float x, float y, float w, float h, sf::Color colour);

struct KivaUiMatchToggleDraw {
    sf::FloatRect fieldRect;  // what is left of the cell for the filter field
    bool drawn = false;
};
// The 21 px match-mode strip at the left of a filter cell: background of the
// whole cell, the mode icon and a separator. A cell under 37 x 16, or a
// toggle that is not enabled, comes back unchanged and undrawn.
KivaUiMatchToggleDraw drawMatchModeToggle(sf::RenderTarget& target, const sf::FloatRect& rect, int mode, bool enabled,
                                          bool active);

#pragma once
// The zone inspector's small controls that several of its rows share: the
// "without graphic" marks of the borders and label rows, the move arrows of
// click cards, the negate mark of the dependency rows, the geometry of its
// split rows and the shown names of the entity value drop-downs.

#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <string>

// 22 x 22 mark of `border_without_graphic`: a frame with corner strokes while on.
void drawBorderWithoutGraphicToggle(sf::RenderTarget& target, const sf::FloatRect& rect, bool on);
// 22 x 22 mark of `label_without_graphic`: a small frame, crossed while on, and a T.
void drawLabelWithoutGraphicToggle(sf::RenderTarget& target, const sf::FloatRect& rect, bool on);
// 18 x 18 button with a triangle pointing up or down.
void drawMoveArrowButton(sf::RenderTarget& target, const sf::FloatRect& rect, bool up, bool enabled);
// 22 x 22 button showing "!=" while negated, "=" otherwise.
void drawNegateToggleButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                            bool negated);

// Two captioned boxes in one field column.
struct KivaOffsetPairLayout {
    float firstLabelX = 0.f, firstBoxX = 0.f;
    float secondLabelX = 0.f, secondBoxX = 0.f;
    float boxWidth = 0.f;
};
KivaOffsetPairLayout layoutOffsetPairRow(float x, float width);

// A 36 px first part, then the rest of the field column.
struct KivaEditModeLayout {
    float firstX = 0.f, firstWidth = 36.f;
    float restX = 0.f, restWidth = 0.f;
};
KivaEditModeLayout layoutEditModeRow(float x, float width);

// The shown names of entity_value's edit modes (0..2) and layouts (0..2);
// any other value shows the first.
std::string entityValueEditModeLabel(int mode);
std::string entityValueLayoutLabel(int layout);
// The shown names of a toggle's display (0 button, 1 checkbox, 2 radio) and
// of a checkbox's mark (0 check, 1 cross, 2 empty); the file keeps its words.
std::string toggleDisplayLabel(int display);
std::string checkboxMarkLabel(int mark);

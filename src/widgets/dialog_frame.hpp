/*
 * Drawing, layout and hit-test helpers that work on plain rectangles, so a dialog can hand the
 * same rectangles to its drawing and to its press tests. A KivaButtonRow carries the button
 * positions, and a KivaDialogStyle the colours, mode and labels. Functions that draw labels send
 * the text through the caller's KivaDrawTextFn.
 */
#pragma once
// Modal dialog frame, bottom button row and small form controls.

#include "widgets/draw_text_fn.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/ui_color.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Positions in the coordinates of the target. hasThird starts false, so a caller with two buttons,
// such as the OK and Cancel pair of the graphic dialog, fills first and second and leaves the
// rest.
struct KivaButtonRow {
    sf::FloatRect first;
    sf::FloatRect second;
    sf::FloatRect third;
    bool hasThird = false;
};

// The defaults let a caller change just what it needs; the graphic dialog sets okMode and nothing
// else. The labels are plain pointers the struct does not own, so their strings must live until
// the draw call returns.
struct KivaDialogStyle {
    sf::Color fill{28, 32, 44, 252};
    sf::Color outline{120, 140, 180};
    std::uint8_t dimAlpha = 140;
    bool okMode = false;
    bool deleteEnabled = false;
    const char* primaryLabel = nullptr;
    const char* secondaryLabel = nullptr;
    const char* deleteLabel = nullptr;
};

void drawDimOverlay(sf::RenderTarget& target, const sf::FloatRect& rect, std::uint8_t alpha);
void drawModalDialog(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& screenRect,
                     const sf::FloatRect& panelRect, std::string_view title, const KivaButtonRow& row,
                     const KivaDialogStyle& style);
// Takes no panel rectangle, so a dialog that paints its own panel, as the graphic dialog does, can
// still use the shared buttons.
void drawDialogButtons(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const KivaButtonRow& row,
                       const KivaDialogStyle& style);
// Reports no press, so a button drawn with enabled false needs the same condition in the caller's
// press test, as the graphic dialog has for Configure and Clear.
void drawDialogButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& rect,
                      std::string_view label, sf::Color fill, bool enabled);
void drawDialogText(const KivaDrawTextFn& drawText, const sf::FloatRect& rect, std::string_view text, unsigned size,
                    float dx, float dy);
KivaButtonRow layoutButtonRow(const sf::FloatRect& panel, float margin, float y, float height, bool withDelete);
bool hitCancelButton(const KivaButtonRow& row, float x, float y);
// deleteEnabled is passed apart from the style; give it the value the row was drawn with, so that
// look and response agree.
bool hitDeleteButton(const KivaButtonRow& row, float x, float y, bool deleteEnabled);

void drawCheckbox(sf::RenderTarget& target, const sf::Font* font, const sf::FloatRect& rect, bool checked,
                  int markStyle, sf::Color fill, sf::Color outline, sf::Color markColour);
// The word a switch shows for its state, in the interface language.
std::string onOffWord(bool on);
sf::FloatRect drawOnOffToggleRow(const KivaDrawTextFn& drawText, sf::RenderTarget& target, const sf::FloatRect& rowRect,
                                 float y, std::string_view label, bool on, unsigned size, const char* font,
                                 sf::Color labelColour, sf::Color onTextColour, sf::Color offTextColour);
void drawSmallColorSwatch(sf::RenderTarget& target, const sf::FloatRect& rect, const KivaUiColor& colour, bool focused);
void drawStyleToggleButton(sf::RenderTarget& target, const sf::Font* font, const KivaDrawTextFn& drawText,
                           const sf::FloatRect& rect, std::string_view glyph, bool active, bool bold, bool italic,
                           bool underline);
// Flips the flag of the bold, italic or underline button under (x, y);
// false when the point is on none of them.
bool pressStyleToggleButtons(const sf::FloatRect& bold, const sf::FloatRect& italic, const sf::FloatRect& underline,
                             float x, float y, bool& isBold, bool& isItalic, bool& isUnderline);
sf::FloatRect formRowRect(float x, float y, float width);
sf::FloatRect formButtonRect(float x, float y);
// The style buttons of a text-style row: the n-th at x + 60 + 26 n, the
// colour button fourth, all 22 x 22.
sf::FloatRect smallButtonRect(float x, float y, int n);
sf::FloatRect fourthSmallButtonRect(float x, float y);

int fontSizePresetCount();
unsigned fontSizePresetAt(int index);
int fontSizePresetIndex(unsigned size);
std::string fontSizePresetLabel(unsigned size);
const std::vector<std::string>& fontSizePresetLabels();

/*
 * Free functions over a KivaTextField that the caller owns; its place, font and size come in with
 * each call instead of living in a view object. Pointer work is split into press, drag and end
 * calls, one set for selecting text and one for the scroll bar. The scroll bar's rectangle is
 * handed over only at the press, while a selection drag gets the geometry again each time.
 */
#pragma once
// Drawing a text field, pointer positions, its context menu and the routing
// of window events to its editing operations.

#include "widgets/draw_text_fn.hpp"
#include "widgets/text_field.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <functional>
#include <optional>
#include <string_view>

// Built by the owner for each call; holds nothing between calls.
struct KivaTextFieldBinding {
    // Plain pointers, null until the owner fills them in. The binding does not keep the field or
    // the font alive, so both must outlive the call that receives it.
    KivaTextField* field = nullptr;
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    unsigned fontSize = 12;
    const sf::Font* font = nullptr;
    bool multiline = false;
    KivaCharFilter filter;
    float wrapWidth = 0.f;
};

// Takes the field by non-const reference, so a const field cannot be drawn.
void drawTextField(KivaTextField& field, sf::RenderTarget& target, const sf::FloatRect& rect, bool focused,
                   unsigned fontSize, const sf::Font* font, const KivaDrawTextFn& drawText, float blinkSeconds,
                   bool drawBox, std::string_view placeholder, sf::Color placeholderColor);
std::size_t textIndexAtPoint(KivaTextField& field, float x, float y, float width, float height, unsigned size,
                             const sf::Font* font);
void pressTextFieldAt(KivaTextField& field, float x, float y, float width, float height, unsigned size,
                      const sf::Font* font);
void placeCaretAtPoint(KivaTextField& field, float x, float y, float width, float height, unsigned size,
                       const sf::Font* font);
bool dragTextFieldSelection(KivaTextField& field, float x, float y, float width, float height, unsigned size,
                            const sf::Font* font);
void endTextFieldSelectDrag(KivaTextField& field);
void openTextFieldMenuAt(KivaTextField& field, float x, float y, float width, float height, float pointerX,
                         float pointerY, unsigned screenWidth, unsigned screenHeight, unsigned size,
                         const sf::Font* font);
bool handleTextFieldMenuClick(KivaTextField& field, const KivaInputEvent& event, float pointerX, float pointerY,
                              bool multilineAllowed, const KivaCharFilter& filter, float width, unsigned size,
                              const sf::Font* font);
void drawTextFieldMenu(KivaTextField& field, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                       const sf::Font* font);
void closeTextFieldMenu(KivaTextField& field);
// The result is optional, so test it before reading the rectangle.
std::optional<sf::FloatRect> textFieldMenuBounds(const KivaTextField& field);
bool scrollTextFieldByWheel(KivaTextField& field, float delta, const sf::FloatRect& rect, unsigned size,
                            const sf::Font* font);
bool pressTextFieldScrollBar(KivaTextField& field, float px, float py, const sf::FloatRect& rect);
void dragTextFieldScrollBar(KivaTextField& field, float px, float py);
void endTextFieldScrollBarDrag(KivaTextField& field);
// The binding is const, but the field it points to can still be changed through it. The four
// trailing switches are neighbouring bools, so swapping two of them still compiles; keep the order
// mouse, menu, keys, text.
bool handleTextFieldBindingEvent(const KivaTextFieldBinding& binding, bool* focus, const KivaInputEvent& event,
                                 float pointerX, float pointerY, unsigned screenWidth, unsigned screenHeight,
                                 const std::function<void()>& onChange, bool allowMouse, bool allowMenu, bool allowKeys,
                                 bool allowText);
bool tickTextFieldBinding(const KivaTextFieldBinding& binding);

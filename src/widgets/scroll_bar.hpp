/*
 * Declares two plain state structs and the free functions that keep their offset between 0 and
 * content minus view; fields written directly are not checked until one of the clamping functions
 * runs.
 */
#pragma once
// Scroll state of lists, menus, text areas and panels: a bare range for
// wheel-and-key scrolling and a bar with a draggable thumb.

#include <SFML/Graphics/Color.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

struct KivaScrollRange {
    float content = 0.f;
    float view = 0.f;
    float offset = 0.f;
};

struct KivaScrollBar {
    // Non-zero makes x and w the scrolling axis, zero makes it y and h.
    unsigned horizontal = 0;
    float x = 0.f, y = 0.f, w = 0.f, h = 0.f;
    float content = 0.f;
    float view = 0.f;
    float offset = 0.f;
    bool dragging = false;
    // Distance from the thumb's start to the pointer at the press; meaningful only while dragging
    // is true.
    float grabOffset = 0.f;
};

void resizeScrollRange(KivaScrollRange& range, float content, float view);
void clampScrollRange(KivaScrollRange& range);
bool scrollRangeCanScroll(const KivaScrollRange& range);
float scrollRangeMaxOffset(float content, float view);
bool scrollRangeByWheel(KivaScrollRange& range, float delta, float step);

void configureScrollBar(KivaScrollBar& bar, bool horizontal, const sf::FloatRect& track, float content, float view);
void assignScrollBar(KivaScrollBar& bar, const KivaScrollBar& other);
void clampScrollBar(KivaScrollBar& bar);
bool scrollBarCanScroll(const KivaScrollBar& bar);
float scrollBarMaxOffset(const KivaScrollBar& bar);
sf::FloatRect scrollBarThumbRect(const KivaScrollBar& bar);
// thumbStart is in the same coordinates as the track's x or y, not relative to the track; values
// beyond either end are clamped.
void setScrollBarOffsetFromThumb(KivaScrollBar& bar, float thumbStart);
bool pressScrollBar(KivaScrollBar& bar, float px, float py);
void dragScrollBar(KivaScrollBar& bar, float px, float py);
void endScrollBarDrag(KivaScrollBar& bar);
void drawScrollBar(const KivaScrollBar& bar, sf::RenderTarget& target);

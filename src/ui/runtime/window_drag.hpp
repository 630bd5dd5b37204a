#pragma once
// Window dragging and resizing by the pointer, and the mouse cursors over
// resize edges and table column dividers.

#include <SFML/Graphics/RenderWindow.hpp>

#include "platform/input_event.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"

int windowResizeEdgeAt(const KivaUiRuntime& rt, const KivaUiOpenSurface& surface, float x, float y);
bool updateResizeCursor(KivaUiRuntime& rt, sf::RenderWindow* window, float x, float y,
                        const KivaUiWindowDefinition* definition);
bool updateColumnDividerCursor(KivaUiRuntime& rt, sf::RenderWindow* window, float x, float y,
                               const KivaUiFontSet* fonts);
// The move and end steps of the copy drag, the resize and the window drag, in
// that order; true when the event belonged to a gesture in progress.
bool handleWindowGestureEvent(KivaUiRuntime& rt, const KivaInputEvent& event, sf::Vector2f point);

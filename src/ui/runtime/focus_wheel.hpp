#pragma once
// The keyboard-focused text area and the mouse wheel over windows.

#include <SFML/Graphics/RenderWindow.hpp>

#include "platform/input_event.hpp"
#include "ui/runtime/event_dispatch.hpp"
#include "ui/runtime/runtime.hpp"

bool handleFocusedZoneEvent(KivaUiRuntime& rt, const KivaInputEvent& event, sf::RenderWindow* window,
                            const KivaUiFontSet* fonts);
// Per frame: the focused text area's key repeat.
void tickFocusedZoneTextField(KivaUiRuntime& rt, const KivaUiFontSet* fonts);
bool handleMouseWheel(KivaUiRuntime& rt, const KivaInputEvent& event, sf::RenderWindow* window,
                      const KivaUiFontSet* fonts, KivaUiEventPass pass);

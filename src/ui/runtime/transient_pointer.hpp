#pragma once
// Pointer events for the open transient popups.

#include "platform/input_event.hpp"
#include "ui/runtime/transient_popups.hpp"

// A press outside closes them; the top popup takes presses and moves. True
// when used; keys and text never reach the popups here.
bool handleTransientPointer(const KivaInputEvent& event, KivaUiTransientList& list);

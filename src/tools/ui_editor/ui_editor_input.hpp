#pragma once
// The interface editor's input as the event routing reaches it.

#include "tools/ui_editor/ui_editor_state.hpp"
#include "widgets/fonts.hpp"

#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderWindow;
}
struct KivaInputEvent;

// True when the open editor used the event.
bool handleUiEditorEvent(KivaUiEditorState& editor, const KivaInputEvent& event, sf::Vector2u logicalSize,
                         const KivaUiFontSet& fonts, sf::RenderWindow* window);

#pragma once
// The interface editor's input: every window event while it is open, and
// the per-frame pointer step of the window settings dialog.

#include "tools/ui_editor/ui_editor_state.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderWindow;
}
struct KivaInputEvent;

// True when the editor consumed the event; the host handles it only when false.
bool handleUiEditorEvent(KivaUiEditorState& editor, const KivaInputEvent& event, sf::Vector2u screen,
                         const sf::Font* font, sf::RenderWindow* window);
// The toolbar strip takes presses down to its bottom edge, y 40 included.
bool isOnEditorToolbar(float y);
// The toolbar, the Editor drop-down and the windows list for a left press.
bool routeEditorLeftPress(KivaUiEditorState& editor, float x, float y, sf::Vector2u screen);
// True when the settings dialog used the pointer this frame.
bool trackWindowSettingsPointer(KivaUiEditorState& editor, sf::RenderWindow& window, sf::Vector2u screen);

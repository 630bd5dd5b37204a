#pragma once
// The buff panel and its settings as the event routing reaches them.

#include "game/spells/spell_services.hpp"

#include <SFML/System/Vector2.hpp>

namespace sf {
class Font;
class Window;
}
struct KivaInputEvent;

// Moves, resizes and hints of the panel itself; true when used.
bool handleBuffPanelEvent(const KivaInputEvent& event, sf::Vector2f pointer, KivaBuffPanelState& state,
                          const KivaBuffPanelOptions& options);
// The cursor of the panel's drag or of the edge under the point; false
// unless the panel is visible and interactive.
bool showBuffPanelCursor(const KivaBuffPanelState& state, sf::Window& window, float x, float y,
                         const KivaBuffPanelOptions& options);

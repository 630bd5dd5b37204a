#pragma once
// Pointer events in game that the interface did not take: presses on the
// playfield, wheel gestures, and the release that ends an item drag.

namespace sf {
class Event;
}
struct KivaApplication;

// A button press in game.
void handlePlayfieldPress(KivaApplication& app, const sf::Event& event);
// A wheel turn in game.
void handlePlayfieldWheel(KivaApplication& app, const sf::Event& event);
// A button release (in game with no editor, or outside the game).
void handleItemDrop(KivaApplication& app, const sf::Event& event);

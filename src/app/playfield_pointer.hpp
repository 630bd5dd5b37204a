#pragma once
// Pointer events in game that the interface did not take: presses on the
// playfield, wheel gestures, and the release that ends an item drag.

#include <SFML/System/Vector2.hpp>

struct KivaInputEvent;
struct KivaApplication;

// A button press in game.
void handlePlayfieldPress(KivaApplication& app, const KivaInputEvent& event);
// A wheel turn in game.
void handlePlayfieldWheel(KivaApplication& app, const KivaInputEvent& event);
// A button release (in game with no editor, or outside the game).
void handleItemDrop(KivaApplication& app, const KivaInputEvent& event);
// The pointer may act on the playfield at this logical point: game input
// allowed, no window dragged or holding the press, nothing of the interface,
// a popup or the spell HUD under it, and inside the game area.
bool playfieldConditionHolds(const KivaApplication& app, sf::Vector2f point);
// Walks into the map exit on a cell: the portal request and its notices.
void takeMapExit(KivaApplication& app, int cellX, int cellY);

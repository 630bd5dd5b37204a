#pragma once
// What a press or a wheel turn on the playfield means to the game: an item
// drag armed, the armed tool used on the cell, a sign, an exit or a
// non-player character, or a mouse gesture. The application carries out
// its own part (the walk, the map exit) from the answer.

#include <SFML/System/Vector2.hpp>

struct KivaGame;
struct KivaItemActionContext;
struct KivaItemDragState;
struct KivaUiRuntime;

// What the application lends one press: the item records (with the
// runtime and the session), the item drag, its editor and what it knows of
// the point (its playfield area, the map cell under it).
struct KivaPlayfieldPressEnv {
    const KivaItemActionContext* items = nullptr;
    KivaItemDragState* drag = nullptr;
    bool connected = false;
    bool editorOpen = false;
    sf::Vector2f point;
    bool inPlayfield = false;  // the point lies in the application's playfield area
    bool hasCell = false;
    int cellX = 0;
    int cellY = 0;
};

enum class KivaPlayfieldPressOutcome {
    none,
    walk,         // a movement gesture: the walk holds
    used,         // the press was used: no walk
    forgeTarget,  // the armed tool was used on the cell
    mapExit,      // the cell is a map exit the player walks into
};

// The game's part of the pointer acting on the playfield: game input
// allowed, no window dragged or holding the press, nothing of the interface
// or the spell HUD under it.
bool playfieldTakesPointer(const KivaGame& game, const KivaUiRuntime& runtime, sf::Vector2f point);
// A left (1), right (2) or middle (3) press on the playfield.
KivaPlayfieldPressOutcome pressPlayfield(KivaGame& game, const KivaPlayfieldPressEnv& env, int button);
// A wheel turn: only a movement gesture counts.
KivaPlayfieldPressOutcome turnPlayfieldWheel(KivaGame& game, float delta, float x, float y);

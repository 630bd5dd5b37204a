#pragma once
// The records the application lends the game screen's entries
// (game/commands/game_screen.hpp), and the answers they give back.

#include <SFML/System/Vector2.hpp>

#include <functional>
#include <string>

namespace sf {
class Font;
class RenderWindow;
}  // namespace sf
class KivaGameSession;
struct KivaGame;
struct KivaInputEvent;
struct KivaItemActionContext;
struct KivaItemDragState;
struct KivaLocalWalkState;
struct KivaSpellRuntimeContext;
struct KivaUiRuntime;

// What the application lends its key rows and control actions; each filled
// by the application.
struct KivaGameKeyEnv {
    KivaUiRuntime* runtime = nullptr;
    KivaLocalWalkState* walk = nullptr;
    bool* combatModeLatch = nullptr;   // opened again when a key is released
    bool* mouseFollowLatch = nullptr;  // likewise
    bool* mouseFollow = nullptr;       // the walk follows the pointer
    bool* holdWalk = nullptr;          // a held button walks
    // The session when its socket is open, else null.
    std::function<KivaGameSession*()> connectedSession;
    std::function<bool()> connectionInterrupted;
    std::function<bool()> zoneTextEdited;
    std::function<bool()> valueChoiceOpen;
    // The server asked about quitting in combat (its window may be closed).
    std::function<bool()> combatQuitAsked;
    std::function<void()> cancelCombatQuit;
    // The edit states follow a window opened or closed by a key.
    std::function<void()> syncEditStates;
    std::function<void()> toggleFullscreen;
    std::function<void(const std::string&)> pushNotice;
    std::function<bool(const std::string&)> dispatchCommand;
    std::function<void(int direction, int dx, int dy, bool turnOnly)> stepOrTurn;
    // The layout panel and the value lists at the pointer; true when taken.
    std::function<bool(const KivaInputEvent&)> layoutPanelKey;
    std::function<bool(const KivaInputEvent&)> valueListKey;
};

// What the application lends the game's steps for one event: they run only
// in game with both editors closed.
struct KivaGameInputEnv {
    KivaGame* game = nullptr;
    KivaSpellRuntimeContext* spells = nullptr;
    sf::RenderWindow* window = nullptr;
    const sf::Font* font = nullptr;
    sf::Vector2f pointer;    // logical pixels
    sf::Vector2u logical{};  // the logical screen size
};

// What the application lends one press on the playfield: the item records
// (with the runtime and the session), the item drag, its editor and what it
// knows of the point (its playfield area, the map cell under it).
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

// What a press or a wheel turn on the playfield meant; the application
// carries out its own part (the walk, the map exit) from it.
enum class KivaPlayfieldPressOutcome {
    none,
    walk,         // a movement gesture: the walk holds
    used,         // the press was used: no walk
    forgeTarget,  // the armed tool was used on the cell
    mapExit,      // the cell is a map exit the player walks into
};

// What a press or key did to an OK / Cancel confirmation.
enum class KivaDialogPress { None, Ok, Close };

// What one pass over a reply's events asked to be fetched again: each kind
// goes out once per reply, however many events asked for it.
struct KivaEventPassRefreshes {
    bool bag = false;
    bool stats = false;
};

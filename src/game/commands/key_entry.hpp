#pragma once
// The application's entry into the game's keys: the key consumer rows and
// control actions it lends the game, the run of a key through the chain,
// the "Assign hotkey" prompt and what the controls learn of the character.

#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <functional>
#include <string>
#include <vector>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf
class KivaGameSession;
struct KivaGame;
struct KivaInputEvent;
struct KivaLocalWalkState;
struct KivaPlayerStats;
struct KivaSpellRuntimeContext;
struct KivaUiRuntime;
struct KivaUiWindowDefinition;

// What the application lends its key rows and control actions; each filled
// by the application.
struct KivaGameKeyEnv {
    KivaUiRuntime* runtime = nullptr;
    KivaLocalWalkState* walk = nullptr;
    bool* combatModeLatch = nullptr;  // opened again when a key is released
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

// The application's actions: sitting, full screen, combat mode and the
// windows of the equipment, bag, spell book, settings and stats.
void installAppControlRows(KivaGame& game, const KivaGameKeyEnv& env);
// The application's key consumer rows: the layout panel, the value lists,
// the bound control keys, Escape and the settings window.
void installAppKeyRows(KivaGame& game, const KivaGameKeyEnv& env);
// A key nothing before took, through the key consumer rows in order.
void runGameKey(KivaGame& game, const KivaInputEvent& key, KivaSpellRuntimeContext& spells, const sf::Font* font,
                bool editorOpen);
// The mouse_follow key turns following the pointer on once per press (the
// player stands up, a notice says so); true when the key was it. Any other
// key but a modifier turns following off.
bool mouseFollowKey(KivaGame& game, const KivaGameKeyEnv& env, const KivaInputEvent& key);
// Escape that ends the value edit or cancels the combat quit; true when it
// did.
bool escapeEndsGameState(KivaGame& game, const KivaGameKeyEnv& env, const KivaInputEvent& key);

// The open "Assign hotkey" prompt in `area` takes the event; an accepted
// combination is taken from every spell slot too. False when it is closed.
bool routeHotkeyPromptEvent(KivaGame& game, const KivaInputEvent& event, KivaSpellRuntimeContext& spells,
                            const sf::FloatRect& area);
void drawHotkeyPromptIn(const KivaGame& game, sf::RenderTarget& target, const sf::FloatRect& area,
                        const KivaDrawTextFn& drawText);

// The character's profession (from its statistics, null offline) and the
// loaded profile's windows, whose hotkeys the controls resolve.
void passCharacterToControls(KivaGame& game, const KivaPlayerStats* stats,
                             const std::vector<KivaUiWindowDefinition>* windows);
// The controls reset confirmed: the default bindings, the toggles kept.
void resetControlsConfirmed(KivaGame& game, KivaUiRuntime& runtime);

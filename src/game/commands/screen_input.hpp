#pragma once
// The game's steps in the game screen's event chain: the spell HUD and its
// panels, the buff panel, the macro editor, the auto-action hotkeys, the
// forge search and the chat zones. The application runs the chain and
// calls each step at its place in it.

#include <SFML/System/Vector2.hpp>

#include <filesystem>
#include <string>

namespace sf {
class Font;
class RenderWindow;
}  // namespace sf
class KivaGameSession;
struct KivaGame;
struct KivaInputEvent;
struct KivaSpellRuntimeContext;
struct KivaUiFontSet;
struct KivaUiPointerEnv;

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

// Completes a spell context the application began (session, runtime, data
// root, notices, items, chat): a spell turned into a chat macro saves the
// chat macros, and the game's own fields follow.
void completeSpellContext(KivaGame& game, KivaSpellRuntimeContext& context);

// The spell panels, float icons and the buff panel while it is arranged take
// part in the interface's hit test.
void fillGamePointerEnv(KivaGame& game, KivaUiPointerEnv& env);

// A click pending on the spell HUD casts only on the release that follows
// its own press: any other left press drops it before the event is routed,
// and a left release after it.
void beforeGameEvent(KivaGame& game, const KivaInputEvent& event);
void afterGameEvent(KivaGame& game, const KivaInputEvent& event);

// The game's part of a key reaching the control bindings: not a key the
// active chat line types, no spell HUD modal, hotkey prompt, macro dialog
// or auto-action prompt open.
bool gameKeyReachesBindings(const KivaGame& game, const KivaInputEvent& key);
bool isMouseFollowKey(const KivaGame& game, const KivaInputEvent& key);

// True while the spell HUD's modal is open: the pointer steers no walk.
bool gameModalOpen(const KivaGame& game);

// The open macro editor; true when it took the event.
bool routeMacroEditorInput(const KivaGameInputEnv& env, const KivaInputEvent& event);
// Keys and text for the spell HUD's modal and the auto-action hotkey capture.
bool routeGameModalKeys(const KivaGameInputEnv& env, const KivaInputEvent& event);
// The forge's recipe search while a selection is active.
bool routeForgeSearchInput(const KivaGameInputEnv& env, const KivaInputEvent& event);
// True while a spell HUD field types, so the table filters get no keys.
bool gameTextInputActive(const KivaGame& game);
// The chat zones of the open windows; a focused chat line ends the forge
// selection.
bool routeChatZoneInput(const KivaGameInputEnv& env, const KivaInputEvent& event, const KivaUiFontSet* fonts,
                        const KivaUiPointerEnv& pointer);
// The fishing and mining hotkeys on a key press.
bool routeAutoActionHotkey(const KivaGameInputEnv& env, const KivaInputEvent& event, KivaGameSession* session,
                           const std::filesystem::path& dataRoot, const std::string& characterName);
// The spell HUD's modal takes everything; else the spell panel settings.
bool routeSpellPanelInput(const KivaGameInputEnv& env, const KivaInputEvent& event);
// The spell HUD keeps the pointer (a drag, a move, a resize): no item drag
// starts and the interface gets no event.
bool gameHoldsPointer(const KivaGame& game);
// The busy spell HUD takes the event; false when it is not busy.
bool routeBusySpellHud(const KivaGameInputEnv& env, const KivaInputEvent& event);
// A spell dragged, or a panel or icon moved, follows the pointer over
// windows too: the panels see its pointer events before the windows.
bool spellHudHoldsPointer(const KivaGame& game);
// The buff panel, then the spell HUD; true when one took the event.
bool routeSpellAndBuffPanels(const KivaGameInputEnv& env, const KivaInputEvent& event,
                             const std::filesystem::path& dataRoot);

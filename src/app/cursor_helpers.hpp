#pragma once
// The mouse cursor step of the game screen: the resize cursor over the
// window's border, the cursor the interface picks over its windows, and
// the guard that keeps a window still while its chat is busy.

namespace sf {
class RenderWindow;
class Window;
class Font;
}  // namespace sf
struct KivaChatState;
struct KivaGame;
struct KivaUiPointerEnv;
struct KivaUiRuntime;

// Shows the sizing cursor of the window edge under the pointer; false (and
// nothing shown) when the pointer is on no resize border.
bool updateResizeCursor(sf::Window& window);
// True when some part of the interface showed a cursor for the pointer this
// frame; false leaves the cursor to the playfield.
bool updateInterfaceCursor(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaGame& game, const sf::Font* font,
                           const KivaUiPointerEnv& env);
// For every open window: it may be dragged only while none of its chat zones
// is busy, selecting or scrolling, and only when its definition allows it.
void applyChatDragGuard(KivaUiRuntime& runtime, KivaChatState& chat);

#pragma once
// The cursor the interface picks over its windows: chat views being resized
// or held, the spell and buff panels, table dividers and window borders.

namespace sf {
class RenderWindow;
class Font;
}  // namespace sf
struct KivaGame;
struct KivaUiPointerEnv;
struct KivaUiRuntime;

// True when some part of the interface showed a cursor for the pointer this
// frame; false leaves the cursor to the playfield.
bool updateInterfaceCursor(sf::RenderWindow& window, KivaUiRuntime& runtime, KivaGame& game, const sf::Font* font,
                           const KivaUiPointerEnv& env);

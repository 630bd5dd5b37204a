#pragma once
// The game screen, layer by layer: the playfield (straight into the window
// or through its off-screen texture), the player-view outline, the grid,
// the modal dim, the interface and its confirmations, the dragged item, the
// cursor and the diagnostic boxes, then display.

#include <SFML/Graphics/Rect.hpp>

#include <string>

namespace sf {
class RenderTarget;
}
struct KivaApplication;
struct KivaItemInstance;
struct KivaUiRuntime;

struct KivaVisibleCells {
    int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
    int fullColumns = 0, fullRows = 0;  // the range before the map's edge cut it
};

// The visible map size in cells, each side at least 1.
sf::Vector2i visibleCellRange();
KivaVisibleCells visibleCells(const KivaApplication& app);
// The layout's game area at whole pixels, its sizes even and at least 2:
// what the playfield and the spell panels are placed in.
sf::FloatRect roundedGameArea(const KivaUiRuntime& runtime);
// Frame step 16: keeps the rounded game area and fits the playfield into it.
void placePlayfield(KivaApplication& app, const sf::FloatRect& roundedGameArea);
// The playfield's rectangle on the logical screen (the whole game area when
// the playfield is under 2 pixels).
sf::FloatRect gameAreaPlayfieldRect(const KivaApplication& app);
// A logical point on the screen, inside the game area and on the playfield
// (tested at the pixel's centre).
bool isPointInPlayfield(const KivaApplication& app, sf::Vector2f point);
// The playfield goes through the off-screen texture this frame.
bool playfieldDrawnOffscreen(const KivaApplication& app);
// The grid over the playfield (in world pixels of the view).
void drawPlayfieldGrid(sf::RenderTarget& target, const sf::FloatRect& view, bool thick, bool red);
// A dragged item's sprite at the pointer, 48 x 48.
void drawDraggedItem(KivaApplication& app, const KivaItemInstance& item, float pointerX, float pointerY);
// The lines of a diagnostic text.
int countTextLines(const std::string& text);
void drawGame(KivaApplication& app);

#pragma once
// Drawing one frame of the playfield into a target: the map's cells within
// the visible range and the local player.

#include <SFML/Graphics/Rect.hpp>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf
struct KivaMap;
struct KivaLocalWalkState;
struct KivaTextureStore;

struct KivaPlayfieldDrawContext {
    sf::RenderTarget* target = nullptr;
    bool offscreen = false;  // the target is the playfield's own texture
    // The window's logical size when drawing straight into it; 0 x 0 for the
    // off-screen texture, which is cleared first.
    unsigned windowWidth = 0, windowHeight = 0;
    bool clearFirst = false;
    const KivaMap* map = nullptr;
    KivaTextureStore* textures = nullptr;
    const KivaLocalWalkState* walk = nullptr;
    sf::FloatRect view;  // camera view in world pixels
    sf::FloatRect area;  // the rounded game area on the window
    int firstColumn = 0, firstRow = 0, lastColumn = 0, lastRow = 0;
    bool offline = true;
    float lightLevel = 90.f;
    float lightSecond = 180.f;
    float lightConstant = 180.f;
    int attackTargetId = 0;
    bool weaponRanged = false;
    float timeSeconds = 0.f;
    const sf::Font* font = nullptr;
    bool gameRunning = false;
};

// Sets the target's view to the camera view (letterboxed into the game area
// when drawing into the window) and leaves it so.
// Minimal until render is built: flat cells (passable, blocked) and a marker
// for the player, no map art, figures or effects.
void drawPlayfieldFrame(const KivaPlayfieldDrawContext& context);

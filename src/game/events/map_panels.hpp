#pragma once
// The minimap and full map panels: the map's whole image from above with the
// player's square, and the frame-by-frame wiring of both zone kinds.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class RenderTarget;
}

struct KivaGame;
struct KivaMap;
struct KivaUiGameDrawContext;
struct KivaUiGameFrameInputs;

void drawMinimapPanel(sf::RenderTarget& target, const KivaMap& map, sf::Vector2f player, const sf::FloatRect& zone);
void drawFullMapPanel(sf::RenderTarget& target, const KivaMap& map, sf::Vector2f player, const sf::FloatRect& zone);
void drawFullMapPlayerMarker(sf::RenderTarget& target, const KivaMap& map, sf::Vector2f player, float scale,
                             sf::Vector2f origin, sf::Vector2u textureSize);

// The draw context is made afresh every frame: these hand it the panels for
// the current map, and the frame's overlay pass the magic-eye squares.
void fillMapPanelDrawers(const KivaMap* map, KivaUiGameDrawContext& ctx);
void fillMagicEyeOverlays(const KivaGame& game, const KivaMap* map, KivaUiGameFrameInputs& in);

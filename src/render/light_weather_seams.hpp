#pragma once
// What the playfield frame asks of the light level, the tree wind, the water
// glints and the weather: full day, no weather.

#include <SFML/Graphics/Color.hpp>

#include <string_view>

namespace sf {
class RenderTarget;
class Sprite;
}  // namespace sf

struct KivaMap;
struct KivaTextureStore;
struct KivaWorldSnapshot;

void updateAmbience();
bool isBlackout();
bool isAmbienceEnabled();
bool isLightLevelChanging();
// The light level 0..150 the map cache keys on.
int ambienceLightLevel();
sf::Color ambienceTint();
void drawLightMarkers(sf::RenderTarget& target, KivaTextureStore& textures, const KivaWorldSnapshot& world,
                      float timeSeconds);
void drawLampGlows(sf::RenderTarget& target, const KivaMap& map, const KivaWorldSnapshot& world, int firstCol,
                   int firstRow, int endCol, int endRow);
void drawWaterGlints(sf::RenderTarget& target, const KivaMap& map, int firstCol, int firstRow, int endCol,
                     int endRow);
sf::Color waterTintColor();

void drawWeather(sf::RenderTarget& target, float left, float top, float width, float height);

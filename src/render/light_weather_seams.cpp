#include "render/light_weather_seams.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

// Minimal until the light level is built.
void updateAmbience() {}
// Minimal until the light level is built.
bool isBlackout() { return false; }
// Minimal until the light level is built.
bool isAmbienceEnabled() { return true; }
// Minimal until the light level is built.
bool isLightLevelChanging() { return false; }
// Minimal until the light level is built.
int ambienceLightLevel() { return 150; }
// Minimal until the light level is built.
sf::Color ambienceTint() { return sf::Color::White; }
// Minimal until the light level is built.
void drawLightMarkers(sf::RenderTarget&, KivaTextureStore&, const KivaWorldSnapshot&, float) {}
// Minimal until the light level is built.
void drawLampGlows(sf::RenderTarget&, const KivaMap&, const KivaWorldSnapshot&, int, int, int, int) {}
// Minimal until the water glints are built.
void drawWaterGlints(sf::RenderTarget&, const KivaMap&, int, int, int, int) {}
// Minimal until the water glints are built.
sf::Color waterTintColor() { return sf::Color::White; }

// Minimal until the weather is built.
void drawWeather(sf::RenderTarget&, float, float, float, float) {}

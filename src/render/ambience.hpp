#pragma once
// The light level of day and night: the server's light event, the login's
// level and the dark-map rule set it; it tints terrain and figures, can black
// the playfield out, and pulses the lamp glows of dark maps.

#include <SFML/Graphics/Color.hpp>

#include <cstdint>
#include <string_view>

namespace sf {
class RenderTarget;
}  // namespace sf

struct KivaMap;
struct KivaTextureStore;
struct KivaWorldSnapshot;
struct KivaGlowTexture;

struct KivaAmbienceState {
    std::int32_t lightLevel = 150;
    bool blackout = false;
    bool darkMap = false;
    std::int32_t swing = 0;
    std::int32_t lockMode = 0;  // 1 while a server blackout holds
    std::uint64_t blackoutEndMs = 0;
    std::int32_t swingStep = 1;
    float currentLight = 150.f;
    float targetLight = 150.f;
    std::uint64_t swingStampMs = 0;
};

// Event 33: a level 0..150, 151 blackout, 152 day, 153 a ten-second blackout.
void parseLightLevelEvent(KivaAmbienceState& state, std::string_view body, std::uint64_t nowMs);
// The login's light level, clamped to 0..150.
void setLightLevel(KivaAmbienceState& state, int level);
// A map whose layer-0 cell (0, 0) is 350 is dark: level 90.
void applyDarkMapRule(KivaAmbienceState& state, const KivaMap& map);
void stepLightLevel(KivaAmbienceState& state, float dt);
bool isLightLevelChanging(const KivaAmbienceState& state);
// Ends a timed blackout that is due and steps the lamp swing.
void updateAmbience(KivaAmbienceState& state, std::uint64_t nowMs);
bool isBlackout(const KivaAmbienceState& state);
bool isAmbienceEnabled(const KivaAmbienceState& state);

sf::Color lightTint(int level);
sf::Color ambienceTint(const KivaAmbienceState& state);
// A figure's colour under the night tint (alpha kept); unchanged without a state.
sf::Color tintFigureColor(const KivaAmbienceState* state, sf::Color colour);
sf::Color modulateColor(sf::Color a, sf::Color b);

void drawMapImageAt(sf::RenderTarget& target, KivaTextureStore& textures, int image, int cellX, int cellY, int dx,
                    int dy, sf::Color colour);
// The map image and offset of a light marker of a kind at a time; image -1
// for kinds that are not drawn.
struct KivaLightMarkerArt {
    int image = -1;
    int dx = 0;
    int dy = 0;
};
KivaLightMarkerArt lightMarkerArt(int kind, float timeSeconds);
// The world's light markers (kinds 1 to 6), animated ones at ten images a second.
void drawLightMarkers(sf::RenderTarget& target, KivaTextureStore& textures, const KivaAmbienceState& state,
                      const KivaWorldSnapshot& world, float timeSeconds);
// The pulsing glow diameters of lamps and of light markers.
int lampGlowSize(const KivaAmbienceState& state);
int markerGlowSize(const KivaAmbienceState& state);
// Additive glows over the lamps (layer-1 cell 367) of the visible cells,
// ends exclusive, and over markers of kinds 5 and 6.
void drawLampGlows(sf::RenderTarget& target, KivaGlowTexture& glow, const KivaAmbienceState& state, const KivaMap& map,
                   const KivaWorldSnapshot& world, int firstCol, int firstRow, int endCol, int endRow);

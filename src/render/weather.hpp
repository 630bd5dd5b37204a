#pragma once
// Rain and snow over the playfield at an intensity 0..100, drifting with a
// wind that also bends the trees. The particles are made from hashes of
// their index and move only when drawn, by the time gathered since.

#include <cstdint>
#include <string_view>
#include <vector>

namespace sf {
class RenderTarget;
}  // namespace sf

struct KivaGlowTexture;
struct KivaUiEditableOwners;

struct KivaWeatherParticle {
    float x = 0.f, y = 0.f;
    float z = 0.f;  // depth 0..1: scales the look and, for snow, the sway
};

struct KivaWeatherState {
    std::int32_t kind = 0;  // 0 none, 1 rain, 2 snow
    std::int32_t intensity = 0;
    std::int32_t windDirectionIndex = 0;   // compass 0..7, clamped when read
    std::int32_t windStrengthSetting = 0;  // 0..100, clamped when read
    float windDirection = 0.f;             // horizontal factor now, -1..1
    float windStrength = 0.f;              // 0..1
    double clock = 0.0;
    float pendingTime = 0.f;
    std::vector<KivaWeatherParticle> rain;
    std::vector<KivaWeatherParticle> snow;
};

struct KivaWeatherEvent {
    bool ok = false;
    std::int32_t kind = 0;
    std::int32_t intensity = 0;
};

struct KivaWeatherWind {
    float direction = 0.f;
    float strength = 0.f;
};

// The horizontal factor of each compass index 0..7.
float weatherWindTable(int directionIndex);

// "n" (rain at n, none at 0) or "kind:n" with kind 0, 1 rain or 2 snow.
KivaWeatherEvent parseWeatherEvent(std::string_view body);
// Event 50.
void onWeatherEvent(KivaWeatherState& weather, std::string_view body);
// The rain or snow a server set ends with its connection; the wind is the
// user's own and stays.
void endServerWeather(KivaWeatherState& weather);
// The clock and the wind, for 0 < dt < 0.25.
void updateWeather(KivaWeatherState& weather, float dt);
KivaWeatherWind weatherWind(const KivaWeatherState& weather);

int particleCountForArea(float density, float w, float h, float cell);
void resizeWeatherParticles(std::vector<KivaWeatherParticle>& list, int n, float left, float top, float w, float h,
                            std::uint32_t seed);
void advanceWeatherParticles(std::vector<KivaWeatherParticle>& list, float dt, float vy, float vx, float left,
                             float top, float w, float h);
void drawSnowFlakes(sf::RenderTarget& target, KivaGlowTexture& glow, const std::vector<KivaWeatherParticle>& flakes,
                    float intensity01, double clock);
// The view rectangle in world pixels; particles live in it widened by 120.
void drawWeather(sf::RenderTarget& target, KivaWeatherState& weather, KivaGlowTexture& glow, float left, float top,
                 float width, float height);

// The wind source: the editable value "Client.DevWeatherWindStrength", -100
// to 100, blows toward +x (east) when positive and toward -x when negative.
void installWeatherWindSource(KivaUiEditableOwners& owners, KivaWeatherState& weather);

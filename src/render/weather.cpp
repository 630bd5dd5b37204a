/*
 * Turns weather messages into a kind and an intensity, eases the wind toward its settings and
 * draws rain or snow. Control runs in three separate steps: an event changes the state,
 * updateWeather advances the clock and gathers time, and drawWeather spends that time moving the
 * particles before drawing them. Particles are created, trimmed and moved only while drawing, so
 * the lists stay empty until the first draw after a change of kind. The state record is shared by
 * all three steps and by the editable wind value.
 */
#include "render/weather.hpp"

#include "base/text_util.hpp"
#include "platform/text_trim.hpp"
#include "render/water_glints.hpp"
#include "ui/runtime/values/editable_values.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Transform.hpp>
#include <SFML/Graphics/VertexArray.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

namespace {

// Wide enough to hide the wrap at the borders: a flake sways at most 26 pixels and the longest
// rain stroke is 40.
constexpr float kAreaMargin = 120.f;
// Only the sign of the sideways part is kept, so a diagonal index blows as hard as 2 or 6, while 0
// and 4 have no sideways wind.
constexpr std::array<float, 8> kWindTable{0.f, 1.f, 1.f, 1.f, 0.f, -1.f, -1.f, -1.f};
constexpr int kEastIndex = 2, kWestIndex = 6;

bool readNumber(std::string_view text, long long& out) { return readLeadingInteger(text, out, nullptr, kBlanks); }

int clampIntensity(long long v) { return static_cast<int>(std::clamp<long long>(v, 0, 100)); }

// Returns the target itself once it is within one step, so the value settles instead of swinging
// around it.
float moveToward(float value, float target, float maxStep) {
    if (std::fabs(target - value) <= maxStep) return target;
    return value + (target > value ? maxStep : -maxStep);
}

// The floor also handles values below the start and jumps of several spans. With start -120 and
// span 1000, -130 is 10 short of the start and comes back as 870.
float wrapInto(float v, float start, float span) { return start + (v - start - std::floor((v - start) / span) * span); }

// One rain stroke as a quad: width w, length len, turned about its top centre.
void appendStroke(sf::VertexArray& quads, float x, float y, float w, float len, float degrees, sf::Color colour) {
    sf::Transform t;
    // The last call acts on the corners first: they are centred on the width, then turned, then
    // moved into place.
    t.translate(x, y).rotate(degrees).translate(-w / 2.f, 0.f);
    for (const sf::Vector2f corner :
         {sf::Vector2f(0.f, 0.f), sf::Vector2f(w, 0.f), sf::Vector2f(w, len), sf::Vector2f(0.f, len)})
        quads.append(sf::Vertex(t.transformPoint(corner), colour));
}

void drawRain(sf::RenderTarget& target, KivaWeatherState& w, float i, float dt, const sf::FloatRect& area) {
    // At intensity 0.5 the density is 0.25, so an 800 x 600 view, widened to 1040 x 840, gets
    // 873600 * 0.25 / 1936, or 113 strokes.
    const int count = particleCountForArea(0.52f * i * i + 0.12f, area.width, area.height, 44.f);
    resizeWeatherParticles(w.rain, count, area.left, area.top, area.width, area.height, 11);
    const float d = w.windDirection, s = w.windStrength;
    if (dt > 0.f)
        advanceWeatherParticles(w.rain, dt, 160.f * i + 140.f, s * d * (90.f * i + 55.f), area.left, area.top,
                                area.width, area.height);
    const float width = 1.4f * i + 1.1f;
    const float length = 20.f * i + 14.f + 6.f * s;
    const float base = 8.f * i + 14.f;
    // A positive angle swings the foot of the stroke to the left, matching a negative sideways
    // speed. At full intensity and strength base is 22: direction -1 gives 22 + 16 = 38 degrees,
    // direction 1 gives 22 - 54 = -32.
    const float lean = d <= 0.f ? base - 16.f * s * d : base - d * (10.f * s + 2.f * base);
    sf::VertexArray quads(sf::Quads);
    quads.resize(0);
    for (const KivaWeatherParticle& p : w.rain) {
        const float alpha = std::clamp(90.f * i * (0.45f * p.z + 0.75f) + 70.f, 50.f, 170.f);
        appendStroke(quads, p.x, p.y, width, length, (p.z - 0.5f) * 4.f + lean,
                     sf::Color(180, 195, 220, static_cast<sf::Uint8>(std::lround(alpha))));
    }
    target.draw(quads);
}

void drawSnow(sf::RenderTarget& target, KivaWeatherState& w, KivaGlowTexture& glow, float i, float dt,
              const sf::FloatRect& area) {
    const int count = particleCountForArea(0.48f * i * i + 0.18f, area.width, area.height, 52.f);
    // The seed differs from the rain's 11, so the two kinds do not start from the same pattern.
    resizeWeatherParticles(w.snow, count, area.left, area.top, area.width, area.height, 21);
    const float d = w.windDirection, s = w.windStrength;
    if (dt > 0.f)
        advanceWeatherParticles(w.snow, dt, 38.f * i + 22.f, s * d * (55.f * i + 28.f), area.left, area.top, area.width,
                                area.height);
    drawSnowFlakes(target, glow, w.snow, i, w.clock);
}

}  // namespace

float weatherWindTable(int directionIndex) {
    return kWindTable[static_cast<std::size_t>(std::clamp(directionIndex, 0, 7))];
}

// On failure ok stays false and the other fields stay 0. "60" gives rain at 60, "2:150" snow at
// 100, "0:40" no weather at intensity 0, and "3:10" fails.
KivaWeatherEvent parseWeatherEvent(std::string_view body) {
    body = trimmedView(body, kBlanks, kBlanksCr);
    KivaWeatherEvent e;
    if (body.empty()) return e;
    long long first = 0;
    if (!readNumber(body, first)) return e;
    const std::size_t colon = body.find(':');
    if (colon == std::string_view::npos) {
        e.intensity = clampIntensity(first);
        e.kind = e.intensity >= 1 ? 1 : 0;
        e.ok = true;
        return e;
    }
    long long amount = 0;
    // The kind must be read before the colon: ":5" has none.
    long long kind = 0;
    if (!readNumber(body.substr(0, colon), kind) ||
        !readNumber(trimmedView(body.substr(colon + 1), kBlanks, kBlanksCr), amount))
        return e;
    if (kind < 0 || kind > 2) return e;
    e.kind = static_cast<int>(kind);
    e.intensity = e.kind == 0 ? 0 : clampIntensity(amount);
    e.ok = true;
    return e;
}

void onWeatherEvent(KivaWeatherState& weather, std::string_view body) {
    const KivaWeatherEvent e = parseWeatherEvent(body);
    // A message that cannot be read leaves the present weather alone, and a repeated one must not
    // throw away particles already in flight.
    if (!e.ok || (e.kind == weather.kind && e.intensity == weather.intensity)) return;
    const int oldKind = weather.kind;
    weather.kind = e.kind;
    weather.intensity = std::clamp(e.intensity, 0, 100);
    // "2:0" parses as snow at 0; it is folded into kind 0 here so that no kind is ever left with a
    // zero intensity.
    if (weather.intensity == 0) weather.kind = 0;
    // The lists are kept, and the next draw trims or extends them to the new count without a
    // visible restart.
    if (weather.kind != 0 && weather.kind == oldKind) return;  // only the intensity changed
    weather.rain.clear();
    weather.snow.clear();
}

void endServerWeather(KivaWeatherState& weather) {
    weather.kind = 0;
    weather.intensity = 0;
    weather.rain.clear();
    weather.snow.clear();
}

void updateWeather(KivaWeatherState& weather, float dt) {
    // A step of 0.25 seconds or more is dropped whole, so nothing leaps after a stall; the form of
    // the test also rejects NaN.
    if (!(dt > 0.f && dt < 0.25f)) return;
    weather.clock += static_cast<double>(dt);
    weather.pendingTime += dt;
    const float direction = weatherWindTable(weather.windDirectionIndex);
    const float strength = std::clamp(static_cast<float>(weather.windStrengthSetting) / 100.f, 0.f, 1.f);
    // At 0.4 a second a full turn from -1 to 1 takes 5 seconds, as does the strength going from 0
    // to 1 at 0.2.
    weather.windDirection = moveToward(weather.windDirection, direction, 0.4f * dt);
    weather.windStrength = moveToward(weather.windStrength, strength, 0.2f * dt);
}

KivaWeatherWind weatherWind(const KivaWeatherState& weather) { return {weather.windDirection, weather.windStrength}; }

int particleCountForArea(float density, float w, float h, float cell) {
    const double area = std::max(static_cast<double>(w) * static_cast<double>(h), 1.0);
    const double n = std::round(area * static_cast<double>(density) / (static_cast<double>(cell) * cell));
    // Even a tiny area gets 8 particles, and the upper limit keeps the conversion to int in range.
    return static_cast<int>(std::clamp(n, 8.0, 1e7));
}

void resizeWeatherParticles(std::vector<KivaWeatherParticle>& list, int n, float left, float top, float w, float h,
                            std::uint32_t seed) {
    if (n < 1) {
        list.clear();
        return;
    }
    const auto wanted = static_cast<std::size_t>(n);
    // Shrinking cuts the tail and growing continues from the next index, so the surviving
    // particles keep their places. A given seed and index give the same hashes each time.
    if (list.size() > wanted) list.resize(wanted);
    list.reserve(wanted);
    while (list.size() < wanted) {
        const auto j = static_cast<std::uint32_t>(list.size());
        const std::uint32_t k = seed * 668265263u + j * 374761393u - 1347612337u;
        const float u = unitHash(k), v = unitHash(k - 365160684u);
        list.push_back({left + u * w, top + v * h, u});
    }
}

void advanceWeatherParticles(std::vector<KivaWeatherParticle>& list, float dt, float vy, float vx, float left,
                             float top, float w, float h) {
    for (KivaWeatherParticle& p : list) {
        p.x += vx * dt;
        p.y += vy * dt;
        // A span of 1 or less is not wrapped, which also keeps zero out of the division.
        if (w > 1.f) p.x = wrapInto(p.x, left, w);
        if (h > 1.f) p.y = wrapInto(p.y, top, h);
    }
}

void drawSnowFlakes(sf::RenderTarget& target, KivaGlowTexture& glow, const std::vector<KivaWeatherParticle>& flakes,
                    float intensity01, double clock) {
    const float amp = 16.f * intensity01 + 10.f;
    const float sizeK = 0.55f * intensity01 + 0.45f;
    const float t = static_cast<float>(clock);
    for (const KivaWeatherParticle& f : flakes) {
        const float scale = 0.85f * f.z + 0.55f;
        // The sway is added only to the drawn position. Were it stored in the particle, it would
        // pile up from frame to frame. The depth shifts the phase so that flakes do not swing in
        // step.
        const float sway = std::sin((0.35f * f.z + 0.9f) * t + 6.2831855f * f.z) * amp;
        // At full intensity a flake of depth 0.5 has scale 0.975 and size 9.75 + 11, rounded to
        // 21.
        const float size = static_cast<float>(std::lround(scale * 10.f * sizeK + 11.f));
        const float alpha = std::clamp(54.f * intensity01 * scale + 26.f, 16.f, 78.f);
        const sf::Color colour(static_cast<sf::Uint8>(std::lround(20.f * f.z + 205.f)),
                               static_cast<sf::Uint8>(std::lround(16.f * f.z + 212.f)),
                               static_cast<sf::Uint8>(std::lround(10.f * f.z + 225.f)),
                               static_cast<sf::Uint8>(std::lround(alpha)));
        drawGlow(target, glow, f.x + sway, f.y, std::max(size, 4.f), colour, false);
    }
}

void drawWeather(sf::RenderTarget& target, KivaWeatherState& weather, KivaGlowTexture& glow, float left, float top,
                 float width, float height) {
    if (weather.kind == 0 || weather.intensity <= 0) {
        // Time gathered under a clear sky is discarded; otherwise the first draw of new weather
        // would move its particles by all of it at once.
        weather.pendingTime = 0.f;
        return;
    }
    if (width <= 1.f || height <= 1.f) return;
    const sf::FloatRect area(left - kAreaMargin, top - kAreaMargin, width + 2.f * kAreaMargin,
                             height + 2.f * kAreaMargin);
    const float i = static_cast<float>(weather.intensity) / 100.f;
    const float dt = weather.pendingTime;
    // Taken once, so a second draw before the next update shows the particles without moving them.
    weather.pendingTime = 0.f;
    if (weather.kind == 1)
        drawRain(target, weather, i, dt, area);
    else if (weather.kind == 2)
        drawSnow(target, weather, glow, i, dt, area);
}

void installWeatherWindSource(KivaUiEditableOwners& owners, KivaWeatherState& weather) {
    // Both functions hold a reference to the weather state, which must outlive them. The sign
    // carries the direction: setting -40 stores index 6 and strength 40, and reading gives -40
    // again.
    owners.getDevWeatherWind = [&weather]() -> std::optional<int> {
        const int strength = std::clamp(weather.windStrengthSetting, 0, 100);
        return weatherWindTable(weather.windDirectionIndex) < 0.f ? -strength : strength;
    };
    owners.setDevWeatherWind = [&weather](int value) {
        weather.windDirectionIndex = value < 0 ? kWestIndex : kEastIndex;
        // Clamping comes before abs, because the absolute value of the lowest int would overflow.
        weather.windStrengthSetting = std::abs(std::clamp(value, -100, 100));
    };
}

/*
 * Holds the rules for the map's light level and turns it into tints, marker pictures and glows.
 * Events, direct calls and the dark map rule write the shared state; `updateAmbience` ends timed
 * blackouts and moves the swing, and `stepLightLevel` fades the level. Drawing only reads that
 * state: tints come from the level, glow sizes from the swing. While the lock is on, ordinary
 * level changes are ignored. The times passed to `parseLightLevelEvent` and `updateAmbience` must
 * come from the same clock.
 */
#include "render/ambience.hpp"

#include "base/colour_table.hpp"
#include "base/text_util.hpp"
#include "platform/text_trim.hpp"
#include "render/water_glints.hpp"
#include "world/map_file.hpp"
#include "world/texture_store.hpp"
#include "world/world_snapshot.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/Sprite.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdlib>

namespace {

constexpr std::uint64_t kSwingStepMs = 120;
constexpr std::uint64_t kTimedBlackoutMs = 10000;
constexpr std::uint16_t kDarkMapMark = 350;
constexpr std::uint16_t kLampCell = 367;

// Sets the shown level and both ends of the fade together. If one were left behind, the next
// `stepLightLevel` would pull the level away again.
void setLevelNow(KivaAmbienceState& s, int level) {
    s.lightLevel = level;
    s.currentLight = s.targetLight = static_cast<float>(level);
}

void applyLevelValue(KivaAmbienceState& s, int value) {
    if (s.lockMode == 1) return;
    bool changed = false;
    if (value != s.lightLevel) {
        setLevelNow(s, value);
        changed = true;
    }
    // Tested before the blackout is cleared, since ending one counts as a change. Repeating the
    // present level with no blackout keeps the dark map flag.
    changed = changed || s.blackout || s.blackoutEndMs != 0;
    s.blackout = false;
    s.blackoutEndMs = 0;
    if (changed) s.darkMap = false;
}

void stepSwing(KivaAmbienceState& s, std::uint64_t nowMs) {
    // 0 means the swing has not started; the first call only notes the time.
    if (s.swingStampMs == 0) {
        s.swingStampMs = nowMs;
        return;
    }
    if (nowMs < s.swingStampMs + kSwingStepMs) return;
    // The stamp takes the present time, so a long pause moves the swing by one step and does not
    // replay the missed ones.
    s.swingStampMs = nowMs;
    s.swing += s.swingStep;
    // Going past an end sets the value back to it and turns round, so with steps of 1 each end is
    // held for two steps. A full cycle is 22 steps, or 2640 ms.
    if (s.swing > 5) {
        s.swing = 5;
        s.swingStep = -1;
    } else if (s.swing < -5) {
        s.swing = -5;
        s.swingStep = 1;
    }
}

// How much darker than 100 it is: 0 at level 100 and above, 1 at 0.
float darkness(const KivaAmbienceState& s) {
    return s.lightLevel < 100 ? static_cast<float>(100 - s.lightLevel) / 100.f : 0.f;
}

}  // namespace

// Values 0 to 150 set the level and respect the lock. The three above them act even when locked:
// 151 locks a blackout with no end, 152 unlocks at level 150, and 153 locks a blackout that
// `updateAmbience` ends. Other values and unreadable text change nothing.
void parseLightLevelEvent(KivaAmbienceState& state, std::string_view body, std::uint64_t nowMs) {
    body = trimmedView(body, kBlanks, kBlanksCr);
    long long value = 0;
    if (body.empty() || !readLeadingInteger(body, value, nullptr, kBlanks)) return;
    if (value >= 0 && value <= 150) {
        applyLevelValue(state, static_cast<int>(value));
    } else if (value == 151) {
        state.lockMode = 1;
        state.blackout = true;
        state.darkMap = false;
        state.blackoutEndMs = 0;
    } else if (value == 152) {
        state.lockMode = 0;
        state.blackout = false;
        state.darkMap = false;
        state.blackoutEndMs = 0;
        setLevelNow(state, 150);
    } else if (value == 153) {
        state.lockMode = 1;
        state.blackout = true;
        state.darkMap = false;
        // An event at 5000 ms ends at 15000 ms. The level is not touched, so it shows again
        // afterwards.
        state.blackoutEndMs = nowMs + kTimedBlackoutMs;
    }
}

void setLightLevel(KivaAmbienceState& state, int level) {
    if (state.lockMode == 1) return;
    setLevelNow(state, std::clamp(level, 0, 150));
    state.blackout = false;
    state.blackoutEndMs = 0;
}

// The mark is looked for in layer 0 of the map's top left cell. A map without it only clears the
// flag and keeps the level. A marked map sets level 90 even under the lock, but a locked blackout
// stays.
void applyDarkMapRule(KivaAmbienceState& state, const KivaMap& map) {
    state.darkMap = false;
    if (!isInsideMap(map, 0, 0) || mapLayerCell(map, 0, 0, 0) != kDarkMapMark) return;
    setLevelNow(state, 90);
    state.darkMap = true;
    if (state.lockMode == 0) state.blackout = false;
}

void stepLightLevel(KivaAmbienceState& state, float dt) {
    // Written as a negated range so that a NaN is refused too; steps of a quarter second or more
    // are skipped.
    if (!(dt > 0.f && dt < 0.25f)) return;
    const float diff = state.targetLight - state.currentLight;
    // The light moves 7.5 levels a second, so going from 90 to 150 takes 8 seconds. The last step
    // lands on the target, which prevents swinging around it.
    const float step = 7.5f * dt;
    if (std::fabs(diff) < 0.05f || std::fabs(diff) <= step)
        state.currentLight = state.targetLight;
    else
        state.currentLight += diff > 0.f ? step : -step;
    state.lightLevel = static_cast<std::int32_t>(std::lround(state.currentLight));
}

bool isLightLevelChanging(const KivaAmbienceState& state) {
    return std::fabs(state.targetLight - state.currentLight) > 0.05f;
}

void updateAmbience(KivaAmbienceState& state, std::uint64_t nowMs) {
    if (state.blackoutEndMs != 0 && nowMs >= state.blackoutEndMs) {
        state.lockMode = 0;
        state.blackoutEndMs = 0;
        state.blackout = false;
    }
    stepSwing(state, nowMs);
}

bool isBlackout(const KivaAmbienceState& state) { return state.blackout; }

bool isAmbienceEnabled(const KivaAmbienceState&) { return true; }

sf::Color lightTint(int level) {
    // Level 150 gives (250, 250, 255) and level 50 gives (150, 150, 250): darkness takes red and
    // green away first, leaving a blue cast.
    const int l = std::clamp(level, 0, 150);
    const auto rg = static_cast<sf::Uint8>(std::min(l + 100, 255));
    return {rg, rg, static_cast<sf::Uint8>(std::min(l + 200, 255)), 255};
}

sf::Color ambienceTint(const KivaAmbienceState& state) {
    if (state.blackout) return {0, 0, 0, 255};
    // Levels below 50 are tinted like 50, while `darkness` still uses the real level, so glows go
    // on growing as the tint stays.
    return lightTint(std::clamp(state.lightLevel, 50, 255));
}

sf::Color tintFigureColor(const KivaAmbienceState* state, sf::Color colour) {
    if (!state) return colour;
    const sf::Color t = state->blackout ? sf::Color(0, 0, 0) : ambienceTint(*state);
    // The figure's alpha goes into the first colour because `modulateColor` keeps only that one. A
    // tint of (150, 150, 250) on (200, 100, 255, 128) gives (117, 58, 250, 128).
    return modulateColor(sf::Color(t.r, t.g, t.b, colour.a), colour);
}

sf::Color modulateColor(sf::Color a, sf::Color b) {
    return {static_cast<sf::Uint8>(a.r * b.r / 255), static_cast<sf::Uint8>(a.g * b.g / 255),
            static_cast<sf::Uint8>(a.b * b.b / 255), a.a};
}

void drawMapImageAt(sf::RenderTarget& target, KivaTextureStore& textures, int image, int cellX, int cellY, int dx,
                    int dy, sf::Color colour) {
    if (image < 0) return;
    const sf::Texture* texture = mapImageTexture(textures, image);
    if (!texture) return;
    const sf::Vector2i size = mapImageSize(textures, image);
    if (size.x <= 0 || size.y <= 0) return;
    sf::Sprite sprite(*texture, {0, 0, size.x, size.y});
    sprite.setColor(colour);
    // Marker tiles come from the server: kept in 64 bits until placed.
    sprite.setPosition(static_cast<float>(static_cast<long long>(cellX) * 20 + dx),
                       static_cast<float>(static_cast<long long>(cellY) * 20 + dy));
    target.draw(sprite);
}

KivaLightMarkerArt lightMarkerArt(int kind, float timeSeconds) {
    // Pictures change ten times a second in a loop of five: at 1.27 s the tenths are 12 and the
    // frame is 2, so kind 1 shows image 318.
    const double tenths = std::trunc(static_cast<double>(timeSeconds) * 10.0);
    // Checked before the conversion, because turning a NaN into an integer is undefined.
    const int f = std::isfinite(tenths) ? static_cast<int>(std::fmod(tenths, 5.0)) : 0;
    switch (kind) {
        case 1:
        case 2:
            return {316 + f, 0, 0};
        case 3:
            return {46, 0, 10};
        case 4:
            return {792, -20, -20};
        case 5:
            return {787 + f, -20, -20};
        case 6:
            return {782 + f, -20, -20};
        default:
            return {};
    }
}

void drawLightMarkers(sf::RenderTarget& target, KivaTextureStore& textures, const KivaAmbienceState& state,
                      const KivaWorldSnapshot& world, float timeSeconds) {
    const sf::Color t = ambienceTint(state);
    const sf::Color colour(t.r, t.g, t.b, 255);
    for (const KivaVrGridCell& m : world.gridCells) {
        const KivaLightMarkerArt art = lightMarkerArt(m.value, timeSeconds);
        drawMapImageAt(target, textures, art.image, m.x, m.y, art.dx, art.dy, colour);
    }
}

// Largest at swing 0 with 256 and smallest at either end with 231, so the glow pulses twice in
// each swing cycle. Markers use a smaller factor and go down to 241.
int lampGlowSize(const KivaAmbienceState& state) { return 256 - std::abs(5 * state.swing); }

int markerGlowSize(const KivaAmbienceState& state) { return 256 - std::abs(3 * state.swing); }

void drawLampGlows(sf::RenderTarget& target, KivaGlowTexture& glow, const KivaAmbienceState& state, const KivaMap& map,
                   const KivaWorldSnapshot& world, int firstCol, int firstRow, int endCol, int endRow) {
    if (state.blackout || !ensureGlowTexture(glow)) return;
    const float d = darkness(state);
    sf::Sprite sprite = makeGlowSprite(glow);
    const sf::RenderStates additive(sf::BlendAdd);
    const int lampSize = lampGlowSize(state);
    // At level 40 the darkness is 0.6, giving a scale of 1.27 and an alpha of 0.328. A dark map
    // uses fixed values, as its level of 90 alone would barely strengthen the lamps.
    const float lampScale = state.darkMap ? 1.5f : 1.f + 0.45f * d;
    const float lampAlpha = state.darkMap ? 0.32f : 0.22f + 0.18f * d;
    for (int y = firstRow; y < endRow; ++y)
        for (int x = firstCol; x < endCol; ++x) {
            // The end column and row are exclusive, and the range may reach past the map because
            // cells outside it are skipped before they are read.
            if (!isInsideMap(map, x, y) || mapLayerCell(map, 1, x, y) != kLampCell) continue;
            drawHaloGlow(target, sprite, additive, static_cast<float>(x * 20 + 30), static_cast<float>(y * 20 + 30),
                         lampSize, lampScale, lampAlpha, kivaColour("playfield.lamp_glow"));
        }
    const int markerSize = markerGlowSize(state);
    for (const KivaVrGridCell& m : world.gridCells) {
        // Only these two kinds glow. They are not limited to the given columns and rows, unlike
        // the lamps.
        if (m.value != 5 && m.value != 6) continue;
        drawHaloGlow(target, sprite, additive, static_cast<float>(m.x) * 20.f + 15.f,
                     static_cast<float>(m.y) * 20.f + 10.f, markerSize, 1.f + 0.55f * d, 0.24f + 0.22f * d,
                     kivaColour("playfield.lamp_glow"));
    }
}

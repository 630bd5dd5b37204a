// The light level, water glint and weather rules without drawing: server
// bodies (good and malformed), the dark-map rule, blackouts, the lamp swing,
// the wind and the particle counts.
#include "render/ambience.hpp"
#include "render/water_glints.hpp"
#include "render/weather.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "world/map_file.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The map has 4 * 3 = 12 cells, and only cell (0, 0) of layer 0 gets a value, because that is the
// cell the dark-map rule looks at.
KivaMap smallMap(std::uint16_t corner) {
    KivaMap map;
    map.width = 4;
    map.height = 3;
    for (auto& layer : map.layers) layer.assign(12, 0);
    map.layers[0][0] = corner;
    return map;
}

TEST(LightLevel, EventBodiesSetClampOrAreIgnored) {
    // Surrounding blanks and a trailing carriage return are skipped and leading digits are enough,
    // so "75abc" gives 75 and "2:abc" gives 2. Values outside the range are dropped rather than
    // clamped: -1, 154 and numbers too big for an int leave the level at 120.
    const struct {
        const char* body;
        int level;
    } cases[] = {{"75", 75},
                 {" 75\r", 75},
                 {"\t75 \t\r", 75},
                 {"75abc", 75},
                 {"0", 0},
                 {"150", 150},
                 {"", 120},
                 {"abc", 120},
                 {"-1", 120},
                 {"154", 120},
                 {":5", 120},
                 {"99999999999", 120},
                 {"-99999999999", 120},
                 {"2:abc", 2}};
    for (const auto& c : cases) {
        KivaAmbienceState s;
        // Starting at 120, a level no body in the table asks for, makes an ignored body
        // distinguishable from an applied one.
        setLightLevel(s, 120);
        parseLightLevelEvent(s, c.body, 1000);
        EXPECT_EQ(s.lightLevel, c.level) << '"' << c.body << '"';
        EXPECT_FALSE(s.blackout) << c.body;
        // An event moves the current light at once; it does not glide there from 120.
        EXPECT_FLOAT_EQ(s.currentLight, static_cast<float>(c.level)) << c.body;
    }
}

TEST(LightLevel, AHeldBlackoutIgnoresLevelsUntilDayComes) {
    KivaAmbienceState s;
    setLightLevel(s, 120);
    // Body 151 starts a blackout with no end time. Until 152 arrives, level events, direct
    // setLightLevel calls and the passing of time all leave it in place.
    parseLightLevelEvent(s, "151", 1000);
    parseLightLevelEvent(s, "40", 1000);
    setLightLevel(s, 30);
    updateAmbience(s, 999999);
    EXPECT_TRUE(isBlackout(s));
    EXPECT_EQ(s.lightLevel, 120);
    EXPECT_EQ(ambienceTint(s), sf::Color(0, 0, 0, 255));
    EXPECT_EQ(waterTintColor(s), sf::Color(0, 0, 0, 255));
    // A blackout turns a figure black but keeps its alpha of 77, so transparent parts stay
    // transparent.
    EXPECT_EQ(tintFigureColor(&s, sf::Color(200, 100, 50, 77)), sf::Color(0, 0, 0, 77));
    parseLightLevelEvent(s, "152", 1000);
    EXPECT_FALSE(isBlackout(s));
    // Day sets the level to 150; it does not bring back the 120 from before the blackout.
    EXPECT_EQ(s.lightLevel, 150);
}

TEST(LightLevel, ATimedBlackoutEndsAtTheFirstFrameTenSecondsOnOrEarlierOnDay) {
    // A time this large does not fit in 32 bits, so an end time cut to 32 bits would end the
    // blackout too early and fail the test.
    constexpr std::uint64_t t = 1'700'000'000'000ULL;
    KivaAmbienceState s;
    setLightLevel(s, 70);
    parseLightLevelEvent(s, "153", t);
    updateAmbience(s, t + 9999);
    EXPECT_TRUE(isBlackout(s));
    // A level sent during the blackout is dropped, not saved for later: after the end the level is
    // still 70, not 20.
    parseLightLevelEvent(s, "20", t + 9999);
    EXPECT_EQ(s.lightLevel, 70);
    // The end is inclusive: at t + 9999 the blackout still holds, at exactly t + 10000 it is over.
    updateAmbience(s, t + 10000);
    EXPECT_FALSE(isBlackout(s));
    EXPECT_EQ(s.lightLevel, 70);
    EXPECT_EQ(s.lockMode, 0);

    parseLightLevelEvent(s, "153", t);
    parseLightLevelEvent(s, "152", t + 4000);
    EXPECT_FALSE(isBlackout(s));
    EXPECT_EQ(s.lightLevel, 150);
    // Ending early also clears the timer; 0 stands for no timed end pending.
    EXPECT_EQ(s.blackoutEndMs, 0u);
}

TEST(LightLevel, ADarkMapOpensAtNinetyUntilALevelEventChangesIt) {
    KivaAmbienceState s;
    applyDarkMapRule(s, smallMap(350));
    EXPECT_TRUE(s.darkMap);
    EXPECT_EQ(s.lightLevel, 90);
    parseLightLevelEvent(s, "90", 0);  // the same level changes nothing
    EXPECT_TRUE(s.darkMap);
    parseLightLevelEvent(s, "60", 0);
    EXPECT_FALSE(s.darkMap);
    EXPECT_EQ(s.lightLevel, 60);
    // A map that is not dark leaves the level alone, so the 60 from the last event survives the
    // map change.
    applyDarkMapRule(s, smallMap(351));
    EXPECT_FALSE(s.darkMap);
    EXPECT_EQ(s.lightLevel, 60);
    // An empty map has no cells to read, so the rule must check for that before looking at the
    // corner.
    applyDarkMapRule(s, KivaMap{});  // no cell (0, 0)
    EXPECT_FALSE(s.darkMap);
}

// Red and green are the level plus 100 and blue is the level plus 200, capped at 255. Level 90
// gives 190, 190 and 290, cut to 255; level 30 is raised to 50 first and gives 150, 150, 250.
TEST(LightLevel, TintsFollowTheLevelAndNeverGoBelowFifty) {
    const struct {
        int level;
        sf::Color tint;
    } cases[] = {{30, {150, 150, 250, 255}},
                 {50, {150, 150, 250, 255}},
                 {90, {190, 190, 255, 255}},
                 {150, {250, 250, 255, 255}}};
    for (const auto& c : cases) {
        KivaAmbienceState s;
        setLightLevel(s, c.level);
        EXPECT_EQ(ambienceTint(s), c.tint) << c.level;
    }
    KivaAmbienceState s;
    setLightLevel(s, 30);
    // Each channel is multiplied by the tint and divided by 255: 255 * 150 / 255 = 150, 102 * 150
    // / 255 = 60 and 51 * 250 / 255 = 50. The alpha is kept, and without a state the colour passes
    // through unchanged.
    EXPECT_EQ(tintFigureColor(&s, sf::Color(255, 102, 51, 9)), sf::Color(150, 60, 50, 9));
    EXPECT_EQ(tintFigureColor(nullptr, sf::Color(1, 2, 3, 4)), sf::Color(1, 2, 3, 4));
    // lightTint itself has its floor at 0, not 50: -5 gives the tint of level 0. The water tint
    // goes just as low, with the same red 100 and blue 200.
    EXPECT_EQ(lightTint(-5), sf::Color(100, 100, 200, 255));
    EXPECT_EQ(waterTintColor(KivaAmbienceState{}), sf::Color(255, 175, 255, 255));
    setLightLevel(s, 0);
    EXPECT_EQ(waterTintColor(s), sf::Color(100, 68, 200, 255));
}

TEST(LightLevel, OnlyFramesOfZeroToAQuarterSecondStepTheLevel) {
    // Both ends are excluded: a frame of 0 or exactly 0.25 seconds moves nothing, so a long stall
    // cannot make the light jump. The target still differs, so the level counts as changing.
    for (float dt : {0.f, -0.1f, 0.3f, 0.25f}) {
        KivaAmbienceState s;
        s.targetLight = 100.f;
        stepLightLevel(s, dt);
        EXPECT_FLOAT_EQ(s.currentLight, 150.f) << dt;
        EXPECT_TRUE(isLightLevelChanging(s));
    }
    KivaAmbienceState s;
    s.targetLight = 100.f;
    stepLightLevel(s, 0.2f);
    EXPECT_FLOAT_EQ(s.currentLight, 148.5f);
    EXPECT_EQ(s.lightLevel, 149);  // 148.5 rounds away from zero
}

TEST(LightLevel, TheSwingHoldsEachEndForTwoStepsAndSizesTheGlows) {
    KivaAmbienceState s;
    std::vector<int> seen;
    std::uint64_t now = 5000;
    updateAmbience(s, now);  // the first frame only notes the time
    for (int i = 0; i < 24; ++i) {
        now += 120;
        updateAmbience(s, now);
        // The interval runs from the last step, not from the last call. If this call moved the
        // reference time, the next one would come only 1 ms later and the swing would stand still.
        updateAmbience(s, now + 119);  // not yet the next step
        seen.push_back(s.swing);
    }
    // One full swing takes 22 steps, 2640 ms, because 5 and -5 are each held twice while 0 is
    // passed once in each direction.
    const std::vector<int> expected = {1,  2,  3,  4,  5,  5,  4,  3,  2,  1, 0, -1,
                                       -2, -3, -4, -5, -5, -4, -3, -2, -1, 0, 1, 2};
    EXPECT_EQ(seen, expected);
    s.swing = 5;
    EXPECT_EQ(lampGlowSize(s), 231);
    EXPECT_EQ(markerGlowSize(s), 241);
}

TEST(LightLevel, MarkerKindsPickTheirImagesAtTenFramesASecond) {
    // The frame number is the time in tenths of a second, so 12.34 seconds is frame 123. An image
    // of -1 means the kind has nothing to draw, and its offsets are then not checked.
    const struct {
        int kind;
        float time;
        int image, dx, dy;
    } cases[] = {{5, 12.34f, 790, -20, -20}, {6, 12.34f, 785, -20, -20}, {1, 0.45f, 320, 0, 0}, {2, 0.5f, 316, 0, 0},
                 {3, 7.f, 46, 0, 10},        {4, 1.f, 792, -20, -20},    {0, 1.f, -1, 0, 0},    {7, 1.f, -1, 0, 0}};
    for (const auto& c : cases) {
        const KivaLightMarkerArt art = lightMarkerArt(c.kind, c.time);
        EXPECT_EQ(art.image, c.image) << c.kind << " " << c.time;
        if (c.image >= 0) {
            EXPECT_EQ(art.dx, c.dx);
            EXPECT_EQ(art.dy, c.dy);
        }
    }
}

TEST(WaterGlints, HashesWrapUnsignedAndTheClockRestartsEveryTenMinutes) {
    EXPECT_EQ(cellHash16(0), 0);
    EXPECT_EQ(cellHash16(1), 0x9F61);
    EXPECT_EQ(cellHash16(0xFFFFFFFFu), 0);
    EXPECT_FLOAT_EQ(unitHash(0), 0.f);
    // The clock takes milliseconds and keeps the remainder of 600000, so 601500 becomes 1.5. Small
    // values matter because a float holding seconds since 1970 would have no room for fractions.
    EXPECT_FLOAT_EQ(cyclicWallClockSeconds(600000 + 1500), 1.5f);
    // Glints at the far edges of the cell range still hash without overflow.
    (void)waterGlintAt(2147483647, -2147483647 - 1, 3.f, 1.f);
}

// The strength is (100 - level) / 100, and glints start between 0.07 and 0.08. The 40 * 40 cells
// at four times give 6400 samples, enough to find shown glints at both strengths and the brightest
// ones at full strength.
TEST(WaterGlints, TheLightDecidesWhetherAndHowBrightlyCellsGlint) {
    int shown92 = 0, shown0 = 0, brightest0 = 0;
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            for (float time : {0.f, 1.7f, 33.3f, 420.9f}) {
                EXPECT_EQ(waterGlintAt(x, y, time, 0.04f).alpha, 0);  // level 96
                EXPECT_EQ(waterGlintAt(x, y, time, 0.07f).alpha, 0);  // level 93
                const KivaWaterGlint g92 = waterGlintAt(x, y, time, 0.08f);
                if (g92.alpha > 0) {
                    ++shown92;
                    EXPECT_EQ(g92.alpha, 8);
                }
                const KivaWaterGlint g0 = waterGlintAt(x, y, time, 1.f);
                if (g0.alpha > 0) {
                    ++shown0;
                    brightest0 = std::max<int>(brightest0, g0.alpha);
                    // The glint drifts around a point near the middle of its 20-pixel cell, by up
                    // to 25 pixels across and 18 down, so it can reach into neighbouring cells.
                    EXPECT_LE(std::abs(g0.x - (x * 20 + 10)), 25.f);
                    EXPECT_LE(std::abs(g0.y - (y * 20 + 11)), 18.f);
                    EXPECT_GE(g0.size, 31.f);
                }
                const KivaWaterGlint again = waterGlintAt(x, y, time, 1.f);  // no hidden state
                EXPECT_EQ(again.alpha, g0.alpha);
                EXPECT_EQ(again.x, g0.x);
            }
    EXPECT_GT(shown92, 0);
    EXPECT_GT(shown0, shown92);
    EXPECT_LE(brightest0, 110);
    EXPECT_GE(brightest0, 100);
}

TEST(Weather, EventBodiesGiveKindAndIntensity) {
    // A body without a colon is rain at that intensity; otherwise the kind comes first.
    // Intensities are clamped to 0 to 100, so 150 gives 100 and -5 gives 0, while an unknown kind
    // or a missing number rejects the whole body. Kind 0 drops its intensity.
    const struct {
        const char* body;
        bool ok;
        int kind, intensity;
    } cases[] = {{"35", true, 1, 35},           {"2:80", true, 2, 80}, {"1:150", true, 1, 100},
                 {"3:50", false, 0, 0},         {"1:0", true, 1, 0},   {"0", true, 0, 0},
                 {"0:77", true, 0, 0},          {"", false, 0, 0},     {"75abc", true, 1, 75},
                 {" 75\r", true, 1, 75},        {"-1", true, 0, 0},    {"154", true, 1, 100},
                 {"99999999999", true, 1, 100}, {":5", false, 0, 0},   {"2:abc", false, 0, 0},
                 {"2: 40 \r", true, 2, 40},     {"-1:5", false, 0, 0}, {"2:-5", true, 2, 0}};
    for (const auto& c : cases) {
        const KivaWeatherEvent e = parseWeatherEvent(c.body);
        EXPECT_EQ(e.ok, c.ok) << '"' << c.body << '"';
        if (!c.ok) continue;
        EXPECT_EQ(e.kind, c.kind) << c.body;
        EXPECT_EQ(e.intensity, c.intensity) << c.body;
    }
    KivaWeatherState w;
    onWeatherEvent(w, "2:80");
    onWeatherEvent(w, "3:50");
    EXPECT_EQ(w.kind, 2);
    EXPECT_EQ(w.intensity, 80);
    // The parser reports "1:0" as rain at intensity 0, but applying it stores kind 0, so rain of
    // no strength is the same as no weather.
    onWeatherEvent(w, "1:0");
    EXPECT_EQ(w.kind, 0);
    EXPECT_EQ(w.intensity, 0);
}

TEST(Weather, OnlyAChangeOfKindEmptiesTheParticles) {
    KivaWeatherState w;
    onWeatherEvent(w, "35");
    resizeWeatherParticles(w.rain, 50, 0, 0, 100, 100, 11);
    // Going from 35 to 70 keeps the kind, so the 50 particles fall on without a visible restart.
    onWeatherEvent(w, "1:70");
    EXPECT_EQ(w.rain.size(), 50u);
    onWeatherEvent(w, "2:70");
    EXPECT_TRUE(w.rain.empty());
    resizeWeatherParticles(w.snow, 20, 0, 0, 100, 100, 21);
    onWeatherEvent(w, "0");
    EXPECT_TRUE(w.snow.empty());
    EXPECT_EQ(w.kind, 0);
}

TEST(Weather, ParticlesComeFromHashesAndWrapIntoTheirArea) {
    EXPECT_EQ(particleCountForArea(0.64f, 1040, 840, 44), 289);
    // Even an empty area gets the minimum of 8 particles.
    EXPECT_EQ(particleCountForArea(0.1f, 0, 0, 44), 8);
    std::vector<KivaWeatherParticle> a, b;
    resizeWeatherParticles(a, 30, -120, -120, 1040, 840, 11);
    resizeWeatherParticles(b, 10, -120, -120, 1040, 840, 11);
    // Growing from 10 to 30 in two calls must give the same particles as 30 at once: a particle
    // depends on its index, not on the order of calls.
    resizeWeatherParticles(b, 30, -120, -120, 1040, 840, 11);
    ASSERT_EQ(a.size(), 30u);
    for (std::size_t i = 0; i < a.size(); ++i) {
        EXPECT_FLOAT_EQ(a[i].x, b[i].x);
        EXPECT_FLOAT_EQ(a[i].y, b[i].y);
        EXPECT_GE(a[i].x, -120.f);
        EXPECT_LE(a[i].x, 920.f);
    }
    // Ten seconds at these speeds carry the particles several widths and heights of the area, so
    // wrapping has to work for more than one crossing. The area spans -120 to 920 and -120 to 720,
    // far edge excluded.
    advanceWeatherParticles(a, 10.f, 500.f, -300.f, -120, -120, 1040, 840);
    for (const KivaWeatherParticle& p : a) {
        EXPECT_GE(p.x, -120.f);
        EXPECT_LT(p.x, 920.f);
        EXPECT_GE(p.y, -120.f);
        EXPECT_LT(p.y, 720.f);
    }
    resizeWeatherParticles(a, 0, 0, 0, 1, 1, 11);
    EXPECT_TRUE(a.empty());
}

TEST(Weather, TheWindGlidesToItsSettingAndStallsAdvanceNothing) {
    KivaWeatherState w;
    w.windDirectionIndex = 2;
    w.windStrengthSetting = 50;
    // 25 frames of 0.1 seconds are long enough for the glide to arrive: index 2 is full wind in
    // the positive direction, and the setting 50 becomes 0.5.
    for (int i = 0; i < 25; ++i) updateWeather(w, 0.1f);
    EXPECT_NEAR(weatherWind(w).direction, 1.f, 1e-5f);
    EXPECT_NEAR(weatherWind(w).strength, 0.5f, 1e-5f);
    EXPECT_NEAR(w.clock, 2.5, 1e-5);
    const KivaWeatherState before = w;
    // The target changes before the stalled frames, so a frame that was wrongly counted would show
    // as a moved direction.
    w.windDirectionIndex = 6;
    for (float dt : {0.f, -0.5f, 0.3f}) updateWeather(w, dt);
    EXPECT_EQ(w.clock, before.clock);
    EXPECT_EQ(w.windDirection, before.windDirection);
    EXPECT_EQ(w.pendingTime, before.pendingTime);
    w.windDirectionIndex = 99;  // clamped to 7
    w.windStrengthSetting = -40;
    // The direction has to cross from 1 to -1, twice the way of the first glide, hence 60 frames.
    // The strength setting of -40 is clamped to 0.
    for (int i = 0; i < 60; ++i) updateWeather(w, 0.1f);
    EXPECT_NEAR(w.windDirection, -1.f, 1e-5f);
    EXPECT_NEAR(w.windStrength, 0.f, 1e-5f);
}

TEST(Weather, TheDeveloperWindValueSetsTheWind) {
    KivaWeatherState w;
    KivaUiEditableOwners owners;
    EXPECT_FALSE(setEditableNumber(owners, "Client.DevWeatherWindStrength", 40, nullptr, 0));
    // Until a source is installed the name has no owner and setting it fails. The source writes
    // straight into w, so w has to outlive its use through owners.
    installWeatherWindSource(owners, w);
    // The sign picks the direction, index 6 for negative and 2 for positive, and the size becomes
    // the strength, capped at 100. So -250 is stored as 6 and 100 and reads back as -100.
    EXPECT_TRUE(setEditableNumber(owners, "Client.DevWeatherWindStrength", -250, nullptr, 0));
    EXPECT_EQ(w.windDirectionIndex, 6);
    EXPECT_EQ(w.windStrengthSetting, 100);
    EXPECT_EQ(getEditableNumber(owners, "Client.DevWeatherWindStrength", nullptr, 0), -100);
    EXPECT_TRUE(setEditableNumber(owners, "Client.DevWeatherWindStrength", 50, nullptr, 0));
    EXPECT_EQ(w.windDirectionIndex, 2);
    EXPECT_EQ(w.windStrengthSetting, 50);
    EXPECT_FALSE(setEditableNumber(owners, "Client.DevWeatherIntensity", 50, nullptr, 0));
}

}  // namespace

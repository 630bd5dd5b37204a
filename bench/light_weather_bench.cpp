/*
 * Times two per-frame effects drawn off screen: water glints over a map built in memory, and rain
 * or snow. Each benchmark makes its render texture and glow texture before the timed loop, so the
 * loop holds only clearing, drawing and display, plus the weather's update.
 */
#include "render/ambience.hpp"
#include "render/water_glints.hpp"
#include "render/weather.hpp"
#include "world/map_file.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <benchmark/benchmark.h>

namespace {

// Glints over 64 x 64 water cells at the darkest level, into a texture the
// size of those cells.
void BM_WaterGlints64x64Level0(benchmark::State& state) {
    KivaMap map;
    map.width = 64;
    map.height = 64;
    for (auto& layer : map.layers) layer.assign(64 * 64, 0);
    map.layers[0].assign(64 * 64, 5);
    sf::RenderTexture rt;
    KivaGlowTexture glow;
    // 64 cells at 20 pixels each make 1280, so the whole cell range passed below fits the target
    // exactly.
    if (!rt.create(1280, 1280) || !ensureGlowTexture(glow)) {
        state.SkipWithError("no render texture");
        return;
    }
    KivaAmbienceState ambience;
    setLightLevel(ambience, 0);
    float time = 0.f;
    for (auto _ : state) {
        rt.clear();
        drawWaterGlints(rt, glow, ambience, map, 0, 0, 64, 64, time);
        rt.display();
        // Moves the clock on by a sixtieth of a second, so successive frames are not drawn for one
        // frozen moment.
        time += 1.f / 60.f;
    }
}
BENCHMARK(BM_WaterGlints64x64Level0)->Unit(benchmark::kMillisecond);

// Rain (0) or snow (1) at 100 over a 1920 x 1080 view, one frame of motion each.
void BM_WeatherAt100Over1920x1080(benchmark::State& state) {
    sf::RenderTexture rt;
    KivaGlowTexture glow;
    if (!rt.create(1920, 1080) || !ensureGlowTexture(glow)) {
        state.SkipWithError("no render texture");
        return;
    }
    KivaWeatherState weather;
    // The event text carries kind and strength together: argument 0 sends "1:100" for rain,
    // argument 1 "2:100" for snow.
    onWeatherEvent(weather, state.range(0) == 0 ? "1:100" : "2:100");
    weather.windDirectionIndex = 2;
    weather.windStrengthSetting = 60;
    for (auto _ : state) {
        updateWeather(weather, 1.f / 60.f);
        rt.clear();
        drawWeather(rt, weather, glow, 0, 0, 1920, 1080);
        rt.display();
    }
    state.SetLabel(state.range(0) == 0 ? "rain" : "snow");
}
BENCHMARK(BM_WeatherAt100Over1920x1080)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace

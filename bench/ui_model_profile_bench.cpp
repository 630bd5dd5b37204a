// Reading and writing a large interface profile, and anchor resolution of a
// window whose zones are anchored to each other in chains.
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"

#include <benchmark/benchmark.h>

namespace {

// Builds 200 windows of 50 zones, 10,000 zones in all. Zone names repeat from window to window;
// only the window names are unique in the profile.
KivaUiProfile bigProfile() {
    KivaUiProfile p;
    for (int w = 0; w < 200; ++w) {
        KivaUiWindowDefinition win;
        win.system_name = "window_" + std::to_string(w);
        win.display_name = "Окно " + std::to_string(w);
        win.order = w;
        for (int z = 0; z < 50; ++z) {
            KivaUiZoneDefinition zone = makeButtonZone("zone_" + std::to_string(z), 4.f * z, 2.f * z, 40, 20,
                                                       "Кнопка " + std::to_string(z), "window_1", "game:x");
            // Replaces the kind set by makeButtonZone, so that one window holds 50 different kind
            // values. As z stays below 50, the remainder is z itself: 0 to 49.
            zone.kind = static_cast<KivaUiZoneKind>(z % 51);
            win.zones.push_back(std::move(zone));
        }
        p.windows.push_back(std::move(win));
    }
    return p;
}

// Each zone after the first takes all four anchors from the zone before it, and only c0 is tied to
// the window. Resolving c49 therefore leads back through 49 other zones.
KivaUiWindowDefinition chainedWindow() {
    KivaUiWindowDefinition w;
    w.width = 320;
    w.height = 240;
    for (int i = 0; i < 50; ++i) {
        KivaUiZoneDefinition z;
        z.system_name = "c" + std::to_string(i);
        z.x = 2.f * i;
        z.y = 3.f * i;
        z.w = 20;
        z.h = 10;
        // For i = 3 this gives "zone:c2", and the anchors below become "zone:c2:left",
        // "zone:c2:right", "zone:c2:bottom" and "zone:c2:pct". For i = 0 the value goes unused,
        // since c0 takes the other branch of each choice.
        const std::string prev = "zone:c" + std::to_string(i == 0 ? 0 : i - 1);
        z.anchor_l = parseAnchorRef(i == 0 ? "win:left" : prev + ":left");
        z.anchor_r = parseAnchorRef(i == 0 ? "win:right" : prev + ":right");
        z.anchor_t = parseAnchorRef(i == 0 ? "pct" : prev + ":bottom");
        z.anchor_b = parseAnchorRef(i == 0 ? "pct" : prev + ":pct");
        w.zones.push_back(std::move(z));
    }
    return w;
}

void BM_WriteProfile200x50(benchmark::State& state) {
    const KivaUiProfile p = bigProfile();
    for (auto _ : state) {
        std::string text = interfaceProfileText(p);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(BM_WriteProfile200x50)->Unit(benchmark::kMillisecond);

void BM_ReadProfile200x50(benchmark::State& state) {
    // The text is written once, before the loop, so the figure holds reading alone.
    const std::string text = interfaceProfileText(bigProfile());
    for (auto _ : state) {
        // A new profile each round keeps windows of the last round out of this one; making and
        // destroying it is part of the time.
        KivaUiProfile p;
        readInterfaceProfileText(text, p);
        benchmark::DoNotOptimize(p);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * static_cast<std::int64_t>(text.size()));
}
BENCHMARK(BM_ReadProfile200x50)->Unit(benchmark::kMillisecond);

void BM_AnchorChainWindow50(benchmark::State& state) {
    const KivaUiWindowDefinition w = chainedWindow();
    for (auto _ : state) {
        // One call resolves all 50 zones. The zone-by-zone benchmark below uses the same window
        // and the same parent rectangle, so the two figures compare directly.
        auto rects = computeWindowZoneRects(KivaUiContentSizes{}, {0, 0, 640, 480}, w);
        benchmark::DoNotOptimize(rects);
    }
}
BENCHMARK(BM_AnchorChainWindow50)->Unit(benchmark::kMicrosecond);

void BM_AnchorChainZoneByZone50(benchmark::State& state) {
    const KivaUiWindowDefinition w = chainedWindow();
    for (auto _ : state) {
        // One round is 50 separate calls, not one. The window goes along with each call because
        // the anchors name other zones of it.
        for (const auto& z : w.zones)
            benchmark::DoNotOptimize(computeZoneRect(KivaUiContentSizes{}, {0, 0, 640, 480}, z, &w));
    }
}
BENCHMARK(BM_AnchorChainZoneByZone50)->Unit(benchmark::kMicrosecond);

}  // namespace

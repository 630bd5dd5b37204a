#pragma once
// A stand-in for the interface runtime as the layout zone sees it: a profile,
// an override record written to ui_layout/<profile>.cfg in a temporary data
// root and counters of relayouts and saves.

#include "support/temp_dir.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "widgets/event_builders.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

namespace layout_test {

using namespace wtest;

// Moves the fake widget clock on by a time in seconds.
inline void advanceSeconds(FakeTime& time, double seconds) {
    time.now += static_cast<std::int64_t>(seconds * 1e9);
}

struct TestRuntime {
    tavri::test::TempDir root;
    KivaUiProfile profile;
    KivaUiLayoutOverrides overrides;
    std::string profileName = "default";
    int relayouts = 0;
    int saves = 0;
    KivaUiLayoutZoneHost host;

    TestRuntime() {
        host.profile = [this] { return &profile; };
        host.findWindowOverride = [this](const std::string& name) -> const KivaUiWindowLayoutOverride* {
            auto it = overrides.windows.find(name);
            return it == overrides.windows.end() ? nullptr : &it->second;
        };
        host.windowLayoutOverride = [this](const KivaUiWindowDefinition& w) -> KivaUiWindowLayoutOverride& {
            KivaUiWindowLayoutOverride& o = overrides.windows[w.system_name];
            const std::string hash = windowDesignHash(w);
            if (o.design_hash != hash) {
                o = KivaUiWindowLayoutOverride{};
                o.design_hash = hash;
            }
            return o;
        };
        host.bandAlignRef = [this](int band) -> KivaUiBandAlignOverride& {
            return overrides.bands[static_cast<std::size_t>(std::clamp(band, 0, 3))];
        };
        host.requestRelayout = [this] { ++relayouts; };
        host.saveOverridesAndRelayout = [this] {
            ++saves;
            writeLayoutOverrides(path(), overrides);
            ++relayouts;
        };
        host.screenWidth = [] { return 1600u; };
        host.screenHeight = [] { return 900u; };
    }

    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    std::filesystem::path path() const { return layoutOverridesPath(root.path(), profileName); }
    KivaUiLayoutOverrides readBack() const { return readLayoutOverrides(path()); }

    KivaUiWindowDefinition& addGame() {
        KivaUiWindowDefinition& g = profile.windows.emplace_back();
        g.system_name = "game";
        g.display_name = "Game area";
        g.type = KivaUiWindowType::game_area;
        g.width = 1300;
        g.height = 740;
        return g;
    }
    KivaUiWindowDefinition& addDocked(const std::string& name, int placement, float w = 300, float h = 100) {
        KivaUiWindowDefinition& win = profile.windows.emplace_back();
        win.system_name = name;
        win.interface_default = true;
        win.placement = static_cast<KivaUiWindowPlacement>(placement);
        win.width = w;
        win.height = h;
        return win;
    }
};

inline sf::Vector2f centre(const sf::FloatRect& r) { return {r.left + r.width / 2.f, r.top + r.height / 2.f}; }

}  // namespace layout_test

#pragma once
// A fresh interface runtime for the layout zone, with its data root in a
// temporary folder, and counters of the relayouts and saves it made.

#include "support/temp_dir.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/event_builders.hpp"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tavri::test {

using namespace tavri::test;

// Moves the fake widget clock on by a time in seconds.
inline void advanceSeconds(FakeTime& time, double seconds) { time.now += static_cast<std::int64_t>(seconds * 1e9); }

struct TestRuntime {
    tavri::test::TempDir root;
    KivaUiRuntime runtime;
    KivaUiProfile& profile = runtime.profile;
    KivaUiLayoutOverrides lastSaved;
    int relayoutCount = 0;
    int saveCount = 0;

    TestRuntime() {
        runtime.dataRoot = root.path();
        runtime.screenWidth = 1600;
        runtime.screenHeight = 900;
        runtime.layoutDirty = false;
    }

    TestRuntime(const TestRuntime&) = delete;
    TestRuntime& operator=(const TestRuntime&) = delete;

    std::filesystem::path path() const { return layoutOverridesPath(root.path(), runtime.profileName); }

    // Counts the relayouts asked since the last look (docking is off, so a
    // relayout only marks the layout dirty) and the saves written since.
    void look() {
        if (runtime.layoutDirty) {
            ++relayoutCount;
            runtime.layoutDirty = false;
        }
        if (std::filesystem::exists(path())) {
            ++saveCount;
            lastSaved = readLayoutOverrides(path());
            std::filesystem::remove(path());
        }
    }
    int relayouts() {
        look();
        return relayoutCount;
    }
    int saves() {
        look();
        return saveCount;
    }
    KivaUiLayoutOverrides readBack() {
        look();
        return lastSaved;
    }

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

}  // namespace tavri::test

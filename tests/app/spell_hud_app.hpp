#pragma once
// The running client in game with a loopback server for the spell HUD's
// tests: a clock the test can skip ahead, the casts the server received, the
// user settings file, and one spell panel placed away from every window.
#include "app/application.hpp"
#include "base/settings.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_hud_pointer.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "support/wire_peer.hpp"
#include "widgets/widget_clock.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

namespace tavri::test {

class SpellPointerApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        // The real clock plus what the test skips ahead.
        setWidgetClockSource([this] {
            const auto now = std::chrono::steady_clock::now().time_since_epoch();
            return std::chrono::duration_cast<std::chrono::nanoseconds>(now).count() + skippedNs;
        });
    }
    void TearDown() override {
        setWidgetClockSource({});
        DemoRootAppTest::TearDown();
    }
    void skip(double seconds) { skippedNs += static_cast<std::int64_t>(seconds * 1e9); }
    std::size_t casts(const std::string& words) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), "AC" + words + "0000\r\n"));
    }
    std::string settingsText() const { return readFileText(root->path() / "client_settings.cfg"); }

    WirePeer peer;
    std::int64_t skippedNs = 0;
};

inline void pressOnly(KivaApplication& app, int x, int y) { pressAt(app, x, y, false); }

// One panel of 10 columns x 1 row (icon 32, gap 2, padding 4: 346 x 40) at
// (100, 420), away from every window, cell 0 holding "ignis".
inline KivaSpellPanel& placeOnePanel(KivaApplication& app, bool edit) {
    app.heldAnimationSeconds = 0.f;
    KivaSpellHud& hud = app.game.spellPanels;
    hud.panels.assign(1, KivaSpellPanel{});
    hud.active = 0;
    hud.floatIcons.clear();
    KivaSpellPanel& panel = hud.panels[0];
    panel.rows = 1;
    panel.cols = 10;
    panel.x = 100.f;
    panel.y = 420.f;
    growAllPanelCells(hud);
    panel.cells[0] = {"ignis", 0, -1, ""};
    hud.floatEdit = edit;
    app.game.buffOptions.edit = edit;
    EXPECT_FALSE(isPointCoveredByWindow(app.runtime, 100.f, 420.f));
    EXPECT_FALSE(isPointCoveredByWindow(app.runtime, 446.f, 460.f));
    return panel;
}

inline sf::Vector2i cellCentre(const KivaApplication& app, int cell) {
    const sf::FloatRect r = spellCellRect(app.game.spellPanels.panels[0], cell);
    return {static_cast<int>(r.left + r.width / 2.f), static_cast<int>(r.top + r.height / 2.f)};
}

inline std::vector<AppStep> enterGame(const WirePeer& peer) {
    return {signInWithViewStep(peer.port()),
            [](KivaApplication& app) { return app.inGame && isConnected(app.connection); }};
}

inline bool runSteps(const WirePeer& peer, const std::vector<AppStep>& script) {
    std::vector<AppStep> steps = enterGame(peer);
    steps.insert(steps.end(), script.begin(), script.end());
    bool finished = false;
    runAppScript(steps, 1500, &finished);
    return finished;
}

}  // namespace tavri::test

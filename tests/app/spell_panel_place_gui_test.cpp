// The one spell panel of the demo profile, signed in to a loopback game
// server: no bar of empty slots below the playfield, and the panel with its
// menu clear of the diagnostic boxes in the top right corner.
#include "app/application.hpp"
#include "demo/demo_registry.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "widgets/popup_menu.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

class SpellPanelPlaceApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
    }
    WirePeer peer;
};

bool anyOpenSpellSlotZone(const KivaApplication& app) {
    for (const KivaUiWindowDefinition& w : app.runtime.profile.windows)
        if (!w.archived && isWindowOpen(app.runtime, w.system_name))
            for (const KivaUiZoneDefinition& z : w.zones)
                if (!z.archived && z.kind == KivaUiZoneKind::spell_slot) return true;
    return false;
}

TEST_F(SpellPanelPlaceApp, TheOnePanelAndItsMenuStandClearOfTheTopRightBoxesAndOfEveryWindow) {
    sf::FloatRect panel, menu, corner;
    bool slotZones = true, covered = true, menuOpen = false;
    int frames = 0;
    bool done = false;
    runAppScript({[&](KivaApplication& app) {
                      if (!app.mapImagesReady) return false;
                      signInAsHero(app, peer.port());
                      return true;
                  },
                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                  [&](KivaApplication&) { return ++frames > 20; },
                  [&](KivaApplication& app) {
                      slotZones = anyOpenSpellSlotZone(app);
                      const KivaSpellHud& hud = app.game.spellPanels;
                      EXPECT_EQ(hud.panels.size(), 1u);
                      if (hud.panels.empty()) return true;
                      panel = spellPanelRect(hud.panels[0]);
                      // The boxes stand at most 226 pixels from the right edge, above y 110.
                      const float W = static_cast<float>(getLogicalSize().x);
                      corner = {W - 226.f, 0.f, 226.f, 110.f};
                      const sf::FloatRect first = spellCellRect(hud.panels[0], 0);
                      const int cx = static_cast<int>(first.left + first.width / 2.f);
                      const int cy = static_cast<int>(first.top + first.height / 2.f);
                      covered = isPointCoveredByWindow(app.runtime, static_cast<float>(cx), static_cast<float>(cy));
                      rightClickAt(app, cx, cy);
                      menuOpen = app.game.spellHud.slotMenu.open;
                      if (menuOpen) menu = popupMenuBounds(app.game.spellHud.slotMenu);
                      return true;
                  }},
                 900, &done);
    EXPECT_TRUE(done);
    EXPECT_FALSE(slotZones);
    EXPECT_FALSE(covered);
    EXPECT_GT(panel.width, 0.f);
    EXPECT_FALSE(panel.intersects(corner));
    EXPECT_TRUE(menuOpen);
    EXPECT_FALSE(menu.intersects(corner));
}

}  // namespace

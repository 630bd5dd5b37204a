// The spell bars of the running client over the game area: a bar's cells in
// its opacity (an opacity of 0 still shows at alpha 12), the bar the
// settings window edits, and the floating icons in float editing.
#include "app/application.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_panel_draw.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

using namespace tavri::test;

namespace {

TEST(SpellPanelAlpha, OpacityClampsToAVisibleFloor) {
    for (const auto& [opacity, alpha] : std::vector<std::pair<float, int>>{
             {0.f, 12}, {-3.f, 12}, {0.05f, 12}, {0.5f, 127}, {1.f, 255}, {7.f, 255}, {std::nanf(""), 12}})
        EXPECT_EQ(spellPanelAlpha(opacity), alpha) << opacity;
}

class SpellPanelsApp : public DemoRootAppTest {
protected:
    WirePeer peer;
};

// The colour a filled cell of alpha `alpha` leaves over `under`.
sf::Color over(sf::Color under, sf::Color fill, int alpha) {
    auto mix = [alpha](int b, int f) { return static_cast<sf::Uint8>((f * alpha + b * (255 - alpha)) / 255); };
    return sf::Color(mix(under.r, fill.r), mix(under.g, fill.g), mix(under.b, fill.b));
}

TEST_F(SpellPanelsApp, ABarOfOpacityZeroShowsFaintlyAndFloatEditingOutlinesIt) {
    sf::Image hidden, faint, edited;
    sf::FloatRect cell;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                  [&](KivaApplication& app) {
                      // One bar of one filled cell without an icon, away from every
                      // window; the water and the figures hold still.
                      app.heldAnimationSeconds = 0.f;
                      KivaSpellHud& hud = app.game.spellPanels;
                      hud.panels.assign(1, KivaSpellPanel{});
                      KivaSpellPanel& bar = hud.panels[0];
                      bar.rows = 1;
                      bar.cols = 1;
                      bar.iconPx = 40;
                      bar.paddingPx = 0;
                      bar.x = 300.f;
                      bar.y = 420.f;
                      bar.visible = false;
                      bar.cells.assign(1, KivaSpellCell{"ignis", 0, -1, ""});
                      cell = spellCellRect(bar, 0);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      hidden = screenshot(app, "spell_panels_hidden.png");
                      app.game.spellPanels.panels[0].visible = true;
                      app.game.spellPanels.panels[0].opacity = 0.f;
                      return true;
                  },
                  [&](KivaApplication& app) {
                      faint = screenshot(app, "spell_panels_faint.png");
                      app.game.spellPanels.floatEdit = true;
                      return true;
                  },
                  [&](KivaApplication& app) {
                      edited = screenshot(app, "spell_panels_edit.png");
                      app.game.spellPanels.floatEdit = false;
                      return true;
                  }},
                 1200, &finished);
    ASSERT_TRUE(finished);
    const auto cx = static_cast<unsigned>(cell.left + cell.width / 2.f);
    const auto cy = static_cast<unsigned>(cell.top + cell.height / 2.f);
    // The filled cell (70, 60, 90) at alpha 12 over what lay there, drawn twice:
    // the bar's own background and the cell, both at alpha 12.
    const sf::Color under = hidden.getPixel(cx, cy);
    const sf::Color once = over(under, sf::Color(28, 30, 40), 12);
    const sf::Color expected = over(once, sf::Color(70, 60, 90), 12);
    EXPECT_TRUE(near(faint.getPixel(cx, cy), expected, 3))
        << int(faint.getPixel(cx, cy).r) << "," << int(faint.getPixel(cx, cy).g) << "," << int(faint.getPixel(cx, cy).b)
        << " expected " << int(expected.r) << "," << int(expected.g) << "," << int(expected.b);
    EXPECT_FALSE(near(faint.getPixel(cx, cy), under, 0));
    // Float editing draws a 2 px outline in (255, 220, 80).
    const sf::Color edge = edited.getPixel(static_cast<unsigned>(cell.left) + 1u, cy);
    EXPECT_TRUE(near(edge, sf::Color(255, 220, 80), 40)) << int(edge.r) << "," << int(edge.g) << "," << int(edge.b);
}

}  // namespace

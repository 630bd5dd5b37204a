// Keeping the HUD where the player put it as the window and game area change.
#include "base/settings.hpp"
#include "game/spells/hud_anchoring.hpp"

#include <gtest/gtest.h>

namespace {

// A setting changed with applySetting would otherwise carry over into later tests. Each test
// declares the reset before its Hud, so settings are at their defaults when the Hud is built, and
// the destructor restores them even when a failed ASSERT leaves the test early.
struct SettingsReset {
    SettingsReset() { resetSettingsToDefaults(); }
    ~SettingsReset() { resetSettingsToDefaults(); }
};

struct Hud {
    KivaSpellHud spells;
    KivaBuffPanelOptions buff;
    KivaHudAnchorState anchors;
    // ensureActiveSpellPanel has to run before panel() is used, since panel() takes panels[0]
    // unchecked. The character name set here is the one storeHudReference later writes into the
    // reference.
    Hud() {
        ensureActiveSpellPanel(spells);
        spells.character = "Hero";
    }
    bool reflow(float cw, float ch, sf::FloatRect area) {
        return reflowHudForViewport(anchors, spells, buff, cw, ch, area);
    }
    KivaSpellPanel& panel() { return spells.panels[0]; }
};

}  // namespace

TEST(HudAnchoring, GameAreaModeKeepsTheDistanceToTheNearerEdges) {
    SettingsReset reset;
    Hud hud;
    hud.panel().x = 1000.f - 40.f - 10.f;  // 10 from the area's right edge
    hud.panel().y = 20.f;
    // With no earlier geometry there is nothing to move, so the result is false and the current
    // place is recorded as the anchor.
    EXPECT_FALSE(hud.reflow(1200.f, 800.f, {0.f, 0.f, 1000.f, 700.f}));   // first frame anchors
    EXPECT_FALSE(hud.reflow(1200.f, 800.f, {0.f, 0.f, 1000.4f, 700.f}));  // under half a pixel
    EXPECT_TRUE(hud.reflow(1400.f, 800.f, {0.f, 0.f, 1200.f, 700.f}));
    // The area's right edge went from 1000 to 1200, so the panel goes from 950 to 1150 and keeps
    // its gap of 10.
    EXPECT_FLOAT_EQ(hud.panel().x, 1200.f - 40.f - 10.f);
    EXPECT_FLOAT_EQ(hud.panel().y, 20.f);
    EXPECT_FLOAT_EQ(hud.buff.x, 8.f);  // the buff panel sits at the left edge

    // Shrinking clamps; growing back restores, the anchor being unchanged.
    hud.reflow(500.f, 800.f, {0.f, 0.f, 1200.f, 700.f});
    // The client is now 500 wide, so 500 - 40 = 460 is the limit, although the game area still
    // reaches 1200.
    EXPECT_FLOAT_EQ(hud.panel().x, 460.f);
    hud.reflow(1400.f, 800.f, {0.f, 0.f, 1200.f, 700.f});
    EXPECT_FLOAT_EQ(hud.panel().x, 1150.f);
}

TEST(HudAnchoring, WindowModeScalesWithTheClient) {
    SettingsReset reset;
    applySetting("hud_place", "window");
    Hud hud;
    hud.panel().x = 300.f;
    hud.reflow(1000.f, 800.f, {0.f, 0.f, 800.f, 600.f});
    EXPECT_TRUE(hud.reflow(1500.f, 800.f, {0.f, 0.f, 800.f, 600.f}));
    // 300 of 1000 is 0.3 of the client width, and 0.3 x 1500 = 450. The game area is the same in
    // both calls, so only the client size can have moved the panel.
    EXPECT_FLOAT_EQ(hud.panel().x, 450.f);
}

TEST(HudAnchoring, MidwayGoesToTheLeftEdgeAndPlayerMovesReanchor) {
    const KivaHudGeometry g{1000.f, 800.f, 0.f, 0.f, 100.f, 100.f};
    float x = 30.f, y = 30.f;
    const KivaHudAnchor midway = freshHudAnchor({0, &x, &y, 40.f, 40.f}, g);
    // In an area 100 wide, an item 40 wide at 30 leaves 30 on the left and 100 - 30 - 40 = 30 on
    // the right: a tie.
    EXPECT_FALSE(midway.right);
    EXPECT_FLOAT_EQ(midway.offsetX, 30.f);

    SettingsReset reset;
    Hud hud;
    hud.panel().x = 100.f;
    hud.reflow(1000.f, 800.f, {0.f, 0.f, 1000.f, 800.f});
    // The place is written directly, without telling the anchors. The next reflow, at the same
    // geometry, has to notice the difference and anchor again.
    hud.panel().x = 900.f;  // moved by the player next to the right edge
    hud.spells.floatIcons.push_back({"a", 0, -1, "", 20.f, 700.f});
    hud.reflow(1000.f, 800.f, {0.f, 0.f, 1000.f, 800.f});
    ASSERT_EQ(hud.anchors.anchors.size(), 3u);
    EXPECT_TRUE(hud.anchors.anchors[0].right);
    EXPECT_EQ(hud.anchors.anchors[1].kind, 1);
    EXPECT_TRUE(hud.anchors.anchors[1].bottom);
    EXPECT_EQ(hud.anchors.anchors[2].kind, 2);
    hud.reflow(1200.f, 900.f, {0.f, 0.f, 1100.f, 900.f});
    // At 900 the panel had a gap of 1000 - 900 - 40 = 60, and 1100 - 40 - 60 = 1000. The icon
    // likewise follows the bottom edge from 800 to 900.
    EXPECT_FLOAT_EQ(hud.panel().x, 1000.f);
    EXPECT_FLOAT_EQ(hud.spells.floatIcons[0].y, 800.f);
}

TEST(HudAnchoring, SavingWritesTheUnclampedPlaceAndTheReference) {
    SettingsReset reset;
    Hud hud;
    hud.panel().x = 1150.f;
    hud.reflow(1400.f, 800.f, {0.f, 0.f, 1200.f, 700.f});
    hud.reflow(500.f, 800.f, {0.f, 0.f, 1200.f, 700.f});  // clamped to 460
    float saved = -1.f;
    // The callback runs while the positions are unclamped, so it sees 1150. The clamped 460 is
    // back in place once the call returns.
    storeHudReference(hud.anchors, hud.spells, hud.buff, [&] { saved = hud.panel().x; });
    EXPECT_FLOAT_EQ(saved, 1150.f);
    EXPECT_FLOAT_EQ(hud.panel().x, 460.f);
    const KivaHudRef& ref = getHudRef();
    EXPECT_EQ(ref.character, "Hero");
    // The reference holds the latest geometry, with the client at 500, not the one in which the
    // panel was first anchored.
    EXPECT_EQ(ref.cw, 500);
    EXPECT_EQ(ref.gw, 1200);

    // The reference restores the anchors of that geometry.
    Hud again;
    again.panel().x = 1150.f;
    EXPECT_TRUE(loadHudReference(again.anchors, again.spells, again.buff, "Hero"));
    // The loaded reference stands in for an earlier frame, so even the first reflow moves the
    // panel: its gap to the stored area width is 1200 - 1150 - 40 = 10, and 1400 - 40 - 10 = 1350.
    EXPECT_TRUE(again.reflow(1400.f, 800.f, {0.f, 0.f, 1400.f, 700.f}));
    EXPECT_FLOAT_EQ(again.panel().x, 1350.f);
}

TEST(HudAnchoring, UnusableReferencesAreIgnored) {
    SettingsReset reset;
    struct Case {
        KivaHudRef ref;
        const char* character;
    };
    // In turn: another character's reference, a client height of 0, a negative area width, and an
    // empty name asked for. In the last case both names are empty, and their being equal is still
    // not enough.
    for (const Case& c :
         {Case{{"Other", 800, 600, 0, 0, 800, 600}, "Hero"}, Case{{"Hero", 800, 0, 0, 0, 800, 600}, "Hero"},
          Case{{"Hero", 800, 600, 0, 0, -5, 600}, "Hero"}, Case{{"Hero", 800, 600, 0, 0, 800, 600}, ""},
          Case{{"", 800, 600, 0, 0, 800, 600}, ""}}) {
        setHudRef(c.ref);
        Hud hud;
        EXPECT_FALSE(loadHudReference(hud.anchors, hud.spells, hud.buff, c.character)) << c.ref.character;
        EXPECT_FALSE(hud.anchors.valid);
    }
    Hud hud;
    hud.panel().x = 100.f;
    // Tiny or empty geometries move nothing.
    EXPECT_FALSE(hud.reflow(1.f, 800.f, {0.f, 0.f, 800.f, 600.f}));
    EXPECT_FALSE(hud.reflow(800.f, 800.f, {0.f, 0.f, 0.f, 600.f}));
    // A rejected geometry must not be recorded either, or the next real frame would be measured
    // against it.
    EXPECT_FALSE(hud.anchors.valid);
}

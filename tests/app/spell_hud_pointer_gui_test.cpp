// The spell HUD under the pointer in the running client: a drag starts at
// 5 pixels and shows its ghost, a double click in edit mode casts and ends
// the mode, float icons and panels move and resize inside the view, drops
// land in cells, chat macro rows and float icons (up to 32), and a click
// casts only when its own release ends on the HUD.
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/spells/spell_hud_pointer.hpp"

#include "spell_hud_app.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Each screenshot is taken one step after the pointer input it shows, so that a frame has been
// drawn in between, while the drag flag is read right after the move. The expected ghost colour is
// worked out from the screenshot taken before the press, so the test doesn't depend on what lies
// under the HUD.
TEST_F(SpellPointerApp, ADragStartsAtFivePixelsAndItsGhostFollowsThePointer) {
    sf::Image before, fourPixels, fivePixels;
    sf::Vector2i c;
    bool draggingAtFour = true, draggingAtFive = false;
    ASSERT_TRUE(runSteps(peer, {[&](KivaApplication& app) {
                                    placeOnePanel(app, true);
                                    c = cellCentre(app, 0);
                                    return true;
                                },
                                [&](KivaApplication& app) {
                                    before = screenshot(app, "spell_drag_before.png");
                                    pressOnly(app, c.x, c.y);
                                    movePointerTo(app, c.x + 4, c.y);
                                    // Four pixels along one axis stay below the limit, so the
                                    // press must still count as a possible click here.
                                    draggingAtFour = app.game.spellHud.drag.dragging;
                                    return true;
                                },
                                [&](KivaApplication& app) {
                                    fourPixels = screenshot(app, "spell_drag_four.png");
                                    // The offset (3, 4) is 5 pixels long, since 9 + 16 = 25, yet
                                    // neither axis reaches 5. A limit measured on each axis alone
                                    // would not start the drag, so this pins the straight
                                    // distance.
                                    movePointerTo(app, c.x + 3, c.y + 4);
                                    draggingAtFive = app.game.spellHud.drag.dragging;
                                    return true;
                                },
                                [&](KivaApplication& app) {
                                    fivePixels = screenshot(app, "spell_drag_five.png");
                                    releaseAt(app, c.x + 3, c.y + 4);  // back onto its own cell
                                    return true;
                                }}));
    EXPECT_FALSE(draggingAtFour);
    EXPECT_TRUE(draggingAtFive);
    // The ghost box (30, 34, 44 at alpha 210) is 184 wide around the pointer:
    // 60 pixels right of it lies on the box, clear of the icon square.
    const unsigned gx = static_cast<unsigned>(c.x + 3 + 60), gy = static_cast<unsigned>(c.y + 4);
    // After the 4 pixel move this spot must look as it did before the press, which shows that no
    // ghost was drawn early.
    EXPECT_TRUE(near(fourPixels.getPixel(gx, gy), before.getPixel(gx, gy), 2));
    const sf::Color under = before.getPixel(gx, gy);
    // Source-over blending at alpha 210, where 45 is 255 - 210. A ghost channel of 30 over a
    // background of 100 gives (6300 + 4500) / 255 = 42 after the integer division.
    auto mix = [](int b, int f) { return static_cast<sf::Uint8>((f * 210 + b * 45) / 255); };
    const sf::Color ghost(mix(under.r, 30), mix(under.g, 34), mix(under.b, 44));
    const sf::Color seen = fivePixels.getPixel(gx, gy);
    // The tolerance of 4 leaves room for rounding in the drawn blend, and the message prints the
    // channels as ints because they would otherwise print as characters.
    EXPECT_TRUE(near(seen, ghost, 4)) << int(seen.r) << "," << int(seen.g) << "," << int(seen.b);
}

// The two presses lie 5 pixels apart and differ between the cases in the time between them. The
// last step waits for the cast to reach the peer in the casting case and passes at once in the
// other.
TEST_F(SpellPointerApp, TwoQuickPressesInEditModeCastAndEndTheMode) {
    struct Case {
        // The time handed to skip() between the two presses.
        double apart;
        // Whether the second press must cast. The same flag decides whether edit mode must have
        // ended.
        bool casts;
    };
    // The cases bracket the double click time from both sides: 0.3 must still count as a double
    // click and 0.5 must not. Each round places its panel and finds its cell again.
    for (const Case k : {Case{0.3, true}, Case{0.5, false}}) {
        bool editAfter = true;
        std::size_t before = 0;
        sf::Vector2i c;
        ASSERT_TRUE(runSteps(peer, {[&](KivaApplication& app) {
                                        placeOnePanel(app, true);
                                        c = cellCentre(app, 0);
                                        // The peer serves both rounds, so the cast of the first
                                        // may still be counted in the second. The checks therefore
                                        // use the difference from this number.
                                        before = casts("ignis");
                                        pressAt(app, c.x, c.y);
                                        return true;
                                    },
                                    [&](KivaApplication& app) {
                                        skip(k.apart);
                                        pressAt(app, c.x + 3, c.y + 4);  // 5 pixels from the first
                                        // Read in the same step as the second press, so the mode
                                        // has to end with the press itself and not some frames
                                        // later.
                                        editAfter = app.game.spellPanels.floatEdit;
                                        return true;
                                    },
                                    [&](KivaApplication&) { return !k.casts || casts("ignis") > before; }}))
            << k.apart;
        EXPECT_EQ(editAfter, !k.casts) << k.apart;
        // Exactly one cast: the first press of the pair must not add one of its own.
        EXPECT_EQ(casts("ignis") - before, k.casts ? 1u : 0u) << k.apart;
    }
}

// The icon is grabbed 10 pixels inside its corner and pulled to x 1700, which would put its left
// side at 1690, beyond the view.
TEST_F(SpellPointerApp, AFloatIconDraggedPastTheRightEdgeStopsInsideTheView) {
    float x = 0.f;
    std::string binds;
    ASSERT_TRUE(runSteps(peer, {[&](KivaApplication& app) {
                                    placeOnePanel(app, true);
                                    app.game.spellPanels.floatIcons.push_back({"lux", 0, -1, "", 1400.f, 300.f});
                                    return true;
                                },
                                [&](KivaApplication& app) {
                                    // The expected stop below is worked out for a view 1600 wide,
                                    // so another logical size would make it meaningless.
                                    EXPECT_EQ(getLogicalSize().x, 1600u);
                                    pressOnly(app, 1410, 310);
                                    movePointerTo(app, 1700, 310);
                                    // Read before the release, so the limit has to hold while the
                                    // icon is being dragged and not just once it is dropped.
                                    x = app.game.spellPanels.floatIcons.at(0).x;
                                    releaseAt(app, 1700, 310);
                                    return true;
                                }}));
    // 1568 is 1600 - 32, which leaves 32 pixels for the icon between its left side and the right
    // edge of the view.
    EXPECT_FLOAT_EQ(x, 1568.f);
}

// One column is 34 pixels wide. The expected values fit a start of 10 columns at x 100, and the
// right side stays put: 66 + 11 * 34, 100 + 10 * 34 and 134 + 9 * 34 are each 440.
TEST_F(SpellPointerApp, ThePanelsLeftEdgeAddsAndTakesColumnsFromItsRightSide) {
    struct Seen {
        int cols;
        float x;
    };
    std::vector<Seen> seen;
    // Notes the size and place of the panel after each pointer event. It looks the panel up anew
    // on each call and copies plain values, so no reference is kept between steps.
    auto look = [&seen](KivaApplication& app) {
        const KivaSpellPanel& p = app.game.spellPanels.panels.at(0);
        seen.push_back({p.cols, p.x});
    };
    ASSERT_TRUE(runSteps(peer, {[&](KivaApplication& app) {
                                    placeOnePanel(app, true);
                                    return true;
                                },
                                [&](KivaApplication& app) {
                                    pressOnly(app, 102, 440);
                                    // 34 pixels to the left of the press is one whole column: the
                                    // panel grows to 11 and its left side moves from 100 to 66.
                                    movePointerTo(app, 68, 440);
                                    look(app);
                                    // This jumps two columns in one move, from 34 left of the
                                    // press to 34 right of it, so the panel must go from 11
                                    // straight to 9.
                                    movePointerTo(app, 136, 440);
                                    look(app);
                                    releaseAt(app, 136, 440);
                                    look(app);
                                    return true;
                                }}));
    // An assertion that stops the test, because the lines below index three entries and would read
    // past the end of a shorter list.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_EQ(seen[0].cols, 11);
    EXPECT_FLOAT_EQ(seen[0].x, 66.f);
    EXPECT_EQ(seen[1].cols, 9);
    EXPECT_FLOAT_EQ(seen[1].x, 134.f);
    // The release must keep the last size and neither undo the drag nor apply it a second time.
    EXPECT_EQ(seen[2].cols, 9);
}

// The limit is filled directly in the HUD state, then a spell is dragged out of its cell to the
// game area in edit mode, where a drop would otherwise make a float icon.
TEST_F(SpellPointerApp, TheThirtyThirdFloatIconIsRefusedWithANotice) {
    std::string notice;
    std::string expectedNotice;
    std::string cellWords;
    std::size_t icons = 0;
    ASSERT_TRUE(runSteps(peer, {[&](KivaApplication& app) {
                                    placeOnePanel(app, true);
                                    // Four rows of eight at a pitch of 34, from (500, 600) to
                                    // (738, 702). They keep clear of the drop point at (800, 250),
                                    // so the drop can't land on an icon.
                                    for (int i = 0; i < 32; ++i)
                                        app.game.spellPanels.floatIcons.push_back(
                                            {"lux", 0, -1, "", 500.f + 34.f * static_cast<float>(i % 8),
                                             600.f + 34.f * static_cast<float>(i / 8)});
                                    return true;
                                },
                                [&](KivaApplication& app) {
                                    const sf::Vector2i c = cellCentre(app, 0);
                                    pressOnly(app, c.x, c.y);
                                    // The first move passes the 5 pixel limit and starts the drag,
                                    // the second carries the spell to its target.
                                    movePointerTo(app, c.x + 20, c.y - 40);
                                    movePointerTo(app, 800, 250);
                                    releaseAt(app, 800, 250);
                                    notice = app.notice;
                                    // The demo's text of the notice in the client's language.
                                    expectedNotice = tr("game.spellbook.float_limit", "Float icon limit (32)");
                                    icons = app.game.spellPanels.floatIcons.size();
                                    cellWords = app.game.spellPanels.panels.at(0).cells.at(0).words;
                                    return true;
                                }}));
    EXPECT_EQ(notice, expectedNotice);
    // Checked apart from the translated text, since a translation that lost the number would still
    // equal itself above.
    EXPECT_NE(notice.find("(32)"), std::string::npos) << notice;
    EXPECT_EQ(icons, 32u);
    // A refused drop must leave the spell where it came from, or the player would lose it from the
    // panel.
    EXPECT_EQ(cellWords, "ignis");
}

TEST_F(SpellPointerApp, ACellDroppedOnTheTwelfthChatMacroRowSetsTheF12Macro) {
    KivaUiWindowDefinition macros;
    macros.system_name = "macro_probe";
    macros.placement = KivaUiWindowPlacement::fixed;
    macros.fixed_x = 900;
    macros.fixed_y = 100;
    macros.width = 300;
    macros.height = 320;
    KivaUiZoneDefinition slots = probeZone("slots", 20, KivaUiZoneKind::chat_macro_slots);
    // Twelve rows of 22 pixels and 20 spare ones, 284 in all. The spare strip lets the second drop
    // land inside the zone but below its last row.
    slots.h = 12 * 22 + 20;
    macros.zones.push_back(slots);
    sf::FloatRect rows;
    std::string f11, f12;
    ASSERT_TRUE(runSteps(peer, {[&](KivaApplication& app) {
                                    EXPECT_TRUE(addAndOpenWindow(app, macros));
                                    return true;
                                },
                                [&](KivaApplication& app) {
                                    placeOnePanel(app, true);
                                    rows = zoneRectOf(app, "macro_probe", "slots");
                                    return true;
                                },
                                [&](KivaApplication& app) {
                                    const sf::Vector2i c = cellCentre(app, 0);
                                    const int x = static_cast<int>(rows.left + 40.f);
                                    // Eleven rows lie above the twelfth, so the point is 11 * 22 +
                                    // 5 = 247 pixels down, 5 pixels into that row.
                                    const int row12 = static_cast<int>(rows.top + 11.f * 22.f + 5.f);
                                    pressOnly(app, c.x, c.y);
                                    movePointerTo(app, c.x + 10, c.y);
                                    movePointerTo(app, x, row12);
                                    releaseAt(app, x, row12);
                                    // Below the twelfth row the zone takes nothing.
                                    app.game.spellPanels.panels.at(0).cells.at(1).words = "lux";
                                    const sf::Vector2i c1 = cellCentre(app, 1);
                                    pressOnly(app, c1.x, c1.y);
                                    movePointerTo(app, c1.x + 10, c1.y);
                                    // 12 * 22 + 5 = 269, past the last row yet still within the
                                    // zone's 284 pixels.
                                    const int below = static_cast<int>(rows.top + 12.f * 22.f + 5.f);
                                    movePointerTo(app, x, below);
                                    releaseAt(app, x, below);
                                    // The array counts from 0, so index 10 belongs to F11 and
                                    // index 11 to F12.
                                    f11 = app.game.chatMacros[10];
                                    f12 = app.game.chatMacros[11];
                                    return true;
                                }}));
    // An empty F11 shows that the drop was not taken one row too high.
    EXPECT_TRUE(f11.empty());
    EXPECT_EQ(f12, "ignis~");
    const std::string text = settingsText();
    EXPECT_NE(text.find("chat_macro_f12=ignis~"), std::string::npos) << text.size();
    // The second drop must not have replaced the saved macro either.
    EXPECT_EQ(text.find("chat_macro_f12=lux"), std::string::npos);
}

TEST_F(SpellPointerApp, ACellDroppedOnTheGameAreaOutsideEditModeStaysInItsCell) {
    std::string cellWords;
    // Starts at 1 so that the check for 0 passes just when the step has really read the list.
    std::size_t icons = 1;
    ASSERT_TRUE(runSteps(peer, {[&](KivaApplication& app) {
                                    placeOnePanel(app, true);
                                    return true;
                                },
                                [&](KivaApplication& app) {
                                    const sf::Vector2i c = cellCentre(app, 0);
                                    pressOnly(app, c.x, c.y);
                                    // This move is about 32 pixels long, so the drag has begun
                                    // while edit mode is still on.
                                    movePointerTo(app, c.x + 10, c.y - 30);
                                    // The settings page ends the mode while the spell is held.
                                    app.game.spellPanels.floatEdit = false;
                                    // From here the mode is off, so the drop has to go by the mode
                                    // as it is now and not by the one in which the drag began.
                                    movePointerTo(app, 800, 250);
                                    releaseAt(app, 800, 250);
                                    cellWords = app.game.spellPanels.panels.at(0).cells.at(0).words;
                                    icons = app.game.spellPanels.floatIcons.size();
                                    return true;
                                }}));
    EXPECT_EQ(cellWords, "ignis");
    EXPECT_EQ(icons, 0u);
}

// A click needs its press and its release together. The first half of the script must cast
// nothing, and a whole click afterwards shows that the cell still works.
TEST_F(SpellPointerApp, AClickCastsOnlyWhenItsOwnReleaseEndsOnTheHud) {
    std::size_t afterAway = 0;
    ASSERT_TRUE(runSteps(peer, {[&](KivaApplication& app) {
                                    placeOnePanel(app, false);
                                    return true;
                                },
                                [&](KivaApplication& app) {
                                    const sf::Vector2i c = cellCentre(app, 0);
                                    pressOnly(app, c.x, c.y);
                                    releaseAt(app, 800, 250);  // the release ends on the game area
                                    // The release before this one has already ended the press, so
                                    // this one has no press to complete.
                                    releaseAt(app, c.x, c.y);  // a stray release on the cell
                                    return true;
                                },
                                [&](KivaApplication&) { return true; },
                                [&](KivaApplication& app) {
                                    // The idle step before this one gives a cast sent by mistake
                                    // time to reach the peer before the count is taken.
                                    afterAway = casts("ignis");
                                    const sf::Vector2i c = cellCentre(app, 0);
                                    pressAt(app, c.x, c.y);
                                    return true;
                                },
                                [&](KivaApplication&) { return casts("ignis") > 0; }}));
    EXPECT_EQ(afterAway, 0u);
    // Counted over the whole script, so the earlier press and releases must not have cast late
    // either.
    EXPECT_EQ(casts("ignis"), 1u);
}

}  // namespace

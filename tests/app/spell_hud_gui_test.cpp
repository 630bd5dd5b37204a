// The spell HUD in the running client: the known spells asked at login, the
// default spell panel at the game area's right edge, the panel keeping its
// distance to that edge when the window grows, the binding file and HUD
// reference written when it moves, the server's buff event, and the known
// spells asked anew when a window with their table opens.
#include "app/application.hpp"
#include "app/routing_support.hpp"
#include "app/sign_in.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_model.hpp"
#include "game/spells/spell_binds.hpp"
#include "base/text_util.hpp"
#include "render/magic_eye.hpp"
#include "support/wire_peer.hpp"
#include "ui/runtime/window_stack.hpp"

#include "event_peer_app.hpp"
#include "spell_hud_app.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <mutex>
#include <string>

using namespace tavri::test;

namespace {

// Checks the spell HUD in game, from the spell list asked for at sign-in to casts made by cell,
// F-key or hotkey. The fixtures set up replies and files before the client runs, and
// enterAndSettle supplies the opening steps to which each test adds its own. One `settle` counter
// runs on through a whole script, so later waits use higher limits rather than a fresh count.
// Results are read from the app's state, the lines the peer received and the files on disk, some
// of them only in a callback run at close.
class SpellHudApp : public EventPeerAppTest {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        // "Огонь:ignis:12:30:5:8;Свет:lux:3:3:1:5", in the server's code page.
        peer.setReply("KS", PeerReply::ofText("\xCE\xE3\xEE\xED\xFC:ignis:12:30:5:8;\xD1\xE2\xE5\xF2:lux:3:3:1:5\r\n"));
    }
    std::string settingsText() const {
        return readFileText(root->path() / "client_settings.cfg") + readFileText(root->path() / "client_system.cfg");
    }
    // Signs in as Hero and lets a few frames pass.
    std::vector<AppStep> enterAndSettle(int& settle) {
        // Each step waits for what the next needs: map images before signing in, then the
        // connection and the player's own record, then a few passes. `settle` is the caller's and
        // is captured by reference, so it must live until the run ends; it stands at 5 afterwards.
        return {[this](KivaApplication& app) {
                    if (!app.mapImagesReady) return false;
                    signInAsHero(app, peer.port());
                    return true;
                },
                [](KivaApplication& app) {
                    return app.inGame && isConnected(app.connection) && app.world.localRecord.valid;
                },
                [&settle](KivaApplication&) { return ++settle >= 5; }};
    }
    // Hero's binding file holds the first panel at x.
    static void expectStoredPanelX(const KivaApplication& app, float x) {
        const std::string file = readFileText(spellBindsPath(app.dataRoot, "Hero"));
        char line[64];
        // %g drops trailing zeros, so 874.0 is looked for as panel0_x=874. The newline in the
        // pattern keeps 87 from matching a stored 874.
        std::snprintf(line, sizeof line, "panel0_x=%g\n", static_cast<double>(x));
        EXPECT_NE(file.find(line), std::string::npos) << file.substr(0, 400);
    }
};

float right(const sf::FloatRect& r) { return r.left + r.width; }

TEST_F(SpellHudApp, LoginPlacesTheDefaultPanelAndAGrownWindowKeepsItsDistanceToTheEdge) {
    int settle = 0;
    sf::FloatRect area;
    sf::Vector2u grownTo;
    bool done = false;
    std::vector<AppStep> steps = enterAndSettle(settle);
    steps.insert(
        steps.end(),
        {[&](KivaApplication& app) {
             const auto lines = peer.lines();
             // Exactly one request: sign-in asks for the list once, and the passes since then
             // asked for nothing more.
             EXPECT_EQ(std::count(lines.begin(), lines.end(), std::string("KS\r\n")), 1);
             const KivaKnownSpellList& known = app.game.knownSpells;
             EXPECT_TRUE(known.loaded);
             EXPECT_EQ(known.spells.size(), 2u);
             if (!known.spells.empty()) {
                 EXPECT_EQ(known.spells[0].description, "Огонь");
             }
             EXPECT_TRUE(app.game.spellCatalog.loaded);  // the demo root's catalog

             // No binding file: the default panel stands at the game area's right edge, halfway down.
             area = app.gameArea;
             const KivaSpellHud& hud = app.game.spellPanels;
             EXPECT_EQ(hud.character, "Hero");
             EXPECT_EQ(hud.panels.size(), 1u);
             const sf::FloatRect panel = spellPanelRect(hud.panels[0]);
             EXPECT_FLOAT_EQ(right(panel), std::round(right(area)));
             // The place is rounded to whole pixels. An area 600 high starting at 0, with a panel
             // 41 high, would give 279.5 and so 280.
             EXPECT_FLOAT_EQ(panel.top, std::round(area.top + (area.height - panel.height) / 2.f));
             // Placing the default panel must not write a file, or the file checked at close could
             // come from here rather than from the move.
             EXPECT_FALSE(std::filesystem::exists(spellBindsPath(root->path(), "Hero")));

             // The player puts it 10 pixels from the right edge; the server
             // sends a buff.
             app.game.spellPanels.panels[0].x = right(area) - panel.width - 10.f;
             // After the leading 42 come item 315, slot 2, 90 remaining and 120 in total, as the
             // checks on buffs[2] show.
             send("42315:2:90:120::");
             grownTo = app.window->getSize() + sf::Vector2u(200, 0);
             app.window->setSize(grownTo);
             return true;
         },
         [&](KivaApplication& app) { return app.gameArea.width != area.width && app.game.buffs[2].itemId == 315; },
         [&](KivaApplication&) { return ++settle >= 10; }});
    // These checks wait until the end because the new area, the buff and the file writes need
    // time. `settle` has then gone from 5 to 10, five passes after the new width and the buff were
    // both seen.
    const std::function<void(KivaApplication&)> atClose = [&](KivaApplication& app) {
        EXPECT_EQ(app.gameArea.width, area.width + 200.f);
        const KivaSpellPanel& panel = app.game.spellPanels.panels[0];
        // The panel moved right with the edge: an area 200 wider means an x 200 larger, and the
        // gap is still 10.
        EXPECT_FLOAT_EQ(right(app.gameArea) - right(spellPanelRect(panel)), 10.f);
        const KivaBuffEntry& buff = app.game.buffs[2];
        EXPECT_EQ(buff.total, 120);
        // The time left runs down during the script, so a span is accepted: not above the 90 sent,
        // and at most 10 below it.
        EXPECT_LE(buff.remaining, 90);
        EXPECT_GE(buff.remaining, 80);

        // The move was stored: the binding file and the HUD reference.
        expectStoredPanelX(app, panel.x);
        const std::string settings = settingsText();
        EXPECT_NE(settings.find("hud_ref_char=Hero"), std::string::npos);
        EXPECT_NE(settings.find("hud_ref_gw=" + std::to_string(static_cast<int>(app.gameArea.width))),
                  std::string::npos);
    };
    const int status = runAppScript(steps, 1500, &done, atClose);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

TEST_F(SpellHudApp, OpeningTheSpellbookWithAKnownSpellsTableAsksTheServerForTheSpellsAgain) {
    int settle = 0;
    bool done = false;
    auto ksCount = [this] {
        const auto lines = peer.lines();
        return std::count(lines.begin(), lines.end(), std::string("KS\r\n"));
    };
    std::vector<AppStep> steps = enterAndSettle(settle);
    steps.insert(steps.end(),
                 {[&](KivaApplication& app) {
                      EXPECT_EQ(ksCount(), 1);  // at login
                      EXPECT_EQ(app.game.knownSpells.spells.size(), 2u);
                      // The spellbook gets a table of the known spells; the server has
                      // learnt a third spell meanwhile.
                      KivaUiZoneDefinition table;
                      table.system_name = "known";
                      table.kind = KivaUiZoneKind::table_content;
                      table.table_content_source = 0;
                      table.x = 10;
                      table.y = 40;
                      table.w = 300;
                      table.h = 200;
                      // Adds the table to the window's definition while the window is still
                      // closed, so that it is there when the button opens it.
                      for (KivaUiWindowDefinition& w : app.runtime.profile.windows)
                          if (w.system_name == "spellbook") w.zones.push_back(table);
                      // Replaces the reply for later requests only, so a third spell on the client
                      // shows that a new request was made and answered.
                      peer.setReply(
                          "KS", PeerReply::ofText("\xCE\xE3\xEE\xED\xFC:ignis:12:30:5:8;\xD1\xE2\xE5\xF2:lux:3:3:1:5;"
                                                  "\xC2\xEE\xE4\xE0:aqua:4:6:2:9\r\n"));
                      EXPECT_FALSE(isWindowOpen(app.runtime, "spellbook"));
                      const sf::Vector2i book = centreOfZone(app, "side_panel", "btn_book");
                      pressAt(app, book.x, book.y);
                      return true;
                  },
                  [&](KivaApplication& app) { return isWindowOpen(app.runtime, "spellbook") && ++settle >= 8; },
                  [&](KivaApplication& app) {
                      // Still 2 after three passes with the window open, `settle` having gone from
                      // 5 to 8: the list is asked for on opening, not on each pass.
                      EXPECT_EQ(ksCount(), 2);
                      const KivaKnownSpellList& known = app.game.knownSpells;
                      EXPECT_TRUE(known.loaded);
                      EXPECT_EQ(known.spells.size(), 3u);
                      if (known.spells.size() == 3u) {
                          EXPECT_EQ(known.spells[2].description, "Вода");
                      }
                      // Its hotkey only shows or hides it and asks nothing.
                      pressKey(app, sf::Keyboard::B, false, true);
                      return true;
                  },
                  [&](KivaApplication& app) { return !isWindowOpen(app.runtime, "spellbook"); },
                  [&](KivaApplication& app) {
                      // Opened by its button again, it asks once more.
                      const sf::Vector2i book = centreOfZone(app, "side_panel", "btn_book");
                      pressAt(app, book.x, book.y);
                      return true;
                  },
                  [&](KivaApplication& app) { return isWindowOpen(app.runtime, "spellbook") && ksCount() == 3; }});
    // The last step accepts exactly 3 requests: sign-in and two openings by the button. One more
    // from the hotkey would bring the total to 4.
    const int status = runAppScript(steps, 1500, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

TEST_F(SpellHudApp, LeavingTheArrangingModeStoresThePanelsAndTheirReference) {
    int settle = 0;
    bool done = false;
    float movedX = 0.f;
    std::vector<AppStep> steps = enterAndSettle(settle);
    steps.insert(steps.end(), {[&](KivaApplication& app) {
                                   // The command is a toggle: this call turns arranging on and the
                                   // one two steps later turns it off, after which the panels must
                                   // be stored.
                                   EXPECT_TRUE(dispatchCommand(app, "game:spell_float_edit_toggle"));
                                   EXPECT_TRUE(app.game.spellPanels.floatEdit);
                                   // Moves the panel 120 to the left of its default place, so the
                                   // stored value cannot be mistaken for the default; from 900 it
                                   // would go to 780.
                                   movedX = app.game.spellPanels.panels[0].x - 120.f;
                                   app.game.spellPanels.panels[0].x = movedX;
                                   // Turning the mode on stores nothing.
                                   EXPECT_FALSE(std::filesystem::exists(spellBindsPath(root->path(), "Hero")));
                                   EXPECT_EQ(settingsText().find("hud_ref_char=Hero"), std::string::npos);
                                   return true;
                               },
                               [&](KivaApplication&) { return ++settle >= 8; },
                               [&](KivaApplication& app) {
                                   EXPECT_TRUE(dispatchCommand(app, "game:spell_float_edit_toggle"));
                                   EXPECT_FALSE(app.game.spellPanels.floatEdit);
                                   return true;
                               }});
    const std::function<void(KivaApplication&)> atClose = [&](KivaApplication& app) {
        // Compares with the value set during arranging, not with the panel's present x, so a panel
        // put back or shifted on leaving would fail.
        expectStoredPanelX(app, movedX);
        EXPECT_NE(settingsText().find("hud_ref_char=Hero"), std::string::npos);
    };
    const int status = runAppScript(steps, 1500, &done, atClose);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

// The demo profile's spellbook: the known spells the server sent stand in
// its table; a row dragged onto a spell panel's cell or onto an F-key row of
// the chat macros beside it puts the spell there, and a right click on a row
// gives the spell a hotkey.
class DemoSpellbookApp : public SpellHudApp {
protected:
    void SetUp() override {
        // The base comes first because the interface selection is written into the root directory
        // that it prepares.
        SpellHudApp::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    // Signs in, runs `inGame` once, opens the spellbook by its side panel
    // button and waits for its two rows; `lux` is then the middle of the
    // second row.
    std::vector<AppStep> openSpellbook(int& settle, sf::Vector2i& lux, AppStep inGame = {}) {
        // `settle` and `lux` are captured by reference and filled in while the script runs, so
        // both must outlive it. `lux` holds no usable point until the last of these steps.
        std::vector<AppStep> steps = enterAndSettle(settle);
        // An empty AppStep tests false, so without `inGame` nothing is added. It runs before the
        // button press, while the spellbook is still closed.
        if (inGame) steps.push_back(std::move(inGame));
        steps.insert(
            steps.end(),
            {[](KivaApplication& app) {
                 const sf::Vector2i book = centreOfZone(app, "side_panel", "btn_book");
                 pressAt(app, book.x, book.y);
                 return true;
             },
             [&settle](KivaApplication& app) {
                 return isWindowOpen(app.runtime, "spellbook") && app.game.knownSpells.spells.size() == 2u &&
                        ++settle >= 12;
             },
             [&lux](KivaApplication& app) {
                 // Below the header row, one row of 36 down.
                 const sf::FloatRect table = zoneRectOf(app, "spellbook", "known_spells");
                 // 18 is half a row, which gives the middle of the second row: 2 + 22 + 36 + 18 =
                 // 78 below the table's top, or y = 178 for a table at 100.
                 lux = {static_cast<int>(table.left + 120.f), static_cast<int>(table.top + 2.f + 22.f + 36.f + 18.f)};
                 return true;
             }});
        return steps;
    }
    // A left drag from `from` to `to`, one pointer event a frame.
    static std::vector<AppStep> dragSteps(const sf::Vector2i& from, const sf::Vector2i& to) {
        // The points are captured by reference and read when each step runs, because callers build
        // this list before the coordinates are known. Passing a temporary would leave the steps
        // with a dangling reference.
        return {[&from](KivaApplication& app) {
                    pressOnly(app, from.x, from.y);
                    return true;
                },
                [&from](KivaApplication& app) {
                    movePointerTo(app, from.x + 8, from.y);
                    return true;
                },
                [&to](KivaApplication& app) {
                    movePointerTo(app, to.x, to.y);
                    return true;
                },
                [&to](KivaApplication& app) {
                    releaseAt(app, to.x, to.y);
                    return true;
                }};
    }
    std::size_t luxCasts() const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), std::string("AClux0000\r\n")));
    }
    // Reports an unfinished script here and leaves the exit status to the caller. A step that
    // keeps returning false shows up as `done` still false.
    int run(const std::vector<AppStep>& steps) {
        bool done = false;
        const int status = runAppScript(steps, 1500, &done);
        EXPECT_TRUE(done);
        return status;
    }
};

TEST_F(DemoSpellbookApp, TheSpellbookListsTheKnownSpellsAndARowDragsOntoAPanelCell) {
    int settle = 0;
    sf::Vector2i lux, cell;
    std::vector<AppStep> steps = openSpellbook(settle, lux, [&](KivaApplication& app) {
        // Done before the spellbook opens. From the sizes given with placeOnePanel, cell 2 starts
        // at 100 + 4 + 2 * 34 = 172, so its centre is (188, 440).
        placeOnePanel(app, false);
        cell = cellCentre(app, 2);
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        // Checked again now that the spellbook is open: if a window covered the cell, the drop
        // would land on that window instead.
        EXPECT_FALSE(isPointCoveredByWindow(app.runtime, static_cast<float>(cell.x), static_cast<float>(cell.y)));
        (void)screenshot(app, "demo_spellbook.png");
        return true;
    });
    for (AppStep& step : dragSteps(lux, cell)) steps.push_back(std::move(step));
    steps.push_back([](KivaApplication& app) {
        const KivaSpellPanel& panel = app.game.spellPanels.panels[0];
        EXPECT_EQ(panel.cells[2].words, "lux");
        // 5 is the last field of lux in the KS reply, carried along with the words by the drop.
        EXPECT_EQ(panel.cells[2].item, 5);
        EXPECT_EQ(panel.cells[0].words, "ignis");
        return true;
    });
    EXPECT_EQ(run(steps), 0);
}

TEST_F(DemoSpellbookApp, ASpellDroppedOnTheFifthMacroRowIsCastByF5) {
    int settle = 0;
    sf::Vector2i lux, f5;
    sf::Image before;
    std::vector<AppStep> steps = openSpellbook(settle, lux);
    steps.push_back([&](KivaApplication& app) {
        const sf::FloatRect macros = zoneRectOf(app, "spellbook", "chat_macros");
        // Rows are 22 high and the fifth has index 4, so its middle is 4 * 22 + 11 = 99 below the
        // zone's top.
        f5 = {static_cast<int>(macros.left + 40.f), static_cast<int>(macros.top + 4.f * 22.f + 11.f)};
        before = screenshot(app, "demo_spellbook_macros_before.png");
        return true;
    });
    for (AppStep& step : dragSteps(lux, f5)) steps.push_back(std::move(step));
    steps.insert(steps.end(), {[&](KivaApplication& app) {
                                   // Repeated on each pass while `settle` climbs from 12 to 30,
                                   // which gives the row time to be drawn with the new text.
                                   EXPECT_EQ(app.game.chatMacros[4], "lux~");
                                   return ++settle >= 30;
                               },
                               [&](KivaApplication& app) {
                                   // The F5 row now reads "F5: lux~" where it read "F5: -".
                                   const sf::Image after = screenshot(app, "demo_spellbook_macros.png");
                                   // Compares a patch 50 wide and 18 high, 900 pixels, within the
                                   // height of the fifth row. Asking only that more than 20 differ
                                   // keeps the test independent of the exact glyphs.
                                   int changed = 0;
                                   for (int y = f5.y - 9; y < f5.y + 9; ++y)
                                       for (int x = f5.x - 10; x < f5.x + 40; ++x)
                                           if (before.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) !=
                                               after.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))
                                               ++changed;
                                   EXPECT_GT(changed, 20);
                                   EXPECT_EQ(luxCasts(), 0u);
                                   pressKey(app, sf::Keyboard::F5);
                                   return true;
                               },
                               [this](KivaApplication&) { return luxCasts() == 1u; }});
    EXPECT_EQ(run(steps), 0);
}

TEST_F(DemoSpellbookApp, ARightClickOnARowGivesItsSpellAHotkeyThatCastsIt) {
    int settle = 0;
    sf::Vector2i lux;
    KivaHotkeyPromptLayout layout;
    std::vector<AppStep> steps = openSpellbook(settle, lux);
    steps.insert(steps.end(),
                 {[&](KivaApplication& app) {
                      rightClickAt(app, lux.x, lux.y);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      EXPECT_TRUE(app.game.controls.prompt.open);
                      const sf::Vector2u size = getLogicalSize();
                      layout = hotkeyPromptLayout({0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)});
                      pressKey(app, sf::Keyboard::Num3, true);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      EXPECT_EQ(app.game.controls.prompt.input, "Ctrl+3");
                      pressAt(app, static_cast<int>(layout.ok.left + 10), static_cast<int>(layout.ok.top + 10));
                      return true;
                  },
                  [&](KivaApplication& app) {
                      EXPECT_FALSE(app.game.controls.prompt.open);
                      EXPECT_EQ(spellbookHotkeyFor(app.game.spellPanels, "lux"), "Ctrl+3");
                      // Neither typing the key into the prompt nor confirming it casts the spell;
                      // the press that follows has to.
                      EXPECT_EQ(luxCasts(), 0u);
                      pressKey(app, sf::Keyboard::Num3, true);
                      return true;
                  },
                  [this](KivaApplication&) { return luxCasts() == 1u; }});
    EXPECT_EQ(run(steps), 0);
}

// A spell cast from a panel cell is said like a typed line: the server's
// spell error shows as a notice, and while magic-eye sightings show, the
// magic-eye words carry the origin tile of the minimap window.
TEST_F(SpellHudApp, APanelCastShowsItsSpellErrorAndSaysTheMagicEyeOrigin) {
    int settle = 0;
    bool done = false;
    sf::Vector2i cell;
    std::string eyeLine;
    auto count = [this](const std::string& line) {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line));
    };
    std::vector<AppStep> steps = enterAndSettle(settle);
    steps.insert(steps.end(), {[&](KivaApplication& app) {
                                   // The guard stands at the top because a step that returns false
                                   // runs again, and a press made before the guard would be
                                   // repeated.
                                   if (!app.mapImagesReady) return false;
                                   placeOnePanel(app, false);
                                   cell = cellCentre(app, 0);
                                   // Set before the press, so that the reply with the error is in
                                   // place when the cast reaches the peer.
                                   peer.setReply("AC", PeerReply::ofText("OK2\r\n"));  // no mana
                                   pressAt(app, cell.x, cell.y);
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   if (count("ACignis0000\r\n") != 1) return false;
                                   const auto& lines = app.statusFeed.lines;
                                   EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const KivaStatusFeedLine& l) {
                                       return l.text == "Заклинание не работает - нет маны";
                                   }));
                                   // Sightings around the player: the view is live.
                                   peer.setReply("AC", PeerReply::ofText("OK\r\n"));
                                   send("205:7:9:9");
                                   return true;
                               },
                               [&](KivaApplication& app) {
                                   if (!isMagicEyeViewLive(app.game.magicEye, nowMs())) return false;
                                   // Worked out in the same step as the press, so the player's
                                   // drawn position does not move on between the expected origin
                                   // and the one the client says.
                                   const sf::Vector2i origin =
                                       magicEyeOriginTile(*app.world.map, {app.world.walk.drawX, app.world.walk.drawY});
                                   // An origin of 80:57 gives ACdem vix80:570000: the coordinates
                                   // follow the words without a space, and the four zeros come
                                   // directly after them.
                                   eyeLine = "ACdem vix" + std::to_string(origin.x) + ":" + std::to_string(origin.y) +
                                             "0000\r\n";
                                   app.game.spellPanels.panels[0].cells[0].words = "dem vix";
                                   pressAt(app, cell.x, cell.y);
                                   return true;
                               },
                               [&](KivaApplication&) { return count(eyeLine) == 1; }});
    const int status = runAppScript(steps, 1500, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    // The bare words must not go out, neither instead of the line with the origin nor beside it.
    EXPECT_EQ(count("ACdem vix0000\r\n"), 0u);
}

}  // namespace

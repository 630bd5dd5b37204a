// The game's values as the running client shows them: a toggle bound to a
// setting and a bar fed by the stats reply of a loopback game server, the
// id of the map shown, and the popup list of the title screen's account
// field.
#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "app/title_screen.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "widgets/text_field.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "widgets/text_field_view.hpp"
#include "world/player_stats.hpp"
#include "support/wire_peer.hpp"

#include "app_script.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// A stats reply of hit points 150 of 200 and mana 30 of 60.
std::string statsLine() {
    // Eighty-seven fields start as "0", so a stat the test doesn't set still reads as a number and
    // the later fields keep their places.
    std::vector<std::string> f(87, "0");
    // Stat slots count from field 20 of the line, so slot 0 lands in field 20 and slot 3 in field
    // 23. The index isn't checked: 20 + slot has to stay below 87.
    auto value = [&](int slot, int v) { f[static_cast<std::size_t>(20 + slot)] = std::to_string(v); };
    value(kStatHp, 150);
    value(kStatMaxHp, 200);
    value(kStatMana, 30);
    value(kStatMaxMana, 60);
    value(kStatLevel, 7);
    value(kStatRace, 1);
    value(kStatMapId, 50);
    // Each of the 87 fields gets a colon after it, the last one too, so "Owls" follows directly as
    // field 87 counted from zero. With the three numbers behind it the line has 91 fields.
    std::string t;
    for (const auto& s : f) t += s + ":";
    return t + "Owls:10:20:3";
}

// One strong channel and two at zero leave a wide gap for the colour tests below, which ask for a
// lead of more than 80.
const KivaUiColor kGreen = makeUiColor(0, 230, 0);
const KivaUiColor kRed = makeUiColor(230, 0, 0);

// The result is that of adding and opening the window, so a script step can use the call as its
// last condition.
bool openProviderProbe(KivaApplication& app) {
    KivaUiWindowDefinition w;
    w.system_name = "provider_probe";
    w.width = 320;
    w.height = 200;
    KivaUiZoneDefinition toggle = probeZone("all_hp", 20, KivaUiZoneKind::button_on_off);
    toggle.entity_id = "show_all_hp";
    toggle.save_state = false;
    toggle.button_on_off_display = 1;
    // The two states differ only in the colour asked for here, so one pixel inside the mark is
    // enough to tell them apart.
    toggle.on.mark_fill = kGreen;
    toggle.off.mark_fill = kRed;
    w.zones.push_back(toggle);
    // Mana of the stats: without the game's numbers the bar would show
    // the hit points' 75% instead of 50%.
    KivaUiZoneDefinition bar = probeZone("mana", 80, KivaUiZoneKind::progress_bar);
    bar.entity_id = "PlayerStats.Mana";
    bar.entity_max_id = "PlayerStats.MaxMana";
    bar.w = 200;
    bar.fill_color = kGreen;
    w.zones.push_back(bar);
    return addAndOpenWindow(app, w);
}

// Takes a point in logical coordinates, as zoneRectOf gives them, and scales it to the pixels of
// the window's picture. With a window 1600 wide over a logical width of 800, x = 100 reads column
// 200. The cast drops the fraction, and getPixel checks no bounds, so the point must lie inside
// the picture.
sf::Color pixelAt(const KivaApplication& app, const sf::Image& image, float x, float y) {
    const sf::Vector2u window = app.window->getSize();
    const sf::Vector2u logical = logicalTargetSize(*app.window);
    return image.getPixel(static_cast<unsigned>(x * static_cast<float>(window.x) / static_cast<float>(logical.x)),
                          static_cast<unsigned>(y * static_cast<float>(window.y) / static_cast<float>(logical.y)));
}

// The channels widen to int before 80 is added, so a bright colour can't wrap round. (0, 230, 0)
// passes, while a grey such as (120, 120, 120) fails both tests, as does black.
bool greenish(sf::Color c) { return c.g > c.r + 80 && c.g > c.b + 80; }
bool reddish(sf::Color c) { return c.r > c.g + 80 && c.r > c.b + 80; }

class ProvidersAppTest : public DemoRootAppTest {
protected:
    // Each test gets a fixture object of its own, so replies set on the peer in one test don't
    // reach the next.
    WirePeer peer;
    // The step captures the fixture for the peer's port. It returns false until the map images are
    // ready, which makes the script try it again on a later frame, and signs in once they are.
    AppStep logIn() {
        return [this](KivaApplication& app) {
            if (!app.mapImagesReady) return false;
            signInAsHero(app, peer.port());
            return true;
        };
    }
};

TEST_F(ProvidersAppTest, ToggleShowsTheSettingAndTheBarFillsFromTheStatsReply) {
    // The replies are in place before the script starts, because its first step already signs in
    // to this peer.
    peer.setReply("ST", PeerReply::ofText(statsLine() + "\r\n"));
    peer.setReply("AM", PeerReply::ofText("OK\r\n"));
    // The steps run on different frames and hand their results on through these variables, which
    // are captured by reference and outlive the script.
    sf::FloatRect mark, bar;
    sf::Color markOn, markOff, barAt40, barAt60;
    bool done = false;
    const int status = runAppScript(
        {logIn(),
         [](KivaApplication& app) {
             // The order of the conditions matters: the window opens only once the stats have
             // arrived, so no retry adds it a second time and the bar has its numbers before it is
             // sampled.
             return app.inGame && isConnected(app.connection) && app.world.stats.has_value() && openProviderProbe(app);
         },
         [&](KivaApplication& app) {
             setShowAllHp(true);
             const sf::FloatRect toggle = zoneRectOf(app, "provider_probe", "all_hp");
             // The mark is taken as a 16 by 16 square, 4 in from the left edge and centred in
             // height: in a zone 24 high it starts 4 below the top. The samples are taken 3 inside
             // its corner.
             mark = {toggle.left + 4.f, toggle.top + (toggle.height - 16.f) / 2.f, 16.f, 16.f};
             bar = zoneRectOf(app, "provider_probe", "mana");
             return true;
         },
         [&](KivaApplication& app) {
             const sf::Image on = screenshot(app, "providers_on.png");
             markOn = pixelAt(app, on, mark.left + 3.f, mark.top + 3.f);
             const float y = bar.top + bar.height / 2.f;
             // At half full, the point at 40% lies on the fill and the one at 60% beyond it. The
             // hit points' 75% would cover both, so the second sample is the one that tells mana
             // from hit points.
             barAt40 = pixelAt(app, on, bar.left + bar.width * 0.4f, y);
             barAt60 = pixelAt(app, on, bar.left + bar.width * 0.6f, y);
             setShowAllHp(false);
             // The setting was changed from outside the interface, so the runtime is told that
             // something changed. The empty step after this one lets a frame pass before the
             // second screenshot.
             markUiChanged(app.runtime, 0);
             return true;
         },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             markOff = pixelAt(app, screenshot(app, "providers_off.png"), mark.left + 3.f, mark.top + 3.f);
             return true;
         }},
        900, &done);
    EXPECT_EQ(status, 0);
    // Stops here if the script ran out of frames: colours never sampled stay black, and the check
    // that the 60% point isn't green would then pass for nothing.
    ASSERT_TRUE(done);
    EXPECT_TRUE(greenish(markOn));
    EXPECT_TRUE(reddish(markOff));
    EXPECT_TRUE(greenish(barAt40));
    EXPECT_FALSE(greenish(barAt60));  // mana 30 of 60 fills half
}

// A window whose one line shows the map's id, in a corner away from the
// player and the exit beside him; the playfield still takes presses.
bool openMapIdProbe(KivaApplication& app) {
    KivaUiWindowDefinition w;
    w.system_name = "map_probe";
    w.placement = KivaUiWindowPlacement::top_left;
    w.game_access = true;
    w.width = 220;
    w.height = 80;
    KivaUiZoneDefinition line = probeZone("id", 20, KivaUiZoneKind::text_line);
    line.entity_id = "Map.Id";
    w.zones.push_back(line);
    return addAndOpenWindow(app, w);
}

// Two steps: the texts the next frame draws inside the probe's line.
std::vector<AppStep> noteMapIdLine(std::vector<std::string>& shown) {
    // Both steps outlive this call, so they own the list together. The caller's vector is held by
    // reference only and must live until the script has ended.
    auto drawn = std::make_shared<std::vector<std::pair<std::string, sf::FloatRect>>>();
    return {[drawn](KivaApplication&) {
                // Every surface draws its texts each frame.
                setUiSurfaceDrawCache(false);
                // Each text is kept as a string of its own, since the view need not last beyond
                // the call.
                setDrawnTextObserver(
                    [drawn](std::string_view text, const sf::FloatRect& r) { drawn->emplace_back(text, r); });
                return true;
            },
            [drawn, &shown](KivaApplication& app) {
                // Taking the observer off first limits the list to what was drawn between the two
                // steps. Were it left on, later frames would add the same line again.
                setDrawnTextObserver({});
                const sf::FloatRect line = zoneRectOf(app, "map_probe", "id");
                // Texts of the whole client were noted, so only those that touch the probe's line
                // are kept. A text drawn twice there is listed twice, which the tests' one-element
                // comparisons would catch.
                for (const auto& [text, r] : *drawn)
                    if (line.intersects(r)) shown.push_back(text);
                drawn->clear();
                return true;
            }};
}

// Runs the client through the steps; no observer outlives it. True when
// every step was done.
bool runNotingTexts(std::vector<AppStep> steps, int maxFrames) {
    bool done = false;
    EXPECT_EQ(runAppScript(std::move(steps), maxFrames, &done), 0);
    // Needed when the frames run out between the two noting steps: the second one, which takes the
    // observer off, then never runs.
    setDrawnTextObserver({});
    return done;
}

TEST_F(ProvidersAppTest, TheMapIdIsTheMapShownAfterAnExit) {
    // The valley's exit at (120, 63) leads into the cave, map 51.
    std::atomic<bool> inCave{false};
    answerValleyExit(peer, inCave);
    std::vector<std::string> atLogin, afterExit;
    int frames = 0;
    std::vector<AppStep> steps = {signInWithViewStep(peer.port()), [](KivaApplication& app) {
                                      // Tile 119 is the cell just left of the exit at 120. The
                                      // probe comes last so that it opens once, when the player
                                      // stands there with a valid record.
                                      return app.inGame && isConnected(app.connection) && app.world.localRecord.valid &&
                                             app.world.walk.tileX == 119 && openMapIdProbe(app);
                                  }};
    for (AppStep& s : noteMapIdLine(atLogin)) steps.push_back(std::move(s));
    steps.push_back([](KivaApplication& app) {
        const auto exit = pixelOfCell(app, 120, 63);
        // A fatal assertion can't be used in a lambda that returns a value, so the press is
        // guarded by hand. Without a pixel nothing is pressed, the cave is never reached and the
        // test fails on its frame limit.
        EXPECT_TRUE(exit.has_value());
        if (exit) pressAt(app, exit->x, exit->y);
        return true;
    });
    steps.push_back([&](KivaApplication& app) {
        if (app.world.walk.mapId != 51 || app.world.walk.tileX != 10) return false;
        // Only frames spent in the cave are counted, as the line above returns first elsewhere.
        // The third one ends the step, which leaves the window time to show the new id before its
        // text is noted.
        return ++frames >= 3;
    });
    for (AppStep& s : noteMapIdLine(afterExit)) steps.push_back(std::move(s));
    ASSERT_TRUE(runNotingTexts(steps, 1200));
    EXPECT_EQ(atLogin, std::vector<std::string>{"50"});
    EXPECT_EQ(afterExit, std::vector<std::string>{"51"});
}

TEST_F(ProvidersAppTest, OfflineTheMapIdIsTheStartingMaps) {
    std::vector<std::string> shown;
    // Both functions already have the shape of a step, and the probe's own result decides whether
    // the script moves on.
    std::vector<AppStep> steps = {enterOfflineWithTenCellView, openMapIdProbe};
    for (AppStep& s : noteMapIdLine(shown)) steps.push_back(std::move(s));
    ASSERT_TRUE(runNotingTexts(steps, 600));
    EXPECT_EQ(shown, std::vector<std::string>{"50"});
}

TEST_F(ProvidersAppTest, AccountFieldMenuEndsThePopupListOnTheTitleOnly) {
    std::string lastOnTitle;
    // Starts as true so that the test can pass only if the last step really looked through the
    // list.
    bool titleEntryInGame = true;
    bool done = false;
    const int status =
        runAppScript({[](KivaApplication& app) {
                          // The title screen opens the menu on a right press over the field.
                          const sf::FloatRect r = kTitleAccountRect;
                          rightClickAt(app, static_cast<int>(r.left + 20.f), static_cast<int>(r.top + 10.f));
                          // The step ends only once the menu is open; until then the click is
                          // repeated on the next try.
                          return app.signIn.accountField.contextMenu.open;
                      },
                      [](KivaApplication&) { return true; },
                      [&](KivaApplication& app) {
                          // Read before the entries are closed in the next line. The check for an
                          // empty list is needed because back() on an empty vector is undefined.
                          lastOnTitle = app.transients.empty() ? "" : app.transients.back().id;
                          closeTransientEntries(app.transients);
                          setTextFieldText(app.signIn.accountField, "");
                          setTextFieldText(app.signIn.passwordField, "");
                          // Both fields were emptied first; the next step then waits for this key
                          // to lead into the game.
                          pressKey(app, sf::Keyboard::Num1);
                          return true;
                      },
                      [](KivaApplication& app) {
                          if (!app.inGame) return false;
                          app.signIn.accountField.contextMenu.open = true;  // left set: it must not show in game
                          return true;
                      },
                      [&](KivaApplication& app) {
                          titleEntryInGame = false;
                          // A search from position 0 that must match at 0 is a test for the
                          // prefix, so "title.account" counts and "game.title." wouldn't.
                          for (const KivaUiTransientEntry& e : app.transients)
                              if (e.id.rfind("title.", 0) == 0) titleEntryInGame = true;
                          return true;
                      }},
                     600, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(lastOnTitle, "title.account");
    EXPECT_FALSE(titleEntryInGame);
}

// The window's first configure report repeats the size it opened with; taken
// as a resize, it must not close a popup opened before it lands.
TEST_F(ProvidersAppTest, AResizeReportOfTheSameSizeLeavesTheTitleMenuOpen) {
    bool openAfter = false;
    bool done = false;
    const int status =
        runAppScript({[](KivaApplication& app) {
                          const sf::FloatRect r = kTitleAccountRect;
                          openTextFieldMenuAt(app.signIn.accountField, r.left, r.top, r.width, r.height, r.left + 20.f,
                                              r.top + 10.f, 1600, 900, 16, app.defaultFont);
                          // Puts a resize to the present size in the queue by hand, and the
                          // restarted clock makes it wait its full time, with the menu already
                          // open.
                          app.pendingResize = app.window->getSize();
                          app.resizeDebounceClock.restart();
                          return true;
                      },
                      [&](KivaApplication& app) {
                          // Reading the menu's state earlier would pass without the resize ever
                          // having been handled.
                          if (app.pendingResize) return false;  // taken once its wait is over
                          openAfter = app.signIn.accountField.contextMenu.open;
                          return true;
                      }},
                     600, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(openAfter);
}

}  // namespace

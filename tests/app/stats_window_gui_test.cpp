// The stats window of the running client against a loopback game server:
// the side panel's button opens it, a press selects the strength row, its
// plus button spends a free point, the pending value shows in its colour,
// and a press between the stats and the skills sends the points (FP).
#include "base/settings_files.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/features/stats_refresh.hpp"
#include "game/features/perk_catalog.hpp"
#include "game/features/stats_window.hpp"
#include "net/refresh_worker.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "world/player_stats.hpp"

#include "app_script.hpp"
#include "surface_images.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// The demo stats reply with the values given by slot.
std::string statsWith(const std::vector<std::pair<int, int>>& values) {
    // Takes the reply apart at its colons, overwrites single fields and joins it again, so
    // everything not named in `values` stays as the demo server would send it.
    std::string text = statsReply(150, 50);
    std::vector<std::string> fields;
    std::size_t start = 0;
    // Each round stores the text between two colons and moves `start` past the second one. Two
    // colons in a row give an empty field, which keeps the later positions right.
    for (std::size_t at = text.find(':'); at != std::string::npos; at = text.find(':', start)) {
        fields.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    // The last field has no colon after it, so the loop leaves it for this line.
    fields.push_back(text.substr(start));
    // Slot 0 sits at field 20, so slot 3 would be field 23. The index is not checked: a slot has
    // to lie inside the demo reply. When a slot is named twice, the later value stays.
    for (const auto& [slot, value] : values) fields[static_cast<std::size_t>(20 + slot)] = std::to_string(value);
    std::string out;
    // The colon goes before each field but the first, so with no values given the result equals
    // the text taken apart.
    for (std::size_t i = 0; i < fields.size(); ++i) out += (i ? ":" : "") + fields[i];
    return out;
}

// The demo stats reply with free stat points and the strength given.
std::string statsWithFreePoints(int freePoints, int strength = 15) {
    // Strength is written even when the caller leaves it out, so tests can rely on 15 as the value
    // before a change and on 17 being different.
    return statsWith({{kStatStatPoints, freePoints}, {kStatStrength, strength}});
}

// Runs the client on the demo root against a scripted peer. A test hands runAppScript a list of
// steps: a step that returns false is called again in a later frame, and one that returns true
// hands over to the next. Steps therefore act in one frame and look at the result in another, and
// a wait is simply a step that returns its condition.
class StatsWindowApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        // The interface selection has to be on disk before the client starts and reads it. A fatal
        // failure in SetUp makes the test framework skip the test's body.
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        // The replies are in place before any test signs in. The two free points given here are
        // what the tests spend or wait for, and commands without a reply of their own get OK.
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsWithFreePoints(2) + "\r\n"));
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    // A step: a press on the side panel's button.
    static AppStep pressSidePanel(const char* button) {
        // The lambda keeps the bare pointer, not a copy of the name, so callers pass string
        // literals, which outlive the script. The zone's centre is looked up when the step runs,
        // because no layout exists yet while the list is being built.
        return [button](KivaApplication& app) {
            const sf::Vector2i at = centreOfZone(app, "side_panel", button);
            pressAt(app, at.x, at.y);
            return true;
        };
    }
    // A point of the zone whose press the stats window reads as `kind` on `row`.
    static std::optional<sf::Vector2i> pointOf(const KivaApplication& app, const sf::FloatRect& rect,
                                               KivaStatsClick kind, int row) {
        // The hit test needs the stats, so before they have arrived there is no point to give.
        if (!app.world.stats) return std::nullopt;
        // Walks the zone pixel by pixel, row after row from the top left, and returns the first
        // match. The result is therefore at the upper edge of the button or row, not at its
        // middle.
        for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.top + rect.height); ++y)
            for (int x = static_cast<int>(rect.left); x < static_cast<int>(rect.left + rect.width); ++x) {
                // Asks the window's own hit test and so repeats none of its layout here. The
                // pixel's centre is tested, hence the added half. zone() is dereferenced
                // unchecked: callers first wait until it finds the zone.
                const KivaStatsWindowHit hit =
                    statsWindowHit(*zone(app), rect, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f,
                                   *app.world.stats, app.game.statAllocation, app.runtime.fonts);
                // Both kind and row have to match. For the apply area callers pass row -1, as it
                // belongs to no single stat.
                if (hit.kind == kind && hit.row == row) return sf::Vector2i(x, y);
            }
        return std::nullopt;
    }
    // The pointer leads into the profile the application holds, so it is looked up anew for each
    // use and not kept across steps. A null result means the profile has no stats window with such
    // a zone.
    static const KivaUiZoneDefinition* zone(const KivaApplication& app) {
        for (const KivaUiWindowDefinition& w : app.runtime.profile.windows)
            if (w.system_name == "stats")
                for (const KivaUiZoneDefinition& z : w.zones)
                    if (z.kind == KivaUiZoneKind::player_stats) return &z;
        return nullptr;
    }
    // Counts over the whole connection so far, not since the last call; a test that wants new
    // lines notes the number first and compares. The lines are copied once, so both iterators
    // belong to the same list.
    std::size_t sent(const std::string& prefix) const {
        const auto lines = peer.lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
    }

    WirePeer peer;
};

TEST_F(StatsWindowApp, APendingPointShowsInItsColourAndThePointsGoOut) {
    // The steps fill these through reference captures and the checks after the script read them,
    // so they have to be declared outside it.
    sf::FloatRect rect;
    sf::Image before, after;
    std::optional<sf::Vector2i> plus, apply;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.stats; },
                  pressSidePanel("btn_stats"),
                  [&](KivaApplication& app) {
                      // The zone is checked before its rectangle is used, and the wait also holds
                      // until the two free points of the ST reply have reached the allocation.
                      // Later steps reuse `rect`, which is right only while the window stays where
                      // it is.
                      if (!zone(app)) return false;
                      rect = zoneRectOf(app, "stats", "player_stats");
                      return rect.width > 0.f && app.game.statAllocation.freeStatPoints == 2;
                  },
                  [&](KivaApplication& app) {
                      // Row 0 is strength. A missing point is reported and the press skipped, so
                      // the script can still run on to its end.
                      const auto row = pointOf(app, rect, KivaStatsClick::selectRow, 0);
                      EXPECT_TRUE(row.has_value());
                      if (row) pressAt(app, row->x, row->y);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      EXPECT_EQ(app.game.statAllocation.selectedRow, 0);
                      // Taken with the row selected but no point spent, so between this picture
                      // and the next only the pending point should matter.
                      before = screenshot(app, "stats_window_selected.png");
                      // Looked up only now, because the buttons are those of the selected row.
                      plus = pointOf(app, rect, KivaStatsClick::increase, 0);
                      EXPECT_TRUE(plus.has_value());
                      if (plus) pressAt(app, plus->x, plus->y);
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      // The empty step before this one gives the press one more frame to reach the
                      // screen. The picture is taken after one point and before the second, so it
                      // shows 16 and not 17.
                      after = screenshot(app, "stats_window_pending.png");
                      if (plus) pressAt(app, plus->x, plus->y);  // the last free point
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // Two presses on the same spot took the count from 2 to 0.
                      EXPECT_EQ(app.game.statAllocation.freeStatPoints, 0);
                      apply = pointOf(app, rect, KivaStatsClick::apply, -1);
                      EXPECT_TRUE(apply.has_value());
                      if (apply) pressAt(app, apply->x, apply->y);
                      return true;
                  },
                  [&](KivaApplication&) { return sent("FP") == 1u; }},
                 1500, &finished);
    // Fatal, because without a finished script the pictures may be empty, and reading a pixel of
    // an empty image is undefined.
    ASSERT_TRUE(finished);
    // The strength value (the right part of its row): 15 in the text colour,
    // then 16 in the pending blue.
    auto rowHas = [&](const sf::Image& shot, sf::Color colour) {
        // Looks only at the first 20 px of the zone, which is strength's row, and at its right
        // half, where the value and buttons are. One pixel near the colour is enough; the
        // tolerance of 12 allows for the smoothed edges of the letters.
        for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.top + 20.f); ++y)
            for (int x = static_cast<int>(rect.left + rect.width / 2.f); x < static_cast<int>(rect.left + rect.width);
                 ++x)
                if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, 12)) return true;
        return false;
    };
    // The absence in the first picture matters as much as the presence in the second: it shows
    // that the blue comes from the spent point and not from the selection.
    EXPECT_FALSE(rowHas(before, sf::Color(80, 120, 255)));
    EXPECT_TRUE(rowHas(after, sf::Color(80, 120, 255)));
    EXPECT_TRUE(rowHas(after, sf::Color(230, 140, 40)));  // the buttons of the selected row
    const auto lines = peer.lines();
    const auto fp =
        std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.rfind("FP", 0) == 0; });
    // Fatal, as the next line dereferences the iterator. Only the first six characters are
    // compared; the rest of the line is left open.
    ASSERT_NE(fp, lines.end());
    EXPECT_EQ(fp->substr(0, 6), "FP2:0:");
}

// A locked section can still be opened and looked at. Only choosing one of its options is refused,
// and that happens in the client: the player gets a notice and the server hears nothing.
TEST_F(StatsWindowApp, PerkSectionsAboveTheLevelShowLockedAndTheirOptionsRefuse) {
    sf::FloatRect perks;
    sf::Image shot;
    bool finished = false;
    std::size_t noticesBefore = 0;
    std::string notice;
    runAppScript(
        {signInWithViewStep(peer.port()),
         [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.stats; },
         [&](KivaApplication& app) {
             const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_stats");
             pressAt(app, at.x, at.y);
             return true;
         },
         [&](KivaApplication& app) {
             // The zone has a width only once the window is laid out. The empty step after this
             // one lets it be drawn before the picture.
             perks = zoneRectOf(app, "stats", "perks");
             return perks.width > 0.f;
         },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             // The picture comes before the press, so the colour count below sees the list without
             // a chosen section. The press lands 33 px down: 4 + 18 + 2 leads past the first row,
             // and 9 more is the middle of an 18 px row.
             shot = screenshot(app, "stats_window_perks.png");
             // The second section's row, then the first option of it.
             pressAt(app, static_cast<int>(perks.left + 40.f), static_cast<int>(perks.top + 4.f + 18.f + 2.f + 9.f));
             return true;
         },
         [&](KivaApplication& app) {
             // Sections count from zero, so 1 is the second one.
             EXPECT_EQ(app.game.statAllocation.selectedPerkSection, 1);
             // The length is noted before the refused press, so that a line already in the feed is
             // not taken for the refusal.
             noticesBefore = app.statusFeed.lines.size();
             const KivaPerkCatalog& catalog = perkCatalog(app.game.perks);
             EXPECT_EQ(catalog.sections.size(), 10u);
             // The options list follows the sections list after the block gap.
             pressAt(app, static_cast<int>(perks.left + 40.f), static_cast<int>(perks.top + perks.height - 12.f));
             return true;
         },
         [&](KivaApplication& app) {
             // If no new line came, `notice` stays empty and the comparison after the script
             // fails.
             if (app.statusFeed.lines.size() > noticesBefore) notice = app.statusFeed.lines.back().text;
             return true;
         }},
        1500, &finished);
    ASSERT_TRUE(finished);
    // Level 7 is below every section: the names show in the locked grey.
    int locked = 0;
    // Counts the whole zone with a narrow tolerance of 6. More than twenty hits are asked for, so
    // a few blended edge pixels that happen to be this grey do not pass for a locked name.
    for (int y = static_cast<int>(perks.top); y < static_cast<int>(perks.top + perks.height); ++y)
        for (int x = static_cast<int>(perks.left); x < static_cast<int>(perks.left + perks.width); ++x)
            if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), sf::Color(150, 150, 155), 6))
                ++locked;
    EXPECT_GT(locked, 20);
    // The text says that the level is too low.
    EXPECT_EQ(notice, "Уровень слишком мал");
    EXPECT_EQ(sent("FP"), 0u);
}

}  // namespace

namespace {

// The stats refresh the window's opening asks for: a guild the server now
// gives joins the character's name, and with no connection the kept stats
// are dropped and the window says why.
TEST_F(StatsWindowApp, ARefreshTakesTheGuildIntoTheNameAndWithoutAConnectionDropsTheStats) {
    // Ten is the length of the old guild name, and the new one may be longer, since replace()
    // moves the rest along. The old name has to be in the demo reply: for a missing one find()
    // gives npos and replace() throws.
    std::string joined = statsWithFreePoints(2);
    joined.replace(joined.find("Night Owls"), 10, "Iron Wolves");
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.stats; },
                  [&](KivaApplication& app) {
                      // The guild follows the character's name after an @, here still the one from
                      // the reply at sign-in.
                      EXPECT_EQ(app.signIn.characterName, "Hero@Night Owls");
                      // Changed before the press, so that the request made by the opening window
                      // already gets the new guild.
                      peer.setReply("ST", PeerReply::ofText(joined + "\r\n"));
                      const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_stats");
                      pressAt(app, at.x, at.y);
                      return true;
                  },
                  [](KivaApplication& app) { return app.signIn.characterName == "Hero@Iron Wolves"; },
                  [](KivaApplication& app) {
                      // The connection is closed first and the refresh then called directly. The
                      // checks follow in the same step, so the refusal has to take effect before
                      // the call returns.
                      app.connection.session->closeConnection();
                      EXPECT_FALSE(refreshStats(app.game));
                      EXPECT_FALSE(app.world.stats.has_value());
                      // The text says that there is no connection to the server.
                      EXPECT_EQ(app.game.statAllocation.statusText, "Нет подключения к серверу");
                      return true;
                  }},
                 1500, &finished);
    EXPECT_TRUE(finished);
}

// Each window image's drawings and read-backs, by surface key.
std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> imageCounts(const KivaApplication& app) {
    // The first number of each pair counts drawings and the second read-backs. Entries without a
    // surface are left out. Comparing two such maps also compares their keys, so an image that
    // appeared or went away counts as a difference.
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> counts;
    for (const auto& [key, entry] : app.runtime.surfaceCache)
        if (entry) counts[key] = {entry->renderCount, entry->readBackCount};
    return counts;
}

// Goes through two refreshes. The first brings back the same data and must cost nothing: no
// drawing, no read-back, no file written. The second changes only strength and must show in the
// frame that takes the reply.
TEST_F(StatsWindowApp, RepliesThatBringWhatIsShownRedrawNoWindowAndAChangedStatShowsInItsFrame) {
    sf::FloatRect rect;
    sf::Image before, after;
    std::map<std::string, std::pair<std::uint64_t, std::uint64_t>> settled;
    std::size_t asked = 0;
    long long bagsShown = 0;
    int quietFrames = 0;
    // A write during the test would stamp the file with the present. A time 400 days back makes
    // even one write visible, however coarse the file system's clock is.
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    std::filesystem::path rules;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.stats; },
                  pressSidePanel("btn_stats"), pressSidePanel("btn_bag"),
                  [&](KivaApplication& app) {
                      // Both windows shown with the server's answers, their images read back.
                      return isWindowOpen(app.runtime, "stats") && isWindowOpen(app.runtime, "bag") &&
                             app.game.commandState.bagLoaded && refreshesShown(app) && imagesSettled(app);
                  },
                  [&](KivaApplication& app) {
                      rect = zoneRectOf(app, "stats", "player_stats");
                      before = screenshot(app, "stats_window_before_refresh.png");
                      // Noted once the images have settled, since a window still being drawn would
                      // raise the counts by itself. At least three images have to exist, or the
                      // comparisons below would have little to compare.
                      settled = imageCounts(app);
                      EXPECT_GE(settled.size(), 3u);
                      rules = autolootPath(settingsRoot(), "Hero");
                      EXPECT_TRUE(std::filesystem::exists(rules));
                      // Ages the file before the refresh is asked for, so a rewrite caused by the
                      // replies cannot come earlier than the mark.
                      std::filesystem::last_write_time(rules, past);
                      // What an item's use asks: the bag and the stats again, the same.
                      asked = sent("ST");
                      // Noted before the request, so the next step can tell the new replies from
                      // those of the sign-in.
                      bagsShown = app.game.commandState.bagShownCount;
                      refreshBagAndStatsSoon(app.game);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // Three conditions, since none alone is enough: the request has reached the
                      // peer, the bag's reply has been shown, and no refresh is left waiting to be
                      // shown.
                      return sent("ST") > asked &&
                             static_cast<long long>(app.game.commandState.bagShownCount) > bagsShown &&
                             refreshesShown(app);
                  },
                  [&](KivaApplication& app) {
                      // The replies' frame and the ones after it draw no window again
                      // and read nothing back; the rules file stays as it was.
                      EXPECT_EQ(imageCounts(app), settled) << "frame " << quietFrames;
                      // Returns false four times and true on the fifth call, so the comparison
                      // above runs in five frames and a late redraw is caught as well.
                      return ++quietFrames >= 5;
                  },
                  [&](KivaApplication& app) {
                      EXPECT_EQ(std::filesystem::last_write_time(rules), past);
                      // Only strength differs from the earlier reply, 17 instead of 15, while the
                      // free points stay at 2.
                      peer.setReply("ST", PeerReply::ofText(statsWithFreePoints(2, 17) + "\r\n"));
                      refreshStatsSoon(app.game);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      if (!app.world.stats || app.world.stats->values[kStatStrength] != 17) return false;
                      // The frame that took the reply shows it, without a read-back.
                      after = screenshot(app, "stats_window_after_refresh.png");
                      // Read after the picture, so the drawing of this frame is included in the
                      // counts.
                      const auto now = imageCounts(app);
                      for (const auto& [key, counts] : now) {
                          const auto was = settled.find(key);
                          // An image that did not exist when the counts were noted has nothing to
                          // be compared with.
                          if (was == settled.end()) continue;
                          EXPECT_EQ(counts.second, was->second.second) << key;
                          // Keys begin with the window's name and a colon. Drawing again is asked
                          // only of the stats window, while the line above asks every image known
                          // before for an unchanged read-back count.
                          if (key.rfind("stats:", 0) == 0) {
                              EXPECT_GT(counts.first, was->second.first);
                          }
                      }
                      return true;
                  }},
                 1500, &finished);
    ASSERT_TRUE(finished);
    // Strength's row (the stats zone's first): its value changed on screen.
    int changed = 0;
    // Compares exact colours, without a tolerance, and only in the right half of the row, where
    // the value stands.
    for (int y = static_cast<int>(rect.top); y < static_cast<int>(rect.top + 20.f); ++y)
        for (int x = static_cast<int>(rect.left + rect.width / 2.f); x < static_cast<int>(rect.left + rect.width); ++x)
            if (before.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)) !=
                after.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)))
                ++changed;
    EXPECT_GT(changed, 0);
}

// A step over two frames: a screenshot of the window images as shown, then
// one drawn straight with the images off; `compare` is given both.
AppStep againstDirectDrawing(
    const std::string& name,
    std::function<void(KivaApplication&, const sf::Image& cached, const sf::Image& direct)> compare) {
    // The step is stored as a std::function and may be copied. The shared pointer lets its copies
    // see the same first picture. It is not emptied afterwards, so each use needs a step made by
    // its own call.
    auto cached = std::make_shared<std::optional<sf::Image>>();
    return [=](KivaApplication& app) {
        if (!*cached) {
            *cached = screenshot(app, name + "_cached.png");
            // Takes effect for the next drawing, hence the false: the step is called again a frame
            // later and finds the first picture in place.
            setUiSurfaceDrawCache(false);
            return false;
        }
        const sf::Image direct = screenshot(app, name + "_direct.png");
        // The switch has no application argument and holds for everything drawn afterwards, so it
        // goes back on before `compare` runs and the next steps work with images again.
        setUiSurfaceDrawCache(true);
        compare(app, **cached, direct);
        return true;
    };
}

// Changes the bag first and strength second, and checks each time that just the window concerned
// is drawn again. Between the two, the images are compared with direct drawing, so an image that
// was kept but is out of date would show.
TEST_F(StatsWindowApp, AChangedBagCellRedrawsTheBagImageAndAChangedStatOnlyTheStatsImage) {
    // Set before sign-in, so the bag starts without the change that bagReply(true) brings later.
    peer.setReply("VB", PeerReply::ofText(bagReply(false)));
    std::map<std::string, std::uint64_t> settled;
    // Records the drawings so far as the level that later counts are compared with.
    const auto note = [&](const KivaApplication& app) {
        for (const char* w : {"bag", "equip", "stats"}) settled[w] = imageDraws(app, w);
    };
    long long bagsShown = 0;
    sf::Image before;
    // Starts at -1 so that a comparison that never ran cannot pass for one that found no
    // difference.
    int differing = -1, gridChanged = 0;
    bool finished = false;
    const auto ready = [](KivaApplication& app) {
        return isWindowOpen(app.runtime, "stats") && isWindowOpen(app.runtime, "bag") &&
               isWindowOpen(app.runtime, "equip") && app.game.commandState.bagLoaded && refreshesShown(app) &&
               imagesSettled(app);
    };
    runAppScript(
        {signInWithViewStep(peer.port()),
         [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.stats; },
         pressSidePanel("btn_stats"), pressSidePanel("btn_equip"), pressSidePanel("btn_bag"), ready,
         [&](KivaApplication& app) {
             note(app);
             // Without a first drawing of the worn items, the check that their count stays the
             // same would hold for a window that has no image at all.
             EXPECT_GT(settled["equip"], 0u);
             before = screenshot(app, "bag_cell_before.png");
             peer.setReply("VB", PeerReply::ofText(bagReply(true)));
             bagsShown = app.game.commandState.bagShownCount;
             refreshBagSoon(app.game);
             return true;
         },
         [&](KivaApplication& app) {
             // The frame that shows the reply draws the bag's image
             // again; the worn items and the stats show nothing of the bag.
             if (static_cast<long long>(app.game.commandState.bagShownCount) <= bagsShown) {
                 // Noting the counts again in each waiting frame keeps them at the state just
                 // before the reply. The comparisons below then speak of the reply's own frame and
                 // not of anything drawn while waiting.
                 note(app);
                 return false;
             }
             EXPECT_GT(imageDraws(app, "bag"), settled["bag"]);
             EXPECT_EQ(imageDraws(app, "equip"), settled["equip"]);
             EXPECT_EQ(imageDraws(app, "stats"), settled["stats"]);
             return true;
         },
         againstDirectDrawing("bag_cell_changed",
                              [&](KivaApplication& app, const sf::Image& cached, const sf::Image& direct) {
                                  // Compares by zone, in the bag and in the worn items, the
                                  // picture made through the images with the direct one.
                                  differing = differingZonePixels(app, cached, direct,
                                                                  {{"bag", "bag_items"},
                                                                   {"bag", "bag_quick"},
                                                                   {"bag", "bench"},
                                                                   {"equip", "wear_0"},
                                                                   {"equip", "wear_4"}});
                                  // The grid shows the item the reply brought.
                                  gridChanged = differingZonePixels(app, before, direct, {{"bag", "bag_items"}});
                              }),
         ready,
         [&](KivaApplication& app) {
             // The `ready` step before this is needed a second time: the images were switched off
             // and on again and have to settle before their drawings are counted.
             note(app);
             peer.setReply("ST", PeerReply::ofText(statsWithFreePoints(2, 17) + "\r\n"));
             refreshStatsSoon(app.game);
             return true;
         },
         [&](KivaApplication& app) {
             // The frame that shows the stat draws only the stats image again.
             if (!app.world.stats || app.world.stats->values[kStatStrength] != 17) {
                 // The same moving baseline as for the bag, now for the reply with the new
                 // strength.
                 note(app);
                 return false;
             }
             EXPECT_GT(imageDraws(app, "stats"), settled["stats"]);
             EXPECT_EQ(imageDraws(app, "bag"), settled["bag"]);
             EXPECT_EQ(imageDraws(app, "equip"), settled["equip"]);
             return true;
         }},
        1500, &finished);
    ASSERT_TRUE(finished);
    // The windows show the same through their images as drawn straight.
    EXPECT_EQ(differing, 0);
    // Guards the zero above: two equally stale pictures would also match each other, so the grid
    // has to differ from the one before the reply.
    EXPECT_GT(gridChanged, 0);
}

// Each stats reply that changes what the stats window shows draws its image
// again in the reply's frame, and the image shows what drawing straight shows.
TEST_F(StatsWindowApp, EachChangedValueOfTheStatsWindowShowsInTheReplysFrameAsDrawnStraight) {
    // One reply and what it should do to the window; the steps for it are built in the loop below.
    struct Change {
        std::vector<std::pair<int, int>> values;  // of the reply, by slot
        std::vector<std::string> zones;           // of the stats window, that show the change; none: not shown
    };
    // The strength row; the level line and the perk sections the level opens;
    // the gold, which the window does not show.
    const std::vector<Change> changes = {
        {{{kStatStrength, 17}}, {"player_stats"}},
        {{{kStatStrength, 17}, {kStatLevel, 25}}, {"stats_level", "perks"}},
        {{{kStatStrength, 17}, {kStatLevel, 25}, {kStatGold, 5000}}, {}},
    };
    std::uint64_t settled = 0;
    const auto ready = [](KivaApplication& app) {
        return isWindowOpen(app.runtime, "stats") && refreshesShown(app) && imagesSettled(app);
    };
    sf::Image shown;
    // Sized before the steps are built, as each step writes to the entry of its own index.
    std::vector<std::map<std::string, int>> changedPixels(changes.size());
    int differing = -1;
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.stats; },
        pressSidePanel("btn_stats"), ready,
        [&](KivaApplication& app) {
            shown = screenshot(app, "stats_image_before.png");
            return true;
        }};
    for (std::size_t i = 0; i < changes.size(); ++i) {
        const Change& change = changes[i];
        steps.push_back(ready);
        // The steps run long after this loop has ended, so what belongs to a single round is
        // captured by value. The reference captures are for variables that live until the script
        // is over.
        steps.push_back([&, change](KivaApplication& app) {
            settled = imageDraws(app, "stats");
            // The free points are always sent as 2, as in the first reply, so they add no change
            // of their own. For the second reply the list is points 2, strength 17, level 25.
            std::vector<std::pair<int, int>> values = {{kStatStatPoints, 2}};
            values.insert(values.end(), change.values.begin(), change.values.end());
            peer.setReply("ST", PeerReply::ofText(statsWith(values) + "\r\n"));
            refreshStatsSoon(app.game);
            return true;
        });
        steps.push_back([&, i, change](KivaApplication& app) {
            const KivaPlayerStats* stats = app.world.stats ? &*app.world.stats : nullptr;
            // Waits until all values of the reply are in place. In the second round strength is 17
            // from the start, so it is the level that ends the wait.
            if (!stats || std::any_of(change.values.begin(), change.values.end(), [&](const auto& v) {
                    return stats->values[static_cast<std::size_t>(v.first)] != v.second;
                })) {
                // Moves the baseline along while waiting, so a redraw has to fall into the frame
                // that first has the new values.
                settled = imageDraws(app, "stats");
                return false;
            }
            // The reply's frame draws the stats image again and shows the
            // value; a value the window does not show leaves the image.
            if (change.zones.empty())
                EXPECT_EQ(imageDraws(app, "stats"), settled) << "reply " << i;
            else
                EXPECT_GT(imageDraws(app, "stats"), settled) << "reply " << i;
            const sf::Image now = screenshot(app, "stats_image_changed_" + std::to_string(i) + ".png");
            for (const std::string& zone : change.zones)
                changedPixels[i][zone] = differingZonePixels(app, shown, now, {{"stats", zone}});
            // The next reply is compared with this picture and not with the first one, so its
            // pixels count only its own change.
            shown = now;
            return true;
        });
    }
    steps.push_back(againstDirectDrawing(
        "stats_image", [&](KivaApplication& app, const sf::Image& cached, const sf::Image& direct) {
            differing = differingZonePixels(
                app, cached, direct,
                {{"stats", "btn_close"}, {"stats", "stats_level"}, {"stats", "player_stats"}, {"stats", "perks"}});
        }));
    bool finished = false;
    runAppScript(std::move(steps), 2000, &finished);
    ASSERT_TRUE(finished);
    // A zone that was never measured reads as 0 here, because operator[] inserts it, and so fails.
    // The gold reply has no zones and adds no check.
    for (std::size_t i = 0; i < changes.size(); ++i)
        for (const std::string& zone : changes[i].zones) EXPECT_GT(changedPixels[i][zone], 0) << zone;
    EXPECT_EQ(differing, 0);
}

// The side panel shows nothing of the stats: a stats reply that leaves the
// player where he stands leaves its image as it is, and its wind buttons step
// the value it shows.
TEST_F(StatsWindowApp, TheSidePanelKeepsItsImageThroughAStatsReplyAndShowsTheSteppedWind) {
    const std::string windKey = "Client.DevWeatherWindStrength";
    // Reads the number through the same key the panel's value is bound to; -1 stands for no number
    // found.
    const auto wind = [&](const KivaApplication& app) {
        return getEditableNumber(app.runtime.editableOwners, windKey, &app.dropGoldAmount, 0).value_or(-1);
    };
    std::uint64_t settled = 0;
    int windBefore = 0, windPixels = -1, differing = -1;
    sf::Image before;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) {
                      // The panel must have been drawn into its image at least once, or an
                      // unchanged count would say nothing.
                      return app.inGame && isConnected(app.connection) && app.world.stats && refreshesShown(app) &&
                             imagesSettled(app) && imageDraws(app, "side_panel") > 0;
                  },
                  [&](KivaApplication& app) {
                      settled = imageDraws(app, "side_panel");
                      before = screenshot(app, "side_panel_before.png");
                      peer.setReply(
                          "ST", PeerReply::ofText(
                                    statsWith({{kStatStatPoints, 2}, {kStatStrength, 17}, {kStatLevel, 25}}) + "\r\n"));
                      refreshStatsSoon(app.game);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      if (!app.world.stats || app.world.stats->values[kStatLevel] != 25) {
                          // Keeps the baseline at the last frame before the new level arrives.
                          settled = imageDraws(app, "side_panel");
                          return false;
                      }
                      EXPECT_EQ(imageDraws(app, "side_panel"), settled);
                      // Read before the press, because the next step recognises the new value only
                      // by its being different.
                      windBefore = wind(app);
                      const sf::Vector2i at = centreOfZone(app, "side_panel", "wind_more");
                      pressAt(app, at.x, at.y);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // If the press stepped nothing, this goes on waiting, and the script ends
                      // unfinished, which the check below reports.
                      if (wind(app) == windBefore) return false;
                      // The frame that shows the stepped value draws the panel's image again.
                      EXPECT_GT(imageDraws(app, "side_panel"), settled);
                      // Compares only the zone of the number, as the rest of the panel may change
                      // for other reasons.
                      windPixels = differingZonePixels(app, before, screenshot(app, "side_panel_wind.png"),
                                                       {{"side_panel", "wind_value"}});
                      return true;
                  },
                  againstDirectDrawing("side_panel",
                                       [&](KivaApplication& app, const sf::Image& cached, const sf::Image& direct) {
                                           differing = differingZonePixels(app, cached, direct,
                                                                           {{"side_panel", "btn_stats"},
                                                                            {"side_panel", "minimap"},
                                                                            {"side_panel", "wind_label"},
                                                                            {"side_panel", "wind_less"},
                                                                            {"side_panel", "wind_value"},
                                                                            {"side_panel", "wind_more"},
                                                                            {"side_panel", "btn_macros"}});
                                       })},
                 1500, &finished);
    ASSERT_TRUE(finished);
    EXPECT_GT(windPixels, 0);
    EXPECT_EQ(differing, 0);
}

}  // namespace

namespace {

sf::FloatRect windowRectOf(const KivaApplication& app, const std::string& name) {
    // A missing window is reported and gives an empty rectangle, so the negative index is not used
    // to reach into the list.
    const int i = findWindowIndex(app.runtime, name);
    EXPECT_GE(i, 0) << name;
    return i < 0 ? sf::FloatRect() : app.runtime.windows[static_cast<std::size_t>(i)].rect;
}

// The pixels of each window's whole rectangle, outline included, and two
// pixels around it that differ between two frames; the first one found
// goes to `where`.
int differingWindowPixels(const KivaApplication& app, const sf::Image& a, const sf::Image& b,
                          std::initializer_list<const char*> windows, std::string& where) {
    // Adds up the differences over the windows. Where two windows overlap, a pixel inside both
    // rectangles is counted twice, which does no harm to a comparison with zero.
    int differing = 0;
    for (const char* name : windows) {
        const sf::FloatRect r = windowRectOf(app, name);
        // Rounds outwards and adds two pixels, then keeps to the picture. A window from 100.4 to
        // 150.4 is read from 98 up to, but not including, 153. The limits come from `a`, so both
        // pictures must have the same size: getPixel does not check its coordinates.
        const int left = std::max(static_cast<int>(std::floor(r.left)) - 2, 0);
        const int top = std::max(static_cast<int>(std::floor(r.top)) - 2, 0);
        const int right = std::min(static_cast<int>(std::ceil(r.left + r.width)) + 2, static_cast<int>(a.getSize().x));
        const int bottom = std::min(static_cast<int>(std::ceil(r.top + r.height)) + 2, static_cast<int>(a.getSize().y));
        for (int y = top; y < bottom; ++y)
            for (int x = left; x < right; ++x) {
                const sf::Color p = a.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                const sf::Color q = b.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                if (p == q) continue;
                // Counts and tests in one go: the old value is 0 only for the first difference.
                // With no difference `where` keeps what it held.
                if (differing++ == 0)
                    where = std::string(name) + " at " + std::to_string(x) + "," + std::to_string(y) + ": (" +
                            std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) +
                            ") through the image, (" + std::to_string(q.r) + "," + std::to_string(q.g) + "," +
                            std::to_string(q.b) + ") drawn straight";
            }
    }
    return differing;
}

// A left-button drag by window events: press, one move, release.
void dragBy(KivaApplication& app, sf::Vector2i from, sf::Vector2i by) {
    // The last argument holds the button down, so that the release comes from releaseAt, after the
    // move.
    pressAt(app, from.x, from.y, false);
    movePointerTo(app, from.x + by.x, from.y + by.y);
    releaseAt(app, from.x + by.x, from.y + by.y);
}

}  // namespace

// The bag, the worn items and the stats windows, each with a title bar over
// the top of its outline, compared whole through their images and drawn
// straight: as opened, with the focus moved, with the bag dragged over the
// stats window, and with the stats window raised over the bag.
TEST_F(StatsWindowApp, WholeWindowsThroughTheirImagesMatchThemDrawnStraight) {
    // A layout to compare, reached by one action. The cases run in one session, so each starts
    // from what the one before it left behind and their order matters.
    struct Case {
        const char* name;
        const char* focused;  // the window the step leaves focused
        AppStep step;
    };
    // The first case does nothing: the bag was opened last and so has the focus already.
    const std::vector<Case> cases = {
        {"as opened", "bag", [](KivaApplication&) { return true; }},
        {"stats focused", "stats",
         [](KivaApplication& app) {
             const sf::Vector2i at = centreOfZone(app, "stats", "title_bar");
             pressAt(app, at.x, at.y);
             return true;
         }},
        {"bag dragged over stats", "bag",
         [](KivaApplication& app) {
             // The shift is the target minus the present place, which puts the bag's corner 60 px
             // right of and 50 px below that of the stats. With the stats at 100,80 and the bag at
             // 500,300 it is -340,-170, and the bag lands at 160,130.
             const sf::FloatRect bag = windowRectOf(app, "bag"), stats = windowRectOf(app, "stats");
             const sf::Vector2i by(static_cast<int>(stats.left + 60.f - bag.left),
                                   static_cast<int>(stats.top + 50.f - bag.top));
             // Dragging by the title bar also presses the bag, which is why this case expects the
             // focus there.
             dragBy(app, centreOfZone(app, "bag", "title_bar"), by);
             return true;
         }},
        {"stats raised over the bag", "stats",
         [](KivaApplication& app) {
             // The point lies 20 px in and 10 px down, left of and above the corner of the bag
             // lying on top, so the press reaches the stats window and not the bag.
             const sf::FloatRect stats = windowRectOf(app, "stats");
             pressAt(app, static_cast<int>(stats.left + 20.f), static_cast<int>(stats.top + 10.f));
             return true;
         }},
    };
    // What the steps saw, kept for the checks after the script. The start values all count as
    // failures, so a case that was not measured cannot pass.
    struct Seen {
        int differing = -1;
        std::string where;
        bool focused = false;
        bool overlapping = false;
    };
    std::vector<Seen> seen(cases.size());
    const auto ready = [](KivaApplication& app) {
        return isWindowOpen(app.runtime, "stats") && isWindowOpen(app.runtime, "bag") &&
               isWindowOpen(app.runtime, "equip") && app.game.commandState.bagLoaded && refreshesShown(app) &&
               imagesSettled(app);
    };
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.stats; },
        pressSidePanel("btn_stats"), pressSidePanel("btn_equip"), pressSidePanel("btn_bag")};
    sf::Image cached;
    // Adds four steps for each case: the action, a wait for the images to settle, a picture
    // through the images, and one drawn straight.
    for (std::size_t i = 0; i < cases.size(); ++i) {
        steps.push_back(cases[i].step);
        steps.push_back(ready);
        // The index is captured by value, since the loop is over when the step runs. `cached` can
        // be shared by the cases because their steps run one after another.
        steps.push_back([&, i](KivaApplication& app) {
            cached = screenshot(app, std::string("whole_windows_cached_") + std::to_string(i) + ".png");
            const int focused = app.runtime.focusedWindow;
            // The first test keeps two negative indices, no focused window and no window found,
            // from passing as a match.
            seen[i].focused = focused >= 0 && focused == findWindowIndex(app.runtime, cases[i].focused);
            seen[i].overlapping = windowRectOf(app, "bag").intersects(windowRectOf(app, "stats"));
            // Switched off only after the picture, so the next step's frame is the first one drawn
            // straight.
            setUiSurfaceDrawCache(false);
            return true;
        });
        steps.push_back([&, i](KivaApplication& app) {
            const sf::Image direct = screenshot(app, std::string("whole_windows_direct_") + std::to_string(i) + ".png");
            // On again before the next case, whose `ready` step then waits for the images to
            // settle.
            setUiSurfaceDrawCache(true);
            seen[i].differing = differingWindowPixels(app, cached, direct, {"bag", "equip", "stats"}, seen[i].where);
            return true;
        });
    }
    bool finished = false;
    runAppScript(steps, 3000, &finished);
    ASSERT_TRUE(finished);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_TRUE(seen[i].focused) << cases[i].name;
        EXPECT_EQ(seen[i].differing, 0) << cases[i].name << ": " << seen[i].where;
    }
    // The indices follow the order of the cases. These checks make sure that the drag really put
    // one window over the other; without an overlap the last two cases would test no more than the
    // first.
    EXPECT_FALSE(seen[0].overlapping);
    EXPECT_TRUE(seen[2].overlapping);
    EXPECT_TRUE(seen[3].overlapping);
}

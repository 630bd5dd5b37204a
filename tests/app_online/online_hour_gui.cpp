// The README's online hour against the project's own peer: the scenario file
// tavri_peer plays (tests/net/peer/online_hour.txt), served on a loopback
// port, and the running client with the demo profile walking through it as
// a newcomer does: stats, bag, worn items and spells; chat in every tab; the
// trader's showcase and a listing; the merchant's two pages and his shop;
// the pile on the ground; the wolf that bites back, the death and the rise;
// friends, a team, buffs and the magic eye.
#include "app/application.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_send.hpp"
#include "game/core/window_types.hpp"
#include "game/features/friends_state.hpp"
#include "game/spells/spell_services.hpp"
#include "support/scenario_peer.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/ui_table_view.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "world/player_stats.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

class OnlineHour : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        PeerScenario scenario;
        ASSERT_TRUE(loadPeerScenario(defaultPeerScenarioPath(), scenario, error)) << error;
        peer = std::make_unique<ScenarioPeer>(scenario);
        ASSERT_GT(peer->port(), 0);
    }

    // Signed in as Hero, once the entry's own requests are answered.
    std::vector<AppStep> enter() {
        return {[this](KivaApplication& app) {
                    if (!app.mapImagesReady) return false;
                    setVisSizeX(10);
                    setVisSizeY(10);
                    // The README's sign-in: demo / demo, then Hero from the list.
                    app.signIn.accountName = "demo";
                    app.signIn.password = "demo";
                    app.signIn.characters = {KivaAccountCharacter{"Hero", "127.0.0.1", "demo", peer->port()}};
                    app.signIn.selectedRow = 0;
                    app.screen = 1;
                    enterSelectedCharacter(app);
                    return true;
                },
                [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                [](KivaApplication& app) { return worldPollQuiet(app); }};
    }
    // The steps, then the client closes; every step must be done.
    void walk(std::vector<AppStep> more, int frames = 2400) {
        std::vector<AppStep> steps = enter();
        steps.insert(steps.end(), more.begin(), more.end());
        bool done = false;
        EXPECT_EQ(runAppScript(steps, frames, &done), 0);
        setDrawnTextObserver({});
        EXPECT_TRUE(done);
        EXPECT_TRUE(peer->wire().frameErrors().empty());
    }
    // Request lines that start so, without their line end.
    std::vector<std::string> sent(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const std::string& l : peer->wire().lines())
            if (l.rfind(prefix, 0) == 0) out.push_back(l.substr(0, l.size() - 2));
        return out;
    }
    bool wasSent(const std::string& line) const {
        const auto lines = sent(line);
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }

    static AppStep press(const char* window, const char* zone) {
        return [=](KivaApplication& app) {
            const sf::Vector2i at = centreOfZone(app, window, zone);
            pressAt(app, at.x, at.y);
            return true;
        };
    }
    // Two steps: the texts the next frame draws inside the window go to `out`.
    static std::vector<AppStep> textsOf(const std::string& window, std::vector<std::string>& out) {
        auto drawn = std::make_shared<std::vector<std::pair<std::string, sf::FloatRect>>>();
        return {[drawn](KivaApplication&) {
                    // Every surface draws its texts each frame: the next frame's texts are all the screen shows.
                    setUiSurfaceDrawCache(false);
                    drawn->clear();
                    setDrawnTextObserver([drawn](std::string_view text, const sf::FloatRect& at) {
                        drawn->emplace_back(std::string(text), at);
                    });
                    return true;
                },
                [drawn, window, &out](KivaApplication& app) {
                    setDrawnTextObserver({});
                    setUiSurfaceDrawCache(true);
                    std::vector<KivaUiOpenSurface> surfaces;
                    collectOpenSurfaces(app.runtime, surfaces);
                    for (const KivaUiOpenSurface& s : surfaces)
                        if (s.window && s.window->system_name == window)
                            for (const auto& [text, at] : *drawn)
                                if (s.rect.intersects(at)) out.push_back(text);
                    return true;
                }};
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }
    // Presses the first row of a window's table.
    static AppStep pressFirstRow(const char* window, const char* zone) {
        return [=](KivaApplication& app) {
            const KivaUiWindowDefinition* w = findWindowDefinition(app.runtime, window);
            const KivaUiZoneDefinition* z = findZoneByName(app.runtime, window, zone, nullptr);
            EXPECT_TRUE(w && z) << window << "/" << zone;
            if (!w || !z) return true;
            KivaUiTableLayout layout;
            buildTableContentLayout(layout, app.uiDrawContext, *w, *z, zoneRectOf(app, window, zone), nullptr);
            const sf::FloatRect& t = layout.tableRect;
            pressAt(app, static_cast<int>(t.left + 20.f),
                    static_cast<int>(t.top + tableHeaderArea(layout.view) + layout.view.style.rowHeight / 2.f));
            return true;
        };
    }

    std::unique_ptr<ScenarioPeer> peer;
};

// The side panel's buttons open the stats, the bag, the worn items and the
// spellbook; each shows what the peer's scenario holds, and a known spell is
// named after the item the peer sends with it.
TEST_F(OnlineHour, StatsBagWornItemsAndSpellsShowWhatThePeerHolds) {
    std::vector<std::string> book;
    KivaPlayerStats stats;
    std::vector<AppStep> steps = {press("side_panel", "btn_stats"),
                                  [&](KivaApplication& app) {
                                      if (!isWindowOpen(app.runtime, "stats") || !app.world.stats) return false;
                                      stats = *app.world.stats;
                                      return true;
                                  },
                                  press("side_panel", "btn_bag"),
                                  [](KivaApplication& app) { return app.playerItems.bag[0].StdIdx > 0; }};
    steps.push_back(press("side_panel", "btn_book"));
    steps.push_back([](KivaApplication& app) {
        return isWindowOpen(app.runtime, "spellbook") && app.game.knownSpells.spells.size() == 5;
    });
    for (AppStep& s : textsOf("spellbook", book)) steps.push_back(std::move(s));
    KivaItemInstance ore, potions, sword;
    steps.push_back([&](KivaApplication& app) {
        ore = app.playerItems.bag[0];
        potions = app.playerItems.bag[2];
        sword = app.playerItems.equipment[2];
        return true;
    });
    walk(steps);
    EXPECT_TRUE(wasSent("ST"));
    EXPECT_TRUE(wasSent("KS"));
    EXPECT_EQ(stats.values[kStatLevel], 7);
    EXPECT_EQ(stats.values[kStatStrength], 12);
    EXPECT_EQ(stats.values[kStatHp], 150);
    EXPECT_EQ(stats.Guild, "Ночные совы");
    ASSERT_GE(stats.perkChoices.size(), 1u);
    EXPECT_EQ(stats.perkChoices[0], 1);
    EXPECT_EQ(ore.StdIdx, 7);
    EXPECT_EQ(ore.Count, 12);
    EXPECT_EQ(potions.StdIdx, 6);
    EXPECT_EQ(potions.Count, 5);
    EXPECT_EQ(sword.StdIdx, 1);
    // The spells read as their own items, not as the ore or the bow.
    for (const char* name : {"Каменная кожа", "Молния", "Свет"})
        EXPECT_TRUE(has(book, name)) << name << " in " << ::testing::PrintToString(book);

    for (const char* name : {"Железная руда", "Охотничий лук", "Кирка"}) EXPECT_FALSE(has(book, name)) << name;
}

}  // namespace

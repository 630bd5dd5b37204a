#pragma once
// The running client signed in to a loopback game server with the demo
// root's own interface profile (bag, equipment, ground and depot windows),
// for the item command tests.
#include "app/application.hpp"
#include "demo/demo_registry.hpp"
#include "game/items/item_actions.hpp"
#include "net/world_peer_fixture.hpp"
#include "render/status_feed.hpp"
#include "support/wire_peer.hpp"
#include "world/item_catalog.hpp"
#include "world/open_container.hpp"

#include "app_script.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace tavri::test {

class ItemsApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        peer.setReply("VB", PeerReply::ofText("0\r\n"));  // an empty bag
    }

    // Signs in, runs `body` in one frame, then the client closes.
    void inGame(const std::function<void(KivaApplication&)>& body, std::vector<AppStep> more = {}) {
        std::vector<AppStep> steps = {[this](KivaApplication& app) {
                                          if (!app.mapImagesReady) return false;
                                          signInAsHero(app, peer.port());
                                          return true;
                                      },
                                      [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                                      [&](KivaApplication& app) {
                                          if (!worldPollQuiet(app)) return false;  // its lines are not the body's
                                          body(app);
                                          return true;
                                      }};
        steps.insert(steps.end(), more.begin(), more.end());
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
        EXPECT_TRUE(done);
        EXPECT_TRUE(peer.frameErrors().empty());
    }

    // Request lines sent from now on, less the world poller's.
    void mark() { marked = peer.lines().size(); }
    std::vector<std::string> sentSinceMark() const {
        const auto all = peer.lines();
        std::vector<std::string> out;
        for (std::size_t i = std::min(marked, all.size()); i < all.size(); ++i)
            out.push_back(all[i].substr(0, all[i].size() - 2));  // without CR LF
        return withoutWorldPolls(std::move(out));
    }
    // The lines without those of the given codes: the background sender's
    // refreshes go out from its own thread at any moment.
    static std::vector<std::string> without(std::vector<std::string> sent,
                                            std::initializer_list<std::string_view> codes) {
        std::erase_if(sent, [&](const std::string& line) {
            return std::any_of(codes.begin(), codes.end(),
                               [&](std::string_view code) { return line.rfind(code, 0) == 0; });
        });
        return sent;
    }
    // How many lines of `code` went out since the mark.
    std::size_t sentSinceMarkOf(std::string_view code) const {
        const std::vector<std::string> sent = sentSinceMark();
        return static_cast<std::size_t>(
            std::count_if(sent.begin(), sent.end(), [&](const std::string& line) { return line.rfind(code, 0) == 0; }));
    }
    static std::string lastNoticeOf(const KivaApplication& app) {
        return app.statusFeed.lines.empty() ? std::string() : app.statusFeed.lines.back().text;
    }
    // An empty container of `kind` open at the player's cell, 86,63.
    static void openContainerAt(KivaApplication& app, int kind, std::size_t cells) {
        KivaOpenContainer& c = app.world.openContainer;
        c = KivaOpenContainer{};
        c.open = 1;
        c.kind = kind;
        c.x = 86;
        c.y = 63;
        c.items.assign(cells, KivaItemInstance{});
    }
    static KivaItemInstance item(int index, int count, int countMax = 0) {
        KivaItemInstance i;
        i.StdIdx = index;
        i.Count = count;
        i.CountMax = countMax;
        return i;
    }
    // A wearable catalog item without stat requirements.
    static int wearableIndex(const KivaApplication& app) {
        for (const KivaItemCatalogEntry& e : app.itemCatalog->entries) {
            if (!itemCatalogEntryExists(e) || e.index < 1 || e.fields[kItemOnMan] >= kEquipSlotCount) continue;
            bool free = true;
            for (int i = 0; i < kItemUseStatCount; ++i) free = free && e.fields[kItemUseStatFirst + i] == 0;
            if (free) return e.index;
        }
        return 0;
    }

    WirePeer peer;
    std::size_t marked = 0;
};

}  // namespace tavri::test

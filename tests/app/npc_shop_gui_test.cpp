// A merchant in the running client against a loopback game server: a press
// on the character asks for its page (GT), the trade answer asks for the
// goods (VA) and ends the dialogue, and the shop grid shows each good with
// its price.
#include "app/walking.hpp"
#include "demo/demo_registry.hpp"
#include "game/commands/text_variable.hpp"
#include "game/core/window_types.hpp"
#include "net/world_peer_fixture.hpp"
#include "platform/code_pages.hpp"
#include "support/wire_peer.hpp"
#include "base/settings.hpp"
#include "ui/runtime/npc_talk_layout.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "widgets/fonts.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>

using namespace tavri::test;

namespace {

// Plays a conversation with a merchant from canned server replies and checks it on the screen, in
// the client's dialogue state and in the lines the server received. The fixture sets the replies
// before a test body runs. Each test then gives runAppScript a list of steps: a step that returns
// false is run again later, one that returns true hands over to the next. Steps store texts,
// rectangles and pictures in locals of the test, so the checks after the script first make sure
// that it finished. Page text goes out as CP1251 and is compared in the client as UTF-8.
std::string cp1251Text(const std::string& utf8) { return utf8ToCp1251(utf8.data(), utf8.size()); }

class NpcShopApp : public DemoRootAppTest {
protected:
    // A failed ASSERT leaves SetUp before the replies are set, and gtest then skips the test body.
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        // Hero enters at (86, 63), on the same row as the merchant at (90, 63) and four cells west
        // of him.
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        // After the speaker come five line fields, three of them empty, then each answer with its
        // number. The empty fields matter to the test: the page text must come out as two lines,
        // not five.
        peer.setReply("GT",
                      PeerReply::ofText(cp1251Text("Кузнец;Чего надо?;;Кую мечи;;;Торговать;20;Пока;0") + "\r\n"));
        // Four numbers make two goods, so the grid check expects a price in the first two cells
        // and none in the third.
        peer.setReply("VA", PeerReply::ofText("5:100:7:250\r\n"));
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    // The point of the answers zone that the dialogue reads as `answer`.
    static std::optional<sf::Vector2i> answerPoint(const KivaApplication& app, int answer) {
        // The point is found by asking the dialogue's own layout and hit test, so it follows a
        // change of font or spacing. The zone's rectangle gives the place on screen, its
        // definition gives the layout its rules.
        const sf::FloatRect rect = zoneRectOf(app, "npc_talk", "answers");
        const KivaUiZoneDefinition* zone = nullptr;
        for (const KivaUiWindowDefinition& w : app.runtime.profile.windows)
            if (w.system_name == "npc_talk")
                for (const KivaUiZoneDefinition& z : w.zones)
                    if (z.system_name == "answers") zone = &z;
        if (!zone || rect.height <= 0.f) return std::nullopt;
        const sf::Font* font =
            app.runtime.fonts ? fontByNameStr(*app.runtime.fonts, zone->font_id.empty() ? "default" : zone->font_id)
                              : nullptr;
        // Rows are tested at their middle, from the top down. If row 10 is the first to read as
        // the answer, 10.5 was tested and the point returned is 11 pixels below the zone's top,
        // one row past the answer's edge. Zone rows are taken as content rows, which holds while
        // the list is not scrolled.
        const KivaUiNpcAnswerLayout layout = layoutNpcTalkAnswers(app.game.npcTalk.answers, *zone, rect.width, font);
        for (int y = 0; y < static_cast<int>(rect.height); ++y)
            if (npcAnswerAtContentY(layout, static_cast<float>(y) + 0.5f) == answer)
                return sf::Vector2i(static_cast<int>(rect.left + 20.f), static_cast<int>(rect.top) + y + 1);
        return std::nullopt;
    }
    std::size_t sent(const std::string& line) const {
        // The peer's log keeps the line ends, so "\r\n" is added before the comparison, and only a
        // whole line counts.
        const auto lines = peer.lines();
        return static_cast<std::size_t>(std::count(lines.begin(), lines.end(), line + "\r\n"));
    }
    WirePeer peer;
};

// The dialogue window shows who speaks and the page's lines over the answers.
TEST_F(NpcShopApp, TheDialogueShowsTheSpeakerAndThePage) {
    std::vector<std::pair<std::string, sf::FloatRect>> drawn;
    sf::FloatRect talk;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                  [](KivaApplication& app) {
                      pressNpcAt(app, 90, 63);
                      return true;
                  },
                  [&](KivaApplication& app) {
                      if (!isWindowTypeOpen(app.runtime, KivaUiWindowType::npc_talk)) return false;
                      // Every surface draws its texts each frame: the next frame's texts are all the screen shows.
                      setUiSurfaceDrawCache(false);
                      // The observer writes into `drawn`, a local of this test, so it has to be
                      // taken off before the test returns.
                      setDrawnTextObserver([&](std::string_view text, const sf::FloatRect& at) {
                          drawn.emplace_back(std::string(text), at);
                      });
                      return true;
                  },
                  [&](KivaApplication& app) {
                      // Taken off before anything else, so that `drawn` stops growing while the
                      // window's rectangle is looked up.
                      setDrawnTextObserver({});
                      std::vector<KivaUiOpenSurface> surfaces;
                      collectOpenSurfaces(app.runtime, surfaces);
                      for (const KivaUiOpenSurface& s : surfaces)
                          if (s.window && s.window->system_name == "npc_talk") talk = s.rect;
                      return true;
                  }},
                 1500, &finished);
    // Repeated here for a script that stopped before its last step. It stands ahead of the ASSERT,
    // which would return with the observer still set.
    setDrawnTextObserver({});
    ASSERT_TRUE(finished);
    ASSERT_GT(talk.width, 0.f);
    // The line break after each text keeps a search from matching across two neighbouring texts.
    std::string inWindow;
    for (const auto& [text, at] : drawn)
        if (talk.intersects(at)) inWindow += text + "\n";
    for (const char* line : {"Кузнец", "Чего надо?", "Кую мечи", "Торговать"})
        EXPECT_NE(inWindow.find(line), std::string::npos) << line << " in:\n" << inWindow;
}

TEST_F(NpcShopApp, TheTradeAnswerOpensTheShopWithItsGoodsAndPrices) {
    sf::Image shot;
    sf::FloatRect goods;
    std::optional<std::string> pageText;
    bool finished = false;
    runAppScript({signInWithViewStep(peer.port()),
                  [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                  [&](KivaApplication& app) {
                      pressNpcAt(app, 90, 63);
                      return true;
                  },
                  [](KivaApplication& app) { return isWindowTypeOpen(app.runtime, KivaUiWindowType::npc_talk); },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      // Read before the press, because opening the shop clears the page's
                      // variables. Answer 0 is the first on the page, "Торговать".
                      pageText = textVariable(app.game, "NpcTalk.Text");
                      const auto at = answerPoint(app, 0);
                      EXPECT_TRUE(at.has_value());
                      if (at) pressAt(app, at->x, at->y);
                      return true;
                  },
                  [](KivaApplication& app) { return isWindowTypeOpen(app.runtime, KivaUiWindowType::npc_shop); },
                  [](KivaApplication&) { return true; },
                  [&](KivaApplication& app) {
                      goods = zoneRectOf(app, "npc_shop", "shop_goods");
                      shot = screenshot(app, "npc_shop_goods.png");
                      // The shop ends the dialogue: its page is gone, its character's cell kept.
                      EXPECT_FALSE(isWindowTypeOpen(app.runtime, KivaUiWindowType::npc_talk));
                      EXPECT_FALSE(app.game.npcTalk.dialogueOpen);
                      EXPECT_EQ(textVariable(app.game, "NpcTalk.Name"), std::nullopt);
                      EXPECT_EQ(textVariable(app.game, "NpcTalk.Text"), std::nullopt);
                      EXPECT_TRUE(app.game.npcTalk.answers.empty());
                      EXPECT_EQ(app.game.npcTalk.npcCellX, 90);
                      EXPECT_EQ(app.game.npcTalk.npcCellY, 63);
                      return true;
                  }},
                 1500, &finished);
    ASSERT_TRUE(finished);
    // Exactly one is wanted: zero means the press was lost, two that it was taken twice.
    EXPECT_EQ(sent("GT90:63:1:1:0:"), 1u);
    EXPECT_EQ(sent("VA90:63"), 1u);
    // The page's lines as its text zone reads them: the empty ones left out.
    EXPECT_EQ(pageText, "Чего надо?\nКую мечи");
    ASSERT_GT(goods.width, 0.f);
    // The price labels of the two goods along the bottom of their cells, none in the third.
    const float cell = goods.width / 6.f, rowHeight = goods.height / 5.f;
    // The grid is six columns by five rows, and the bottom 16 pixels of a top-row cell are
    // searched for the label's gold. In a grid 240 wide a cell is 40, so column 1 covers 40 to 79
    // from the left edge.
    auto cellHasPrice = [&](int column) {
        const int x0 = static_cast<int>(goods.left + cell * static_cast<float>(column));
        const int y0 = static_cast<int>(goods.top + rowHeight - 16.f);
        for (int y = y0; y < y0 + 16; ++y)
            for (int x = x0; x < x0 + static_cast<int>(cell); ++x)
                if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), sf::Color(255, 215, 90),
                         40))
                    return true;
        return false;
    };
    EXPECT_TRUE(cellHasPrice(0));
    EXPECT_TRUE(cellHasPrice(1));
    // The empty cell shows that the gold is not part of the grid's own picture, without which the
    // two checks above would prove little.
    EXPECT_FALSE(cellHasPrice(2));
}

}  // namespace

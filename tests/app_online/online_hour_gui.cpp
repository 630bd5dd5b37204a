// The README's online hour against the project's own peer: the scenario file
// tavri_peer plays (tests/net/peer/online_hour.txt), served on a loopback
// port, and the running client with the demo profile walking through it as
// a newcomer does: stats, bag, worn items and spells; chat in every tab; the
// trader's showcase and a listing; the merchant's two pages and his shop;
// the pile on the ground; the wolf that bites back, the death and the rise;
// friends, a team, buffs and the magic eye.
#include "app/application.hpp"
#include "base/colour_table.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_layout.hpp"
#include "game/chat/chat_state.hpp"
#include "game/core/window_types.hpp"
#include "game/features/friends_state.hpp"
#include "game/features/npc_shop_commands.hpp"
#include "game/features/team_state.hpp"
#include "game/features/trade_state.hpp"
#include "game/spells/spell_services.hpp"
#include "support/scenario_peer.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/drawn_text_observer.hpp"
#include "world/player_stats.hpp"

#include "app_script.hpp"
#include "chat_inputs.hpp"
#include "table_row_press.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// The centre of a cell of the bag window's grid (six by five).
sf::Vector2i bagCellCentre(const KivaApplication& app, int slot) {
    const sf::FloatRect r = zoneRectOf(app, "bag", "bag_items");
    const float w = r.width / 6.f, h = r.height / 5.f;
    return {static_cast<int>(r.left + w * static_cast<float>(slot % 6) + w / 2.f),
            static_cast<int>(r.top + h * static_cast<float>(slot / 6) + h / 2.f)};
}

// A bag cell's thing pressed, carried and let go over `to`.
void dragFromBagTo(KivaApplication& app, int slot, sf::Vector2i to) {
    const sf::Vector2i from = bagCellCentre(app, slot);
    pressAt(app, from.x, from.y, false);
    sf::Event e;
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = from.x + 10;
    e.mouseMove.y = from.y + 10;
    sendEvent(app, e);
    e.mouseMove.x = to.x;
    e.mouseMove.y = to.y;
    sendEvent(app, e);
    releaseAt(app, to.x, to.y);
}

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
        std::string requests;
        for (const std::string& l : withoutWorldPolls(peer->wire().lines()))
            requests += l.substr(0, l.size() - 2) + " ";
        EXPECT_TRUE(done) << "the peer received: " << requests;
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
    // A press on the chat window's tab (0 all, 1 global, 2 guild, 3 team, 4 private, 5 battle).
    static void pressChatTab(KivaApplication& app, int tab) {
        const KivaChatLayout l = chatLayout(app);
        pressAt(app, static_cast<int>(l.zoneRect.left + (static_cast<float>(tab) + 0.5f) * l.tabWidth),
                static_cast<int>(l.tabsRect.top + l.tabsRect.height / 2.f));
    }
    // The tab pressed, its composer pressed and the text typed, as a player does.
    static void typeIntoChat(KivaApplication& app, int tab, const std::string& text) {
        pressChatTab(app, tab);
        typeIntoChatInput(app, text);
    }
    static bool has(const std::vector<std::string>& texts, const std::string& text) {
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(text) != std::string::npos; });
    }

    std::unique_ptr<ScenarioPeer> peer;
};

// The side panel's buttons open the stats, the bag, the worn items and the
// spellbook; each shows what the peer's scenario holds, and a known spell is
// named after the item the peer sends with it.
TEST_F(OnlineHour, StatsBagWornItemsAndSpellsShowWhatThePeerHolds) {
    std::vector<std::string> book, level, split;
    KivaPlayerStats stats;
    std::vector<AppStep> steps = {press("side_panel", "btn_stats"), [&](KivaApplication& app) {
                                      if (!isWindowOpen(app.runtime, "stats") || !app.world.stats) return false;
                                      stats = *app.world.stats;
                                      return true;
                                  }};
    for (AppStep& s : drawnTextsOf("stats", level, "stats_level")) steps.push_back(std::move(s));
    steps.push_back(press("side_panel", "btn_bag"));
    steps.push_back([](KivaApplication& app) { return app.playerItems.bag[0].StdIdx > 0; });
    steps.push_back(press("side_panel", "btn_book"));
    steps.push_back([](KivaApplication& app) {
        return isWindowOpen(app.runtime, "spellbook") && app.game.knownSpells.spells.size() == 5;
    });
    for (AppStep& s : drawnTextsOf("spellbook", book)) steps.push_back(std::move(s));
    KivaItemInstance ore, potions, sword;
    steps.push_back([&](KivaApplication& app) {
        ore = app.playerItems.bag[0];
        potions = app.playerItems.bag[2];
        sword = app.playerItems.equipment[2];
        return true;
    });
    // The first ore stack dragged onto the second: the split window asks how
    // many move, and its OK moves them.
    steps.push_back([](KivaApplication& app) {
        if (!worldPollQuiet(app)) return false;
        dragFromBagTo(app, 0, bagCellCentre(app, 1));
        return isWindowOpen(app.runtime, "stack_split");
    });
    for (AppStep& s : drawnTextsOf("stack_split", split)) steps.push_back(std::move(s));
    steps.push_back(press("stack_split", "btn_split_ok"));
    std::array<int, 2> oreAfterSplit{};
    steps.push_back([&](KivaApplication& app) {
        const auto& bag = app.playerItems.bag;
        oreAfterSplit = {bag[0].StdIdx > 0 ? bag[0].Count : 0, bag[1].Count};
        return app.playerItems.bag[1].Count > 8 && !isWindowOpen(app.runtime, "stack_split");
    });
    // The leather armour in bag slot 3 dragged onto the equipment window.
    steps.push_back(press("side_panel", "btn_equip"));
    steps.push_back([](KivaApplication& app) {
        if (!isWindowOpen(app.runtime, "equip") || !worldPollQuiet(app)) return false;
        dragFromBagTo(app, 3, centreOfZone(app, "equip", "wear_4"));
        return true;
    });
    steps.push_back([](KivaApplication& app) {
        return app.playerItems.equipment[6].StdIdx == 3 && app.playerItems.bag[3].StdIdx == 0;
    });
    walk(steps);
    EXPECT_TRUE(wasSent("ST"));
    EXPECT_TRUE(wasSent("KS"));
    EXPECT_TRUE(wasSent("DI3"));
    const std::vector<std::string> moves = sent("MB00:1:");
    ASSERT_EQ(moves.size(), 1u);
    EXPECT_EQ(oreAfterSplit[0] + oreAfterSplit[1], 20);
    EXPECT_EQ(moves.front(), "MB00:1:" + std::to_string(12 - oreAfterSplit[0]));
    EXPECT_EQ(stats.values[kStatLevel], 7);
    // The window shows the level the README promises, on a line of its own.
    EXPECT_TRUE(has(level, "Уровень")) << ::testing::PrintToString(level);
    EXPECT_TRUE(has(level, "7")) << ::testing::PrintToString(level);
    // All twelve onto eight: the line names what the target cell then holds.
    EXPECT_TRUE(has(split, "Останется")) << ::testing::PrintToString(split);
    EXPECT_TRUE(has(split, "В ячейке станет")) << ::testing::PrintToString(split);
    EXPECT_TRUE(has(split, "20")) << ::testing::PrintToString(split);
    EXPECT_FALSE(has(split, "Переместить")) << ::testing::PrintToString(split);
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

// Lines typed into the chat window's composer in the tabs the README names
// go out with the prefix the player's tab gives them and come back in their
// tabs: the global tab's line as the server's "tek sa" line, "/G" there after
// a second Enter, the team and private tabs' lines at once.
TEST_F(OnlineHour, ChatInEveryTabComesBack) {
    struct Case {
        KivaChatTab tab;
        const char* typed;
        int enters;  // a line leaving its tab's channel takes a second Enter
        const char* sent;
        KivaChatTab backIn;
        const char* shown;
    };
    const std::vector<Case> cases = {
        {1, "hello all", 1, "ACtek sa hello all0000", 1, "tek sa hello all"},
        {1, "/G guild news", 2, "GCguild news", 2, "[Hero] guild news"},
        {3, "team plan", 1, "CGteam plan", 3, "[Hero] team plan"},
        {4, "*Boris* psst", 1, "PC*Boris* psst", 4, "Привет, Hero!"},
    };
    std::vector<std::string> chat;
    std::vector<bool> sentAtFirstEnter;
    std::vector<AppStep> steps;
    for (const Case& c : cases)
        steps.push_back([&, c](KivaApplication& app) {
            typeIntoChat(app, c.tab, c.typed);
            pressKey(app, sf::Keyboard::Enter);
            sentAtFirstEnter.push_back(wasSent(c.sent));
            for (int i = 1; i < c.enters; ++i) pressKey(app, sf::Keyboard::Enter);
            return true;
        });
    steps.push_back([&](KivaApplication& app) {
        for (const Case& c : cases) {
            const auto& h = app.game.chat.history;
            if (!std::any_of(h.begin(), h.end(), [&](const KivaChatHistoryEntry& e) {
                    return e.channel == c.backIn && e.text.find(c.shown) != std::string::npos;
                }))
                return false;
        }
        return true;
    });
    // The chat window draws its lines through the client's text drawing.
    steps.push_back([&](KivaApplication& app) {
        pressChatTab(app, 0);
        recordDrawnTexts(app, chat);
        return true;
    });
    steps.push_back([](KivaApplication&) { return true; });
    walk(steps);
    for (const Case& c : cases) EXPECT_TRUE(wasSent(c.sent)) << c.sent;
    // The line leaving the global tab's channel waited for its second Enter.
    EXPECT_EQ(sentAtFirstEnter, (std::vector<bool>{true, false, true, true}));
    EXPECT_EQ(sent("GC").size(), 1u);
    // The first tab, all, shows the global line as it came back.
    EXPECT_TRUE(has(chat, "tek sa hello all")) << ::testing::PrintToString(chat);
}

// The trader two cells west: her showcase lists four things at prices with
// a Cyrillic note; buying one sends BT and brings it into the bag; the bow
// listed at 250 shows in the player's own showcase at that price.
TEST_F(OnlineHour, BuyingFromTheTradersShowcaseAndListingAnItem) {
    std::vector<std::string> showcase, own;
    // Ctrl held and a right press on the trader make her the target.
    std::vector<AppStep> steps = {[](KivaApplication& app) {
                                      app.runtime.input.modifierKeys = [] {
                                          KivaUiModifiers m;
                                          m.ctrl = true;
                                          return m;
                                      };
                                      const auto at = pixelOfCell(app, 84, 63);
                                      EXPECT_TRUE(at.has_value());
                                      if (at) pressAt(app, at->x, at->y, true, sf::Mouse::Right);
                                      app.runtime.input.modifierKeys = {};
                                      return true;
                                  },
                                  [](KivaApplication& app) { return app.world.attackTargetId == 1500; },
                                  press("side_panel", "btn_trade_other"),
                                  [](KivaApplication& app) { return app.game.trade.otherSlots[0].present; }};
    for (AppStep& s : drawnTextsOf("trade_other", showcase)) steps.push_back(std::move(s));
    steps.push_back(pressFirstTableRow("trade_other", "trade_items"));
    steps.push_back(press("trade_other", "btn_trade_buy"));
    steps.push_back([](KivaApplication& app) { return isWindowOpen(app.runtime, "trade_buy"); });
    steps.push_back(press("trade_buy", "btn_trade_buy_confirm"));
    steps.push_back([](KivaApplication& app) {
        return app.playerItems.bag[10].StdIdx == 9 && !app.game.trade.otherSlots[0].present;
    });
    // Listing: the hunting bow in bag slot 4, pressed in the own showcase's
    // bag grid (six by five), at 250.
    steps.push_back(press("side_panel", "btn_trade_own"));
    steps.push_back([](KivaApplication& app) {
        if (!isWindowOpen(app.runtime, "trade_own")) return false;
        const sf::FloatRect grid = zoneRectOf(app, "trade_own", "trade_bag");
        pressAt(app, static_cast<int>(grid.left + grid.width / 6.f * 4.5f),
                static_cast<int>(grid.top + grid.height / 5.f * 0.5f));
        return true;
    });
    steps.push_back([](KivaApplication& app) {
        if (!isWindowOpen(app.runtime, "trade_list")) return false;
        app.game.trade.listPrice = 250;
        return true;
    });
    steps.push_back(press("trade_list", "btn_trade_list"));
    steps.push_back([](KivaApplication& app) { return app.game.trade.ownSlots[0].present; });
    for (AppStep& s : drawnTextsOf("trade_own", own, "trade_items")) steps.push_back(std::move(s));
    walk(steps);
    EXPECT_TRUE(has(showcase, "Почти новый")) << ::testing::PrintToString(showcase);
    for (const char* price : {"300", "60", "150", "40"})
        EXPECT_TRUE(has(showcase, price)) << price << " in " << ::testing::PrintToString(showcase);
    EXPECT_TRUE(wasSent("SA1500"));
    EXPECT_TRUE(wasSent("BT500:0"));
    EXPECT_TRUE(wasSent("AS4:250"));
    // The own showcase shows what was listed, at its price, and nothing else.
    EXPECT_TRUE(has(own, "Охотничий")) << ::testing::PrintToString(own);
    EXPECT_TRUE(has(own, "250")) << ::testing::PrintToString(own);
    EXPECT_FALSE(has(own, "Кольцо удачи")) << ::testing::PrintToString(own);
}

// The merchant's marker, where the scenario puts it.
constexpr int kMarkerX = 90, kMarkerY = 66;

// A text line of the playfield's name colour in a screenshot: the columns it
// spans and how far the next name-coloured pixel in its rows lies on either
// side (`limit` when none does that close).
struct TagLineSpan {
    int left = -1, right = -1, gapLeft = 0, gapRight = 0;
};

// The line that holds name-coloured pixels nearest to column `x` between the
// rows `top` and `bottom`; letters of one line lie closer than `letterGap`.
TagLineSpan tagLineAt(const sf::Image& shot, int x, int top, int bottom, int letterGap, int limit) {
    const sf::Color name = kivaColour("playfield.name");
    const auto isName = [&](int px, int py) {
        return px >= 0 && py >= 0 && px < static_cast<int>(shot.getSize().x) &&
               py < static_cast<int>(shot.getSize().y) &&
               near(shot.getPixel(static_cast<unsigned>(px), static_cast<unsigned>(py)), name, 16);
    };
    // The rows of the text nearest to x.
    int rowTop = -1, rowBottom = -1;
    for (int py = top; py <= bottom; ++py)
        for (int px = x - letterGap; px <= x + letterGap; ++px)
            if (isName(px, py)) {
                if (rowTop < 0) rowTop = py;
                rowBottom = py;
            }
    TagLineSpan span;
    if (rowTop < 0) return span;
    const auto column = [&](int px) {
        for (int py = rowTop; py <= rowBottom; ++py)
            if (isName(px, py)) return true;
        return false;
    };
    int start = x;
    for (int d = 0; d <= letterGap; ++d) {
        if (column(x + d)) {
            start = x + d;
            break;
        }
        if (column(x - d)) {
            start = x - d;
            break;
        }
    }
    span.left = span.right = start;
    for (int gap = 0; gap < letterGap && span.left - gap - 1 >= 0;)
        if (column(span.left - gap - 1)) {
            span.left -= gap + 1;
            gap = 0;
        } else {
            ++gap;
        }
    for (int gap = 0; gap < letterGap;)
        if (column(span.right + gap + 1)) {
            span.right += gap + 1;
            gap = 0;
        } else {
            ++gap;
        }
    span.gapLeft = span.gapRight = limit;
    for (int d = 1; d < limit; ++d)
        if (column(span.left - d)) {
            span.gapLeft = d - 1;
            break;
        }
    for (int d = 1; d < limit; ++d)
        if (column(span.right + d)) {
            span.gapRight = d - 1;
            break;
        }
    return span;
}

// The merchant's marker is a word of its own and the wolf's name another:
// in the rows of each no other name stands within a cell of it.
TEST_F(OnlineHour, TheMerchantsMarkerAndTheWolfsNameReadApart) {
    sf::Image shot;
    std::optional<sf::Vector2i> wolf, marker, east;
    std::vector<AppStep> steps = {[](KivaApplication& app) {
                                      const auto& entities = app.world.snapshot.entities;
                                      return std::any_of(entities.begin(), entities.end(),
                                                         [](const KivaVrEntity& e) { return e.isNpcMarker; });
                                  },
                                  [](KivaApplication&) { return true; },
                                  [&](KivaApplication& app) {
                                      wolf = pixelOfCell(app, 88, 63);
                                      east = pixelOfCell(app, 89, 63);
                                      marker = pixelOfCell(app, kMarkerX, kMarkerY);
                                      shot = screenshot(app, "online_hour_marker.png");
                                      return true;
                                  }};
    walk(steps);
    ASSERT_TRUE(wolf && east && marker);
    const int side = east->x - wolf->x;
    ASSERT_GT(side, 8);
    // Tag letters stand a few pixels apart; a word of its own stands a cell off.
    const int letterGap = std::max(4, side / 3);
    // The wolf's name over his head; the marker's word over its cell's top.
    const TagLineSpan wolfName = tagLineAt(shot, wolf->x, wolf->y - 4 * side, wolf->y - side / 2, letterGap, side);
    const TagLineSpan word = tagLineAt(shot, marker->x, marker->y - 2 * side, marker->y, letterGap, side);
    ASSERT_GE(wolfName.left, 0) << "the wolf's name";
    ASSERT_GE(word.left, 0) << "the marker";
    EXPECT_GE(wolfName.gapRight, side) << "text right after the wolf's name";
    EXPECT_GE(word.gapLeft, side) << "text right before the marker";
    EXPECT_GE(word.gapRight, side) << "text right after the marker";
}

// The merchant's marker: a press opens his first page, "Дальше"
// the second, "Торговать" his shop with its goods and prices, and buying a
// potion sends BI.
TEST_F(OnlineHour, TheMerchantTalksTwoPagesThenSells) {
    std::vector<std::string> first, second;
    std::vector<AppStep> steps = {
        [](KivaApplication& app) {
            const auto at = pixelOfCell(app, kMarkerX, kMarkerY);
            EXPECT_TRUE(at.has_value());
            if (at) pressAt(app, at->x, at->y);
            return true;
        },
        [](KivaApplication& app) { return isWindowTypeOpen(app.runtime, KivaUiWindowType::npc_talk); }};
    for (AppStep& s : drawnTextsOf("npc_talk", first)) steps.push_back(std::move(s));
    steps.push_back([](KivaApplication& app) { return npcTalkSelect(app.game, 0); });  // "Дальше"
    for (AppStep& s : drawnTextsOf("npc_talk", second)) steps.push_back(std::move(s));
    steps.push_back([](KivaApplication& app) { return npcTalkSelect(app.game, 0); });  // "Торговать"
    KivaNpcTalkState shop;
    steps.push_back([&](KivaApplication& app) {
        if (!isWindowTypeOpen(app.runtime, KivaUiWindowType::npc_shop)) return false;
        shop = app.game.npcTalk;
        app.game.npcTalk.buyItem = 6;
        return app.runtime.commandDispatcher("game:shop_buy");
    });
    steps.push_back([](KivaApplication& app) { return app.playerItems.bag[9].StdIdx == 6; });
    walk(steps);
    EXPECT_TRUE(has(first, "Кузнец Ждан"));
    EXPECT_TRUE(has(first, "Добро пожаловать в мою кузню.")) << ::testing::PrintToString(first);
    EXPECT_TRUE(has(first, "Дальше"));
    EXPECT_TRUE(has(second, "Руду беру по пять золотых.")) << ::testing::PrintToString(second);
    const std::string cell = std::to_string(kMarkerX) + ":" + std::to_string(kMarkerY);
    EXPECT_EQ(sent("GT"), (std::vector<std::string>{"GT" + cell + ":1:1:0:", "GT" + cell + ":2:1:0:"}));
    EXPECT_EQ(shop.shopItems[2], 6);
    EXPECT_EQ(shop.shopPrices[2], 25);
    EXPECT_TRUE(wasSent("VA" + cell));
    EXPECT_FALSE(sent("BI" + cell).empty());
}

// A single press on the pile window's `cell`, once the window shows the pile.
AppStep pressPileCell(int cell) {
    return [cell](KivaApplication& app) {
        const KivaUiRuntime& rt = app.runtime;
        const KivaUiWindowDefinition* loot = nullptr;
        for (const KivaUiRuntimeWindow& w : rt.windows)
            if (w.open && w.definition && w.definition->type == KivaUiWindowType::ground_loot) loot = w.definition;
        if (!loot || !worldPollQuiet(app)) return false;
        const KivaUiZoneDefinition* panel = nullptr;
        for (const KivaUiZoneDefinition& z : loot->zones)
            if (z.kind == KivaUiZoneKind::ground_items) panel = &z;
        EXPECT_TRUE(panel);
        if (!panel) return true;
        const sf::FloatRect rect = zoneRectOf(app, loot->system_name, panel->system_name);
        const float w = rect.width / 6.f, h = rect.height / 5.f;
        pressAt(app, static_cast<int>(rect.left + w * (static_cast<float>(cell % 6) + 0.5f)),
                static_cast<int>(rect.top + h * (static_cast<float>(cell / 6) + 0.5f)));
        return true;
    };
}

// A press with the right button on the pile two cells south shows it; a
// single press on a thing takes it into the bag, and the emptied pile leaves
// the ground.
TEST_F(OnlineHour, LootingThePileOnTheGround) {
    bool pileShown = false;
    std::vector<AppStep> steps = {
        [&](KivaApplication& app) {
            pileShown = !app.world.snapshot.groundItems.empty();
            const auto at = pixelOfCell(app, 86, 65);
            EXPECT_TRUE(at.has_value());
            if (at) pressAt(app, at->x, at->y, true, sf::Mouse::Right);
            return true;
        },
        [](KivaApplication& app) {
            return isWindowTypeOpen(app.runtime, KivaUiWindowType::ground_loot) &&
                   app.world.openContainer.items.size() > 1 && app.world.openContainer.items[0].StdIdx == 9;
        },
        pressPileCell(0),
        [](KivaApplication& app) { return app.playerItems.bag[7].StdIdx == 9; },
        pressPileCell(1),
        [](KivaApplication& app) {
            return app.playerItems.bag[8].StdIdx == 6 && app.world.snapshot.groundItems.empty();
        }};
    walk(steps);
    EXPECT_TRUE(pileShown);
    EXPECT_TRUE(wasSent("VG86:65"));
    EXPECT_EQ(sent("GI86:65:0").size(), 1u);
    EXPECT_EQ(sent("GI86:65:1").size(), 1u);
}

// The wolf two cells east, taken as the target with the right button,
// bites back every world poll until the player falls; the restore window's
// button brings him back with full hit points.
TEST_F(OnlineHour, TheWolfFightsBackThePlayerDiesAndRises) {
    bool restoreShown = false, spellShown = false;
    std::vector<AppStep> steps = {[](KivaApplication& app) {
                                      const auto at = pixelOfCell(app, 88, 63);
                                      EXPECT_TRUE(at.has_value());
                                      if (at) pressAt(app, at->x, at->y, true, sf::Mouse::Right);
                                      return true;
                                  },
                                  // The spell's words said in the "all" tab with the wolf as the target.
                                  [&](KivaApplication& app) {
                                      if (app.world.attackTargetId != 2005) return false;
                                      typeIntoChat(app, 0, "ignis");
                                      pressKey(app, sf::Keyboard::Enter);
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      const auto& h = app.game.chat.battleHistory;  // the battle tab's lines
                                      spellShown = spellShown || std::any_of(h.begin(), h.end(), [](const auto& e) {
                                                       return e.text.find("ignis") != std::string::npos;
                                                   });
                                      if (app.world.walk.hp > 0) return false;
                                      restoreShown = isWindowTypeOpen(app.runtime, KivaUiWindowType::restore_player);
                                      return restoreShown;
                                  },
                                  press("restore_player", "btn_restore"),
                                  [](KivaApplication& app) {
                                      return app.world.walk.hp == 150 &&
                                             !isWindowTypeOpen(app.runtime, KivaUiWindowType::restore_player);
                                  }};
    walk(steps, 4000);
    EXPECT_TRUE(wasSent("SA2005"));
    EXPECT_TRUE(wasSent("ACignis2005"));
    EXPECT_TRUE(spellShown);
    EXPECT_TRUE(restoreShown);
    EXPECT_TRUE(wasSent("RS"));
    EXPECT_EQ(peer->hp(), 150);
}

// Opened long after sign-in, the friends window shows the list, then the
// news a few polls later: Аня comes online, Boris leaves (online names are
// drawn green); opened again, it reads the list as it stands now.
TEST_F(OnlineHour, FriendsOpenedLateSeeTheNewsAfterwards) {
    const auto online = [](const KivaApplication& app, const std::string& name) {
        for (const KivaFriendEntry& f : app.game.friends.entries)
            if (f.name == name) return std::optional<bool>(f.online);
        return std::optional<bool>();
    };
    // Each name's green pixels in the list as a frame shows it.
    using Greens = std::map<std::string, int>;
    auto drawn = std::make_shared<std::vector<std::pair<std::string, sf::FloatRect>>>();
    const auto watch = [drawn](KivaApplication&) {
        setUiSurfaceDrawCache(false);
        drawn->clear();
        setDrawnTextObserver(
            [drawn](std::string_view text, const sf::FloatRect& at) { drawn->emplace_back(std::string(text), at); });
        return true;
    };
    const auto greens = [drawn](KivaApplication& app, Greens& out, const char* file) {
        setDrawnTextObserver({});
        setUiSurfaceDrawCache(true);
        const sf::Image shot = screenshot(app, file);
        const sf::FloatRect list = zoneRectOf(app, "friends", "friends_list");
        for (const auto& [text, at] : *drawn) {
            if (!list.intersects(at) || (text != "Аня" && text != "Boris")) continue;
            int n = 0;
            for (int y = static_cast<int>(at.top); y < static_cast<int>(at.top + at.height) + 1; ++y)
                for (int x = static_cast<int>(at.left); x < static_cast<int>(at.left + at.width) + 1; ++x)
                    n += near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), sf::Color(50, 255, 50),
                              40);
            out[text] = n;
        }
        return true;
    };
    std::optional<bool> anyaAgain, borisAgain;
    Greens first, after;
    std::vector<AppStep> steps = {
        // Well past the polls the news once came with.
        [this](KivaApplication&) { return sent("VR").size() >= 12; },
        press("side_panel", "btn_friends"),
        [&](KivaApplication& app) {
            return isWindowOpen(app.runtime, "friends") && online(app, "Аня") == false &&
                   online(app, "Boris") == true && watch(app);
        },
        [&](KivaApplication& app) { return greens(app, first, "online_hour_friends_first.png"); },
        [&](KivaApplication& app) { return online(app, "Аня") == true && online(app, "Boris") == false && watch(app); },
        [&](KivaApplication& app) { return greens(app, after, "online_hour_friends_after.png"); },
        press("side_panel", "btn_friends"),
        [](KivaApplication& app) {
            if (isWindowOpen(app.runtime, "friends")) return false;
            app.game.friends.entries.clear();
            return true;
        },
        press("side_panel", "btn_friends"),
        [&](KivaApplication& app) {
            if (!isWindowOpen(app.runtime, "friends") || app.game.friends.entries.size() != 2) return false;
            anyaAgain = online(app, "Аня");
            borisAgain = online(app, "Boris");
            return true;
        }};
    walk(steps, 4000);
    EXPECT_EQ(anyaAgain, true);
    EXPECT_EQ(borisAgain, false);
    EXPECT_EQ(sent("FL").size(), 3u);  // entering, opening, opening again
    EXPECT_GT(first["Boris"], 10) << ::testing::PrintToString(first);
    EXPECT_EQ(first["Аня"], 0) << ::testing::PrintToString(first);
    EXPECT_GT(after["Аня"], 10) << ::testing::PrintToString(after);
    EXPECT_EQ(after["Boris"], 0) << ::testing::PrintToString(after);
}

// Friends come and go by the world polls' news, the trader joins a team
// made with her as the target, the first polls bring two buffs and "lux"
// said shows the magic eye's sightings.
TEST_F(OnlineHour, FriendsTeamBuffsAndTheMagicEye) {
    bool borisWasOnline = false;
    std::vector<AppStep> steps = {
        press("side_panel", "btn_friends"),
        [&](KivaApplication& app) {
            for (const KivaFriendEntry& f : app.game.friends.entries)
                if (f.name == "Boris" && f.online) borisWasOnline = true;
            return borisWasOnline;
        },
        [](KivaApplication& app) {
            app.world.attackTargetId = 1500;
            return app.runtime.commandDispatcher("game:team_create") &&
                   app.runtime.commandDispatcher("game:team_invite");
        },
        // Spell words are said in the "all" tab: the global one would send them as its own line.
        [](KivaApplication& app) {
            typeIntoChat(app, 0, "lux");
            pressKey(app, sf::Keyboard::Enter);
            return true;
        },
        [](KivaApplication& app) {
            const auto& members = app.game.team.members;
            const bool joined = std::find(members.begin(), members.end(), "Мирна") != members.end();
            const bool borisLeft = std::any_of(app.game.friends.entries.begin(), app.game.friends.entries.end(),
                                               [](const KivaFriendEntry& f) { return f.name == "Boris" && !f.online; });
            return joined && borisLeft && app.game.buffs.size() >= 2 && !app.game.magicEye.points.empty();
        }};
    walk(steps, 4000);
    EXPECT_TRUE(borisWasOnline);
    EXPECT_TRUE(wasSent("FL"));
    EXPECT_FALSE(sent("CT").empty());
    EXPECT_TRUE(wasSent("IP1500"));
    EXPECT_TRUE(wasSent("AClux1500"));
}

}  // namespace

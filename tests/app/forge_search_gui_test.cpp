// The forge window of the running client against a loopback game server:
// a forge tool opens it with the server's recipes, the search field takes a
// press and Cyrillic typing, a filter button and a row take presses, and the
// forging request carries the chosen recipe. Reopening keeps the filters and
// forgets the search. A press into the search takes the keys from the chat.
#include "demo/demo_registry.hpp"
#include "game/chat/chat_state.hpp"
#include "game/features/tool_use.hpp"
#include "net/world_peer_fixture.hpp"
#include "support/wire_peer.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/tooltip.hpp"

#include "app_script.hpp"

#include <SFML/Window/Mouse.hpp>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

class ForgeApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
        peer.setReply("VR", PeerReply::ofText(worldReplyText("", player(1001, "Hero", 86, 63)) + "\r\n"));
        peer.setReply("ST", PeerReply::ofText(statsReply(150, 50) + "\r\n"));
        // Five of item 8 in the first bag slot: the iron sword's materials.
        std::string bag = "8:78:5";
        for (int i = 1; i < 30; ++i) bag += "#0:1";
        peer.setReply("VB", PeerReply::ofText(bag + "\r\n"));
        peer.setReply("UM", PeerReply::ofText("Ok##1:2:3:8:9\r\n"));
        peer.setDefaultReply(PeerReply::ofText("OK\r\n"));
    }
    std::vector<std::string> sent(const std::string& code) const {
        std::vector<std::string> out;
        for (const std::string& line : peer.lines())
            if (line.rfind(code, 0) == 0) out.push_back(line.substr(0, line.size() - 2));
        return out;
    }
    static void typeUnicode(KivaApplication& app, const std::u32string& text) {
        for (const char32_t c : text) {
            sf::Event e;
            e.type = sf::Event::TextEntered;
            e.text.unicode = static_cast<sf::Uint32>(c);
            sendEvent(app, e);
        }
    }
    // Whether a band of the recipe list holds a pixel of the colour.
    static bool bandHas(const sf::Image& shot, const sf::FloatRect& band, sf::Color colour) {
        for (int y = static_cast<int>(band.top); y < static_cast<int>(band.top + band.height); ++y)
            for (int x = static_cast<int>(band.left); x < static_cast<int>(band.left + band.width); ++x)
                if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, 12)) return true;
        return false;
    }
    // Signed in, a forge tool used on the anvil's cell: the forge is open.
    std::vector<AppStep> openForge() {
        return {signInWithViewStep(peer.port()),
                [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
                [](KivaApplication& app) { return useToolOnCell(app.game, 0, 86, 60); },
                [](KivaApplication& app) { return isWindowOpen(app.runtime, "forge"); },
                [](KivaApplication&) { return true; }};
    }
    sf::Vector2i at(float dx, float dy) const {
        return {static_cast<int>(zone.left + dx), static_cast<int>(zone.top + dy)};
    }

    WirePeer peer;
    sf::FloatRect zone;
};

const sf::Color kSelected(255, 220, 120);  // the demo zone's selected recipe
const sf::Color kCraftable(150, 230, 150);

TEST_F(ForgeApp, TheSearchAFilterAndARowChooseWhatTheForgeBegins) {
    std::vector<int> listAfterTyping;
    std::string topPopup;
    std::string textAfterEscape;
    bool focusAfterEscape = true;
    sf::Image chosen;
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
        [](KivaApplication& app) { return useToolOnCell(app.game, 0, 86, 60); },
        [](KivaApplication& app) { return isWindowOpen(app.runtime, "forge"); },
        [](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            zone = zoneRectOf(app, "forge", "forge_recipes");
            const sf::Vector2i search = at(40.f, 12.f);
            pressAt(app, search.x, search.y);
            typeUnicode(app, U"меч");  // the two swords
            listAfterTyping = buildForgeRecipeList(app.game.forge, *app.itemCatalog, app.playerItems);
            return true;
        },
        [&](KivaApplication& app) {
            // The field's own menu lies over the windows as a popup.
            const sf::Vector2i search = at(40.f, 12.f);
            pressAt(app, search.x, search.y, false, sf::Mouse::Right);
            return app.game.forge.searchField.contextMenu.open;
        },
        [&](KivaApplication& app) {
            topPopup = app.transients.empty() ? "" : app.transients.back().id;
            pressKey(app, sf::Keyboard::Escape);
            return !app.game.forge.searchField.contextMenu.open;
        },
        [&](KivaApplication& app) {
            // Filter button 2, the weapons: both swords are weapons.
            const sf::Vector2i weapons = at(24.f * 2.f + 12.f, 38.f);
            pressAt(app, weapons.x, weapons.y);
            return true;
        },
        [&](KivaApplication& app) {
            const sf::Vector2i firstRow = at(80.f, 52.f + 15.f);
            pressAt(app, firstRow.x, firstRow.y);
            return true;
        },
        [](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            chosen = screenshot(app, "forge_chosen.png");
            const sf::Vector2i begin = centreOfZone(app, "forge", "btn_forge_begin");
            pressAt(app, begin.x, begin.y);
            return true;
        },
        [&](KivaApplication&) { return !sent("BF").empty(); },
        [&](KivaApplication& app) {
            // Escape gives the keys back: typing changes nothing.
            const sf::Vector2i search = at(40.f, 12.f);
            pressAt(app, search.x, search.y);
            pressKey(app, sf::Keyboard::Escape);
            typeText(app, "x");
            textAfterEscape = app.game.forge.searchField.text;
            focusAfterEscape = app.game.forge.searchFocused;
            const sf::Vector2i close = centreOfZone(app, "forge", "btn_close");
            pressAt(app, close.x, close.y);
            return true;
        },
        [](KivaApplication& app) { return !isWindowOpen(app.runtime, "forge"); },
        [](KivaApplication& app) { return useToolOnCell(app.game, 0, 86, 60); },
        [](KivaApplication& app) { return isWindowOpen(app.runtime, "forge"); },
    };
    bool done = false;
    KivaForgeState reopened;
    EXPECT_EQ(runAppScript(steps, 900, &done, [&](KivaApplication& app) { reopened = app.game.forge; }), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(listAfterTyping, (std::vector<int>{9, 1}));  // "Железный меч" before "Короткий меч"
    EXPECT_EQ(topPopup, "forge.search");
    EXPECT_EQ(sent("BF"), std::vector<std::string>{"BF86:60:9"});
    EXPECT_EQ(textAfterEscape, "меч");
    EXPECT_FALSE(focusAfterEscape);
    // The chosen row in the selected colour, the other sword (no materials
    // needed) in the craftable one; no third row.
    const float rows = zone.top + 52.f;
    EXPECT_TRUE(bandHas(chosen, {zone.left + 33.f, rows, 200.f, 30.f}, kSelected));
    EXPECT_TRUE(bandHas(chosen, {zone.left + 33.f, rows + 30.f, 200.f, 30.f}, kCraftable));
    EXPECT_FALSE(bandHas(chosen, {zone.left + 33.f, rows + 30.f, 200.f, 30.f}, kSelected));
    EXPECT_FALSE(bandHas(chosen, {zone.left + 33.f, rows + 60.f, 200.f, 30.f}, kCraftable));
    // Reopened: the weapons filter stays, the search and the choice are gone.
    EXPECT_EQ(reopened.categoryFilterMask, 1u << 1);
    EXPECT_TRUE(reopened.searchField.text.empty());
    EXPECT_EQ(reopened.selectedProduct, -1);
    EXPECT_NE(readFileText(root->path() / "client_settings.cfg").find("forge_filter_onman_bits=2"), std::string::npos);
}

// A filter button held under the pointer names its filter in a tooltip box
// once the hover has lasted; the list without the pointer over it has none.
TEST_F(ForgeApp, AFilterUnderThePointerShowsItsNameInATooltip) {
    sf::Image before;
    sf::Image after;
    sf::Vector2i weapons;
    std::string hovered;
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection); },
        [](KivaApplication& app) { return useToolOnCell(app.game, 0, 86, 60); },
        [](KivaApplication& app) { return isWindowOpen(app.runtime, "forge"); },
        [](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            zone = zoneRectOf(app, "forge", "forge_recipes");
            weapons = at(24.f * 2.f + 12.f, 38.f);
            before = screenshot(app, "forge_no_tooltip.png");
            sf::Mouse::setPosition(weapons, *app.window);
            return true;
        },
        [&](KivaApplication& app) {
            hovered = app.runtime.tooltipHover.hoveredText;
            return hovered == "forge:2" && isTooltipDue(app.runtime.tooltipHover, 300);
        },
        [](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            after = screenshot(app, "forge_filter_tooltip.png");
            return true;
        },
    };
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(hovered, "forge:2");
    // The default hint box fills the strip under its top border, right below
    // and beside the pointer, where the list showed before.
    const sf::Color box(20, 24, 34);
    const auto boxStrip = [&](const sf::Image& shot) {
        for (int y = weapons.y + 18; y < weapons.y + 23; ++y)
            for (int x = weapons.x + 16; x < weapons.x + 40; ++x)
                if (!near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), box, 12)) return false;
        return true;
    };
    EXPECT_FALSE(boxStrip(before));
    EXPECT_TRUE(boxStrip(after));
}

TEST_F(ForgeApp, APressIntoTheSearchTakesTheKeysFromTheChat) {
    bool searchFocused = false, composerFocused = true, marked = true;
    std::vector<AppStep> steps = openForge();
    steps.push_back([&](KivaApplication& app) {
        KivaChatViewState& v = chatViewState(app.game.chat, "talk");
        v.inputFocused = true;
        v.selectableText = "Boris: hello";
        v.selectionStart = 0;
        v.selectionEnd = 5;
        zone = zoneRectOf(app, "forge", "forge_recipes");
        const sf::Vector2i search = at(40.f, 12.f);
        pressAt(app, search.x, search.y);
        searchFocused = app.game.forge.searchFocused;
        composerFocused = anyChatComposerFocused(app.game.chat);
        marked = v.selectionStart != v.selectionEnd;
        return true;
    });
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(searchFocused);
    EXPECT_FALSE(composerFocused);
    EXPECT_FALSE(marked);
}

}  // namespace

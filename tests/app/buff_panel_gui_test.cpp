// The buff panel in the running client: drawn at its opacity once a buff
// arrives from the server, moved in the layout edit mode and kept inside the
// view, its menu, and no input taken outside the edit mode.
#include "app/application.hpp"
#include "app/routing_support.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/spells/buff_events.hpp"
#include "support/wire_peer.hpp"

#include "event_peer_app.hpp"
#include "online_app_fixture.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

class BuffPanelApp : public EventPeerAppTest {
protected:
    void SetUp() override { EventPeerAppTest::SetUp(); }
};

std::vector<std::string> menuLabels(const KivaApplication& app) {
    std::vector<std::string> labels;
    for (const KivaPopupMenuItem& item : app.game.buffState.menu.items) labels.push_back(item.label);
    return labels;
}

// Window pixels per logical pixel.
float scaleOf(KivaApplication& app) { return static_cast<float>(app.window->getSize().x) / 1600.f; }

sf::Color pixelAt(const sf::Image& image, KivaApplication& app, float x, float y) {
    const float s = scaleOf(app);
    return image.getPixel(static_cast<unsigned>(x * s), static_cast<unsigned>(y * s));
}

void moveTo(KivaApplication& app, int x, int y) {
    sf::Event e;
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = x;
    e.mouseMove.y = y;
    sendEvent(app, e);
}

TEST_F(BuffPanelApp, DrawnMovedInViewAndItsMenuInTheEditMode) {
    int settle = 0;
    sf::Color overWhite, overBlack;
    float panelY = 0.f;
    const std::string finishText = tr("game.spellbook.ctx.finish_edit", "Finish editing");
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.localRecord.valid; },
        [&](KivaApplication& app) {
            EXPECT_FLOAT_EQ(app.game.buffOptions.opacity, 0.85f);
            // The panel over the playfield's middle, in white for the alpha.
            const sf::Vector2i middle = playerPixel(app);
            app.game.buffOptions.x = 300.f;
            panelY = static_cast<float>(middle.y + 60);
            app.game.buffOptions.y = panelY;
            app.game.buffOptions.backgroundColor = {255, 255, 255};
            send("42315:0:59:120");
            return true;
        },
        [](KivaApplication& app) { return app.game.buffs[0].itemId == 315; },
        [&](KivaApplication&) { return ++settle >= 3; },
        [&](KivaApplication& app) {
            overWhite = pixelAt(screenshot(app, "buff_panel_white.png"), app, 302.f, panelY + 20.f);
            app.game.buffOptions.backgroundColor = {0, 0, 0};
            return true;
        },
        [&](KivaApplication& app) {
            overBlack = pixelAt(screenshot(app, "buff_panel_black.png"), app, 302.f, panelY + 20.f);
            // The padding shows the fill at alpha truncate(0.85 x 255) = 216
            // over what lies behind: the difference of white and black fills.
            for (int d : {overWhite.r - overBlack.r, overWhite.g - overBlack.g, overWhite.b - overBlack.b})
                EXPECT_LE(std::abs(d - 216), 1) << d;
            app.game.buffOptions.backgroundColor = {40, 36, 28};

            // Outside the edit mode a press on the panel is left to the game.
            setBuffSlot(app.game.buffs, 315, 1, 90, 120);
            pressAt(app, 320, static_cast<int>(panelY) + 20, false);
            moveTo(app, 900, static_cast<int>(panelY) + 20);
            releaseAt(app, 900, static_cast<int>(panelY) + 20);
            EXPECT_FALSE(app.game.buffState.moving);
            EXPECT_FLOAT_EQ(app.game.buffOptions.x, 300.f);

            // The edit mode: dragged far right, it stops at 1600 - 346.
            EXPECT_TRUE(dispatchCommand(app, "game:spell_float_edit_toggle"));
            EXPECT_TRUE(app.game.buffOptions.edit);
            pressAt(app, 320, static_cast<int>(panelY) + 20, false);
            EXPECT_TRUE(app.game.buffState.moving);
            moveTo(app, 5000, static_cast<int>(panelY) + 20);
            releaseAt(app, 5000, static_cast<int>(panelY) + 20);
            EXPECT_FALSE(app.game.buffState.moving);
            EXPECT_FLOAT_EQ(app.game.buffOptions.x, 1254.f);
            EXPECT_FLOAT_EQ(getBuffPanelX(), 1254.f);  // stored with the settings
            return true;
        },
        [&](KivaApplication& app) { return ++settle >= 6; },
        [&](KivaApplication& app) {
            const sf::Image image = screenshot(app, "buff_panel_moved.png");
            const sf::Color edge = pixelAt(image, app, 1254.f, panelY + 20.f);
            const sf::Color before = pixelAt(image, app, 1252.f, panelY + 20.f);
            EXPECT_TRUE(near(edge, sf::Color(255, 200, 80), 40))
                << int(edge.r) << "," << int(edge.g) << "," << int(edge.b);
            EXPECT_FALSE(near(before, sf::Color(255, 200, 80), 40));
            // An empty cell's placeholder in the edit mode.
            const sf::Color empty = pixelAt(image, app, 1254.f + 4.f + 34.f * 5 + 16.f, panelY + 20.f);
            EXPECT_TRUE(near(empty, sf::Color(40, 42, 50), 30))
                << int(empty.r) << "," << int(empty.g) << "," << int(empty.b);

            // The menu on an empty cell holds only Finish editing.
            rightClickAt(app, 1254 + 4 + 34 * 5 + 16, static_cast<int>(panelY) + 20);
            EXPECT_TRUE(app.game.buffState.menu.open);
            EXPECT_EQ(menuLabels(app), std::vector<std::string>{finishText});
            return true;
        },
        [&](KivaApplication& app) {
            // Leaving the edit mode closes the menu.
            EXPECT_TRUE(dispatchCommand(app, "game:spell_float_edit_toggle"));
            return true;
        },
        [&](KivaApplication& app) {
            EXPECT_FALSE(app.game.spellPanels.floatEdit);
            EXPECT_FALSE(app.game.buffOptions.edit);
            EXPECT_FALSE(app.game.buffState.menu.open);
            EXPECT_EQ(app.game.buffState.menuCell, -1);
            // Out of the edit mode again: a press on the panel does not move it.
            pressAt(app, 1270, static_cast<int>(panelY) + 20, false);
            moveTo(app, 200, static_cast<int>(panelY) + 20);
            releaseAt(app, 200, static_cast<int>(panelY) + 20);
            EXPECT_FLOAT_EQ(app.game.buffOptions.x, 1254.f);
            return true;
        }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    EXPECT_TRUE(done);
}

TEST_F(BuffPanelApp, ItsMenuTakesAPointerChoiceAndClosesOnEscapeOrAPressOutside) {
    int settle = 0;
    float panelY = 0.f;
    int emptyX = 0, buffX = 0, rowY = 0;
    sf::Color withMenu, afterEscape, emptyCellAfter;
    sf::Vector2i menuRow;
    const auto y = [&] { return static_cast<int>(panelY) + 20; };
    std::vector<AppStep> steps = {
        signInWithViewStep(peer.port()),
        [](KivaApplication& app) { return app.inGame && isConnected(app.connection) && app.world.localRecord.valid; },
        [&](KivaApplication& app) {
            panelY = static_cast<float>(playerPixel(app).y + 60);
            app.game.buffOptions.x = 300.f;
            app.game.buffOptions.y = panelY;
            app.game.buffOptions.backgroundColor = {255, 255, 255};
            emptyX = 300 + 4 + 34 * 5 + 16;
            buffX = 300 + 4 + 16;
            send("42315:0:59:120");
            return true;
        },
        [](KivaApplication& app) { return app.game.buffs[0].itemId == 315; },
        [&](KivaApplication& app) {
            EXPECT_TRUE(dispatchCommand(app, "game:spell_float_edit_toggle"));
            return true;
        },
        [&](KivaApplication&) { return ++settle >= 3; },
        [&](KivaApplication& app) {
            rightClickAt(app, emptyX, y());
            EXPECT_TRUE(app.game.buffState.menu.open);
            menuRow = popupMenuRowCentre(app.game.buffState.menu, 0);
            return true;
        },
        [&](KivaApplication& app) {
            withMenu = pixelAt(screenshot(app, "buff_menu_open.png"), app, menuRow.x, menuRow.y);
            pressKey(app, sf::Keyboard::Escape);
            EXPECT_FALSE(app.game.buffState.menu.open);
            EXPECT_EQ(app.game.buffState.menuCell, -1);
            EXPECT_TRUE(app.game.buffOptions.edit);
            return true;
        },
        [&](KivaApplication& app) {
            afterEscape = pixelAt(screenshot(app, "buff_menu_escaped.png"), app, menuRow.x, menuRow.y);
            // A press outside closes the menu and chooses nothing.
            rightClickAt(app, buffX, y());
            EXPECT_TRUE(app.game.buffState.menu.open);
            EXPECT_EQ(app.game.buffState.menuCell, 0);
            EXPECT_EQ(menuLabels(app).size(), 2u);
            return true;
        },
        [&](KivaApplication& app) {
            pressAt(app, 900, y() + 200);
            EXPECT_FALSE(app.game.buffState.menu.open);
            EXPECT_EQ(app.game.buffState.menuCell, -1);
            EXPECT_TRUE(app.game.buffOptions.edit);
            rightClickAt(app, buffX, y());
            return true;
        },
        [&](KivaApplication& app) {
            // "Finish editing", the second row, chosen by pointer.
            const sf::Vector2i finish = popupMenuRowCentre(app.game.buffState.menu, 1);
            rowY = finish.y;
            pressAt(app, finish.x, finish.y);
            return true;
        },
        [&](KivaApplication&) { return ++settle >= 6; },
        [&](KivaApplication& app) {
            EXPECT_FALSE(app.game.buffState.menu.open);
            EXPECT_FALSE(app.game.buffOptions.edit);
            EXPECT_FALSE(app.game.spellPanels.floatEdit);
            emptyCellAfter = pixelAt(screenshot(app, "buff_menu_finished.png"), app, emptyX, panelY + 20.f);
            return true;
        }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    EXPECT_TRUE(done);
    EXPECT_GT(rowY, 0);
    // The menu showed over the playfield and was gone after Escape.
    EXPECT_FALSE(near(withMenu, afterEscape, 10));
    // Out of the edit mode the empty cell's placeholder is no longer drawn.
    EXPECT_FALSE(near(emptyCellAfter, sf::Color(40, 42, 50), 30))
        << int(emptyCellAfter.r) << "," << int(emptyCellAfter.g) << "," << int(emptyCellAfter.b);
}

}  // namespace

// The first screen of the demo profile as a new player meets it: the
// playfield fills its game area, the chat's composer shows whole above the
// window's lower edge, and the bag hides what lies under it.
#include "app/application.hpp"
#include "app/game_screen_draw.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_layout.hpp"
#include "game/chat/chat_state.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/window_stack.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

// Runs the app through scripted steps on a demo interface and judges the result by measured
// rectangles and by the pixels of a screenshot. The fixture writes the interface selection under
// the test's root before a test body starts. Each test hands runAppScript a list of steps that
// return a bool: enter offline, let some frames pass, act on the windows if needed, then copy
// rectangles and a screenshot into the test's locals. The checks come after the run, on those
// locals, so nothing there touches the app any more.
class FirstScreenApp : public DemoRootAppTest {
protected:
    // The base SetUp comes first, as the selection is written through the inherited root. A failed
    // write is fatal here, and GoogleTest then skips the test body instead of running it on
    // another interface.
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
};

// Returns false on the call that presses the key, so the step is not finished until a later call
// finds inGame set. Calling it when already in the game changes nothing.
bool enterOffline(KivaApplication& app) {
    if (app.inGame) return true;
    setTextFieldText(app.signIn.accountField, "");
    pressKey(app, sf::Keyboard::Num1);
    return false;
}

// Recomputes the chat's layout from the zone definition, its current rectangle and its view state,
// so a test can find parts that are not zones themselves, such as the composer or the maximise
// button. If no zone matches, the default layout comes back; a failed computation is recorded as a
// test failure but does not stop the caller.
KivaChatLayout chatLayout(KivaApplication& app) {
    KivaChatLayout layout;
    KivaChatViewState view;
    // With no matching key the view keeps its default state; with several, the last one visited
    // wins.
    for (const auto& [key, v] : app.game.chat.views)
        if (key.find("chat_all") != std::string::npos) view = v;
    for (const KivaUiWindowDefinition& w : app.runtime.profile.windows) {
        for (const KivaUiZoneDefinition& z : w.zones) {
            if (w.system_name == "chat" && z.system_name == "chat_all") {
                EXPECT_TRUE(computeChatLayout(z, zoneRectOf(app, "chat", "chat_all"), view, &app.fonts, layout));
            }
        }
    }
    return layout;
}

TEST_F(FirstScreenApp, ThePlayfieldFillsItsGameAreaWithNoBandBesideIt) {
    bool done = false;
    int frames = 0;
    sf::FloatRect area, field;
    sf::Image shot;
    // The wait step counts its own calls: ++frames > 3 is false for 1, 2 and 3 and true on the
    // fourth. The last step reads both rectangles and takes the picture together, so they describe
    // the same state.
    const int status = runAppScript({enterOffline, [&](KivaApplication&) { return ++frames > 3; },
                                     [&](KivaApplication& app) {
                                         area = gameAreaRect(app.runtime);
                                         field = gameAreaPlayfieldRect(app);
                                         shot = screenshot(app, "first_screen_playfield.png");
                                         return true;
                                     }},
                                    300, &done);
    EXPECT_EQ(status, 0);
    // Stops here if the script did not finish, since the rectangles and the image would still be
    // empty.
    ASSERT_TRUE(done);
    // The size must hold before going on: the numbers below belong to a 1600 by 900 window, and
    // sf::Image::getPixel does no bounds check.
    ASSERT_EQ(shot.getSize(), sf::Vector2u(1600, 900));
    // The area left of the side panel and above the bottom panels.
    EXPECT_NEAR(area.width, 1380.f, 1.f);
    EXPECT_NEAR(area.height, 740.f, 1.f);
    EXPECT_NEAR(field.left, area.left, 1.f);
    EXPECT_NEAR(field.top, area.top, 1.f);
    EXPECT_NEAR(field.width, area.width, 1.f);
    EXPECT_NEAR(field.height, area.height, 1.f);
    // The window's clear colour shows nowhere in the strips beside the
    // playfield's middle, where a centred narrower view would leave bands.
    const sf::Color clear(30, 30, 36);
    // Counts clear-coloured pixels in columns from up to but not including to. The rows leave out
    // 40 pixels at the top and 100 at the bottom, so an area 740 high has 600 rows looked at.
    const auto clearPixels = [&](int from, int to) {
        int n = 0;
        for (int y = static_cast<int>(area.top) + 40; y < static_cast<int>(area.top + area.height) - 100; ++y)
            for (int x = from; x < to; ++x)
                if (near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), clear, 1)) ++n;
        return n;
    };
    // Each strip is 80 pixels wide. A view 1300 wide centred in 1380 would leave 40 pixels on
    // either side, and both strips would count them.
    const int left = static_cast<int>(area.left), right = static_cast<int>(area.left + area.width);
    EXPECT_EQ(clearPixels(left, left + 80), 0) << "left band";
    EXPECT_EQ(clearPixels(right - 80, right), 0) << "right band";
}

TEST_F(FirstScreenApp, TheChatComposerShowsWholeAboveTheWindowsLowerEdge) {
    bool done = false;
    int frames = 0;
    sf::FloatRect composer;
    sf::Image shot;
    const int status = runAppScript({enterOffline, [&](KivaApplication&) { return ++frames > 3; },
                                     [&](KivaApplication& app) {
                                         composer = chatLayout(app).composerRect;
                                         shot = screenshot(app, "first_screen_chat.png");
                                         return true;
                                     }},
                                    300, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // A rectangle of zero height would pass the limit below without any composer being there.
    ASSERT_GT(composer.height, 0.f);
    const float bottom = composer.top + composer.height;
    // Room under the frame for its lower line and a margin, inside the 900-pixel window.
    EXPECT_LE(bottom, 900.f - 3.f) << composer.top << " + " << composer.height;
    // The frame's lower line is drawn: it differs from the chat's ground below it.
    const unsigned x = static_cast<unsigned>(composer.left + composer.width / 2.f);
    // A bottom of 897, the lowest allowed, gives rows 896 and 898, both still inside the 900-row
    // image. The row between them is skipped, so the two samples do not touch.
    const unsigned frameRow = static_cast<unsigned>(bottom) - 1;
    const sf::Color line = shot.getPixel(x, frameRow), below = shot.getPixel(x, frameRow + 2);
    EXPECT_FALSE(near(line, below, 6)) << "frame row " << frameRow;
}

TEST_F(FirstScreenApp, TheBagMovedOverTheSidePanelHidesItsButtons) {
    bool done = false;
    int frames = 0;
    sf::Image shot;
    sf::FloatRect bag;
    // The counter is shared by both waits, and the remainder makes that work: with n = 3 the first
    // wait ends at 3 and the second at 6. The inner lambda copies n, because the parameter is gone
    // once waitFrames returns.
    const auto waitFrames = [&](int n) { return [&frames, n](KivaApplication&) { return ++frames % n == 0; }; };
    const int status = runAppScript({enterOffline,
                                     [](KivaApplication& app) {
                                         setWindowVisible(app.runtime, "bag", true, false);
                                         return true;
                                     },
                                     waitFrames(3),
                                     [](KivaApplication& app) {
                                         // Dragged by its title bar until its right part covers the side panel's buttons.
                                         // Its right margin comes over the middle column of buttons and the minimap.
                                         const sf::Vector2i t = centreOfZone(app, "bag", "title_bar");
                                         const sf::FloatRect title = zoneRectOf(app, "bag", "title_bar");
                                         const sf::FloatRect stats = zoneRectOf(app, "side_panel", "btn_stats");
                                         // Solved for the title bar's left edge so that its right
                                         // edge lands 8 pixels past the button's centre. With a
                                         // button at 1400, 60 wide, and a title bar 300 wide, left
                                         // is 1138 and the right edge 1438, against a centre of
                                         // 1430.
                                         const float left = stats.left + stats.width / 2.f - title.width + 8.f;
                                         const int dx = static_cast<int>(left - title.left);
                                         // Press, move and release go out in this order, and the
                                         // release names the point the move ended on. The y stays
                                         // the same, so the drag is purely sideways.
                                         pressAt(app, t.x, t.y, false);
                                         sf::Event e;
                                         e.type = sf::Event::MouseMoved;
                                         e.mouseMove.x = t.x + dx;
                                         e.mouseMove.y = t.y;
                                         sendEvent(app, e);
                                         releaseAt(app, t.x + dx, t.y);
                                         return true;
                                     },
                                     waitFrames(3),
                                     [&](KivaApplication& app) {
                                         // Measured again after the drag, so the pixel check
                                         // follows where the bag really landed. The title bar
                                         // gives left, top and width; the height is stretched to
                                         // the lower edge of the item grid.
                                         bag = zoneRectOf(app, "bag", "title_bar");
                                         const sf::FloatRect items = zoneRectOf(app, "bag", "bag_items");
                                         bag.height = items.top + items.height - bag.top;
                                         shot = screenshot(app, "first_screen_bag_over_panel.png");
                                         return true;
                                     }},
                                    300, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The bag's right margin, beside its grid, is its plain ground where the
    // side panel's buttons and minimap lie under it.
    const sf::Color ground(34, 38, 48);
    // The strip checked is six columns wide, from right - 11 to right - 6. With the right edge at
    // 1438 that is 1427 to 1432, which straddles the button's centre at 1430.
    const float right = bag.left + bag.width;
    int shown = 0;
    for (unsigned y = static_cast<unsigned>(bag.top + 40.f); y < static_cast<unsigned>(bag.top + bag.height); ++y)
        for (unsigned x = static_cast<unsigned>(right - 11.f); x < static_cast<unsigned>(right - 5.f); ++x)
            if (!near(shot.getPixel(x, y), ground, 1)) ++shown;
    EXPECT_EQ(shown, 0) << "pixels of what lies under the bag";
}

TEST_F(FirstScreenApp, TheMaximisedChatStartsRightBelowItsTitleBar) {
    bool done = false;
    int frames = 0;
    sf::FloatRect before, title, chat, window;
    // Overwrites title and chat on each call, so the first chat rectangle has to be copied to
    // before ahead of the second call.
    const auto rects = [&](KivaApplication& app) {
        title = zoneRectOf(app, "chat", "title_bar");
        chat = zoneRectOf(app, "chat", "chat_all");
    };
    const int status = runAppScript({enterOffline, [&](KivaApplication&) { return ++frames > 3; },
                                     [&](KivaApplication& app) {
                                         rects(app);
                                         before = chat;
                                         // The button is located in the layout as it stands before
                                         // the click, and pressed at its centre.
                                         const sf::FloatRect b = chatLayout(app).maximiseButtonRect;
                                         pressAt(app, static_cast<int>(b.left + b.width / 2.f),
                                                 static_cast<int>(b.top + b.height / 2.f));
                                         return true;
                                     },
                                     [&](KivaApplication&) { return ++frames > 6; },
                                     [&](KivaApplication& app) {
                                         rects(app);
                                         screenshot(app, "first_screen_chat_maximised.png");
                                         return true;
                                     }},
                                    300, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The chat grew to the screen's height; its title bar kept its own.
    EXPECT_GT(chat.height, before.height + 300.f);
    EXPECT_LE(title.height, 26.f);
    // Measured from the title bar's top, not its bottom: a bar of the full 26 pixels leaves at
    // most 4 pixels of gap before the chat.
    EXPECT_LE(chat.top - title.top, 30.f) << "an empty header above the chat";
}

}  // namespace

#include "app_script.hpp"

#include "app/screen_redraw.hpp"

#include <SFML/System/Sleep.hpp>

namespace {

using namespace tavri::test;

class ScreenRedrawTest : public DemoRootAppTest {};

// Left alone, the title screen's passes wait for events instead of drawing:
// frames come only for the map art's preload and the caret's blink.
TEST_F(ScreenRedrawTest, TheTitleScreenLeftAloneWaitsInsteadOfDrawing) {
    auto app = std::make_unique<KivaApplication>();
    ASSERT_EQ(runStartup(*app), 0);
    KivaAppRunOptions options;
    options.closeAfterFrames = 150;
    runFrameLoop(*app, options);
    EXPECT_TRUE(app->mapImagesReady);
    EXPECT_GE(app->redraw.skipped, 100u);
    EXPECT_LE(app->redraw.drawn, 50u);
    shutdownApplication(*app);
}

// What asks a still screen for a frame: each change draws one frame, the
// pass after it draws nothing.
TEST_F(ScreenRedrawTest, InputsRepliesTheCaretAndAChangedScreenAskForOneFrame) {
    auto app = std::make_unique<KivaApplication>();
    ASSERT_EQ(runStartup(*app), 0);
    // The loop's first passes apply the profile and preload the map art,
    // drawing as they go; that is not what is looked at here.
    app->mapImagesReady = true;
    app->applyProfile = false;
    app->sinceStart.restart();   // the caret's next blink half a second away
    EXPECT_TRUE(screenDrawsThisPass(*app)) << "first frame";
    EXPECT_FALSE(screenDrawsThisPass(*app)) << "nothing new";
    struct Change {
        const char* what;
        std::function<void(KivaApplication&)> apply;
    };
    const Change changes[] = {
        {"pointer moved",
         [](KivaApplication& a) {
             sf::Event e;
             e.type = sf::Event::MouseMoved;
             e.mouseMove = {700, 300};
             sendEvent(a, e);
         }},
        {"key typed", [](KivaApplication& a) { typeText(a, "k"); }},
        {"an error shown", [](KivaApplication& a) { a.signIn.errorText = "no answer"; }},
        {"the character list", [](KivaApplication& a) {
             a.signIn.errorText.clear();
             a.screen = 1;
         }}};
    for (const Change& c : changes) {
        app->sinceStart.restart();
        c.apply(*app);
        EXPECT_TRUE(screenDrawsThisPass(*app)) << c.what;
        EXPECT_FALSE(screenDrawsThisPass(*app)) << c.what << ", the pass after";
    }
    // A held key repeats inside the drawing: every pass draws while it is held.
    app->screen = 0;
    (void)screenDrawsThisPass(*app);
    app->signIn.accountField.repeatArmed = true;
    for (int pass = 0; pass < 3; ++pass) EXPECT_TRUE(screenDrawsThisPass(*app)) << "held key " << pass;
    app->signIn.accountField.repeatArmed = false;
    app->sinceStart.restart();
    (void)screenDrawsThisPass(*app);
    EXPECT_FALSE(screenDrawsThisPass(*app)) << "key let go";
    // The caret's blink asks for its frame when it flips.
    sf::sleep(sf::milliseconds(520));
    EXPECT_TRUE(screenDrawsThisPass(*app)) << "caret blink";
    EXPECT_FALSE(screenDrawsThisPass(*app)) << "after the blink";
    // The game screen draws every pass.
    app->inGame = true;
    for (int pass = 0; pass < 3; ++pass) EXPECT_TRUE(screenDrawsThisPass(*app)) << "in game " << pass;
    app->inGame = false;
    shutdownApplication(*app);
}

}  // namespace

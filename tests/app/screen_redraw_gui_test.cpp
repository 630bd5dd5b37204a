// The still screens in the running client: the title left alone waits
// instead of drawing, every source of change asks for a frame, and what a
// frame once showed (a menu over the title) stays on screen.
#include "app_script.hpp"
#include "interface_editor_steps.hpp"

#include "app/screen_redraw.hpp"
#include "app/title_screen.hpp"
#include "app/title_tools.hpp"
#include "base/redraw_request.hpp"
#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/System/Sleep.hpp>

namespace {

using namespace tavri::test;

class ScreenRedrawTest : public DemoRootAppTest {
protected:
    // A started client past its first passes (profile applied, map art loaded).
    std::unique_ptr<KivaApplication> settledClient() {
        auto app = std::make_unique<KivaApplication>();
        EXPECT_EQ(runStartup(*app), 0);
        KivaAppRunOptions settle;
        settle.closeAfterFrames = 40;
        runFrameLoop(*app, settle);
        EXPECT_TRUE(app->mapImagesReady);
        return app;
    }
    // Runs passes of the loop with no hook, as the client runs on its own.
    static void runPasses(KivaApplication& app, int passes) {
        KivaAppRunOptions options;
        options.closeAfterFrames = passes;
        runFrameLoop(app, options);
    }
};

// Left alone, the title screen's passes wait for events instead of drawing:
// frames come for the map art's preload, the caret's blink and the refresh.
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

// Each change draws one frame; the pass after it draws nothing. None of
// these asks by itself: the screen's state is what tells.
TEST_F(ScreenRedrawTest, EveryChangeOfWhatTheTitleShowsAsksForOneFrame) {
    auto app = settledClient();
    struct Change {
        const char* what;
        std::function<void(KivaApplication&)> apply;
    };
    const sf::FloatRect r = kTitleAccountRect;
    const Change changes[] = {
        {"text typed into the field", [](KivaApplication& a) { setTextFieldText(a.signIn.accountField, "k"); }},
        {"the caret moved",
         [](KivaApplication& a) {
             KivaTextField& f = a.signIn.accountField;
             f.caret = f.anchor = f.caret == 0 ? 1 : 0;
         }},
        {"the focus on the password", [](KivaApplication& a) { a.signIn.focusedField = 1; }},
        {"the password shown", [](KivaApplication& a) { a.signIn.showPassword = true; }},
        {"the field's menu opened",
         [&](KivaApplication& a) {
             openTextFieldMenuAt(a.signIn.accountField, r.left, r.top, r.width, r.height, r.left + 20.f, r.top + 10.f,
                                 1600, 900, 16, a.defaultFont);
         }},
        {"the menu's popup entry", [](KivaApplication& a) { tickStillScreen(a); }},
        {"a menu row hovered", [](KivaApplication& a) { a.signIn.accountField.contextMenu.hoverIndex = 1; }},
        {"the menu closed", [](KivaApplication& a) { a.signIn.accountField.contextMenu.open = false; }},
        {"a list opened", [](KivaApplication& a) { a.signIn.scaleList.open = true; }},
        {"a list row hovered", [](KivaApplication& a) { a.signIn.scaleList.hover = 2; }},
        {"the list closed", [](KivaApplication& a) { a.signIn.scaleList.open = false; }},
        {"the layout question", [](KivaApplication& a) { a.signIn.layoutResetConfirmOpen = true; }},
        {"the language", [](KivaApplication&) { setUiLanguage(1 - getUiLanguage()); }},
        {"the interface changed", [](KivaApplication& a) { markUiChanged(a.runtime, 0); }},
        {"an error reply shown", [](KivaApplication& a) { a.signIn.errorText = "no answer"; }},
        {"the account reply's characters",
         [](KivaApplication& a) {
             a.signIn.errorText.clear();
             a.signIn.characters = {KivaAccountCharacter{"Hero", "127.0.0.1", "demo", 7000}};
             a.screen = 1;
         }},
        {"another character chosen", [](KivaApplication& a) { a.signIn.selectedRow = 1; }},
        {"the map art loading again", [](KivaApplication& a) { a.mapImageNext = 0; }},
    };
    app->sinceStart.restart();  // the caret's next blink half a second away
    (void)screenDrawsThisPass(*app);
    EXPECT_FALSE(screenDrawsThisPass(*app)) << "nothing new";
    for (const Change& c : changes) {
        app->sinceStart.restart();
        c.apply(*app);
        EXPECT_TRUE(screenDrawsThisPass(*app)) << c.what;
        EXPECT_FALSE(screenDrawsThisPass(*app)) << c.what << ", the pass after";
    }
    // An event asks even when it changes nothing.
    sf::Event moved;
    moved.type = sf::Event::MouseMoved;
    moved.mouseMove = {5, 5};
    sendEvent(*app, moved);
    EXPECT_TRUE(screenDrawsThisPass(*app)) << "pointer moved";
    // The caret's blink: its half second flips what the focused field shows.
    app->screen = 0;
    app->sinceStart.restart();
    (void)screenDrawsThisPass(*app);
    EXPECT_FALSE(screenDrawsThisPass(*app));
    sf::sleep(sf::milliseconds(520));
    EXPECT_TRUE(screenDrawsThisPass(*app)) << "caret blink";
    EXPECT_FALSE(screenDrawsThisPass(*app)) << "after the blink";
    // Work in progress draws every pass: the map art's preload.
    app->mapImagesReady = false;
    app->mapImagePreloadEnabled = true;
    for (int pass = 0; pass < 3; ++pass) EXPECT_TRUE(screenDrawsThisPass(*app)) << "preload " << pass;
    app->mapImagesReady = true;
    // The game screen draws every pass.
    app->inGame = true;
    for (int pass = 0; pass < 3; ++pass) EXPECT_TRUE(screenDrawsThisPass(*app)) << "in game " << pass;
    app->inGame = false;
    shutdownApplication(*app);
}

// A menu opened over the title with no event nor hook asking shows on the
// next frame and stays shown, with its popup entry, while the passes after
// it draw nothing.
TEST_F(ScreenRedrawTest, AMenuOpenedOverTheTitleStaysOnScreenWhileTheLoopWaits) {
    auto app = std::make_unique<KivaApplication>();
    ASSERT_EQ(runStartup(*app), 0);
    const sf::FloatRect r = kTitleAccountRect;
    KivaTextField& field = app->signIn.accountField;
    int pass = 0;
    std::uint64_t skippedAtOpen = 0, skippedAtEnd = 0;
    std::string topEntry;
    sf::Image shown;
    KivaAppRunOptions options;
    options.onFrameAsksNoFrame = true;
    options.onFrame = [&](KivaApplication& a) {
        ++pass;
        if (pass == 60) {
            openTextFieldMenuAt(field, r.left, r.top, r.width, r.height, r.left + 20.f, r.top + 10.f, 1600, 900, 16,
                                a.defaultFont);
            skippedAtOpen = a.redraw.skipped;
        } else if (pass == 100) {
            skippedAtEnd = a.redraw.skipped;
            topEntry = a.transients.empty() ? "" : a.transients.back().id;
            shown = screenshot(a, "still_title_menu.png");
            a.window->close();
        }
    };
    runFrameLoop(*app, options);
    EXPECT_TRUE(app->mapImagesReady);
    EXPECT_TRUE(field.contextMenu.open);
    EXPECT_GE(skippedAtEnd, skippedAtOpen + 30u) << "the passes after the menu's frame wait";
    EXPECT_EQ(topEntry, "title.account");
    // The menu's panel in window pixels: design space, letterboxed, scaled.
    const sf::FloatRect panel = popupMenuBounds(field.contextMenu);
    const sf::Vector2u logical = getLogicalSize();
    const sf::FloatRect onScreen = logicalToScreenRect(letterboxFit(logical.x, logical.y), panel);
    const sf::Vector2u size = shown.getSize();
    const auto px = static_cast<unsigned>((onScreen.left + 4.f) * static_cast<float>(size.x) / logical.x);
    const auto py =
        static_cast<unsigned>((onScreen.top + onScreen.height - 3.f) * static_cast<float>(size.y) / logical.y);
    ASSERT_TRUE(px < size.x && py < size.y);
    const sf::Color c = shown.getPixel(px, py);
    EXPECT_TRUE(near(c, kivaColour("popup.fill"), 24)) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    shutdownApplication(*app);
}

// The interface editor left alone draws as the title does: once the
// designer's last input is over a second old its passes wait, and frames come
// only for the caret's turns (twice a second) and the refresh; an input
// draws on the next pass.
TEST_F(ScreenRedrawTest, TheInterfaceEditorLeftAloneWaitsInsteadOfDrawing) {
    auto app = std::make_unique<KivaApplication>();
    ASSERT_EQ(runStartup(*app), 0);
    constexpr int kRestPasses = 80;
    int pass = 0, restStart = -1;
    std::uint64_t skippedAtRest = 0, skippedAtEnd = 0, skippedAtMove = 0, skippedAfterMove = 0;
    sf::Clock opened, rest;
    float restSeconds = 0.f;
    KivaAppRunOptions options;
    options.onFrameAsksNoFrame = true;
    options.onFrame = [&](KivaApplication& a) {
        ++pass;
        if (!a.interfaceEditorOpen) {
            if (a.mapImagesReady && restStart < 0) {
                pressKey(a, sf::Keyboard::Num2);  // the title's key for the interface editor
                opened.restart();
            }
            if (pass > 2000) a.window->close();
            return;
        }
        if (restStart < 0) {
            if (opened.getElapsedTime().asMilliseconds() < 2500) return;
            restStart = pass;
            skippedAtRest = a.redraw.skipped;
            rest.restart();
        } else if (pass == restStart + kRestPasses) {
            skippedAtEnd = a.redraw.skipped;
            restSeconds = rest.getElapsedTime().asSeconds();
            sf::Event moved;
            moved.type = sf::Event::MouseMoved;
            moved.mouseMove = {400, 300};
            sendEvent(a, moved);
            skippedAtMove = a.redraw.skipped;
        } else if (pass == restStart + kRestPasses + 1) {
            skippedAfterMove = a.redraw.skipped;
            a.window->close();
        }
    };
    runFrameLoop(*app, options);
    ASSERT_EQ(pass, restStart + kRestPasses + 1) << "the editor did not open";
    const auto drawnAtRest = static_cast<float>(kRestPasses - static_cast<int>(skippedAtEnd - skippedAtRest));
    // The caret turns twice a second; the refresh and a stray event may add a frame or two.
    EXPECT_LE(drawnAtRest, 2.f * restSeconds + 4.f) << kRestPasses << " passes in " << restSeconds << " s";
    EXPECT_GE(drawnAtRest, 2.f) << "the caret's turns and the refresh";
    EXPECT_EQ(skippedAfterMove, skippedAtMove) << "the pass after the pointer moved drew";
    shutdownApplication(*app);
}

// The resting interface editor draws for its fields' caret turns only while
// a frame drew a blinking caret; with none it draws for the refresh alone.
TEST_F(ScreenRedrawTest, TheRestingEditorDrawsAtTheCaretsTurnsOnlyWhileACaretBlinks) {
    auto app = settledClient();
    enterInterfaceEditorOffline(*app);
    runPasses(*app, 3);
    ASSERT_TRUE(app->interfaceEditorOpen);
    sf::RenderTexture field;
    ASSERT_TRUE(field.create(200, 40));
    // Each round's checks must fall in their windows of the half-second
    // turns (before the first turn, between the first turn and the refresh,
    // past the refresh); a round the machine stalled through is taken again.
    const auto sinceStartMs = [&] { return app->sinceStart.getElapsedTime().asMilliseconds(); };
    for (const bool caretBlinks : {false, true}) {
        bool taken = false;
        for (int attempt = 0; attempt < 20 && !taken; ++attempt) {
            app->sinceStart.restart();  // the caret's next turn half a second away
            askRedraw(app->redraw);
            const bool drewAsked = screenDrawsThisPass(*app);
            const int askedAt = sinceStartMs();
            app->redraw.livelyUntilMs = 0;  // at rest: the designer's last input over a second old
            if (caretBlinks) {
                // What that frame drew: a focused field whose caret blinks.
                KivaTextField blinking;
                setTextFieldText(blinking, "w");
                drawTextField(blinking, field, {0.f, 0.f, 200.f, 40.f}, true, 12, app->defaultFont, {}, 0.25f, true, {},
                              sf::Color::Transparent);
            }
            const bool drewBeforeTurn = screenDrawsThisPass(*app);
            if (sinceStartMs() >= 400) continue;
            sf::sleep(sf::milliseconds(560 - sinceStartMs()));
            const bool drewAtTurn = screenDrawsThisPass(*app);
            if (sinceStartMs() >= 950) continue;
            bool drewAtRefresh = true;
            if (!caretBlinks) {
                sf::sleep(sf::milliseconds(std::max(0, askedAt + 1060 - sinceStartMs())));
                drewAtRefresh = screenDrawsThisPass(*app);
            }
            taken = true;
            EXPECT_TRUE(drewAsked);
            EXPECT_FALSE(drewBeforeTurn) << "caret " << caretBlinks;
            EXPECT_EQ(drewAtTurn, caretBlinks) << "at the caret's turn, caret " << caretBlinks;
            EXPECT_TRUE(drewAtRefresh) << "the refresh";
        }
        EXPECT_TRUE(taken) << "no round of caret " << caretBlinks << " kept its timing";
    }
    shutdownApplication(*app);
}

// A key held in a field of the resting interface editor repeats at the pace
// it keeps with the pointer moving: the field repeats as it is drawn, so the
// held key keeps the editor drawing. The key is held past the editor's
// lively second with the widget clock stopped, then the clock runs 50 ms a
// pass; the repeats deleted from the dialog's name are counted.
TEST_F(ScreenRedrawTest, AKeyHeldInTheRestingEditorRepeatsAsWithThePointerMoving) {
    constexpr int kCountedPasses = 40;
    constexpr std::size_t kStartLength = 60;
    std::int64_t widgetNs = 0;
    bool backspaceHeld = false;
    setWidgetClockSource([&] { return widgetNs; });
    setWidgetKeyStateSource([&](int key) { return backspaceHeld && key == sf::Keyboard::BackSpace; });
    std::size_t deleted[2] = {0, 0};
    std::uint64_t restingPasses[2] = {0, 0};
    for (const bool pointerMoving : {true, false}) {
        auto app = std::make_unique<KivaApplication>();
        ASSERT_EQ(runStartup(*app), 0);
        int pass = 0, counted = -1;
        bool pressed = false;
        sf::Clock sincePress;
        std::uint64_t skippedAtCount = 0;
        std::size_t lengthAtPress = 0;
        KivaAppRunOptions options;
        options.onFrameAsksNoFrame = true;
        options.onFrame = [&](KivaApplication& a) {
            ++pass;
            if (pass > 3000) a.window->close();
            if (!a.interfaceEditorOpen) {
                if (a.mapImagesReady) pressKey(a, sf::Keyboard::Num2);  // the title's key for the interface editor
                return;
            }
            if (!pressed) {
                if (!openCreateWindowDialogByAdd(a)) return;
                KivaTextField& name = a.uiEditor.createDisplayNameField;
                setTextFieldText(name, std::string(kStartLength, 'w'));
                name.caret = name.anchor = name.text.size();
                lengthAtPress = name.text.size();
                backspaceHeld = true;
                pressKey(a, sf::Keyboard::BackSpace);
                pressed = true;
                sincePress.restart();
                return;
            }
            if (pointerMoving) movePointerTo(a, 300 + pass % 2 * 40, 300);
            if (counted < 0) {
                // Past the second an input keeps the editor drawing by itself.
                if (sincePress.getElapsedTime().asMilliseconds() < 1300) return;
                counted = 0;
                skippedAtCount = a.redraw.skipped;
            }
            widgetNs += 50'000'000;
            if (++counted < kCountedPasses) return;
            backspaceHeld = false;
            const std::size_t length = a.uiEditor.createDisplayNameField.text.size();
            deleted[pointerMoving ? 0 : 1] = lengthAtPress - length;
            restingPasses[pointerMoving ? 0 : 1] = a.redraw.skipped - skippedAtCount;
            a.window->close();
        };
        runFrameLoop(*app, options);
        shutdownApplication(*app);
        ASSERT_EQ(counted, kCountedPasses) << (pointerMoving ? "moving" : "resting") << ": the editor's field";
    }
    setWidgetClockSource({});
    setWidgetKeyStateSource({});
    // The press, then a repeat a pass from the first delay's end (400 ms).
    EXPECT_GE(deleted[0], static_cast<std::size_t>(kCountedPasses - 8)) << "with the pointer moving";
    EXPECT_EQ(deleted[1], deleted[0]) << "resting: " << restingPasses[1] << " of " << kCountedPasses
                                      << " passes drew nothing";
    EXPECT_EQ(restingPasses[1], 0u);
}

}  // namespace

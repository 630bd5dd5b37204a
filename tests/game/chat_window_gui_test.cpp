// A chat zone with the demo fonts, driven through its input handling: the
// two ways of Enter, typed text, double clicks, the wheel, the tabs and
// buttons, and the admin excerpt around a line.
#include "base/settings.hpp"
#include "game/admin/admin_chat_excerpt.hpp"
#include "game/admin/install_chat_links.hpp"
#include "game/chat/chat_composer.hpp"
#include "game/chat/chat_messages.hpp"
#include "game/chat/chat_window.hpp"
#include "game/game.hpp"
#include "support/demo_root.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/zone_definition.hpp"
#include "widgets/fonts.hpp"
#include "widgets/styled_text.hpp"

#include "chat_test_support.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

using namespace tavri::test;

namespace {

// A chat zone with the demo fonts, driven through its input handling.
class ChatInput : public ::testing::Test {
protected:
    // The fonts and their root are made once for the whole suite and shared by its tests. The root
    // comes first because the fonts load from its path; release() gives up the smart pointer's
    // ownership, so TearDownTestSuite has to delete both.
    static void SetUpTestSuite() {
        root = makeDemoRoot().release();
        fonts = new KivaUiFontSet;
        ASSERT_TRUE(loadUiFonts(*fonts, root->path()));
    }
    static void TearDownTestSuite() {
        delete fonts;
        delete root;
    }
    void SetUp() override {
        applyChatZoneDefaults(zone);
        // The same height as rect below, so the zone's own size and the rectangle it is laid out
        // in agree at the start.
        zone.h = 222.f;
        env.fonts = fonts;
        // Stands in for the connection: it records the wire text and reports the line as accepted.
        // The user text and the tab are ignored here.
        env.trySend = [this](std::string_view wire, std::string_view, KivaChatTab) {
            sent.emplace_back(wire);
            return true;
        };
        linkAdminToChat(game);
        env.game = &game;
        // Held buttons are read from this source rather than from the real mouse, so a test must
        // keep leftDown in step with the press and release events it sends.
        setWidgetMouseStateSource([this](int b) { return b == sf::Mouse::Left && leftDown; });
    }
    // The source set in SetUp captures this fixture, so it has to be removed before the fixture is
    // destroyed.
    void TearDown() override { setWidgetMouseStateSource({}); }
    // Uses the same view id as view(), so the state that an event changes is the state the checks
    // read.
    bool send(const KivaInputEvent& e) { return handleChatInput(chat, e, zone, window, rect, "chat:w0:chat", env); }
    bool text(char32_t c) {
        KivaInputEvent e;
        e.kind = KivaInputKind::TextEntered;
        e.unicode = c;
        return send(e);
    }
    // Positions are cut to whole pixels, as the event holds ints. Wheel callers pass -1 as the
    // button, since no button belongs to that event.
    bool mouse(KivaInputKind kind, float x, float y, int button = sf::Mouse::Left, float wheel = 0.f) {
        KivaInputEvent e;
        e.kind = kind;
        e.button = button;
        e.x = static_cast<int>(x);
        e.y = static_cast<int>(y);
        e.wheelDelta = wheel;
        return send(e);
    }
    // Looks the view up anew on each call. Several tests call chat.views.clear() to start from a
    // fresh view, so a reference taken before that must not be used after it.
    KivaChatViewState& view() { return chatViewState(chat, "chat:w0:chat"); }
    // Does the two layout steps in their order: the zone's rectangles first, then the messages
    // within them. The lines returned by the second step are dropped; it is called for what it
    // leaves in the view and in the layout, such as the scroll offset the wheel test starts from.
    KivaChatLayout layout() {
        KivaChatLayout l;
        EXPECT_TRUE(computeChatLayout(zone, rect, view(), fonts, l));
        (void)layoutChatMessages(chat, view(), view().tab, zone, fonts, l);
        return l;
    }

    static inline TempDir* root = nullptr;
    static inline KivaUiFontSet* fonts = nullptr;
    KivaChatState chat;
    KivaGame game;
    // A reference into game, which therefore has to be declared before it.
    KivaAdminContext& admin = game.admin;
    KivaUiZoneDefinition zone;
    KivaUiWindowDefinition window;
    sf::FloatRect rect{0.f, 0.f, 400.f, 222.f};
    KivaChatInputEnv env;
    std::vector<std::string> sent;
    bool leftDown = false;
};

// Presses Enter once per case on a composer holding "hi" and checks which of three results
// follows: the line is sent, a line break goes into the text, or neither.
TEST_F(ChatInput, CtrlEnterDecidesBetweenSendingAndBreakingTheLine) {
    struct Case {
        bool ctrlEnterOn;
        bool multiRow;
        bool ctrl, shift;
        bool sends, breaks;
    };
    // With the setting off, a one-row composer sends with or without Shift, while a taller one
    // breaks the line on Shift and does nothing on Ctrl. With the setting on, a taller composer
    // breaks the line on plain Enter and sends on Ctrl+Enter.
    for (const Case c : {Case{false, false, false, false, true, false}, Case{false, false, false, true, true, false},
                         Case{false, true, false, true, false, true}, Case{false, true, true, false, false, false},
                         Case{true, true, false, false, false, true}, Case{true, true, true, false, true, false}}) {
        chat.views.clear();
        sent.clear();
        zone.chat_ctrl_enter = c.ctrlEnterOn;
        KivaChatViewState& v = view();
        v.composerHeight = c.multiRow ? 60.f : 25.f;
        v.composerHeightFromRatio = 60.f;
        v.inputFocused = true;
        setTextFieldText(v.composer, "hi");
        // The caret stands after both letters with nothing selected, so Enter cannot replace any
        // of the text.
        v.composer.caret = v.composer.anchor = 2;
        (void)send(key(sf::Keyboard::Enter, c.shift, c.ctrl));
        EXPECT_EQ(sent.size(), c.sends ? 1u : 0u) << c.ctrlEnterOn << c.multiRow << c.ctrl << c.shift;
        // Also covers the case that neither sends nor breaks: the text must then hold no line end.
        EXPECT_EQ(view().composer.text.find('\n') != std::string::npos, c.breaks)
            << c.ctrlEnterOn << c.multiRow << c.ctrl << c.shift;
    }
}

// The same ';' is treated in two ways. The first one, typed while the chat has no focus, is
// cleaned to a blank and kept; the second, typed with focus, is refused and changes nothing.
TEST_F(ChatInput, TypingIntoAnUnfocusedChatFocusesItAndCleansTheCharacter) {
    EXPECT_TRUE(text(U';'));
    EXPECT_TRUE(view().inputFocused);
    EXPECT_EQ(view().composer.text, " ");
    EXPECT_FALSE(text(U';'));  // focused: outside the set, dropped
    EXPECT_TRUE(text(U'a'));
    EXPECT_EQ(view().composer.text, " a");

    chat.views.clear();
    EXPECT_TRUE(send(key(sf::Keyboard::BackSpace)));  // swallowed, nothing to erase
    EXPECT_TRUE(view().composer.text.empty());
    // In combat mode a letter is not taken by an unfocused chat: the handler returns false and the
    // focus stays off.
    chat.combatMode = [] { return true; };
    EXPECT_FALSE(text(U'w'));
    EXPECT_FALSE(view().inputFocused);
}

// Clicks twice on one line, first 0.3 and then 0.5 seconds apart. The first pair writes
// "*Speaker*" into the composer, the name being the part of the line before " - ". The second pair
// is too slow.
TEST_F(ChatInput, TwoClicksOnALineWithinPointFourSecondsAddressItsSpeaker) {
    ManualClock clock;
    addChatMessage(chat, 0, "Speaker - hello");
    for (const double gap : {0.3, 0.5}) {
        chat.views.clear();
        const KivaChatLayout l = layout();
        const float x = l.messageTextRect.left + 5.f;
        // Half a row below the top of the list, which is the middle of its first line.
        const float y = l.messageRect.top + l.lineHeight / 2.f;  // a short list starts at the top
        for (int i = 0; i < 2; ++i) {
            // The polled button state is changed before each event, so the handler sees the button
            // down during the press and up during the release.
            leftDown = true;
            EXPECT_TRUE(mouse(KivaInputKind::MouseButtonPressed, x, y));
            leftDown = false;
            EXPECT_TRUE(mouse(KivaInputKind::MouseButtonReleased, x, y));
            // Time moves after each click, so the second press comes exactly one gap after the
            // first. The clock keeps running between the two rounds, but the view is cleared.
            clock.advance(gap);
        }
        EXPECT_EQ(view().composer.text == "*Speaker*", gap < 0.4) << gap;
    }
}

// Sixty lines are far more than the zone can show, so the list has a scroll bar and the layout
// leaves it at its end.
TEST_F(ChatInput, AWheelNotchScrollsThreeRows) {
    for (int i = 0; i < 60; ++i) addChatMessage(chat, 0, "line " + std::to_string(i));
    const KivaChatLayout l = layout();
    ASSERT_TRUE(l.scrollBarVisible);
    const float bottom = view().messageScroll.offset;
    const sf::Vector2f p(l.messageRect.left + 10.f, l.messageRect.top + 10.f);
    EXPECT_TRUE(mouse(KivaInputKind::MouseWheel, p.x, p.y, -1, 1.f));
    // A positive notch moves towards older lines, so the offset becomes smaller, and the view no
    // longer sticks to the bottom.
    EXPECT_FLOAT_EQ(view().messageScroll.offset, bottom - 3.f * l.lineHeight);
    EXPECT_FALSE(view().stickToBottom);
    // A tiny wheel movement of 0.005 is still taken by the chat but leaves the offset where it
    // was.
    EXPECT_TRUE(mouse(KivaInputKind::MouseWheel, p.x, p.y, -1, 0.005f));
    EXPECT_FLOAT_EQ(view().messageScroll.offset, bottom - 3.f * l.lineHeight);
}

TEST_F(ChatInput, TabsPinAndMaximiseTakeTheirPresses) {
    sf::FloatRect windowRect = rect;
    // The maximise button changes the window's rectangle through this pointer, not the zone's
    // rect, so the result is read from windowRect.
    KivaChatWindowHolder holder{&windowRect, 900.f, 0.f};
    env.holder = &holder;
    bool consumed = false;
    // The handler reports a taken event here as well as by its return value.
    env.consumed = &consumed;
    const KivaChatLayout l = layout();
    // Two and a half tab widths from the left edge is the middle of the third tab, which has index
    // 2.
    EXPECT_TRUE(mouse(KivaInputKind::MouseButtonPressed, l.tabsRect.left + l.tabWidth * 2.5f, 5.f));
    EXPECT_EQ(view().tab, 2);
    EXPECT_TRUE(consumed);
    EXPECT_TRUE(mouse(KivaInputKind::MouseButtonPressed, l.pinButtonRect.left + 5.f, 5.f));
    EXPECT_TRUE(view().pinned);
    EXPECT_TRUE(mouse(KivaInputKind::MouseButtonPressed, l.maximiseButtonRect.left + 5.f, 5.f));
    // Only the height has changed: the window keeps its left edge and its width of 400 and now
    // fills the 900 pixels given by the holder.
    EXPECT_EQ(windowRect, sf::FloatRect(0.f, 0.f, 400.f, 900.f));
}

// Checks both sides of the limit, 62 and 63 pixels, and checks drawing and input at the same
// point, so the two cannot disagree about when a zone is usable.
TEST_F(ChatInput, AZoneBelowSixtyThreePixelsDrawsNothingAndTakesNoInput) {
    for (const float height : {62.f, 63.f}) {
        chat.views.clear();
        rect = {0.f, 0.f, 400.f, height};
        sf::RenderTexture target;
        ASSERT_TRUE(target.create(400, 80));
        target.clear(sf::Color::Black);
        drawChatWindow(chat, zone, rect, "chat:w0:chat", target, fonts, {});
        // SFML needs display() before the texture is read; without it the copied image need not
        // hold what was drawn.
        target.display();
        const sf::Image shot = target.getTexture().copyToImage();
        // The target was cleared to black, so any other colour at this point means that the window
        // was drawn. The point lies inside the zone at both heights.
        const bool drawn = shot.getPixel(200, 30) != sf::Color::Black;  // below the tab strip
        EXPECT_EQ(drawn, height >= 63.f) << height;
        leftDown = true;
        EXPECT_EQ(mouse(KivaInputKind::MouseButtonPressed, 200.f, 30.f), height >= 63.f) << height;
        leftDown = false;
        (void)mouse(KivaInputKind::MouseButtonReleased, 200.f, 30.f);
    }
}

// The lines a view keeps between frames are the lines a fresh layout of the
// histories gives, after each kind of change: new lines pushing old ones
// out, another width, font, colour or tab, a cleared tab.
TEST_F(ChatInput, KeptLinesFollowEveryChangeAsAFreshLayoutWould) {
    // Makes a line of sixty words in which every seventh is a longer multi-byte word with a
    // number. The line's index shifts where those words fall, so different lines wrap at different
    // places, and a wrap that counts bytes instead of characters would show.
    const auto longLine = [](int i) {
        std::string text = "Kim" + std::to_string(i) + " -";
        for (int w = 0; w < 60; ++w)
            text += (w + i) % 7 ? " word" : " \xD0\xA1\xD0\xBB\xD0\xBE\xD0\xB2\xD0\xBE" + std::to_string(w);
        return text;
    };
    struct Step {
        const char* what;
        std::function<void()> change;
    };
    // The steps build on each other: each one changes the state left by the steps before it, so
    // their order matters. A font or width set early still holds in the later steps.
    const std::vector<Step> steps = {
        {"empty", [] {}},
        {"a flood of long lines",
         [&] {
             // Spreads the lines evenly over the five tabs, 90 to each.
             for (int i = 0; i < 450; ++i) addChatMessage(chat, static_cast<KivaChatTab>(i % 5), longLine(i));
         }},
        {"one more line", [&] { addChatMessage(chat, 2, longLine(1000)); }},
        {"a narrower zone", [&] { rect.width = 250.f; }},
        {"a wider zone", [&] { rect.width = 700.f; }},
        {"a larger font", [&] { zone.font_px = 18; }},
        {"a channel's own font size", [&] { zone.chat_font_px[2] = 11; }},
        {"a channel's colour",
         [&] {
             zone.chat_color[1] = KivaUiColor{1, 2, 3, true};
         }},
        {"the guild tab", [&] { view().tab = 2; }},
        {"the guild tab cleared", [&] { clearChatTab(chat, 2); }},
        {"the first tab again", [&] { view().tab = 0; }},
        {"a short history without a scroll bar",
         [&] {
             // The new line goes to channel 1 while tab 0 is in view.
             clearChatTab(chat, 0);
             addChatMessage(chat, 1, "Bob - hi");
         }},
    };
    for (const Step& step : steps) {
        step.change();
        KivaChatLayout l;
        ASSERT_TRUE(computeChatLayout(zone, rect, view(), fonts, l)) << step.what;
        // Twice: the second layout takes the kept lines.
        (void)layoutChatMessages(chat, view(), view().tab, zone, fonts, l);
        // The zone is laid out again before the second message pass, so both passes start from
        // rectangles computed the same way.
        ASSERT_TRUE(computeChatLayout(zone, rect, view(), fonts, l)) << step.what;
        // A copy, so that the further layout call at the end of the step cannot change what is
        // being compared.
        const std::vector<KivaChatDisplayLine> kept = layoutChatMessages(chat, view(), view().tab, zone, fonts, l);
        // Built straight from the histories at the width the kept lines were laid out for. The
        // width is read after the message pass; with another width the lines would wrap
        // differently and the comparison would mean nothing.
        const std::vector<KivaChatDisplayLine> fresh =
            buildChatDisplayLines(chat, view().tab, zone, fonts, l.messageTextRect.width);
        // Stops the test on a difference in size, because the loop below indexes both lists by the
        // length of the first.
        ASSERT_EQ(kept.size(), fresh.size()) << step.what;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            EXPECT_EQ(kept[i].text, fresh[i].text) << step.what << " line " << i;
            EXPECT_EQ(kept[i].sourceText, fresh[i].sourceText) << step.what << " line " << i;
            EXPECT_EQ(kept[i].fontSize, fresh[i].fontSize) << step.what << " line " << i;
            EXPECT_EQ(std::tie(kept[i].r, kept[i].g, kept[i].b, kept[i].colorSet),
                      std::tie(fresh[i].r, fresh[i].g, fresh[i].b, fresh[i].colorSet))
                << step.what << " line " << i;
        }
        // Every line fits the list beside its scroll bar.
        const sf::Font* font = fontByName(*fonts, "default");
        // Each line is measured at its own font size, since one channel was given a size different
        // from the zone's.
        for (const KivaChatDisplayLine& line : kept)
            EXPECT_LE(measureTextWidth(line.text, static_cast<unsigned>(line.fontSize), font), l.messageTextRect.width)
                << step.what << ": " << line.text;
        // The call that lays out the lines alone must agree with the full message layout on their
        // number.
        const std::vector<KivaChatDisplayLine>& again = layoutChatLinesOnly(chat, view(), view().tab, zone, fonts, l);
        EXPECT_EQ(again.size(), kept.size()) << step.what;
    }
}

// The first half checks the excerpt kept in the view, the second the list collected for the admin.
// Odd lines are spoken by Kim and even ones by Bob.
TEST_F(ChatInput, TheExcerptTakesTheRadiusAroundTheLineAndMarksTheTarget) {
    admin.values.chatHistoryRadius = 2;
    for (int i = 0; i < 10; ++i)
        addChatMessage(chat, 0, i % 2 ? "Kim - hi " + std::to_string(i) : "Bob - yo " + std::to_string(i));
    const std::vector<KivaChatDisplayLine> lines = buildChatDisplayLines(chat, 0, zone, fonts, 380.f);
    // Ten display lines for ten messages means that none was wrapped, so below an index is also a
    // message number.
    ASSERT_EQ(lines.size(), 10u);
    KivaChatViewState v;
    fillContextExcerpt(v, lines, 0, &game);
    EXPECT_EQ(v.contextExcerpt, lines[0].text + "\n" + lines[1].text + "\n" + lines[2].text);
    fillContextExcerpt(v, lines, 9, &game);
    EXPECT_EQ(v.contextExcerpt, lines[7].text + "\n" + lines[8].text + "\n" + lines[9].text);
    EXPECT_EQ(admin.chatHistoryPreview, v.contextExcerpt);

    // Written in capitals while the lines say "Kim", so the match has to ignore case.
    admin.values.targetName = "KIM";
    admin.chatHistoryAnchor = lines[5].sourceText;
    collectAdminChatHistory(chat, 0, zone, fonts, 380.f, admin);
    ASSERT_EQ(admin.chatHistoryLines.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(admin.chatHistoryLines[i].highlighted, (i + 3) % 2 == 1) << i;
        // The length of "Kim - " or "Bob - ", the part before the message itself.
        EXPECT_EQ(admin.chatHistoryLines[i].leadLength, 6u);
    }
    admin.values.chatHistoryRadius = 0;
    // Emptied first, so that the check shows a radius of 0 adds nothing, not even the anchor line.
    admin.chatHistoryLines.clear();
    collectAdminChatHistory(chat, 0, zone, fonts, 380.f, admin);
    EXPECT_TRUE(admin.chatHistoryLines.empty());
}

}  // namespace

// The chat window's views: the composer's send step with its confirmations
// and recall, the paste into the composer, the zone's layout, the context
// menu and the chat macros in client_settings.cfg.
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/chat/chat_composer.hpp"
#include "game/chat/chat_context_menu.hpp"
#include "game/chat/chat_layout.hpp"
#include "game/chat/chat_macros.hpp"
#include "game/chat/chat_services.hpp"
#include "game/chat/chat_messages.hpp"
#include "game/chat/chat_window.hpp"
#include "game/game.hpp"
#include "render/status_feed.hpp"
#include "chat_test_support.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/zone_definition.hpp"
#include "widgets/fonts.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// One call of trySend: the text meant for the server, the text as the player typed it, and the tab
// it was typed in.
struct Sent {
    std::string wire, user;
    int tab;
};

// A composer with its chat, a status feed and a sender that records what it gets. The view refers
// into chat and trySend captures this, so a fixture has to be used where it was made and not
// copied.
struct SendFixture {
    KivaChatState chat;
    KivaChatViewState& view = chatViewState(chat, "main:w0:chat");
    KivaStatusFeed feed;
    std::vector<Sent> sent;
    // What the sender answers; false plays a connection that refuses the line.
    bool accept = true;
    KivaChatTrySend trySend = [this](std::string_view wire, std::string_view user, KivaChatTab tab) {
        sent.push_back({std::string(wire), std::string(user), tab});
        return accept;
    };
    // Puts the text into the composer and presses Enter. With an empty string the composer is left
    // as it is, which makes the call a second Enter on the same text.
    bool enter(std::string text) {
        if (!text.empty()) setTextFieldText(view.composer, std::move(text));
        return sendIfNeeded({view, trySend, &feed, chat});
    }
    std::string lastStatus() const { return feed.lines.empty() ? std::string() : feed.lines.back().text; }
};

// Tab 4 is the private tab. The first Enter there returns true although nothing is sent: it was
// handled by showing a warning and leaving the text in place for the second one.
TEST(ChatComposer, PrivateTabWithoutRecipientAsksForASecondEnterWithinTwoSeconds) {
    ManualClock clock;
    SendFixture f;
    f.view.tab = 4;
    EXPECT_TRUE(f.enter("hello"));
    EXPECT_TRUE(f.sent.empty());
    // rfind from position 0 gives 0 only when the status begins with this text, so the rest of the
    // message may be reworded freely.
    EXPECT_EQ(f.lastStatus().rfind("Не выбран адресат.", 0), 0u);
    clock.advance(1.0);
    EXPECT_TRUE(f.enter(""));
    ASSERT_EQ(f.sent.size(), 1u);
    EXPECT_EQ(f.sent[0].wire, "hello");
    EXPECT_EQ(f.sent[0].tab, 4);
    ASSERT_FALSE(f.chat.history.empty());
    // The sent line is also put into the local history, marked for the private tab.
    EXPECT_TRUE(f.chat.history.back().showInPrivateTab);
    EXPECT_TRUE(f.view.composer.text.empty());

    // Three seconds after a first Enter the next one warns again.
    const std::size_t shown = f.feed.lines.size();
    // The confirmation used up by "hello" does not carry over to the next text, although no time
    // has passed since then.
    EXPECT_TRUE(f.enter("again"));
    clock.advance(3.0);
    EXPECT_TRUE(f.enter(""));
    EXPECT_EQ(f.sent.size(), 1u);
    // Both Enters added a warning, the second because three seconds is past the two-second limit.
    // The count of sent lines stays at one.
    EXPECT_EQ(f.feed.lines.size(), shown + 2);
}

// Each case gives the tab, the typed text, the text expected on the wire and whether a second
// Enter is needed.
TEST(ChatComposer, LinesLeavingTheTabsChannelNeedASecondEnter) {
    ManualClock clock;
    struct Case {
        KivaChatTab tab;
        std::string text, wire;
        bool confirm;
    };
    // A plain line in tab 1 gets "tek sa " in front, and one in tab 3 goes out unchanged. The same
    // "/g hi" needs a confirmation in tab 0 and loses its prefix, but in tab 2, its own channel,
    // it goes out at once and whole.
    for (const Case& c :
         {Case{1, "hello", "tek sa hello", false}, Case{0, "/g hi", "hi", true}, Case{2, "/g hi", "/g hi", false},
          Case{0, "*Ann* hi", "*Ann* hi", true}, Case{0, "/t yo", "yo", true}, Case{3, "plain", "plain", false}}) {
        // A new fixture for each case, so a confirmation waiting from one case cannot let the next
        // one through.
        SendFixture f;
        f.view.tab = c.tab;
        EXPECT_TRUE(f.enter(c.text)) << c.text;
        if (c.confirm) {
            EXPECT_TRUE(f.sent.empty()) << c.text;
            clock.advance(0.5);
            EXPECT_TRUE(f.enter("")) << c.text;
        }
        ASSERT_EQ(f.sent.size(), 1u) << c.text;
        EXPECT_EQ(f.sent[0].wire, c.wire);
        // The player's text is passed on as typed, whatever was added to or removed from the wire
        // text.
        EXPECT_EQ(f.sent[0].user, c.text);
        EXPECT_TRUE(f.view.composer.text.empty());
    }
    // A private line is echoed as the player's own.
    SendFixture f;
    // A recipient is named here, so in the private tab the line goes out on the first Enter.
    f.view.tab = 4;
    EXPECT_TRUE(f.enter("*Ann* hi"));
    ASSERT_FALSE(f.chat.history.empty());
    EXPECT_TRUE(f.chat.history.back().ownPrivate);
}

// A line that was refused stays in the composer, so the player can try it again.
TEST(ChatComposer, ARefusedSendKeepsTheTextAndRecallHoldsFiftyDistinctLines) {
    SendFixture f;
    f.accept = false;
    EXPECT_FALSE(f.enter("hello"));
    EXPECT_EQ(f.view.composer.text, "hello");
    f.accept = true;
    for (int i = 0; i < 52; ++i) EXPECT_TRUE(f.enter("line " + std::to_string(i)));
    EXPECT_TRUE(f.enter("line 51"));
    ASSERT_EQ(f.view.sentLines.size(), 50u);
    EXPECT_EQ(f.view.sentLines.front(), "line 2");
    EXPECT_EQ(f.view.sentLines.back(), "line 51");
}

// Traces the walk from the draft: up gives "new", up gives "old", a third up stays on "old", down
// gives "new", and down again brings back "draft".
TEST(ChatComposer, ShiftUpAndDownWalkTheRecallAndReturnToTheDraft) {
    KivaChatViewState v;
    rememberSentLine(v, "old");
    rememberSentLine(v, "new");
    setTextFieldText(v.composer, "draft");
    const KivaInputEvent up = key(sf::Keyboard::Up, true), down = key(sf::Keyboard::Down, true);
    std::vector<std::string> seen;
    for (const KivaInputEvent& e : {up, up, up, down, down}) {
        EXPECT_TRUE(recallSentLine(v, e));
        seen.push_back(v.composer.text);
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"new", "old", "old", "new", "draft"}));
    // On the draft there is nowhere further down to go, so the key is not taken. Up without Shift
    // is not taken either and is left to the text field.
    EXPECT_FALSE(recallSentLine(v, down));
    EXPECT_FALSE(recallSentLine(v, key(sf::Keyboard::Up)));
}

// The limit is 180 characters, counted over the text already there and the pasted text together.
TEST(ChatComposer, PastedTextIsCleanedAndCutToTheLimit) {
    struct Case {
        std::string clipboard, existing, expected;
    };
    const std::string x300(300, 'x');
    std::string huge(70000, 'a');
    // A line end in the clipboard becomes one blank that counts towards the limit: ten letters,
    // the blank and 169 letters make 180.
    huge[10] = '\n';
    const std::string bad = std::string("a\x01\r\nb\xff\xfe c\x80") +
                            "\xd0\x9f";  // controls, a bad lead byte swallowing what it announces, П
    for (const Case& c : {Case{x300, "", std::string(180, 'x')}, Case{huge, "", "aaaaaaaaaa " + std::string(169, 'a')},
                          Case{bad, "", "a b П"}, Case{"hi", std::string(180, 'y'), std::string(180, 'y')}}) {
        KivaChatViewState v;
        setTextFieldText(v.composer, c.existing);
        // Puts the caret at the end with nothing selected, so the paste adds to the existing text
        // instead of replacing part of it.
        v.composer.caret = v.composer.anchor = v.composer.text.size();
        (void)pasteTextIntoChatComposer(v, c.clipboard);
        EXPECT_EQ(v.composer.text, c.expected);
        // Counts characters, not bytes, so a two-byte Cyrillic letter counts as one.
        EXPECT_LE(chatUtf8CharCount(v.composer.text), 180u);
    }
    KivaChatViewState full;
    setTextFieldText(full.composer, std::string(180, 'y'));
    // With no room left the paste reports false.
    EXPECT_FALSE(pasteTextIntoChatComposer(full, "more"));
}

// Two views hold different lists, and the snapshot keeps the one of "b". A view made later under a
// new id then starts with that list.
TEST(ChatComposer, TheRecallListOutlivesTheGameScreenForItsCharacterOnly) {
    KivaChatState chat;
    rememberSentLine(chatViewState(chat, "a"), "one");
    KivaChatViewState& b = chatViewState(chat, "b");
    rememberSentLine(b, "two");
    rememberSentLine(b, "three");
    // The name is given with blanks around it and still matches "Hero" below, so they are not part
    // of the comparison.
    snapshotSharedSentLines(chat, "  Hero ");
    // The snapshot also removes the views, so the reference b must not be used from here on.
    EXPECT_TRUE(chat.views.empty());
    dropForeignSharedSentLines(chat, "Hero");
    EXPECT_EQ(chatViewState(chat, "c").sentLines, (std::vector<std::string>{"two", "three"}));
    // Another character's name empties the shared list, so one character's lines are not offered
    // to the next.
    dropForeignSharedSentLines(chat, "Other");
    EXPECT_TRUE(chat.sharedSentLines.empty());
}

TEST(ChatLayout, ComposerSnapsToWholeRowsAndZonesBelowSixtyThreePixelsAreNotLaidOut) {
    KivaChatViewState v;
    v.composerHeight = 60.f;
    // Without its 8 pixels of padding the composer is 52 high, about 2.9 rows of 18, which becomes
    // 3.
    snapComposerHeight(v, 18.f, 26.f, 200.f, 300.f);
    EXPECT_FLOAT_EQ(v.composerHeight, 62.f);  // 3 rows of 18 and 8

    KivaUiZoneDefinition zone;
    applyChatZoneDefaults(zone);
    zone.h = 222.f;
    KivaChatLayout layout;
    KivaChatViewState fresh;
    // The limit is the zone's height: 62 is refused and 63 accepted. The layout also works without
    // fonts, as the null pointer here shows.
    EXPECT_FALSE(computeChatLayout(zone, {0.f, 0.f, 300.f, 62.f}, fresh, nullptr, layout));
    EXPECT_TRUE(computeChatLayout(zone, {0.f, 0.f, 300.f, 63.f}, fresh, nullptr, layout));
    // A zone that is too narrow is not refused like one that is too low: its width of 30 is raised
    // to 48, and the composer gets 40 of that.
    EXPECT_TRUE(computeChatLayout(zone, {0.f, 0.f, 30.f, 222.f}, fresh, nullptr, layout));
    EXPECT_FLOAT_EQ(layout.zoneRect.width, 48.f);
    EXPECT_FLOAT_EQ(layout.composerRect.width, 40.f);
    // Without stretching the composer is 25 pixels high, however tall the zone is.
    zone.chat_stretch_composer = false;
    EXPECT_TRUE(computeChatLayout(zone, {0.f, 0.f, 300.f, 222.f}, fresh, nullptr, layout));
    EXPECT_FLOAT_EQ(layout.composerRect.height, 25.f);
    EXPECT_FLOAT_EQ(layout.maximiseButtonRect.width, 22.f);
}

// Maximising changes the top and the height; the left edge and the width stay as they were.
TEST(ChatLayout, MaximisingFillsTheSpanAndRestoringBringsTheRectangleBack) {
    KivaChatViewState v;
    KivaUiWindowDefinition w;
    sf::FloatRect rect(10.f, 500.f, 400.f, 200.f);
    toggleChatMaximized(v, rect, w, KivaChatSpan{20.f, 40.f});
    // The top moves to the start of the span. The span is too short for a chat, so the height is
    // raised to the smallest usable 63.
    EXPECT_EQ(rect, sf::FloatRect(10.f, 20.f, 400.f, 63.f));
    // The second call restores the rectangle that the view kept from the first one, and the span
    // plays no part in the result.
    toggleChatMaximized(v, rect, w, KivaChatSpan{20.f, 40.f});
    EXPECT_EQ(rect, sf::FloatRect(10.f, 500.f, 400.f, 200.f));
    EXPECT_FALSE(v.maximized);
}

// With no selection and no speaker the four basic items are still there, but disabled. The admin
// items come after them.
TEST(ChatContextMenu, ItemsFollowTheSelectionSpeakerAndAdminSettings) {
    KivaChatViewState empty;
    openChatContextMenu(empty, 10.f, 10.f, 800.f, 600.f, {});
    ASSERT_EQ(empty.contextMenu.items.size(), 4u);
    for (const auto& item : empty.contextMenu.items) EXPECT_FALSE(item.enabled) << item.id;

    KivaChatViewState v;
    v.contextSpeaker = "Bob";
    KivaChatAdminMenu admin;
    admin.accessLevel = 1;
    // All four admin entries are shown, and all four are placed in the submenu, so the menu itself
    // grows by one item, with id -1, that holds them as children.
    for (int i = 0; i < 4; ++i) admin.show[i] = admin.submenu[i] = true;
    openChatContextMenu(v, 10.f, 10.f, 800.f, 600.f, admin);
    ASSERT_EQ(v.contextMenu.items.size(), 5u);
    EXPECT_EQ(v.contextMenu.items.back().id, -1);
    EXPECT_EQ(v.contextMenu.items.back().children.size(), 4u);

    // Taking entry 1 out of the submenu puts it in the menu itself as id 11, which makes six
    // items. Just the first item of the admin group has a separator above it.
    admin.submenu[1] = false;
    openChatContextMenu(v, 10.f, 10.f, 800.f, 600.f, admin);
    EXPECT_EQ(v.contextMenu.items.size(), 6u);
    EXPECT_EQ(v.contextMenu.items[4].id, 11);
    EXPECT_TRUE(v.contextMenu.items[4].separatorAbove);
    EXPECT_FALSE(v.contextMenu.items[5].separatorAbove);

    // Access level 0 removes the admin items even though their show flags are still set.
    admin.accessLevel = 0;
    openChatContextMenu(v, 10.f, 10.f, 800.f, 600.f, admin);
    EXPECT_EQ(v.contextMenu.items.size(), 4u);
}

TEST(ChatContextMenu, ReplyCaptionFormatsTheNameSafelyAndCutsBetweenCharacters) {
    EXPECT_EQ(chatReplyCaption(""), "Ответить (*ник*)");
    EXPECT_EQ(chatReplyCaption("Bob"), "Ответить (Bob)");
    // Percent signs in a name come out as they are, so a name cannot act as a format string.
    EXPECT_EQ(chatReplyCaption("%s%n"), "Ответить (%s%n)");
    // A long Cyrillic name is cut at a character boundary.
    std::string name;
    for (int i = 0; i < 200; ++i) name += "Ж";
    const std::string cut = chatReplyCaption(name);
    EXPECT_LE(cut.size(), 383u);
    EXPECT_EQ(cut.size(), 382u);  // "Ответить (" is 18 bytes, every Ж two: 383 would split one
    // The text ends with the second byte of a whole letter. The closing bracket no longer fits and
    // is cut off with the rest of the name.
    EXPECT_EQ(cut.back(), "Ж"[1]);

    KivaChatViewState v;
    setTextFieldText(v.composer, "*Bob* hi");
    setChatReplyTarget(v, "Bob");
    // The line already addresses Bob, so his name is not added a second time, but the composer
    // still takes the focus.
    EXPECT_EQ(v.composer.text, "*Bob* hi");
    EXPECT_TRUE(v.inputFocused);
    setChatReplyTarget(v, "Ann");
    // Another name goes in front of the old one and does not replace it.
    EXPECT_EQ(v.composer.text, "*Ann**Bob* hi");
}

// Each test has its own temporary directory, so the settings file does not exist until a test
// writes it or has it saved.
class ChatMacros : public ::testing::Test {
protected:
    std::filesystem::path file() const { return dir.path() / "client_settings.cfg"; }
    std::string read() const {
        // Opened as binary so that line ends and blanks are compared exactly as they are in the
        // file.
        std::ifstream in(file(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    // The stream is a temporary, closed at the end of the statement, so the text is in the file
    // before the code under test opens it.
    void write(const std::string& text) const { std::ofstream(file(), std::ios::binary) << text; }
    TempDir dir;
    KivaGame game;
};

// Slots count from 0, so F3 is slot 2. The old macro line is dropped, the other lines keep their
// order, and the macros are written again below them under a heading.
TEST_F(ChatMacros, ShiftFKeyStoresTheCleanComposerTextAndKeepsTheOtherLines) {
    write("ui_scale=1\nchat_macro_f3=old\n# note\n");
    KivaChatViewState& v = chatViewState(game.chat, "chat:w0:chat");
    v.inputFocused = true;
    setTextFieldText(v.composer, "  hi  there ");
    EXPECT_TRUE(handleChatMacroKey(game, key(sf::Keyboard::F3, true), dir.path(), {}));
    EXPECT_EQ(chatMacroText(game, 2), "hi there");
    const std::string text = read();
    EXPECT_EQ(text.rfind("ui_scale=1\n# note\n\n# Chat macro bindings", 0), 0u) << text;
    EXPECT_NE(text.find("\nchat_macro_f3=hi there\n"), std::string::npos);
    // Searches the whole file, so the former value may not be left behind anywhere, not even next
    // to the new one.
    EXPECT_EQ(text.find("old"), std::string::npos);

    setTextFieldText(v.composer, "   ");
    // A composer with nothing but blanks stores no macro, and the key is not taken. The same goes
    // for a key that is not a function key.
    EXPECT_FALSE(handleChatMacroKey(game, key(sf::Keyboard::F4, true), dir.path(), {}));
    EXPECT_FALSE(handleChatMacroKey(game, key(sf::Keyboard::A, true), dir.path(), {}));
}

// Blanks after the equals sign belong to the value, but the carriage return of the line end does
// not.
TEST_F(ChatMacros, LoadingReadsValuesWithTheirBlanksAndExactKeysOnly) {
    write(
        "chat_macro_f1 =  hello\r\nCHAT_MACRO_F2=x\nchat_macro_f12=last~\nchat_macro_f02=x\nchat_macro_f13=x\n"
        "chat_macro_f0=x\nchat_macro_f3x=x\nchat_macro_f=x\n");
    loadChatMacros(game, dir.path());
    EXPECT_EQ(chatMacroText(game, 0), "  hello");
    // None of the near misses may reach a slot: capitals, a leading zero, a number outside 1 to
    // 12, a letter after the number, or no number at all.
    for (int slot = 1; slot < 11; ++slot) EXPECT_EQ(chatMacroText(game, slot), "") << slot;
    // The "~" at the end of "last~" marks a macro that sends itself and is taken off the text that
    // goes out.
    EXPECT_TRUE(chatMacroAutoSends(game, 11));
    EXPECT_EQ(chatMacroSendText(game, 11), "last");
    // A slot outside 0 to 11 is ignored when set and gives an empty text when read.
    setChatMacroText(game, -1, "no");
    setChatMacroText(game, 12, "no");
    EXPECT_EQ(chatMacroText(game, -1), "");
    EXPECT_EQ(chatMacroText(game, 12), "");
}

TEST_F(ChatMacros, AnAutoSendingMacroGoesOutAndAControlCharacterNeverSplitsTheFile) {
    KivaChatViewState& v = chatViewState(game.chat, "chat:w0:chat");
    setChatMacroText(game, 4, "gl hf~");
    std::vector<std::string> sent;
    // The sender reads this by reference, so changing it below changes the answer to the next
    // press.
    bool accept = false;
    auto sender = [&](const std::string& text) {
        sent.push_back(text);
        return accept;
    };
    EXPECT_TRUE(handleChatMacroKey(game, key(sf::Keyboard::F5), dir.path(), sender));
    // When the sender refuses, the text is left in the composer without its "~", so the player can
    // send it by hand. The second press is accepted and clears the composer.
    EXPECT_EQ(v.composer.text, "gl hf");
    accept = true;
    EXPECT_TRUE(handleChatMacroKey(game, key(sf::Keyboard::F5), dir.path(), sender));
    EXPECT_EQ(sent, (std::vector<std::string>{"gl hf", "gl hf"}));
    EXPECT_TRUE(v.composer.text.empty());

    // Written out as it stands, this text would start a second line in the file and set F2 from
    // inside F1. Read back, both line ends have become blanks and slot 1 is still empty.
    setChatMacroText(game, 0, "a\nchat_macro_f2=b\rc");
    EXPECT_TRUE(saveChatMacros(game, dir.path()));
    loadChatMacros(game, dir.path());
    EXPECT_EQ(chatMacroText(game, 0), "a chat_macro_f2=b c");
    EXPECT_EQ(chatMacroText(game, 1), "");
}

// A macro past the composer's limit is cut as a chat line is: a broken lead
// byte at the cut never leaves half of the next character behind.
TEST_F(ChatMacros, ALongMacroIsCutBetweenCharactersAsAChatLineIs) {
    const std::string letter = "\xD0\x91";  // one character, two bytes
    const std::string head(kChatComposerLimit - 1, 'a');
    // The byte and the "b" are separate literals because "b" is a hex digit and would otherwise be
    // read as part of the escape. The byte announces a sequence of three, so skipping three bytes
    // unchecked would end inside the two-byte letter.
    write("chat_macro_f1=" + head + "\xE0" + "b" + letter + "cd\n");
    loadChatMacros(game, dir.path());
    // The cut falls after "b", before the first byte of the letter.
    EXPECT_EQ(chatMacroText(game, 0), head + "\xE0" + "b");
}

TEST_F(ChatMacros, AFileThatCannotBeReadIsNeverRewritten) {
    std::filesystem::create_directory(file());  // exists, but reads as no file
    setChatMacroText(game, 0, "x");
    EXPECT_FALSE(saveChatMacros(game, dir.path()));
    EXPECT_TRUE(std::filesystem::is_directory(file()));

    // Storing from the composer says so in a status line.
    KivaStatusFeed feed;
    game.noticeFeed = &feed;
    KivaChatViewState& v = chatViewState(game.chat, "chat:w0:chat");
    v.inputFocused = true;
    setTextFieldText(v.composer, "gg");
    // The key counts as handled although the save fails; the failure is reported in the feed.
    EXPECT_TRUE(handleChatMacroKey(game, key(sf::Keyboard::F2, true), dir.path(), {}));
    ASSERT_EQ(feed.lines.size(), 1u);
    EXPECT_EQ(feed.lines[0].text, "Не удалось сохранить чат-макросы");
    EXPECT_TRUE(std::filesystem::is_directory(file()));
}

}  // namespace

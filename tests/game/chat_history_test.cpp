// The two chat histories: the cap of 400 lines, the tab filters and clears,
// the speaker names read back out of stored lines, and the time stamp.
#include "game/chat/chat_history.hpp"
#include "game/chat/chat_state.hpp"
#include "platform/ascii_text.hpp"
#include "platform/text_trim.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

namespace {

TEST(ChatHistory, FourHundredAndFirstLineDropsTheOldest) {
    KivaChatState chat;
    for (int i = 0; i < 400; ++i) addChatMessage(chat, 1, "line " + std::to_string(i));
    ASSERT_EQ(chat.history.size(), 400u);
    // The revision is compared before and after: the line that also pushes out the oldest one
    // still counts as a single change.
    const std::uint32_t before = chat.revision;
    addChatMessage(chat, 1, "line 400");
    EXPECT_EQ(chat.history.size(), 400u);
    EXPECT_EQ(chat.revision, before + 1);
    EXPECT_EQ(chat.history.front().text.substr(6), "line 1");
    EXPECT_EQ(chat.history.back().text.substr(6), "line 400");

    // Empty text is dropped by both adders and leaves the revision alone, so nothing is stored and
    // no change is signalled.
    addChatMessage(chat, 1, "");
    addBattleChatMessage(chat, "");
    EXPECT_EQ(chat.revision, before + 1);
}

// A line from outside keeps a typed line whole behind its speaker, and is
// cut past that between characters, never inside one.
TEST(ChatHistory, LongLinesAreCutBetweenCharacters) {
    const std::string typed(kChatComposerLimit, 'x');
    const std::string cyrillic = "\xD0\x91";  // one character, two bytes
    std::string cyrillicLine;
    for (std::size_t i = 0; i < 1000; ++i) cyrillicLine += cyrillic;
    // A broken lead byte claims three bytes, reaching into the next character.
    const std::string brokenLead = std::string(kChatLineCharLimit - 1, 'a') + "\xE0" + "b" + cyrillic + "cd";
    struct Case {
        const char* what;
        std::string text;
        std::string kept;
    };
    // The limit counts characters, not bytes, so two-byte letters keep twice as many bytes. In the
    // broken case the last allowed character starts at the stray lead byte; its claimed three
    // bytes would end between the two bytes of the next letter, so the cut falls back to just
    // before that letter.
    const std::vector<Case> cases = {
        {"a typed line behind a long name", "[Team] Abcdefghij - " + typed, "[Team] Abcdefghij - " + typed},
        {"a flood line", std::string(5000, 'y'), std::string(kChatLineCharLimit, 'y')},
        {"a line of the limit", std::string(kChatLineCharLimit, 'z'), std::string(kChatLineCharLimit, 'z')},
        {"two-byte characters", cyrillicLine, cyrillicLine.substr(0, 2 * kChatLineCharLimit)},
        {"a broken lead byte", brokenLead, std::string(kChatLineCharLimit - 1, 'a') + "\xE0" + "b"},
    };
    for (const Case& c : cases) {
        KivaChatState chat;
        addChatMessage(chat, 0, c.text);
        addBattleChatMessage(chat, c.text);
        addOwnPrivateChatEcho(chat, c.text);
        // The three adders must cut alike. The private echo goes into the same history as the
        // plain line, so it is the back entry there, while the battle line is alone in its own
        // history.
        for (const KivaChatHistoryEntry* e : {&chat.history.front(), &chat.battleHistory.front(), &chat.history.back()})
            EXPECT_EQ(e->text.substr(6), c.kept) << c.what;
    }
}

// An own area line keeps channel 1 and only gains a flag to appear in the private tab as well,
// while an own private line is on channel 4 with its own flag. Battle lines are on channel 5 and
// never enter the main history.
TEST(ChatHistory, AddersSetChannelAndFlags) {
    KivaChatState chat;
    addBattleChatMessage(chat, "hit");
    addOwnAreaChatEcho(chat, "area");
    addOwnPrivateChatEcho(chat, "*Bob* hi");
    ASSERT_EQ(chat.battleHistory.size(), 1u);
    EXPECT_EQ(chat.battleHistory[0].channel, 5);
    ASSERT_EQ(chat.history.size(), 2u);
    EXPECT_EQ(chat.history[0].channel, 1);
    EXPECT_TRUE(chat.history[0].showInPrivateTab);
    EXPECT_FALSE(chat.history[0].ownPrivate);
    EXPECT_EQ(chat.history[1].channel, 4);
    EXPECT_TRUE(chat.history[1].ownPrivate);
}

TEST(ChatHistory, ClearingATabRemovesWhatItShows) {
    struct Case {
        KivaChatTab tab;
        std::size_t historyLeft;
        std::size_t battleLeft;
    };
    // Lines on channels 0..4, one echo from the private tab, one battle line.
    const Case cases[] = {{0, 0, 1}, {1, 0, 1}, {2, 5, 1}, {3, 5, 1}, {4, 4, 1}, {5, 6, 0}, {9, 6, 1}};
    for (const Case& c : cases) {
        KivaChatState chat;
        for (KivaChatTab ch = 0; ch < 5; ++ch) addChatMessage(chat, ch, "x");
        addOwnAreaChatEcho(chat, "echo");
        addBattleChatMessage(chat, "hit");
        const std::uint32_t before = chat.revision;
        clearChatTab(chat, c.tab);
        EXPECT_EQ(chat.history.size(), c.historyLeft) << int(c.tab);
        EXPECT_EQ(chat.battleHistory.size(), c.battleLeft) << int(c.tab);
        // The revision rises by one for each clear, even when no line was removed.
        EXPECT_EQ(chat.revision, before + 1);
    }
}

TEST(ChatHistory, TabsAndChannels) {
    // The channel comes first and the tab second: tabs 0 and 1 show the lines of other channels,
    // but not battle channel 5. Equal numbers are not enough for a match, as 6 and 6 show.
    EXPECT_TRUE(chatTabShowsChannel(4, 0));
    EXPECT_TRUE(chatTabShowsChannel(0, 1));
    EXPECT_FALSE(chatTabShowsChannel(5, 1));
    EXPECT_TRUE(chatTabShowsChannel(5, 5));
    EXPECT_FALSE(chatTabShowsChannel(2, 3));
    EXPECT_FALSE(chatTabShowsChannel(6, 6));
    EXPECT_EQ(chatTabKey(4), "private");
    EXPECT_EQ(chatTabKey(6), "?");
    EXPECT_EQ(chatTabCaption(2), "guild");
    EXPECT_EQ(chatTabCaption(200), "?");
    // The index counts from 0 but the key names from 1, so index 11 gives f12.
    EXPECT_EQ(chatMacroKey(0), "chat_macro_f1");
    EXPECT_EQ(chatMacroKey(11), "chat_macro_f12");
}

TEST(ChatHistory, SpeakerNames) {
    // A stamp is skipped only in the form "12:05 "; without the colon it becomes part of the name.
    // The Team tag is skipped in either letter case. Other brackets hold the name themselves, but
    // only when a dash follows them, so "[Guild] Kim - go" names nobody.
    const std::pair<std::string, std::string> cases[] = {
        {"12:05 Bob - hi", "Bob"},
        {"12:05 *Ann* hey", "Ann"},
        {"12:05 [Team] Kim - go", "Kim"},
        {"12:05 [tEAM] Kim - go", "Kim"},
        {"12:05 [Guild] Kim - go", ""},
        {"12:05 [Lee] - hello", "Lee"},
        {"12:05 [Lee] hello", ""},
        {"12:05 -x", ""},
        {"12:05 **x", ""},
        {"12:05 [] - x", ""},
        {"12:05 [Team]  - go", ""},
        {"Bob \t- hi", "Bob"},
        {"12:05 ", ""},
        {"1205 Bob - hi", "1205 Bob"},
    };
    for (const auto& [line, name] : cases) EXPECT_EQ(speakerNameOfChatLine(line), name) << line;
}

TEST(ChatHistory, RecentNamesAreDistinctAndSorted) {
    KivaChatState chat;
    addChatMessage(chat, 0, "Bob - one");
    addChatMessage(chat, 1, "*Ann* two");
    addBattleChatMessage(chat, "Bob - three");
    addChatMessage(chat, 1, "no speaker here");
    // The names are added to what the caller already has, and the whole list is then sorted. Bob
    // speaks in both histories but is listed once.
    std::vector<std::string> names{"Zed"};
    collectRecentChatNames(chat, names);
    EXPECT_EQ(names, (std::vector<std::string>{"Ann", "Bob", "Zed"}));
}

TEST(ChatHistory, TextHelpers) {
    EXPECT_TRUE(equalsIgnoringAsciiCase("TeAm", "team"));
    EXPECT_FALSE(equalsIgnoringAsciiCase("team", "teams"));
    // Only ASCII letters are folded, so Cyrillic letters of different case stay different.
    EXPECT_FALSE(equalsIgnoringAsciiCase("Ёж", "ёж"));
    EXPECT_EQ(trimmedView(" \t a b \t", kBlanks), "a b");
    // The carriage returns stand at the tail, and the wider set given last is what trims them
    // there.
    EXPECT_EQ(trimmedView(" \tx y \r\r\t ", kBlanks, kBlanksCr), "x y");
}

// Local time comes from TZ: the zone is chosen so that the wall clock now
// reads 09:05 there.
TEST(ChatHistory, TimeStampIsLocalHoursAndMinutes) {
    const char* oldTz = std::getenv("TZ");
    // The value is copied because setenv may invalidate the pointer from getenv. After that the
    // pointer only tells whether TZ was set at all.
    const std::string saved = oldTz ? oldTz : "";
    std::string stamp;
    // If the minute turns between reading the clock and making the stamp, the stamp would read
    // 09:06, so the attempt is repeated.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const std::time_t now = std::time(nullptr);
        std::tm utc{};
        gmtime_r(&now, &utc);
        // POSIX zones are west-positive: local = UTC - offset.
        int offset = (utc.tm_hour * 60 + utc.tm_min) - (9 * 60 + 5);
        // Keeps the offset within half a day by moving it a full day. At 23:00 UTC it is 1380 -
        // 545 = 835 minutes, which becomes -605, or "XXX-10:05"; that zone reads 33:05, which is
        // 09:05 the next day.
        if (offset > 12 * 60) offset -= 24 * 60;
        if (offset < -12 * 60) offset += 24 * 60;
        const int a = offset < 0 ? -offset : offset;
        const std::string tz = std::string("XXX") + (offset < 0 ? "-" : "+") + std::to_string(a / 60) + ":" +
                               (a % 60 < 10 ? "0" : "") + std::to_string(a % 60);
        setenv("TZ", tz.c_str(), 1);
        // Makes the C library read the new TZ; it is called again once the old value is back.
        tzset();
        stamp = chatTimeStamp();
        if (std::time(nullptr) / 60 == now / 60) break;
    }
    // The environment is shared by the whole process, so it is restored before the check, and a TZ
    // that was not set is removed rather than left empty.
    if (oldTz)
        setenv("TZ", saved.c_str(), 1);
    else
        unsetenv("TZ");
    tzset();
    EXPECT_EQ(stamp, "09:05 ");
}

}  // namespace

// The server event pass over a sinks record: each event string's effect on
// the player, the bag, the overlay, the bubbles, the team and the sounds.
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "game/chat/chat_replies.hpp"
#include "game/events/combat_events.hpp"
#include "game/events/server_events.hpp"
#include "game/features/friends_state.hpp"
#include "game/features/team_state.hpp"
#include "render/ambience.hpp"
#include "render/floating_texts.hpp"
#include "render/overhead_bubbles.hpp"
#include "render/status_feed.hpp"
#include "support/server_event_rows.hpp"
#include "support/temp_dir.hpp"
#include "world/item_instance.hpp"
#include "world/local_walk_state.hpp"
#include "world/player_stats.hpp"
#include "world/remote_motion.hpp"
#include "world/sound_bank.hpp"
#include "platform/audio_output.hpp"
#include "world/world_snapshot.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <utility>
#include <vector>

namespace {

// Feeds semicolon-separated event texts to the server event dispatcher and checks what lands in
// the objects its sinks point to. An event is a two-character code followed by its body, so
// 0312:34 is code 03 with body 12:34. The fixture owns the player, bag, overlay, team and other
// targets and lends their addresses to the sinks record, and pass() runs one text over them. The
// motion table and the targets keep their state between passes of one test, so later expectations
// build on earlier ones. Sounds are counted against a baseline taken in SetUp, after the bank is
// loaded and the audio output is ready.
class ServerEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        // Runs just the demo writer named sounds, which fills the temporary directory that the
        // sound bank is loaded from below.
        for (const auto& w : tavri::demo::demoWriters()) {
            std::string error;
            if (std::string_view(w.name) == "sounds") {
                ASSERT_TRUE(w.fn(root.path(), error)) << error;
            }
        }
        // The bank belongs to the process, so whatever an earlier test loaded is released before
        // this test's directory is read.
        releaseSounds();
        initSoundBank(root.path());
        openAudioOutput();
        // The output has to be ready before the baseline is taken and events are dispatched, as
        // the tests count sound starts.
        ASSERT_TRUE(waitForAudioOutput(30000));
        for (int i = 0; i < kSoundOptionCount; ++i) soundsBefore[static_cast<std::size_t>(i)] = soundStartCount(i);
        // The maxima differ from the current values, so clamping at either end shows up as a
        // changed number.
        player.hp = 50;
        player.maxHp = 80;
        player.mana = 40;
        player.maxMana = 300;
        player.gold = 10;
        // The sinks hold plain pointers to fixture members, so the record must not be used after
        // the fixture is gone. No friends sink is set here; the friends test adds its own.
        sinks.events = &rows;
        sinks.player = &player;
        sinks.stats = &stats;
        sinks.statusFeed = &feed;
        sinks.overlay = &overlay;
        sinks.bubbles = &bubbles;
        sinks.team = &team;
        sinks.autoloot = &autoloot;
        sinks.bagSlots = &bag;
        sinks.currentTargetId = &target;
        sinks.localEntity = &entity;
        sinks.ambience = &ambience;
        // A fixed clock lets tests compare deadlines exactly, such as the centre text's end time.
        sinks.nowMs = 1000000;
        // Both bag callbacks write to one log, so a test can check their order as well as their
        // arguments.
        sinks.bagRefresh = [this] { calls.push_back("refresh"); };
        sinks.bagSlotChanged = [this](std::int32_t slot, std::int32_t id) {
            calls.push_back("changed " + std::to_string(slot) + " " + std::to_string(id));
        };
    }
    void TearDown() override {
        releaseSounds();
        closeAudioOutput();
        // The bank outlives the fixture, so it is pointed away from this test's directory.
        initSoundBank({});
    }
    // Passes pointer and length explicitly, so an empty string is still a real pass with length 0.
    void pass(const std::string& text) { dispatchServerEvents(text.data(), text.size(), &motion, &sinks); }
    // Starts since the test began: the bank counts for the whole process.
    int played(int sound) const { return soundStartCount(sound) - soundsBefore[static_cast<std::size_t>(sound)]; }
    std::vector<std::string> feedLines() const {
        std::vector<std::string> out;
        for (const auto& l : feed.lines) out.push_back(l.text);
        return out;
    }

    tavri::test::TempDir root;
    KivaLocalWalkState player;
    KivaPlayerStats stats;
    KivaStatusFeed feed;
    KivaFloatingTextLayer overlay;
    KivaOverheadBubbles bubbles;
    KivaTeamState team;
    KivaAutolootTable autoloot;
    std::array<KivaItemInstance, kBagSlotCount> bag{};
    // The value -1 stands for no target; losing the target puts it back.
    std::int32_t target = -1;
    KivaVrEntity entity;
    KivaAmbienceState ambience;
    KivaMotionTable motion;
    KivaEventRegistry rows = tavri::test::serverEventRows();
    KivaServerEventSinks sinks;
    // Shared log of the two bag callbacks, in call order. A test that dispatches repeatedly must
    // clear it between cases.
    std::vector<std::string> calls;
    std::array<int, kSoundOptionCount> soundsBefore{};
};

TEST(ServerEventParsers, WholeNumbersWithinInt32AfterTrailingColons) {
    struct Case {
        const char* text;
        bool ok;
        std::int32_t value;
    };
    // The two int32 limits are accepted and their next neighbours refused, so overflow neither
    // wraps nor clamps. Trailing colons are tolerated, but a text with nothing else, a leading
    // space, a plus sign or a letter is refused.
    for (const Case& c : std::vector<Case>{{"12", true, 12},
                                           {"12::", true, 12},
                                           {"-2147483648", true, INT_MIN},
                                           {"2147483647", true, INT_MAX},
                                           {"2147483648", false, 0},
                                           {"-2147483649", false, 0},
                                           {"99999999999999999999999", false, 0},
                                           {"", false, 0},
                                           {":", false, 0},
                                           {"-", false, 0},
                                           {" 1", false, 0},
                                           {"1a", false, 0},
                                           {"+1", false, 0},
                                           {"1:2", false, 0}}) {
        std::int32_t v = 0;
        EXPECT_EQ(parseIntField(c.text, v), c.ok) << c.text;
        // The output value is compared on success alone; these rows set no rule for what it holds
        // after a refusal.
        if (c.ok) {
            EXPECT_EQ(v, c.value) << c.text;
        }
    }
    struct Pair {
        const char* text;
        bool ok;
        std::int32_t a, b;
    };
    // Both halves must be present: "-1:5::" gives -1 and 5, while "3:" is refused although a
    // trailing colon is fine for a single number. A third number is refused too, not ignored.
    for (const Pair& c : std::vector<Pair>{{"3:1000", true, 3, 1000},
                                           {"-1:5::", true, -1, 5},
                                           {"3", false, 0, 0},
                                           {"3:", false, 0, 0},
                                           {":5", false, 0, 0},
                                           {"3:4:5", false, 0, 0},
                                           {"3:99999999999", false, 0, 0}}) {
        std::int32_t a = 0, b = 0;
        EXPECT_EQ(parseIntPair(c.text, a, b), c.ok) << c.text;
        if (c.ok) {
            EXPECT_EQ(std::make_pair(a, b), std::make_pair(c.a, c.b)) << c.text;
        }
    }
}

TEST(ServerEventParsers, SpeakerLines) {
    std::int32_t speaker = 0;
    std::string text;
    // Spaces and tabs after the colon are skipped, while the space inside the text stays.
    ASSERT_TRUE(parseSpeakerLine("12:   \thi there", speaker, text));
    EXPECT_EQ(speaker, 12);
    EXPECT_EQ(text, "hi there");
    // A speaker id must be a whole number above zero that fits int32, and the text must hold more
    // than white space.
    for (const char* bad : {"hello", "0:hi", ":hi", "12:  \r\n", "1a:hi", "-3:hi", "2147483648:hi"})
        EXPECT_FALSE(parseSpeakerLine(bad, speaker, text)) << bad;
}

TEST_F(ServerEventsTest, RepeatedAttacksActOncePerPassAndAgainInTheNext) {
    // The second 0312:34 is an exact repeat, so the attack sound starts once. Mana -5 is raised to
    // 0, but gold is stored as sent, so -7 stays negative.
    pass("0312:34;0312:34;07-5;32-7");
    EXPECT_EQ(played(2), 1);
    const KivaMotionRecord* t = findRemoteMotion(motion, 34);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->attackedBy, 12);
    EXPECT_TRUE(t->attackEventFlag);
    EXPECT_EQ(player.mana, 0);
    EXPECT_EQ(stats.values[kStatMana], 0);
    EXPECT_EQ(player.gold, -7);
    EXPECT_EQ(stats.values[kStatGold], -7);
    pass("0312:34");
    // The same text sounds again here because repeats are dropped within a pass, not across
    // passes.
    EXPECT_EQ(played(2), 2);
    // A hit and a miss with the same body are two events; ranged shots sound
    // the bow, spells nothing, attacker 0 nothing at all.
    pass("0312:34;0912:34;0350:51:1;0360:61:5;030:71");
    // The count rises from 2 to 4: one start for the hit 0312:34 and one for the miss 0912:34. The
    // third field picks the kind of attack: 1 adds a start of sound 3, and 5 adds no sound.
    EXPECT_EQ(played(2), 4);
    // The miss follows the hit in the same pass and leaves the flag lowered on the same record.
    EXPECT_FALSE(findRemoteMotion(motion, 34)->attackEventFlag);
    EXPECT_EQ(played(3), 1);
    // A silent spell still creates the target's motion record, whereas attacker 0 leaves none for
    // 71.
    EXPECT_NE(findRemoteMotion(motion, 61), nullptr);
    EXPECT_EQ(findRemoteMotion(motion, 71), nullptr);
    // Without a motion table nothing links and nothing sounds.
    dispatchServerEventsDetached("0312:34", 7, sinks);
    EXPECT_EQ(played(2), 4);
}

TEST_F(ServerEventsTest, HitPointsManaAndGold) {
    struct Case {
        std::int32_t hp, maxHp;
        const char* events;
        std::int32_t hpAfter;
        const char* line;  // empty: none
    };
    // Health is clamped to 0 and to the maximum, but a maximum of 0 means no upper limit, so 900
    // stays 900. The loss line uses the value before clamping: 50 - (-10) = 60. For the lowest
    // int32 it is 50 + 2147483648 = 2147483698, which needs arithmetic wider than int32. A body
    // that is empty or out of range changes nothing.
    for (const Case& c : std::vector<Case>{{50, 80, "04-10", 0, "Вы потеряли 60 HP"},
                                           {50, 0, "04900", 900, ""},
                                           {50, 80, "04900", 80, ""},
                                           {50, 80, "0450", 50, ""},
                                           {50, 80, "04-2147483648", 0, "Вы потеряли 2147483698 HP"},
                                           {50, 80, "042147483648", 50, ""},
                                           {50, 80, "04", 50, ""}}) {
        player.hp = c.hp;
        player.maxHp = c.maxHp;
        stats.values[kStatHp] = c.hp;
        // 77 matches no value sent, so it shows whether the entity was touched. The entity follows
        // health down to 0 but is left alone by other values.
        entity.hp = 77;
        feed.lines.clear();
        pass(c.events);
        EXPECT_EQ(player.hp, c.hpAfter) << c.events;
        EXPECT_EQ(stats.values[kStatHp], c.hpAfter) << c.events;
        EXPECT_EQ(entity.hp, c.hpAfter == 0 ? 0 : 77) << c.events;
        EXPECT_EQ(feedLines(),
                  std::string(c.line).empty() ? std::vector<std::string>{} : std::vector<std::string>{c.line})
            << c.events;
    }
    struct Mana {
        std::int32_t maxMana;
        const char* events;
        std::int32_t mana;
    };
    // Mana follows the same clamping, including a maximum of 0 as no limit: 500 stays 500. An
    // empty body or a lone colon leaves the 40 set below, while "12:" reads as 12.
    for (const Mana& c : std::vector<Mana>{{300, "07-5", 0},
                                           {300, "07500", 300},
                                           {0, "07500", 500},
                                           {300, "07", 40},
                                           {300, "07:", 40},
                                           {300, "0712:", 12}}) {
        player.mana = 40;
        player.maxMana = c.maxMana;
        pass(c.events);
        EXPECT_EQ(player.mana, c.mana) << c.events;
    }
    // With no player sink the gold event must still reach the stats, and the mana event must not
    // touch the missing player.
    sinks.player = nullptr;
    pass("07-5;32-7");  // stats follow the gold even without the player
    EXPECT_EQ(stats.values[kStatGold], -7);
}

TEST_F(ServerEventsTest, BagSlots) {
    struct Case {
        const char* events;
        std::int32_t slot;
        std::int32_t stdIdx, count;  // what the slot holds after
        std::vector<std::string> calls;
    };
    // The value after the slot encodes item and count. 1250 gives index 0 with count 250, 2005
    // gives index 13 with count 5, and 57 is an item index with count 1. 1000 would mean a count
    // of 0 and is stored as 1. The callback receives the raw value, not the decoded index. Rows
    // with a bad slot or no value look at a nearby slot to show that nothing was written.
    for (const Case& c : std::vector<Case>{{"083:1000", 3, 0, 1, {"changed 3 1000"}},
                                           {"083:1250", 3, 0, 250, {"changed 3 1250"}},
                                           {"083:2005", 3, 13, 5, {"changed 3 2005"}},
                                           {"083:57", 3, 57, 1, {"refresh", "changed 3 57"}},
                                           {"083:0", 3, 0, 1, {"changed 3 0"}},
                                           {"0830:5", 29, 9, 1, {}},
                                           {"08-1:5", 0, 9, 1, {}},
                                           {"0899999999999:5", 0, 9, 1, {}},
                                           {"083", 3, 9, 1, {}}}) {
        // Only the index is reset, to 9, so an untouched slot is recognisable. Counts carry over
        // between rows: the last row expects the 1 that the row before it left in slot 3.
        for (KivaItemInstance& item : bag) item.StdIdx = 9;
        calls.clear();
        pass(c.events);
        EXPECT_EQ(bag[static_cast<std::size_t>(c.slot)].StdIdx, c.stdIdx) << c.events;
        EXPECT_EQ(bag[static_cast<std::size_t>(c.slot)].Count, c.count) << c.events;
        EXPECT_EQ(calls, c.calls) << c.events;
    }
}

TEST_F(ServerEventsTest, StatusLinesTargetLossAndPlainTexts) {
    target = 77;
    // The target is 77, so 1276 is ignored and 1277 clears it. The name after code 10 arrives in
    // Windows-1251 and is shown as UTF-8. The white-space body of 29 and the events after 1277 add
    // no line.
    pass("1276;10\xC8\xE2\xE0\xED;29 \r\n\t;23;27;1277;41;44x;zz");
    EXPECT_EQ(target, -1);
    EXPECT_EQ(feedLines(), (std::vector<std::string>{"Иван looks in your bag!", "Вы нашли немного руды",
                                                     "Новый предмет появился в сумке", "Target lost"}));
    // The whole text asks for a single bag refresh.
    EXPECT_EQ(calls, std::vector<std::string>{"refresh"});
}

TEST_F(ServerEventsTest, MarksLastOnePassAndAnEmptyTextStillClearsThem) {
    pass("1440;1541;1541;225:6;225:6;34100:7;34101:0;13-3");
    EXPECT_EQ(overlay.marked, std::set<int>{40});
    EXPECT_EQ(overlay.blinkMarked, std::set<int>{41});
    // The same tile sent twice gives one ground mark, since the list is a vector and would
    // otherwise hold both.
    EXPECT_EQ(overlay.groundMarks, (std::vector<std::pair<int, int>>{{5, 6}}));
    // A new floating text may be waiting or already shown, so the two lists are counted together;
    // the whole pass yields one.
    ASSERT_EQ(overlay.pending.size() + overlay.visible.size(), 1u);
    EXPECT_EQ(played(12), 2);  // every tile mark event fishes
    EXPECT_EQ(played(10), 1);  // a cast with a bad id still sounds
    // Marks describe the latest pass, so the clearing must run even when there is no event to
    // read.
    pass("");
    EXPECT_TRUE(overlay.marked.empty());
    EXPECT_TRUE(overlay.blinkMarked.empty());
    EXPECT_TRUE(overlay.groundMarks.empty());
}

TEST_F(ServerEventsTest, AreaChatAndSpellWordsBubbleOnlyWithASpeaker) {
    // Area chat without an id and spell words from speaker 0 make no bubble, so five events leave
    // two bubbles and one centre text.
    pass("0612:   hello;06no speaker;1713:Ignis;170:Ignis;18Wave \xE8\xE4\xE5\xF2");
    ASSERT_EQ(bubbles.bubbles.size(), 2u);
    EXPECT_EQ(bubbles.bubbles[0].speaker, 12);
    EXPECT_EQ(bubbles.bubbles[0].lines, std::vector<std::string>{"hello"});
    EXPECT_EQ(bubbles.bubbles[1].speaker, 13);
    EXPECT_EQ(overlay.centreText, "Wave идет");
    // The clock stands at 1000000, so the centre text lasts 3000 more.
    EXPECT_EQ(overlay.centreUntil, 1003000);
}

TEST_F(ServerEventsTest, TeamEvents) {
    pass("35a:b:c:d:e:f");
    // A list is cut after five names, so f is lost. Receiving one puts the player in a party but
    // not in its lead.
    EXPECT_EQ(team.members, (std::vector<std::string>{"a", "b", "c", "d", "e"}));
    EXPECT_TRUE(team.inParty);
    EXPECT_FALSE(team.isLeader);
    // Empty names in a list are skipped, and a join by a name already present adds nothing.
    pass("35:a::b;36a;36\xC0\xED\xED");
    EXPECT_EQ(team.members, (std::vector<std::string>{"a", "b", "Анн"}));
    pass("37a;37b;37zz");
    EXPECT_EQ(team.members, std::vector<std::string>{"Анн"});
    pass("37Анн");  // names are compared after conversion: these UTF-8 bytes name nobody
    EXPECT_EQ(team.members.size(), 1u);
    pass("37\xC0\xED\xED");
    // When the last member leaves, the party ends as well.
    EXPECT_TRUE(team.members.empty());
    EXPECT_FALSE(team.inParty);
    startOwnTeam(team, "Hero");
    EXPECT_TRUE(team.isLeader);
    pass("38");
    EXPECT_TRUE(team.members.empty());
    EXPECT_FALSE(team.inParty || team.isLeader);
    // A list with no names means no party.
    pass("35");
    EXPECT_FALSE(team.inParty);
    // A list of thousands of names keeps five; joins add more up to the cap,
    // and a member who leaves makes room for the next join.
    std::string many = "35";
    for (int i = 0; i < 5000; ++i) many += "n" + std::to_string(i) + ":";
    pass(many);
    EXPECT_EQ(team.members.size(), 5u);
    std::string joins;
    for (int i = 0; i < 3000; ++i) joins += "36m" + std::to_string(i) + ";";
    pass(joins);
    EXPECT_EQ(team.members.size(), kTeamMemberCap);
    // The list leaves n0 to n4, so joins fill the remaining cap - 5 places with m0 up to m(cap -
    // 6). Later joins are dropped.
    EXPECT_EQ(team.members.back(), "m" + std::to_string(kTeamMemberCap - 6));
    // Order matters: n0 has to leave first, or late would meet a full team.
    pass("37n0;36late");
    EXPECT_EQ(team.members.size(), kTeamMemberCap);
    EXPECT_EQ(team.members.back(), "late");
}

// Events 30 and 31: a friend comes online or goes offline; the names come
// in Windows-1251, and an online stranger joins the list.
TEST_F(ServerEventsTest, FriendsOnlineAndOffline) {
    KivaFriendsState friends;
    sinks.friends = &friends;
    // The stored list is UTF-8 while the events below carry Windows-1251, so a match shows that
    // names are converted first.
    parseFriendsList(friends, "Bob/\xD0\x90\xD0\xBD\xD0\xBD\xD0\xB0");  // Bob, Анна
    struct Case {
        const char* events;
        std::vector<std::string> shown;
    };
    // The rows build on one another. Names match without regard to case, and the entry takes the
    // spelling of the latest event: Bob becomes bob, then BOB. Line ends after a name are dropped,
    // an empty name is ignored, and a stranger going offline is not added. Friends online are
    // listed before those offline.
    const std::vector<Case> cases = {
        {"30bob", {"+bob", "Анна"}},
        {"30\xC0\xED\xED\xE0\r\n", {"+bob", "+Анна"}},
        {"31BOB;31Zed", {"+Анна", "BOB"}},
        {"30Zed;30", {"+Zed", "+Анна", "BOB"}},
        {"31\xC0\xED\xED\xE0;31zed", {"BOB", "zed", "Анна"}},
    };
    for (const Case& c : cases) {
        pass(c.events);
        std::vector<std::string> shown;
        for (std::size_t i = 0; i < friendCount(friends); ++i) {
            const KivaFriendEntry& f = friendAt(friends, i);
            shown.push_back((f.online ? "+" : "") + f.name);
        }
        EXPECT_EQ(shown, c.shown) << c.events;
    }
}

TEST_F(ServerEventsTest, TeamAutolootSetting) {
    struct Case {
        const char* events;
        bool changed, on, random;
    };
    // Unlike the strict field parser, this event accepts text after the leading digits: "7x"
    // counts as on. Any nonzero number, -1 included, means yes, and an empty second field means
    // no. The event is refused if the colon is missing, a field starts with a letter, or the first
    // number overflows.
    for (const Case& c : std::vector<Case>{{"491:1", true, true, true},
                                           {"491:", true, true, false},
                                           {"490:1", true, false, true},
                                           {"497x:2:9", true, true, true},
                                           {"49-1:0", true, true, false},
                                           {"49x:1", false, false, false},
                                           {"491", false, false, false},
                                           {"49", false, false, false},
                                           {"491:y", false, false, false},
                                           {"492147483648:1", false, false, false}}) {
        team.autolootOn = false;
        // 7 is neither of the results 0 and 1, so a remaining 7 proves that the event was refused.
        team.autolootRandom = 7;
        autoloot.team = false;
        autoloot.teamMode = 7;
        pass(c.events);
        EXPECT_EQ(team.autolootRandom != 7, c.changed) << c.events;
        if (!c.changed) continue;
        // An accepted event must reach both the team state and the autoloot table, or the two
        // would disagree.
        EXPECT_EQ(team.autolootOn, c.on) << c.events;
        EXPECT_EQ(team.autolootRandom, c.random ? 1 : 0) << c.events;
        EXPECT_EQ(autoloot.team, c.on) << c.events;
        EXPECT_EQ(autoloot.teamMode, c.random ? 1 : 0) << c.events;
    }
}

TEST(TeamState, PanelTextAndClearing) {
    KivaTeamState team;
    EXPECT_EQ(teamPanelText(team, "* "), "Нет команды");
    team.teamName = "Wolves";
    addTeamMember(team, "Ann");
    addTeamMember(team, "Bob");
    addTeamMember(team, "");
    // The prefix marks the first member, and the empty name added above gives no line.
    EXPECT_EQ(teamPanelText(team, "* "), "* Ann\nBob");
    clearTeamMembers(team);
    // Clearing the members keeps the team name; clearTeam below drops that too.
    EXPECT_EQ(team.teamName, "Wolves");
    startOwnTeam(team, "");
    EXPECT_TRUE(team.members.empty());
    // Starting a team with an empty name still makes the player a leader in a party, though the
    // member list stays empty.
    EXPECT_TRUE(team.inParty && team.isLeader);
    clearTeam(team);
    EXPECT_TRUE(team.teamName.empty());
    EXPECT_FALSE(team.inParty || team.isLeader);
}

TEST_F(ServerEventsTest, LightLevelReachesTheAmbience) {
    // The body 151 is a light level that switches the blackout on.
    pass("33151");
    EXPECT_TRUE(ambience.blackout);
}

}  // namespace

namespace {

TEST_F(ServerEventsTest, WithoutSinksOnlyTheSoundsRemain) {
    // A broad mix of codes with plain, odd and empty bodies, so each handler reached has to cope
    // with its missing sink.
    const std::string text =
        "00a;01b;02;0312:34;04-10;05;0612:hi;07-5;083:57;0912:34;10x;11y;1212;130;14;15;16-1;1713:w;18t;191:2:3;"
        "20;214;22x;23;27;29z;30f;31g;32-7;33151;3412:5;35a:b;36c;37a;38;39e;40l;42315:2:90:120;43g;491:1;50;51F1:2";
    // A separate record is used because the fixture's own sinks are all wired up by SetUp.
    KivaServerEventSinks rowsOnly;  // every sink absent
    rowsOnly.events = &rows;
    dispatchServerEvents(text.data(), text.size(), nullptr, &rowsOnly);
    for (int sound : {4, 8, 10, 9, 12}) EXPECT_EQ(played(sound), 1) << sound;
    EXPECT_EQ(played(2), 0);  // an attack needs the motion table
    // The fixture's objects still hold their starting values, since nothing here points at them.
    EXPECT_EQ(player.hp, 50);
    EXPECT_TRUE(team.members.empty());
    EXPECT_TRUE(feed.lines.empty());
}

}  // namespace

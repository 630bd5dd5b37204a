// The game command dispatcher against a loopback game server: the rows the
// features register and their chain order, the numbered commands, the
// dead-player gate, what reaches the server, and the request reports and
// notices the handlers share.
#include "game/commands/command_rows.hpp"
#include "game/commands/game_screen.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/command_registry.hpp"
#include "game/core/notices.hpp"
#include "game/core/world_view.hpp"
#include "game/features/feature_command_rows.hpp"
#include "game/game.hpp"
#include "game/items/item_command_rows.hpp"
#include "game/macros/macro_command_rows.hpp"
#include "game/controls/control_commands.hpp"
#include "game/spells/spell_command_rows.hpp"
#include "net/game_session.hpp"
#include "net/wire_reply.hpp"
#include "render/status_feed.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/startup_log.hpp"
#include "support/cwd_guard.hpp"
#include "support/registration_owners.hpp"
#include "support/temp_dir.hpp"
#include "support/wire_peer.hpp"
#include "ui/runtime/runtime.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// Runs game commands through the dispatcher and judges them by the boolean answer, the request
// lines that reached the loopback peer and the notices left in the feed. The fixture logs a
// session in, registers the rows of six groups, then wires the feed, the world and the session
// lookup into the game. Tests steer it through two shared values: hp, which the dead-player gate
// reads, and online, which makes the session lookup answer null. True means a command was taken,
// not that it succeeded, so refused and unknown commands can answer true as well.
class Dispatch : public ::testing::Test {
protected:
    void SetUp() override {
        // The login comes back as an error text, empty on success. A fatal failure here makes the
        // test framework skip the test body, so no test runs against a session that never opened.
        ASSERT_EQ(loginToPeer(session, peer), "");
        registerDispatcherCommands(game);
        registerItemCommands(game);
        registerFeatureCommands(game);
        registerSpellCommands(game);
        registerControlCommands(game);
        registerMacroCommands(game);
        game.noticeFeed = &feed;
        // The flag is read at each lookup, so a test can go offline and back online halfway
        // through while the login stays in place.
        game.appLinks.connectedSession = [this] { return online && session.isOpen() ? &session : nullptr; };
        game.world = &world;
        // A quit is only recorded, with its mode, so a test can check it without ending the
        // process.
        game.appLinks.requestQuit = [this](int mode) { quits.push_back(mode); };
    }
    // Request lines whose code is `code`.
    std::size_t sent(const std::string& code) const {
        // A reverse search that may start no later than index 0 can match only at the start of the
        // line, so "AM" counts "AM2\r\n" but not a line that holds AM further on.
        const auto lines = peer.lines();
        return static_cast<std::size_t>(
            std::count_if(lines.begin(), lines.end(), [&](const std::string& l) { return l.rfind(code, 0) == 0; }));
    }
    // Returns the texts in feed order. Tests compare the whole list, so a doubled or unexpected
    // notice fails as surely as a missing one.
    std::vector<std::string> notices() const {
        std::vector<std::string> texts;
        for (const KivaStatusFeedLine& line : feed.lines) texts.push_back(line.text);
        return texts;
    }

    WirePeer peer;
    KivaGameSession session;
    KivaGame game;
    KivaStatusFeed feed;
    bool online = true;
    KivaWorldView world;
    // Bound to the world's own field, so writing hp changes what the game reads. It stays below
    // world because members are initialised in the order they are declared.
    std::int32_t& hp = world.walk.hp;
    std::vector<int> quits;
};

// A refused registration returns the name of the group that holds the key. The owner is looked up
// again afterwards, to show that the refusal did not replace the row.
TEST_F(Dispatch, ASecondRowForAHeldCommandIsRefusedAndNamesItsHolder) {
    struct Case {
        const char* text;
        bool prefix;
        const char* holder;
    };
    // The keys mix exact names and prefixes, and the flag is part of the key that is registered
    // and looked up.
    const std::vector<Case> cases = {
        {"game:trade_open_own", false, "features"},
        {"game:attack_mode_", true, "commands"},
        {"game:macro_", true, "macros"},
        {"game:use_item", false, "items"},
        {"game:combat_mode", false, "controls"},
        {"game:setting:", true, "commands"},
    };
    // Counted before the attempts, so the size check at the end also proves that the six refused
    // rows left nothing behind.
    const std::size_t rows = game.registries.commands.entries.size();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        KivaCommandRow row{1, [](KivaGame&, const std::string&) { return false; }};
        EXPECT_EQ(registerCommand(game.registries.commands, {c.text, c.prefix}, "tests", row), c.holder);
        EXPECT_EQ(rowOwner(game.registries.commands, KivaCommandKey{c.text, c.prefix}), c.holder);
    }
    // One name is held and the other is free. The batch result of 1 would fit either the refused
    // or the added count, so the table growing by exactly one is what shows that only the free
    // name went in.
    const KivaCommandEntry listed[] = {{1, "game:team_leave", ignoreCommand}, {1, "game:tests_own", ignoreCommand}};
    EXPECT_EQ(registerCommands(game.registries.commands, "tests", listed), 1);
    EXPECT_EQ(game.registries.commands.entries.size(), rows + 1);
    // The holders' rows still answer: offline, team_leave is false.
    online = false;
    // Going offline makes the real row recognisable: it needs the session and answers false.
    EXPECT_FALSE(dispatchGameCommand(game, "game:team_leave"));
}

// The position number decides who is asked first, not the time of registration. The probes are
// registered last, yet one with a lower number than a feature's row still runs before it.
TEST_F(Dispatch, RowsAnswerInChainOrderWhoeverRegisteredFirst) {
    // Probe rows, registered after the features' rows; each notes its call
    // and answers false, so a false result names the probe.
    std::vector<std::string> calls;
    // The list of calls is captured by reference and the text as a pointer to a literal, so both
    // stay valid when the row runs later. A failed assertion in here leaves only this lambda, not
    // the whole test.
    const auto probe = [&](int position, const char* text) {
        KivaCommandRow row{position, [&calls, text](KivaGame&, const std::string&) {
                               calls.push_back(text);
                               return false;
                           }};
        ASSERT_EQ(registerCommand(game.registries.commands, {text, false}, "tests", row), std::nullopt);
    };
    probe(38, "game:attack_mode_7");  // ahead of the attack-mode prefix (39)
    probe(40, "game:attack_mode_8");  // behind it: never reached
    probe(52, "game:auto_probe_head");
    probe(54, "game:auto_probe_tail");  // behind the auto-action stage, which passes it on
    struct Case {
        const char* command;
        int hp;
        bool online;
        bool result;
        const char* call;       // the probe that ran, "" for none
        const char* sent = "";  // the request that reaches the server, "" for none
    };
    // For attack_mode_8 the answer changes from true online to false offline, and its probe is
    // silent both times, so the false comes from the prefix row ahead of it. With hp 0 the probe
    // for attack_mode_7 is silent too and the answer becomes true, because the gate takes the
    // command before position 38.
    const std::vector<Case> cases = {
        {"game:attack_mode_7", 100, true, false, "game:attack_mode_7"},
        {"game:attack_mode_8", 100, true, true, ""},  // the prefix row: out of range, nothing sent
        {"game:attack_mode_8", 100, false, false, ""},
        {"game:auto_probe_head", 100, true, false, "game:auto_probe_head"},
        {"game:auto_probe_tail", 100, true, false, "game:auto_probe_tail"},
        {"game:auto_fish_plain", 100, true, true, "", "AUF1:K\r\n"},
        // The gate comes before every row but the macro player's, restoring and the return.
        {"game:attack_mode_7", 0, true, true, ""},
        {"game:auto_probe_tail", 0, true, true, ""},
        {"game:macro_run", 0, false, true, ""},
        {"game:restore_player", 0, false, false, ""},
        // Rows that need the session answer false offline before their handler runs.
        {"game:admin:setstat", 100, false, false, ""},
        {"game:admin:silence", 100, false, false, ""},
        {"game:autoloot_set_rarity", 100, false, false, ""},
        {"game:autoloot_open_rarity_popup", 100, false, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " hp " + std::to_string(c.hp) + (c.online ? " online" : " offline"));
        // The calls are cleared and both hp and online are set for each case, so no case depends
        // on the one before it.
        calls.clear();
        hp = c.hp;
        online = c.online;
        const std::size_t before = peer.lines().size();
        EXPECT_EQ(dispatchGameCommand(game, c.command), c.result);
        // Comparing the full list shows that the expected probe ran exactly once and that no other
        // probe ran.
        EXPECT_EQ(calls, *c.call ? std::vector<std::string>{c.call} : std::vector<std::string>{});
        if (*c.sent) {
            // Sent on the session: wait for it, so it cannot land in the next case.
            ASSERT_TRUE(peer.waitForLines(before + 1));
            EXPECT_EQ(peer.lines().back(), c.sent);
        } else {
            // A case that expects no request checks the count at once, without waiting.
            EXPECT_EQ(peer.lines().size(), before);
        }
    }
}

// Leading spaces, a plus sign and trailing letters are accepted, so " 2" and "2x" both send mode
// 2. Only 0 to 2 reach the server, while text without a number, 3, -1 and values too large for an
// int are taken silently.
TEST_F(Dispatch, AttackModeReadsItsNumberAsTheStandardConversionDoes) {
    struct Case {
        const char* tail;
        const char* line;  // the request sent, or "" for none
    };
    const std::vector<Case> cases = {
        {"", ""},          {"x", ""},           {"3", ""},
        {"-1", ""},        {"99999999999", ""}, {"-99999999999", ""},
        {" 2", "AM2\r\n"}, {"2x", "AM2\r\n"},   {"+1", "AM1\r\n"},
        {"0", "AM0\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("tail '") + c.tail + "'");
        const std::size_t before = peer.lines().size();
        // Starts as false, so a conversion that throws fails the check below as well as the one
        // that expects no exception.
        bool handled = false;
        EXPECT_NO_THROW(handled = dispatchGameCommand(game, std::string("game:attack_mode_") + c.tail));
        EXPECT_TRUE(handled);
        // A single copy of the peer's lines serves both the size and the content check, so the two
        // cannot see different states.
        const auto lines = peer.lines();
        if (*c.line) {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), c.line);
        } else {
            EXPECT_EQ(lines.size(), before);
        }
    }
}

// The stored mode changes only once the server has accepted it. After mode 1 is accepted and mode
// 2 refused, the state still holds 1, although the refused command answers true.
TEST_F(Dispatch, AttackModeTakesTheAcceptedModeAndNeedsTheSession) {
    EXPECT_TRUE(dispatchGameCommand(game, "game:attack_mode_1"));
    EXPECT_EQ(game.commandState.attackMode, 1);
    // Replies are set per request code and stay in force until replaced, so this affects only
    // requests that start with AM.
    peer.setReply("AM", PeerReply::ofText("-ERR1\r\n"));
    EXPECT_TRUE(dispatchGameCommand(game, "game:attack_mode_2"));
    EXPECT_EQ(game.commandState.attackMode, 1);  // refused: unchanged
    online = false;
    const std::size_t before = peer.lines().size();
    EXPECT_FALSE(dispatchGameCommand(game, "game:attack_mode_1"));
    EXPECT_EQ(peer.lines().size(), before);
    EXPECT_TRUE(notices().empty());  // no notice either way
}

// A command that needs the server, pressed offline, says so once and sends
// nothing; the admin sends among them.
TEST_F(Dispatch, CommandsThatNeedTheServerSayWhyOffline) {
    online = false;
    // A target is filled in so that an empty name cannot be what stops the admin commands; the
    // missing session is.
    game.admin.values.targetName = "boris";
    const std::size_t before = peer.lines().size();
    for (const char* command : {"game:admin:addguild", "game:admin:setstat", "game:admin:silence", "game:admin:ban",
                                "game:autoloot_personal_toggle"}) {
        SCOPED_TRACE(command);
        // Emptied for each command, so the comparison below proves exactly one notice per command
        // rather than a running total.
        feed.lines.clear();
        EXPECT_FALSE(dispatchGameCommand(game, command));
        EXPECT_EQ(notices(), std::vector<std::string>{tr("game.msg.not_connected", "Нет подключения к серверу")});
    }
    EXPECT_EQ(peer.lines().size(), before);
}

// The accepted range is that of a 32-bit int: -2147483648 still converts, while 2147483648, one
// above the maximum, gives no value. A sign must touch its digits, so "- 1" is no number.
TEST_F(Dispatch, CommandNumbers) {
    EXPECT_EQ(commandNumber(" 2"), 2);
    EXPECT_EQ(commandNumber("2x"), 2);
    EXPECT_EQ(commandNumber("-2147483648"), -2147483648LL);
    EXPECT_EQ(commandNumber("2147483648"), std::nullopt);
    EXPECT_EQ(commandNumber("- 1"), std::nullopt);
    EXPECT_EQ(commandNumber(""), std::nullopt);
}

TEST_F(Dispatch, TheDeadPlayerGateLetsOnlyMacrosRestoreAndReturnThrough) {
    // Being dead and offline at once tells the paths apart: a command the gate swallows answers
    // true, while one that passes and needs the session answers false.
    hp = 0;
    online = false;
    // Macro commands come before the gate and are taken.
    EXPECT_TRUE(dispatchGameCommand(game, "game:macro_run"));
    // Restoring passes the gate and then needs the session: false offline.
    EXPECT_FALSE(dispatchGameCommand(game, "game:restore_player"));
    // The gate swallows commands that would answer false offline.
    EXPECT_TRUE(dispatchGameCommand(game, "game:attack_mode_1"));
    EXPECT_TRUE(dispatchGameCommand(game, "game:team_create"));
    EXPECT_TRUE(dispatchGameCommand(game, "game:return_account"));
    // Only return_account asked to quit, once and with mode 1; the swallowed commands before it
    // did not.
    EXPECT_EQ(quits, std::vector<int>{1});
    online = true;
    // With the session back, the unchanged line count shows that the gate itself holds these
    // commands back, not the lack of a connection.
    const std::size_t before = peer.lines().size();
    for (const char* command : {"game:attack_mode_1", "view_bag", "view_on_man", "game:use_item"})
        EXPECT_TRUE(dispatchGameCommand(game, command)) << command;
    EXPECT_EQ(peer.lines().size(), before);
    // One point of hp is enough to open the gate, and the same attack command that was swallowed
    // above now sends its line.
    hp = 1;
    EXPECT_TRUE(dispatchGameCommand(game, "game:attack_mode_1"));
    EXPECT_EQ(peer.lines().size(), before + 1);
}

// False is kept for known commands that could not run. A name nobody recognises, or a known prefix
// with a useless tail, counts as taken and answers true even offline.
TEST_F(Dispatch, OfflineCommandsAnswerFalseAndUnknownOnesTrue) {
    online = false;
    for (const char* command : {"game:team_create", "game:team_leave", "game:team_invite", "game:admin:setstat",
                                "game:autoloot_personal_toggle", "game:restore_player", "game:attack_mode_1"})
        EXPECT_FALSE(dispatchGameCommand(game, command)) << command;
    for (const char* command :
         {"game:no_such_command", "no_such_command", "game:view_bag", "game:depot_tab_", "game:dev:dn_5",
          "game:dev:wx_x", "game:setting:no_such_option", "game:autoloot_hide_team_chat_toggle", "game:controls_reset"})
        EXPECT_TRUE(dispatchGameCommand(game, command)) << command;
    // The reset commands only raise a flag in the command state, which is why they work without a
    // session.
    EXPECT_TRUE(game.commandState.controlsResetRequested);
    EXPECT_TRUE(dispatchGameCommand(game, "game:ui_layout_reset_all"));
    EXPECT_TRUE(game.commandState.layoutResetAllRequested);
}

// The setting prefix takes the command whether or not the option exists, and the interface
// revision goes from 0 to 1 either way. A command no row takes leaves it at 1.
TEST_F(Dispatch, ASettingNameThatIsNoOptionStillMarksTheInterfaceChanged) {
    KivaUiRuntime runtime;
    game.appLinks.runtime = &runtime;
    EXPECT_TRUE(dispatchGameCommand(game, "game:setting:no_such_option"));
    EXPECT_EQ(revisionCounter(runtime, 0), 1u);
    EXPECT_TRUE(dispatchGameCommand(game, "game:no_such_command"));  // no stage takes it: nothing happens
    EXPECT_EQ(revisionCounter(runtime, 0), 1u);
    // The runtime is local to this test while the game belongs to the fixture and lives longer, so
    // the pointer is dropped before the runtime goes.
    game.appLinks.runtime = nullptr;
}

// The bag row is keyed on the bare name. The prefixed form falls through as an unknown command, so
// it also answers true, and only the count of VB requests tells the two apart.
TEST_F(Dispatch, ViewBagMatchesOnlyWithoutThePrefix) {
    EXPECT_TRUE(dispatchGameCommand(game, "game:view_bag"));
    EXPECT_EQ(sent("VB"), 0u);
    EXPECT_TRUE(dispatchGameCommand(game, "view_bag"));
    EXPECT_EQ(sent("VB"), 1u);
}

TEST_F(Dispatch, ReportRequestResultShowsTheServersWordsElseTheDefault) {
    struct Case {
        bool ok;
        bool rejected;
        const char* error;
        bool accepted;
        const char* notice;  // "" for none
    };
    // A reply is accepted only when it is ok and not rejected. Otherwise its own error text is
    // shown and the default fills in when that is empty, so an ok reply rejected with "-ERR3 sold
    // out" shows those words, while one rejected without text shows the default.
    const std::vector<Case> cases = {
        {true, false, "", true, ""},
        {true, true, "", false, "Failed to buy (BT)"},
        {false, false, "", false, "Failed to buy (BT)"},
        {false, false, "Not connected", false, "Нет подключения к серверу"},  // a transport failure, shown
        {true, true, "-ERR3 sold out", false, "-ERR3 sold out"},
    };
    for (const Case& c : cases) {
        feed.lines.clear();
        KivaWireReply reply;
        reply.ok = c.ok;
        reply.rejected = c.rejected;
        reply.error = c.error;
        EXPECT_EQ(reportRequestResult(game, reply, "game.trade.msg.bt_failed", "Failed to buy (BT)"), c.accepted);
        if (*c.notice)
            EXPECT_EQ(notices(), std::vector<std::string>{c.notice});
        else
            EXPECT_TRUE(notices().empty());
    }
}

TEST_F(Dispatch, NoticesAndTheSharedRefreshes) {
    // An empty text adds no line, so callers may pass on a message that turned out empty.
    pushNotice(game, "");
    EXPECT_TRUE(feed.lines.empty());
    showCannotDoAction(game);
    EXPECT_EQ(notices(), std::vector<std::string>{"Вы не можете этого сделать"});

    // Offline the equipment refresh sends and shows nothing.
    online = false;
    // The earlier notice has the same text as the one a refused refresh shows, so it must be
    // cleared or the later check could not tell them apart.
    feed.lines.clear();
    const std::size_t before = peer.lines().size();
    refreshEquipmentView(game);
    EXPECT_EQ(peer.lines().size(), before);
    EXPECT_TRUE(feed.lines.empty());
    // A refused one shows the notice and leaves the totals.
    online = true;
    // Three different non-zero values, so totals that were zeroed, overwritten or swapped would
    // show.
    std::array<int, 3> totals{7, 8, 9};
    game.appLinks.equipTotals = &totals;
    peer.setReply("VM", PeerReply::ofText("-ERR1\r\n"));
    EXPECT_TRUE(dispatchGameCommand(game, "view_on_man"));
    EXPECT_EQ(notices(), std::vector<std::string>{"Вы не можете этого сделать"});
    EXPECT_EQ(totals, (std::array<int, 3>{7, 8, 9}));
}

TEST_F(Dispatch, TeamAndRestore) {
    // Only the part before the @ becomes the team member, so "Hero@Night Owls" is listed as
    // "Hero".
    game.appLinks.playerName = [] { return std::string("Hero@Night Owls"); };
    // A refused creation is still a handled command: it answers true, leaves the party flag down
    // and shows a notice.
    peer.setReply("CT", PeerReply::ofText("-ERR1\r\n"));
    EXPECT_TRUE(dispatchGameCommand(game, "game:team_create"));
    EXPECT_FALSE(game.team.inParty);
    EXPECT_EQ(notices(), std::vector<std::string>{"Cannot create team"});
    peer.setReply("CT", PeerReply::ofText("OK\r\n"));
    EXPECT_TRUE(dispatchGameCommand(game, "game:team_create"));
    EXPECT_EQ(game.team.members, std::vector<std::string>{"Hero"});
    EXPECT_TRUE(game.team.inParty && game.team.isLeader);
    // Left whatever the server says.
    peer.setReply("LT", PeerReply::ofText("-ERR1\r\n"));
    EXPECT_TRUE(dispatchGameCommand(game, "game:team_leave"));
    EXPECT_TRUE(game.team.members.empty());
    EXPECT_FALSE(game.team.inParty || game.team.isLeader);

    // A refused restore says the character lives and asks for nothing more.
    feed.lines.clear();
    peer.setReply("RS", PeerReply::ofText("-ERR1\r\n"));
    EXPECT_TRUE(dispatchGameCommand(game, "game:restore_player"));
    EXPECT_EQ(notices(), std::vector<std::string>{"Вы ещё живы"});
    // No ST request may follow a refused restore.
    EXPECT_EQ(sent("ST"), 0u);
}

TEST_F(Dispatch, RequestBagOnceStartsNoSecondRequestWhileItsOwnRuns) {
    // The running flag guards against re-entry: while it is set, a nested call returns without
    // sending.
    game.commandState.bagRefreshRunning = true;  // as when a redraw inside the request calls again
    requestBagOnce(game);
    EXPECT_EQ(sent("VB"), 0u);
    game.commandState.bagRefreshRunning = false;
    // The first call sends the request and marks the bag as loaded, which turns the second into a
    // no-op. The running flag must be down again afterwards, or later refreshes would be blocked.
    requestBagOnce(game);
    requestBagOnce(game);  // received already
    EXPECT_EQ(sent("VB"), 1u);
    EXPECT_TRUE(game.commandState.bagLoaded);
    EXPECT_FALSE(game.commandState.bagRefreshRunning);
}

TEST_F(Dispatch, TheStartUpLogOptionSwitchesTheLogAndSavesTheSetting) {
    TempDir root;
    // The option is a toggle, so the steps below rely on the default, which is on: the first press
    // turns it off and the second turns it on again.
    resetSettingsToDefaults();
    loadSettings(root.path());
    // Sends the log into the temporary directory, where the test can read it back.
    setStartupLogPathForTesting(root.path() / "startup.log");
    struct Step {
        bool onAfter;
        const char* savedLine;
        const char* logLine;
    };
    const Step steps[] = {
        {false, "log_startup_diag=0", "[startup] disabled_from_settings"},
        {true, "log_startup_diag=1", "[startup] enabled_from_settings counter=0"},
    };
    // Starting from 4 makes the reset visible: switching the log on again writes counter=0, and
    // the stored count reads 0 at the end.
    setStartupDiagOkEntries(4);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.savedLine);
        EXPECT_TRUE(dispatchGameCommand(game, "game:setting:opt_log_startup_diag"));
        EXPECT_EQ(getLogStartupDiag(), step.onAfter);
        EXPECT_NE(readFileText(root.path() / "client_system.cfg").find(step.savedLine), std::string::npos);
        // Switching off is logged too, so a line must still be written while the log is being
        // disabled.
        EXPECT_NE(readFileText(root.path() / "startup.log").find(step.logLine), std::string::npos);
    }
    EXPECT_EQ(getStartupDiagOkEntries(), 0);
    // The settings are not part of the fixture, so they are put back for the tests that run after
    // this one.
    resetSettingsToDefaults();
}

}  // namespace

// The administrator's, team and autoloot commands and the settings options
// against a loopback game server: what reaches the server, the notices and
// team chat lines the player reads, and the state left behind.
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "game/commands/game_screen.hpp"
#include "game/commands/command_rows.hpp"
#include "game/commands/flag_provider.hpp"
#include "game/core/world_view.hpp"
#include "game/features/autoloot_commands.hpp"
#include "game/features/autoloot_rules.hpp"
#include "game/items/item_command_rows.hpp"
#include "game/items/item_view_state.hpp"
#include "game/features/feature_command_rows.hpp"
#include "game/features/install_features.hpp"
#include "game/game.hpp"
#include "net/game_session.hpp"
#include "platform/atomic_file.hpp"
#include "render/status_feed.hpp"
#include "support/cwd_guard.hpp"
#include "ui/model/profile_reader.hpp"
#include "support/temp_dir.hpp"
#include "support/wire_peer.hpp"
#include "ui_runtime/runtime_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

using namespace tavri::test;

namespace {

// Runs player and administrator commands through the dispatcher, with a real session logged in to
// a loopback peer. A test fills the form values, sets the peer's reply, dispatches a command by
// name, then compares the lines the peer received, the notices in the feed, the team chat and the
// state left in the game. Settings are process-wide and are therefore reset around each test, with
// their files in a temporary directory. The online flag makes the session look disconnected
// without closing it. Commands that act on a zone also need a command source, which pressedIn
// supplies.
class PlayerCommands : public ::testing::Test {
protected:
    // The reset comes before the load, so values from an earlier test cannot show through where
    // the directory has no file. A failed login ends the set-up, and gtest then skips the test
    // body.
    void SetUp() override {
        resetSettingsToDefaults();
        loadSettings(root.path());
        ASSERT_EQ(loginToPeer(session, peer), "");
        registerDispatcherCommands(game);
        registerFeatureCommands(game);
        linkFeatures(game);
        registerItemCommands(game);
        game.world = &world;
        game.noticeFeed = &feed;
        // The dispatcher asks for the session through this callback, so clearing the flag takes
        // the game offline at once while the socket stays open.
        game.appLinks.connectedSession = [this] { return online && session.isOpen() ? &session : nullptr; };
        game.appLinks.playerName = [] { return std::string("Hero"); };
        game.appLinks.runtime = ui.rt.get();
    }
    void TearDown() override { resetSettingsToDefaults(); }

    // Request lines that start with `code`, without their line end.
    std::vector<std::string> sent(const std::string& code) const {
        // Takes what the peer has received so far and does not wait. Tests of AL, which gets no
        // reply, call waitForLines first.
        std::vector<std::string> out;
        // Each line is copied, so trimming its end leaves the peer's record alone.
        for (std::string line : peer.lines())
            if (line.rfind(code, 0) == 0) {
                while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
                out.push_back(line);
            }
        return out;
    }
    std::vector<std::string> notices() const {
        std::vector<std::string> texts;
        for (const KivaStatusFeedLine& line : feed.lines) texts.push_back(line.text);
        return texts;
    }
    // The team chat lines without their time stamps.
    std::vector<std::string> teamChat() const {
        std::vector<std::string> texts;
        // Channel 3 is the team chat. The text up to the first space is cut off; with no space,
        // npos + 1 wraps to 0 and the whole text stays.
        for (const KivaChatHistoryEntry& entry : game.chat.history)
            if (entry.channel == 3) texts.push_back(entry.text.substr(entry.text.find(' ') + 1));
        return texts;
    }

    // A window of the interface whose zone sent the command.
    void pressedIn(const KivaUiWindowDefinition& window, const std::string& zoneName, sf::Vector2f point) {
        // The caller's definition is only a copy, so window and zone are looked up in the runtime
        // and the source points at the objects the commands change. A failed ASSERT leaves this
        // helper only, with no source set, and the test goes on.
        const KivaUiWindowDefinition* live = findWindowDefinition(*ui.rt, window.system_name);
        ASSERT_NE(live, nullptr);
        KivaUiCommandSource source;
        source.window = live;
        for (const KivaUiZoneDefinition& zone : live->zones)
            if (zone.system_name == zoneName) source.zone = &zone;
        ASSERT_NE(source.zone, nullptr);
        source.point = point;
        source.hasPoint = true;
        source.zoneRect = {source.zone->x, source.zone->y, source.zone->w, source.zone->h};
        source.hasZoneRect = true;
        ui.rt->commandSource = source;
    }

    // Declared first and so destroyed last: the directory outlives the members that use files in
    // it.
    TempDir root;
    Fixture ui;
    WirePeer peer;
    KivaGameSession session;
    KivaWorldView world;
    KivaGame game;
    KivaStatusFeed feed;
    bool online = true;
};

// Each letter is one character but two bytes in UTF-8, so a limit counted in bytes would give a
// different result.
std::string cyrillicLetters(std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count; ++i) text += "ж";
    return text;
}

TEST_F(PlayerCommands, SetstatChecksTheRaceOnlyAtTheRacePosition) {
    struct Case {
        int pos;
        int value;
        const char* notice;  // "" for none
        const char* line;    // "" when nothing goes out
    };
    // The value 77 is refused at position 1 and sent at position 2. Position 0 lets even -5
    // through.
    const std::vector<Case> cases = {
        {1, 77, "Invalid race id", ""},
        {2, 77, "", "SS2:77"},
        {0, -5, "", "SS0:-5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        feed.lines.clear();
        // The peer keeps the lines of earlier rows, so each row compares with the count taken
        // before its command.
        const std::size_t before = sent("SS").size();
        game.admin.values.setstatPos = c.pos;
        game.admin.values.setstatValue = c.value;
        game.statAllocation.pending = true;
        // The answer is true for the refused row too: it says that the command was handled, not
        // that something was sent.
        EXPECT_TRUE(dispatchGameCommand(game, "game:admin:setstat"));
        const std::vector<std::string> lines = sent("SS");
        if (*c.line) {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), c.line);
            EXPECT_FALSE(game.statAllocation.pending);  // the reload starts afresh
        } else {
            EXPECT_EQ(lines.size(), before);
        }
        EXPECT_EQ(notices(), *c.notice ? std::vector<std::string>{c.notice} : std::vector<std::string>{});
    }
}

TEST_F(PlayerCommands, SilenceSaysItsTextUpTo180CharactersAndEmptiesTheTarget) {
    // "silence " + name + " 1" is 10 characters plus the name.
    game.admin.values.targetName = cyrillicLetters(171);
    // 171 + 10 = 181 characters, one over the limit. Nothing is sent and the name stays in the
    // form.
    EXPECT_TRUE(dispatchGameCommand(game, "game:admin:silence"));
    EXPECT_EQ(notices(), std::vector<std::string>{"Message too long"});
    EXPECT_TRUE(sent("AC").empty());
    EXPECT_FALSE(game.admin.values.targetName.empty());

    feed.lines.clear();
    // 170 + 10 = 180 characters just fits, though in UTF-8 the name alone takes 340 bytes.
    game.admin.values.targetName = cyrillicLetters(170);
    EXPECT_TRUE(dispatchGameCommand(game, "game:admin:silence"));
    EXPECT_TRUE(notices().empty());
    EXPECT_EQ(sent("AC").size(), 1u);
    EXPECT_TRUE(game.admin.values.targetName.empty());

    // Offline the command answers false and says nothing.
    online = false;
    game.admin.values.targetName = "Bob";
    // False means there was no session to act on, unlike the over-long text above, which is
    // answered with true and a notice.
    EXPECT_FALSE(dispatchGameCommand(game, "game:admin:silence"));
    EXPECT_FALSE(dispatchGameCommand(game, "game:admin:ban"));
    EXPECT_EQ(game.admin.values.targetName, "Bob");
}

TEST_F(PlayerCommands, BanSendsItsPayloadAndARefusalShowsTheFailure) {
    game.admin.values.targetName = "Bob";
    game.admin.values.banDays = 3;
    game.admin.rulesText = "2+5";
    game.admin.values.punishmentDescription = "spam";
    peer.setReply("BN", PeerReply::ofText("-ERR1\r\n"));
    sendAdminBan(game);  // the confirmation popup's OK
    // The name follows the code directly, then a space and the days, then the rules and the
    // description, each after a slash.
    EXPECT_EQ(sent("BN"), std::vector<std::string>{"BNBob 3/2+5/spam"});
    EXPECT_EQ(notices(), std::vector<std::string>{"Admin command failed"});
    // The form survives a refusal, so the next dispatch can repeat the ban without filling it in
    // again.
    EXPECT_EQ(game.admin.values.targetName, "Bob");

    peer.setReply("BN", PeerReply::ofText("OK\r\n"));
    EXPECT_TRUE(dispatchGameCommand(game, "game:admin:ban"));
    // Only an accepted ban empties the target, which is why the name is set again below.
    EXPECT_TRUE(game.admin.values.targetName.empty());

    // An over-long payload goes nowhere and reads as a failure.
    feed.lines.clear();
    game.admin.values.targetName = "Bob";
    game.admin.values.punishmentDescription = std::string(200, 'x');
    EXPECT_TRUE(dispatchGameCommand(game, "game:admin:ban"));
    // The two lines are the refused and the accepted ban; the over-long third one never reached
    // the peer.
    EXPECT_EQ(sent("BN").size(), 2u);
    EXPECT_EQ(notices(), std::vector<std::string>{"Admin command failed"});
}

TEST_F(PlayerCommands, NamesThatCouldAddAFieldOrALineAreRefusedBeforeSending) {
    struct Case {
        const char* command;
        const char* guild;
        const char* leader;
        const char* target;
        const char* code;
        const char* line;  // "" when refused
    };
    // A ':' separates the fields of AG, so "Ow:ls" would pass for two fields, and a line break
    // would end the request early. Other control characters such as \x01 are refused as well. That
    // literal is split in two because b is a hex digit and would otherwise become part of the
    // escape.
    const std::vector<Case> cases = {
        {"game:admin:addguild", "Owls", "Bob", "", "AG", "AGOwls:Bob"},
        {"game:admin:addguild", "Ow:ls", "Bob", "", "AG", ""},
        {"game:admin:addguild", "Owls", "Bo\nb", "", "AG", ""},
        {"game:admin:unban", "", "", "Bob", "UB", "UBBob"},
        {"game:admin:unban", "", "", "Bob:1", "UB", ""},
        {"game:admin:unban", "", "",
         "Bo\x01"
         "b",
         "UB", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.command) + " " + c.guild + c.leader + c.target);
        feed.lines.clear();
        game.admin.values.addGuildName = c.guild;
        game.admin.values.addGuildLeader = c.leader;
        game.admin.values.targetName = c.target;
        // Counted per request code, since the rows mix AG and UB.
        const std::size_t before = sent(c.code).size();
        EXPECT_TRUE(dispatchGameCommand(game, c.command));
        const std::vector<std::string> lines = sent(c.code);
        if (*c.line) {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), c.line);
            EXPECT_TRUE(notices().empty());
        } else {
            EXPECT_EQ(lines.size(), before);
            // The same notice serves guild, leader and target, so the text does not tell which
            // name was at fault.
            EXPECT_EQ(notices(), std::vector<std::string>{"Name holds a forbidden character"});
        }
    }
}

// The guild form's name is cut to the configured number of characters
// (a Cyrillic letter counts once) before it goes out.
TEST_F(PlayerCommands, TheGuildNameKeepsTheConfiguredLength) {
    // SetUp has already loaded the settings, so the new limit takes effect only through the second
    // load.
    ASSERT_TRUE(writeFileAtomic(root.path() / "client_system.cfg", "admin_addguild_name_max=4\n"));
    loadSettings(root.path());
    // With a limit of 4, "Owlsnest" becomes "Owls" and the Cyrillic name keeps four letters, which
    // are eight bytes in UTF-8. A shorter name goes out unchanged.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"Owls", "AGOwls:Bob"}, {"Owlsnest", "AGOwls:Bob"}, {"Совы Ночи", "AGСовы:Bob"}, {"Ow", "AGOw:Bob"}};
    for (const auto& [guild, line] : cases) {
        SCOPED_TRACE(guild);
        game.admin.values.addGuildName = guild;
        game.admin.values.addGuildLeader = "Bob";
        EXPECT_TRUE(dispatchGameCommand(game, "game:admin:addguild"));
        EXPECT_EQ(sent("AG").back(), line);
    }
}

TEST_F(PlayerCommands, PunishmentPopupFormAndChatRadius) {
    // The command is handled, so it answers true, but without a target the popup stays closed.
    EXPECT_TRUE(dispatchGameCommand(game, "game:admin:ban_confirm"));
    EXPECT_FALSE(game.admin.punishConfirmOpen);  // no target
    game.admin.values.targetName = "Bob";
    EXPECT_TRUE(dispatchGameCommand(game, "game:admin:silence_confirm"));
    EXPECT_TRUE(game.admin.punishConfirmOpen);
    // The kind is stored along with the open flag; it tells a pending silence from a pending ban.
    EXPECT_EQ(game.admin.punishKind, KivaPunishKind::silence);

    game.admin.values.banDays = 9;
    game.admin.values.punishmentDescription = "spam";
    EXPECT_TRUE(dispatchGameCommand(game, "game:admin:clear_punishment_form"));
    EXPECT_TRUE(game.admin.values.targetName.empty() && game.admin.values.punishmentDescription.empty());
    // The form's empty state is one day, not zero.
    EXPECT_EQ(game.admin.values.banDays, 1);

    // The radius stays within 0..50 and is saved each time.
    setAdminChatHistoryRadius(0);
    // Already at the lower end, the radius stays 0 and does not go negative.
    EXPECT_TRUE(dispatchGameCommand(game, "game:admin:chat_radius_dec"));
    EXPECT_EQ(getAdminChatHistoryRadius(), 0);
    EXPECT_TRUE(std::filesystem::exists(root.path() / "client_settings.cfg"));
    EXPECT_TRUE(dispatchGameCommand(game, "game:admin:chat_radius_inc"));
    // The form value follows the saved setting, so both have to change in the same command.
    EXPECT_EQ(game.admin.values.chatHistoryRadius, 1);
    EXPECT_TRUE(dispatchGameCommand(game, "game:admin:tekra_map"));
}

TEST_F(PlayerCommands, TeamInviteGoesOnlyToPlayersAndRefusalsAreToldInTheTeamChat) {
    struct Case {
        int target;
        const char* reply;
        const char* line;  // "" when nothing is sent
        const char* chat;  // "" for no team chat line
    };
    // Ids 1500 and 1501 count as players, while 2500 and -1 are turned away before sending, so the
    // reply set for them is never used. Of the refusals, -ERR2 has a text of its own about levels
    // and -ERR3 gets the general one.
    const std::vector<Case> cases = {
        {1500, "OK\r\n", "IP1500", ""},
        {2500, "OK\r\n", "", "Choose a team member"},
        {-1, "OK\r\n", "", "Choose a team member"},
        {1500, "-ERR2\r\n", "IP1500", "Level difference too large"},
        {1501, "-ERR3\r\n", "IP1501", "Cannot invite this player"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.target) + " " + c.reply);
        game.chat.history.clear();
        world.attackTargetId = c.target;
        // The reply has to be in place before the dispatch, because the command reads it to choose
        // the chat line.
        peer.setReply("IP", PeerReply::ofText(c.reply));
        const std::size_t before = sent("IP").size();
        EXPECT_TRUE(dispatchGameCommand(game, "game:team_invite"));
        const std::vector<std::string> lines = sent("IP");
        if (*c.line) {
            ASSERT_EQ(lines.size(), before + 1);
            EXPECT_EQ(lines.back(), c.line);
        } else {
            EXPECT_EQ(lines.size(), before);
        }
        // An accepted invitation adds no line to the team chat.
        EXPECT_EQ(teamChat(), *c.chat ? std::vector<std::string>{c.chat} : std::vector<std::string>{});
    }
    online = false;
    EXPECT_FALSE(dispatchGameCommand(game, "game:team_invite"));
}

TEST_F(PlayerCommands, AutolootSwitchesAndTheLeaderOnlyTeamSettings) {
    // The server answers nothing to AL.
    peer.setReply("AL", PeerReply::of(PeerReply::Kind::Silent));
    struct Case {
        const char* command;
        bool leader;
        const char* line;  // "" when nothing is sent
        // The full state expected after the command, not just what it changes, so a side effect on
        // the other switch is caught.
        bool personal, team;
        int mode;
        const char* chat;
    };
    // Runs in order: each row starts from the state the row above left.
    const std::vector<Case> cases = {
        {"game:autoloot_personal_toggle", false, "ALON", true, false, 1, ""},
        {"game:autoloot_personal_money_toggle", false, "ALPM1", true, false, 1, ""},
        {"game:autoloot_team_toggle", false, "", true, false, 1, "Only the party leader can change team autoloot"},
        {"game:autoloot_team_mode_leader", false, "", true, false, 1, "Only the party leader can change team autoloot"},
        {"game:autoloot_team_toggle", true, "ALTEAM1:1", true, true, 1, ""},
        {"game:autoloot_team_mode_random", true, "", true, true, 1, ""},
        {"game:autoloot_team_mode_leader", true, "ALTEAM1:0", true, true, 0, ""},
        {"game:autoloot_personal_toggle", true, "ALOFF", false, true, 0, ""},
    };
    // Counts the AL lines expected so far over all rows, as the peer's record is not cleared
    // between them.
    std::size_t expected = 0;
    // A member who is not the leader gets the chat line and changes nothing. The leader's toggle
    // sends the switch and the mode together, "ALTEAM1:1". Choosing random then sends nothing
    // since the mode is already 1, and choosing leader sends "ALTEAM1:0".
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        game.chat.history.clear();
        game.team.isLeader = c.leader;
        EXPECT_TRUE(dispatchGameCommand(game, c.command));
        if (*c.line) {
            ++expected;
            // With no reply to wait for, the command can return before its line has arrived, so
            // the peer is given time before the line is read.
            ASSERT_TRUE(peer.waitForLines(expected));
            EXPECT_EQ(sent("AL").back(), c.line);
        }
        EXPECT_EQ(sent("AL").size(), expected);
        EXPECT_EQ(game.autoloot.personal, c.personal);
        EXPECT_EQ(game.autoloot.team, c.team);
        // The team state holds a second copy of the switch, which must stay equal to the one in
        // the autoloot state.
        EXPECT_EQ(game.team.autolootOn, c.team);
        EXPECT_EQ(game.autoloot.teamMode, c.mode);
        EXPECT_EQ(teamChat(), *c.chat ? std::vector<std::string>{c.chat} : std::vector<std::string>{});
    }
    // Offline the server switches answer false and stay; the chat-hiding
    // switches work and are saved.
    online = false;
    EXPECT_FALSE(dispatchGameCommand(game, "game:autoloot_personal_toggle"));
    // The last row left this switch off, so a toggle that ignored the missing session would show
    // up as true.
    EXPECT_FALSE(game.autoloot.personal);
    EXPECT_TRUE(dispatchGameCommand(game, "game:autoloot_hide_team_chat_toggle"));
    EXPECT_TRUE(getAutolootHideTeamChat());
    EXPECT_NE(readFileText(root.path() / "client_settings.cfg").find("autoloot_hide_team_chat=1"), std::string::npos);
}

TEST_F(PlayerCommands, RarityZeroRemovesTheEntryAndTheFileKeepsOnlyWhatIsLeft) {
    game.autoloot.rarityByItem = {{12, 4}, {30, 15}};
    setAutolootRarity(game.autoloot, 12, 0);
    setAutolootRarity(game.autoloot, 30, 15);
    setAutolootRarity(game.autoloot, 7, 3);
    // Item 12 is removed by rarity 0, 15 is limited to 10 for item 30, and item 7 is added.
    EXPECT_EQ(game.autoloot.rarityByItem, (std::unordered_map<std::int32_t, std::int32_t>{{30, 10}, {7, 3}}));
    ASSERT_TRUE(writeAutolootFile(game.autoloot, root.path(), "Hero"));
    const std::string text = readFileText(root.path() / "autoloot" / "Hero.cfg");
    const std::string header = "# autoloot rarity_loot per item stdId (0 = default / omit)\n";
    // The entries come from an unordered map, whose order is not fixed, so both orders are
    // accepted.
    EXPECT_TRUE(text == header + "7=3\n30=10\n" || text == header + "30=10\n7=3\n") << text;
    // A character name becomes one safe file name inside autoloot/.
    for (const auto& [name, file] : std::vector<std::pair<const char*, const char*>>{
             {"../Hero", "..Hero.cfg"}, {"a/b", "ab.cfg"}, {"", "character.cfg"}, {"..", "...cfg"}}) {
        // Slashes are dropped and the suffix is added, so "../Hero" becomes the plain name
        // "..Hero.cfg" and ".." becomes "...cfg", not a way up. An empty name falls back to
        // "character".
        EXPECT_TRUE(writeAutolootFile(game.autoloot, root.path(), name)) << name;
        EXPECT_TRUE(std::filesystem::is_regular_file(root.path() / "autoloot" / file)) << name;
    }
    // A name used as a path would have put "../Hero" here, one level above autoloot/.
    EXPECT_FALSE(std::filesystem::exists(root.path() / "Hero.cfg"));
}

TEST_F(PlayerCommands, GridOptionsFlipTwiceWithoutWritingSettings) {
    const std::filesystem::path settingsFile = root.path() / "client_settings.cfg";
    const std::filesystem::path systemFile = root.path() / "client_system.cfg";
    // Removed first, so that finding the file at the end could only mean that an option wrote it.
    // Removing a file that does not exist is no error here.
    std::filesystem::remove(settingsFile);
    const std::string systemText = readFileText(systemFile);
    // Pointers to members let one loop check each option against its own flag. A new grid option
    // needs only a row here.
    const std::pair<const char*, bool KivaPlayfieldGrid::*> options[] = {
        {"opt_grid", &KivaPlayfieldGrid::shown},
        {"opt_grid_color", &KivaPlayfieldGrid::colour},
        {"opt_grid_thickness", &KivaPlayfieldGrid::thick},
    };
    for (const auto& [option, flag] : options) {
        SCOPED_TRACE(option);
        const std::string command = std::string("game:setting:") + option;
        // All three flags start off, so the first dispatch must turn them on and the second off
        // again.
        EXPECT_TRUE(dispatchGameCommand(game, command));
        EXPECT_TRUE(game.playfieldGrid.*flag);
        EXPECT_TRUE(flagVariable(game, option));  // the toggle reads what the command wrote
        EXPECT_TRUE(dispatchGameCommand(game, command));
        EXPECT_FALSE(game.playfieldGrid.*flag);
        EXPECT_FALSE(flagVariable(game, option));
    }
    EXPECT_FALSE(std::filesystem::exists(settingsFile));
    EXPECT_EQ(readFileText(systemFile), systemText);
}

TEST_F(PlayerCommands, SavedOptionsFlipAndAreWritten) {
    struct Case {
        const char* option;
        // The getter is read before and after the command, so the test holds whatever the default
        // is.
        bool (*read)();
        const char* key;  // the settings key written
    };
    const std::vector<Case> cases = {
        {"opt_item_large_sprites", getItemLargeSprites, "item_large_sprites"},
        {"opt_camera_scroll_1px", getCameraScroll1px, "camera_scroll_1px"},
        {"admin_ctx_show_clone", getAdminCtxShowClone, "admin_ctx_show_clone"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        const bool before = c.read();
        EXPECT_TRUE(dispatchGameCommand(game, std::string("game:setting:") + c.option));
        EXPECT_NE(c.read(), before);
        // The options are spread over two files; joining the texts spares the table a column for
        // the file.
        const std::string saved =
            readFileText(root.path() / "client_settings.cfg") + readFileText(root.path() / "client_system.cfg");
        // The line breaks on both sides make the whole line match, so a longer key with the same
        // ending or a longer value does not pass.
        const std::string line = std::string("\n") + c.key + "=" + (c.read() ? "1" : "0") + "\n";
        EXPECT_NE(saved.find(line), std::string::npos);
    }
    // The access level: any level above 0 becomes 0, 0 becomes 1.
    setAdminAccessLevel(3);
    EXPECT_TRUE(dispatchGameCommand(game, "game:setting:admin_access_level"));
    // The former level 3 is not remembered: the next toggle gives 1.
    EXPECT_EQ(getAdminAccessLevel(), 0);
    EXPECT_TRUE(dispatchGameCommand(game, "game:setting:admin_access_level"));
    EXPECT_EQ(getAdminAccessLevel(), 1);
    // Movement control: 0 becomes 1, anything else 0.
    setMovementControl(2);
    EXPECT_TRUE(dispatchGameCommand(game, "game:setting:opt_movement"));
    EXPECT_EQ(getMovementControl(), 0);
}

TEST_F(PlayerCommands, QuickInventoryScrollsWithinTheBagAndKeepsItsRowsInTheProfile) {
    KivaUiWindowDefinition bag = window("bag");
    bag.zones.push_back(zone("quick", 0, 0, 120, 20, KivaUiZoneKind::inventory_quick));
    bag.zones.back().inventory_cols = 5;
    bag.zones.back().inventory_rows = 5;
    // The buttons are zones of their own and name the grid in linked_zone, which is how a press on
    // a button reaches "quick".
    for (const char* button : {"left", "right", "less", "more"}) {
        bag.zones.push_back(zone(button, 0, 30, 10, 10));
        bag.zones.back().linked_zone = "quick";
    }
    KivaUiProfile profile;
    profile.windows.push_back(bag);
    ui.load(profile);
    // Looked up afresh at each use, so no reference is held across a command that changes the
    // definition. The grid is zone 0 because it was added first.
    const auto grid = [&]() -> const KivaUiZoneDefinition& { return findWindowDefinition(*ui.rt, "bag")->zones[0]; };
    // The offset is kept in the game's item views by window and zone name, while the row count
    // belongs to the zone definition.
    const auto offset = [&] { return quickInventoryOffset(game.itemViews, "bag", "quick"); };
    struct Step {
        const char* button;
        const char* command;
        int offset;
        int rows;
    };
    // 5 x 5 cells show 25 of the 30 bag cells: at most 5 to the right.
    const std::vector<Step> steps = {
        {"left", "game:inventory_quick_scroll_left", 0, 5},   {"right", "game:inventory_quick_scroll_right", 1, 5},
        {"more", "game:inventory_quick_rows_inc", 1, 5},  // 5 rows at most: nothing
        {"right", "game:inventory_quick_scroll_right", 2, 5}, {"less", "game:inventory_quick_rows_dec", 2, 4},
        {"right", "game:inventory_quick_scroll_right", 3, 4},
    };
    // The steps build on each other. Taking a row away leaves the offset at 2 and makes 30 - 20 =
    // 10 the new furthest position.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.command);
        // The buttons lie at y 30 to 40, so the point (5, 35) is inside each of them.
        pressedIn(bag, step.button, {5, 35});
        EXPECT_TRUE(dispatchGameCommand(game, step.command));
        EXPECT_EQ(offset(), step.offset);
        EXPECT_EQ(grid().inventory_rows, step.rows);
    }
    // Twenty more steps from 3 would reach 23, so the limit has to stop them.
    for (int i = 0; i < 20; ++i) (void)dispatchGameCommand(game, "game:inventory_quick_scroll_right");
    EXPECT_EQ(offset(), 10);  // 30 - 5 x 4
    // The profile on disk holds the rows the buttons left.
    EXPECT_NE(readFileText(interfaceProfilePath(ui.dir.path(), "test")).find("inventory_rows=4"), std::string::npos);
}

TEST_F(PlayerCommands, RarityRowsSetTheChosenItemsRarityAndRowZeroRemovesIt) {
    peer.setReply("AL", PeerReply::of(PeerReply::Kind::Silent));
    KivaUiWindowDefinition popup = window("rarity", 200, 300, KivaUiWindowType::autoloot_rarity_popup);
    popup.zones.push_back(zone("rows", 0, 0, 180, 264, KivaUiZoneKind::rarity_loot_list));
    // Row height 20 and gap 4 put the rows 24 apart, so the zone's height of 264 holds eleven, 0
    // to 10. The row number is the rarity: 8 x 24 + 5 = 197 falls in row 8.
    popup.zones.back().list_row_height = 20;
    popup.zones.back().answer_item_gap = 4;
    KivaUiProfile profile;
    profile.windows.push_back(popup);
    ui.load(profile);
    game.autoloot.rarityByItem = {{12, 4}};
    struct Step {
        float y;
        int item;
        const char* line;  // "" when nothing is sent
        int rarity;        // left for item 12, -1 for no entry
    };
    const std::vector<Step> steps = {
        {5, 0, "", 4},  // no item chosen: nothing
        {8 * 24 + 5, 12, "AL12:8", 8},
        {21, 12, "", 8},        // the gap below row 0
        {5, 12, "AL12:0", -1},  // row 0 removes the entry and still tells the server
    };
    std::size_t expected = 0;
    // Item 12's entry carries over from step to step: 4 at first, 8 after the second, untouched by
    // the press in the gap, and gone after the last.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.line);
        game.autoloot.choiceItem = step.item;
        pressedIn(popup, "rows", {10, step.y});
        EXPECT_TRUE(dispatchGameCommand(game, "game:autoloot_set_rarity"));
        if (*step.line) {
            ++expected;
            ASSERT_TRUE(peer.waitForLines(expected));
            EXPECT_EQ(sent("AL").back(), step.line);
        }
        EXPECT_EQ(sent("AL").size(), expected);
        // Uses find because the subscript operator would insert a missing entry with 0 and so
        // change the state under test.
        const auto found = game.autoloot.rarityByItem.find(12);
        EXPECT_EQ(found == game.autoloot.rarityByItem.end() ? -1 : found->second, step.rarity);
        // The source is used up by each command, even one that does nothing, so it has to be set
        // again before every dispatch.
        EXPECT_FALSE(ui.rt->commandSource.has_value());
    }
    // Removing the last entry rewrites the file with its header alone; it is neither deleted nor
    // left with the old rarity.
    EXPECT_EQ(readFileText(root.path() / "autoloot" / "Hero.cfg"),
              "# autoloot rarity_loot per item stdId (0 = default / omit)\n");
}

}  // namespace

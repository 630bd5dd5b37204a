// Automatic fishing and mining: request bodies on the wire, server event 51
// and the running values it moves, the options file and the zones' hit tests and sizes.
#include "base/localisation.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/auto_action_errors.hpp"
#include "game/macros/auto_action_file.hpp"
#include "game/macros/auto_action_zones.hpp"
#include "game/macros/macro_input.hpp"
#include "net/game_session.hpp"
#include "support/hostile_files.hpp"
#include "support/temp_dir.hpp"
#include "support/wire_peer.hpp"
#include "ui/model/zone_definition.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

using namespace tavri::test;
namespace fs = std::filesystem;

namespace {

// Exercises automatic fishing and mining from the typed command down to the bytes sent, the
// server's answers, the saved options and the zones drawn on screen. A command goes through the
// dispatcher with a session logged in to a local peer, and the peer's recorded lines show what
// went out. Answers are passed straight to autoActionErrorText, which returns the text to show and
// also moves the running flags, so the order of those calls is part of each scenario. The file
// tests work in temporary folders, and the zone tests need neither session nor disk.
bool command(KivaGame& game, KivaGameSession* session, const fs::path& root, const char* text) {
    return dispatchAutoActionCommand(game, text, session, root, "Hero", nullptr, 28.0, 900.0);
}

// Sending is asynchronous, so this polls the peer every 5 ms until enough bodies have arrived. The
// list is rebuilt from the peer's full record on each pass, hence the clear. After 60 seconds it
// returns whatever came, so a missing body shows up as a failed comparison and not as a hang. The
// two leading letters and the last two characters of a line are cut off.
std::vector<std::string> bodiesOf(const WirePeer& peer, std::size_t expected) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::vector<std::string> out;
    while (std::chrono::steady_clock::now() < end) {
        out.clear();
        for (const std::string& line : peer.lines())
            if (line.rfind("AU", 0) == 0) out.push_back(line.substr(2, line.size() - 4));
        if (out.size() >= expected) break;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return out;
}

TEST(AutoActions, StartsAndStopsSendTheSixRequestForms) {
    WirePeer peer;
    KivaGameSession session;
    ASSERT_EQ(loginToPeer(session, peer), "");
    TempDir root;
    KivaGame game;
    // The mask travels as the last number of the filtered start: 5 here becomes "F1:P:5" in the
    // list at the end.
    game.autoActions.fishMask = 5;
    EXPECT_TRUE(command(game, &session, root.path(), "game:auto_fish_plain"));
    // Stands in for the server's confirmation. Without it fishing would not count as running, and
    // the later repeat of the filter command could not act as a stop.
    EXPECT_EQ(autoActionErrorText(game.autoActions, "F1:0"), "");
    EXPECT_TRUE(command(game, &session, root.path(), "game:auto_fish_filter"));
    EXPECT_TRUE(game.autoActions.filterOn);
    EXPECT_EQ(autoActionErrorText(game.autoActions, "F1:0"), "");
    // The same command again while filtered fishing runs is a stop: it sends "F0", not a second
    // "F1:P:5".
    EXPECT_TRUE(command(game, &session, root.path(), "game:auto_fish_filter"));
    EXPECT_EQ(autoActionErrorText(game.autoActions, "F0:7"), "Действие остановлено");
    EXPECT_FALSE(game.autoActions.fishingOn);
    EXPECT_TRUE(command(game, &session, root.path(), "game:auto_mine_plain"));
    EXPECT_EQ(autoActionErrorText(game.autoActions, "M1:0"), "");
    // Row 0 of the metal zone turns the mask into 1. Mining is confirmed as running at this point,
    // and the expected bodies contain a new filtered start carrying that mask, "M1:P:1:15:4095".
    EXPECT_TRUE(command(game, &session, root.path(), "game:auto_zone:metal:0"));
    EXPECT_EQ(game.autoActions.mineMetalDrop, 1);
    // An unknown zone name after the "auto_zone" prefix still counts as handled, while an unknown
    // command is refused so that another dispatcher may take it. Neither adds a body to the list.
    EXPECT_TRUE(command(game, &session, root.path(), "game:auto_zone:nothing:0"));
    EXPECT_FALSE(command(game, &session, root.path(), "game:auto_dance"));
    EXPECT_TRUE(command(game, &session, root.path(), "game:auto_action_stop"));
    EXPECT_EQ(bodiesOf(peer, 6), (std::vector<std::string>{"F1:K", "F1:P:5", "F0", "M1:K:15", "M1:P:1:15:4095", "M0"}));
}

TEST(AutoActions, Event51MovesTheRunningFlagsAndNamesTheStopCodes) {
    KivaGame game;
    std::vector<bool> told;
    // The listener hears whether anything is running at all, not which action it is; the recorded
    // values below depend on that.
    game.autoActions.runningListener = [&told](bool on) { told.push_back(on); };
    KivaAutoActionState& s = game.autoActions;
    EXPECT_EQ(autoActionErrorText(s, "M1:0"), "");
    EXPECT_TRUE(s.miningOn);
    // A refusal has a text but does not end the action: code 11 leaves mining on, whereas code 7
    // in the test above did stop fishing. The flag follows the code, not the "0" after the letter.
    EXPECT_EQ(autoActionErrorText(s, "M0:11"), "Неверные параметры");
    EXPECT_TRUE(s.miningOn);
    EXPECT_EQ(autoActionValue(s, "Client.AutoMine"), "1");
    EXPECT_EQ(autoActionValue(s, "Client.AutoFish"), "0");
    // Fishing and mining exclude each other, so confirming one clears the other without a separate
    // stop event.
    EXPECT_EQ(autoActionErrorText(s, "F1:0"), "");
    EXPECT_TRUE(s.fishingOn);
    EXPECT_FALSE(s.miningOn);
    EXPECT_EQ(autoActionValue(s, "Client.AutoFish"), "1");
    EXPECT_EQ(autoActionValue(s, "Client.AutoMine"), "0");
    EXPECT_EQ(autoActionValue(s, "Client.AutoDance"), std::nullopt);
    // One entry after two starts: passing from mining to fishing keeps "something is running"
    // true, so the listener is not called again.
    EXPECT_EQ(told, std::vector<bool>{true});
    // Malformed bodies must neither show a text nor touch the flags: a missing code or colon,
    // letters in the number, an unknown action, a wrong separator and a number too large for 32
    // bits. Fishing is on beforehand so that a wrongly accepted stop would be seen.
    for (const char* junk : {"F0:", "F0", "F0:x", "X1:0", "F1-0", "F0:99999999999", "F0:1a"}) {
        SCOPED_TRACE(junk);
        EXPECT_EQ(autoActionErrorText(s, junk), "");
        EXPECT_TRUE(s.fishingOn);
    }
    // The reverse of code 11: code 13 stops the action but has no text to show.
    EXPECT_EQ(autoActionErrorText(s, "F0:13"), "");
    EXPECT_FALSE(s.fishingOn);
    EXPECT_EQ(autoActionValue(s, "Client.AutoFish"), "0");
    EXPECT_EQ(told, (std::vector<bool>{true, false}));
}

TEST(AutoActions, TheOptionsFileClampsMasksAndAnEmptyHotkeyStaysEmpty) {
    TempDir root;
    KivaGame game;
    fs::create_directories(root.path() / "autoaction");
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is read.
    std::ofstream(root.path() / "autoaction" / "Hero.cfg")
        << "fish_mask=70\nmine_color=-1\nmine_color=1 \nmine_size_keep=9999999999999999999999\n"
           "hotkey_mine_plain=\n\xEF\xBB\xBFjunk\nnoequals\n";
    ASSERT_TRUE(readAutoActionFile(game, root.path(), "Hero"));
    // Out of range means clamped, not cut to its low bits: 70 becomes 63, while 70 & 63 would give
    // 6.
    EXPECT_EQ(game.autoActions.fishMask, 63);
    // Neither colour line may win: the mask ends at 15, the value a fresh game sends in "M1:K:15",
    // and not at 0 or at the 1 that is followed by a space.
    EXPECT_EQ(game.autoActions.mineColor, 15);
    EXPECT_EQ(game.autoActions.mineSizeKeep, 4095);
    // A key present with nothing after "=" means the hotkey was removed on purpose. A key absent
    // from the file, as for index 0, keeps its default.
    EXPECT_EQ(autoActionHotkeyText(game, 2), "");
    EXPECT_EQ(autoActionHotkeyText(game, 0), "Alt+F");
    ASSERT_TRUE(writeAutoActionFile(game, root.path(), "Hero"));
    KivaGame restarted;
    ASSERT_TRUE(readAutoActionFile(restarted, root.path(), "Hero"));
    EXPECT_EQ(autoActionHotkeyText(restarted, 2), "");
    // A line break inside a hotkey could smuggle a second setting into the file. Index 0 must
    // still read "Alt+F" afterwards, not "Q".
    setAutoActionHotkey(restarted, 1, "Ctrl+G\nhotkey_fish_plain=Q");
    KivaGame third;
    ASSERT_TRUE(readAutoActionFile(third, root.path(), "Hero"));
    EXPECT_EQ(autoActionHotkeyText(third, 0), "Alt+F");
}

TEST(AutoActions, AnOptionsFileThatCannotBeReadIsKeptAndNeverWrittenOver) {
    TempDir root;
    const fs::path path = autoActionPath(root.path(), "Hero");
    for (const HostileFile kind : {HostileFile::pipe, HostileFile::endlessDevice, HostileFile::oversized}) {
        SCOPED_TRACE(hostileFileName(kind));
        ASSERT_TRUE(makeHostileFile(path, kind, 64 * 1024, "fish_mask=17\n"));
        // symlink_status looks at the entry itself, without following links, so replacing a pipe
        // or device by a regular file would change the type.
        const auto before = fs::symlink_status(path).type();
        // A size is taken for the oversized file alone, because file_size reports an error for
        // pipes and devices.
        const std::uintmax_t size = kind == HostileFile::oversized ? fs::file_size(path) : 0;
        KivaGame game;
        EXPECT_FALSE(readAutoActionFile(game, root.path(), "Hero"));
        EXPECT_TRUE(game.autoActionContext.fileKept);
        // The default must remain: a refused file may not be applied in part, even though its text
        // holds a well-formed mask of 17.
        EXPECT_EQ(game.autoActions.fishMask, KivaAutoActionState{}.fishMask);
        // A changed hotkey saves at once; the kept file takes nothing.
        setAutoActionHotkey(game, 0, "Ctrl+K");
        EXPECT_FALSE(writeAutoActionFile(game, root.path(), "Hero"));
        EXPECT_EQ(fs::symlink_status(path).type(), before);
        if (kind == HostileFile::oversized) {
            EXPECT_EQ(fs::file_size(path), size);
        }
    }
}

// The limit is inclusive: 64 characters are taken, 65 fall back to the default. The refused line
// does not stop the lines after it from being read.
TEST(AutoActions, AHotkeyTextLongerThanAnyCombinationIsNotTaken) {
    TempDir root;
    fs::create_directories(root.path() / "autoaction");
    std::ofstream(root.path() / "autoaction" / "Hero.cfg")
        << "hotkey_fish_plain=" << std::string(65, 'K') << "\nhotkey_mine_plain=" << std::string(64, 'K') << "\n";
    KivaGame game;
    ASSERT_TRUE(readAutoActionFile(game, root.path(), "Hero"));
    EXPECT_EQ(autoActionHotkeyText(game, 0), "Alt+F");
    EXPECT_EQ(autoActionHotkeyText(game, 2), std::string(64, 'K'));
}

TEST(AutoActions, TheOptionsFileIsNamedWithoutTheGuild) {
    const fs::path root = "data";
    const std::pair<const char*, const char*> cases[] = {
        {"Hero", "Hero.cfg"},          {"Hero@Night Owls", "Hero.cfg"}, {" Hero @Wolves", "Hero.cfg"},
        {"Hero@", "Hero.cfg"},         {"@Nameless", "Nameless.cfg"},  // nothing before the "@": the whole name
        {"../Hero@x/y", "..Hero.cfg"},
    };
    // The guild is cut off at "@", outer spaces are trimmed and slashes are dropped while dots
    // stay, so "../Hero@x/y" gives "..Hero.cfg", a plain name inside the autoaction folder.
    for (const auto& [name, file] : cases) EXPECT_EQ(autoActionPath(root, name), root / "autoaction" / file) << name;
}

TEST(AutoActions, AnOverflowingItemIdIsSkipped) {
    TempDir root;
    KivaGame game;
    std::ofstream(root.path() / "client_system.cfg")
        << "item_fish_small=0\nitem_fish_medium=99999999999\nitem_ore_tin= 7\nitem_crystal_red=500\n";
    loadAutoActionItemIds(game, root.path() / "client_system.cfg");
    const KivaAutoActionItemIds& ids = game.autoActionContext.items;
    EXPECT_EQ(ids.fish[0], 0);
    // 311 and 105 are not in the file, so they are the built-in ids: a number too large and one
    // with a space before it both leave the default alone, while a plain 0 is accepted as a value.
    EXPECT_EQ(ids.fish[1], 311);
    EXPECT_EQ(ids.ores[1], 105);
    EXPECT_EQ(ids.crystals[2], 500);
}

TEST(AutoActions, HudCellsAndWidthsFollowTheLayout) {
    KivaGame game;
    KivaUiZoneDefinition hud;
    hud.kind = KivaUiZoneKind::auto_action_hud;
    hud.font_px = 13;
    const sf::FloatRect rect(100.f, 200.f, 200.f, 46.f);
    struct Case {
        float x;
        const char* command;
    };
    // 26 is still in the first cell, 27 falls in the gap and 29 is already in the second cell. The
    // point at 190 is tested near the top, in the title row, where the stop button lies.
    for (const Case c : {Case{26.f, "game:auto_zone:fishpick:0"}, Case{27.f, ""},
                         Case{29.f, "game:auto_zone:fishpick:1"}, Case{190.f, "game:auto_action_stop"}}) {
        SCOPED_TRACE(c.x);
        EXPECT_EQ(autoActionZoneCommandAt(game, hud, rect, rect.left + c.x, rect.top + (c.x > 150.f ? 5.f : 30.f)),
                  c.command);
    }
    KivaUiZoneDefinition fish;
    fish.kind = KivaUiZoneKind::auto_fish_filter;
    fish.font_px = 13;
    // Rows are 28 high at this font size, so y = 60 lies in row 60 / 28 = 2.
    EXPECT_EQ(autoActionZoneCommandAt(game, fish, {0.f, 0.f, 200.f, 80.f}, 10.f, 60.f), "game:auto_zone:fish:2");
    // "Рыбалка" is 7 characters: 7 * 13 + 30; the mining HUD never narrower than its 12 cells.
    EXPECT_EQ(autoActionHudContentSize(game, hud), sf::Vector2f(121.f, 46.f));
    hud.font_px = 40;
    // The width follows the font: 7 * 40 + 30 = 310.
    EXPECT_EQ(autoActionHudContentSize(game, hud), sf::Vector2f(310.f, 46.f));
    game.autoActions.miningOn = true;
    // The mining title has five characters, so at 40 px it needs 5 * 40 + 30 = 230 and the 305 of
    // the cells wins. At 70 px it needs 5 * 70 + 30 = 380 and the title wins.
    EXPECT_EQ(autoActionHudContentSize(game, hud), sf::Vector2f(305.f, 71.f));
    hud.font_px = 70;
    EXPECT_EQ(autoActionHudContentSize(game, hud), sf::Vector2f(380.f, 71.f));
}

TEST(AutoActions, APressOnARowSendsItsCommandOnlyWithinTheKindsRows) {
    KivaGame game;
    const sf::FloatRect rect(0.f, 0.f, 200.f, 300.f);
    struct Case {
        KivaUiZoneKind kind;
        float x;
        int row;  // rows are 28 high at 13 px
        const char* command;
    };
    using K = KivaUiZoneKind;
    // For the list zones, the last valid row stands beside the first row past it, which must give
    // no command although the rectangle is 300 high. In the size zone the column counts too: row 1
    // at x = 180 is entry 5, which fits three entries a row (1 * 3 + 2), and x = 10 hits none.
    const Case cases[] = {
        {K::auto_fish_filter, 10.f, 2, "game:auto_zone:fish:2"},
        {K::auto_fish_filter, 10.f, 3, ""},
        {K::auto_fish_hotkeys, 10.f, 1, "game:auto_zone:fishkey:1"},
        {K::auto_fish_hotkeys, 10.f, 2, ""},
        {K::auto_mine_metal, 10.f, 6, "game:auto_zone:metal:6"},
        {K::auto_mine_metal, 10.f, 7, ""},
        {K::auto_mine_crystal_color, 10.f, 3, "game:auto_zone:color:3"},
        {K::auto_mine_crystal_color, 10.f, 4, ""},
        {K::auto_mine_hotkeys, 10.f, 1, "game:auto_zone:minekey:1"},
        {K::auto_mine_hotkeys, 10.f, 2, ""},
        {K::auto_mine_crystal_size, 180.f, 1, "game:auto_zone:size:5"},
        {K::auto_mine_crystal_size, 180.f, 4, ""},
        {K::auto_mine_crystal_size, 10.f, 1, ""},
        {K::button, 10.f, 0, ""},
    };
    for (const Case& c : cases) {
        KivaUiZoneDefinition zone;
        zone.kind = c.kind;
        zone.font_px = 13;
        EXPECT_EQ(autoActionZoneCommandAt(game, zone, rect, c.x, 28.f * static_cast<float>(c.row) + 5.f), c.command)
            << static_cast<int>(c.kind) << " row " << c.row;
    }
}

// Width counts characters, not bytes: 20 * 13 + 30 = 290, where counting the 40 UTF-8 bytes would
// give 550. The mining title also needs 290, so the cells' 305 decides.
TEST(AutoActions, TheHudIsAsWideAsATranslatedTitleAndTheMiningHudNeverNarrowerThanItsCells) {
    TempDir root;
    fs::create_directories(languageFolder(root.path()));
    // Twenty characters each, two bytes apiece.
    std::ofstream(languageFolder(root.path()) / "ru.lang") << "game.auto_action.hud_fishing=ЛовляЛовляЛовляЛовля\n"
                                                              "game.auto_action.hud_mining=КопкаКопкаКопкаКопка\n";
    setUiLanguage(0);
    reloadLanguages(root.path());
    KivaGame game;
    KivaUiZoneDefinition hud;
    hud.kind = KivaUiZoneKind::auto_action_hud;
    hud.font_px = 13;
    const sf::Vector2f fishing = autoActionHudContentSize(game, hud);
    game.autoActions.miningOn = true;
    const sf::Vector2f mining = autoActionHudContentSize(game, hud);
    // The loaded texts outlive this test, so they are dropped by reloading from a folder that does
    // not exist. Both sizes must be measured before this.
    reloadLanguages(root.path() / "nowhere");
    EXPECT_EQ(fishing.x, 290.f);
    EXPECT_EQ(mining.x, 305.f);
}

}  // namespace

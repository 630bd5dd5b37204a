// The values toggles, bars and macros read from the game, the perks press,
// the bag request guard, the hotkey clash lists and the preview's borders.
#include "base/settings.hpp"
#include "game/commands/bar_provider.hpp"
#include "game/commands/flag_provider.hpp"
#include "game/spells/hotkey_conflict_providers.hpp"
#include "game/commands/install_commands.hpp"
#include "game/features/install_features.hpp"
#include "game/features/stats_panel.hpp"
#include "game/commands/game_screen.hpp"
#include "game/commands/runtime_callbacks.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "render/status_feed.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_renderer.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

namespace {

// A game whose providers read a world view owned by the fixture: its stats
// record, snapshot entry, walk, snapshot, target and player id.
class ProviderTest : public ::testing::Test {
protected:
    KivaGame game;
    // Declared before the references below, which bind to its members when the fixture is built.
    KivaWorldView world;
    std::optional<KivaPlayerStats>& stats = world.stats;
    KivaVrLocalRecord& entry = world.localRecord;
    KivaLocalWalkState& view = world.walk;
    KivaWorldSnapshot& snapshot = world.snapshot;
    int& target = world.attackTargetId;
    int& playerId = world.loginFields.playerId;
    KivaStatusFeed feed;
    // An empty definition for barValues, which takes a window as well as the two keys.
    const KivaUiWindowDefinition window{};

    void SetUp() override {
        // Settings are shared by the whole process, so they are reset before and after each test
        // to keep one test's changes out of the next.
        resetSettingsToDefaults();
        // A player id other than the targets 12 and 99 used below, so the player and a target
        // cannot be confused.
        playerId = 7;
        game.world = &world;
        game.noticeFeed = &feed;
    }
    void TearDown() override { resetSettingsToDefaults(); }

    // Replaces the whole record, so values set earlier are gone. The returned reference lets a
    // test add more values and holds until the record is replaced again.
    KivaPlayerStats& loadStats(std::int64_t hp, std::int64_t maxHp) {
        stats.emplace();
        stats->values[kStatHp] = hp;
        stats->values[kStatMaxHp] = maxHp;
        return *stats;
    }
};

// Every flag must read false on a fresh game and true after one change, which ties each key to the
// state that drives it.
TEST_F(ProviderTest, FlagsFollowSettingsAndGameState) {
    struct Case {
        const char* key;
        std::function<void(KivaGame&)> turnOn;
    };
    // The keys grid and opt_grid read the same switch. Team mode 0 is the leader mode, and one
    // non-zero delta is enough to count as pending points.
    const Case cases[] = {
        {"show_all_hp", [](KivaGame&) { setShowAllHp(true); }},
        {"opt_grid", [](KivaGame& g) { g.playfieldGrid.shown = true; }},
        {"grid", [](KivaGame& g) { g.playfieldGrid.shown = true; }},
        {"opt_movement", [](KivaGame&) { applySetting("movement_control", "1"); }},
        {"attack_mode_2", [](KivaGame& g) { g.commandState.attackMode = 2; }},
        {"Team.IsLeader", [](KivaGame& g) { g.team.isLeader = true; }},
        {"Autoloot.TeamModeLeader", [](KivaGame& g) { g.autoloot.teamMode = 0; }},
        {"PlayerStats.HasPendingFp", [](KivaGame& g) { g.statAllocation.deltas[3] = 1; }},
        {"window_borderless", [](KivaGame&) { applySetting("window_mode", "borderless"); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        resetSettingsToDefaults();
        // Switched off explicitly so that the first check does not depend on the default.
        setShowAllHp(false);
        // A new game for each case keeps changes made to the game by one case away from the next.
        // The world is shared.
        KivaGame fresh;
        fresh.world = &world;
        EXPECT_FALSE(flagVariable(fresh, c.key));
        c.turnOn(fresh);
        EXPECT_TRUE(flagVariable(fresh, c.key));
    }
}

TEST_F(ProviderTest, FixedAndUnknownFlags) {
    for (bool on : {false, true}) {
        game.playfieldGrid.shown = on;
        EXPECT_EQ(flagVariable(game, "grid"), flagVariable(game, "opt_grid"));
        EXPECT_EQ(flagVariable(game, "grid"), on);
    }
    // Even a maximum of 0 leaves both reconnect keys true, so they do not follow this setting.
    applySetting("online_reconnect_max", "0");
    EXPECT_TRUE(flagVariable(game, "reconnect_attempts"));
    EXPECT_TRUE(flagVariable(game, "opt_reconnect_attempts"));
    // Names must match exactly, including case. The opt_ prefix is not simply stripped:
    // show_all_hp is a known flag, but opt_show_all_hp is not.
    for (const char* key : {"", "nonsense", "opt_", "opt_show_all_hp", "GRID", "attack_mode_3", "sound_"})
        EXPECT_FALSE(flagVariable(game, key)) << key;
}

TEST_F(ProviderTest, NumbersFallBackThroughTheirSources) {
    // The stats record is still empty here, so hp is read from the walk state.
    view.hp = 40;
    view.maxHp = 80;
    view.maxMana = 0;
    EXPECT_EQ(namedNumber(game, "hp"), 40);  // before the first stats reply
    // A maximum of 0 is raised to 1, while a missing level below stays 0.
    EXPECT_EQ(namedNumber(game, "max_mana"), 1);
    EXPECT_EQ(namedNumber(game, "level"), 0);
    loadStats(55, 100).values[kStatLevel] = 9;
    // From here the two prefixes differ: PlayerStats.Hp reads the stats record with 55, and
    // Character.Hp reads the valid local record with 30.
    entry.valid = true;
    entry.entity.hp = 30;
    entry.entity.maxHp = 0;
    EXPECT_EQ(namedNumber(game, "PlayerStats.Hp"), 55);
    EXPECT_EQ(namedNumber(game, "Character.Hp"), 30);
    EXPECT_EQ(namedNumber(game, "Character.MaxHp"), 80);  // the snapshot's is below 1: the view's
    EXPECT_EQ(namedNumber(game, "level"), 9);
    stats->values[kStatExp] = 1234;
    // The record holds 1234, yet this key answers 0, just as an unknown key does.
    EXPECT_EQ(namedNumber(game, "exp"), 0);
    EXPECT_EQ(namedNumber(game, "no_such_key"), 0);
}

// A game whose world view is not linked yet (before start-up links it)
// reads nothing of the world and answers neutral values.
TEST(ProviderWithoutWorld, AnUnlinkedGameAnswersNeutralValues) {
    // This test has no fixture, so it resets the shared settings itself.
    resetSettingsToDefaults();
    KivaGame game;
    ASSERT_EQ(game.world, nullptr);
    for (const char* key : {"grid", "opt_grid_color", "grid_thickness"}) EXPECT_FALSE(flagVariable(game, key)) << key;
    for (const char* key : {"PlayerStats.Hp", "Character.Hp", "level", "exp"})
        EXPECT_EQ(namedNumber(game, key), 0) << key;
    // The maximum stays 1 even without a world, so a bar can divide by it.
    EXPECT_EQ(barValues(game, "hp", "max_hp", KivaUiWindowDefinition{}).second, 1);
    EXPECT_EQ(targetHpPercent(game), -1);
}

TEST_F(ProviderTest, BarMaximumIsAtLeastOne) {
    // Gives a negative value, a zero maximum and, through gold, a negative maximum.
    loadStats(-5, 0).values[kStatGold] = -3;
    const std::pair<int, int> cases[] = {
        barValues(game, "hp", "max_hp", window),       // maximum 0
        barValues(game, "hp", "gold", window),         // negative maximum
        barValues(game, "hp", "unknown_key", window),  // unknown maximum
    };
    for (const auto& [value, maximum] : cases) {
        // The value is passed on as it is, below zero too. Just the maximum is corrected.
        EXPECT_EQ(value, -5);
        EXPECT_EQ(maximum, 1);
    }
    // An unknown value key reads as 0, whereas an unknown maximum key gives 1.
    EXPECT_EQ(barValues(game, "nothing", "max_hp", window).first, 0);
}

TEST_F(ProviderTest, TargetHpPercent) {
    EXPECT_EQ(targetHpPercent(game), -1);  // no stats yet
    loadStats(50, 0);
    // A maximum of 0 gives -1, the answer for no percentage, instead of a division by zero.
    EXPECT_EQ(targetHpPercent(game), -1);
    // 150 of 100 would be 150 percent, and the result is capped at 100.
    loadStats(150, 100);
    EXPECT_EQ(targetHpPercent(game), 100);
    loadStats(33, 100);
    EXPECT_EQ(targetHpPercent(game), 33);
    KivaVrEntity other;
    other.id = 12;
    other.hp = 10;
    other.maxHp = 0;
    snapshot.entities.push_back(other);
    target = 12;
    // Entity 12 is found, but its maximum is 0, so there is no percentage. The player's own 33
    // must not be shown in its place.
    EXPECT_EQ(targetHpPercent(game), -1);
    snapshot.entities.back().maxHp = 40;
    // 10 of 40 is 25 percent, now taken from the entity and not from the stats.
    EXPECT_EQ(targetHpPercent(game), 25);
    target = playerId;  // not among the entities: the player's own
    EXPECT_EQ(targetHpPercent(game), 33);
    target = 99;
    // An id that is neither an entity nor the player has nothing to measure.
    EXPECT_EQ(targetHpPercent(game), -1);
}

TEST_F(ProviderTest, PerksAnswers) {
    struct Case {
        int answer;
        bool taken;
        std::size_t notices;
    };
    // Answer 0 is not taken. The others are, but just 2 adds a notice, so the result and the
    // notice have to be checked apart.
    for (const Case c : {Case{0, false, 0}, Case{2, true, 1}, Case{3, true, 0}, Case{5, true, 0}}) {
        feed.lines.clear();
        EXPECT_EQ(applyPerksAnswer(game, c.answer), c.taken) << c.answer;
        ASSERT_EQ(feed.lines.size(), c.notices) << c.answer;
    }
    (void)applyPerksAnswer(game, 2);
    // The loop ended on a silent answer with the feed cleared, so answer 2 is applied once more to
    // have a text to read.
    EXPECT_EQ(feed.lines.back().text, "Уровень слишком мал");
}

TEST_F(ProviderTest, HotkeyClashesLeaveTheAssignedBindingOut) {
    // Uses the combination bound at present instead of a fixed one, so the test holds if the
    // default changes.
    const std::string own = currentHotkeyCombo(game.controls, "show_all_hp", false);
    // Without the exception for its own binding, assigning a key its present combination would be
    // reported as a clash with itself.
    EXPECT_TRUE(conflictsExceptKey(game, "show_all_hp", "key")(own).empty());
    EXPECT_TRUE(spellbookConflicts(game, "spell.3")(own).empty());
    // The slot name \"key\" is left out of the owner key, while another slot such as \"combat\" is
    // added at the end.
    EXPECT_EQ(bindingOwnerKey("show_all_hp", "key"), "controls.show_all_hp");
    EXPECT_EQ(bindingOwnerKey("attack", "combat"), "controls.attack.combat");
}

TEST_F(ProviderTest, PreviewTurnsOnlyWithAPickedRaceZone) {
    KivaUiRuntime runtime;
    KivaUiWindowDefinition w;
    w.system_name = "char";
    KivaUiZoneDefinition z;
    z.system_name = "figure";
    z.kind = KivaUiZoneKind::graphic;
    z.entity_id = "Character.Race";
    w.zones.push_back(z);
    runtime.profile.windows.push_back(w);
    // The runtime's windows are built from the profile, so this must come after the window is
    // added.
    rebuildRuntimeWindows(runtime);
    game.appLinks.runtime = &runtime;
    // The pending edit names the window and zone to turn. The mode, the zone and its
    // Character.Race entity together make it a figure that can turn.
    game.pendingEdit = {KivaValueEditMode::characterPreview, "char", "figure", ""};
    EXPECT_TRUE(rotateCharacterPreview(game, -1));
    // One step back gives 7 and not -1: the direction wraps round.
    EXPECT_EQ(runtime.profile.windows[0].zones[0].graphic_figure_dir, 7);
    game.pendingEdit = {KivaValueEditMode::characterPreview, "char", "missing", ""};
    EXPECT_FALSE(rotateCharacterPreview(game, 1));
    // The zone is right but the edit mode is not, so the turn is refused.
    game.pendingEdit = {KivaValueEditMode::choiceValue, "char", "figure", ""};
    EXPECT_FALSE(rotateCharacterPreview(game, 1));
    // Neither refused call may have moved the figure from 7.
    EXPECT_EQ(runtime.profile.windows[0].zones[0].graphic_figure_dir, 7);
}

TEST_F(ProviderTest, FriendsContextAddOpensTheAddWindowOnly) {
    KivaUiRuntime runtime;
    KivaUiWindowDefinition add;
    add.system_name = "friends_add";
    // The check below looks for the window by this type and not by its name.
    add.type = KivaUiWindowType::friends_add;
    runtime.profile.windows.push_back(add);
    rebuildRuntimeWindows(runtime);
    installFriendsHooks(game, runtime);
    // These run while the window is still closed, so one that opened it by mistake would show in
    // the next check.
    for (int action : {0, 2, 3}) game.friends.contextActionHook(static_cast<KivaFriendsCtxAction>(action), "Ann");
    EXPECT_FALSE(isWindowTypeOpen(runtime, KivaUiWindowType::friends_add));
    game.friends.contextActionHook(KivaFriendsCtxAction::add, "Ann");
    EXPECT_TRUE(isWindowTypeOpen(runtime, KivaUiWindowType::friends_add));
}

TEST(ZoneBorderTest, HiddenBorderShowsOnlyInTheEditorPreview) {
    KivaUiWindowDefinition window;
    KivaUiZoneDefinition zone;
    // The zone asks for no border. Both contexts get this same zone, so the context alone decides
    // the result.
    zone.show_borders = false;
    KivaUiRuntime runtime;
    KivaUiGameDrawContext inGame;
    initGameDrawContext(inGame);
    inGame.runtime = &runtime;
    EXPECT_FALSE(zoneBorderVisible(inGame, window, zone));
    KivaUiGameDrawContext preview;
    // Preparing the context for the editor is what makes a hidden border visible, so that a zone
    // can still be seen while it is edited.
    prepareEditorDrawContext(preview, nullptr, runtime, nullptr, {});
    EXPECT_TRUE(zoneBorderVisible(preview, window, zone));
}

}  // namespace

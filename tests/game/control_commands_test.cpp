// The controls window's, spellbook's and spell panels' commands: which
// presses open the key-capture prompt, the floating-icon edit switch and
// the spell panel settings window.
#include "game/commands/game_screen.hpp"
#include "game/controls/control_commands.hpp"
#include "game/game.hpp"
#include "game/spells/spell_command_rows.hpp"
#include "game/spells/spell_float_edit.hpp"
#include "ui_runtime/runtime_fixture.hpp"
#include "widgets/modal_prompt.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace tavri::test;

namespace {

// Dispatches commands by name against a game wired to a small UI runtime, then checks the state
// they leave behind. A test first calls pressed(), which fills the runtime's commandSource with
// the window, zone and point of a press, and the commands read that source to decide whether they
// apply. The dispatch result and the prompt are checked separately, because a command can accept a
// press and still open nothing. The runtime holds one window whose three zones overlap, so the
// zone named by the test matters and the point does not.
class ControlCommands : public ::testing::Test {
protected:
    void SetUp() override {
        registerSpellCommands(game);
        registerControlCommands(game);
        game.appLinks.runtime = ui.rt.get();
        closeModalPrompt(game.controls.prompt);
        KivaUiWindowDefinition controls = window("controls", 300, 200);
        controls.zones.push_back(zone("table", 0, 0, 300, 200, KivaUiZoneKind::table_content));
        controls.zones.back().table_content_source = 2;  // hotkeys
        // Unlike "table", this zone leaves table_content_source at its default, and the spellbook
        // test relies on that default being the spell table.
        controls.zones.push_back(zone("book", 0, 0, 300, 200, KivaUiZoneKind::table_content));
        controls.zones.push_back(zone("button", 0, 0, 10, 10));
        KivaUiProfile profile;
        profile.windows.push_back(controls);
        ui.load(profile);
    }
    void TearDown() override { closeModalPrompt(game.controls.prompt); }

    // The zone is picked by name, since (5, 5) lies inside all three zones; an unknown name leaves
    // source.zone unset. The window and zone pointers refer to the runtime's own profile, so the
    // profile must be loaded first and must not be replaced before the dispatch.
    void pressed(const std::string& zoneName) {
        KivaUiCommandSource source;
        source.window = findWindowDefinition(*ui.rt, "controls");
        for (const KivaUiZoneDefinition& z : source.window->zones)
            if (z.system_name == zoneName) source.zone = &z;
        source.point = {5, 5};
        source.hasPoint = true;
        source.zoneRect = {0, 0, 300, 200};
        source.hasZoneRect = true;
        ui.rt->commandSource = source;
    }

    // Members are destroyed in reverse order, so ui outlives the game, which keeps a raw pointer
    // to its runtime.
    Fixture ui;
    KivaGame game;
};

TEST_F(ControlCommands, TheKeyCapturePromptOpensOnlyForAnAssignableSelectedCell) {
    struct Case {
        const char* row;
        const char* column;
        bool opens;
    };
    // The opening case has to stay last: nothing closes the prompt between rounds, so a case
    // expecting it closed would otherwise see the one left open.
    const std::vector<Case> cases = {
        {"", "key", false},                       // nothing selected
        {"no_such_action", "key", false},         // a row no binding has
        {"show_player_names", "caption", false},  // a column that takes no key
        {"show_player_names", "key", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.row) + "/" + c.column);
        KivaUiListZoneScrollState& state = ui.lists["controls/table"];
        state.selectedRowKey = c.row;
        state.selectedColumnKey = c.column;
        pressed("table");
        EXPECT_TRUE(dispatchGameCommand(game, "game:controls_assign"));
        EXPECT_EQ(game.controls.prompt.open, c.opens);
    }
    // The profile's windows are handed over for window hotkeys either way.
    EXPECT_EQ(game.controls.windowDefinitions, &ui.rt->profile.windows);
}

TEST_F(ControlCommands, TheSpellbookHotkeyNeedsAPressOnTheSpellTable) {
    pressed("button");
    EXPECT_FALSE(dispatchGameCommand(game, "game:spellbook_assign_hotkey"));
    pressed("table");  // a table of another source
    EXPECT_FALSE(dispatchGameCommand(game, "game:spellbook_assign_hotkey"));
    pressed("book");  // the spell table, but no row under the press
    EXPECT_TRUE(dispatchGameCommand(game, "game:spellbook_assign_hotkey"));
    EXPECT_FALSE(game.controls.prompt.open);
}

// Turning the edit mode off also drops the moving flag and closes the menu, while the stored
// position survives.
TEST_F(ControlCommands, FloatEditTwiceEndsAsItBeganAndClosesTheBuffMenuOnce) {
    game.buffOptions.x = 321.f;
    game.buffState.moving = true;
    game.buffState.menu.open = true;
    EXPECT_TRUE(dispatchGameCommand(game, "game:spell_float_edit_toggle"));
    EXPECT_TRUE(isSpellFloatEditMode(game.spellPanels));
    EXPECT_TRUE(game.buffState.menu.open);  // turning it on leaves the menu
    EXPECT_TRUE(dispatchGameCommand(game, "game:spell_float_edit_toggle"));
    EXPECT_FALSE(isSpellFloatEditMode(game.spellPanels));
    EXPECT_FALSE(game.buffState.menu.open);
    EXPECT_FALSE(game.buffState.moving);
    EXPECT_EQ(game.buffOptions.x, 321.f);  // the panel keeps its place
}

TEST_F(ControlCommands, SpellPanelSettingsWithoutSuchAWindowDoesNothing) {
    EXPECT_TRUE(dispatchGameCommand(game, "game:spell_panel_settings"));
    // The command must not fall back to the one window the profile does have.
    EXPECT_FALSE(isWindowOpen(*ui.rt, "controls"));
    EXPECT_FALSE(isZoneKindOpen(*ui.rt, KivaUiZoneKind::spell_panel_settings));
}

}  // namespace

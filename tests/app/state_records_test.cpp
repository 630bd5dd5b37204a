// The application's and the game's records and the process-wide tables hold
// their start values before anything runs.
#include "app/application.hpp"
#include "base/settings.hpp"
#include "game/chat/chat_services.hpp"
#include "game/game.hpp"
#include "widgets/fonts.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

// Every record field compares as a double, whatever its own type.
struct Expected {
    // The field type is a template parameter so that ints, bools, floats and fixed-width numbers
    // share one table; a bool reads as 0 or 1.
    template <typename Field>
    Expected(const char* what, Field actual, double expected)
        : what(what), actual(static_cast<double>(actual)), expected(expected) {}
    const char* what;
    double actual;
    double expected;
};

// Reads the records straight after construction, with no start-up call in between, so the values
// come from the initialisers alone.
TEST(StateRecords, AFreshApplicationHoldsTheStartValues) {
    const auto app = std::make_unique<KivaApplication>();
    const KivaLocalWalkState& walk = app->world.walk;
    const KivaBuffPanelOptions& buff = app->game.buffOptions;
    // The opacity is expected as 0.85f and not 0.85: widened to double, the float literal matches
    // a float field exactly, while the double literal would miss it by more than the comparison
    // allows.
    const std::vector<Expected> table = {
        {"walk.mapId", walk.mapId, 50},
        {"walk.tileX", walk.tileX, 86},
        {"walk.tileY", walk.tileY, 63},
        {"walk.serverTileX", walk.serverTileX, 86},
        {"walk.walkToY", walk.walkToY, 63},
        {"walk.drawX", walk.drawX, 86.0},
        {"walk.hp", walk.hp, 120},
        {"walk.maxHp", walk.maxHp, 120},
        {"walk.mana", walk.mana, 85},
        {"walk.maxMana", walk.maxMana, 120},
        {"walk.gold", walk.gold, 250},
        {"walk.level", walk.level, 12},
        {"walk.facing", walk.facing, 2},
        {"walk.stopPhase", walk.stopPhase, -1},
        {"walk.further[0]", walk.further[0], 30},
        {"walk.further[3]", walk.further[3], 14},
        {"camera.pixelsPerTile", app->world.camera.pixelsPerTile, 20},
        {"camera.pace", app->world.camera.pace, 2},
        {"camera.scrollFrameRate", app->world.camera.scrollFrameRate, 23},
        {"camera.toX", app->world.camera.toX, -1},
        {"buff.visible", buff.visible, 1},
        {"buff.edit", buff.edit, 0},
        {"buff.opacity", buff.opacity, 0.85f},
        {"buff.x", buff.x, 8},
        {"buff.y", buff.y, 8},
        {"buff.iconPx", buff.iconPx, 32},
        {"buff.gapPx", buff.gapPx, 2},
        {"buff.padding", buff.padding, 4},
        {"buff.cols", buff.cols, 10},
        {"buff.rows", buff.rows, 1},
        {"buff.border red", buff.borderColor[0], 180},
        {"buff.background blue", buff.backgroundColor[2], 28},
        {"buffState.menuCell", app->game.buffState.menuCell, -1},
        {"buffState.startCols", app->game.buffState.startCols, 1},
        {"buffState.pendingMenuChoice", app->game.buffState.pendingMenuChoice, -1},
        {"autoActions.fishMask", app->game.autoActions.fishMask, 5},
        {"autoActions.mineColor", app->game.autoActions.mineColor, 15},
        {"autoActions.mineSizeKeep", app->game.autoActions.mineSizeKeep, 4095},
        {"autoActions.captureSlot", app->game.autoActions.captureSlot, -1},
        {"npcTalk.sellSlot", app->game.npcTalk.sellSlot, -1},
        {"npcTalk.dialoguePage", app->game.npcTalk.dialoguePage, 1},
        {"team.autolootRandom", app->game.team.autolootRandom, 1},
        {"autoloot.teamMode", app->game.autoloot.teamMode, 1},
        {"statAllocation.selectedRow", app->game.statAllocation.selectedRow, -1},
        {"refPicker.dialogWidth", app->refPicker.dialogWidth, 440},
        {"refPicker.dialogHeight", app->refPicker.dialogHeight, 500},
        {"particleEditor.selectedPreset", app->particleEditor.selectedPreset, -1},
        {"particleEditor.open", app->particleEditor.open, 0},
        {"uiEditor.active", app->uiEditor.active, 0},
        {"interfaceEditorOpen", app->interfaceEditorOpen, 0},
        {"title.layoutResetConfirmOpen", app->signIn.layoutResetConfirmOpen, 0},
    };
    // A mismatch is reported under the row's label and the loop goes on, so one run lists the
    // whole set of wrong fields.
    for (const Expected& e : table) EXPECT_DOUBLE_EQ(e.actual, e.expected) << e.what;
    const std::vector<std::string> hotkeys = {
        app->game.autoActions.hotkeyFishPlain, app->game.autoActions.hotkeyFishFilter,
        app->game.autoActions.hotkeyMinePlain, app->game.autoActions.hotkeyMineFilter};
    EXPECT_EQ(hotkeys, (std::vector<std::string>{"Alt+F", "Ctrl+F", "Alt+D", "Ctrl+D"}));
    EXPECT_EQ(app->particleEditor.fileName, "spell_cast");
}

// Writes through one name and reads through the other, in both directions, so two separate flags
// that merely start out equal would fail.
TEST(StateRecords, TheInterfaceEditorFlagIsTheEditorsOwn) {
    const auto app = std::make_unique<KivaApplication>();
    app->uiEditor.active = true;
    EXPECT_TRUE(app->interfaceEditorOpen);
    app->interfaceEditorOpen = false;
    EXPECT_FALSE(app->uiEditor.active);
}

// A zero column or row count asks for the count to be worked out from the panel's size; a count
// above zero is taken as it stands, as 4 by 3 is with a size of zero.
TEST(StateRecords, BuffPanelGridComesFromTheSettingsAndFromThePanelSizeWhenZero) {
    struct Case {
        int cols, rows;
        float w, h;
        int expectCols, expectRows;
    };
    // With 32 px icons, 2 px gaps and 4 px padding, 360 px leave 352: ten icons take 338 and
    // eleven would take 372. Of 56 px, 48 remain, room for one icon. A width of 2000 would hold
    // 58, hence the cap, and 30 px leave 22, less than one icon.
    const std::vector<Case> cases = {
        {10, 1, 360.f, 56.f, 10, 1},  // the defaults
        {4, 3, 0.f, 0.f, 4, 3},       // set in the settings
        {0, 0, 360.f, 56.f, 10, 1},   // derived from the default panel size
        {0, 0, 2000.f, 30.f, 32, 1},  // capped at 32; too small gives 1
    };
    for (const Case& c : cases) {
        // The settings are shared by the process, so each case starts from the defaults and sets
        // its own four values on top.
        resetSettingsToDefaults();
        setBuffPanelCols(c.cols);
        setBuffPanelRows(c.rows);
        setBuffPanelW(c.w);
        setBuffPanelH(c.h);
        KivaBuffPanelState state;
        KivaBuffPanelOptions options;
        loadBuffPanelOptions(state, options);
        EXPECT_EQ(options.cols, c.expectCols) << c.cols << " " << c.w;
        EXPECT_EQ(options.rows, c.expectRows) << c.rows << " " << c.h;
        EXPECT_EQ(options.padding, 4);
        EXPECT_FLOAT_EQ(options.x, 8.f);
    }
    // Puts the last case's odd sizes away, so that tests running later in the same process find
    // the defaults.
    resetSettingsToDefaults();
    // A width that is not a number has to give one cell, since converting NaN to an integer has no
    // defined result in C++.
    EXPECT_EQ(buffGridCount(std::numeric_limits<float>::quiet_NaN(), 32, 2, 4), 1);
}

TEST(StaticTables, AreInPlaceBeforeStartUp) {
    // The profile name is a setting that another test may have changed, hence the reset; the font
    // table is read with no preparation.
    resetSettingsToDefaults();
    EXPECT_EQ(getInterfaceProfile(), "default");

    const std::vector<KivaFontEntry>& fonts = uiFontTable();
    // Fatal on a wrong size, because front() and back() below are undefined on an empty table.
    ASSERT_EQ(fonts.size(), 6u);
    EXPECT_STREQ(fonts.front().id, "default");
    EXPECT_STREQ(fonts.front().file, "DejaVuSans.ttf");
    EXPECT_STREQ(fonts.back().id, "ptserif");
}

TEST(StateRecords, AFreshGameHoldsTheStartValues) {
    const auto game = std::make_unique<KivaGame>();
    const KivaTradeState& trade = game->trade;
    // The list holds pointers, so both sides are checked in place and not copied.
    for (const auto* showcase : {&trade.ownSlots, &trade.otherSlots}) {
        ASSERT_EQ(showcase->size(), 7u);
        for (const KivaTradeSlot& slot : *showcase) {
            EXPECT_FALSE(slot.present);
            EXPECT_EQ(slot.bagSlot, -1);
            EXPECT_EQ(slot.item.Count, 1);
            EXPECT_EQ(slot.item.Rarity, 2);
        }
    }
    // Nothing is chosen at the start. The mark is -1 because 0 would already name the first slot.
    for (int selection : {trade.selectedOwnSlot, trade.selectedOtherSlot, trade.listBagSlot, trade.buySlot})
        EXPECT_EQ(selection, -1);

    const KivaFriendsState& friends = game->friends;
    EXPECT_EQ(friends.selectedIndex, -1);
    EXPECT_FALSE(friends.contextMenu.open);
    EXPECT_EQ(friends.contextMenu.areaWidth, 1280u);
    EXPECT_EQ(friends.contextMenu.areaHeight, 720u);
    EXPECT_FLOAT_EQ(friends.contextMenu.rowHeight, 22.f);
    EXPECT_EQ(friends.contextMenu.textSize, 12u);
    EXPECT_TRUE(friends.contextMenu.items.empty());

    // The range begins below zero on purpose: a key with no macro behind it must give an empty
    // text too, not an access outside the stored ones.
    for (int key = -1; key <= 12; ++key) EXPECT_TRUE(chatMacroText(*game, key).empty()) << key;
}

}  // namespace

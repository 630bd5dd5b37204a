// Where a dragged spell lands, the float icon limit, the drag ghost's text,
// the layout edit mode, the panel resize by its edges and what stale
// indexes in the drag state do (nothing).
#include "base/settings.hpp"
#include "game/spells/spell_drop.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_pointer.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "ui/runtime/runtime.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives spell drops, float icons, layout editing and panel resizing without pointer events: the
// tests write the drag or resize state into the runtime by hand, call one function and then read
// the HUD. DropFixture joins the HUD, the runtime and a context whose callbacks record what was
// reported. A drop ends the drag, so the state has to be set up again before another one. Settings
// are shared by the whole process, so they go back to defaults before and after each fixture.
struct SettingsReset {
    SettingsReset() { resetSettingsToDefaults(); }
    ~SettingsReset() { resetSettingsToDefaults(); }
};

// One panel of 10 columns x 1 row (icon 32, gap 2, padding 4: 346 wide) at
// (100, 500) in a 1600 x 900 view; the context counts what it reports.
struct DropFixture {
    // Stays the first member: the defaults are then in place before the HUD and runtime are built,
    // and are restored after those are destroyed.
    SettingsReset reset;
    KivaSpellHud hud;
    KivaSpellHudRuntime rt;
    KivaSpellRuntimeContext context;
    int changes = 0;
    std::vector<std::string> notices;
    std::vector<bool> editModes;

    DropFixture() {
        ensureActiveSpellPanel(hud);
        KivaSpellPanel& p = hud.panels[0];
        p.rows = 1;
        p.cols = 10;
        p.iconPx = 32;
        p.gapPx = 2;
        p.paddingPx = 4;
        p.x = 100.f;
        p.y = 500.f;
        // Has to follow the change of rows and columns, so that the cell list covers the new grid
        // before cell() indexes it.
        growAllPanelCells(hud);
        context.hud = &hud;
        context.logicalSize = {1600, 900};
        // The callbacks hold a pointer to this fixture, so it must not be copied or moved.
        context.hudChanged = [this] { ++changes; };
        context.pushNotice = [this](const std::string& text) { notices.push_back(text); };
        context.editModeChanged = [this](bool on) { editModes.push_back(on); };
    }
    KivaSpellCell& cell(int k) { return hud.panels[0].cells[static_cast<std::size_t>(k)]; }
    // Takes the position from the model's own geometry. Cell 4 starts at 100 + 4 + 4 x 34 = 240,
    // so its centre is at x 256.
    sf::Vector2f cellCentre(int k) {
        const sf::FloatRect r = spellCellRect(hud.panels[0], k);
        return {r.left + r.width / 2.f, r.top + r.height / 2.f};
    }
    // Source 2 marks a panel cell. Words, item and hotkey are copied here, so the cell must be
    // filled before this call; a later change to it does not reach the drag.
    void dragCell(int k) {
        rt.drag.dragging = true;
        rt.drag.source = 2;
        rt.drag.sourcePanel = 0;
        rt.drag.sourceCell = k;
        rt.drag.sourceIndex = k;
        rt.drag.words = cell(k).words;
        rt.drag.item = cell(k).item;
        rt.drag.hotkey = cell(k).hotkey;
    }
    // Source 3 marks a float icon. The index must be valid here because the icon is read; tests of
    // stale indexes overwrite it afterwards.
    void dragFloat(int index) {
        const KivaSpellFloatIcon& icon = hud.floatIcons[static_cast<std::size_t>(index)];
        rt.drag.dragging = true;
        rt.drag.source = 3;
        rt.drag.sourceIndex = index;
        rt.drag.words = icon.words;
    }
};

// Stores left, top, width and height in that order. The resize measures from this rectangle and
// not from the panel's current one, so it must be taken before the first resize call.
void setStartRect(KivaSpellHudRuntime& rt, const sf::FloatRect& r) {
    rt.resizeStartRect[0] = r.left;
    rt.resizeStartRect[1] = r.top;
    rt.resizeStartRect[2] = r.width;
    rt.resizeStartRect[3] = r.height;
}

TEST(SpellDrop, ACellMovesWithinItsPanelAndOntoItselfChangesNothing) {
    DropFixture f;
    f.cell(0) = {"ignis", 7, 3, "Ctrl+1"};
    f.dragCell(0);
    const sf::Vector2f same = f.cellCentre(0);
    dropDraggedSpell(f.rt, same.x, same.y, f.context);
    EXPECT_EQ(f.cell(0).words, "ignis");
    // Dropping a cell onto itself is still reported as a change, although its contents stay the
    // same.
    EXPECT_EQ(f.changes, 1);
    EXPECT_FALSE(f.rt.drag.dragging);

    f.dragCell(0);
    const sf::Vector2f other = f.cellCentre(4);
    dropDraggedSpell(f.rt, other.x, other.y, f.context);
    EXPECT_TRUE(f.cell(0).words.empty());
    EXPECT_EQ(f.cell(0).cat, -1);
    EXPECT_EQ(f.cell(4).words, "ignis");
    EXPECT_EQ(f.cell(4).item, 7);
    EXPECT_EQ(f.cell(4).hotkey, "Ctrl+1");
    EXPECT_EQ(f.changes, 2);
    // Source 0 means that nothing is being dragged.
    EXPECT_EQ(f.rt.drag.source, 0);
}

TEST(SpellDrop, AFloatIconDroppedOnACellMovesIntoIt) {
    DropFixture f;
    f.hud.floatIcons.push_back({"lux", 5, -1, "", 20.f, 20.f});
    f.cell(2).hotkey = "Alt+2";
    f.dragFloat(0);
    const sf::Vector2f c = f.cellCentre(2);
    dropDraggedSpell(f.rt, c.x, c.y, f.context);
    EXPECT_TRUE(f.hud.floatIcons.empty());
    EXPECT_EQ(f.cell(2).words, "lux");
    EXPECT_EQ(f.cell(2).hotkey, "Alt+2");  // an icon without a hotkey keeps the cell's
}

TEST(SpellDrop, AFloatIconDroppedOnTheGameAreaStaysInsideTheView) {
    DropFixture f;
    // Tests that drop outside the panel give the context an empty interface runtime; a drop on a
    // cell works without one.
    KivaUiRuntime ui;
    f.context.runtime = &ui;
    f.hud.floatIcons.push_back({"lux", 5, -1, "", 20.f, 20.f});
    struct Case {
        unsigned viewWidth;
        float x, expectX, expectY;
    };
    // The icon is centred on the pointer and then held inside the view. 1595 - 16 = 1579 is cut to
    // 1600 - 32 = 1568, and 10 - 16 = -6 becomes 0. In a view 20 wide the right limit would be
    // negative, and 0 wins.
    for (const Case c : {Case{1600, 1595.f, 1568.f, 84.f}, Case{1600, 10.f, 0.f, 84.f}, Case{20, 10.f, 0.f, 84.f}}) {
        f.context.logicalSize = {c.viewWidth, 900};
        f.dragFloat(0);
        dropDraggedSpell(f.rt, c.x, 100.f, f.context);
        ASSERT_EQ(f.hud.floatIcons.size(), 1u);
        EXPECT_FLOAT_EQ(f.hud.floatIcons[0].x, c.expectX) << c.viewWidth << " " << c.x;
        EXPECT_FLOAT_EQ(f.hud.floatIcons[0].y, c.expectY);
    }
}

TEST(SpellDrop, APanelCellOnTheGameAreaBecomesAFloatIconOnlyInEditMode) {
    DropFixture f;
    KivaUiRuntime ui;
    f.context.runtime = &ui;
    f.cell(1) = {"ignis", 7, 3, ""};
    f.dragCell(1);
    dropDraggedSpell(f.rt, 800.f, 200.f, f.context);
    EXPECT_EQ(f.cell(1).words, "ignis");
    EXPECT_TRUE(f.hud.floatIcons.empty());
    EXPECT_EQ(f.changes, 0);

    // The same drop again, now in edit mode: the spell leaves its cell and the icon is centred on
    // the pointer, at 800 - 16 and 200 - 16.
    f.hud.floatEdit = true;
    f.dragCell(1);
    dropDraggedSpell(f.rt, 800.f, 200.f, f.context);
    EXPECT_TRUE(f.cell(1).words.empty());
    ASSERT_EQ(f.hud.floatIcons.size(), 1u);
    EXPECT_FLOAT_EQ(f.hud.floatIcons[0].x, 784.f);
    EXPECT_FLOAT_EQ(f.hud.floatIcons[0].y, 184.f);
}

TEST(SpellDrop, TheThirtyThirdFloatIconIsRefusedAndTheCellStays) {
    DropFixture f;
    KivaUiRuntime ui;
    f.context.runtime = &ui;
    f.hud.floatEdit = true;
    // The icons fill the row at y 0, 32 pixels high, so the drop at y 300 lands on free ground and
    // only the count can refuse it.
    for (int i = 0; i < 32; ++i) f.hud.floatIcons.push_back({"lux", 5, -1, "", 40.f * static_cast<float>(i), 0.f});
    f.cell(1) = {"ignis", 7, 3, ""};
    f.dragCell(1);
    dropDraggedSpell(f.rt, 800.f, 300.f, f.context);
    EXPECT_EQ(f.hud.floatIcons.size(), 32u);
    // The cell may be emptied only after the icon has been added; the other order would lose the
    // spell at the limit.
    EXPECT_EQ(f.cell(1).words, "ignis");
    EXPECT_EQ(f.notices, std::vector<std::string>{"Float icon limit (32)"});
    EXPECT_EQ(f.changes, 0);
}

TEST(SpellDrop, EmptyWordsNeverBecomeAFloatIconAndAddingOneEntersEditMode) {
    DropFixture f;
    // An item number alone is not enough for an icon; the words must be there.
    EXPECT_FALSE(addFloatIcon(f.rt, 300.f, 300.f, {"", 4, -1, ""}, f.context));
    EXPECT_TRUE(f.hud.floatIcons.empty());
    EXPECT_TRUE(addFloatIcon(f.rt, 300.f, 300.f, {"ignis", 4, -1, ""}, f.context));
    EXPECT_TRUE(f.hud.floatEdit);
    EXPECT_TRUE(f.editModes.empty());  // the icon turns edit mode on without the callback
}

TEST(SpellDrop, StaleDragIndexesRemoveAndEmptyNothing) {
    DropFixture f;
    KivaUiRuntime ui;
    f.context.runtime = &ui;
    f.hud.floatEdit = true;
    f.cell(1) = {"ignis", 7, 3, ""};
    f.hud.floatIcons.push_back({"lux", 5, -1, "", 20.f, 20.f});
    // A float icon source that no longer exists: the drop on a cell fills
    // the cell but removes no other icon.
    f.rt.drag.dragging = true;
    f.rt.drag.source = 3;
    f.rt.drag.sourceIndex = 9;
    f.rt.drag.words = "aqua";
    const sf::Vector2f c = f.cellCentre(5);
    dropDraggedSpell(f.rt, c.x, c.y, f.context);
    EXPECT_EQ(f.hud.floatIcons.size(), 1u);
    EXPECT_EQ(f.cell(5).words, "aqua");
    // A panel cell source on a panel that is gone: the icon is added, no
    // cell is emptied.
    f.dragCell(1);
    // The cell index stays valid and only the panel index is wrong, so a check of the cell alone
    // would not catch it.
    f.rt.drag.sourcePanel = 4;
    dropDraggedSpell(f.rt, 800.f, 200.f, f.context);
    EXPECT_EQ(f.hud.floatIcons.size(), 2u);
    EXPECT_EQ(f.cell(1).words, "ignis");
    f.dragFloat(0);
    // A negative index must be caught before it is turned into an unsigned position, where it
    // would become huge.
    f.rt.drag.sourceIndex = -1;
    dropDraggedSpell(f.rt, 900.f, 200.f, f.context);
    EXPECT_FLOAT_EQ(f.hud.floatIcons[0].x, 20.f);
}

TEST(SpellDrop, TheGhostCutsALongDescriptionAtACharacterBoundary) {
    struct Case {
        std::string description, shown;
    };
    // Up to 22 bytes are shown whole. A longer text keeps at most 19 bytes and gets three dots, so
    // the result stays within 22 as well. Eleven two-byte letters are exactly 22 bytes and fit;
    // twelve are cut.
    const std::vector<Case> cases = {
        {"", ""},
        {"Exactly twenty-two b.", "Exactly twenty-two b."},
        {"Exactly twenty-two by", "Exactly twenty-two by"},
        {"Exactly twenty-two byt", "Exactly twenty-two byt"},
        {"Twenty-three bytes long", "Twenty-three bytes ..."},
        // Two-byte letters: 19 bytes end a letter after the space; without
        // it byte 19 falls inside the tenth letter, so nine (18 bytes) stay.
        {"Огненный шар света", "Огненный ш..."},
        {"Огненныйшары", "Огненныйш..."},
        {"Огненныйшар", "Огненныйшар"},
    };
    for (const Case& c : cases) EXPECT_EQ(spellDragGhostText(c.description), c.shown) << c.description;
}

TEST(SpellDrop, EditModeSwitchesOnceAndItsEndStopsThePointer) {
    DropFixture f;
    beginHudLayoutEdit(f.rt, f.context);
    beginHudLayoutEdit(f.rt, f.context);
    EXPECT_TRUE(f.hud.floatEdit);
    EXPECT_EQ(f.editModes, std::vector<bool>{true});
    EXPECT_EQ(f.changes, 1);
    // Sets every kind of pointer gesture as if it were under way, so that leaving edit mode has
    // something to stop.
    f.rt.drag.pressed = true;
    f.rt.panelMove = true;
    f.rt.panelResize = true;
    f.rt.movePanel = 0;
    f.rt.floatDrag = 2;
    endHudLayoutEdit(f.rt, f.context);
    endHudLayoutEdit(f.rt, f.context);
    EXPECT_FALSE(f.hud.floatEdit);
    EXPECT_EQ(f.editModes, (std::vector<bool>{true, false}));
    EXPECT_EQ(f.changes, 2);
    EXPECT_FALSE(f.rt.drag.pressed || f.rt.panelMove || f.rt.panelResize);
    EXPECT_EQ(f.rt.movePanel, -1);
    EXPECT_EQ(f.rt.floatDrag, -1);
}

TEST(SpellDrop, GridCountAddsACellOnceTheExtentReachesItsFullWidth) {
    struct Case {
        float extent;
        int count;
    };
    // Margin 4, gap 2, pitch 34: 10 cells are 346 wide, 11 are 380.
    for (const Case c : {Case{346.f, 11}, Case{345.f, 10}, Case{378.f, 11}, Case{310.f, 9}, Case{0.f, 1},
                         Case{-50.f, 1}, Case{100000.f, 32}})
        EXPECT_EQ(gridCountForExtent(4, 2, 34.f, c.extent), c.count) << c.extent;
}

TEST(SpellPanelResize, TheLeftEdgeGrowsAndShrinksThePanelFromItsRightSide) {
    DropFixture f;
    f.hud.floatEdit = true;
    f.rt.resizeEdge = 1;
    f.rt.resizeStartCols = 10;
    f.rt.resizeStartRows = 1;
    setStartRect(f.rt, spellPanelRect(f.hud.panels[0]));
    // The expected positions below all rest on this width, so the test stops here if it differs.
    ASSERT_FLOAT_EQ(f.rt.resizeStartRect[2], 346.f);
    struct Case {
        float pointer;
        int cols;
        float x;
    };
    // The right side stays at 446. Pointer 68 leaves 378, which gives 11 columns, 380 wide, so x
    // is 66; pointer 136 leaves 310, so 9 columns, 312 wide, at 134. Pointer 100 is the starting
    // edge and still gives 11, because 346 already reaches the tenth cell's full width.
    for (const Case c : {Case{68.f, 11, 66.f}, Case{136.f, 9, 134.f}, Case{100.f, 11, 66.f}}) {
        resizeSpellPanelByDrag(f.rt, c.pointer, 510.f, f.context);
        EXPECT_EQ(f.hud.panels[0].cols, c.cols) << c.pointer;
        EXPECT_FLOAT_EQ(f.hud.panels[0].x, c.x) << c.pointer;
        EXPECT_EQ(f.hud.panels[0].rows, 1);
    }
}

TEST(SpellPanelResize, ThePanelNeverGrowsPastTheView) {
    DropFixture f;
    f.hud.floatEdit = true;
    f.context.logicalSize = {300, 900};
    f.hud.panels[0].x = 0.f;
    f.hud.panels[0].cols = 2;
    growAllPanelCells(f.hud);
    // Edge 2 is the right side, so the panel grows away from its fixed left edge.
    f.rt.resizeEdge = 2;
    f.rt.resizeStartCols = 2;
    f.rt.resizeStartRows = 1;
    setStartRect(f.rt, spellPanelRect(f.hud.panels[0]));
    // The pointer alone would ask for 27 columns: (900 - 8 + 2) / 34 rounds down to 26, plus one.
    // The limit checked below therefore comes from the view.
    resizeSpellPanelByDrag(f.rt, 900.f, 510.f, f.context);
    // The cells that fit the view, at x 0: 8 x 32 + 7 x 2 + 2 x 4 = 278; a
    // started ninth cell would reach 312.
    EXPECT_EQ(f.hud.panels[0].cols, 8);
    EXPECT_FLOAT_EQ(f.hud.panels[0].x, 0.f);
    const sf::FloatRect rect = spellPanelRect(f.hud.panels[0]);
    EXPECT_LE(rect.left + rect.width, 300.f);
}

}  // namespace

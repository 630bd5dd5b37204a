// The replace picker of the spell slot menu: its rows and title, and the
// spell a pick puts into a panel cell or float icon.
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "game/spells/spell_replace_picker.hpp"
#include "game/spells/spell_slot_menu.hpp"
#include "widgets/ref_picker.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the replace action of the slot menu against a small HUD with two 2 x 3 panels, four known
// spells and a two-entry catalog. Opening the menu notes the target slot, the replace action fills
// the picker, and applyReplacePick writes the chosen words with their icon and catalog id into
// that slot, so the calls must come in this order. The context and its callback hold addresses
// inside the fixture, so a Fixture must stay where it was built.
struct Fixture {
    KivaSpellHud hud;
    KivaKnownSpellList known;
    KivaSpellCatalog catalog;
    KivaSpellHudRuntime runtime;
    KivaSpellRuntimeContext context;
    // Counts hudChanged calls, so a test can tell a pick that changed the HUD from one that was
    // ignored.
    int hudChanges = 0;

    Fixture() {
        for (int p = 0; p < 2; ++p) {
            KivaSpellPanel panel;
            panel.rows = 2;
            panel.cols = 3;
            // Called after rows and cols are set, so that cells 4 and 5, which the tests use,
            // exist.
            growPanelCells(panel);
            hud.panels.push_back(panel);
        }
        known.loaded = true;
        // Chosen for the lookups: abc occurs twice with items 55 and 66, ice has item 0, and bare
        // has an empty description.
        known.spells = {{"Fire ball", "abc", 0, 0, 0, 55, 0},
                        {"Frost", "ice", 0, 0, 0, 0, 0},
                        {"", "bare", 0, 0, 0, 3, 0},
                        {"Fire ball again", "abc", 0, 0, 0, 66, 0}};
        catalog.loaded = true;
        // bare has item 130 here but 3 in the known list, which shows which of the two wins.
        catalog.entries = {{9, "ice", "", "", 120, false, false}, {4, "bare", "", "", 130, false, false}};
        context.hud = &hud;
        context.knownSpells = &known;
        context.catalog = &catalog;
        context.logicalSize = {800u, 600u};
        context.hudChanged = [this] { ++hudChanges; };
    }
    // Replace through the menu of a slot, then pick `words`.
    void replace(int kind, int panel, int slot, const char* words) {
        // Set before the menu opens, because the menu of a panel cell takes its panel from
        // hitPanel.
        runtime.hitPanel = panel;
        openSpellSlotMenu(runtime, kind, slot, 10.f, 10.f, false, true, 800.f, 600.f);
        runSpellSlotMenuAction(runtime, kSpellMenuReplace, context);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(runtime.replacePicker.open);
        applyReplacePick(runtime, words, context);
    }
};

}  // namespace

TEST(SpellReplacePicker, RowsTitleAndIcons) {
    Fixture f;
    f.hud.panels[0].cells[1] = {"abc", 55, -1, "Alt+2"};
    f.runtime.hitPanel = 0;
    openSpellSlotMenu(f.runtime, kSpellMenuPanelCell, 1, 10.f, 10.f, false, true, 800.f, 600.f);
    runSpellSlotMenuAction(f.runtime, kSpellMenuReplace, f.context);
    const KivaRefPicker& picker = f.runtime.replacePicker;
    ASSERT_TRUE(picker.open);
    EXPECT_FALSE(f.runtime.slotMenu.open);
    EXPECT_EQ(f.runtime.menuTargetKind, 0);
    // The cell stores just words, so the name is looked up among the known spells. The first one
    // with abc gives it, not the later "Fire ball again".
    EXPECT_EQ(picker.title, "Replace spell Fire ball");
    EXPECT_EQ(picker.columnTitles, (std::vector<std::string>{"Description", "Words"}));
    // Known spells become rows one to one: the repeated abc is not merged, so two rows share a
    // key.
    ASSERT_EQ(picker.rows.size(), 4u);
    EXPECT_EQ(picker.rows[3].key, "abc");
    EXPECT_EQ(picker.rows[3].cells, (std::vector<std::string>{"Fire ball again", "abc"}));
    EXPECT_FALSE(picker.hasCurrentKey);
    // A later spell with the same words gives the icon; a missing item comes from the catalog.
    EXPECT_EQ(f.runtime.replaceIcons, (std::map<std::string, std::int32_t>{{"abc", 66}, {"bare", 3}, {"ice", 120}}));

    Fixture empty;
    empty.replace(kSpellMenuPanelCell, 0, 0, "");
    // An empty cell has no spell to name, so the title stops after its fixed part.
    EXPECT_EQ(empty.runtime.replacePicker.title, "Replace spell");
    Fixture wordsOnly;
    wordsOnly.hud.floatIcons = {{"bare", 3, -1, "", 0.f, 0.f}};
    wordsOnly.replace(kSpellMenuFloatIcon, -1, 0, "");
    // The description of bare is empty, so its words take the place of the name.
    EXPECT_EQ(wordsOnly.runtime.replacePicker.title, "Replace spell bare");
}

TEST(SpellReplacePicker, APickKeepsTheHotkeyAndFindsIconAndCatalogId) {
    // ice has no item of its own and takes 120 from the catalog; bare keeps its 3 over the
    // catalog's 130; abc takes 66 from the later spell and has no catalog entry, hence -1. Words
    // found nowhere are still stored, with item 0 and id -1.
    const struct {
        const char* words;
        int item;
        int cat;
    } cases[] = {{"ice", 120, 9}, {"abc", 66, -1}, {"bare", 3, 4}, {"unknown", 0, -1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.words);
        Fixture f;
        // Panel 0 is active while the menu belongs to panel 1. A pick that went to the active
        // panel would show up in cell 4 of panel 0.
        f.hud.active = 0;
        f.hud.panels[1].cells[4] = {"old", 8, 2, "Alt+2"};
        f.replace(kSpellMenuPanelCell, 1, 4, c.words);
        const KivaSpellCell& cell = f.hud.panels[1].cells[4];
        EXPECT_EQ(cell.words, c.words);
        EXPECT_EQ(cell.item, c.item);
        EXPECT_EQ(cell.cat, c.cat);
        EXPECT_EQ(cell.hotkey, "Alt+2");
        EXPECT_EQ(f.hud.panels[0].cells[4].words, "");
        // The icon map lives as long as the picker does; applying a pick empties it.
        EXPECT_TRUE(f.runtime.replaceIcons.empty());
        EXPECT_EQ(f.hudChanges, 1);
    }
    Fixture f;
    f.hud.floatIcons = {{"a", 1, -1, "F7", 40.f, 50.f}};
    f.replace(kSpellMenuFloatIcon, -1, 0, "ice");
    EXPECT_EQ(f.hud.floatIcons[0].words, "ice");
    EXPECT_EQ(f.hud.floatIcons[0].hotkey, "F7");
    EXPECT_EQ(f.hud.floatIcons[0].x, 40.f);
}

TEST(SpellReplacePicker, NothingWithoutKnownSpellsOrForAVanishedSlot) {
    Fixture f;
    // The spells are still in the list; the loaded flag alone keeps the picker from opening.
    f.known.loaded = false;
    openSpellSlotMenu(f.runtime, kSpellMenuPanelCell, 0, 10.f, 10.f, false, true, 800.f, 600.f);
    runSpellSlotMenuAction(f.runtime, kSpellMenuReplace, f.context);
    EXPECT_FALSE(f.runtime.replacePicker.open);

    const struct {
        int kind;
        int panel;
        int slot;
    } stale[] = {{kSpellMenuPanelCell, 1, 5}, {kSpellMenuFloatIcon, -1, 0}};
    for (const auto& s : stale) {
        Fixture g;
        g.hud.panels[1].cells[5] = {"old", 8, 2, "Alt+2"};
        g.hud.floatIcons = {{"a", 1, -1, "F7", 40.f, 50.f}};
        g.runtime.hitPanel = s.panel;
        openSpellSlotMenu(g.runtime, s.kind, s.slot, 10.f, 10.f, false, true, 800.f, 600.f);
        runSpellSlotMenuAction(g.runtime, kSpellMenuReplace, g.context);
        // The panel loses its second row, the icon goes, while the picker is open.
        g.hud.panels[1].rows = 1;
        g.hud.floatIcons.clear();
        applyReplacePick(g.runtime, "ice", g.context);
        // With one row of three columns the panel covers cells 0 to 2. Cell 5 still has its data
        // in the vector but is no longer a target, so a check against the vector's size alone
        // would let the pick overwrite it.
        EXPECT_EQ(g.hud.panels[1].cells[5].words, "old");
        EXPECT_EQ(g.hudChanges, 0);
    }
}

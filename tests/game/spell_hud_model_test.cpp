// The spell HUD model: panels, grids, hotkeys, geometry and hit tests.
#include "base/settings.hpp"
#include "game/spells/spell_hud_model.hpp"

#include <gtest/gtest.h>

namespace {

// Exercises the spell HUD model as plain data, with no window or runtime. Most tests start from
// one default panel, change it through the model's functions and then read the panels, cells,
// icons and hotkeys directly. The number of panels allowed comes from a process-wide setting, so
// tests that change it hold a SettingsReset, which restores the defaults even when an assertion
// ends the test early.
struct SettingsReset {
    SettingsReset() { resetSettingsToDefaults(); }
    ~SettingsReset() { resetSettingsToDefaults(); }
};

// The default panel is one column of ten cells at (0, 0), with icons of 32, a gap of 2 and a
// padding of 4; the numbers in the tests below build on that.
KivaSpellHud oneDefaultPanel() {
    KivaSpellHud hud;
    ensureActiveSpellPanel(hud);
    return hud;
}

}  // namespace

TEST(SpellHudModel, ThePanelLimitFollowsTheSetting) {
    SettingsReset reset;
    struct Case {
        const char* max;
        int panels;
    };
    // The setting is held between 1 and 3: "0" still allows one panel and "5" no more than three.
    for (const Case c : {Case{"1", 1}, Case{"0", 1}, Case{"2", 2}, Case{"5", 3}}) {
        applySetting("spell_panel_max", c.max);
        KivaSpellHud hud = oneDefaultPanel();
        hud.panels[0].iconPx = 24;
        hud.panels[0].x = 100.f;
        hud.panels[0].cells[3].words = "ignis";
        // Adds until the model refuses, so the loop ends only because the limit is enforced.
        while (addSpellPanel(hud, 40.f, 0.f)) {
        }
        ASSERT_EQ(static_cast<int>(hud.panels.size()), c.panels) << c.max;
        EXPECT_EQ(hud.active, c.panels - 1);
        const KivaSpellPanel& last = hud.panels.back();
        EXPECT_EQ(last.iconPx, 24);  // settings copied
        EXPECT_FLOAT_EQ(last.x, 100.f + 40.f * static_cast<float>(c.panels - 1));
        if (c.panels > 1) {
            EXPECT_TRUE(last.cells[3].words.empty());  // cells are not
        }
    }
}

TEST(SpellHudModel, GridChangesClampAndCountTheSpellsCut) {
    KivaSpellHud hud = oneDefaultPanel();
    // Both sizes are held in range: 0 rows become 1 and 40 columns become 32. The result is the
    // number of spells lost, not of cells.
    EXPECT_EQ(setActivePanelGrid(hud, 0, 40), 0);
    EXPECT_EQ(hud.panels[0].rows, 1);
    EXPECT_EQ(hud.panels[0].cols, 32);
    EXPECT_EQ(hud.panels[0].cells.size(), 32u);
    KivaSpellHud shrink = oneDefaultPanel();
    shrink.panels[0].cells[4].words = "ignis";
    shrink.panels[0].cells[8].item = 12;
    shrink.panels[0].cells[9].hotkey = "Alt+1";  // a hotkey alone holds no spell
    // Going from ten cells to five cuts cells 5 to 9. Cell 8 counts because an item alone makes a
    // spell, and cell 4 is the last one kept.
    EXPECT_EQ(setActivePanelGrid(shrink, 5, 1), 1);
    ASSERT_EQ(shrink.panels[0].cells.size(), 5u);
    EXPECT_EQ(shrink.panels[0].cells[4].words, "ignis");
}

TEST(SpellHudModel, DeletingKeepsTheActiveIndexInRange) {
    SettingsReset reset;
    applySetting("spell_panel_max", "3");
    KivaSpellHud hud = oneDefaultPanel();
    // The last remaining panel cannot be deleted.
    EXPECT_FALSE(deleteSpellPanel(hud, 0));
    ASSERT_TRUE(addSpellPanel(hud, 40.f, 0.f));
    ASSERT_TRUE(addSpellPanel(hud, 40.f, 0.f));
    hud.active = 1;
    EXPECT_TRUE(deleteSpellPanel(hud, 0));
    // The index stays as it is and does not follow its panel: after the deletion, 1 names the
    // panel that used to be third.
    EXPECT_EQ(hud.active, 1);
    EXPECT_FLOAT_EQ(hud.panels[1].x, 80.f);  // the former third panel
    // Two panels are left, so index 2 is out of range and is refused.
    EXPECT_FALSE(deleteSpellPanel(hud, 2));
}

TEST(SpellHudModel, SpellbookHotkeysKeepOneEntryPerSpellAndOneSpellPerHotkey) {
    KivaSpellHud hud = oneDefaultPanel();
    setSpellbookHotkey(hud, "ignis", "");  // nothing to remove
    EXPECT_TRUE(hud.spellbookHotkeys.empty());
    setSpellbookHotkey(hud, "ignis", "Alt+1");
    setSpellbookHotkey(hud, "sana", "Alt+2");
    // A second hotkey for the same spell replaces the first, so there are still two entries.
    setSpellbookHotkey(hud, "ignis", "Alt+3");
    ASSERT_EQ(hud.spellbookHotkeys.size(), 2u);
    EXPECT_EQ(spellbookHotkeyFor(hud, "ignis"), "Alt+3");
    // The last argument names the spell that may keep the hotkey. Naming "ignis" changes nothing;
    // naming "sana" takes Alt+3 from "ignis" but does not hand it to "sana".
    dropSpellbookHotkeyElsewhere(hud, "Alt+3", "ignis");
    EXPECT_EQ(spellbookHotkeyFor(hud, "ignis"), "Alt+3");
    dropSpellbookHotkeyElsewhere(hud, "Alt+3", "sana");
    EXPECT_EQ(spellbookHotkeyFor(hud, "ignis"), "");
    setSpellbookHotkey(hud, "sana", "");
    EXPECT_TRUE(hud.spellbookHotkeys.empty());

    hud.panels[0].cells[2].words = "sana";
    hud.floatIcons.push_back({"sana", 0, -1, "", 0.f, 0.f});
    // Reaches both places that hold the spell, the panel cell and the float icon.
    setHotkeyForWords(hud, "sana", "Q");
    EXPECT_EQ(hud.panels[0].cells[2].hotkey, "Q");
    EXPECT_EQ(hud.floatIcons[0].hotkey, "Q");
}

TEST(SpellHudGeometry, PanelSizeCellsAndPlacement) {
    KivaSpellHud hud = oneDefaultPanel();
    const sf::FloatRect r = spellPanelRect(hud.panels[0]);
    // 32 + 2 x 4 = 40 wide and 10 x 32 + 9 x 2 + 2 x 4 = 346 high. Cell 2 starts at 4 + 2 x 34 =
    // 72.
    EXPECT_FLOAT_EQ(r.width, 40.f);
    EXPECT_FLOAT_EQ(r.height, 346.f);
    const sf::FloatRect cell = spellCellRect(hud.panels[0], 2);
    EXPECT_EQ(cell, sf::FloatRect(4.f, 72.f, 32.f, 32.f));
    hud.panels[0].iconPx = 4;  // measures as 8
    EXPECT_FLOAT_EQ(spellPanelRect(hud.panels[0]).width, 16.f);
    hud.panels[0].iconPx = 32;

    // The x given is where the panel's right side goes: 1000 - 40 = 960.
    placeActiveSpellPanel(hud, 1000.f, 50.f);
    EXPECT_FLOAT_EQ(hud.panels[0].x, 960.f);
    EXPECT_FLOAT_EQ(hud.panels[0].y, 50.f);

    clampActiveSpellPanelIntoView(hud, 8.f, 100.f);  // too narrow a view leaves x alone
    EXPECT_FLOAT_EQ(hud.panels[0].x, 960.f);
    EXPECT_FLOAT_EQ(hud.panels[0].y, 0.f);
    clampSpellPanelsIntoView(hud, 30.f, 1000.f);  // wider than the view: x 0
    EXPECT_FLOAT_EQ(hud.panels[0].x, 0.f);
}

TEST(SpellHudGeometry, HitTestsTakeTheTopmostVisibleElement) {
    SettingsReset reset;
    applySetting("spell_panel_max", "3");
    KivaSpellHud hud = oneDefaultPanel();
    ASSERT_TRUE(addSpellPanel(hud, 20.f, 0.f));  // overlaps the first from x 20
    struct Case {
        float x, y;
        int panel;
    };
    // The panels cover x 0 to 40 and 20 to 60. Where they overlap the later one wins, and the
    // right and bottom edges no longer belong to a panel, so x 60 and y 346 miss.
    for (const Case c : {Case{0.f, 0.f, 0}, Case{39.9f, 10.f, 1}, Case{25.f, 345.9f, 1}, Case{60.f, 10.f, -1},
                         Case{10.f, 346.f, -1}, Case{-0.1f, 0.f, -1}})
        EXPECT_EQ(spellPanelAt(hud.panels, c.x, c.y), c.panel) << c.x << "," << c.y;
    hud.panels[1].visible = false;
    EXPECT_EQ(spellPanelAt(hud.panels, 25.f, 10.f), 0);

    EXPECT_EQ(floatIconSize(KivaSpellHud{}), 32);
    hud.panels[0].iconPx = 24;
    hud.panels[1].iconPx = 48;
    // The second panel is hidden but still sets the icon size.
    EXPECT_EQ(floatIconSize(hud), 48);
    // At size 48 the icons cover x 500 to 548 and 520 to 568, so x 530 lies on both and the later
    // one is hit.
    hud.floatIcons = {{"a", 0, -1, "", 500.f, 500.f}, {"b", 0, -1, "", 520.f, 500.f}};
    EXPECT_EQ(floatIconAt(hud, 530.f, 510.f), 1);
    EXPECT_EQ(floatIconAt(hud, 510.f, 547.9f), 0);
    EXPECT_EQ(floatIconAt(hud, 568.f, 510.f), -1);
    EXPECT_TRUE(isPointOnSpellPanelsOrIcons(hud, 510.f, 510.f));
}

TEST(SpellHudModel, ResetLeavesOneDefaultPanelAndKeepsTheBook) {
    KivaSpellHud hud = oneDefaultPanel();
    hud.character = "Hero";
    hud.floatEdit = true;
    hud.floatIcons.push_back({});
    setSpellbookHotkey(hud, "ignis", "Alt+1");
    // Added directly to the list, past the panel limit, to give the reset a second panel to
    // remove.
    hud.panels.push_back(hud.panels[0]);
    resetSpellHud(hud, 1000.f, 50.f);
    ASSERT_EQ(hud.panels.size(), 1u);
    EXPECT_EQ(hud.panels[0].cells.size(), 10u);
    EXPECT_FLOAT_EQ(hud.panels[0].x, 960.f);
    EXPECT_TRUE(hud.floatIcons.empty());
    EXPECT_FALSE(hud.floatEdit);
    EXPECT_EQ(hud.character, "Hero");
    EXPECT_EQ(spellbookHotkeyFor(hud, "ignis"), "Alt+1");
}

// The spell slot menu, giving a spell a hotkey through the prompt, and the
// clash search the prompt lists.
#include "game/controls/control_bindings.hpp"
#include "game/controls/hotkey_conflicts.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "game/spells/spell_hotkey_search.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "game/spells/spell_slot_menu.hpp"
#include "ui/model/window_definition.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/modal_prompt.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

using Texts = std::vector<std::string>;

// The catalog id is -1 because these tests attach no catalog. An empty hotkey means the cell is
// not bound.
KivaSpellCell cell(const char* words, const char* hotkey = "", int item = 5) { return {words, item, -1, hotkey}; }

// The icons share one position, since the searches and menu actions tested here go by words,
// hotkey and index.
KivaSpellFloatIcon icon(const char* words, const char* hotkey) { return {words, 7, -1, hotkey, 10.f, 10.f}; }

// Two 2 x 4 panels, two float icons and the controls' default bindings.
struct Fixture {
    KivaSpellHud hud;
    KivaControlBindings controls;
    KivaSpellHudRuntime runtime;
    KivaSpellRuntimeContext context;
    // Macro texts by the slot number passed to setChatMacroText. Slots count from 0, so F3 belongs
    // to slot 2.
    std::map<int, std::string> macros;
    // Kept apart from the texts, so a test can see that setting a macro is also reported once as a
    // change.
    int macroSaves = 0;
    int hudChanges = 0;

    Fixture() {
        for (int p = 0; p < 2; ++p) {
            KivaSpellPanel panel;
            panel.rows = 2;
            panel.cols = 4;
            // Called after rows and cols are set; the tests address cells up to index 6.
            growPanelCells(panel);
            hud.panels.push_back(panel);
        }
        // Gives the keyboard actions their default combinations. Alt+N is among them, and a later
        // test takes it away.
        registerDefaultHotkeyBindings(controls);
        context.hud = &hud;
        context.controls = &controls;
        context.setChatMacroText = [this](int slot, std::string text) { macros[slot] = std::move(text); };
        context.chatMacrosChanged = [this] { ++macroSaves; };
        context.hudChanged = [this] { ++hudChanges; };
        // Copies the context as it stands at the moment of the call, so what a test has changed by
        // then is included. Like the callbacks above, it captures this, so a Fixture must not be
        // copied or moved.
        runtime.contextFiller = [this](KivaSpellRuntimeContext& c) { c = context; };
    }
    // Both numbers count from 0, while the conflict texts count from 1: at(1, 4) is reported as
    // "Panel cell 2.5".
    KivaSpellCell& at(int panel, int index) { return hud.panels[panel].cells[index]; }
};

// Reduces conflicts to their texts in the order found, so that comparing with a list checks the
// order as well as the content.
Texts texts(const std::vector<KivaSpellHotkeyConflict>& conflicts) {
    Texts out;
    for (const KivaSpellHotkeyConflict& c : conflicts) out.push_back(c.text);
    return out;
}

// Keeps a pointer to the context, which therefore has to outlive the query. Words, owner key and
// own slot stay at their defaults, so nothing is left out of the search until a test sets them.
KivaSpellConflictQuery query(const KivaSpellRuntimeContext& context, const char* combination) {
    KivaSpellConflictQuery q;
    q.combination = combination;
    q.context = &context;
    return q;
}

// Opens the prompt through the menu of a slot and accepts `combination`.
void assignThroughMenu(Fixture& f, int targetKind, int panel, int slot, const std::string& combination) {
    // Has to come before the menu opens, since the menu copies the panel from here for a panel
    // cell. Float icons pass -1.
    f.runtime.hitPanel = panel;
    openSpellSlotMenu(f.runtime, targetKind, slot, 100.f, 100.f, false, true, 800.f, 600.f);
    runSpellSlotMenuAction(f.runtime, kSpellMenuHotkey, f.context);
    ASSERT_TRUE(f.runtime.hotkeyModal.open);
    // Plays the prompt's outcome by hand: the combination goes into input and accepted is raised,
    // as after a confirmation. applyHotkeyModalResult then binds the hotkey and closes the prompt.
    f.runtime.hotkeyModal.input = combination;
    f.runtime.hotkeyModal.accepted = true;
    applyHotkeyModalResult(f.runtime, f.context);
    EXPECT_FALSE(f.runtime.hotkeyModal.open);
}

}  // namespace

TEST(SpellHotkeySearch, EveryPlaceInItsFixedOrder) {
    Fixture f;
    // Panel 2 is filled while the Alt+1 and Alt+3 slots serve as near misses that must not turn up
    // in the result.
    f.at(1, 4) = cell("abc", "Alt+2");
    f.at(0, 0) = cell("xyz", "Alt+1");
    f.hud.floatIcons = {icon("def", "Alt+3"), icon("def", "Alt+2")};
    f.hud.spellbookHotkeys = {{"ghi", "Alt+2"}, {"abc", "Alt+2"}};
    registerExternalHotkey(f.controls.registry, "auto.fish.plain", "Рыбачить", "Alt+2");
    std::vector<KivaUiWindowDefinition> windows(2);
    windows[0].system_name = "journal";
    windows[0].display_name = "Журнал";
    windows[0].default_hotkey = "Alt+2";
    windows[1].system_name = "maps";
    windows[1].display_name = "Карты";
    windows[1].default_hotkey = "Alt+2";
    // Passed by address, so the vector has to stay alive while searches run.
    setControlsWindowDefinitions(f.controls, &windows);

    // The order follows the places and not the order of the set-up: panel cells, float icons,
    // spellbook, registered bindings, windows. Within a place the stored order is kept, so ghi
    // comes before abc.
    const Texts all{"Panel cell 2.5", "Float icon 2", "Spellbook: ghi", "Spellbook: abc",
                    "Рыбачить",       "Журнал",       "Карты"};
    EXPECT_EQ(texts(findSpellHotkeyConflicts(f.runtime, query(f.context, "Alt+2"))), all);
    // Unbound slots have an empty hotkey as well; an empty combination must not match them.
    EXPECT_TRUE(findSpellHotkeyConflicts(f.runtime, query(f.context, "")).empty());
    // Combinations are compared with their case, so they have to arrive in the spelling they were
    // stored in.
    EXPECT_TRUE(findSpellHotkeyConflicts(f.runtime, query(f.context, "alt+2")).empty());

    // The words of the spell being bound are no clash anywhere.
    KivaSpellConflictQuery q = query(f.context, "Alt+2");
    // abc sits in panel cell 2.5 and in one spellbook entry, and both drop out; def and ghi
    // remain.
    q.words = "abc";
    EXPECT_EQ(texts(findSpellHotkeyConflicts(f.runtime, q)),
              (Texts{"Float icon 2", "Spellbook: ghi", "Рыбачить", "Журнал", "Карты"}));
    // A window's own hotkey and an auto action's own binding are left out.
    q = query(f.context, "Alt+2");
    // For a window the owner key is "controls.win." followed by its system name, so only the
    // journal drops out here.
    q.ownerKey = "controls.win.journal";
    EXPECT_EQ(texts(findSpellHotkeyConflicts(f.runtime, q)),
              (Texts{"Panel cell 2.5", "Float icon 2", "Spellbook: ghi", "Spellbook: abc", "Рыбачить", "Карты"}));
    // For an auto action the owner key is the id it was registered under.
    q.ownerKey = "auto.fish.plain";
    EXPECT_EQ(texts(findSpellHotkeyConflicts(f.runtime, q)),
              (Texts{"Panel cell 2.5", "Float icon 2", "Spellbook: ghi", "Spellbook: abc", "Журнал", "Карты"}));
    // Without a HUD only the bindings and windows are searched.
    KivaSpellRuntimeContext bare = f.context;
    // Set on a copy, so the fixture's context keeps its HUD for the checks that follow.
    bare.hud = nullptr;
    EXPECT_EQ(texts(findSpellHotkeyConflicts(f.runtime, query(bare, "Alt+2"))), (Texts{"Рыбачить", "Журнал", "Карты"}));
    // The common entry: words skip the spell, no words skip nothing.
    EXPECT_EQ(texts(collectHotkeyConflicts(f.runtime, "Alt+2", f.context, "", "abc")),
              (Texts{"Float icon 2", "Spellbook: ghi", "Рыбачить", "Журнал", "Карты"}));
    EXPECT_EQ(texts(collectHotkeyConflicts(f.runtime, "Alt+2", f.context, "", "")), all);
}

TEST(SpellHotkeySearch, SpellSlotZonesOfOpenWindows) {
    Fixture f;
    KivaUiRuntime ui;
    // Both windows get the same zones, but just the first is opened below. The second one's
    // absence from the result shows that closed windows are not searched.
    for (const char* name : {"bar", "shut"}) {
        KivaUiWindowDefinition window;
        window.system_name = name;
        window.width = 200;
        window.height = 50;
        for (int z = 0; z < 4; ++z) {
            KivaUiZoneDefinition zone;
            zone.system_name = "z" + std::to_string(z);
            // Zones 0 and 1 are live spell slots, zone 2 is archived and zone 3 is a label. All
            // four carry F9, so kind and archived flag alone decide that z0 and z1 are found.
            zone.kind = z == 3 ? KivaUiZoneKind::label : KivaUiZoneKind::spell_slot;
            zone.archived = z == 2;
            zone.x = static_cast<float>(z * 40);
            zone.w = zone.h = 36;
            zone.clicks.resize(2);
            zone.clicks[1].hotkey = "F9";  // the first binding with a hotkey counts
            window.zones.push_back(zone);
        }
        ui.profile.windows.push_back(window);
    }
    // The runtime windows are built from the profile first, then their states are reset, and only
    // then can index 0, the bar, be opened.
    rebuildRuntimeWindows(ui);
    resetWindowStates(ui, false);
    openRuntimeWindow(ui, 0, std::nullopt, false, false);
    f.context.runtime = &ui;
    // Shares F9 with the zones but has the words being bound, so the query's words keep it out.
    f.hud.floatIcons = {icon("abc", "F9")};
    KivaSpellConflictQuery q = query(f.context, "F9");
    q.words = "abc";  // the words test leaves zones alone
    EXPECT_EQ(texts(findSpellHotkeyConflicts(f.runtime, q)), (Texts{"bar/z0", "bar/z1"}));
    // The own slot is named by kind, window and zone together. That leaves out z1 of the bar but
    // not z0, which has the same hotkey.
    q.skipOwnSlot = true;
    q.slotKind = kConflictWindowZone;
    q.windowName = "bar";
    q.zoneName = "z1";
    EXPECT_EQ(texts(findSpellHotkeyConflicts(f.runtime, q)), (Texts{"bar/z0"}));
}

TEST(SpellHotkeySearch, TheEditedSlotIsNotItsOwnClash) {
    Fixture f;
    // Four different spells share F4 and the search gets empty words, so a missing entry can only
    // come from the own-slot rule.
    f.at(0, 2) = cell("abc", "F4");
    f.at(1, 2) = cell("def", "F4");
    f.hud.floatIcons = {icon("ghi", "F4"), icon("jkl", "F4")};
    const struct {
        int hitPanel;
        int active;
        int kind;
        int slot;
        Texts expected;
    } cases[] = {
        {0, 0, kConflictPanelCell, 2, {"Panel cell 2.3", "Float icon 1", "Float icon 2"}},
        {1, 0, kConflictPanelCell, 2, {"Panel cell 1.3", "Float icon 1", "Float icon 2"}},
        // No cell hit yet: the active panel holds the edited cell.
        {-1, 1, kConflictPanelCell, 2, {"Panel cell 1.3", "Float icon 1", "Float icon 2"}},
        {0, 0, kConflictFloatIcon, 1, {"Panel cell 1.3", "Panel cell 2.3", "Float icon 1"}},
        {0, 0, kConflictNone, 2, {"Panel cell 1.3", "Panel cell 2.3", "Float icon 1", "Float icon 2"}},
    };
    for (const auto& c : cases) {
        // Marks the case in failure output as hitPanel * 100 + slot; the third case reads -98.
        SCOPED_TRACE(c.hitPanel * 100 + c.slot);
        // A hit panel of 0 or more decides which panel holds the edited cell, whatever the active
        // one is: in the second case panel index 1 is hit while 0 is active, and cell 2.3 is left
        // out. The float icon and no-slot cases ignore it.
        f.runtime.hitPanel = c.hitPanel;
        f.hud.active = c.active;
        EXPECT_EQ(texts(findSpellSlotConflicts(f.runtime, f.context, c.kind, c.slot, "", "F4")), c.expected);
    }
}

TEST(SpellSlotMenu, ItemsFollowTheSlotAndTheEditMode) {
    KivaSpellHudRuntime runtime;
    runtime.hitPanel = 1;
    openSpellSlotMenu(runtime, kSpellMenuPanelCell, 4, 50.f, 60.f, false, false, 0.f, 0.f);
    ASSERT_TRUE(runtime.slotMenu.open);
    EXPECT_EQ(runtime.menuPanel, 1);
    EXPECT_EQ(runtime.menuSlot, 4);
    // An area width of 0 is raised to 1.
    EXPECT_EQ(runtime.slotMenu.areaWidth, 1u);
    const std::vector<KivaPopupMenuItem>& items = runtime.slotMenu.items;
    ASSERT_EQ(items.size(), 4u);
    // Ids are fixed numbers and not positions: the fourth item has id 4, and 3 is not in use. With
    // both flags false, Hotkey and Remove are disabled while Replace and Edit stay available.
    const struct {
        int id;
        const char* label;
        bool enabled;
        bool separator;
    } expected[] = {
        {0, "Hotkey", false, false}, {1, "Replace", true, true}, {2, "Remove", false, true}, {4, "Edit", true, true}};
    for (std::size_t i = 0; i < items.size(); ++i) {
        EXPECT_EQ(items[i].id, expected[i].id);
        EXPECT_EQ(items[i].label, expected[i].label);
        EXPECT_EQ(items[i].enabled, expected[i].enabled);
        EXPECT_EQ(items[i].separatorAbove, expected[i].separator);
    }
    openSpellSlotMenu(runtime, kSpellMenuFloatIcon, 0, 50.f, 60.f, true, true, 800.f, 600.f);
    // hitPanel is still 1, but a float icon belongs to no panel, so the menu must not take it
    // over.
    EXPECT_EQ(runtime.menuPanel, -1);
    EXPECT_TRUE(runtime.slotMenu.items[0].enabled);
    EXPECT_EQ(runtime.slotMenu.items[3].label, "Finish editing");
}

TEST(SpellSlotMenu, F3GoesToEverySlotOfTheWordsTheSpellbookAndTheF3Macro) {
    Fixture f;
    // abc sits in three slots, one of them bound to Alt+1, while F3 belongs to xyz and qq in slots
    // and to xyz, qq and mm in the spellbook.
    f.at(1, 0) = cell("abc");
    f.at(0, 3) = cell("abc", "Alt+1");
    f.at(0, 5) = cell("xyz", "F3");
    f.hud.floatIcons = {icon("abc", ""), icon("qq", "F3")};
    f.hud.spellbookHotkeys = {{"xyz", "F3"}, {"qq", "F3"}, {"mm", "F3"}};
    assignThroughMenu(f, kSpellMenuPanelCell, 1, 0, "F3");
    // One assignment reaches all three abc slots, since the hotkey goes with the spell's words and
    // not with the clicked slot. The Alt+1 of cell 0.3 is overwritten.
    EXPECT_EQ(f.at(1, 0).hotkey, "F3");
    EXPECT_EQ(f.at(0, 3).hotkey, "F3");
    EXPECT_EQ(f.hud.floatIcons[0].hotkey, "F3");
    // Other spells lose it, with their spellbook entries.
    EXPECT_EQ(f.at(0, 5).hotkey, "");
    EXPECT_EQ(f.hud.floatIcons[1].hotkey, "");
    // The entries of xyz, qq and mm go, mm too although no slot holds it, and a single one for abc
    // takes their place.
    ASSERT_EQ(f.hud.spellbookHotkeys.size(), 1u);
    EXPECT_EQ(f.hud.spellbookHotkeys[0].words, "abc");
    EXPECT_EQ(f.hud.spellbookHotkeys[0].hotkey, "F3");
    // Plain F3 also fills chat macro slot 2 with the words closed by a tilde.
    EXPECT_EQ(f.macros, (std::map<int, std::string>{{2, "abc~"}}));
    EXPECT_EQ(f.macroSaves, 1);
    // A lower bound, because how often one assignment reports a change is not fixed here.
    EXPECT_GE(f.hudChanges, 1);

    // A combination with a modifier sets no macro.
    f.macros.clear();
    // This time the menu belongs to the float icon, yet the panel cell changes as well, and the
    // spellbook entry is updated in place of a second one being added.
    assignThroughMenu(f, kSpellMenuFloatIcon, -1, 0, "Ctrl+F3");
    EXPECT_EQ(f.at(1, 0).hotkey, "Ctrl+F3");
    EXPECT_EQ(f.hud.spellbookHotkeys[0].hotkey, "Ctrl+F3");
    EXPECT_TRUE(f.macros.empty());
}

TEST(SpellSlotMenu, AKeyboardActionLosesItsCombination) {
    Fixture f;
    f.at(0, 0) = cell("abc");
    // Makes sure that a default action really holds Alt+N; otherwise the check after the
    // assignment would pass without proving anything.
    ASSERT_FALSE(findExternalHotkeyConflicts(f.controls.registry, "Alt+N", "").empty());
    assignThroughMenu(f, kSpellMenuPanelCell, 0, 0, "Alt+N");
    EXPECT_TRUE(findExternalHotkeyConflicts(f.controls.registry, "Alt+N", "").empty());
    EXPECT_EQ(f.at(0, 0).hotkey, "Alt+N");
}

TEST(SpellSlotMenu, ClearTakesTheHotkeyFromTheSpellEverywhere) {
    Fixture f;
    f.at(0, 1) = cell("abc", "F2");
    f.at(1, 6) = cell("abc", "F2");
    f.hud.spellbookHotkeys = {{"abc", "F2"}};
    // Text in a macro slot that was there before; clearing the hotkey must neither empty nor
    // replace it.
    f.macros[1] = "kept";
    // An accepted empty combination means clearing. It works by words, so the other panel's cell
    // and the spellbook entry lose F2 too.
    assignThroughMenu(f, kSpellMenuPanelCell, 0, 1, "");
    EXPECT_EQ(f.at(0, 1).hotkey, "");
    EXPECT_EQ(f.at(1, 6).hotkey, "");
    EXPECT_TRUE(f.hud.spellbookHotkeys.empty());
    EXPECT_EQ(f.macros, (std::map<int, std::string>{{1, "kept"}}));
}

TEST(SpellSlotMenu, RemoveAndStaleTargets) {
    Fixture f;
    f.at(0, 1) = cell("abc", "F2");
    f.hud.floatIcons = {icon("a", ""), icon("b", ""), icon("c", "")};
    f.runtime.hitPanel = 0;
    openSpellSlotMenu(f.runtime, kSpellMenuPanelCell, 1, 0.f, 0.f, false, true, 800.f, 600.f);
    runSpellSlotMenuAction(f.runtime, kSpellMenuRemove, f.context);
    EXPECT_EQ(f.at(0, 1).words, "");
    // Remove resets the whole cell, hotkey and catalog id included, so a spell put there later
    // does not inherit them.
    EXPECT_EQ(f.at(0, 1).hotkey, "");
    EXPECT_EQ(f.at(0, 1).cat, -1);
    openSpellSlotMenu(f.runtime, kSpellMenuFloatIcon, 1, 0.f, 0.f, false, true, 800.f, 600.f);
    runSpellSlotMenuAction(f.runtime, kSpellMenuRemove, f.context);
    ASSERT_EQ(f.hud.floatIcons.size(), 2u);
    // The icons behind the removed one move down, so c goes from index 2 to 1. An index remembered
    // from before may therefore name another icon or none.
    EXPECT_EQ(f.hud.floatIcons[1].words, "c");

    // Indexes that name nothing any more change nothing; unknown ids do nothing.
    const KivaSpellHud kept = f.hud;
    f.runtime.menuTargetKind = kSpellMenuFloatIcon;
    // Two icons are left, so 7 lies past the end.
    f.runtime.menuSlot = 7;
    runSpellSlotMenuAction(f.runtime, kSpellMenuRemove, f.context);
    f.runtime.menuTargetKind = kSpellMenuPanelCell;
    // The HUD has panels 0 and 1, so 5 names none.
    f.runtime.menuPanel = 5;
    runSpellSlotMenuAction(f.runtime, kSpellMenuRemove, f.context);
    runSpellSlotMenuAction(f.runtime, 3, f.context);
    // The prompt opens even for a target that no longer exists, but with an empty subject.
    // Accepting F6 for it must then bind nothing and add no spellbook entry.
    runSpellSlotMenuAction(f.runtime, kSpellMenuHotkey, f.context);
    EXPECT_TRUE(f.runtime.hotkeyModal.open);
    EXPECT_EQ(f.runtime.hotkeyModal.request.subjectId, "");
    f.runtime.hotkeyModal.input = "F6";
    f.runtime.hotkeyModal.accepted = true;
    applyHotkeyModalResult(f.runtime, f.context);
    EXPECT_EQ(f.hud.floatIcons.size(), kept.floatIcons.size());
    EXPECT_EQ(f.hud.spellbookHotkeys.size(), kept.spellbookHotkeys.size());
    EXPECT_TRUE(f.macros.empty());
}

TEST(SpellSlotMenu, EditSwitchesTheLayoutEditMode) {
    Fixture f;
    std::vector<bool> modes;
    f.context.editModeChanged = [&modes](bool on) { modes.push_back(on); };
    // Runs without a menu having been opened: Edit acts on the HUD as a whole and needs no target
    // slot.
    runSpellSlotMenuAction(f.runtime, kSpellMenuEdit, f.context);
    EXPECT_TRUE(f.hud.floatEdit);
    // Stands for a panel move still under way; leaving the edit mode has to end it, or the panel
    // would go on following the pointer.
    f.runtime.panelMove = true;
    runSpellSlotMenuAction(f.runtime, kSpellMenuEdit, f.context);
    EXPECT_FALSE(f.hud.floatEdit);
    EXPECT_FALSE(f.runtime.panelMove);
    // The callback runs once for each switch and gets the new state.
    EXPECT_EQ(modes, (std::vector<bool>{true, false}));
}

TEST(SpellSlotMenu, MacroTextEndsWithOneTilde) {
    // The tilde is added to non-empty words that do not already end in one: "abc" gains it, "abc~"
    // and a lone "~" stay as they are, and empty words stay empty.
    const struct {
        const char* words;
        const char* text;
    } cases[] = {{"", ""}, {"abc", "abc~"}, {"abc~", "abc~"}, {"~", "~"}, {"a b", "a b~"}};
    for (const auto& c : cases) EXPECT_EQ(spellMacroText(c.words), c.text) << c.words;
}

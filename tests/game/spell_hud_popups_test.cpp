// The spell HUD's popups as transient entries, the busy tests the routing
// asks, and the end of a pointer interaction.
#include "game/spells/spell_hud_popups.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/list_box.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests which spell HUD popups become transient entries, in what order and with which layer, owner
// and bounds, and how the busy, modal, text input and pointer queries answer for the same state.
// The popup and text input tables pair a lambda that sets flags on a fresh runtime with the
// expected answers. An entry's close callback writes back into the runtime it was built from, so
// the runtime has to outlive the list.
struct PopupCase {
    const char* name;
    std::function<void(KivaSpellHudRuntime&)> open;
    std::vector<std::string> ids;
    bool busy;
    // Narrower than busy: in the table below the two colour pickers are busy without being modal.
    bool modal;
};

std::vector<std::string> idsOf(const KivaUiTransientList& list) {
    std::vector<std::string> ids;
    for (const KivaUiTransientEntry& e : list) ids.push_back(e.id);
    return ids;
}

TEST(SpellHudPopups, EachOpenPopupAddsItsEntryAndSetsTheBusyTests) {
    const std::vector<PopupCase> cases = {
        {"none", [](KivaSpellHudRuntime&) {}, {}, false, false},
        {"hotkey prompt",
         [](KivaSpellHudRuntime& r) { r.hotkeyModal.open = true; },
         {"spell_runtime.hotkey_modal"},
         true,
         true},
        {"replace picker",
         [](KivaSpellHudRuntime& r) { r.replacePicker.open = true; },
         {"spell_runtime.replace_picker"},
         true,
         true},
        {"delete confirmation",
         [](KivaSpellHudRuntime& r) { r.settingsPage.deleteConfirmOpen = true; },
         {"spell_panel_settings.delete_confirm"},
         true,
         true},
        {"background picker",
         [](KivaSpellHudRuntime& r) { r.settingsPage.backgroundPicker.open = true; },
         {"spell_panel_settings.color_bg"},
         true,
         false},
        {"hotkey colour picker",
         [](KivaSpellHudRuntime& r) { r.settingsPage.hotkeyColorPicker.open = true; },
         {"spell_panel_settings.color_hotkey"},
         true,
         false},
        {"all custom",
         [](KivaSpellHudRuntime& r) {
             // The flags go up in another order than the expected ids. The function fixes the
             // order: settings page pickers first, then the HUD's own popups, then the delete
             // confirmation.
             r.replacePicker.open = true;
             r.hotkeyModal.open = true;
             r.settingsPage.deleteConfirmOpen = true;
             r.settingsPage.hotkeyColorPicker.open = true;
             r.settingsPage.backgroundPicker.open = true;
         },
         {"spell_panel_settings.color_bg", "spell_panel_settings.color_hotkey", "spell_runtime.hotkey_modal",
          "spell_runtime.replace_picker", "spell_panel_settings.delete_confirm"},
         true,
         true},
    };
    for (const PopupCase& c : cases) {
        // A new runtime for each case keeps the flags of one popup out of the next case's ids.
        auto runtime = std::make_unique<KivaSpellHudRuntime>();
        c.open(*runtime);
        KivaUiTransientList list;
        addSpellHudTransients(*runtime, list, 1600.f, 900.f);
        EXPECT_EQ(idsOf(list), c.ids) << c.name;
        EXPECT_EQ(isSpellHudBusy(*runtime), c.busy) << c.name;
        EXPECT_EQ(isSpellHudModalOpen(*runtime), c.modal) << c.name;
        for (const KivaUiTransientEntry& e : list) {
            EXPECT_TRUE(e.blocking) << c.name;
            // A blocking entry spans the whole 1600 x 900 view and not just the popup's own panel.
            EXPECT_EQ(e.bounds, sf::FloatRect(0.f, 0.f, 1600.f, 900.f)) << c.name;
            // The id prefix tells the two homes apart: popups of the settings page sit on the
            // window layer under the settings window's name, the others on the hud layer under the
            // spell owner.
            const bool settings = e.id.starts_with("spell_panel_settings");
            EXPECT_EQ(e.layer, settings ? "window" : "hud") << c.name;
            EXPECT_EQ(e.owner, settings ? "spell_panel_settings" : "spell") << c.name;
        }
    }
}

TEST(SpellHudPopups, TypedKeysStayWithTheHudWhileADialogAPickerOrAValueFieldIsOpen) {
    const struct {
        const char* name;
        std::function<void(KivaSpellHudRuntime&)> open;
        // Expected answer of spellHudHasTextInput. The slot menu is the case of an open popup that
        // lets typed keys pass.
        bool holds;
    } cases[] = {
        {"nothing", [](KivaSpellHudRuntime&) {}, false},
        {"slot menu", [](KivaSpellHudRuntime& r) { r.slotMenu.open = true; }, false},
        {"hotkey prompt", [](KivaSpellHudRuntime& r) { r.hotkeyModal.open = true; }, true},
        {"delete confirmation", [](KivaSpellHudRuntime& r) { r.settingsPage.deleteConfirmOpen = true; }, true},
        {"background picker", [](KivaSpellHudRuntime& r) { r.settingsPage.backgroundPicker.open = true; }, true},
        {"opacity field of the drawn page",
         [](KivaSpellHudRuntime& r) {
             // An edited field counts while its page is drawn. The same editedValueField without
             // the zone flag gives false in the next case, so a field left in edit mode on a
             // hidden page does not swallow keys.
             r.settingsPage.editedValueField = 2;
             r.settingsInZone[0] = true;
         },
         true},
        {"opacity field of a page no longer drawn", [](KivaSpellHudRuntime& r) { r.settingsPage.editedValueField = 2; },
         false},
    };
    for (const auto& c : cases) {
        auto runtime = std::make_unique<KivaSpellHudRuntime>();
        c.open(*runtime);
        EXPECT_EQ(spellHudHasTextInput(*runtime), c.holds) << c.name;
    }
}

TEST(SpellHudPopups, AZeroSizedViewStillGivesOnePixelEntries) {
    auto runtime = std::make_unique<KivaSpellHudRuntime>();
    runtime->hotkeyModal.open = true;
    KivaUiTransientList list;
    // Width 0 and height -5 are both raised to 1, so the entry keeps a rectangle with an area even
    // when the view has none.
    addSpellHudTransients(*runtime, list, 0.f, -5.f);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].bounds, sf::FloatRect(0.f, 0.f, 1.f, 1.f));
}

TEST(SpellHudPopups, TheSlotMenuEntryStoresTheChoiceAndItsCloseForgetsTheTarget) {
    auto runtime = std::make_unique<KivaSpellHudRuntime>();
    KivaSpellHudRuntime& r = *runtime;
    r.slotMenu.items = {{"Replace", true, false, false, 7, {}}, {"Remove", true, false, false, 9, {}}};
    r.slotMenu.open = true;
    r.slotMenu.hasBounds = true;
    r.slotMenu.bounds = sf::FloatRect(100.f, 100.f, 120.f, 44.f);
    r.slotMenu.panelRect = r.slotMenu.bounds;
    r.menuTargetKind = 1;
    // Panel 0 and slot 3 are real targets, which makes the later reset to -1 visible.
    r.menuPanel = 0;
    r.menuSlot = 3;
    KivaUiTransientList list;
    addSpellHudTransients(r, list, 1600.f, 900.f);
    ASSERT_EQ(idsOf(list), std::vector<std::string>{"spell_runtime.context_menu"});
    EXPECT_TRUE(isSpellHudBusy(r));
    EXPECT_FALSE(isSpellHudModalOpen(r));
    EXPECT_EQ(list[0].layer, "hud");
    // The menu is busy but neither modal nor blocking, so its entry differs from those of the
    // dialogs in the table above.
    EXPECT_FALSE(list[0].blocking);

    // With a choice pending the target stays for the choice to act on.
    r.pendingMenuChoice = 9;
    list[0].close();
    EXPECT_FALSE(r.slotMenu.open);
    // Closing hides the menu at once, while slot 3 survives because choice 9 has not been carried
    // out yet.
    EXPECT_EQ(r.menuSlot, 3);
    r.slotMenu.open = true;
    r.pendingMenuChoice = -1;
    // The same entry is closed a second time after the menu was reopened. With -1 no choice is
    // waiting, so the target falls back to kind 0, panel -1 and slot -1.
    list[0].close();
    EXPECT_EQ(r.menuTargetKind, 0);
    EXPECT_EQ(r.menuPanel, -1);
    EXPECT_EQ(r.menuSlot, -1);
}

TEST(SpellHudRuntime, StartsIdleAndCancellingStopsOnlyThePointerWork) {
    auto runtime = std::make_unique<KivaSpellHudRuntime>();
    KivaSpellHudRuntime& r = *runtime;
    // Indexes start at -1 because 0 would already name a first element.
    EXPECT_EQ(r.drag.cat, -1);
    EXPECT_EQ(r.drag.sourceIndex, -1);
    EXPECT_EQ(r.drag.spare, -1);
    EXPECT_TRUE(r.replaceTarget.isCell);
    EXPECT_EQ(r.replaceTarget.slot, -1);
    EXPECT_EQ(r.settingsPage.panelToDelete, -1);
    EXPECT_FALSE(isSpellHudPointerActive(r));

    const std::vector<std::function<void(KivaSpellHudRuntime&)>> activities = {
        [](KivaSpellHudRuntime& x) { x.drag.pressed = true; }, [](KivaSpellHudRuntime& x) { x.drag.dragging = true; },
        [](KivaSpellHudRuntime& x) { x.panelMove = true; },    [](KivaSpellHudRuntime& x) { x.panelResize = true; },
        [](KivaSpellHudRuntime& x) { x.floatDrag = 2; },
    };
    // The rounds share one runtime, so each starts from what the previous cancel left behind.
    for (const auto& start : activities) {
        start(r);
        EXPECT_TRUE(isSpellHudPointerActive(r));
        // The drag words and the moved panel are set in each round, whichever activity was
        // started, to show that cancelling clears them regardless of the kind of pointer work.
        r.drag.words = "abc";
        r.movePanel = 1;
        r.hotkeyModal.open = true;
        cancelSpellHudInteraction(r);
        EXPECT_FALSE(isSpellHudPointerActive(r));
        EXPECT_TRUE(r.drag.words.empty());
        EXPECT_EQ(r.movePanel, -1);
        EXPECT_TRUE(r.hotkeyModal.open);  // popups stay
    }
}

}  // namespace

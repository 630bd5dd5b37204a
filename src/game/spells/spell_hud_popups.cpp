/*
 * Lists the spell HUD's open popups as transient entries, each with a close callback and, where
 * the HUD paints the popup itself, a draw callback. The entries own no state: their callbacks
 * capture references or pointers into the HUD runtime, so it has to outlive the list. Closing
 * through an entry also resets the fields that belong to that popup, such as the menu target or
 * the panel awaiting deletion. Dialogs that need game data build a fresh spell context while
 * drawing.
 */
#include "game/spells/spell_hud_popups.hpp"

#include "game/game.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/list_box.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

#include <algorithm>
#include <string>

namespace {

constexpr const char* kSettingsOwner = "spell_panel_settings";

// Starts from default values and lets the filler add to them; without a filler the context stays
// at its defaults, so callers test its pointers before use.
KivaSpellRuntimeContext providedContext(KivaSpellHudRuntime& runtime) {
    KivaSpellRuntimeContext context;
    initSpellRuntimeContext(context);
    if (runtime.contextFiller) runtime.contextFiller(context);
    return context;
}

// The close callback holds the field by reference, so the field has to stay in place as long as
// the entry exists.
void addFieldEntry(KivaUiTransientList& list, KivaTextField& field, const std::string& id) {
    if (!field.contextMenu.open) return;
    addTextFieldTransient(list, field, id, "window", kSettingsOwner, [&field] { closeTextFieldMenu(field); });
}

// Dismissing through the entry cancels the picker instead of merely hiding it. The rectangle is
// captured by value because it is a local of the caller and the drawing happens later.
void addColorPickerEntry(KivaUiTransientList& list, KivaColorPicker& picker, const char* id,
                         const sf::FloatRect& screen, const sf::Font* font) {
    if (!picker.open) return;
    addCustomTransient(
        list, id, screen, "window", kSettingsOwner, [&picker] { cancelColorPicker(picker); },
        [&picker, screen, font](sf::RenderWindow& window, KivaDrawTextFn drawText) {
            // Tested again because the picker may have closed between listing and drawing.
            if (picker.open) drawColorPicker(picker, window, screen, drawText, font);
        });
}

}  // namespace

void addSpellHudTransients(KivaSpellHudRuntime& runtime, KivaUiTransientList& transients, float viewWidth,
                           float viewHeight) {
    // A view of 0 by 0, as with a minimised window, becomes 1 by 1, so no popup gets an empty or
    // negative area.
    const sf::FloatRect screen(0.f, 0.f, std::max(viewWidth, 1.f), std::max(viewHeight, 1.f));
    KivaSpellSettingsPageState& page = runtime.settingsPage;
    KivaSpellHudRuntime* rt = &runtime;
    if (page.settingsList.open) {
        // The list is drawn with the page's font, set on each pass so that a changed font reaches
        // an open list.
        page.settingsList.font = page.listFont;
        addDropdownTransient(transients, page.settingsList, "spell_panel_settings.dropdown", "window", kSettingsOwner,
                             [&page] {
                                 closeListBox(page.settingsList);
                                 page.settingsList.focused = false;
                                 page.dropdownKind = 0;
                             });
    }
    addContextMenuTransient(
        transients, runtime.slotMenu, "spell_runtime.context_menu", "hud", "spell",
        [rt] {
            closePopupMenu(rt->slotMenu);
            // A waiting choice still needs to know which panel and slot it applies to, so the
            // target is cleared only when the menu closes without one. Ids from 0 up count as a
            // choice, -1 means none.
            if (rt->pendingMenuChoice >= 0) return;
            rt->menuTargetKind = 0;
            rt->menuPanel = -1;
            rt->menuSlot = -1;
        },
        [rt](int index) {
            const std::vector<KivaPopupMenuItem>& items = rt->slotMenu.items;
            // The menu reports a row, but the item's id is what gets stored. If row 2 carries id
            // 7, the pending choice becomes 7; a row outside the list changes nothing.
            if (index >= 0 && index < static_cast<int>(items.size()))
                rt->pendingMenuChoice = items[static_cast<std::size_t>(index)].id;
        });
    addColorPickerEntry(transients, page.backgroundPicker, "spell_panel_settings.color_bg", screen, page.listFont);
    addColorPickerEntry(transients, page.hotkeyColorPicker, "spell_panel_settings.color_hotkey", screen, page.listFont);
    if (runtime.hotkeyModal.open)
        addCustomTransient(
            transients, "spell_runtime.hotkey_modal", screen, "hud", "spell",
            [rt] { closeModalPrompt(rt->hotkeyModal); },
            [rt, screen](sf::RenderWindow& window, KivaDrawTextFn drawText) {
                if (!rt->hotkeyModal.open) return;
                // Built at draw time, so the prompt works with the current game pointers and not
                // with those from when the entry was added.
                const KivaSpellRuntimeContext context = providedContext(*rt);
                if (context.game)
                    showAssignHotkeyModal(context.game->controls, rt->hotkeyModal, window, screen, drawText);
            });
    if (runtime.replacePicker.open)
        addCustomTransient(
            transients, "spell_runtime.replace_picker", screen, "hud", "spell",
            [rt] { closeRefPicker(rt->replacePicker); },
            [rt, screen](sf::RenderWindow& window, KivaDrawTextFn drawText) {
                if (rt->replacePicker.open)
                    drawRefPicker(rt->replacePicker, window, screen, drawText, rt->settingsPage.listFont);
            });
    if (page.deleteConfirmOpen)
        addCustomTransient(
            transients, "spell_panel_settings.delete_confirm", screen, "window", kSettingsOwner,
            [&page] {
                // Dismissal counts as declining: the remembered panel is dropped together with the
                // flag, so a later confirmation cannot act on an old index.
                page.deleteConfirmOpen = false;
                page.panelToDelete = -1;
            },
            [rt](sf::RenderWindow& window, KivaDrawTextFn drawText) {
                KivaSpellRuntimeContext context = providedContext(*rt);
                drawPanelDeleteConfirm(*rt, window, drawText, context);
            });
    registerColorPickerTransients(page.backgroundPicker, transients, "spell_panel_settings.color_bg", kSettingsOwner,
                                  "window");
    registerColorPickerTransients(page.hotkeyColorPicker, transients, "spell_panel_settings.color_hotkey",
                                  kSettingsOwner, "window");
    addFieldEntry(transients, page.panelOpacityField, "spell_panel_settings.field_opacity");
    addFieldEntry(transients, page.buffOpacityField, "spell_panel_settings.field_buff_opacity");
    addFieldEntry(transients, page.buffIconOpacityField, "spell_panel_settings.field_buff_icon_opacity");
}

// One frame of the window settings dialog and the bottom bar's hit test.
#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/dialogs/default_hotkey_capture.hpp"
#include "tools/ui_editor/inspector/graphic_targets.hpp"
#include "tools/ui_editor/dialogs/hint_dialog.hpp"
#include "tools/ui_editor/languages/translations_dialog.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/main_tab.hpp"
#include "tools/ui_editor/preview_input.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/dialogs/spacing_dialog.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"
#include "widgets/list_box.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/tooltip.hpp"

#include <cmath>

namespace {

// All three are plain literals. The hint is a localisation key too, and registerAreaHint looks it
// up when the pointer is on the item.
struct BarItem {
    const char* key;
    const char* fallback;
    const char* hint;
};

// The index is shared with KivaBottomBarLayout::rects: 0 to 3 are the switches, 4 to 6 Save,
// Revert and Close. layoutBottomBar measures the same Russian captions from its own literals, so a
// change of wording or order belongs in both places.
const BarItem kBarItems[7] = {
    {"ui.editor.settings.preview_text", "Отображать текст", "ui.editor.settings.hint.preview_text"},
    {"ui.editor.settings.preview_gfx", "Отображать графику", "ui.editor.settings.hint.preview_gfx"},
    {"ui.editor.settings.preview_archived", "Отображать архивные", "ui.editor.settings.hint.preview_archived"},
    {"ui.editor.settings.preview_borders", "Границы", "ui.editor.settings.hint.preview_borders"},
    {"ui.common.save", "Сохранить", "ui.editor.settings.hint.save"},
    {"ui.common.revert", "Отменить изменения", "ui.editor.settings.hint.revert"},
    {"ui.common.close", "Закрыть", "ui.editor.settings.hint.close"}};

void drawBottomBar(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const sf::FloatRect& d,
                   const KivaDrawTextFn& drawText, const sf::Font* font, sf::Vector2f pointer) {
    const KivaBottomBarLayout bar = layoutBottomBar(d, font);
    // Same order as the first four items, since one index picks the rectangle, the caption and the
    // state.
    const bool states[4] = {e.previewText, e.previewGraphics, e.previewArchived, e.previewBorders};
    for (std::size_t i = 0; i < 4; ++i) {
        drawToggleChip(t, drawText, font, bar.rects[i], tr(kBarItems[i].key, kBarItems[i].fallback), states[i]);
        registerAreaHint(e, pointer, bar.rects[i], kBarItems[i].hint);
    }
    // Asked once, so the fill and the enabled look of Save and Revert agree within the frame.
    const bool dirty = isDirty(e);
    const sf::Color fills[3] = {dirty ? kivaColour("inspector.on") : kivaColour("editor.footer_save_off"),
                                dirty ? kivaColour("editor.footer_discard") : kivaColour("editor.footer_discard_off"),
                                kivaColour("inspector.action")};
    for (std::size_t i = 4; i < 7; ++i) {
        // The fills start at Save, hence i - 4: Revert at index 5 takes fills[1]. Close, index 6,
        // is enabled whether or not there are changes.
        drawEditorButton(t, drawText, bar.rects[i], tr(kBarItems[i].key, kBarItems[i].fallback), fills[i - 4],
                         i == 6 || dirty);
        registerAreaHint(e, pointer, bar.rects[i], kBarItems[i].hint);
    }
}

// The order of calls is the stacking order, as later drawing covers earlier. The colour picker
// comes after the dialogs, and the context menus after the picker, so each shows above what was
// drawn before it.
void drawOverlays(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const sf::FloatRect& d,
                  const KivaDrawTextFn& drawText, const sf::Font* font) {
    drawDefaultHotkeyCapture(e, t, editorPickerArea(d), drawText);
    if (e.refPickerOpen && e.refPicker.open) drawRefPicker(e.refPicker, t, editorPickerArea(d), drawText, font);
    drawEditorGraphicDialog(e, t, editorPickerArea(d), drawText, font);
    drawSpacingDialog(e, t, drawText, d, font);
    drawClickSyncDialog(e, t, drawText, d, font);
    drawTranslationsDialog(e, t, drawText, d, font);
    if (e.tabPagesDialog.open) drawTabsDialog(e.tabPagesDialog, t, drawText, d, font);
    drawZoneHintDialog(e, t, drawText, d, font);
    // The list of the hint dialog's combos shows above the dialog.
    if (e.hintDialogOpen && e.dropdown.open && !e.colorPickerOpen) drawListBoxPopup(e.dropdown, t, drawText);
    drawEditorColorPicker(e, t, editorPickerArea(d), drawText, font);
    if (e.contextMenu.open) drawPopupMenu(e.contextMenu, t, drawText, font);
    if (e.fieldEditor.contextMenu.open) drawTextFieldMenu(e.fieldEditor, t, drawText, font);
    drawTableColumnsPanel(e, t, drawText, font, d);
}

// Shows the hint gathered while the frame was drawn. The text is rebuilt each frame, while
// tooltipHover lives on in the editor state and carries the waiting time from one frame to the
// next.
void drawHoverHint(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const KivaDrawTextFn& drawText,
                   const sf::Font* font) {
    // Under an open sub-dialog nothing is drawn from here, and the hover state is dropped only
    // when no hint was registered.
    if (hasOpenSubDialog(e)) {
        if (e.hoverHintText.empty()) clearTooltipHover(e.tooltipHover);
        return;
    }
    if (e.hoverHintText.empty()) {
        clearTooltipHover(e.tooltipHover);
        return;
    }
    const std::string& text = e.hoverHintStyled ? e.hoverHintStyle.text : e.hoverHintText;
    hoverTooltipText(e.tooltipHover, text);
    // A styled hint brings its own delay; a plain one waits 300. The hover is updated just above,
    // so the test sees this frame's text.
    if (!isTooltipDue(e.tooltipHover, e.hoverHintStyled ? e.hoverHintStyle.delayMs : 300)) return;
    KivaHintStyle style;
    if (e.hoverHintStyled) {
        style = e.hoverHintStyle;
    } else {
        style.text = e.hoverHintText;
        style.font = font;
    }
    drawTooltip(t, drawText, e.hoverHintPos.x, e.hoverHintPos.y, style);
}

}  // namespace

// Returns the rectangle's index plus one, so Close at index 6 gives 7, and 0 means no hit. A
// closed dialog never reports a hit.
std::int32_t hitBottomBar(const KivaUiWindowSettingsEditor& e, float x, float y, const sf::FloatRect& d,
                          const sf::Font* font) {
    if (!e.isOpen) return 0;
    const KivaBottomBarLayout bar = layoutBottomBar(d, font);
    for (std::size_t i = 0; i < 5; ++i)
        if (bar.rects[i].contains(x, y)) return static_cast<std::int32_t>(i) + 1;
    // Revert reports a hit only while there are unsaved changes; the loop above reports Save (5)
    // in either case.
    if (bar.rects[5].contains(x, y)) return isDirty(e) ? 6 : 0;
    return bar.rects[6].contains(x, y) ? 7 : 0;
}

// Draws from back to front: title and tabs, the active page, separators, bottom bar, overlays.
// Hints are registered along the way and drawn at the very end, so the tooltip lies above
// everything else.
void drawWindowSettingsEditor(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const sf::FloatRect& d,
                              const KivaDrawTextFn& drawText, const sf::Font* font) {
    if (!e.isOpen) return;
    // Must come before any drawing: registerAreaHint leaves a text that is already set alone, so
    // without this the first hint found would stay for good.
    e.hoverHintText.clear();
    if (e.hoverHintStyled) {
        e.hoverHintStyle.text.clear();
        e.hoverHintStyled = false;
    }
    const float seconds = e.caretClock.elapsedSeconds();
    // The phase is 0 in the first half of each second and 1 in the second half: 2.3 s gives 0, 3.7
    // s gives 1.
    const float caretPhase = seconds - std::floor(seconds) < 0.5f ? 0.f : 1.f;
    if (e.activeFieldId != 0) {
        // Copied by value because the key repeat below may change the text, and
        // noteFieldTextChange needs the state from before it.
        const std::string text = e.fieldEditor.text, notice = e.fieldNotice;
        repeatHeldTextFieldKey(e.fieldEditor, e.fieldEditor.multiline, editorFieldFilter(e),
                               std::max(e.activeFieldRect.width - 8.f, 8.f), 12, font);
        noteFieldTextChange(e, text, notice);  // a held Backspace as its presses
    }
    const sf::Vector2i m = logicalMousePosition(t);
    const sf::Vector2f pointer(static_cast<float>(m.x), static_cast<float>(m.y));
    if (drawText)
        drawText(tr("ui.editor.settings.window_settings", "Настройки окна"), d.left + 12.f, d.top + 10.f, 15,
                 kivaColour("editor.title"), nullptr);
    const sf::Color active = kivaColour("editor.tab_active"), other = kivaColour("editor.tab");
    const sf::FloatRect tab0 = settingsTabRect(d, KivaSettingsTab::window),
                        tab1 = settingsTabRect(d, KivaSettingsTab::zones);
    drawEditorButton(t, drawText, tab0, tr("ui.editor.settings.tab.main", "Основное"),
                     e.activeTab == KivaSettingsTab::window ? active : other, true);
    drawEditorButton(t, drawText, tab1, tr("ui.editor.settings.tab.zones", "Активные зоны"),
                     e.activeTab == KivaSettingsTab::zones ? active : other, true);
    registerAreaHint(e, pointer, tab0, "ui.editor.settings.hint.tab.main");
    registerAreaHint(e, pointer, tab1, "ui.editor.settings.hint.tab.zones");
    const sf::FloatRect page = previewPanelRect(d);
    if (e.activeTab == KivaSettingsTab::zones)
        drawZonesTab(e, t, page, drawText, font, caretPhase);
    else
        drawMainTab(e, t, page, drawText, font, caretPhase);
    // The input code shares this layout, so the lines stand where the splitters are hit.
    const KivaSettingsColumns c = layoutSettingsColumns(e, page);
    if (c.isMainTab) {
        drawColumnSeparator(t, page, page.left + c.mainColumnWidth);
    } else {
        // With a 200 list and a 280 inspector that scrolls, the lines start from 200 and 200 + 8 +
        // 280 + 10 = 498 past the page's left edge.
        drawColumnSeparator(t, page, page.left + c.zoneListWidth);
        drawColumnSeparator(t, page,
                            page.left + c.zoneListWidth + 8.f + c.inspectorWidth + (c.inspectorHasScroll ? 10.f : 0.f));
    }
    // While the hint dialog is open, drawOverlays takes over the list, so it is never drawn twice.
    if (e.dropdown.open && !e.hintDialogOpen) drawListBoxPopup(e.dropdown, t, drawText);
    // Leaving the bar out under a sub-dialog also keeps its hints from being registered.
    if (!hasOpenSubDialog(e)) drawBottomBar(e, t, d, drawText, font, pointer);
    drawOverlays(e, t, d, drawText, font);
    drawHoverHint(e, t, drawText, font);
}

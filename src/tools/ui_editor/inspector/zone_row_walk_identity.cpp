// The inspector's first section: who the zone is, the tab host block, the
// enum display, borders, hint, inventory source, the title revert button,
// the ON/OFF state switch, the value binding rows, the enum state block, the
// step rows, the bar maximum, the sprite kind and the rarity colour.
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"

#include "tools/ui_editor/inspector/inspector_small_widgets.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/dialogs/hint_dialog.hpp"
#include "tools/ui_editor/languages/language_scan.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/tabs/tabs_dialog.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/fonts.hpp"
#include "widgets/list_box.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Z = KivaUiZoneDefinition;

// Equality for layout values to half a pixel, bounds included: 24.5 counts as 24, 24.6 does not.
// The title bar checks and the drop-down highlight both rest on it.
bool within(float a, float b) { return std::fabs(a - b) <= 0.5f; }

void drawRowLabel(const KivaInspectorWalk& w, std::string_view text, sf::Color colour) {
    if (w.drawText) w.drawText(text, w.labelX + 8.f, w.y + 3.f, 11, colour, nullptr);
}

// "ON" or "OFF" on its fill; the mixed text while the zones disagree.
void drawOnOff(const KivaInspectorWalk& w, const sf::FloatRect& r, bool on, bool agree, sf::Color offFill) {
    // Disagreement is tested first, so the value in on has no effect while the selection is mixed.
    // offFill applies to an agreed OFF alone.
    const std::string& text = !agree ? tr("ui.editor.zones.space.mixed", "—")
                              : on   ? tr("ui.common.on", "ON")
                                     : tr("ui.common.off", "OFF");
    const sf::Color fill = !agree ? kivaColour("inspector.mixed") : on ? kivaColour("inspector.on") : offFill;
    drawEditorButton(*w.target, w.drawText, r, text, fill, true);
}

// The drop-down of `type` at `r` is open there, or was the last one used there.
bool comboActive(const KivaUiWindowSettingsEditor& e, int type, const sf::FloatRect& r) {
    // An open list outranks the last used one, which loses its highlight meanwhile. The position
    // is compared besides the type because one type can serve several rows: 11 is the alignment
    // list of both the enum state block and the zone's font rows. Size is not compared.
    const sf::FloatRect& at = e.dropdown.open ? e.dropdown.anchorRect : e.dropdownFocusRect;
    const int open = e.dropdown.open ? e.dropdownOpenType : e.dropdownFocusType;
    return open == type && within(at.left, r.left) && within(at.top, r.top);
}

// A drop-down box inside a row: drawn, or opening its list on a press.
void comboAt(KivaInspectorWalk& w, const sf::FloatRect& r, const std::string& value, int type) {
    // The second branch also runs for a row out of view while drawing; inspectorPressIn refuses in
    // that mode, so nothing happens. y is left alone, which lets the caller put more controls on
    // the same row and skip it once.
    if (inspectorDrawing(w))
        drawComboBox(*w.target, w.drawText, w.font, r, value, true, comboActive(w.editor, type, r));
    else if (inspectorPressIn(w, r, KivaInspectorHit::Drawn))
        editorEnumChoices(w.editor, type, r);
}

// The title bar is not across the window at 24 high, or the close button is
// missing, moved or without its close binding: the revert button then
// offers to put them back.
bool titleBarOrCloseCustomized(const KivaUiWindowDefinition& window) {
    // Width and height alone are compared here: a window 400 wide wants 400 by 24, give or take
    // half a pixel.
    for (const Z& z : window.zones)
        if (z.system_name == "title_bar" && !(within(z.w, window.width) && within(z.h, 24.f))) return true;
    const auto close =
        std::find_if(window.zones.begin(), window.zones.end(), [](const Z& z) { return z.system_name == "btn_close"; });
    if (close == window.zones.end()) return true;
    // The standard is built for the window's present width, so the comparison follows a resize.
    const Z standard = makeCloseButtonZone(window.width);
    if (!within(close->x, standard.x) || !within(close->y, standard.y) || !within(close->w, standard.w) ||
        !within(close->h, standard.h))
        return true;
    // One binding of the left button to the close action is enough; further bindings beside it do
    // not count as a change. With no clicks at all the answer is true.
    return std::none_of(close->clicks.begin(), close->clicks.end(), [](const KivaUiClickBinding& b) {
        return b.mouse == KivaUiMouseButton::left && b.act.action == KivaUiStandardAction::close;
    });
}

void walkNameRows(KivaInspectorWalk& w) {
    KivaUiWindowSettingsEditor& e = w.editor;
    const Z& z = w.zone;
    inspectorTextRow(w, "ui.editor.zones.field.system_name", "system_name", z.system_name, 14);
    inspectorTextRow(w, "ui.editor.zones.field.display_name", "display_name", editorFieldText(e, 15), 15);
    inspectorToggleRowAll(w, "ui.editor.zones.field.archived", "archived", &Z::archived);
    // The shown kind is the primary zone's; the picker opens only while the selected zones share
    // it.
    inspectorPickerRow(w, "ui.editor.zones.field.kind", "kind", zoneKindName(z.kind), 3, selectedZonesShareKind(e));
}

void openTabPages(KivaInspectorWalk& w) {
    KivaUiWindowSettingsEditor& e = w.editor;
    // The scan goes before the dialog call, which is handed the editor's language list.
    scanInterfaceLanguages(e);
    openTabsDialog(e.tabPagesDialog, w.zone, w.zoneIndex, e.workingWindow, e.interfaceLanguages);
}

void walkTabHostRows(KivaInspectorWalk& w) {
    const Z& z = w.zone;
    // These two flags shape the block. A trapezoid strip shows side 0 and locks the placement list
    // without touching the stored tab_placement; the rotation switch appears only for left or
    // right tabs, and pushes the rows below it down by 26.
    const bool trapezoid = z.tab_style == KivaUiTabStyle::trapezoid;
    const bool side = z.tab_placement == KivaUiTabPlacement::left || z.tab_placement == KivaUiTabPlacement::right;
    inspectorDropdownRow(w, tr("ui.editor.tabs.style", "Стиль ярлыков"), tabStyleLabel(static_cast<int>(z.tab_style)),
                         72);
    // A trapezoid strip always sits on top.
    inspectorDropdownRow(w, tr("ui.editor.tabs.placement", "Положение"),
                         tabSideLabel(trapezoid ? 0 : static_cast<int>(z.tab_placement)), 71, !trapezoid);
    if (!trapezoid && side) inspectorToggleRowAll(w, "ui.editor.tabs.rotate_label", "Поворот", &Z::tab_rotate);
    // A count below 2 reads as one line: 0 and 1 both show 1, while 3 shows 3. Only the display is
    // adjusted; the zone keeps its number.
    inspectorTextRow(w, "ui.editor.tabs.lines", "Строк", std::to_string(z.tab_lines < 2 ? 1 : z.tab_lines), 34);
    inspectorTextRow(w, "ui.editor.tabs.width", "Ширина", roundedIntText(z.tab_w), 35);
    inspectorTextRow(w, "ui.editor.tabs.height", "Высота", roundedIntText(z.tab_h), 36);
    inspectorTextRow(w, "ui.editor.tabs.gap", "Зазор", roundedIntText(z.tab_gap), 37);
    inspectorToggleRowAll(w, "ui.editor.tabs.auto_width_label", "Автоширина", &Z::tab_auto_width);
    inspectorToggleRowAll(w, "ui.editor.tabs.separator", "Отображать разделитель", &Z::tab_separator);
    inspectorGraphicRow(w, tr("ui.editor.tabs.label_graphic", "Графика ярлыка"), z.tab_graphic, 9);
    inspectorGraphicRow(w, tr("ui.editor.tabs.hover_graphic", "Графика наведения"), z.tab_hover_graphic, 10);
    inspectorGraphicRow(w, tr("ui.editor.tabs.active_graphic", "Графика активной"), z.tab_active_graphic, 11);
    inspectorGraphicRow(w, tr("ui.editor.tabs.content_graphic", "Графика контента"), z.tab_content_graphic, 12);
    // Colour targets are numbered apart from text fields: 37 here is the active tab's background,
    // while 37 in the gap row above is a text field.
    inspectorColorRow(w, "ui.editor.tabs.active_bg", "Фон активной", z.tab_active_bg, 37);
    inspectorColorRow(w, "ui.editor.tabs.active_text", "Текст активной", z.tab_active_text, 38);
    // The callback holds the walk by reference, so it must run during this walk and not be kept
    // for later.
    inspectorButtonRow(w, tr("ui.editor.tabs.open", "Вкладки…"), [&w] { openTabPages(w); });
}

// A check mark for border_without_graphic, then the show_borders switch;
// each acts on every selected zone while they agree on it.
void bordersRow(KivaInspectorWalk& w) {
    KivaUiWindowSettingsEditor& e = w.editor;
    const Z& z = w.zone;
    // Agreement is worked out for each flag on its own, so a selection mixed in show_borders can
    // still have its check mark switched, and the reverse.
    const bool showAgree = selectedZonesShareBool(e, &Z::show_borders);
    const bool markAgree = selectedZonesShareBool(e, &Z::border_without_graphic);
    const sf::FloatRect mark(w.fieldX, w.y, 22.f, 22.f), button(w.fieldX + 26.f, w.y, 72.f, 22.f);
    if (inspectorDrawing(w)) {
        drawRowLabel(w, tr("ui.editor.zones.field.show_borders", "show_borders"),
                     showAgree ? kivaColour("inspector.label") : kivaColour("inspector.label_mixed"));
        // A mixed selection draws the mark as unset, whatever the primary zone holds.
        drawBorderWithoutGraphicToggle(*w.target, mark, markAgree && z.border_without_graphic);
        registerInspectorTextHint(w, mark, "ui.editor.zones.hint.border_without_graphic",
                                  "Вкл: рамка зоны только без UI-графики окна/зоны. Выкл: рамка всегда при "
                                  "включённых границах.");
        drawOnOff(w, button, z.show_borders, showAgree, kivaColour("inspector.off"));
    }
    // A press on a mixed control is still taken and commits the pending text field, but no zone
    // changes. Otherwise all selected zones get the negation of the primary zone's value, which is
    // right for each of them because they agree.
    if (inspectorPressIn(w, mark)) {
        if (markAgree) setBoolOnSelectedZones(e, &Z::border_without_graphic, !z.border_without_graphic);
    } else if (inspectorPressIn(w, button)) {
        if (showAgree) setBoolOnSelectedZones(e, &Z::show_borders, !z.show_borders);
    }
    inspectorSkipRows(w, 1);
}

// The hint's first line in a box; a press opens the zone hint dialog.
void hintRow(KivaInspectorWalk& w) {
    KivaUiWindowSettingsEditor& e = w.editor;
    const sf::FloatRect box = inspectorFieldBox(w);
    if (inspectorDrawing(w)) {
        drawRowLabel(w, tr("ui.editor.zones.field.hint", "hint"), kivaColour("inspector.label"));
        std::string shown = hintPreviewText(w.zone.hint.text, e.contentLanguage);
        if (shown.empty()) shown = tr("ui.editor.zones.hint.empty", "(нет)");
        drawOutlinedRect(*w.target, box, kivaColour("inspector.box_fill"), kivaColour("inspector.box_idle"));
        if (w.drawText)
            w.drawText(shown, box.left + 6.f, box.top + 3.f, 12, kivaColour("inspector.hint_preview"), nullptr);
    }
    // The press needs nothing but the box; the preview text above is prepared only while drawing.
    if (inspectorPressIn(w, box)) openZoneHintDialog(e);
    inspectorSkipRows(w, 1);
}

void revertTitleRow(KivaInspectorWalk& w) {
    KivaUiWindowSettingsEditor& e = w.editor;
    // The title's own look is put back first, then the bar and the close button. Both walk and
    // editor are captured by reference, so this too has to run within the walk.
    inspectorButtonRow(w, tr("ui.editor.zones.field.revert_title_visuals", "Вернуть по умолчанию"), [&w, &e] {
        applyTitleZoneStyle(w.zone);
        // The walk goes on holding the zone: a new close button may only go
        // into room the zones already have, never move them.
        const std::vector<Z>& zones = e.workingWindow.zones;
        // With 7 zones in a vector of capacity 8 the flag is true; with 8 of 8 it is false, as an
        // insertion would then reallocate and leave w.zone dangling.
        ensureTitleBarAndClose(e.workingWindow, zones.size() < zones.capacity());
    });
}

// Which state of a toggle the rows below show; the preview follows, and ON
// switches the other toggles of its group off.
void showToggleState(KivaInspectorWalk& w, bool on) {
    KivaUiWindowSettingsEditor& e = w.editor;
    const Z& z = w.zone;
    // The choice is editor state: nothing in the zone itself is written. The preview is kept in
    // two maps, one by system_name and one by entity_id, the latter skipped when the zone has no
    // key.
    e.editingOnState = on;
    e.previewToggleStates[z.system_name] = on;
    if (!z.entity_id.empty()) e.dependPreviewKeys[z.entity_id] = on;
    // Choosing OFF leaves the others as they are, so a group can be previewed with none ON.
    if (on)
        forEachOtherToggleInGroup(e.workingWindow, z,
                                  [&e](const Z& other) { e.previewToggleStates[other.system_name] = false; });
}

void stateRow(KivaInspectorWalk& w) {
    const bool onEdited = w.editor.editingOnState;
    const sf::FloatRect on(w.fieldX, w.y, 72.f, 22.f), off(w.fieldX + 80.f, w.y, 72.f, 22.f);
    if (inspectorDrawing(w)) {
        drawRowLabel(w, tr("ui.editor.zones.field.state", "state"), kivaColour("inspector.label"));
        // The colour marks the state being edited, not ON: while OFF is edited, the OFF button
        // takes the inspector.on fill and the ON button the flag_off one.
        const sf::Color edited = kivaColour("inspector.on"), other = kivaColour("inspector.flag_off");
        drawEditorButton(*w.target, w.drawText, on, tr("ui.common.on", "ON"), onEdited ? edited : other, true);
        drawEditorButton(*w.target, w.drawText, off, tr("ui.common.off", "OFF"), onEdited ? other : edited, true);
    }
    // Once a button has taken the press, the rows below only move y for the rest of this walk, so
    // none of them can act on the style of the state just left.
    if (inspectorPressIn(w, on))
        showToggleState(w, true);
    else if (inspectorPressIn(w, off))
        showToggleState(w, false);
    inspectorSkipRows(w, 1);
}

// The leader block's size with its style and colour, laid out like a font
// block's middle row; its alignment has no row.
void leaderStyleRow(KivaInspectorWalk& w) {
    KivaUiWindowSettingsEditor& e = w.editor;
    KivaUiTextStyle& b = w.zone.team_leader;
    // The leader's own size wins, then the zone's, then 14: a leader size of 0 in a zone of 18
    // gives 18. The box shows the preset nearest to that, which can differ from the stored size.
    const int size = b.font_px > 0 ? b.font_px : w.zone.font_px > 0 ? w.zone.font_px : 14;
    comboAt(w, {w.fieldX, w.y, 56.f, 22.f}, std::to_string(nearestFontSizePreset(size)), 29);
    // Pointers into the primary zone's leader style: a press flips the flag there directly, and no
    // other selected zone is touched. The order has to match kLetters, as one index serves both.
    bool* flags[3] = {&b.bold, &b.italic, &b.underline};
    static constexpr const char* kLetters[3] = {"b", "i", "u"};
    for (int n = 0; n < 3; ++n) {
        const sf::FloatRect r = smallButtonRect(w.fieldX, w.y, n);
        if (inspectorDrawing(w))
            drawStyleToggleButton(*w.target, w.font, w.drawText, r, kLetters[n], *flags[n], n == 0, n == 1, n == 2);
        else if (inspectorPressIn(w, r, KivaInspectorHit::Drawn))
            *flags[n] = !*flags[n];
    }
    // Target 20 both marks the swatch as open and opens the picker, so the two uses must change
    // together.
    const sf::FloatRect swatch = fourthSmallButtonRect(w.fieldX, w.y);
    if (inspectorDrawing(w))
        drawSmallColorSwatch(*w.target, swatch, b.text_color, isColorPickerOpenFor(e, 20));
    else if (inspectorPressIn(w, swatch, KivaInspectorHit::Drawn))
        openColorTarget(e, 20);
    inspectorSkipRows(w, 1);
}

void walkTeamLeaderRows(KivaInspectorWalk& w) {
    KivaUiWindowSettingsEditor& e = w.editor;
    const Z& z = w.zone;
    inspectorTextRowPlain(w, tr("ui.editor.zones.field.team_leader_prefix", "team_leader_prefix"),
                          editorFieldText(e, 44), 44);
    // An empty leader font shows the zone's font in its place; the stored id stays empty.
    inspectorDropdownRow(w, tr("ui.editor.zones.field.team_leader_font", "leader_font"),
                         fontLabelOf(z.team_leader.font_id.empty() ? z.font_id : z.team_leader.font_id), 23);
    leaderStyleRow(w);
}

// The shown enum state, held inside the list; null when there is none.
KivaUiEnumState* clampedEnumState(KivaInspectorWalk& w) {
    std::vector<KivaUiEnumState>& states = w.zone.enum_states;
    // This has to come before the clamp: with no states the upper bound would be -1, below the
    // lower one, which std::clamp does not allow.
    if (states.empty()) return nullptr;
    // With 3 states, a selection of 5 becomes 2 and one of -1 becomes 0. The corrected index is
    // written back while drawing as well as pressing, but not while measuring, which must change
    // nothing.
    const int shown = std::clamp(w.editor.selectedEnumState, 0, static_cast<int>(states.size()) - 1);
    if (!w.measureOnly) w.editor.selectedEnumState = shown;
    return &states[static_cast<std::size_t>(shown)];
}

void walkEnumStateRows(KivaInspectorWalk& w) {
    KivaUiWindowSettingsEditor& e = w.editor;
    // The pointer leads into the zone's enum_states and holds only while that list is not resized.
    // The picker row shows the state's value, not its index.
    const KivaUiEnumState* state = clampedEnumState(w);
    inspectorPickerRowPlain(w, tr("ui.editor.zones.field.enum_states", "enum_states"),
                            state ? std::to_string(state->value) : std::string("—"), 11, true);
    // This caption has a row to itself and takes no press: the state's label in the content
    // language, else its plain label, else a prompt to select a state.
    if (inspectorDrawing(w)) {
        std::string caption;
        if (state) {
            caption = localizedTextFor(state->style.label_texts, e.contentLanguage);
            if (caption.empty()) caption = state->style.label;
        } else {
            caption = tr("ui.editor.zones.hint.enum_select_state", "select a state");
        }
        if (w.drawText) w.drawText(caption, w.fieldX, w.y + 3.f, 11, kivaColour("inspector.caption"), nullptr);
    }
    inspectorSkipRows(w, 1);
    // Picker, caption and five more rows make 7 rows, 182 px, with or without a state. A row added
    // to the block below has to be added to this count too.
    if (!state) {
        // The five state rows keep their space, so the rows below stay put.
        inspectorSkipRows(w, 5);
        return;
    }
    inspectorTextRowPlain(w, tr("ui.editor.zones.field.enum_state_label", "state label"), editorFieldText(e, 80), 80);
    inspectorTextRowPlain(w, tr("ui.editor.zones.field.font_px", "font_px"), std::to_string(state->style.font_px), 81);
    // The clamp keeps the cast within 0 to 8; a stored 12 shows as 8 and stays 12.
    inspectorDropdownRow(w, tr("ui.editor.zones.field.align", "align"),
                         anchorCaption(static_cast<KivaTextAnchor>(std::clamp(state->style.align, 0, 8))), 11);
    inspectorGraphicRow(w, tr("ui.editor.zones.field.graphic", "graphic"), state->style.graphic, 6);
    inspectorColorRow(w, "ui.editor.zones.field.bg_color", "bg_color", state->style.bg_color, 25);
}

std::string editModeText(int mode) {
    if (mode == 1) return tr("ui.editor.zones.field.entity_value_edit_mode.dropdown", "dropdown");
    if (mode == 2) return tr("ui.editor.zones.field.entity_value_edit_mode.reference", "reference");
    // Any mode other than 1 and 2, 0 included, reads as manual input.
    return tr("ui.editor.zones.field.entity_value_edit_mode.manual", "manual input");
}

// Editing on turns the zones interactive too; off leaves that as it was.
void flipEditable(KivaInspectorWalk& w) {
    // The new value is fixed from the primary zone before any zone is written. The whole selection
    // takes it even when mixed: with the primary off and another zone on, both end up on.
    const bool on = !w.zone.editable;
    setBoolOnSelectedZones(w.editor, &Z::editable, on);
    if (on) setBoolOnSelectedZones(w.editor, &Z::interactive, true);
}

void editableRow(KivaInspectorWalk& w, bool keyEditable) {
    // The clearing below needs no press on this row: any press walk that gets here does it, even
    // when a row above took the press. It concerns the primary zone alone.
    Z& z = w.zone;
    // A key that cannot be edited takes no editing: the flag goes on a press.
    if (w.mode == KivaInspectorMode::Press && !w.measureOnly && !keyEditable) z.editable = false;
    // Worked out after that clearing and before the button can flip the flag, so the press is
    // tested against boxes laid out for the state before the flip. Without a split the button
    // falls back to 72 px.
    const bool split = zoneKindIs(z.kind, KivaZoneKindTrait::valueEditModes) && keyEditable && z.editable;
    const KivaEditModeLayout l = layoutEditModeRow(w.fieldX, w.fieldWidth);
    const sf::FloatRect button(l.firstX, w.y, split ? l.firstWidth : 72.f, 22.f);
    const sf::FloatRect mode(l.restX, w.y, l.restWidth, 22.f);
    if (inspectorDrawing(w)) {
        drawRowLabel(w, tr("ui.editor.zones.field.editable", "editable"),
                     keyEditable ? kivaColour("inspector.label") : kivaColour("inspector.label_inapplicable"));
        // Agreement is passed as true, so this button shows the primary zone's value and not the
        // mixed text. With a key that cannot be edited, ON and OFF share one fill and only the
        // text tells them apart.
        if (keyEditable)
            drawOnOff(w, button, z.editable, true, kivaColour("inspector.off"));
        else
            drawEditorButton(*w.target, w.drawText, button,
                             z.editable ? tr("ui.common.on", "ON") : tr("ui.common.off", "OFF"),
                             kivaColour("inspector.inapplicable"), true);
    }
    // With a key that cannot be edited the button is not even tested, so a press on it is not
    // taken here.
    if (keyEditable && inspectorPressIn(w, button)) flipEditable(w);
    if (split) comboAt(w, mode, editModeText(z.entity_value_edit_mode), 18);
    inspectorSkipRows(w, 1);
}

// The edit field's offset: "x" and "y" with a number box each, truncated.
void offsetRow(KivaInspectorWalk& w) {
    const Z& z = w.zone;
    const KivaOffsetPairLayout l = layoutOffsetPairRow(w.fieldX, w.fieldWidth);
    if (inspectorDrawing(w)) {
        drawRowLabel(w, tr("ui.editor.zones.field.entity_value_edit_offset", "edit offset"),
                     kivaColour("inspector.label"));
        if (w.drawText) {
            w.drawText("x", l.firstLabelX, w.y + 3.f, 11, kivaColour("inspector.label"), nullptr);
            w.drawText("y", l.secondLabelX, w.y + 3.f, 11, kivaColour("inspector.label"), nullptr);
        }
    }
    // The cast drops the fraction towards zero: 3.9 shows 3 and -3.9 shows -3, where rounding
    // would give 4 and -4. Number boxes leave y alone, so the row is skipped once, after both.
    inspectorNumberBox(w, {l.firstBoxX, w.y, l.boxWidth, 22.f}, 75, static_cast<int>(z.entity_value_edit_offset_x),
                       true);
    inspectorNumberBox(w, {l.secondBoxX, w.y, l.boxWidth, 22.f}, 76, static_cast<int>(z.entity_value_edit_offset_y),
                       true);
    inspectorSkipRows(w, 1);
}

void walkValueBindingRows(KivaInspectorWalk& w) {
    const Z& z = w.zone;
    // Asked once for the primary zone's key and used for the whole block, so the switch and the
    // row under it go by the same answer.
    const bool keyEditable = isEditableValueKey(editorEditableOwners(w.editor), z.entity_id);
    editableRow(w, keyEditable);
    // The zone is read again after editableRow, which may just have flipped the flag. Rows that
    // appear or vanish through the flip cannot act, since the press is already taken; only the y
    // they leave behind differs.
    if (zoneKindIs(z.kind, KivaZoneKindTrait::valueEditModes) && keyEditable && z.editable &&
        z.entity_value_edit_mode == 1)
        inspectorTextRowPlain(w, tr("ui.editor.zones.field.entity_value_dropdown_to_ref_at", "dropdown→ref after N"),
                              std::to_string(z.entity_value_dropdown_to_ref_at), 73);
    if (zoneShowsManualInputRows(z)) {
        inspectorTextRowPlain(w, tr("ui.editor.zones.field.entity_value_max_chars", "max input characters"),
                              std::to_string(z.entity_value_max_chars), 74);
        offsetRow(w);
    }
}

void rarityColourRow(KivaInspectorWalk& w) {
    KivaUiWindowSettingsEditor& e = w.editor;
    // The row is told that the selection agrees, so it shows the primary zone's value. Real
    // agreement is checked only inside the callback, and a press on a mixed selection changes
    // nothing.
    inspectorToggleRowPlain(w, tr("ui.editor.zones.field.color_from_rarity", "color_from_rarity"),
                            w.zone.color_from_rarity, true, [&w, &e] {
                                if (selectedZonesShareBool(e, &Z::color_from_rarity))
                                    setBoolOnSelectedZones(e, &Z::color_from_rarity, !w.zone.color_from_rarity);
                            });
}

}  // namespace

// The enumStates trait is asked twice because its display list sits above the borders, while the
// state block follows the binding picker. The conditions read zone and editor data, not the mode,
// so a row left out is left out of drawing, pressing and measuring alike.
void walkIdentityRows(KivaInspectorWalk& w) {
    const Z& z = w.zone;
    walkNameRows(w);
    if (zoneKindIs(z.kind, KivaZoneKindTrait::tabHost)) walkTabHostRows(w);
    if (zoneKindIs(z.kind, KivaZoneKindTrait::enumStates))
        inspectorDropdownRow(w, tr("ui.editor.zones.field.enum_display", "enum_display"),
                             enumUiKindName(z.enum_display), 48);
    bordersRow(w);
    hintRow(w);
    if (zoneKindShows(z.kind, KivaInspectorRow::inventorySource))
        inspectorDropdownRow(w, tr("ui.editor.zones.field.inventory_source", "inventory_source"),
                             inventorySourceName(z.inventory_source), 6);
    // The title's own style is tested first, so the window's zones are searched only when that
    // style is standard. Once both are standard the row disappears and the rows below move up by
    // 26.
    if (zoneKindIs(z.kind, KivaZoneKindTrait::windowTitle) &&
        (titleZoneHasCustomStyle(z) || titleBarOrCloseCustomized(w.editor.workingWindow)))
        revertTitleRow(w);
    if (zoneKindIs(z.kind, KivaZoneKindTrait::toggle)) stateRow(w);
    // Passing true lets the picker open even on a mixed selection; the key shown is the primary
    // zone's.
    if (zoneKindShows(z.kind, KivaInspectorRow::entityId))
        inspectorPickerRowPlain(w, tr("ui.editor.zones.field.entity_id", "entity_id"), z.entity_id, 7, true);
    if (zoneShowsTeamLeaderRows(z)) walkTeamLeaderRows(w);
    if (zoneKindIs(z.kind, KivaZoneKindTrait::enumStates)) walkEnumStateRows(w);
    if (zoneKindShows(z.kind, KivaInspectorRow::editable)) walkValueBindingRows(w);
    if (zoneKindShows(z.kind, KivaInspectorRow::stepRows)) {
        // Only 1 shows as decrement; any other value, 0 included, shows as increment.
        inspectorDropdownRow(w, tr("ui.editor.zones.field.step_direction", "step_direction"),
                             z.step_direction == 1 ? "decrement" : "increment", 47);
        inspectorTextRowPlain(w, tr("ui.editor.zones.field.step_amount", "step_amount"), std::to_string(z.step_amount),
                              77);
    }
    if (zoneKindShows(z.kind, KivaInspectorRow::entityMax))
        inspectorPickerRowPlain(w, tr("ui.editor.zones.field.entity_max_id", "entity_max_id"), z.entity_max_id, 8,
                                true);
    if (zoneKindShows(z.kind, KivaInspectorRow::spriteKind))
        inspectorDropdownRow(w, tr("ui.editor.zones.field.sprite_kind", "sprite_kind"), spriteKindLabel(z.sprite_kind),
                             7);
    if (zoneShowsRarityColorRow(z)) rarityColourRow(w);
}

/*
 * Walks the rows of the selected zone's inspector and uses that one walk for painting, for presses
 * and for measuring. drawZoneInspector, handleZoneInspectorClick and inspectorRowsHeight each set
 * up a KivaInspectorWalk and pass it to walkZoneInspector, whose four parts call the row widgets
 * here. A row widget places its boxes from w.y, paints or tests the pointer depending on the mode,
 * then moves w.y down by one pitch in either mode, so drawn and pressed positions agree. The first
 * box that accepts a press sets w.taken, and the rest of the walk then ignores the pointer. The
 * scroll offset and visible height have to be settled before the walk starts.
 */
#include "tools/ui_editor/inspector/zone_row_walk.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/languages/language_scan.hpp"
#include "tools/ui_editor/main_tab.hpp"
#include "tools/ui_editor/inspector/graphic_targets.hpp"
#include "tools/ui_editor/inspector/inspector_small_widgets.hpp"
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_dialog_routing.hpp"
#include "tools/ui_editor/languages/translations_dialog.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/fonts.hpp"
#include "widgets/graphic_dialog.hpp"
#include "widgets/list_box.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field_view.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace {

using K = KivaUiZoneKind;

// Boxes are 22 high and rows start 26 apart, which leaves a gap of 4. inspectorContentHeight
// repeats the 26 as a literal, so a new pitch has to be set there too.
constexpr float kRowHeight = 22.f;
constexpr float kRowPitch = 26.f;

// Shown in place of a value when the selected zones do not agree on it.
const std::string& mixedText() { return tr("ui.editor.zones.space.mixed", "—"); }

// Compares the top left corners only, with half a pixel of tolerance for float layout; width and
// height play no part.
bool nearRect(const sf::FloatRect& a, const sf::FloatRect& b) {
    return std::abs(a.left - b.left) <= 0.5f && std::abs(a.top - b.top) <= 0.5f;
}

// Spans label and value together, inset by 8 on both sides of the view, so hovering either one
// brings up the row's hint.
sf::FloatRect rowHintRect(const KivaInspectorWalk& w) { return {w.labelX + 8.f, w.y, w.view.width - 16.f, kRowHeight}; }

void drawLabel(const KivaInspectorWalk& w, std::string_view text, sf::Color colour) {
    if (w.drawText) w.drawText(text, w.labelX + 8.f, w.y + 3.f, 11, colour, nullptr);
}

// Disagreement wins over the value: with `agree` false the button shows the mixed text and colour
// whatever `on` is. The caller supplies the off colour because plain flag rows use a different one
// from toggle rows.
void drawOnOffButton(const KivaInspectorWalk& w, const sf::FloatRect& r, bool on, bool agree, sf::Color offFill) {
    const std::string& text = !agree ? mixedText() : on ? tr("ui.common.on", "ON") : tr("ui.common.off", "OFF");
    const sf::Color fill = !agree ? kivaColour("inspector.mixed") : on ? kivaColour("inspector.on") : offFill;
    drawEditorButton(*w.target, w.drawText, r, text, fill, true);
}

// A value box: the editor's field while `active`, else a throw-away field
// holding `text`.
void drawValueBox(KivaInspectorWalk& w, const sf::FloatRect& box, const std::string& text, bool active, bool enabled) {
    drawOutlinedRect(*w.target, box,
                     enabled ? kivaColour("inspector.box_fill") : kivaColour("inspector.box_fill_disabled"),
                     active ? kivaColour("inspector.box_active") : kivaColour("inspector.box_idle"));
    // An active box ignores `text` and paints the live field, so callers may pass an empty string
    // for it.
    if (active) {
        drawTextField(w.editor.fieldEditor, *w.target, box, true, 12, w.font, w.drawText,
                      w.editor.caretClock.elapsedSeconds(), false, {}, kivaColour("inspector.caption"));
        return;
    }
    // The idle text goes through the same drawTextField call and size as the edited one, without
    // caret, so both are laid out by the same code.
    KivaTextField shown = initTextField();
    setTextFieldText(shown, text);
    shown.textColor = kivaColour("inspector.caption");
    drawTextField(shown, *w.target, box, false, 12, w.font, w.drawText, 0.f, false, {},
                  kivaColour("inspector.caption"));
}

bool labelMarkKind(K kind) { return zoneKindIs(kind, KivaZoneKindTrait::labelMark); }

// Shared body of the text rows. An empty `labelKey` means no hover hint. The value box may lose
// room on the left to the label mark and, for drawing, on the right to the translation button,
// according to `fieldId` and the zone's kind.
void textRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view label, const std::string& value,
             int fieldId) {
    KivaUiWindowSettingsEditor& e = w.editor;
    // The mark takes 22 plus a gap of 4 at the left of the box: a field 200 wide leaves a text box
    // of 174 starting at fieldX + 26. In a very narrow column the box stops shrinking at 20.
    const bool mark = fieldId == 16 && labelMarkKind(w.zone.kind);
    const sf::FloatRect markRect(w.fieldX, w.y, 22.f, 22.f);
    const sf::FloatRect box =
        mark ? sf::FloatRect(w.fieldX + 26.f, w.y, std::max(w.fieldWidth - 26.f, 20.f), 22.f) : inspectorFieldBox(w);
    const int translation = translationTargetOf(w.zone, fieldId);
    const sf::FloatRect button = translationButtonRect(box);
    const sf::FloatRect textBox = translation != 0 ? translatedTextBox(box) : box;
    // These four ids are compared across the whole selection. If the zones differ, the row shows
    // the mixed text and cannot be edited; other ids show the walked zone's value.
    const bool geometry = fieldId >= 17 && fieldId <= 20;
    const bool agree = !geometry || selectedZonesShareFloat(e, fieldId);
    if (inspectorDrawing(w)) {
        if (!labelKey.empty()) registerRowHint(w, rowHintRect(w), labelKey);
        drawLabel(w, label, kivaColour("inspector.label"));
        if (mark) {
            drawLabelWithoutGraphicToggle(*w.target, markRect, w.zone.label_without_graphic);
            registerInspectorTextHint(w, markRect, "ui.editor.zones.hint.label_without_graphic",
                                      "Вкл: надпись только без UI-графики окна/зоны. Выкл: надпись всегда.");
        }
        drawValueBox(w, textBox, agree ? value : mixedText(), agree && e.activeFieldId == fieldId, true);
        if (translation != 0)
            drawEditorButton(*w.target, w.drawText, button, tr("ui.editor.translation.button", "TR"),
                             hasMissingTranslation(e, translation) ? kivaColour("inspector.translation_missing")
                                                                   : kivaColour("inspector.action"),
                             true);
    } else if (mark && inspectorPressIn(w, markRect)) {
        // Flips the mark on the walked zone alone; the rest of the selection keeps its own.
        w.zone.label_without_graphic = !w.zone.label_without_graphic;
    } else if (translation != 0 && inspectorPressIn(w, button)) {
        // Tested before the box, since the press area of the box is not narrowed for the button
        // and could otherwise turn a button press into a text edit.
        openTranslationsDialog(e, translation);
    } else if (inspectorPressIn(w, box) && agree) {
        // `agree` stands after the hit test on purpose: a press on a mixed box is still taken and
        // commits the open field, it just starts no new edit.
        beginTextFieldEdit(e, fieldId, box, w.pointer, w.font, w.pressButton, w.screen);
    }
    w.y += kRowPitch;
}

// `agree` only changes how the row looks. A press runs `onPress` even when the zones differ, so
// the callback decides what a mixed value does.
void toggleRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view label, bool value, bool agree,
               const std::function<void()>& onPress) {
    const sf::FloatRect button(w.fieldX, w.y, 72.f, 22.f);
    if (inspectorDrawing(w)) {
        if (!labelKey.empty()) registerRowHint(w, rowHintRect(w), labelKey);
        drawLabel(w, label, agree ? kivaColour("inspector.label") : kivaColour("inspector.label_mixed"));
        drawOnOffButton(w, button, value, agree, kivaColour("inspector.off"));
    } else if (inspectorPressIn(w, button) && onPress) {
        onPress();
    }
    w.y += kRowPitch;
}

// `pickerType` both selects what a press opens and marks the field as active while the picker of
// that type is open. A mixed row takes the press but opens nothing.
void pickerRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view label, const std::string& value,
               int pickerType, bool agree) {
    const sf::FloatRect box = inspectorFieldBox(w);
    if (inspectorDrawing(w)) {
        if (!labelKey.empty()) registerRowHint(w, rowHintRect(w), labelKey);
        drawLabel(w, label, agree ? kivaColour("inspector.label") : kivaColour("inspector.label_mixed"));
        drawRefPickerField(*w.target, w.drawText, w.font, box, agree ? value : mixedText(), agree,
                           w.editor.refPickerOpen && w.editor.refPickerType == pickerType);
    } else if (inspectorPressIn(w, box) && agree) {
        editorRefPickerSetup(w.editor, pickerType, w.dialog);
    }
    w.y += kRowPitch;
}

// A drop-down at `box` on the row at w.y (the row's y is not moved).
void dropdownAt(KivaInspectorWalk& w, const sf::FloatRect& box, const std::string& value, int type, bool enabled) {
    // Uses the Drawn rule, so a row cut off by the bottom edge still opens its list. A disabled
    // box also takes the press, which closes the matter for later rows, but shows no choices.
    if (inspectorDrawing(w))
        drawComboBox(*w.target, w.drawText, w.font, box, value, enabled,
                     enabled && dropdownActive(w.editor, type, box));
    else if (inspectorPressIn(w, box, KivaInspectorHit::Drawn) && enabled)
        editorEnumChoices(w.editor, type, box);
}

// Where a font block reads and writes: a text block, the edited state of a
// two-state zone, or the zone's own look.
struct FontLook {
    // Points straight into the block, state style or zone, so a write through it changes the
    // edited data at once and it must not outlive that object. fontLookOf fills the members by
    // position; keep the order of both in step.
    std::string* fontId = nullptr;
    int* size = nullptr;
    KivaUiColor* colour = nullptr;
    bool* flags[3] = {nullptr, nullptr, nullptr};
    bool* alignSet = nullptr;
    int* align = nullptr;
};

// Picks the most specific source: an explicit text block first, then the edited on or off state,
// then the zone. Only a block has its own "alignment set" flag; for the other two `alignSet` stays
// null and their alignment is used as stored.
FontLook fontLookOf(KivaInspectorWalk& w, KivaUiTextStyle* block) {
    if (block)
        return {&block->font_id,    &block->font_px,
                &block->text_color, {&block->bold, &block->italic, &block->underline},
                &block->align_set,  &block->align};
    if (KivaUiStateStyle* s = w.stateStyle)
        return {&s->font_id, &s->font_px, &s->text_color, {&s->text_bold, &s->text_italic, &s->text_underline},
                nullptr,     &s->align};
    KivaUiZoneDefinition& z = w.zone;
    return {&z.font_id, &z.font_px, &z.text_color, {&z.text_bold, &z.text_italic, &z.text_underline},
            nullptr,    &z.align};
}

}  // namespace

// Maps a text field to its target in the translations dialog; 0 means the row gets no translation
// button. Field 16 has one only while the zone's text is static, because otherwise an entity is
// bound to the zone.
int translationTargetOf(const KivaUiZoneDefinition& zone, int fieldId) {
    if (fieldId == 15) return 2;
    if (fieldId == 16) return zoneTextIsStatic(zone) ? 3 : 0;
    if (fieldId == 44) return 4;
    return 0;
}

// An open list decides alone, and the focused box counts only when no list is open. The position
// is compared as well as the type, so that two boxes of one type are told apart.
bool dropdownActive(const KivaUiWindowSettingsEditor& e, int type, const sf::FloatRect& rect) {
    if (e.dropdown.open) return e.dropdownOpenType == type && nearRect(e.dropdown.anchorRect, rect);
    return e.dropdownFocusType == type && nearRect(e.dropdownFocusRect, rect);
}

// ---- The walk's state -----------------------------------------------------------

bool inspectorRowDrawn(const KivaInspectorWalk& w) { return w.y + kRowHeight >= w.view.top && w.y <= w.contentBottom; }

// A row touching the view's edge still counts as drawn: with the view's top at 100, a row at y 78
// ends at 100 and is painted, one at 77 is not.
bool inspectorDrawing(const KivaInspectorWalk& w) {
    return w.mode == KivaInspectorMode::Draw && w.target && inspectorRowDrawn(w);
}

// The one gate for presses on rows. It returns false in Draw mode, so widgets can use it as the
// plain `else` of inspectorDrawing, which is also false for rows scrolled out of sight. A true
// result has side effects, so call it once per box and put extra conditions after it.
bool inspectorPressIn(KivaInspectorWalk& w, const sf::FloatRect& area, KivaInspectorHit hit) {
    if (w.mode != KivaInspectorMode::Press || w.taken) return false;
    // Reach is judged by the row at w.y, not by `area`, so w.y must not be moved before the row's
    // boxes are tested.
    const float bottom = w.y + kRowHeight;
    bool reachable = false;
    switch (hit) {
        // Whole needs the row's lower edge inside the visible rows: with contentBottom at 300, a
        // row at y 278 reacts and one at 279 does not. Nothing is checked at the top here.
        case KivaInspectorHit::Whole:
            reachable = bottom <= w.contentBottom;
            break;
        // Drawn accepts a row that is only partly visible, at the top or at the bottom.
        case KivaInspectorHit::Drawn:
            reachable = inspectorRowDrawn(w);
            break;
        // TwoField and Tabs differ in one case: a row ending exactly at the view's top is accepted
        // by the first and refused by the second.
        case KivaInspectorHit::TwoField:
            reachable = w.view.top <= bottom && bottom <= w.contentBottom;
            break;
        case KivaInspectorHit::Tabs:
            reachable = w.view.top < bottom && bottom <= w.contentBottom;
            break;
    }
    if (!reachable || !area.contains(w.pointer)) return false;
    // Marked before the caller acts, so rows further down cannot react to the same press even if
    // the action changes what they show or where they lie. The commit also comes first, so the
    // field being typed in is finished before a new edit, dialog or toggle starts.
    w.taken = true;
    commitEditorTextField(w.editor);
    return true;
}

// Leaves room for rows without drawing them or testing presses.
void inspectorSkipRows(KivaInspectorWalk& w, int rows) { w.y += kRowPitch * static_cast<float>(rows); }

sf::FloatRect inspectorFieldBox(const KivaInspectorWalk& w) { return {w.fieldX, w.y, w.fieldWidth, kRowHeight}; }

// ---- Hover hints ----------------------------------------------------------------

void registerRowHint(KivaInspectorWalk& w, const sf::FloatRect& rect, std::string_view labelKey) {
    // Labels for which hintKeyOf gives no key register nothing.
    const std::string key = hintKeyOf(labelKey);
    if (!key.empty()) registerAreaHint(w.editor, w.mouse, rect, key);
}

void registerInspectorTextHint(KivaInspectorWalk& w, const sf::FloatRect& rect, std::string_view key,
                               std::string_view fallback) {
    // Writes the hint directly into the editor, so among overlapping areas the last one registered
    // here wins. That is why textRow registers the mark's hint after the hint of the whole row,
    // which covers the mark as well.
    if (!rect.contains(w.mouse)) return;
    KivaUiWindowSettingsEditor& e = w.editor;
    // Drops a styled hint left in the editor, so that the plain text set below is not paired with
    // the styled flag.
    if (e.hoverHintStyled) e.hoverHintStyle.text.clear();
    e.hoverHintStyled = false;
    e.hoverHintText = tr(key, fallback);
    e.hoverHintPos = w.mouse;
}

// ---- Row widgets ----------------------------------------------------------------

void inspectorTextRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault,
                      const std::string& value, int fieldId) {
    textRow(w, labelKey, tr(labelKey, labelDefault), value, fieldId);
}

// For labels that are already final text: no translation lookup and, with the empty key, no hover
// hint.
void inspectorTextRowPlain(KivaInspectorWalk& w, const std::string& label, const std::string& value, int fieldId) {
    textRow(w, {}, label, value, fieldId);
}

// Toggles a flag on the whole selection. If all agree on true, a press sets false everywhere; if
// they differ, the press is taken but changes nothing. The lambda runs inside this call, so its
// reference to `w` does not outlive the walk.
void inspectorToggleRowAll(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault,
                           bool KivaUiZoneDefinition::*field) {
    const bool agree = selectedZonesShareBool(w.editor, field);
    const bool value = w.zone.*field;
    inspectorToggleRow(w, labelKey, labelDefault, value, agree, [&w, field, value, agree] {
        if (agree) setBoolOnSelectedZones(w.editor, field, !value);
    });
}

void inspectorToggleRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault, bool value,
                        bool agree, const std::function<void()>& onPress) {
    toggleRow(w, labelKey, tr(labelKey, labelDefault), value, agree, onPress);
}

void inspectorToggleRowPlain(KivaInspectorWalk& w, const std::string& label, bool value, bool agree,
                             const std::function<void()>& onPress) {
    toggleRow(w, {}, label, value, agree, onPress);
}

void inspectorPickerRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault,
                        const std::string& value, int pickerType, bool agree) {
    pickerRow(w, labelKey, tr(labelKey, labelDefault), value, pickerType, agree);
}

void inspectorPickerRowPlain(KivaInspectorWalk& w, const std::string& label, const std::string& value, int pickerType,
                             bool agree) {
    pickerRow(w, {}, label, value, pickerType, agree);
}

// `value` is only displayed; `type` tells the editor which choices to open and which box is
// active.
void inspectorDropdownRow(KivaInspectorWalk& w, const std::string& label, const std::string& value, int type,
                          bool enabled) {
    if (inspectorDrawing(w)) drawLabel(w, label, kivaColour("inspector.label"));
    dropdownAt(w, inspectorFieldBox(w), value, type, enabled);
    w.y += kRowPitch;
}

// Like a toggle row, but for one value that cannot be mixed: no hover hint, and a separate colour
// for off.
void inspectorFlagRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault, bool value,
                      const std::function<void()>& onPress) {
    const sf::FloatRect button(w.fieldX, w.y, 72.f, 22.f);
    if (inspectorDrawing(w)) {
        drawLabel(w, tr(labelKey, labelDefault), kivaColour("inspector.label"));
        drawOnOffButton(w, button, value, true, kivaColour("inspector.flag_off"));
    } else if (inspectorPressIn(w, button) && onPress) {
        onPress();
    }
    w.y += kRowPitch;
}

// The same `target` opens the picker and highlights the swatch while the picker is open for it, so
// it has to be distinct for each colour.
void inspectorColorRow(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault,
                       const KivaUiColor& colour, int target) {
    const sf::FloatRect box = inspectorFieldBox(w);
    if (inspectorDrawing(w)) {
        drawLabel(w, tr(labelKey, labelDefault), kivaColour("inspector.label"));
        drawColorSwatch(*w.target, box, colour, true, isColorPickerOpenFor(w.editor, target));
    } else if (inspectorPressIn(w, box)) {
        openColorTarget(w.editor, target);
    }
    w.y += kRowPitch;
}

void inspectorGraphicRow(KivaInspectorWalk& w, const std::string& label, const std::string& spec, int target) {
    const sf::FloatRect box = inspectorFieldBox(w);
    if (inspectorDrawing(w)) {
        drawLabel(w, label, kivaColour("inspector.label"));
        // The target type counts only together with the open flag; by itself it does not mean that
        // the dialog is showing.
        drawGraphicField(*w.target, w.drawText, box, spec, true,
                         w.editor.graphicDialogOpen && w.editor.graphicTargetType == target);
    } else if (inspectorPressIn(w, box)) {
        openGraphicDialogFor(w.editor, target);
    }
    w.y += kRowPitch;
}

// An empty `onPress` gives a button that takes the press and does nothing.
void inspectorButtonRow(KivaInspectorWalk& w, const std::string& text, const std::function<void()>& onPress,
                        sf::Color fill) {
    const sf::FloatRect box = inspectorFieldBox(w);
    if (inspectorDrawing(w))
        drawEditorButton(*w.target, w.drawText, box, text, fill, true);
    else if (inspectorPressIn(w, box) && onPress)
        onPress();
    w.y += kRowPitch;
}

void inspectorAnchorRow(KivaInspectorWalk& w, const std::string& label, int type) {
    inspectorDropdownRow(w, label, anchorChoiceName(w.editor, type), type, true);
}

// Two drop-downs on one row: what the anchor refers to, and which edge of it.
void inspectorAnchorRefRow(KivaInspectorWalk& w, const std::string& label, int refType, int edgeType,
                           const KivaUiZoneAnchor& anchor) {
    // The edge box gets 36% of the width left after the gap of 6, but at least 56. A field 206
    // wide has room 200, so the edge is 72, the reference 128, and the edge starts at fieldX +
    // 134. Below a field width of 86 both minimums apply and the pair runs past the column.
    const float room = w.fieldWidth - 6.f;
    const float edgeWidth = std::max(std::floor(room * 0.36f), 56.f);
    const float refWidth = std::max(room - edgeWidth, 24.f);
    const sf::FloatRect ref(w.fieldX, w.y, refWidth, kRowHeight);
    const sf::FloatRect edge(w.fieldX + refWidth + 6.f, w.y, edgeWidth, kRowHeight);
    // Only window and zone anchors have an edge to choose; for other kinds the second box is empty
    // and disabled.
    const bool edgeOn = anchor.kind == KivaUiAnchorKind::win || anchor.kind == KivaUiAnchorKind::zone;
    if (inspectorDrawing(w)) drawLabel(w, label, kivaColour("inspector.label"));
    dropdownAt(w, ref, anchorChoiceName(w.editor, refType), refType, true);
    dropdownAt(w, edge, edgeOn ? anchorChoiceName(w.editor, edgeType) : std::string(), edgeType, edgeOn);
    w.y += kRowPitch;
}

void inspectorSizePairRow(KivaInspectorWalk& w, const std::string& label, int widthId, int heightId) {
    // Each half keeps 18 for its letter, with 8 between the halves. A field 208 wide gives halves
    // of 100 and boxes of 82: the first covers 18 to 100, the second 126 to 208.
    const float half = std::max((w.fieldWidth - 8.f) / 2.f, 0.f);
    const float boxWidth = std::max(half - 18.f, 24.f);
    const sf::FloatRect boxes[2] = {{w.fieldX + 18.f, w.y, boxWidth, kRowHeight},
                                    {w.fieldX + half + 26.f, w.y, boxWidth, kRowHeight}};
    const int ids[2] = {widthId, heightId};
    if (inspectorDrawing(w)) {
        drawLabel(w, label, kivaColour("inspector.label"));
        if (w.drawText) {
            w.drawText("w", w.fieldX, w.y + 3.f, 11, kivaColour("inspector.label"), nullptr);
            w.drawText("h", w.fieldX + half + 8.f, w.y + 3.f, 11, kivaColour("inspector.label"), nullptr);
        }
        for (int i = 0; i < 2; ++i) {
            // An active box paints the live field, so its stored text is not fetched.
            const bool active = w.editor.activeFieldId == ids[i];
            drawValueBox(w, boxes[i], active ? std::string() : editorFieldText(w.editor, ids[i]), active, true);
        }
    } else {
        for (int i = 0; i < 2; ++i)
            if (inspectorPressIn(w, boxes[i], KivaInspectorHit::TwoField))
                beginTextFieldEdit(w.editor, ids[i], boxes[i], w.pointer, w.font, w.pressButton, w.screen);
    }
    w.y += kRowPitch;
}

// Takes exactly three rows: font, then size with style buttons and colour, then alignment. Values
// missing in the chosen look are shown from the zone, but presses on the style buttons write to
// the look itself.
void inspectorFontRows(KivaInspectorWalk& w, std::string_view labelKey, std::string_view labelDefault,
                       KivaUiTextStyle* block, int fontType, int sizeType, int colourTarget, int alignType) {
    // Fallbacks for display: an empty font id shows the zone's font, a size of 0 or less shows the
    // zone's size and then 14, and a block whose alignment is not set shows the zone's. The style
    // flags and the colour have no fallback.
    const FontLook look = fontLookOf(w, block);
    const KivaUiZoneDefinition& z = w.zone;

    // Font.
    if (inspectorDrawing(w)) drawLabel(w, tr(labelKey, labelDefault), kivaColour("inspector.label"));
    dropdownAt(w, inspectorFieldBox(w), fontLabelOf(look.fontId->empty() ? z.font_id : *look.fontId), fontType, true);
    w.y += kRowPitch;

    // Size, bold / italic / underline, colour.
    const int size = *look.size > 0 ? *look.size : z.font_px > 0 ? z.font_px : 14;
    // Shows the preset nearest to the effective size; the stored size is not changed by that.
    dropdownAt(w, {w.fieldX, w.y, 56.f, kRowHeight}, std::to_string(nearestFontSizePreset(size)), sizeType, true);
    static const char* const kGlyphs[3] = {"b", "i", "u"};
    // The index ties together the glyph, the flag in FontLook and the button's position, so all
    // three need the same order: bold, italic, underline.
    for (int n = 0; n < 3; ++n) {
        const sf::FloatRect r = smallButtonRect(w.fieldX, w.y, n);
        if (inspectorDrawing(w))
            drawStyleToggleButton(*w.target, w.font, w.drawText, r, kGlyphs[n], *look.flags[n], n == 0, n == 1, n == 2);
        else if (inspectorPressIn(w, r, KivaInspectorHit::Drawn))
            *look.flags[n] = !*look.flags[n];
    }
    const sf::FloatRect swatch = fourthSmallButtonRect(w.fieldX, w.y);
    if (inspectorDrawing(w))
        drawSmallColorSwatch(*w.target, swatch, *look.colour, isColorPickerOpenFor(w.editor, colourTarget));
    else if (inspectorPressIn(w, swatch, KivaInspectorHit::Drawn))
        openColorTarget(w.editor, colourTarget);
    w.y += kRowPitch;

    // Alignment.
    const int align = look.alignSet && !*look.alignSet ? z.align : *look.align;
    if (inspectorDrawing(w)) drawLabel(w, tr("ui.editor.zones.field.align", "align"), kivaColour("inspector.label"));
    dropdownAt(w, inspectorFieldBox(w), anchorCaption(align), alignType, true);
    w.y += kRowPitch;
}

// A box at a position chosen by the caller: it neither reads nor moves w.y, so the caller advances
// the row. Because inspectorPressIn judges reach by w.y, the tests are made here against `rect`
// instead.
void inspectorNumberBox(KivaInspectorWalk& w, const sf::FloatRect& rect, int fieldId, int value, bool enabled) {
    KivaUiWindowSettingsEditor& e = w.editor;
    const float bottom = rect.top + rect.height;
    if (w.mode == KivaInspectorMode::Draw) {
        if (!w.target || bottom < w.view.top || rect.top > w.contentBottom) return;
        const bool active = enabled && e.activeFieldId == fieldId;
        drawValueBox(w, rect, std::to_string(value), active, enabled);
        return;
    }
    if (w.taken || bottom > w.contentBottom || bottom < w.view.top || !rect.contains(w.pointer)) return;
    // Same order as in inspectorPressIn: take, commit, then act. A disabled box stops at the
    // commit.
    w.taken = true;
    commitEditorTextField(e);
    if (enabled) beginTextFieldEdit(e, fieldId, rect, w.pointer, w.font, w.pressButton, w.screen);
}

// The order of these calls fixes each row's y. Drawing, pressing and measuring all come through
// here, so a part that moves w.y differently by mode would shift every press below it.
void walkZoneInspector(KivaInspectorWalk& w) {
    walkIdentityRows(w);
    walkGeometryRows(w);
    walkKindBlocks(w);
    walkClickRows(w);
}

// ---- Row visibility -------------------------------------------------------------

bool zoneTextIsStatic(const KivaUiZoneDefinition& z) {
    // Text is static if the kind says so, or if no entity can supply it: either the kind has no
    // entity row or the row's id is empty. An id left over on a kind without that row does not
    // count.
    if (zoneKindIs(z.kind, KivaZoneKindTrait::staticText)) return true;
    return !(zoneKindShows(z.kind, KivaInspectorRow::entityId) && !z.entity_id.empty());
}

bool isToggleWithMark(const KivaUiZoneDefinition& z) {
    return zoneKindIs(z.kind, KivaZoneKindTrait::toggle) && z.button_on_off_display != 0;
}

bool zoneShowsManualInputRows(const KivaUiZoneDefinition& z) {
    // All four must hold: a kind with a named value, an editable zone, edit mode 0 and a bound
    // entity.
    return zoneKindIs(z.kind, KivaZoneKindTrait::namedValue) && z.editable && z.entity_value_edit_mode == 0 &&
           !z.entity_id.empty();
}

bool zoneShowsTeamLeaderRows(const KivaUiZoneDefinition& z) {
    return zoneKindIs(z.kind, KivaZoneKindTrait::teamLeaderRows) && z.entity_id == "Team.Members";
}

// ---- Display texts --------------------------------------------------------------

std::string tabStyleLabel(int style) {
    // Unknown numbers are shown as buttons, the default style. The side, sprite and mouse button
    // names below also fall back to a fixed name instead of failing.
    switch (style) {
        case 1:
            return tr("ui.editor.tabs.style.folder", "Папки");
        case 2:
            return tr("ui.editor.tabs.style.underline", "Подчёркивание");
        case 3:
            return tr("ui.editor.tabs.style.segments", "Сегменты");
        case 4:
            return tr("ui.editor.tabs.style.pills", "Капсулы");
        case 5:
            return tr("ui.editor.tabs.style.trapezoid", "Трапеции");
        default:
            return tr("ui.editor.tabs.style.buttons", "Кнопки");
    }
}

std::string tabSideLabel(int placement) {
    switch (placement) {
        case 1:
            return tr("ui.editor.tabs.side.bottom", "Снизу");
        case 2:
            return tr("ui.editor.tabs.side.left", "Слева");
        case 3:
            return tr("ui.editor.tabs.side.right", "Справа");
        default:
            return tr("ui.editor.tabs.side.top", "Сверху");
    }
}

std::string spriteKindLabel(int spriteKind) {
    if (spriteKind == 0) return "big / preview (0,0)";
    if (spriteKind == 2) return "ground (на земле)";
    return "inventory (средняя)";
}

std::string wearSlotLabel(KivaUiZoneKind kind, int slot) {
    // The slot is clamped for the same kind before it indexes the list, so a slot kept from
    // another kind still gives a name. Both calls must use the same `kind`.
    return wearSlotChoices(kind)[static_cast<std::size_t>(clampWearSlotChoice(kind, slot))];
}

std::string mouseButtonName(int button) {
    switch (button) {
        case 1:
            return "dbl";
        case 2:
            return "right";
        case 3:
            return "mid";
        default:
            return "left";
    }
}

std::string roundedIntText(float value) {
    // Infinite values and NaN become "0".
    if (!std::isfinite(value)) return "0";
    char buffer[64];
    // Halves round away from zero: 2.5 gives "3" and -2.5 gives "-3". -0.4 rounds to negative
    // zero, which would print as "-0", hence the comparison with 0.0 below. The largest float has
    // 39 digits, so the buffer is long enough.
    const double rounded = std::round(static_cast<double>(value));
    std::snprintf(buffer, sizeof buffer, "%.0f", rounded == 0.0 ? 0.0 : rounded);
    return buffer;
}

// One line for a preview: the text for `language`, or the pick between ru and en if that is empty,
// cut at the first CR or LF. "Take\r\nDrop" gives "Take"; a text that starts with a line break
// gives an empty string.
std::string hintPreviewText(const KivaLocalizedText& text, int language) {
    std::string shown = localizedTextFor(text, language);
    if (shown.empty()) shown = pickLanguageText(text.ru, text.en);
    const std::size_t end = shown.find_first_of("\r\n");
    if (end != std::string::npos) shown.resize(end);
    return shown;
}

// ---- Rectangles -----------------------------------------------------------------

std::array<sf::FloatRect, 4> layoutFourButtons(float x, float y, float width) {
    // Three gaps of 4 come off first: a width of 212 gives buttons of 50 at x + 0, 54, 108 and
    // 162. Under a width of 124 they stay at 28 and run past the given width.
    const float w = std::max((width - 12.f) / 4.f, 28.f);
    std::array<sf::FloatRect, 4> out;
    for (int i = 0; i < 4; ++i) out[static_cast<std::size_t>(i)] = {x + static_cast<float>(i) * (w + 4.f), y, w, 22.f};
    return out;
}

// Built from the right edge, with the lead taking what remains. For x 0 and width 200: box B at
// 156, its caption at 142, box A at 90, its caption at 76, and a lead 70 wide. Under a width of
// 166 the lead stays at 36 while the other parts keep moving left towards it.
KivaStepperRow layoutStepperRow(float x, float y, float width) {
    const float right = x + std::max(width, 44.f);
    KivaStepperRow row;
    row.boxB = {right - 44.f, y, 44.f, 22.f};
    row.captionB = {row.boxB.left - 2.f - 12.f, y, 12.f, 22.f};
    row.boxA = {row.captionB.left - 8.f - 44.f, y, 44.f, 22.f};
    row.captionA = {row.boxA.left - 2.f - 12.f, y, 12.f, 22.f};
    row.lead = {x, y, std::max(row.captionA.left - 6.f - x, 36.f), 22.f};
    return row;
}

// ---- Selection ------------------------------------------------------------------

bool selectedZonesShareBool(const KivaUiWindowSettingsEditor& e, bool KivaUiZoneDefinition::*field) {
    // False means either that the zones differ or that no valid zone is selected; rows show both
    // as mixed.
    const std::vector<int> picked = validSelectedZoneIndices(e);
    if (picked.empty()) return false;
    const bool first = e.workingWindow.zones[static_cast<std::size_t>(picked.front())].*field;
    return std::all_of(picked.begin(), picked.end(),
                       [&](int i) { return e.workingWindow.zones[static_cast<std::size_t>(i)].*field == first; });
}

// ---- The zones tab's entry points ---------------------------------------------

namespace {

// The walk over the selected zone placed in the inspector: the first row at
// the page top + 8 less the scroll offset, rows visible down to `visible`.
void placeWalk(KivaInspectorWalk& w, const sf::FloatRect& panel, float fieldX, float fieldWidth, float visible) {
    w.view = panel;
    // The lower limit comes from `visible`, not from the panel's height, so rows can stop above
    // the panel's bottom edge while w.view still covers all of it.
    w.contentBottom = panel.top + visible;
    w.labelX = panel.left;
    w.fieldX = fieldX;
    w.fieldWidth = fieldWidth;
    // With the panel's top at 100 and an offset of 26 the walk starts at 82, so the first row ends
    // at 104 and is still partly in view.
    w.y = panel.top + 8.f - w.editor.inspectorScrollBar.offset;
    w.zoneIndex = w.editor.selectedZone;
}

// Null for a zone without two states, which makes fontLookOf use the zone's own look.
KivaUiStateStyle* editedStateStyle(KivaUiZoneDefinition& z, bool onState, bool onOffZone) {
    if (!onOffZone) return nullptr;
    return onState ? &z.on.style : &z.off.style;
}

}  // namespace

// The caller passes the value column and the state, while the click handler works them out itself.
// Both must come to the same result, or presses land beside the boxes that were drawn. Without a
// selected zone nothing is painted.
void drawZoneInspector(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const sf::FloatRect& panel,
                       const sf::FloatRect& valueColumn, const KivaDrawTextFn& drawText, const sf::Font* font,
                       bool onState, bool onOffZone) {
    KivaUiZoneDefinition* zone = selectedZoneDef(e);
    if (!zone) return;
    KivaInspectorWalk w(e, *zone);
    w.mode = KivaInspectorMode::Draw;
    w.stateStyle = editedStateStyle(*zone, onState, onOffZone);
    w.target = &t;
    w.drawText = drawText;
    w.font = font;
    const sf::Vector2i m = logicalMousePosition(t);
    w.mouse = {static_cast<float>(m.x), static_cast<float>(m.y)};
    placeWalk(w, panel, valueColumn.left, valueColumn.width, valueColumn.height);
    walkZoneInspector(w);
}

bool handleZoneInspectorClick(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f pointer,
                              const sf::FloatRect& inspector, const sf::FloatRect& dialog, const sf::Font* font) {
    // The walk holds the zone by reference: room for the title bar and close
    // button a row may add keeps it in place.
    e.workingWindow.zones.reserve(e.workingWindow.zones.size() + 2);
    // Looked up only after the reserve, which may move the zones and would leave an earlier
    // pointer dangling.
    KivaUiZoneDefinition* zone = selectedZoneDef(e);
    if (!zone) return true;
    // Has to precede placeWalk, which reads the inspector's scroll offset to place the first row.
    updateZoneListScrollBar(e, *zone, inspector);
    const sf::FloatRect values = inspectorValueColumn(e, layoutSettingsColumns(e, previewPanelRect(dialog)));
    KivaInspectorWalk w(e, *zone);
    w.mode = KivaInspectorMode::Press;
    w.stateStyle = editedStateStyle(*zone, e.editingOnState, zoneKindIs(zone->kind, KivaZoneKindTrait::toggle));
    w.font = font;
    w.mouse = w.pointer = pointer;
    w.dialog = dialog;
    w.screen = e.screenSize;
    w.pressButton = event.button;
    placeWalk(w, inspector, values.left, values.width, values.height);
    walkZoneInspector(w);
    // The press counts as handled whether or not a row took it.
    return true;
}

// Runs the walk without placeWalk, so neither the top margin of 8 nor the scroll offset is in the
// result; inspectorContentHeight adds the margin.
float inspectorRowsHeight(const KivaUiWindowSettingsEditor& editor) {
    // The walk takes the editor by reference to act on presses; a measuring
    // walk acts on nothing, so the editor stays as it was.
    auto& e = const_cast<KivaUiWindowSettingsEditor&>(editor);
    KivaUiZoneDefinition* zone = selectedZoneDef(e);
    if (!zone) return 0.f;
    KivaInspectorWalk w(e, *zone);
    // Press mode needs no render target, and the pointer set far outside below lies in no row's
    // box, so the row widgets here only advance w.y.
    w.mode = KivaInspectorMode::Press;
    w.measureOnly = true;
    w.stateStyle = editedStateStyle(*zone, e.editingOnState, zoneKindIs(zone->kind, KivaZoneKindTrait::toggle));
    w.pointer = w.mouse = {-1.0e9f, -1.0e9f};
    w.view = {0.f, 0.f, 0.f, 0.f};
    w.contentBottom = 0.f;
    w.zoneIndex = e.selectedZone;
    walkZoneInspector(w);
    return w.y;
}

// Takes the larger of the counted and the walked height, so that the scroll range covers both: 10
// counted rows give 268, but walked rows of 290 give 298. The walked part measures the editor's
// selected zone, so `zone` should be that one.
float inspectorContentHeight(const KivaUiWindowSettingsEditor& e, const KivaUiZoneDefinition& zone) {
    const float counted = static_cast<float>(inspectorRowCount(zone)) * 26.f + 8.f;
    return std::max(counted, inspectorRowsHeight(e) + 8.f);
}

// The part of the inspector right of the labels, less a margin of 8: an inspector 300 wide with
// labels of 110 leaves 182. Its height doubles as the visible height of the rows.
sf::FloatRect inspectorValueColumn(const KivaUiWindowSettingsEditor& e, const KivaSettingsColumns& c) {
    const sf::FloatRect panel = inspectorColumnRect(c);
    // While the selection's geometry is changed, the lowest 28 are kept free of rows. placeWalk
    // turns the smaller height into a higher contentBottom, which limits both drawing and presses.
    const float visible = selectedZoneGeometryChanged(e) ? std::max(panel.height - 28.f, 0.f) : panel.height;
    return {panel.left + c.labelWidth, panel.top, c.inspectorWidth - c.labelWidth - 8.f, visible};
}

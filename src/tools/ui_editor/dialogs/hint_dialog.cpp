/*
 * Runs the modal dialog that edits the hint of the selected zone: its RU and EN text, font, size,
 * style, colours and background opacity. Opening it copies the zone's hint into a working copy and
 * three text fields held in the settings editor; drawing and input then work on those copies, and
 * the Save, Cancel and Clear presses are handed to their result functions. Drawing and event
 * handling each rebuild the same layout from the area, so both must be given the same area for
 * presses to land on what is seen. An open drop-down gets events before the dialog's own controls
 * do.
 */
#include "tools/ui_editor/dialogs/hint_dialog.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/dialogs/hint_dialog_results.hpp"
#include "tools/ui_editor/inspector/picker_results.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/fonts.hpp"
#include "widgets/list_box.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using Kind = KivaInputKind;

// Drawing, typing, pressing, dragging and scrolling all measure text with this size; a different
// size in one of them would put the caret and selection beside the drawn letters.
constexpr unsigned kBoxTextSize = 12;

// Numbers are those of hintDialogFieldAt and hintFocus: 1 and 2 are the two hint texts, 3 is the
// one-line opacity box. The draw code passes the same choice as literals, so change both together.
bool isMultiLineBox(int number) { return number == 1 || number == 2; }

// The combo of an open drop-down: its anchor within half a pixel of the combo.
bool comboHighlighted(const KivaUiWindowSettingsEditor& e, int type, const sf::FloatRect& combo) {
    return e.dropdown.open && e.dropdownOpenType == type && std::abs(e.dropdown.anchorRect.left - combo.left) <= 0.5f &&
           std::abs(e.dropdown.anchorRect.top - combo.top) <= 0.5f;
}

}  // namespace

// With no zone selected it returns before touching the dialog's state, so the dialog does not
// open.
void openZoneHintDialog(KivaUiWindowSettingsEditor& e) {
    // Comes before the zone is looked up and copied, so that whatever the commit changes in the
    // hint is already in the working copy.
    commitEditorTextField(e);
    const KivaUiZoneDefinition* zone = selectedZoneDef(e);
    if (!zone) return;
    e.hintWorking = zone->hint;
    setTextFieldText(e.hintRuField, exactLocalizedText(zone->hint.text, 0));
    setTextFieldText(e.hintEnField, exactLocalizedText(zone->hint.text, 1));
    e.hintRuField.multiline = e.hintRuField.wrap = true;
    e.hintEnField.multiline = e.hintEnField.wrap = true;
    // The clamp affects the shown text only: a stored opacity of 300 appears as 255, while
    // hintWorking keeps 300.
    setTextFieldText(e.hintOpacityField, std::to_string(std::clamp(zone->hint.bg_opacity, 0, 255)));
    e.hintOpacityField.multiline = e.hintOpacityField.wrap = false;
    // Keys go to the RU box until another box is pressed.
    e.hintFocus = 1;
    e.hintDialogOpen = true;
}

// Centres a fixed 520 by 430 box in the area. In an area of 1280 by 720 at the origin, x is 380, y
// is 145 and the content column c starts at 396. An area smaller than the box gives negative
// offsets, so the box overhangs equally on opposite sides.
KivaHintDialogLayout layoutZoneHintDialog(const sf::FloatRect& area) {
    KivaHintDialogLayout l;
    const float x = area.left + (area.width - 520.f) / 2.f, y = area.top + (area.height - 430.f) / 2.f;
    const float c = x + 16.f;
    l.dialog = {x, y, 520.f, 430.f};
    l.ru = {c, y + 40.f, 488.f, 88.f};
    l.en = {c, y + 150.f, 488.f, 88.f};
    l.fontCombo = {c, y + 260.f, 220.f, 22.f};
    // Offsets in this row add up from the widths before them: 220 plus a gap of 8 gives 228, then
    // 56 plus 8 gives 292, and the 22 wide buttons follow every 26. Widening one control means
    // moving those to its right.
    l.sizeCombo = {c + 228.f, y + 260.f, 56.f, 22.f};
    l.bold = {c + 292.f, y + 260.f, 22.f, 22.f};
    l.italic = {c + 318.f, y + 260.f, 22.f, 22.f};
    l.underline = {c + 344.f, y + 260.f, 22.f, 22.f};
    l.textColour = {c + 370.f, y + 260.f, 22.f, 22.f};
    l.bgColour = {c, y + 294.f, 22.f, 22.f};
    l.opacity = {c + 120.f, y + 294.f, 64.f, 22.f};
    l.save = {c, y + 334.f, 100.f, 26.f};
    l.cancel = {c + 110.f, y + 334.f, 100.f, 26.f};
    l.clear = {c + 220.f, y + 334.f, 100.f, 26.f};
    return l;
}

// Maps a focus number to its field and box. For any other number it returns null and leaves rect
// as it was, so callers must test the pointer before using rect. The pointer refers into the
// editor state and is not owned by the caller.
KivaTextField* hintDialogFieldAt(KivaUiWindowSettingsEditor& e, const KivaHintDialogLayout& l, int number,
                                 sf::FloatRect& rect) {
    switch (number) {
        case 1:
            rect = l.ru;
            return &e.hintRuField;
        case 2:
            rect = l.en;
            return &e.hintEnField;
        case 3:
            rect = l.opacity;
            return &e.hintOpacityField;
        default:
            return nullptr;
    }
}

void drawSubDialogTextBox(sf::RenderTarget& window, const sf::Font* font, const KivaDrawTextFn& drawText,
                          KivaTextField& field, const sf::FloatRect& rect, bool active, bool multiLine, sf::Color fill,
                          sf::Color outline) {
    drawRect(window, rect, fill, outline);
    // Key repeat is driven from drawing, so a held key advances only while the box is drawn as
    // active, and drawing can change the field's text. The wrap width is the box less 8, but at
    // least 8: a box 6 wide gives 8, not -2.
    if (active) repeatHeldTextFieldKey(field, multiLine, {}, std::max(rect.width - 8.f, 8.f), kBoxTextSize, font);
    drawTextField(field, window, rect, active, kBoxTextSize, font, drawText, 0.f, false, {}, sf::Color::Transparent);
}

// Takes a null box, and does nothing unless a selection drag is under way. The pointer is not
// tested against the box, so a drag goes on after it leaves the edges.
void dragSubDialogBox(KivaTextField* box, const sf::FloatRect& rect, float mx, float my, const sf::Font* font) {
    if (box && box->dragSelecting)
        dragTextFieldSelection(*box, mx - rect.left, my - rect.top, rect.width, rect.height, kBoxTextSize, font);
}

void drawHintDialogField(sf::RenderTarget& window, const sf::Font* font, const KivaDrawTextFn& drawText,
                         KivaTextField& field, const sf::FloatRect& rect, bool active, bool multiLine) {
    drawSubDialogTextBox(window, font, drawText, field, rect, active, multiLine, kivaColour("subdialog.box_fill"),
                         active ? kivaColour("subdialog.box_focused_outline") : kivaColour("subdialog.box_outline"));
}

void drawZoneHintDialog(KivaUiWindowSettingsEditor& e, sf::RenderTarget& t, const KivaDrawTextFn& drawText,
                        const sf::FloatRect& area, const sf::Font* font) {
    if (!e.hintDialogOpen) return;
    const KivaHintDialogLayout l = layoutZoneHintDialog(area);
    const float x = l.dialog.left, y = l.dialog.top;
    // The shade goes first, over the whole area, so that the dialog box and its controls are
    // painted on top of it.
    drawRect(t, area, kivaColour("subdialog.shade"), sf::Color::Transparent);
    drawRect(t, l.dialog, kivaColour("dialog.box"), kivaColour("dialog.outline"));
    const sf::Color label = kivaColour("dialog.label");
    if (drawText) {
        drawText(tr("ui.editor.zones.hint.dialog_title", "Подсказка зоны"), x + 14.f, y + 12.f, 14,
                 kivaColour("subdialog.heading"), nullptr);
        drawText(tr("ui.editor.zones.hint.ru", "RU"), l.ru.left, l.ru.top - 14.f, 11, label, nullptr);
        drawText(tr("ui.editor.zones.hint.en", "EN"), l.en.left, l.en.top - 14.f, 11, label, nullptr);
    }
    drawHintDialogField(t, font, drawText, e.hintRuField, l.ru, e.hintFocus == 1, true);
    drawHintDialogField(t, font, drawText, e.hintEnField, l.en, e.hintFocus == 2, true);

    KivaUiZoneHint& h = e.hintWorking;
    drawComboBox(t, drawText, font, l.fontCombo, fontLabelOf(h.font_id), true, comboHighlighted(e, 51, l.fontCombo));
    // A size of 0 is shown as 11, and other sizes as the nearest preset. This is for the label
    // alone; h.font_px stays unchanged.
    const int size = h.font_px == 0 ? 11 : h.font_px;
    drawComboBox(t, drawText, font, l.sizeCombo,
                 fontSizePresetLabel(static_cast<unsigned>(nearestFontSizePreset(size))), true,
                 comboHighlighted(e, 52, l.sizeCombo));
    drawStyleToggleButton(t, font, drawText, l.bold, "b", h.text_bold, true, false, false);
    drawStyleToggleButton(t, font, drawText, l.italic, "i", h.text_italic, false, true, false);
    drawStyleToggleButton(t, font, drawText, l.underline, "u", h.text_underline, false, false, true);
    // The target numbers 27 and 28 must match those given to openColorTarget on a press, or the
    // wrong swatch shows as open. The combos' 51 and 52 are tied to editorEnumChoices in the same
    // way.
    drawSmallColorSwatch(t, l.textColour, h.text_color, isColorPickerOpenFor(e, 27));
    if (drawText) {
        drawText(tr("ui.editor.zones.hint.bg", "фон"), l.bgColour.left + 28.f, l.bgColour.top + 3.f, 11, label,
                 nullptr);
        drawText(tr("ui.editor.zones.hint.opacity", "opacity"), l.opacity.left, l.opacity.top - 14.f, 11, label,
                 nullptr);
    }
    drawSmallColorSwatch(t, l.bgColour, h.bg_color, isColorPickerOpenFor(e, 28));
    drawHintDialogField(t, font, drawText, e.hintOpacityField, l.opacity, e.hintFocus == 3, false);

    drawEditorButton(t, drawText, l.save, tr("ui.common.save", "Save"), kivaColour("subdialog.save_fill"), true);
    drawEditorButton(t, drawText, l.cancel, tr("ui.common.cancel", "Cancel"), kivaColour("subdialog.cancel_fill"),
                     true);
    drawEditorButton(t, drawText, l.clear, tr("ui.common.clear", "Clear"), kivaColour("editor.clear_button"), true);
}

// Returns whether the press is used up. On false the caller goes on with the same press, so with
// hit code 1 one click both closes the list and acts on the control beneath it.
bool pressOpenDropdown(KivaUiWindowSettingsEditor& e, float x, float y) {
    if (!e.dropdown.open) return false;
    const KivaListBoxHit hit = hitTestListBox(e.dropdown, x, y);
    switch (hit.code) {
        case 1:
            closeListBox(e.dropdown);
            e.dropdownOpenType = e.dropdownFocusType = 0;
            return false;
        case 2:
            // The focus values are copied before the list is closed and dropdownOpenType is
            // zeroed; copied afterwards, the focus type would be 0.
            e.dropdownFocusType = e.dropdownOpenType;
            e.dropdownFocusRect = e.dropdown.anchorRect;
            e.dropdownFocusIndex = e.dropdown.selected;
            closeListBox(e.dropdown);
            e.dropdownOpenType = 0;
            return true;
        case 3:
            return true;
        case 4:
            // A hit without a row picks nothing but still uses up the press, so it does not reach
            // the dialog behind the list.
            if (hit.row < 0) return true;
            finishPickerSelection(e, hit.row);
            return true;
        default:
            return false;
    }
}

// Returns false only when the dialog is closed. While it is open, each event is reported as
// handled, including those it ignores, so nothing behind the dialog reacts.
bool handleZoneHintDialogEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, float mx, float my,
                               const sf::FloatRect& area, const sf::Font* font) {
    if (!e.hintDialogOpen) return false;
    const KivaHintDialogLayout l = layoutZoneHintDialog(area);
    sf::FloatRect boxRect;
    // boxRect is filled only when box is not null, which is why the uses below test box first.
    KivaTextField* box = hintDialogFieldAt(e, l, e.hintFocus, boxRect);
    const bool multiLine = isMultiLineBox(e.hintFocus);
    const bool leftPress = event.kind == Kind::MouseButtonPressed && event.button == sf::Mouse::Left;

    if (e.dropdown.open) {
        if (leftPress && pressOpenDropdown(e, mx, my)) return true;
        if (event.kind == Kind::MouseWheel) {
            scrollListBoxByWheel(e.dropdown, event.wheelDelta, mx, my);
            return true;
        }
        if (event.kind == Kind::KeyPressed) {
            // Tested before the list sees the key, so Escape with a list open closes the hint
            // dialog rather than just the list. Keys the list does not take fall through to the
            // focused text box.
            if (event.key == sf::Keyboard::Escape) {
                closeHintDialog(e);
                return true;
            }
            const KivaListBoxHit hit = handleListBoxEvent(e.dropdown, event, mx, my);
            if (hit.code == 4 && hit.row >= 0) {
                finishPickerSelection(e, hit.row);
                return true;
            }
            if (hit.code == 3) return true;
        }
    }
    switch (event.kind) {
        case Kind::KeyPressed:
            if (event.key == sf::Keyboard::Escape) {
                closeHintDialog(e);
            } else if (box) {
                handleTextFieldKey(*box, event, multiLine, {}, boxRect.width - 8.f, kBoxTextSize, font);
            }
            return true;
        case Kind::TextEntered:
            if (box) typeIntoTextField(*box, event.unicode, {}, boxRect.width - 8.f, kBoxTextSize, font);
            return true;
        case Kind::MouseWheel:
            // Only the focused box scrolls, and only with the pointer over it; the wheel is
            // swallowed elsewhere.
            if (box && multiLine && boxRect.contains(mx, my))
                scrollTextFieldByWheel(*box, event.wheelDelta, boxRect, kBoxTextSize, font);
            return true;
        case Kind::MouseMoved:
            dragSubDialogBox(box, boxRect, mx, my, font);
            return true;
        case Kind::MouseButtonReleased:
            if (event.button == sf::Mouse::Left) {
                // All three drags are ended, wherever the pointer is, so no field keeps selecting
                // after the button is up.
                endTextFieldSelectDrag(e.hintRuField);
                endTextFieldSelectDrag(e.hintEnField);
                endTextFieldSelectDrag(e.hintOpacityField);
            }
            return true;
        default:
            break;
    }
    // Past this point there are only left presses. The rectangles are tested in turn and the first
    // that contains the pointer takes the press.
    if (!leftPress) return true;
    KivaUiZoneHint& h = e.hintWorking;
    if (l.save.contains(mx, my)) {
        saveZoneHintDialog(e);
    } else if (l.cancel.contains(mx, my)) {
        closeHintDialog(e);
    } else if (l.clear.contains(mx, my)) {
        resetHintDialog(e);
    } else if (l.fontCombo.contains(mx, my)) {
        editorEnumChoices(e, 51, l.fontCombo);
    } else if (l.sizeCombo.contains(mx, my)) {
        editorEnumChoices(e, 52, l.sizeCombo);
    } else if (pressStyleToggleButtons(l.bold, l.italic, l.underline, mx, my, h.text_bold, h.text_italic,
                                       h.text_underline)) {
        // The flag is flipped.
    } else if (l.textColour.contains(mx, my)) {
        openColorTarget(e, 27);
    } else if (l.bgColour.contains(mx, my)) {
        openColorTarget(e, 28);
    } else {
        // A press in a box moves the focus there and places the press relative to the box's
        // corner. A press on bare dialog or on the shade matches none, so the focus stays.
        for (int number = 1; number <= 3; ++number) {
            sf::FloatRect r;
            KivaTextField* field = hintDialogFieldAt(e, l, number, r);
            if (!field || !r.contains(mx, my)) continue;
            e.hintFocus = number;
            pressTextFieldAt(*field, mx - r.left, my - r.top, r.width, r.height, kBoxTextSize, font);
            break;
        }
    }
    return true;
}

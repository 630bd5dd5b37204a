/*
 * Asks for a spacing in pixels in a small box centred on the editor's area. Opening fills the one
 * text field from the editor's spacing value; Enter or OK hands over to applySpacing, while Escape
 * or Cancel just clears the open flag. All state lives in the editor object, and drawing and event
 * handling recompute the same layout from the area, so both must be given the same one.
 */
#include "tools/ui_editor/dialogs/spacing_dialog.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/zone_layout_ops.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <cmath>
#include <string>

namespace {

constexpr unsigned kFieldSize = 12;
// It is 8 less than the 232 width of the field in layoutSpacingDialog; a change to one calls for a
// change to the other.
constexpr float kFieldTextWidth = 224.f;

}  // namespace

// In an area of 800 by 600 at the origin the box stands at (270, 240). The Cancel button ends at
// 246 of 260, leaving the same margin of 14 as the field has.
KivaSpacingDialogLayout layoutSpacingDialog(const sf::FloatRect& area) {
    const float x = area.left + (area.width - 260.f) / 2.f;
    const float y = area.top + (area.height - 120.f) / 2.f;
    return {{x, y, 260.f, 120.f},
            {x + 14.f, y + 42.f, 232.f, 22.f},
            {x + 92.f, y + 82.f, 72.f, 24.f},
            {x + 174.f, y + 82.f, 72.f, 24.f}};
}

void openSpacingDialog(KivaUiWindowSettingsEditor& e, int op) {
    // Of all operation numbers only these two open the dialog; 13 means vertical and 14 does not.
    if (op != 13 && op != 14) return;
    // The pending field is committed first, before this dialog takes over the typing.
    commitEditorTextField(e);
    e.spacingVertical = op == 13;
    e.spacingDialogOpen = true;
    e.spacingField.contextMenu.open = false;
    e.spacingField.multiline = false;
    e.spacingField.wrap = false;
    // The field shows whole pixels, with halves rounded away from zero, so 2.5 appears as 3; the
    // stored value itself is not changed here.
    setTextFieldText(e.spacingField, std::to_string(static_cast<long long>(std::lround(e.spacingValue))));
}

void drawSpacingDialog(KivaUiWindowSettingsEditor& e, sf::RenderTarget& t, const KivaDrawTextFn& drawText,
                       const sf::FloatRect& area, const sf::Font* font) {
    if (!e.spacingDialogOpen) return;
    const KivaSpacingDialogLayout l = layoutSpacingDialog(area);
    drawRect(t, l.dialog, kivaColour("subdialog.box"), kivaColour("subdialog.outline"));
    if (drawText)
        drawText(tr("ui.editor.zones.space.dialog_title", "Spacing (px)"), l.dialog.left + 14.f, l.dialog.top + 12.f,
                 13, kivaColour("subdialog.title"), nullptr);
    drawRect(t, l.field, kivaColour("subdialog.field"), kivaColour("subdialog.field_outline"));
    drawTextField(e.spacingField, t, l.field, true, kFieldSize, font, drawText, e.caretClock.elapsedSeconds(), false,
                  {}, sf::Color::Transparent);
    drawEditorButton(t, drawText, l.ok, tr("ui.common.ok", "OK"), kivaColour("subdialog.ok"), true);
    drawEditorButton(t, drawText, l.cancel, tr("ui.common.cancel", "Cancel"), kivaColour("subdialog.cancel"), true);
}

bool handleSpacingDialogEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, float mouseX, float mouseY,
                              const sf::FloatRect& area, const sf::Font* font) {
    if (!e.spacingDialogOpen) return false;
    const KivaSpacingDialogLayout l = layoutSpacingDialog(area);
    switch (event.kind) {
        case KivaInputKind::KeyPressed:
            if (event.key == sf::Keyboard::Escape) {
                e.spacingDialogOpen = false;
                return true;
            }
            if (event.key == sf::Keyboard::Enter) {
                applySpacing(e, true);
                return true;
            }
            // The field's own answer is passed on, so a key or character it does not take is
            // reported as unhandled, unlike the mouse events below.
            return handleTextFieldKey(e.spacingField, event, false, decimalCharFilter, kFieldTextWidth, kFieldSize,
                                      font);
        case KivaInputKind::TextEntered:
            return typeIntoTextField(e.spacingField, event.unicode, decimalCharFilter, kFieldTextWidth, kFieldSize,
                                     font);
        case KivaInputKind::MouseButtonPressed:
            // Other buttons, and left presses that hit none of the three parts, are swallowed
            // without effect, so a press beside the box does not close it.
            if (event.button != sf::Mouse::Left) return true;
            if (l.ok.contains(mouseX, mouseY))
                applySpacing(e, true);
            else if (l.cancel.contains(mouseX, mouseY))
                e.spacingDialogOpen = false;
            else if (l.field.contains(mouseX, mouseY))
                placeCaretAtPoint(e.spacingField, mouseX - l.field.left, mouseY - l.field.top, l.field.width,
                                  l.field.height, kFieldSize, font);
            return true;
        default:
            return true;
    }
}

/*
 * Lays out, draws and runs the modal dialog that edits one text in each interface language, with
 * one column of boxes or, in the ON/OFF view, two columns side by side. Drawing and event handling
 * both rebuild the rectangles through layoutOf from the same editor state, so what is pressed
 * matches what was drawn as long as both get the same area. Focus is a pair of column and row kept
 * in the editor; the active box and its rectangle are looked up from it for each event. Edits stay
 * in the dialog's own field lists and styles until applyTranslationsDialog is called, while
 * resetTranslationsDialog is the way out for Escape and Cancel. translatableTextOf and
 * hasMissingTranslation work on the window and zone definitions themselves and do not need the
 * dialog to be open.
 */
#include "tools/ui_editor/languages/translations_dialog.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/dialogs/hint_dialog.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/languages/language_scan.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/fonts.hpp"
#include "widgets/list_box.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/tooltip.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>

namespace {

using Kind = KivaInputKind;

// Used for drawing-independent text work too: presses, typing and key moves pass this size so that
// caret positions are measured with one and the same text size.
constexpr unsigned kBoxTextSize = 12;

// Splits one column of width cw into the controls of a look. The fixed parts and gaps take 156, so
// the font combo gets the rest and the swatch ends exactly at c + cw. With cw = 252 the combo is
// 96 wide, and the swatch runs from c + 228 to c + 252.
KivaLabelStyleRects styleRects(float c, float sy, float cw) {
    const float fw = cw - 156.f;
    KivaLabelStyleRects r;
    r.size = {c, sy, 40.f, 22.f};
    r.font = {c + 44.f, sy, fw, 22.f};
    r.bold = {c + 48.f + fw, sy, 24.f, 22.f};
    r.italic = {c + 48.f + fw + 28.f, sy, 24.f, 22.f};
    r.underline = {c + 48.f + fw + 56.f, sy, 24.f, 22.f};
    r.swatch = {c + 48.f + fw + 84.f, sy, 24.f, 22.f};
    return r;
}

// Column 1 is the OFF boxes; any other value falls to the ON list, which also serves as the single
// column when there is no ON/OFF view.
std::vector<KivaTextField>& focusedColumn(KivaUiWindowSettingsEditor& e) {
    return e.translationFocusColumn == 1 ? e.translationOffFields : e.translationOnFields;
}

// The layout makes at least one row even without languages, and the field lists are filled
// elsewhere, so the two sizes may differ. Taking the smaller one keeps the index loops in
// drawColumn and pressColumn inside both lists.
int boxCount(const std::vector<KivaTextField>& fields, const std::vector<sf::FloatRect>& rows) {
    return static_cast<int>(std::min(fields.size(), rows.size()));
}

KivaTranslationsLayout layoutOf(const KivaUiWindowSettingsEditor& e, const sf::FloatRect& area) {
    return layoutTranslationsDialog(area, static_cast<int>(e.interfaceLanguages.size()), e.translationOnOff,
                                    e.translationStyleRows);
}

// The empty string is static because the function returns a reference; a local string would be
// gone by the time the caller reads it.
const std::string& languageCodeAt(const KivaUiWindowSettingsEditor& e, std::size_t i) {
    static const std::string none;
    return i < e.interfaceLanguages.size() ? e.interfaceLanguages[i].code : none;
}

// One column's boxes; `column` 0 the single or ON column, 1 the OFF column.
void drawColumn(KivaUiWindowSettingsEditor& e, sf::RenderTarget& t, const KivaDrawTextFn& drawText,
                const sf::Font* font, std::vector<KivaTextField>& fields, const std::vector<sf::FloatRect>& rows,
                int column, float codeX) {
    // Walks only the rows that have both a field and a rectangle. A row counts as differing just
    // in the ON/OFF view, and then both of its boxes change colour, since each column asks the
    // same translationRowDiffers.
    const int count = boxCount(fields, rows);
    for (int i = 0; i < count; ++i) {
        const sf::FloatRect& r = rows[static_cast<std::size_t>(i)];
        const bool focused = e.translationFocusColumn == column && e.translationFocusLanguage == i;
        const bool differs = e.translationOnOff && translationRowDiffers(e, i);
        // The single column has a wide margin and puts the language code at codeX. In the ON/OFF
        // view codeX is ignored and the code goes 36 left of its own box, so each column carries
        // its own codes.
        const float x = column == 0 && !e.translationOnOff ? codeX : r.left - 36.f;
        if (drawText)
            drawText(languageCodeAt(e, static_cast<std::size_t>(i)), x, r.top + 4.f, 12,
                     differs ? kivaColour("editor.language.differs_label") : kivaColour("dialog.label"), nullptr);
        // Difference picks the colour pair first and focus then picks within it, so a focused box
        // in a differing row still shows both facts.
        const sf::Color fill = differs ? kivaColour("editor.language.differs_fill") : kivaColour("subdialog.box_fill");
        const sf::Color outline =
            differs ? (focused ? kivaColour("editor.language.differs_focused")
                               : kivaColour("editor.language.differs_outline"))
                    : (focused ? kivaColour("subdialog.box_focused_outline") : kivaColour("subdialog.box_outline"));
        drawSubDialogTextBox(t, font, drawText, fields[static_cast<std::size_t>(i)], r, focused, false, fill, outline);
    }
}

void drawCopyButton(sf::RenderTarget& t, const KivaDrawTextFn& drawText, const sf::FloatRect& r,
                    const std::string& label, bool differ) {
    // When the columns are equal the button gets an empty draw function, so its normal label is
    // left out and the dimmed one below takes its place. The size argument stays the same, so the
    // button does not move when the columns start to differ.
    drawEditorButton(t, differ ? drawText : KivaDrawTextFn{}, r, label,
                     differ ? kivaColour("inspector.action") : kivaColour("editor.language.same_button"), true);
    // The grey look: the label in a dimmed colour, drawn once.
    if (!differ && drawText)
        drawText(label, r.left + 6.f, r.top + 5.f, 12, kivaColour("editor.language.same_text"), nullptr);
}

// Presses on a column's rows: focus and place the caret.
bool pressColumn(KivaUiWindowSettingsEditor& e, std::vector<KivaTextField>& fields,
                 const std::vector<sf::FloatRect>& rows, int column, float mx, float my, const sf::Font* font) {
    // Takes the first row under the pointer, moves the focus there and hands the press to the
    // field in coordinates relative to its box. Returns false without touching the focus when no
    // row is hit, which lets the caller try the other column.
    const int count = boxCount(fields, rows);
    for (int i = 0; i < count; ++i) {
        const sf::FloatRect& r = rows[static_cast<std::size_t>(i)];
        if (!r.contains(mx, my)) continue;
        e.translationFocusColumn = column;
        e.translationFocusLanguage = i;
        pressTextFieldAt(fields[static_cast<std::size_t>(i)], mx - r.left, my - r.top, r.width, r.height, kBoxTextSize,
                         font);
        return true;
    }
    return false;
}

void focusNextBox(KivaUiWindowSettingsEditor& e) {
    // Numbers the boxes of both columns in one run, ON rows first, and steps by one with wrapping.
    // With 3 languages, column 0 row 2 gives k = 3, which is column 1 row 0; column 1 row 2 gives
    // 6 % 6 = 0, back at the first ON box.
    if (e.translationOnOff) {
        const int g = static_cast<int>(e.interfaceLanguages.size());
        if (g <= 0) return;
        // A row of -1 means no focus; it is raised to 0 so that the sum cannot land in the
        // previous column.
        const int k = (g * e.translationFocusColumn + std::max(e.translationFocusLanguage, 0) + 1) % (2 * g);
        e.translationFocusColumn = k / g;
        e.translationFocusLanguage = k % g;
        return;
    }
    // In the single view a focus of -1 moves to row 0, and the last row wraps to the first. The
    // count guard also prevents a remainder by zero.
    const int count = static_cast<int>(e.translationOnFields.size());
    if (count > 0) e.translationFocusLanguage = (e.translationFocusLanguage + 1) % count;
}

}  // namespace

// Returns a pointer into the editor's working data, so writing through it edits the window or zone
// directly. Target 1 is answered before the zone lookup and therefore works with no zone selected.
// On a null result `plain` is not written, so callers should test the return value first.
KivaLocalizedText* translatableTextOf(KivaUiWindowSettingsEditor& e, int target, std::string** plain) {
    std::string* unused = nullptr;
    // Binds to the caller's pointer or to a local dummy, so the cases below can assign the plain
    // text without checking each time whether it was asked for.
    std::string*& text = plain ? *plain : unused;
    if (target == 1) {
        text = &e.workingWindow.display_name;
        return &e.workingWindow.display_name_texts;
    }
    KivaUiZoneDefinition* z = selectedZoneDef(e);
    if (!z) return nullptr;
    switch (target) {
        case 2:
            text = &z->display_name;
            return &z->display_name_texts;
        case 3: {
            // A toggle zone keeps its labels in the styles of its two states, and editingOnState
            // chooses which of them is meant. Other kinds have a single label on the zone itself.
            if (!zoneKindIs(z->kind, KivaZoneKindTrait::toggle)) {
                text = &z->label;
                return &z->label_texts;
            }
            KivaUiStateStyle& state = e.editingOnState ? z->on.style : z->off.style;
            text = &state.label;
            return &state.label_texts;
        }
        case 4:
            text = &z->team_leader_prefix;
            return &z->team_leader_prefix_texts;
        default:
            return nullptr;
    }
}

bool hasMissingTranslation(KivaUiWindowSettingsEditor& e, int target) {
    // With no interface languages the search finds nothing, so no text is reported as missing.
    const auto missingIn = [&](const KivaLocalizedText& text) {
        return std::any_of(e.interfaceLanguages.begin(), e.interfaceLanguages.end(),
                           [&](const KivaInterfaceLanguage& l) { return localizedTextForCode(text, l.code).empty(); });
    };
    const KivaUiZoneDefinition* zone = selectedZoneDef(e);
    // The two-state label is checked here and not through translatableTextOf, because that returns
    // just the state being edited and would overlook a gap in the other one.
    if (target == 3 && zone && zoneKindIs(zone->kind, KivaZoneKindTrait::toggle))
        return missingIn(zone->on.style.label_texts) || missingIn(zone->off.style.label_texts);
    const KivaLocalizedText* text = translatableTextOf(e, target);
    // A target without a text, such as a zone text with no zone selected, counts as having nothing
    // missing.
    return text && missingIn(*text);
}

KivaTranslationsLayout layoutTranslationsDialog(const sf::FloatRect& area, int languageCount, bool onOff,
                                                bool styleRows) {
    KivaTranslationsLayout l;
    // At least one row is laid out, and the height is reckoned for at least two. Five languages
    // without the ON/OFF view give a row height of 150 and a dialog of 520 x 280.
    const int n = std::max(languageCount, 1);
    const float rowsHeight = static_cast<float>(std::max(n, 2) * 30);
    float w = 520.f, h = rowsHeight + 130.f;
    if (onOff) {
        // The two-column dialog follows the area's width within limits: an area of 800 gives 760,
        // one of 1280 stops at 920. Below 680 the width stays 640, so in an area narrower than 640
        // the centred dialog sticks out on both sides.
        w = std::clamp(area.width - 40.f, 640.f, 920.f);
        // The style rows add 46 to the height. Their room is made here, while their rectangles are
        // set further down whether or not they are shown, so users must check styleRows before
        // drawing or testing them.
        h = rowsHeight + 150.f + (styleRows ? 46.f : 0.f);
    }
    const float x = area.left + (area.width - w) / 2.f, y = area.top + (area.height - h) / 2.f;
    l.dialog = {x, y, w, h};
    if (!onOff) {
        for (int i = 0; i < n; ++i) l.rows.push_back({x + 80.f, y + 52.f + 30.f * static_cast<float>(i), 424.f, 24.f});
    } else {
        // Each half keeps 50 on the left for the language code and 18 on the right. With w = 920 a
        // box is 392 wide; the ON boxes end at mid - 18 and the OFF boxes at the dialog's right
        // edge - 18.
        const float mid = x + w / 2.f, cw = w / 2.f - 68.f;
        for (int i = 0; i < n; ++i) {
            const float ry = y + 72.f + 30.f * static_cast<float>(i);
            l.rows.push_back({x + 50.f, ry, cw, 24.f});
            l.offRows.push_back({mid + 50.f, ry, cw, 24.f});
        }
        l.copyOnToOff = {mid - 132.f, y + 40.f, 118.f, 22.f};
        l.copyOffToOn = {mid + 62.f, y + 40.f, 118.f, 22.f};
        // The last box ends at y + 66 + 30n, so the style row starts 16 below it. That gap holds
        // the small caption that drawLabelStyleRow puts 13 above the size button.
        const float sy = y + 82.f + 30.f * static_cast<float>(n);
        l.onStyle = styleRects(x + 50.f, sy, cw);
        l.offStyle = styleRects(mid + 50.f, sy, cw);
    }
    l.save = {x + w - 190.f, y + h - 40.f, 84.f, 26.f};
    l.cancel = {x + w - 96.f, y + h - 40.f, 84.f, 26.f};
    return l;
}

bool translationRowDiffers(const KivaUiWindowSettingsEditor& e, int row) {
    const auto i = static_cast<std::size_t>(row);
    if (row < 0) return false;
    const bool hasOn = i < e.translationOnFields.size(), hasOff = i < e.translationOffFields.size();
    // One box without its partner counts as a difference, while a row beyond both lists does not.
    if (!hasOn || !hasOff) return hasOn != hasOff;
    return e.translationOnFields[i].text != e.translationOffFields[i].text;
}

bool translationColumnsDiffer(const KivaUiWindowSettingsEditor& e) {
    // The longer list sets the count, so columns of unequal length differ even if all their shared
    // rows agree. The result decides whether the copy buttons look active, show tooltips and
    // accept presses.
    const std::size_t rows = std::max(e.translationOnFields.size(), e.translationOffFields.size());
    for (std::size_t i = 0; i < rows; ++i)
        if (translationRowDiffers(e, static_cast<int>(i))) return true;
    return false;
}

void copyTranslationColumn(KivaUiWindowSettingsEditor& e, bool onToOff) {
    if (!e.translationOnOff) return;
    const std::vector<KivaTextField>& from = onToOff ? e.translationOnFields : e.translationOffFields;
    std::vector<KivaTextField>& to = onToOff ? e.translationOffFields : e.translationOnFields;
    // Copies just the rows both columns have; surplus boxes in the longer list keep their text.
    // Going through setTextFieldText, instead of assigning the whole field, avoids carrying over
    // the source box's other editing state.
    const std::size_t rows = std::min(from.size(), to.size());
    for (std::size_t i = 0; i < rows; ++i) setTextFieldText(to[i], from[i].text);
}

// The pointer refers to an element of the field list and is valid only until that list is resized
// or cleared, so fetch it anew for each event.
KivaTextField* activeTranslationField(KivaUiWindowSettingsEditor& e) {
    std::vector<KivaTextField>& column = focusedColumn(e);
    const int row = e.translationFocusLanguage;
    if (row < 0 || row >= static_cast<int>(column.size())) return nullptr;
    return &column[static_cast<std::size_t>(row)];
}

sf::FloatRect activeTranslationRowRect(const KivaUiWindowSettingsEditor& e, const KivaTranslationsLayout& l) {
    const std::vector<sf::FloatRect>& rows = e.translationFocusColumn == 1 ? l.offRows : l.rows;
    const int row = e.translationFocusLanguage;
    // An empty rectangle stands for no active row, matching the null from activeTranslationField.
    if (row < 0 || row >= static_cast<int>(rows.size())) return {};
    return rows[static_cast<std::size_t>(row)];
}

std::string nextFontId(const std::string& id) {
    const auto& table = uiFontTable();
    if (table.empty()) return id;
    // Steps through the font table and wraps at its end: with 3 fonts, index 2 gives (2 + 1) % 3 =
    // 0. The table must not be empty here, since the remainder would divide by zero.
    const std::size_t next = (static_cast<std::size_t>(fontIndexOf(id)) + 1) % table.size();
    return table[next].id;
}

// Draws one look without changing it. The colour target must be the number that pressLabelStyleRow
// opens for the same look, otherwise the swatch would not show its picker as open.
void drawLabelStyleRow(KivaUiWindowSettingsEditor& e, sf::RenderTarget& t, const KivaDrawTextFn& drawText,
                       const sf::Font* font, const KivaUiTextStyle& look, const KivaLabelStyleRects& r,
                       int colourTarget) {
    if (drawText)
        drawText(tr("ui.editor.zones.field.font_id", "font"), r.size.left, r.size.top - 13.f, 11,
                 kivaColour("dialog.label"), nullptr);
    drawEditorButton(t, drawText, r.size,
                     fontSizePresetLabel(static_cast<unsigned>(nearestFontSizePreset(look.font_px))),
                     kivaColour("editor.language.switch"), true);
    drawComboBox(t, drawText, font, r.font, fontLabelOf(look.font_id), true, false);
    drawStyleToggleButton(t, font, drawText, r.bold, "b", look.bold, true, false, false);
    drawStyleToggleButton(t, font, drawText, r.italic, "i", look.italic, false, true, false);
    drawStyleToggleButton(t, font, drawText, r.underline, "u", look.underline, false, false, true);
    drawSmallColorSwatch(t, r.swatch, look.text_color, isColorPickerOpenFor(e, colourTarget));
}

bool pressLabelStyleRow(KivaUiWindowSettingsEditor& e, KivaUiTextStyle& look, const KivaLabelStyleRects& r,
                        int colourTarget, float x, float y) {
    // The controls are tried from left to right and the look is changed in place. False means that
    // the press hit none of them, so the caller can go on to the next look.
    if (r.size.contains(x, y)) {
        // An unset size of 0 is treated as 14 before the nearest preset is sought. The press then
        // moves one preset on, and the remainder brings the last preset back to the first.
        const int nearest = nearestFontSizePreset(look.font_px == 0 ? 14 : look.font_px);
        const int index = fontSizePresetIndex(static_cast<unsigned>(nearest));
        look.font_px = static_cast<int>(fontSizePresetAt((index + 1) % fontSizePresetCount()));
    } else if (r.font.contains(x, y)) {
        // The font control is drawn as a combo box, but a press opens no list; it goes straight to
        // the next font.
        look.font_id = nextFontId(look.font_id);
    } else if (pressStyleToggleButtons(r.bold, r.italic, r.underline, x, y, look.bold, look.italic, look.underline)) {
        return true;
    } else if (r.swatch.contains(x, y)) {
        openColorTarget(e, colourTarget);
    } else {
        return false;
    }
    return true;
}

void drawTranslationsDialog(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const KivaDrawTextFn& drawText,
                            const sf::FloatRect& area, const sf::Font* font) {
    if (!e.translationOpen) return;
    const KivaTranslationsLayout l = layoutOf(e, area);
    const float x = l.dialog.left, y = l.dialog.top;
    // The shade covers the whole area first, so the dialog's box and contents must be drawn after
    // it to stay bright.
    drawRect(t, area, kivaColour("subdialog.shade"), sf::Color::Transparent);
    drawRect(t, l.dialog, kivaColour("dialog.box"), kivaColour("dialog.outline"));
    if (drawText)
        drawText(tr("ui.editor.translation.title", "Переводы"), x + 14.f, y + 12.f, 14, kivaColour("subdialog.heading"),
                 nullptr);
    if (!e.translationOnOff) {
        drawColumn(e, t, drawText, font, e.translationOnFields, l.rows, 0, x + 18.f);
    } else {
        const float mid = x + l.dialog.width / 2.f;
        if (drawText) {
            drawText(onOffWord(true), x + 14.f, y + 42.f, 13, kivaColour("editor.language.switch_text"), nullptr);
            drawText(onOffWord(false), mid + 14.f, y + 42.f, 13, kivaColour("editor.language.switch_text"), nullptr);
        }
        // Computed once so that both buttons and the tooltips agree within the frame. The event
        // handler applies the same test, which keeps a greyed button from acting.
        const bool differ = translationColumnsDiffer(e);
        const std::string onToOff = tr("ui.editor.translation.copy_on_to_off", "Copy >>");
        const std::string offToOn = tr("ui.editor.translation.copy_off_to_on", "<< Copy");
        drawCopyButton(t, drawText, l.copyOnToOff, onToOff, differ);
        drawCopyButton(t, drawText, l.copyOffToOn, offToOn, differ);
        drawColumn(e, t, drawText, font, e.translationOnFields, l.rows, 0, x + 18.f);
        drawColumn(e, t, drawText, font, e.translationOffFields, l.offRows, 1, x + 18.f);
        if (e.translationStyleRows) {
            drawLabelStyleRow(e, t, drawText, font, e.translationOnStyle, l.onStyle, 35);
            drawLabelStyleRow(e, t, drawText, font, e.translationOffStyle, l.offStyle, 36);
        }
        if (differ) {
            const sf::Vector2i m = logicalMousePosition(t);
            const float mx = static_cast<float>(m.x), my = static_cast<float>(m.y);
            if (l.copyOnToOff.contains(mx, my))
                drawTooltipText(t, drawText, mx, my,
                                tr("ui.editor.translation.hint_copy_on_to_off", "Copy all ON translations into OFF"),
                                360.f);
            else if (l.copyOffToOn.contains(mx, my))
                drawTooltipText(t, drawText, mx, my,
                                tr("ui.editor.translation.hint_copy_off_to_on", "Copy all OFF translations into ON"),
                                360.f);
        }
    }
    drawEditorButton(t, drawText, l.save, tr("ui.common.save", "Save"), kivaColour("subdialog.save_fill"), true);
    drawEditorButton(t, drawText, l.cancel, tr("ui.common.cancel", "Cancel"), kivaColour("subdialog.cancel_fill"),
                     true);
}

bool handleTranslationsDialogEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, float mx, float my,
                                   const sf::FloatRect& area, const sf::Font* font) {
    if (!e.translationOpen) return false;
    const KivaTranslationsLayout l = layoutOf(e, area);
    // Gives the first box the focus on the first event after opening, so typing works without a
    // click. An empty column leaves the focus unset and the active box null.
    if (e.translationFocusLanguage < 0 && !focusedColumn(e).empty()) e.translationFocusLanguage = 0;
    // Looked up before the event is handled. The branches that apply or reset the dialog return
    // without using this pointer again, which matters because the field lists may change there.
    KivaTextField* box = activeTranslationField(e);
    const sf::FloatRect boxRect = activeTranslationRowRect(e, l);
    switch (event.kind) {
        case Kind::KeyPressed:
            // Escape, Enter and Tab are taken by the dialog before the field sees them; other keys
            // reach the active box, if there is one.
            if (event.key == sf::Keyboard::Escape)
                resetTranslationsDialog(e);
            else if (event.key == sf::Keyboard::Enter)
                applyTranslationsDialog(e);
            else if (event.key == sf::Keyboard::Tab)
                focusNextBox(e);
            else if (box)
                handleTextFieldKey(*box, event, false, {}, boxRect.width - 8.f, kBoxTextSize, font);
            return true;
        case Kind::TextEntered:
            // Tab moves the focus; its character is not text.
            if (box && event.unicode != '\t')
                typeIntoTextField(*box, event.unicode, {}, boxRect.width - 8.f, kBoxTextSize, font);
            return true;
        case Kind::MouseMoved:
            dragSubDialogBox(box, boxRect, mx, my, font);
            return true;
        case Kind::MouseButtonReleased:
            if (event.button == sf::Mouse::Left) {
                // Ends the selection drag in both columns and not just in the active box, since
                // Tab can move the focus while the button is still held.
                for (KivaTextField& f : e.translationOnFields) endTextFieldSelectDrag(f);
                for (KivaTextField& f : e.translationOffFields) endTextFieldSelectDrag(f);
            }
            return true;
        case Kind::MouseButtonPressed:
            break;
        default:
            // Kinds not handled above are still reported as taken, so nothing reaches the editor
            // beneath while the dialog is open.
            return true;
    }
    if (event.button != sf::Mouse::Left) return true;
    if (l.save.contains(mx, my)) {
        applyTranslationsDialog(e);
        return true;
    }
    if (l.cancel.contains(mx, my)) {
        resetTranslationsDialog(e);
        return true;
    }
    // With equal columns the copy buttons are skipped. The press then falls through to the
    // controls below and is taken without any effect.
    if (e.translationOnOff && translationColumnsDiffer(e)) {
        if (l.copyOnToOff.contains(mx, my)) {
            copyTranslationColumn(e, true);
            return true;
        }
        if (l.copyOffToOn.contains(mx, my)) {
            copyTranslationColumn(e, false);
            return true;
        }
    }
    if (e.translationOnOff && e.translationStyleRows) {
        // The two looks are tested in turn, with the same colour targets 35 and 36 that the
        // drawing uses for their swatches.
        if (pressLabelStyleRow(e, e.translationOnStyle, l.onStyle, 35, mx, my)) return true;
        if (pressLabelStyleRow(e, e.translationOffStyle, l.offStyle, 36, mx, my)) return true;
    }
    if (pressColumn(e, e.translationOnFields, l.rows, 0, mx, my, font)) return true;
    // The result is not needed: a press that misses everything is taken as well.
    if (e.translationOnOff) pressColumn(e, e.translationOffFields, l.offRows, 1, mx, my, font);
    return true;
}

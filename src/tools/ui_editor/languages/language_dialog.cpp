/*
 * Runs the dialog that edits one text in each selected language, either a system key of the .lang
 * files or an interface row of the profile. An opener records the cell in the editor state, then
 * startFields makes one text field per selected code and remembers the opening texts. Drawing and
 * events both take their rectangles from layoutCellDialog, so presses land on what is shown. Save
 * goes through commitCellEdit, which stores only the fields that were changed, and endCellEdit
 * resets the state. Fields and selectedCodes pair up by index, so the codes must keep their order
 * meanwhile.
 */
#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "ui/runtime/profile_io.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/widget_text.hpp"

#include <SFML/Window/Mouse.hpp>

#include <algorithm>

namespace {

std::string langWriteFailed() {
    return tr("ui.editor.errors.write_lang_failed", "failed to write language file (.lang)");
}

// The right and bottom edges are outside: with left 10 and width 80, x = 10 hits and x = 90 does
// not.
bool inside(const sf::FloatRect& r, float x, float y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// Reads editMultiline, so the openers must set it before they call this. The texts are kept twice:
// in the fields for editing, and in editOpenedTexts as the baseline that changedFields compares
// with.
void startFields(KivaUiLanguageEditor& editor, const std::vector<std::string>& texts) {
    editor.editOpenedTexts = texts;
    editor.editFields.clear();
    for (const std::string& text : texts) {
        KivaTextField field = initTextField();
        field.multiline = editor.editMultiline;
        field.wrap = editor.editMultiline;
        setTextFieldText(field, text);
        editor.editFields.push_back(std::move(field));
    }
    editor.focusedEditField = 0;
    editor.cellDialogOpen = true;
    editor.writeError.clear();
}

// The texts of the edited cell as they are stored, one per selected code.
std::vector<std::string> storedCellTexts(KivaUiLanguageEditor& editor) {
    std::vector<std::string> texts;
    for (const std::string& code : editor.selectedCodes)
        texts.push_back(editor.editKind == KivaUiLangCellKind::system
                            ? langValueForCode(editor, editor.editKey, code)
                            : interfaceRowTranslation(editor, editor.editRow, code));
    return texts;
}

// The fields whose text the designer changed: only their languages are written.
std::vector<std::size_t> changedFields(const KivaUiLanguageEditor& editor) {
    std::vector<std::size_t> changed;
    // Callers use these indices on both lists, so the count stops at the shorter one. A field that
    // was emptied counts as changed, and its empty text is then passed on to be written.
    const std::size_t count = std::min(editor.editFields.size(), editor.selectedCodes.size());
    for (std::size_t i = 0; i < count; ++i)
        if (i >= editor.editOpenedTexts.size() || editor.editFields[i].text != editor.editOpenedTexts[i])
            changed.push_back(i);
    return changed;
}

// The files of the changed languages that changed on disk since they were
// read, named; empty when none did. They are read again, so a second Save
// writes over them as asked.
std::string filesChangedOnDisk(KivaUiLanguageEditor& editor, const std::vector<std::size_t>& changed) {
    std::string names;
    for (std::size_t i : changed)
        for (const std::filesystem::path& file : rereadLangFilesChangedOnDisk(editor, editor.selectedCodes[i]))
            names += (names.empty() ? "" : ", ") + file.filename().string();
    return names;
}

// Leaves 8 pixels of the box free, so a 336 wide field gives 328 for text. Typing, keys and held
// keys all pass this same width.
float fieldTextWidth(const sf::FloatRect& r) { return std::max(r.width - 8.f, 8.f); }

// A single-line field refuses carriage return and line feed as typed characters, while a
// multi-line one takes both.
KivaCharFilter typingFilter(bool multiline) {
    return [multiline](std::uint32_t c) { return multiline || (c != '\r' && c != '\n'); };
}

bool acceptAll(std::uint32_t) { return true; }

}  // namespace

// With a 1280 by 720 screen and two single-line fields, the pitch is 50, the field width (1280 -
// 272) / 3 = 336, and the box 368 by 182 at 456, 269. The buttons then start at 548, 638 and 728
// on y = 415, and Cancel ends 16 short of the box's right edge. The 260 floor on the width is the
// three buttons with their gaps, so they keep that margin on narrow screens too.
KivaUiLangCellDialogLayout layoutCellDialog(const sf::FloatRect& s, std::size_t fields, bool multiline) {
    KivaUiLangCellDialogLayout l;
    l.fieldHeight = multiline ? 48.f : 24.f;
    l.pitch = l.fieldHeight + 26.f;
    l.fieldWidth = std::max(std::max(s.width - 272.f, 180.f) / 3.f, 120.f);
    const float width = std::max(260.f, l.fieldWidth) + 32.f;
    const float height = static_cast<float>(fields) * l.pitch + 82.f;
    l.box = {s.left + (s.width - width) / 2.f, s.top + (s.height - height) / 2.f, width, height};
    const float by = l.box.top + l.box.height - 36.f;
    const float bx = l.box.left + l.box.width - 276.f;
    l.save = {bx, by, 80.f, 24.f};
    l.clear = {bx + 90.f, by, 80.f, 24.f};
    l.cancel = {bx + 180.f, by, 80.f, 24.f};
    return l;
}

// The first field starts 50 below the box top, under the title and its own code label. The last
// one ends 22 above the buttons, which leaves the strip where drawCellDialog puts the error line.
sf::FloatRect cellFieldRect(const KivaUiLangCellDialogLayout& l, std::size_t index) {
    return {l.box.left + 16.f, l.box.top + 50.f + static_cast<float>(index) * l.pitch, l.fieldWidth, l.fieldHeight};
}

// A row outside the list is ignored and leaves the state untouched. Kind and row must be set
// before storedCellTexts, which reads them to find the cell. Only the "hint" field gets multi-line
// editing.
void openInterfaceCellEditor(KivaUiLanguageEditor& editor, int row) {
    if (row < 0 || row >= static_cast<int>(editor.interfaceRows.size())) return;
    editor.editKind = KivaUiLangCellKind::interface;
    editor.editRow = row;
    editor.editMultiline = editor.interfaceRows[static_cast<std::size_t>(row)].field == "hint";
    startFields(editor, storedCellTexts(editor));
}

// With counterpart set, the dialog edits the other half of the pair: the control's key from a hint
// row, or the hint's key from a control row. Every check comes before the first assignment, so a
// refused call changes nothing.
void openSystemCellEditor(KivaUiLanguageEditor& editor, int row, bool counterpart) {
    if (row < 0 || row >= static_cast<int>(editor.systemRows.size())) return;
    const KivaUiSystemLangRow& r = editor.systemRows[static_cast<std::size_t>(row)];
    if (counterpart && !hasCounterpartKey(r)) return;
    const std::string key = counterpart ? (r.isHint ? r.controlKey : r.hintKey) : r.key;
    if (key.empty()) return;
    editor.editKey = key;
    editor.editRow = row;
    editor.editKind = KivaUiLangCellKind::system;
    editor.editMultiline = key.find(".hint.") != std::string::npos;
    startFields(editor, storedCellTexts(editor));
}

// Compares with what the cell stores now, whereas changedFields compares with the texts at
// opening. A field with no stored text beside it counts as a change.
bool cellEditChanged(KivaUiLanguageEditor& editor) {
    if (!editor.cellDialogOpen) return false;
    const std::vector<std::string> stored = storedCellTexts(editor);
    for (std::size_t i = 0; i < editor.editFields.size(); ++i)
        if (i >= stored.size() || editor.editFields[i].text != stored[i]) return true;
    return false;
}

// Returns true when the dialog has closed, which includes a call with no row being edited, and
// false when it stays open with writeError set.
bool commitCellEdit(KivaUiLanguageEditor& editor) {
    if (editor.editRow < 0) {
        endCellEdit(editor);
        return true;
    }
    const std::vector<std::size_t> changed = changedFields(editor);
    if (editor.editKind == KivaUiLangCellKind::system) {
        // A file edited outside since it was read is not written over unasked.
        if (const std::string moved = filesChangedOnDisk(editor, changed); !moved.empty()) {
            // Returning without endCellEdit keeps the fields and their opening texts, so the next
            // Save works out the same changes again.
            editor.writeError =
                moved + " " + tr("ui.editor.lang.changed_on_disk", "изменён на диске: сохранить поверх?");
            return false;
        }
        bool written = true;
        // The write stands before "&& written" so that one failed language does not keep the
        // remaining ones from being written.
        for (std::size_t i : changed)
            written = writeLangKeyForCode(editor, editor.editKey, editor.selectedCodes[i], editor.editFields[i].text) &&
                      written;
        // Done before the failure check, because some languages may have been written even when
        // another one failed.
        applySystemLanguages(editor);
        refilterRows(editor);
        if (!written) {
            // The typed texts stay so that the user can retry or cancel.
            editor.writeError = langWriteFailed();
            return false;
        }
    } else if (editor.editKind == KivaUiLangCellKind::interface) {
        for (std::size_t i : changed)
            setInterfaceRowTranslation(editor, editor.editRow, editor.selectedCodes[i], editor.editFields[i].text);
        // One reload after the loop serves all changed languages. Without a change, or without a
        // runtime, the profile is neither reloaded nor marked as edited.
        if (editor.runtime && !changed.empty()) {
            reloadWindowsFromProfile(*editor.runtime, true);
            editor.profileEdited = true;
        }
        refilterRows(editor);
        endCellEdit(editor);
        return true;
    }
    endCellEdit(editor);
    return true;
}

// Drops whatever was typed, so a caller that wants it stored must commit first. profileEdited is
// left alone because it has to outlast the dialog until the interface editor writes the profile.
void endCellEdit(KivaUiLanguageEditor& editor) {
    editor.cellDialogOpen = false;
    editor.editFields.clear();
    editor.editOpenedTexts.clear();
    editor.focusedEditField = -1;
    editor.editKind = KivaUiLangCellKind::none;
    editor.editRow = -1;
    editor.editKey.clear();
    editor.editMultiline = false;
    editor.writeError.clear();
}

void drawCellDialog(KivaUiLanguageEditor& editor, sf::RenderTarget& target, const sf::FloatRect& screen,
                    const KivaDrawTextFn& drawText, const sf::Font* font) {
    const KivaUiLangCellDialogLayout l = layoutCellDialog(screen, editor.editFields.size(), editor.editMultiline);
    drawRect(target, l.box, kivaColour("editor.language.dialog"), kivaColour("dialog.outline"));
    drawCallbackText(target, drawText, font, tr("ui.editor.lang.detail.value", "Translation"), l.box.left + 12.f,
                     l.box.top + 10.f, 15, kivaColour("editor.title"));
    for (std::size_t i = 0; i < editor.editFields.size(); ++i) {
        const sf::FloatRect r = cellFieldRect(l, i);
        const bool focused = static_cast<int>(i) == editor.focusedEditField;
        if (i < editor.selectedCodes.size())
            drawCallbackText(target, drawText, font, editor.selectedCodes[i], l.box.left + 16.f,
                             l.box.top + 35.f + static_cast<float>(i) * l.pitch, 12,
                             kivaColour("editor.language.field_label"));
        drawRect(target, r, kivaColour("inspector.box_fill"),
                 focused ? kivaColour("inspector.box_active") : kivaColour("inspector.box_idle"));
        KivaTextField& field = editor.editFields[i];
        // Key repeat can alter the field, so it runs before the field is drawn and the result
        // shows in the same frame.
        if (focused)
            repeatHeldTextFieldKey(field, field.multiline, typingFilter(field.multiline), fieldTextWidth(r), 12, font);
        drawTextField(field, target, r, focused, 12, font, drawText, 0.f, false, {}, kivaColour("editor.placeholder"));
    }
    if (!editor.writeError.empty())
        drawCallbackText(target, drawText, font, editor.writeError, l.box.left + 16.f, l.save.top - 20.f, 12,
                         kivaColour("editor.language.error"));
    drawLanguageEditorButton(target, l.save, tr("ui.common.save", "Save"), kivaColour("subdialog.ok"), false, font,
                             drawText);
    drawLanguageEditorButton(target, l.clear, tr("ui.common.clear", "Clear"), kivaColour("editor.language.clear"),
                             false, font, drawText);
    drawLanguageEditorButton(target, l.cancel, tr("ui.common.cancel", "Cancel"), kivaColour("editor.language.cancel"),
                             false, font, drawText);
}

void handleCellDialogEvent(KivaUiLanguageEditor& editor, const KivaInputEvent& event, float x, float y,
                           const sf::FloatRect& screen, const sf::Font* font) {
    const KivaUiLangCellDialogLayout l = layoutCellDialog(screen, editor.editFields.size(), editor.editMultiline);
    // This points into editFields, which endCellEdit empties. It must not be used after a commit
    // or a cancel, and the press branch below leaves the switch without touching it again.
    KivaTextField* focused =
        editor.focusedEditField >= 0 && editor.focusedEditField < static_cast<int>(editor.editFields.size())
            ? &editor.editFields[static_cast<std::size_t>(editor.focusedEditField)]
            : nullptr;
    const sf::FloatRect focusedRect =
        focused ? cellFieldRect(l, static_cast<std::size_t>(editor.focusedEditField)) : sf::FloatRect();
    switch (event.kind) {
        case KivaInputKind::MouseMoved:
            for (std::size_t i = 0; i < editor.editFields.size(); ++i) {
                // The drag belongs to the field where it began, so the pointer may leave that
                // field's box, and the coordinates passed on can be negative or beyond its size.
                if (!editor.editFields[i].dragSelecting) continue;
                const sf::FloatRect r = cellFieldRect(l, i);
                dragTextFieldSelection(editor.editFields[i], x - r.left, y - r.top, r.width, r.height, 12, font);
                break;
            }
            break;
        case KivaInputKind::MouseButtonPressed:
            if (event.button != sf::Mouse::Left) break;
            for (std::size_t i = 0; i < editor.editFields.size(); ++i) {
                const sf::FloatRect r = cellFieldRect(l, i);
                if (!inside(r, x, y)) continue;
                editor.focusedEditField = static_cast<int>(i);
                pressTextFieldAt(editor.editFields[i], x - r.left, y - r.top, r.width, r.height, 12, font);
                return;
            }
            if (inside(l.save, x, y)) {
                commitCellEdit(editor);
            } else if (inside(l.clear, x, y)) {
                // Clear empties the fields of all languages but stores nothing: Save is still
                // needed, and Cancel leaves the stored texts as they were.
                for (KivaTextField& field : editor.editFields) setTextFieldText(field, "");
            } else if (inside(l.cancel, x, y)) {
                endCellEdit(editor);
            }
            break;
        case KivaInputKind::MouseButtonReleased:
            if (event.button != sf::Mouse::Left) break;
            for (KivaTextField& field : editor.editFields) {
                if (!field.dragSelecting) continue;
                endTextFieldSelectDrag(field);
                break;
            }
            break;
        case KivaInputKind::MouseWheel:
            // The wheel scrolls the focused field wherever the pointer is.
            if (focused && event.wheelDelta != 0.f)
                scrollTextFieldByWheel(*focused, event.wheelDelta, focusedRect, 12, font);
            break;
        case KivaInputKind::TextEntered:
            if (focused)
                typeIntoTextField(*focused, event.unicode, typingFilter(focused->multiline),
                                  fieldTextWidth(focusedRect), 12, font);
            break;
        case KivaInputKind::KeyPressed:
            if (focused)
                handleTextFieldKey(*focused, event, focused->multiline, acceptAll, fieldTextWidth(focusedRect), 12,
                                   font);
            break;
        default:
            break;
    }
}

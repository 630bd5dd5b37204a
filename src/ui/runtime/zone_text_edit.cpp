/*
 * Runs one in-place edit of a zone value, from loading the text behind the key to storing it.
 * Events go to the shared field binding first and then to typing and key handling, and each change
 * passes through applyTypedText. Text and deferred numbers wait for commitTextFieldValue, while
 * other numbers are stored at each change. The active flag gates events, ticks and commits. The
 * error flag outlives a refused commit, so that drawing can still show the rejected text.
 */
#include "ui/runtime/zone_text_edit.hpp"

#include "base/colour_table.hpp"
#include "platform/ascii_text.hpp"
#include "platform/utf8.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/open_surface.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Static, so the returned reference stays valid for as long as a caller holds it.
const KivaCharFilter& digitFilter() {
    static const KivaCharFilter filter = isAsciiDigit;
    return filter;
}

unsigned sizeOf(const KivaUiZoneTextEdit& edit) { return edit.fontSize ? edit.fontSize : 14u; }

// The width alone decides; a rectangle with a width but no height is still used.
sf::FloatRect workingRect(const KivaUiZoneTextEdit& edit, const sf::FloatRect& zoneRect) {
    return edit.rect.width > 0.f ? edit.rect : zoneRect;
}

// Returns 0 for a single-line field, which textWidthOf takes as no wrapping. A multi-line field
// 100 wide wraps at 92, and a very narrow one at 8.
float wrapWidthOf(const KivaUiZoneTextEdit& edit, const sf::FloatRect& rect) {
    return edit.multiline ? std::max(rect.width - 8.f, 8.f) : 0.f;
}

float textWidthOf(const KivaUiZoneTextEdit& edit, const sf::FloatRect& rect) {
    const float wrap = wrapWidthOf(edit, rect);
    return wrap > 0.f ? wrap : std::max(rect.width, 8.f);
}

// The binding points into the edit, so it is built afresh for each call and must not outlive the
// record.
KivaTextFieldBinding fieldBinding(KivaUiZoneTextEdit& edit, const sf::FloatRect& rect, const sf::Font* font) {
    KivaTextFieldBinding b;
    b.field = &edit.field;
    b.x = rect.left;
    b.y = rect.top;
    b.w = rect.width;
    b.h = rect.height;
    b.fontSize = sizeOf(edit);
    b.font = font;
    return b;
}

// An equal text is not set again, because setting it would reset the caret and selection.
void replaceIfDifferent(KivaTextField& field, std::string text) {
    if (field.text != text) setTextFieldText(field, std::move(text));
}

// What typing or pasting left in the field, brought in line with the key:
// text cut to its length in characters, deferred numbers reduced to their
// digits, live numbers stored at once and shown as stored.
void applyTypedText(KivaUiZoneTextEdit& edit, const KivaUiEditableOwners& owners, int* dropGoldAmount, int playerGold) {
    KivaTextField& field = edit.field;
    if (isEditableTextKey(owners, edit.key)) {
        if (edit.maxChars <= 0) return;
        // The limit counts characters, not bytes: three Cyrillic letters take six bytes in UTF-8
        // but count as 3.
        const std::u32string chars = decodeUtf8(field.text);
        if (chars.size() <= static_cast<std::size_t>(edit.maxChars)) return;
        std::string cut;
        for (std::size_t i = 0; i < static_cast<std::size_t>(edit.maxChars); ++i) appendUtf8(cut, chars[i]);
        setTextFieldText(field, std::move(cut));
        return;
    }
    if (isDeferredEditKey(owners, edit.key)) {
        // Digits are picked out before the cut, so with a limit of 2 the text "1a23" becomes "12",
        // not "1".
        std::string digits;
        for (char c : field.text)
            if (isAsciiDigit(c)) digits.push_back(c);
        if (edit.maxChars > 0 && digits.size() > static_cast<std::size_t>(edit.maxChars))
            digits.resize(static_cast<std::size_t>(edit.maxChars));
        replaceIfDifferent(field, std::move(digits));
        return;
    }
    // An empty or unparsable text counts as 0.
    const int typed = field.text.empty() ? 0 : parseEditableInteger(field.text).value_or(0);
    setEditableNumber(owners, edit.key, typed, dropGoldAmount, playerGold);
    // The number is read back from its owner, so when the owner keeps another value than the one
    // typed, the field shows the kept one.
    replaceIfDifferent(field,
                       std::to_string(getEditableNumber(owners, edit.key, dropGoldAmount, playerGold).value_or(0)));
}

void acceptedInput(KivaUiZoneTextEdit& edit) {
    edit.error = false;
    edit.blinkClock.restart();
}

// Leaves the error flag alone, since badEntry sets it just before. The edit is already inactive
// when the hook runs.
void finish(KivaUiZoneTextEdit& edit, const KivaUiZoneEditHooks& hooks) {
    edit.active = false;
    if (hooks.onWindowChanged && !edit.windowName.empty()) hooks.onWindowChanged(edit.windowName);
}

// Returns false so that a commit can set the flag, close the edit and report the failure in one
// statement.
bool badEntry(KivaUiZoneTextEdit& edit, const KivaUiZoneEditHooks& hooks) {
    edit.error = true;
    finish(edit, hooks);
    return false;
}

}  // namespace

// Overwrites whatever edit the record holds without storing it, so an open edit has to be
// committed first if its text matters.
void beginZoneTextEdit(KivaUiZoneTextEdit& edit, const KivaUiEditableOwners& owners, std::string windowName,
                       std::string zoneName, std::string key, const int* dropGoldAmount, int playerGold, float pressX,
                       float pressY, const sf::FloatRect& rect, const sf::Font* font, std::string_view placeholder,
                       unsigned fontSize, int maxChars) {
    edit.windowName = std::move(windowName);
    edit.zoneName = std::move(zoneName);
    // From here on the key must be read from the record, as the parameter has been moved from.
    edit.key = std::move(key);
    edit.placeholder = std::string(placeholder);
    // Drops a multi-line mode left by the previous edit; the application may switch it on again
    // afterwards.
    edit.multiline = false;
    edit.field.multiline = false;
    edit.field.wrap = false;
    edit.fontSize = fontSize ? fontSize : 14u;
    edit.maxChars = maxChars;
    edit.rect = rect;

    std::string text;
    if (isEditableTextKey(owners, edit.key)) {
        text = getEditableText(owners, edit.key).value_or(std::string());
    } else {
        const int v = getEditableNumber(owners, edit.key, dropGoldAmount, playerGold).value_or(0);
        // An empty field there means one pass, or no threshold.
        const bool blankZero = v == 0 && (!edit.placeholder.empty() || editableBlankIsZero(owners, edit.key));
        if (!blankZero) text = std::to_string(v);
    }
    setTextFieldText(edit.field, std::move(text));
    closeTextFieldMenu(edit.field);
    edit.active = true;
    edit.error = false;
    edit.blinkClock.restart();

    // The press point becomes relative to the rounded corner: a press at 25 in a field starting at
    // 10.4 lands at 15. This has to follow setTextFieldText, so that the caret is placed in the
    // new text.
    const float left = std::round(rect.left), top = std::round(rect.top);
    pressTextFieldAt(edit.field, pressX - left, pressY - top, std::max(rect.width, 8.f), std::max(rect.height, 8.f),
                     edit.fontSize, font);
}

bool handleZoneTextEditEvent(KivaUiZoneTextEdit& edit, const KivaInputEvent& event, KivaUiRuntime& runtime,
                             int* dropGoldAmount, int playerGold, const sf::Font* font,
                             const KivaUiZoneEditHooks& hooks, unsigned screenWidth, unsigned screenHeight) {
    if (!edit.active) return false;
    const std::optional<sf::FloatRect> zoneRect = findZoneRect(runtime, edit.windowName, edit.zoneName);
    // With its zone not found the edit stays open and swallows the event, even if it has a
    // rectangle of its own.
    if (!zoneRect) return true;
    const sf::FloatRect rect = workingRect(edit, *zoneRect);
    const unsigned size = sizeOf(edit);
    // The application may switch multi-line on after the edit began.
    edit.field.multiline = edit.multiline;
    edit.field.wrap = edit.multiline;
    const bool textKey = isEditableTextKey(runtime.editableOwners, edit.key);
    // A named empty filter, so that both branches below are lvalues of one type and the reference
    // binds to no temporary.
    const KivaCharFilter noFilter;
    const KivaCharFilter& filter = textKey ? noFilter : digitFilter();

    const bool pointerEvent = event.kind == KivaInputKind::MouseMoved ||
                              event.kind == KivaInputKind::MouseButtonPressed ||
                              event.kind == KivaInputKind::MouseButtonReleased;
    const float px = pointerEvent ? static_cast<float>(event.x) : 0.f;
    const float py = pointerEvent ? static_cast<float>(event.y) : 0.f;

    // The context menu can paste or cut: its result goes through the same
    // rules as typing, so a pasted "12a3" cannot slip past the digit rule.
    bool changed = false;
    if (handleTextFieldBindingEvent(
            fieldBinding(edit, rect, font), nullptr, event, px, py, screenWidth, screenHeight,
            [&changed] { changed = true; }, true, true, false, false)) {
        // Done after the binding has returned, not inside its callback, so the text is not
        // replaced while the binding is still working on it.
        if (changed) applyTypedText(edit, runtime.editableOwners, dropGoldAmount, playerGold);
        acceptedInput(edit);
        return true;
    }

    switch (event.kind) {
        case KivaInputKind::TextEntered:
            // A refused character leaves the error mark and the blink phase as they were.
            if (typeIntoTextField(edit.field, event.unicode, filter, textWidthOf(edit, rect), size, font)) {
                edit.error = false;
                applyTypedText(edit, runtime.editableOwners, dropGoldAmount, playerGold);
                edit.blinkClock.restart();
            }
            return true;
        case KivaInputKind::KeyPressed: {
            // Escape drops unsaved text and deferred digits, but a live number has already been
            // stored at each change and keeps its last value.
            if (event.key == sf::Keyboard::Escape) {
                endZoneTextEdit(edit);
                return true;
            }
            const bool enter = event.key == sf::Keyboard::Enter;
            // Enter commits a single-line field. In a multi-line field plain Enter goes on to the
            // key handler below, and Ctrl+Enter commits.
            if (enter && !(edit.multiline && !event.control)) {
                commitTextFieldValue(edit, runtime.editableOwners, dropGoldAmount, playerGold, hooks);
                return true;
            }
            if (handleTextFieldKey(edit.field, event, edit.multiline, filter, textWidthOf(edit, rect), size, font)) {
                edit.error = false;
                applyTypedText(edit, runtime.editableOwners, dropGoldAmount, playerGold);
                edit.blinkClock.restart();
            }
            return true;
        }
        case KivaInputKind::MouseButtonPressed:
            if (event.button == sf::Mouse::Left || event.button == sf::Mouse::Right) {
                if (rect.contains(px, py)) {
                    acceptedInput(edit);
                    return true;
                }
                // The press goes on to the interface whether or not the entry was accepted,
                // because the edit is closed in both cases.
                commitTextFieldValue(edit, runtime.editableOwners, dropGoldAmount, playerGold, hooks);
                return false;
            }
            return true;
        // Moves, releases and the rest are swallowed too, so the interface underneath does not
        // react during an edit.
        default:
            return true;
    }
}

void endZoneTextEdit(KivaUiZoneTextEdit& edit) {
    edit.active = false;
    edit.error = false;
    closeTextFieldMenu(edit.field);
}

bool commitTextFieldValue(KivaUiZoneTextEdit& edit, const KivaUiEditableOwners& owners, int* dropGoldAmount,
                          int playerGold, const KivaUiZoneEditHooks& hooks) {
    // With no edit open there is nothing to store, which counts as success.
    if (!edit.active) return true;
    closeTextFieldMenu(edit.field);
    if (isEditableTextKey(owners, edit.key)) {
        // The owner may be gone (its feature holds no state yet): that is no success.
        if (!setEditableText(owners, edit.key, edit.field.text)) return badEntry(edit, hooks);
        finish(edit, hooks);
        return true;
    }
    if (!isDeferredEditKey(owners, edit.key)) {
        finish(edit, hooks);  // its digits were stored while typing
        return true;
    }
    const std::string& text = edit.field.text;
    // A blank is accepted just for keys where it stands for zero; elsewhere it is refused.
    if (text.empty()) {
        if (!editableBlankIsZero(owners, edit.key)) return badEntry(edit, hooks);
        // A refused store is a bad entry here too, never a quiet success.
        if (!setEditableNumber(owners, edit.key, 0, dropGoldAmount, playerGold)) return badEntry(edit, hooks);
        finish(edit, hooks);
        return true;
    }
    // Checked before parsing, so that a sign or a space, as in "-5", is refused whatever the
    // parser would accept.
    if (!allAsciiDigits(text)) return badEntry(edit, hooks);
    const std::optional<int> value = parseEditableInteger(text);
    if (!value) return badEntry(edit, hooks);
    const int oldValue = getEditableNumber(owners, edit.key, dropGoldAmount, playerGold).value_or(0);
    if (!setEditableNumber(owners, edit.key, *value, dropGoldAmount, playerGold)) return badEntry(edit, hooks);
    // Runs while the edit is still marked active; the window hook follows from finish.
    if (hooks.onNumberCommitted) hooks.onNumberCommitted(edit.key, oldValue);
    finish(edit, hooks);
    return true;
}

void tickZoneTextEdit(KivaUiZoneTextEdit& edit, const sf::FloatRect& fallbackRect, const sf::Font* font) {
    if (!edit.active) return;
    tickTextFieldBinding(fieldBinding(edit, workingRect(edit, fallbackRect), font));
}

void drawZoneTextEdit(KivaUiZoneTextEdit& edit, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                      const sf::FloatRect& fallbackRect, const sf::Font* font) {
    // A closed edit is still drawn while its error flag is set.
    if (!edit.active && !edit.error) return;
    const sf::FloatRect rect = workingRect(edit, fallbackRect);
    const unsigned size = sizeOf(edit);
    const sf::Color red(220, 60, 60);
    if (edit.error) drawRect(target, rect, sf::Color(42, 48, 60, 230), red);
    // Copied here as well as in the event handler, since a frame may be drawn before the next
    // event arrives.
    edit.field.multiline = edit.multiline;
    edit.field.wrap = edit.multiline;
    if (edit.active) {
        drawTextField(edit.field, target, rect, true, size, font, drawText, edit.blinkClock.elapsedSeconds(), false,
                      edit.placeholder, kivaColour("field.text"));
        if (edit.error) {
            drawOutlinedRect(
                target,
                {rect.left + 2.f, rect.top + 2.f, std::max(rect.width - 4.f, 0.f), std::max(rect.height - 4.f, 0.f)},
                sf::Color::Transparent, red, 2.f);
        }
        // Drawn last so that the menu lies over the text and the red frame.
        if (edit.field.contextMenu.open) drawTextFieldMenu(edit.field, target, drawText, font);
        return;
    }
    // The rejected text is shown without focus, placeholder or running caret time.
    drawTextField(edit.field, target, rect, false, size, font, drawText, 0.f, false, std::string_view(),
                  kivaColour("field.text"));
}

bool isZoneTextEditing(const KivaUiZoneTextEdit& edit) { return edit.active; }

// A null edit counts as no edit open.
bool isZoneTextEditingZone(const KivaUiZoneTextEdit* edit, std::string_view windowName, std::string_view zoneName) {
    if (!edit || !edit->active) return false;
    return edit->windowName == windowName && (zoneName.empty() || edit->zoneName == zoneName);
}

/*
 * Runs the macro editor's modal dialogs: entering a name, confirming a deletion and asking about
 * unsaved changes. The editor state holds which one is open, and at most one is. The allow
 * functions are called before a window closes, a page is left or the game is quit; with unsaved
 * changes they answer no, park the wanted action in the state and open the question. Saving or
 * discarding then takes the parked action out and carries it on, while closing the dialog drops
 * it. Input handling and drawing compute the same layout from the screen size, so the hit areas
 * match what is drawn.
 */
#include "game/macros/macro_dialogs.hpp"

#include "base/localisation.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/macros/macro_files.hpp"
#include "game/macros/macro_recorder.hpp"
#include "platform/input_event.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <cmath>
#include <utility>

namespace {

constexpr unsigned kFieldSize = 14;
constexpr float kFieldTextWidth = 416.f;  // the name field less its inner margins
constexpr std::string_view kForbidden = "\\/:*?\"<>|";

// Builds the message from kForbidden itself, so the list the player sees follows the rule that is
// checked.
std::string badNameText() {
    std::string text = tr("game.macro.msg.bad_name", "В имени нельзя");
    for (const char c : kForbidden) text += std::string(" ") + c;
    return text;
}

// The name must not be empty, because its last character is read without a test; the caller has
// already turned empty names away. The length is counted in bytes, so 33 characters of two bytes
// each make 66 and are refused.
bool breaksNameRules(std::string_view name) {
    if (name.size() > 64 || name.back() == '.' || name.back() == ' ') return true;
    // The cast matters where char is signed: a byte above 127 would be negative there, fall below
    // 0x20 and make letters outside ASCII count as control characters.
    for (const char c : name)
        if (static_cast<unsigned char>(c) < 0x20 || kForbidden.find(c) != std::string_view::npos) return true;
    return false;
}

// The parked action, moved out of the editor state, so that the state is free for a new question
// while the old action runs.
struct Taken {
    KivaMacroPendingAction action;
    std::string macroName;
    std::string windowName;
    std::function<void()> deferred;
};

Taken takePending(KivaMacroEditorState& state) {
    Taken t{state.pendingAction, std::move(state.pendingMacroName), std::move(state.pendingWindowName),
            std::move(state.deferredAction)};
    // Moved-from strings and functions have no promised content, so they are emptied explicitly.
    // The action's kind is left in place, as raising a new question overwrites it.
    state.pendingMacroName.clear();
    state.pendingWindowName.clear();
    state.deferredAction = nullptr;
    return t;
}

// Carries on what the question interrupted. It gets its own copy, because the calls below can come
// back to this code and write the same state fields.
void resume(KivaMacroEditorState& state, Taken t) {
    switch (t.action) {
        case KivaMacroPendingAction::openMacro:
            openMacroByName(state, t.macroName);
            break;
        case KivaMacroPendingAction::closeWindow:
            if (state.host.closeWindow) {
                // The window's name is set just for the length of the call: allowMacroSwitch lets
                // that one window through, and later attempts to close it are checked as usual.
                state.closingWindowName = t.windowName;
                state.host.closeWindow(t.windowName);
                state.closingWindowName.clear();
            }
            break;
        case KivaMacroPendingAction::leaveGame:
            if (state.host.leaveGame) {
                // Leaving asks allowLeaveWithUnsavedMacro again; this mark lets one such request
                // pass and is used up there.
                state.leaveBypassOnce = true;
                state.host.leaveGame();
            }
            break;
        case KivaMacroPendingAction::deferred:
            if (t.deferred) t.deferred();
            break;
    }
}

// The changed flag alone is not enough: with no macro open there is nothing that could be saved.
bool hasUnsaved(const KivaMacroEditorState& state) { return currentMacro(state) && state.changed; }

void raiseUnsaved(KivaMacroEditorState& state, KivaMacroPendingAction action) {
    state.dialog = KivaMacroDialog::unsaved;
    state.pendingAction = action;
}

void pressFirst(KivaMacroEditorState& state) {
    switch (state.dialog) {
        case KivaMacroDialog::name:
            confirmMacroNameDialog(state);
            break;
        case KivaMacroDialog::remove: {
            // Looked up at the moment of the press, not when the dialog opened. If the macro has
            // disappeared since, the dialog closes and nothing is deleted.
            const int index = findMacroByName(state, state.deleteName);
            closeMacroDialog(state);
            if (index >= 0) {
                deleteMacroAt(state, index);
                macroNotice(state, tr("game.macro.msg.deleted", "Макрос удалён"));
            }
            break;
        }
        case KivaMacroDialog::unsaved:
            confirmUnsavedSave(state);
            break;
        case KivaMacroDialog::none:
            break;
    }
}

void handlePress(KivaMacroEditorState& state, const KivaInputEvent& event, sf::Vector2f p, sf::Vector2u size,
                 const sf::Font* font) {
    // Other buttons do nothing here, though the event still counts as handled.
    if (event.button != sf::Mouse::Left) return;
    const KivaMacroDialogLayout l = layoutMacroDialog(state, static_cast<float>(size.x), static_cast<float>(size.y));
    const sf::FloatRect& f = l.nameField;
    // The field is tested only in the name dialog; in the others its rectangle is never filled in.
    // The 6 taken off the left and the 12 off the width are its inner margins.
    if (state.dialog == KivaMacroDialog::name && f.contains(p)) {
        pressTextFieldAt(state.nameField, p.x - f.left - 6.f, p.y - f.top, f.width - 12.f, f.height, kFieldSize, font);
    } else if (l.first.contains(p)) {
        pressFirst(state);
    } else if (l.hasThird && l.third.contains(p)) {
        // The third button is checked against hasThird first, since only the unsaved question has
        // one.
        confirmUnsavedDiscard(state);
    } else if (l.second.contains(p) || !l.panel.contains(p)) {
        // A press outside the panel works like cancel, while one inside the panel but beside the
        // controls does nothing.
        closeMacroDialog(state);
    }
}

void handleKey(KivaMacroEditorState& state, const KivaInputEvent& event, const sf::Font* font) {
    if (event.key == sf::Keyboard::Escape) {
        closeMacroDialog(state);
    } else if (event.key == sf::Keyboard::Enter) {
        // Enter confirms only a name. Deleting a macro or answering the unsaved question takes a
        // click on the button.
        if (state.dialog == KivaMacroDialog::name) confirmMacroNameDialog(state);
    } else if (state.dialog == KivaMacroDialog::name) {
        (void)handleTextFieldKey(state.nameField, event, false, isMacroNameChar, kFieldTextWidth, kFieldSize, font);
    }
}

}  // namespace

// Centres a panel 460 wide. On a 1280 by 720 screen the name dialog is 210 high and starts at 410,
// 255; the others are 168 high and start at y 276. The button row is placed 40 above the lower
// edge, at y 425 for the name dialog.
KivaMacroDialogLayout layoutMacroDialog(const KivaMacroEditorState& state, float width, float height) {
    KivaMacroDialogLayout l;
    const bool nameDialog = state.dialog == KivaMacroDialog::name;
    const float h = nameDialog ? 210.f : 168.f;
    l.panel = {width / 2.f - 230.f, height / 2.f - h / 2.f, 460.f, h};
    // The width of 428 is the panel's 460 less 16 on each side. Less the inner margins of 6 and 6
    // it gives the 416 of kFieldTextWidth, so a change here has to be made there too.
    if (nameDialog) l.nameField = {l.panel.left + 16.f, l.panel.top + 78.f, 428.f, 28.f};
    const KivaButtonRow row =
        layoutButtonRow(l.panel, 12.f, l.panel.top + h - 40.f, 26.f, state.dialog == KivaMacroDialog::unsaved);
    l.first = row.first;
    l.second = row.second;
    l.third = row.third;
    l.hasThird = row.hasThird;
    return l;
}

bool isMacroDialogOpen(const KivaMacroEditorState& state) { return state.dialog != KivaMacroDialog::none; }

bool isMacroNameChar(std::uint32_t code) {
    // Codes above 127 pass before the cast to char is reached. The cast keeps just the low byte:
    // the letter Я is 0x42F and would become 0x2F, a slash, and be refused.
    return code >= 32 && (code > 127 || kForbidden.find(char(code)) == std::string_view::npos);
}

void openMacroNameDialog(KivaMacroEditorState& state, KivaMacroNameMode mode) {
    state.dialog = KivaMacroDialog::name;
    state.nameDialogMode = mode;
    state.dialogError.clear();
    setTextFieldText(state.nameField, {});
    // Caret and anchor are set together, since a gap between them would be a selection.
    state.nameField.caret = state.nameField.anchor = 0;
    if (mode != KivaMacroNameMode::rename) return;
    const KivaMacro* macro = currentMacro(state);
    // An open macro's name comes first; without one the name of the targeted macro is offered for
    // editing.
    std::string name = macro ? macro->name : targetMacroName(state);
    setTextFieldText(state.nameField, name);
    state.nameField.caret = state.nameField.anchor = state.nameField.text.size();
}

// Checks the name and then creates or renames. The dialog closes on success or on an empty name;
// otherwise it stays open with the typed text kept.
void confirmMacroNameDialog(KivaMacroEditorState& state) {
    const std::string name(trimMacroText(state.nameField.text));
    // A name that is empty after trimming closes the dialog like cancel. This also keeps the empty
    // name away from breaksNameRules.
    if (name.empty()) {
        state.dialog = KivaMacroDialog::none;
        return;
    }
    if (breaksNameRules(name)) {
        state.dialogError = badNameText();
        return;
    }
    const std::string duplicate = tr("game.macro.msg.duplicate", "Такой макрос уже есть");
    if (state.nameDialogMode == KivaMacroNameMode::rename) {
        // The duplicate test comes after the attempt and only picks the message; a rename that
        // fails for another reason leaves the dialog open too.
        if (renameCurrentMacro(state, name))
            state.dialog = KivaMacroDialog::none;
        else if (findMacroByName(state, name) >= 0)
            state.dialogError = duplicate;
        return;
    }
    if (findMacroByName(state, name) >= 0)
        state.dialogError = duplicate;
    else if (createMacro(state, name))
        state.dialog = KivaMacroDialog::none;
}

void confirmUnsavedSave(KivaMacroEditorState& state) {
    // Taken out before saving, so that the action can be run from a copy once the state has been
    // settled.
    Taken t = takePending(state);
    if (KivaMacro* macro = currentMacro(state)) (void)purgePendingSteps(state, *macro);
    // A running recording is ended before the save, so that the last step's pause is settled first
    // and goes into what is written.
    if (state.recording) {
        closeRecordedPause(state, macroNow(state), true);
        state.recording = false;
        state.pendingStepId = 0;
        macroRefreshUi(state);
    }
    // After a failed save the action goes back into the state and the dialog stays open, so the
    // player can try again, discard or stay without losing what was asked for.
    if (!saveCurrentMacro(state)) {
        state.pendingAction = t.action;
        state.pendingMacroName = std::move(t.macroName);
        state.pendingWindowName = std::move(t.windowName);
        state.deferredAction = std::move(t.deferred);
        return;
    }
    // Closed before the action runs. The action may open a dialog of its own, which a later reset
    // would wipe out.
    state.dialog = KivaMacroDialog::none;
    resume(state, std::move(t));
}

void confirmUnsavedDiscard(KivaMacroEditorState& state) {
    Taken t = takePending(state);
    (void)revertCurrentMacro(state);
    // Cleared before the action resumes: openMacroByName would otherwise see unsaved changes and
    // ask the same question again.
    state.changed = false;
    state.dialog = KivaMacroDialog::none;
    resume(state, std::move(t));
}

void closeMacroDialog(KivaMacroEditorState& state) {
    state.dialog = KivaMacroDialog::none;
    // Dropping the function also releases whatever it captured. The parked names may stay, as each
    // place here that raises the question sets the value its action needs.
    state.deferredAction = nullptr;
}

// True lets the window change happen at once. False means it is held back, with the window's name
// kept if the question was raised for it.
bool allowMacroSwitch(KivaMacroEditorState& state, const std::string& window) {
    if (state.deathStopMark || window == state.closingWindowName || !hasUnsaved(state)) return true;
    // The callback for a shown table is preferred, the one for a held table is the substitute.
    // With neither set the window is taken to show the steps, so the player is asked rather than
    // not.
    bool shows = true;
    if (state.host.windowShowsStepTable)
        shows = state.host.windowShowsStepTable(window);
    else if (state.host.windowHoldsStepTable)
        shows = state.host.windowHoldsStepTable(window);
    if (!shows) return true;
    // A dialog already open keeps its own parked action; this second request is refused and not
    // remembered.
    if (isMacroDialogOpen(state)) return false;
    raiseUnsaved(state, KivaMacroPendingAction::closeWindow);
    state.pendingWindowName = window;
    return false;
}

// On true the caller must run the action itself, since it is not called here. On false it is kept
// for after the answer, unless a dialog was already open, in which case it is dropped.
bool allowDeferredActionWithUnsavedMacro(KivaMacroEditorState& state, std::function<void()> action) {
    if (!hasUnsaved(state)) return true;
    if (!isMacroDialogOpen(state)) {
        raiseUnsaved(state, KivaMacroPendingAction::deferred);
        state.deferredAction = std::move(action);
    }
    return false;
}

bool allowLeaveWithUnsavedMacro(KivaMacroEditorState& state) {
    // Set by resume just before it leaves the game. It is cleared on use, so the next attempt to
    // leave is checked again.
    if (state.leaveBypassOnce) {
        state.leaveBypassOnce = false;
        return true;
    }
    if (!hasUnsaved(state)) return true;
    if (!isMacroDialogOpen(state)) raiseUnsaved(state, KivaMacroPendingAction::leaveGame);
    return false;
}

bool handleMacroEditorEvent(KivaMacroEditorState& state, const KivaInputEvent& event, sf::Vector2f pointer,
                            sf::Vector2u logicalSize, const sf::Font* font) {
    // While a dialog is open the function returns true for each event, even those it ignores, so
    // that nothing behind the dialog reacts. With none open the event goes on untouched.
    if (!isMacroDialogOpen(state)) return false;
    const bool nameDialog = state.dialog == KivaMacroDialog::name;
    const KivaMacroDialogLayout l =
        layoutMacroDialog(state, static_cast<float>(logicalSize.x), static_cast<float>(logicalSize.y));
    switch (event.kind) {
        case KivaInputKind::KeyPressed:
            handleKey(state, event, font);
            break;
        case KivaInputKind::TextEntered:
            if (nameDialog)
                (void)typeIntoTextField(state.nameField, event.unicode, isMacroNameChar, kFieldTextWidth, kFieldSize,
                                        font);
            break;
        case KivaInputKind::MouseButtonPressed:
            handlePress(state, event, pointer, logicalSize, font);
            break;
        // A drag begun in the field goes on when the pointer leaves it; the position is still
        // measured from the field's text edge.
        case KivaInputKind::MouseMoved:
            if (nameDialog && state.nameField.dragSelecting)
                (void)dragTextFieldSelection(state.nameField, pointer.x - l.nameField.left - 6.f,
                                             pointer.y - l.nameField.top, l.nameField.width - 12.f, l.nameField.height,
                                             kFieldSize, font);
            break;
        // Ends a drag wherever the button is released, so the selection cannot stick to the
        // pointer after a release outside the field.
        case KivaInputKind::MouseButtonReleased:
            endTextFieldSelectDrag(state.nameField);
            break;
        default:
            break;
    }
    return true;
}

void drawMacroDialogs(KivaMacroEditorState& state, const KivaDrawTextFn& drawText, sf::RenderTarget& target,
                      sf::Vector2u logicalSize, const sf::Font* font) {
    if (!isMacroDialogOpen(state)) return;
    const float W = static_cast<float>(logicalSize.x);
    const float H = static_cast<float>(logicalSize.y);
    const KivaMacroDialogLayout l = layoutMacroDialog(state, W, H);
    KivaButtonRow row{l.first, l.second, l.third, l.hasThird};
    KivaDialogStyle style;
    std::string title;
    std::string body;
    std::string first = tr("ui.common.ok", "OK");
    std::string second = tr("ui.common.cancel", "Отмена");
    std::string third;
    // The closed state has returned above, so the default branch can only be the unsaved question.
    switch (state.dialog) {
        case KivaMacroDialog::name:
            style.okMode = true;
            title = state.nameDialogMode == KivaMacroNameMode::rename
                        ? tr("game.macro.dialog.rename", "Переименовать макрос")
                        : tr("game.macro.dialog.create", "Новый макрос");
            break;
        case KivaMacroDialog::remove:
            title = tr("game.macro.dialog.delete_title", "Удалить макрос?");
            body = tr("game.macro.dialog.delete_body", "Макрос и его файл будут удалены.");
            first = tr("ui.common.delete", "Удалить");
            break;
        default:
            title = tr("game.macro.dialog.unsaved_title", "Макрос изменён");
            body = tr("game.macro.dialog.unsaved_body", "Сохранить изменения?");
            first = tr("ui.common.save", "Сохранить");
            second = tr("game.macro.dialog.stay", "Остаться");
            third = tr("game.macro.dialog.dont_save", "Не сохранять");
            break;
    }
    // The style below takes plain C pointers, so the captions are kept in strings of the editor
    // state, which last beyond this call.
    state.confirmCaption = first;
    state.cancelCaption = second;
    state.thirdCaption = third;
    // The name dialog keeps the kit's own confirm and cancel captions.
    style.primaryLabel = style.okMode ? nullptr : state.confirmCaption.c_str();
    style.secondaryLabel = style.okMode ? nullptr : state.cancelCaption.c_str();
    style.deleteLabel = state.thirdCaption.c_str();
    style.deleteEnabled = l.hasThird;
    drawModalDialog(target, drawText, {0.f, 0.f, W, H}, l.panel, title, row, style);
    if (!body.empty() && drawText)
        drawText(body, l.panel.left + 16.f, l.panel.top + 48.f, 14, sf::Color(220, 220, 210), nullptr);
    // The rest concerns the text field. A held key repeats from here as well, so its repetition
    // depends on the dialog being drawn regularly.
    if (state.dialog != KivaMacroDialog::name) return;
    (void)repeatHeldTextFieldKey(state.nameField, false, isMacroNameChar, kFieldTextWidth, kFieldSize, font);
    // The field gets the fraction of the current second as its caret phase: 12.75 seconds give
    // 0.75, and the cycle starts anew each second.
    const float seconds = state.caretClock.elapsedSeconds();
    drawTextField(state.nameField, target, l.nameField, true, kFieldSize, font, drawText, seconds - std::floor(seconds),
                  true, {}, sf::Color(140, 140, 140));
    // Stands 6 below the field: on the 1280 by 720 screen the field ends at y 361 and the message
    // starts at 367, above the buttons.
    if (!state.dialogError.empty() && drawText)
        drawText(state.dialogError, l.nameField.left, l.nameField.top + l.nameField.height + 6.f, 13,
                 sf::Color(220, 140, 120), nullptr);
}

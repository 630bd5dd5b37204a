/*
 * Runs the interface editor's modal dialogs and the profile reads and writes behind them. Each
 * dialog keeps its state in KivaUiEditorState, and its drawing and its input compute the same
 * rectangles from the screen size. Writes over the current profile's file go through
 * writeProfileFile, which either writes or opens the profile question; an answer there comes back
 * with fewer checks, turns to Save As, or goes on without writing. When a dialog interrupts
 * another action, cutSaveContinues or saveAsContinues remembers that it has to go on, and
 * runPendingAction finishes it. Code here that changes the window list calls
 * reloadWindowsFromProfile afterwards.
 */
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "platform/input_checks.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/editor_toolbar.hpp"
#include "tools/ui_editor/window_save.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/list_box.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/tooltip.hpp"
#include "widgets/widget_clip.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <utility>

namespace {

constexpr unsigned kFieldTextSize = 12;

// The range test has to come first: std::isalnum is defined only for unsigned char values and EOF,
// while typed characters arrive as whole code points, so a Cyrillic letter such as 1078 must be
// turned away before the call.
bool isNameChar(std::uint32_t c) { return c < 128 && (std::isalnum(static_cast<int>(c)) != 0 || c == '_'); }
const KivaCharFilter kNameFilter = isNameChar;

// What a profile name takes, for a refused name and a refused character.
const std::string& profileNameRule() { return tr("ui.editor.errors.profile_name_format", "Name: only a-z, 0-9, _"); }

// The name filter for typing: a refused character puts what a name takes on
// the dialog's error line.
KivaCharFilter nameFilterSaying(std::string& errorLine, const std::string& (*rule)()) {
    // The filter holds a reference to the error line, so it must not outlive the editor state; the
    // callers here build one for a single event. The rule is a function rather than a string, so
    // its text is looked up only when a character is refused.
    return [&errorLine, rule](std::uint32_t c) {
        if (isNameChar(c)) return true;
        errorLine = rule();
        return false;
    };
}

// An empty string counts as blank, because all_of over an empty range is true. The cast matters
// for UTF-8 text: its bytes above 127 may be negative as char, which std::isspace does not accept.
bool isBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return std::isspace(static_cast<unsigned char>(c)); });
}

std::string writeFailedText() {
    return tr("ui.editor.errors.write_profile_failed", "failed to write interface profile");
}

// Half of the free space goes to each side: a 440 by 248 box on a 1920 by 1080 screen starts at
// (740, 416). On a screen smaller than the box the corner becomes negative and the box overhangs
// evenly.
sf::FloatRect centredBox(sf::Vector2u screen, float w, float h) {
    return {(static_cast<float>(screen.x) - w) / 2.f, (static_cast<float>(screen.y) - h) / 2.f, w, h};
}

// The dimming covers the whole screen and must be drawn before the box, or it would darken the
// dialog too.
void drawDialogFrame(sf::RenderTarget& target, sf::Vector2u screen, const sf::FloatRect& box) {
    drawRect(target, {0.f, 0.f, static_cast<float>(screen.x), static_cast<float>(screen.y)}, kivaColour("dialog.dim"),
             sf::Color::Transparent);
    drawOutlinedRect(target, box, kivaColour("dialog.box"), kivaColour("dialog.outline"), 2.f);
}

void drawShellDialogButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                           const sf::FloatRect& r, const std::string& label, unsigned size, sf::Color fill,
                           sf::Color text) {
    drawRect(target, r, fill, sf::Color::Transparent);
    // The label is centred by its measured width: 30 pixels of text in an 88 pixel button start 29
    // from its left edge. A label wider than the button would give a negative inset, so the inset
    // stops at 0 and the text runs over on the right only. Vertically a size 14 label in a 32
    // pixel button starts 8 below the top.
    const float width = measureTextWidth(label, size, font);
    drawText(label, r.left + std::max((r.width - width) / 2.f, 0.f),
             r.top + (r.height - static_cast<float>(size)) / 2.f - 1.f, size, text, nullptr);
}

void drawConfirmButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                       const sf::FloatRect& r, const std::string& label, bool ready) {
    drawShellDialogButton(target, drawText, font, r, label, 14,
                          ready ? kivaColour("dialog.confirm_fill") : kivaColour("dialog.confirm_idle_fill"),
                          ready ? kivaColour("dialog.confirm_text") : kivaColour("dialog.confirm_idle_text"));
}

void drawCancelButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                      const sf::FloatRect& r, const std::string& label) {
    drawShellDialogButton(target, drawText, font, r, label, 14, kivaColour("dialog.cancel_fill"),
                          kivaColour("dialog.cancel_text"));
}

void drawEditorTextFieldBox(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                            const sf::FloatRect& r, KivaTextField& field, bool focused) {
    field.textColor = kivaColour("field.text");
    drawTextField(field, target, r, focused, kFieldTextSize, font, drawText, 0.f, true, {}, sf::Color::Transparent);
}

float fieldTextWidth(const KivaTextField& field, const sf::FloatRect& r) { return textFieldTextWidth(field, r.width); }

// Typing, pasting, caret and drag-selection of one single-line field; true
// when a key or character changed the text.
bool routeFieldEvent(KivaTextField& field, const sf::FloatRect& r, const KivaInputEvent& event, float x, float y,
                     const KivaCharFilter& filter, const sf::Font* font) {
    const float width = fieldTextWidth(field, r);
    switch (event.kind) {
        case KivaInputKind::KeyPressed: {
            // The key handler's own result is dropped, since it does not answer the question asked
            // here. Comparing the text before and after means a key that only moves the caret or
            // the selection reports false, and callers do not take it for an edit.
            const std::string before = field.text;
            (void)handleTextFieldKey(field, event, false, filter, width, kFieldTextSize, font);
            return field.text != before;
        }
        case KivaInputKind::TextEntered:
            return typeIntoTextField(field, event.unicode, filter, width, kFieldTextSize, font);
        case KivaInputKind::MouseMoved:
            // Only the drag flag is tested, not whether the pointer is inside the field, so a
            // selection begun in the field keeps following the mouse outside it until the left
            // button is released.
            if (field.dragSelecting)
                (void)dragTextFieldSelection(field, x - r.left, y - r.top, r.width, r.height, kFieldTextSize, font);
            return false;
        case KivaInputKind::MouseButtonReleased:
            if (event.button == sf::Mouse::Left && field.dragSelecting) endTextFieldSelectDrag(field);
            return false;
        default:
            return false;
    }
}

// Each refusal sets createError and leaves the dialog open with what was typed. After both checks
// the window is created and the dialog closes even if the profile could not be written:
// createWindow keeps the window in memory, and the profile question opened by the failed write is
// what the user sees next.
void validateAndCreate(KivaUiEditorState& e) {
    if (!e.runtime) return;
    const std::string& name = e.createSystemNameField.text;
    if (!isIdentifier(name)) {
        e.createError = systemNameRule();
        return;
    }
    for (const KivaUiWindowDefinition& w : e.runtime->profile.windows)
        if (w.system_name == name) {
            e.createError = tr("ui.editor.errors.system_name_used", "system_name already used");
            return;
        }
    createWindow(e, name, e.createDisplayNameField.text);
    closeCreateWindowDialog(e);
}

// createActiveField is 1 for the system name, 2 for the display name and 0 while neither has the
// focus; callers must expect null for the last.
KivaTextField* focusedCreateField(KivaUiEditorState& e) {
    if (e.createActiveField == 1) return &e.createSystemNameField;
    if (e.createActiveField == 2) return &e.createDisplayNameField;
    return nullptr;
}

// A new question starts as one asked by a plain save, with nothing waiting behind it. A caller
// that does have an action to resume must set cutSaveContinues after the write attempt returns, as
// the unsaved-changes dialog does, because this call clears it.
void openProfileQuestion(KivaUiEditorState& e, KivaProfileQuestion kind, std::string why = {}) {
    e.cutSaveDialogOpen = true;
    e.cutSaveContinues = false;
    e.profileQuestion = kind;
    e.profileQuestionWhy = std::move(why);
}

std::string profileReadFailureText(const std::string& why);

// The readers' size refusals ("<n> bytes, over the <cap> a file may have",
// "grew past the <cap> bytes a file may have") in the interface's language;
// empty for any other reason.
std::string fileSizeRefusalText(const std::string& why) {
    // Takes the leading digits only. Text without a leading digit gives an empty string, which the
    // checks below treat as no match; text made of digits alone gives npos as the end, and substr
    // then takes all of it.
    const auto number = [](std::string_view text) {
        const std::size_t end = text.find_first_not_of("0123456789");
        return std::string(text.substr(0, end));
    };
    constexpr std::string_view over = " bytes, over the ", grew = "grew past the ";
    if (why.starts_with(grew)) {
        const std::string cap = number(std::string_view(why).substr(grew.size()));
        if (!cap.empty())
            return formatTranslated(tr("ui.editor.errors.profile_read.grew_too_large",
                                       "файл вырос за %s байт, которые может занимать профиль"),
                                    "файл вырос за %s байт, которые может занимать профиль", {cap});
    }
    const std::string size = number(why);
    const std::size_t at = why.find(over);
    // The phrase must follow the leading number at once. For "5000 bytes, over the 4096 a file may
    // have" the size is "5000", the phrase is found at 4, which equals the length of the size, and
    // the cap becomes "4096". A missing phrase gives npos, which fails the same test, so the
    // substr below stays inside the text.
    if (size.empty() || at != size.size()) return {};
    const std::string cap = number(std::string_view(why).substr(at + over.size()));
    if (cap.empty()) return {};
    return formatTranslated(
        tr("ui.editor.errors.profile_read.too_large", "файл занимает %s байт, а профиль может занимать не больше %s"),
        "файл занимает %s байт, а профиль может занимать не больше %s", {size, cap});
}

// A failed write for the status line and the Save As dialog: why, then the
// profile's file it was meant for.
std::string writeFailedLine(const std::string& name, const std::string& why) {
    return writeFailedText() + ": " + profileReadFailureText(why) + " (" + name + ".ui)";
}

// statusLineSaysWritten recognises the success message by building this line again and comparing,
// so the text must come from here in both places.
std::string profileWrittenLine(const KivaUiRuntime& rt) {
    return tr("ui.editor.status.profile_written", "Профиль записан") + ": " + rt.profileName + ".ui";
}

// What stands in the profile's place when it is not the file the editor read.
std::string profileFileNowText(const KivaUiRuntime& rt) {
    const KivaProfileFileState state = profileFileState(rt);
    switch (state.now) {
        case KivaProfileFileNow::link:
            return tr("ui.editor.dialogs.profile_file.now_link", "Теперь на его месте ссылка на") + " " +
                   state.linkTarget.string() + ".";
        case KivaProfileFileNow::outsideRoot:
            return tr("ui.editor.dialogs.profile_file.now_outside", "Запись попадёт за пределы папки данных:") + " " +
                   state.landing.string() + ".";
        case KivaProfileFileNow::missing:
            return tr("ui.editor.dialogs.profile_file.now_missing", "Файла на этом месте больше нет.");
        case KivaProfileFileNow::notAFile:
            return tr("ui.editor.dialogs.profile_file.now_not_a_file",
                      "Теперь на его месте не файл, а папка или устройство.");
        // For these two states there is nothing special standing at the path. The empty result
        // makes profileQuestionText begin directly with its general sentence about the changed
        // file.
        case KivaProfileFileNow::same:
        case KivaProfileFileNow::changed:
            break;
    }
    return {};
}

// Which of the questions a write still asks: a file changed on disk is
// asked about before anything else the editor knows of it; the answers to
// the cut file's and the changed file's questions leave theirs out. A
// profile standing in for an unread file is never written over it.
enum class ProfileChecks { all, notCut, none };

// Writes the profile over its file, the one way every door of the editor
// writes it; when it is not written the profile question is open.
bool writeProfileFile(KivaUiEditorState& e, ProfileChecks checks) {
    // The checks run from the file on disk to what the editor knows of it, and the first that
    // applies opens its question and returns false. Callers can therefore tell a write that is
    // waiting for an answer from a finished one by the result together with cutSaveDialogOpen.
    if (!e.runtime) return false;
    KivaUiRuntime& rt = *e.runtime;
    if (checks != ProfileChecks::none && profileFileChangedOnDisk(rt)) {
        openProfileQuestion(e, KivaProfileQuestion::changedOnDisk, profileFileNowText(rt));
        return false;
    }
    // This test does not look at checks, so even the answer that writes over a changed file is
    // stopped here while the current profile stands in for an unread one. Moving it under a
    // condition would let that file be replaced by the substitute.
    if (rt.profileName == rt.unreadProfileName) {
        openProfileQuestion(e, KivaProfileQuestion::standIn);
        return false;
    }
    if (checks == ProfileChecks::all && profileFileCutShort(rt)) {
        openProfileQuestion(e, KivaProfileQuestion::cutShort);
        return false;
    }
    std::string why;
    // With ProfileChecks::none the last argument is true, which is how the user's decision to
    // write over a changed file reaches the writer. Without it the disk check skipped above would
    // be skipped only here.
    if (saveInterfaceProfile(rt, &why, checks == ProfileChecks::none)) {
        rememberCurrentProfile(e);
        // The flag is read and reset in one step. The success line appears only when an earlier
        // write had failed and its message has to be replaced; an ordinary save leaves the status
        // line as it was.
        if (std::exchange(e.profileWriteFailed, false)) e.statusMessage = profileWrittenLine(rt);
        return true;
    }
    e.profileWriteFailed = true;
    e.statusMessage = writeFailedLine(rt.profileName, why);
    openProfileQuestion(e, KivaProfileQuestion::writeFailed, profileReadFailureText(why));
    return false;
}

// Loads the named profile into the editor; every view that pointed into the
// old one follows the windows it named (the selection, the settings dialog,
// the language editor's rows) or closes. False (the profile as it was) when
// it cannot be read.
bool loadProfileIntoEditor(KivaUiEditorState& e, const std::string& name, std::string* why) {
    if (!e.runtime) return false;
    // The names have to be copied before the load. Afterwards the same indices may mean other
    // windows, and the reference to the old list no longer describes what was selected or edited.
    const int edited = editedWindowIndex(e);
    const auto& windows = e.runtime->profile.windows;
    const std::string remembered = edited >= 0 ? windows[static_cast<std::size_t>(edited)].system_name : std::string();
    const std::string selected =
        selectedWindowValid(e) ? windows[static_cast<std::size_t>(e.selectedWindow)].system_name : std::string();
    // Nothing in the editor has been changed yet at this point, so a failed load returns with the
    // selection, the settings dialog and the language rows as they were.
    if (!loadInterfaceProfile(*e.runtime, name, why)) return false;
    resetWindowStates(*e.runtime, true);
    rememberCurrentProfile(e);
    // The old selection is restored by name first, and reselectWindowAfterLoad runs after it. That
    // call clamps an index whose window is gone, and when the settings dialog is open it moves the
    // selection to the dialog's window, so it has to have the last word.
    if (const int found = findWindowIndex(*e.runtime, selected); found >= 0) e.selectedWindow = found;
    reselectWindowAfterLoad(e, remembered);
    followReloadedProfile(e.languageEditors);
    return true;
}

// Why a profile's file could not be read or written, in the interface's
// language: the reader's and the writer's own reasons and the system's
// common ones; the paths they name (a temporary file's among them) left out.
std::string profileReadFailureText(const std::string& why) {
    struct Said {
        std::string_view reason, key, text;
    };
    static constexpr Said kOwn[] = {
        {"the file is empty", "ui.editor.errors.profile_read.empty", "the file is empty"},
        {"the file holds no window", "ui.editor.errors.profile_read.no_window", "the file holds no window"},
        {"a folder stands where the file should be", "ui.editor.errors.profile_read.folder",
         "a folder stands where the file should be"},
        {"the file is read-only", "ui.editor.errors.profile_write.read_only", "файл только для чтения"},
        {"not a regular file", "ui.editor.errors.profile_write.not_a_file", "на месте файла стоит не файл"},
        {"the file could not be read and is kept as it is", "ui.editor.errors.profile_write.unread",
         "файл не прочитан и остаётся как есть"},
        {"the file was cut short and is kept as it is", "ui.editor.errors.profile_write.cut_short",
         "файл обрезан и остаётся как есть"},
        {"not a file name", "ui.editor.errors.profile_write.bad_name", "имя не годится для файла"},
        {"the file changed on disk since it was read", "ui.editor.errors.profile_write.changed_on_disk",
         "файл изменён на диске после чтения"},
        {"the file lies outside the data root", "ui.editor.errors.profile_write.outside_root",
         "файл лежит за пределами папки данных"},
    };
    // A reason matches when it is the whole text or is followed by ": " and some detail, so "not a
    // regular file: /some/path" finds its entry and the path is dropped. Asking for the separator
    // keeps a longer sentence that merely begins the same way from matching. These strings must
    // stay equal to the ones the reader and the writer produce.
    for (const Said& s : kOwn)
        if (why == s.reason || (why.starts_with(s.reason) && why.compare(s.reason.size(), 2, ": ") == 0))
            return tr(s.key, s.text);
    if (const std::string size = fileSizeRefusalText(why); !size.empty()) return size;
    // The system's reason closes the writer's "<step> <path>: <reason>".
    const std::size_t cut = why.rfind(": ");
    // The cut is made at the last ": ", so a path that itself contains one does not spoil the
    // result: "open /a: b/x.ui: Permission denied" leaves "Permission denied". Text without a
    // separator is looked up whole.
    const std::string system = cut == std::string::npos ? why : why.substr(cut + 2);
    struct SystemSaid {
        int code;
        std::string_view key, text;
    };
    static constexpr SystemSaid kSystem[] = {
        {EACCES, "ui.editor.errors.profile_write.denied", "нет прав на доступ к файлу"},
        {EPERM, "ui.editor.errors.profile_write.denied", "нет прав на доступ к файлу"},
        {EROFS, "ui.editor.errors.profile_write.read_only_disk", "диск только для чтения"},
        {EFBIG, "ui.editor.errors.profile_write.too_large", "файл больше, чем системе позволено записать"},
        {ENOSPC, "ui.editor.errors.profile_write.disk_full", "на диске нет места"},
        {EDQUOT, "ui.editor.errors.profile_write.disk_full", "на диске нет места"},
        {ENOTDIR, "ui.editor.errors.profile_write.folder_is_file", "на месте папки стоит файл"},
        {ENOENT, "ui.editor.errors.profile_write.no_folder", "файла или его папки нет"},
        {EISDIR, "ui.editor.errors.profile_read.folder", "на месте файла стоит папка"},
        {ENAMETOOLONG, "ui.editor.errors.profile_write.name_too_long", "имя файла слишком длинное"},
        {ELOOP, "ui.editor.errors.profile_read.link_loop", "ссылки ведут по кругу"},
    };
    // The error code is not available here, only its message, so the codes are turned into the
    // system's text again and compared. The match holds only while both texts are made in the same
    // message language; a miss falls through to the general line below, which still shows the
    // system's words.
    for (const SystemSaid& s : kSystem)
        if (system == std::strerror(s.code)) return tr(s.key, s.text);
    // A reason the table does not know keeps the system's words, after the
    // interface's own.
    return tr("ui.editor.errors.profile_io.system", "ошибка файловой системы") + ": " + system;
}

// The load list's choice. A profile that cannot be read leaves the editor on
// the current one and says why, on the status line and the error stream.
void loadChosenProfile(KivaUiEditorState& e, const std::string& name) {
    std::string why;
    e.statusMessage.clear();  // an earlier refusal no longer holds
    if (loadProfileIntoEditor(e, name, &why)) {
        // The failure belonged to the profile that has just been replaced. Were the flag kept, the
        // next ordinary save of the new profile would announce itself as a recovered write.
        e.profileWriteFailed = false;
        return;
    }
    // The error stream gets the full path and the untranslated reason, while the status line below
    // gets the file's short name and the translated one.
    std::cerr << "interface editor: could not load " << interfaceProfilePath(e.dataRoot, name).string() << ": " << why
              << "\n";
    e.statusMessage = tr("ui.editor.errors.load_profile_failed", "failed to load interface profile") + " " + name +
                      ".ui: " + profileReadFailureText(why);
}

// The Revert of a leave's question: the work it covered is dropped.
void dropUnsavedWork(KivaUiEditorState& e) {
    closeWindowSettingsDialog(e);
    if (e.languageEditors.cellDialogOpen) endCellEdit(e.languageEditors);
    if (e.profilePage.open) closeProfilePage(e.profilePage);
}

// The Save of the unsaved-changes question: the work it covers goes into the
// profile (a translation cell into its files), then the profile is written
// when it changed. False when something was refused; its reason is shown.
bool keepUnsavedWork(KivaUiEditorState& e) {
    // Work is gathered from three places, the translation cell, the profile page and the settings
    // dialog, and only then written. A refusal returns at once, but the parts already taken over
    // stay in the profile, so a second try continues from there rather than starting afresh.
    if (!e.runtime) return false;
    if (cellEditChanged(e.languageEditors) && !commitCellEdit(e.languageEditors)) return false;
    e.languageEditors.profileEdited = false;  // written below with the rest
    if (profilePageEdited(e.profilePage, e.runtime->profile.header)) {
        applyProfilePage(e.profilePage);
        if (!takeProfilePageHeader(e)) return false;
    }
    if (settingsEditorShown(e) && hasUnsavedChanges(e.settingsEditor) && !storeEditedWindow(e)) return false;
    // When nothing differs from the stored profile this returns true without touching the file.
    // Otherwise false may also mean that writeEditedProfile has opened the profile question, which
    // handleUnsavedDialogPress checks for.
    return !profileChangedSinceStored(*e.runtime) || writeEditedProfile(e);
}

// Finishes the action that a dialog had interrupted. pendingAction is not reset here, so it keeps
// its last value afterwards; the flags cutSaveContinues and saveAsContinues decide whether it
// still counts.
void runPendingAction(KivaUiEditorState& e, bool afterRevert) {
    switch (e.pendingAction) {
        case KivaUiEditorPendingAction::CloseSettings:
            closeWindowSettingsDialog(e);
            break;
        case KivaUiEditorPendingAction::SelectWindow: {
            // The window is looked up by name because the save or reload in between may have moved
            // its row. The remembered index is only the fallback for a name that is not found.
            const int found = e.runtime ? findWindowIndex(*e.runtime, e.pendingWindowName) : -1;
            e.selectedWindow = found >= 0 ? found : e.pendingWindow;
            e.settingsWindowIsNew = false;
            openSelectedWindowSettings(e, false);
            break;
        }
        case KivaUiEditorPendingAction::AddWindow:
            openCreateWindowDialog(e);
            break;
        case KivaUiEditorPendingAction::LeaveEditor:
            // Leaving goes back through the leave request instead of leaving directly, so that it
            // can be judged again. After a Revert the remaining unsaved work has to be dropped
            // first, or the request would find it.
            if (afterRevert) dropUnsavedWork(e);
            requestLeaveUiEditor(e, e.leaveClosesClient);  // what is left to ask about, if anything
            break;
        case KivaUiEditorPendingAction::LoadProfile:
            openLoadProfileDialog(e);
            break;
    }
}

constexpr float kLoadRowPitch = 28.f;

// The load dialog's rows stand in this box, between its title and Cancel:
// eight whole rows, the rest by scrolling.
sf::FloatRect loadListRect(const sf::FloatRect& box) { return {box.left + 16.f, box.top + 44.f, 368.f, 220.f}; }

// Rows are 24 high with 4 between them. With an offset of 28 the row with index 3 stands at 44 +
// 84 - 28 = 100 below the box's top.
sf::FloatRect loadRowRect(const sf::FloatRect& box, int i, float offset) {
    return {box.left + 16.f, box.top + 44.f + kLoadRowPitch * static_cast<float>(i) - offset, 368.f, 24.f};
}

// Scrolls by the smallest amount that shows the whole chosen row. In a view of 220, index 10 has
// its top at 280, so the offset becomes 280 + 24 - 220 = 84 and the row touches the lower edge; a
// row above the view is put at its upper edge. With no row chosen the offset stays.
void scrollLoadRowIntoView(KivaUiEditorState& e) {
    KivaScrollRange& scroll = e.loadDialogScroll;
    if (e.loadDialogSelected < 0) return;
    const float top = kLoadRowPitch * static_cast<float>(e.loadDialogSelected);
    if (scroll.offset > top)
        scroll.offset = top;
    else if (top + 24.f > scroll.offset + scroll.view)
        scroll.offset = top + 24.f - scroll.view;
    clampScrollRange(scroll);
}

// An index outside the list does nothing and leaves the dialog open, which covers Enter with no
// row chosen (-1). For a real row the dialog closes even if the load fails; the reason is then on
// the status line.
void loadProfileRow(KivaUiEditorState& e, int row) {
    if (row < 0 || row >= static_cast<int>(e.loadDialogNames.size())) return;
    loadChosenProfile(e, e.loadDialogNames[static_cast<std::size_t>(row)]);
    e.loadDialogOpen = false;
}

}  // namespace

bool writeEditedProfile(KivaUiEditorState& editor) { return writeProfileFile(editor, ProfileChecks::all); }

std::string cutProfileNotice(const KivaUiEditorState& editor) {
    if (editor.runtime && editor.runtime->profileName == editor.runtime->unreadProfileName)
        return tr("ui.editor.notices.profile_unread",
                  "Файл профиля не прочитан: показан встроенный интерфейс, сохранить его можно только под другим "
                  "именем");
    if (!editor.runtime) return {};
    if (profileFileCutShort(*editor.runtime))
        return tr("ui.editor.notices.profile_cut_short", "Файл профиля обрезан: загружена только его часть");
    if (editor.runtime->unendedLastLine.empty()) return {};
    // No question and nothing refused: a designer who did not save it so sees
    // that the file may be cut.
    return tr("ui.editor.notices.profile_unended",
              "Последняя строка файла профиля без конца строки, файл мог быть обрезан; из неё прочитано:") +
           " " + editor.runtime->unendedLastLine;
}

bool statusLineSaysWritten(const KivaUiEditorState& editor) {
    return editor.runtime && !editor.statusMessage.empty() &&
           editor.statusMessage == profileWrittenLine(*editor.runtime);
}

KivaCutSaveDialogLayout layoutCutSaveDialog(sf::Vector2u screen, bool leaving, KivaProfileQuestion kind) {
    KivaCutSaveDialogLayout l;
    // The changed file's question says what each answer does: more lines.
    const float height = kind == KivaProfileQuestion::changedOnDisk ? 280.f : 200.f;
    l.box = centredBox(screen, 640.f, height);
    const float y = l.box.top + height - 52.f;
    // The right edge moves left as buttons are placed, so leaving one out closes the gap. The
    // changed file's question has the full set: 96 + 196 + 148 + 148 and three gaps of 8 make 612,
    // which with the margin of 20 leaves 8 pixels on the left of the 640 wide box. A wider button
    // or another one needs a wider box.
    float right = l.box.left + l.box.width - 20.f;
    // Right to left: Cancel, the way on without the write, Save as, Save.
    const auto place = [&](float width) {
        right -= width;
        const sf::FloatRect r(right, y, width, 32.f);
        right -= 8.f;
        return r;
    };
    l.cancel = place(96.f);
    // A button that is not offered keeps its default rectangle of zero size. Drawing tests the
    // width, and an empty rectangle contains no point, so the button can be neither seen nor
    // pressed.
    if (leaving || kind == KivaProfileQuestion::changedOnDisk) l.discard = place(196.f);
    l.saveAs = place(148.f);
    if (kind == KivaProfileQuestion::cutShort || kind == KivaProfileQuestion::changedOnDisk) l.save = place(148.f);
    return l;
}

KivaCutSaveDialogLayout layoutProfileQuestion(const KivaUiEditorState& editor, sf::Vector2u screen) {
    // Drawing and input both start from this function and not from layoutCutSaveDialog, so taking
    // the save button away below removes the picture and the press together.
    KivaCutSaveDialogLayout l = layoutCutSaveDialog(screen, editor.cutSaveContinues, editor.profileQuestion);
    // A profile standing in for an unread file is never written over it.
    if (editor.runtime && editor.runtime->profileName == editor.runtime->unreadProfileName) l.save = {};
    return l;
}

// Both parts are needed: pendingAction keeps the value of an earlier action, so on its own it
// could make a plain save look like a leave.
bool cutSaveQuestionLeaves(const KivaUiEditorState& editor) {
    return editor.cutSaveContinues && editor.pendingAction == KivaUiEditorPendingAction::LeaveEditor;
}

namespace {

std::string profileQuestionTitle(const KivaUiEditorState& e) {
    switch (e.profileQuestion) {
        // Leaves the switch for the cut file's title at the end, which is also what an unlisted
        // value gets; the text function below is built the same way.
        case KivaProfileQuestion::cutShort:
            break;
        case KivaProfileQuestion::writeFailed:
            return tr("ui.editor.dialogs.profile_file.failed_title", "Не удалось записать профиль");
        case KivaProfileQuestion::standIn:
            return tr("ui.editor.dialogs.profile_file.unread_title",
                      "Файл профиля не прочитан: поверх него интерфейс не сохраняется");
        case KivaProfileQuestion::changedOnDisk:
            return tr("ui.editor.dialogs.profile_file.changed_title", "Файл профиля изменён на диске");
    }
    return tr("ui.editor.dialogs.cut_profile.title", "Файл профиля обрезан. Сохранить поверх него?");
}

// The three labels follow the three ways of goOnWithoutWriting: leave the editor, go on with
// another pending action, or load the file again. Changing a branch in one place means changing it
// in the other, and in changedOnDiskAnswers as well.
std::string profileQuestionDiscardLabel(const KivaUiEditorState& e) {
    if (cutSaveQuestionLeaves(e)) return tr("ui.editor.dialogs.cut_profile.leave_unsaved", "Выйти без сохранения");
    if (e.cutSaveContinues) return tr("ui.editor.dialogs.profile_file.skip_save", "Не сохранять");
    return tr("ui.editor.dialogs.profile_file.keep_file", "Оставить файл");
}

// What each answer to the changed file's question does with the editor's
// changes, each named by its button.
std::string changedOnDiskAnswers(const KivaUiEditorState& e) {
    const auto said = [](const std::string& button, const std::string& what) { return "«" + button + "» " + what; };
    std::string discard;
    if (cutSaveQuestionLeaves(e))
        discard = tr("ui.editor.dialogs.profile_file.answer_leave",
                     "оставляет файл как есть и выходит: изменения редактора пропадут.");
    else if (e.cutSaveContinues)
        discard = tr("ui.editor.dialogs.profile_file.answer_skip_save",
                     "оставляет файл как есть: изменения остаются в редакторе незаписанными.");
    else
        discard = tr("ui.editor.dialogs.profile_file.answer_keep_file",
                     "оставляет файл как есть и загружает его заново: изменения редактора пропадут.");
    // A profile standing in for an unread file has no "Записать поверх".
    const bool standIn = e.runtime && e.runtime->profileName == e.runtime->unreadProfileName;
    // The answer is left out of the text in the same case in which layoutProfileQuestion removes
    // the button, so the text never explains a button that is not there.
    const std::string over = standIn ? std::string()
                                     : said(tr("ui.editor.dialogs.profile_file.overwrite", "Записать поверх"),
                                            tr("ui.editor.dialogs.profile_file.answer_overwrite",
                                               "записывает изменения редактора вместо файла.")) +
                                           " ";
    // The answers are listed in the order of the buttons from left to right: write over, Save As,
    // go on without the write, Cancel.
    return over +
           said(tr("ui.editor.toolbar.save_as", "Save as..."),
                tr("ui.editor.dialogs.profile_file.answer_save_as",
                   "сохраняет изменения под другим именем, файл остаётся как есть.")) +
           " " + said(profileQuestionDiscardLabel(e), discard) + " " +
           said(tr("ui.common.cancel", "Отмена"), tr("ui.editor.dialogs.profile_file.answer_cancel",
                                                     "ничего не записывает: изменения остаются в редакторе."));
}

std::string profileQuestionText(const KivaUiEditorState& e) {
    const std::string keep =
        tr("ui.editor.dialogs.profile_file.keep_text", "Изменения можно сохранить под другим именем.");
    switch (e.profileQuestion) {
        case KivaProfileQuestion::cutShort:
            break;
        case KivaProfileQuestion::writeFailed: {
            // The message reads as "name.ui: reason. advice"; the reason is the translated one
            // that writeProfileFile passed when it opened the question.
            const std::string file = e.runtime ? e.runtime->profileName + ".ui: " : std::string();
            return file + e.profileQuestionWhy + ". " + keep;
        }
        case KivaProfileQuestion::standIn:
            return keep;
        case KivaProfileQuestion::changedOnDisk: {
            const std::string asked = tr("ui.editor.dialogs.profile_file.changed_text",
                                         "Файл изменили после того, как редактор его прочитал или записал.") +
                                      " " + changedOnDiskAnswers(e);
            return e.profileQuestionWhy.empty() ? asked : e.profileQuestionWhy + " " + asked;
        }
    }
    return tr("ui.editor.dialogs.cut_profile.text", "Окна, которых нет в загруженной части, пропадут из файла.");
}

// The profile question's answer that goes on without writing: the pending
// action goes on (a leave leaves the file as it is); asked by a Save, the
// file is kept and read again, the editor's changes dropped.
void goOnWithoutWriting(KivaUiEditorState& e, bool goOn) {
    // Leaving is done directly here. Going through runPendingAction would make the leave request
    // again, although the user has just answered that the changes may be lost. The other pending
    // actions have no such second question and take the usual way.
    if (goOn && e.pendingAction == KivaUiEditorPendingAction::LeaveEditor) {
        leaveUiEditor(e, false);
    } else if (goOn) {
        runPendingAction(e, false);
    } else if (e.runtime) {
        std::string why;
        if (!loadProfileIntoEditor(e, e.runtime->profileName, &why))
            e.statusMessage = tr("ui.editor.errors.load_profile_failed", "failed to load interface profile") + " " +
                              e.runtime->profileName + ".ui: " + profileReadFailureText(why);
    }
}

}  // namespace

void drawCutSaveDialog(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                       const sf::Font* font, sf::Vector2u screen) {
    const KivaCutSaveDialogLayout l = layoutProfileQuestion(editor, screen);
    drawDialogFrame(target, screen, l.box);
    const float x = l.box.left, y = l.box.top;
    float lineY = y + 16.f;
    for (const std::string& line : wrapTextLines(profileQuestionTitle(editor), l.box.width - 40.f, 16, font)) {
        drawText(line, x + 20.f, lineY, 16, kivaColour("dialog.title"), nullptr);
        lineY += 20.f;
    }
    lineY += 12.f;
    for (const std::string& line : wrapTextLines(profileQuestionText(editor), l.box.width - 40.f, 12, font)) {
        // The box does not grow with its text, so lines that do not fit are dropped. In the 280
        // high box the buttons start at 228 and text must end by 224: after a one-line title the
        // first line is at 48, the eleventh at 208 ends at 220, and a twelfth is not drawn. Longer
        // translations need a higher box in layoutCutSaveDialog.
        if (lineY + 12.f > l.cancel.top - 4.f) break;  // the buttons' row stays clear
        drawText(line, x + 20.f, lineY, 12, kivaColour("dialog.label"), nullptr);
        lineY += 16.f;
    }
    if (l.save.width > 0.f) {
        const bool over = editor.profileQuestion == KivaProfileQuestion::changedOnDisk;
        drawConfirmButton(target, drawText, font, l.save,
                          over ? tr("ui.editor.dialogs.profile_file.overwrite", "Записать поверх")
                               : tr("ui.common.save", "Сохранить"),
                          true);
    }
    drawShellDialogButton(target, drawText, font, l.saveAs, tr("ui.editor.toolbar.save_as", "Save as..."), 14,
                          kivaColour("dialog.confirm_fill"), kivaColour("dialog.confirm_text"));
    if (l.discard.width > 0.f)
        drawShellDialogButton(target, drawText, font, l.discard, profileQuestionDiscardLabel(editor), 14,
                              kivaColour("editor.shell_quit_fill"), kivaColour("editor.shell_warning"));
    drawCancelButton(target, drawText, font, l.cancel, tr("ui.common.cancel", "Отмена"));
}

// Returns true for each event, including the ones it ignores, so nothing beneath the question
// reacts while it is open. A press outside the buttons does nothing.
bool handleCutSaveDialogEvent(KivaUiEditorState& editor, const KivaInputEvent& event, float x, float y,
                              sf::Vector2u screen) {
    const KivaCutSaveDialogLayout l = layoutProfileQuestion(editor, screen);
    // Read before the branches, because each of them clears the flag and still needs to know
    // whether an action was waiting.
    const bool goOn = editor.cutSaveContinues;
    const bool press = isLeftPress(event);
    if (isKeyPress(event, sf::Keyboard::Escape) || (press && l.cancel.contains(x, y))) {
        // The waiting action is given up along with the question: with the flag cleared, the value
        // left in pendingAction is not run.
        editor.cutSaveDialogOpen = editor.cutSaveContinues = false;
    } else if (press && l.save.contains(x, y)) {
        // The dialog must be closed before the write is tried. A failed write opens a question of
        // its own through the same flags, and closing afterwards would hide it.
        editor.cutSaveDialogOpen = editor.cutSaveContinues = false;
        // "Записать поверх" writes over whatever stands there now; the cut
        // file's "Сохранить" still asks when the file changed meanwhile.
        const bool over = editor.profileQuestion == KivaProfileQuestion::changedOnDisk;
        // The mark of the cut file is lifted for the time of the write and its name kept aside. If
        // the write is refused or fails the name is put back below, so the file is still treated
        // as cut.
        const std::string cutName = editor.runtime ? std::exchange(editor.runtime->cutProfileName, {}) : "";
        // What asked for the save goes on once the file is written; a failed
        // write keeps the file's mark and asks again, saying why.
        if (writeProfileFile(editor, over ? ProfileChecks::none : ProfileChecks::notCut)) {
            if (goOn) runPendingAction(editor, false);
        } else {
            if (editor.runtime) editor.runtime->cutProfileName = cutName;
            // The question opened by the failed write has just cleared this flag. Putting it back
            // lets the answer to the new question still lead to the action that asked for the
            // save.
            editor.cutSaveContinues = goOn;
        }
    } else if (press && l.saveAs.contains(x, y)) {
        editor.cutSaveDialogOpen = editor.cutSaveContinues = false;
        openSaveAsDialog(editor);
        // Hands the waiting action over to the Save As dialog. saveProfileAs runs it after a
        // successful write, and closing that dialog by Cancel drops it.
        editor.saveAsContinues = goOn;
    } else if (press && l.discard.contains(x, y)) {
        editor.cutSaveDialogOpen = editor.cutSaveContinues = false;
        goOnWithoutWriting(editor, goOn);
    }
    return true;
}

std::int32_t nextWindowOrder(const std::vector<KivaUiWindowDefinition>& windows) {
    if (windows.empty()) return 0;
    // The search starts from the first window's order and not from 0, so a list with only negative
    // orders works: -4 and -2 give -1, while 0, 5 and 3 give 6.
    std::int32_t largest = windows.front().order;
    for (const auto& w : windows) largest = std::max<std::int32_t>(largest, w.order);
    return largest + 1;
}

// Takes the lowest free number, so gaps are filled: with window_0 and window_2 present the result
// is window_1. The fallback after ten thousand names is not compared with the list;
// validateAndCreate still refuses a duplicate.
std::string nextFreeWindowName(const std::vector<KivaUiWindowDefinition>& windows) {
    for (int n = 0; n < 10000; ++n) {
        const std::string name = "window_" + std::to_string(n);
        if (std::none_of(windows.begin(), windows.end(), [&](const auto& w) { return w.system_name == name; }))
            return name;
    }
    return "window_new";
}

void openCreateWindowDialog(KivaUiEditorState& editor) {
    if (!editor.runtime) return;
    editor.createDialogOpen = true;
    editor.createError.clear();
    setTextFieldText(editor.createSystemNameField, nextFreeWindowName(editor.runtime->profile.windows));
    setTextFieldText(editor.createDisplayNameField, "");
    // The focus starts in the display name: the system name already holds a usable suggestion,
    // while OK stays idle until the display name has a visible character.
    editor.createActiveField = 2;
}

void closeCreateWindowDialog(KivaUiEditorState& editor) {
    editor.createDialogOpen = false;
    editor.createActiveField = 0;
    editor.createError.clear();
    // Drawing is what repeats a held key, so a repeat left armed here could go on typing into the
    // field when the dialog is opened again.
    cancelTextFieldKeyRepeat(editor.createSystemNameField);
    cancelTextFieldKeyRepeat(editor.createDisplayNameField);
}

KivaCreateWindowDialogLayout layoutCreateWindowDialog(sf::Vector2u screen) {
    KivaCreateWindowDialogLayout l;
    l.box = centredBox(screen, 440.f, 248.f);
    const float x = l.box.left, y = l.box.top;
    l.systemName = {x + 140.f, y + 56.f, 284.f, 24.f};
    l.displayName = {x + 140.f, y + 104.f, 284.f, 24.f};
    l.ok = {x + 244.f, y + 196.f, 88.f, 32.f};
    l.cancel = {x + 340.f, y + 196.f, 88.f, 32.f};
    return l;
}

void drawCreateWindowDialog(KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            const sf::Font* font, sf::Vector2u screen) {
    const KivaCreateWindowDialogLayout l = layoutCreateWindowDialog(screen);
    // Held keys are repeated from the drawing call, which is why it needs a changeable editor and
    // may alter the text. The plain name filter is used here, so a refused repeat does not write
    // the error line again.
    if (KivaTextField* f = focusedCreateField(editor)) {
        const sf::FloatRect& r = editor.createActiveField == 1 ? l.systemName : l.displayName;
        (void)repeatHeldTextFieldKey(*f, false, editor.createActiveField == 1 ? kNameFilter : KivaCharFilter(),
                                     fieldTextWidth(*f, r), kFieldTextSize, font);
    }
    drawDialogFrame(target, screen, l.box);
    const float x = l.box.left, y = l.box.top;
    drawText(tr("ui.editor.dialogs.create_window.title", "Создание нового окна"), x + 20.f, y + 16.f, 16,
             kivaColour("dialog.title"), nullptr);
    drawText(tr("ui.editor.fields.system_name", "system_name"), x + 20.f, y + 60.f, 12, kivaColour("dialog.label"),
             nullptr);
    drawText(tr("ui.editor.fields.display_name", "display_name"), x + 20.f, y + 108.f, 12, kivaColour("dialog.label"),
             nullptr);
    drawEditorTextFieldBox(target, drawText, font, l.systemName, editor.createSystemNameField,
                           editor.createActiveField == 1);
    drawEditorTextFieldBox(target, drawText, font, l.displayName, editor.createDisplayNameField,
                           editor.createActiveField == 2);
    if (!editor.createError.empty())
        drawText(editor.createError, x + 20.f, y + 148.f, 12, kivaColour("dialog.error"), nullptr);
    // The same condition as displayReady in the input handler, so the button looks ready exactly
    // when a press or Enter would be accepted.
    drawConfirmButton(target, drawText, font, l.ok, tr("ui.common.ok", "OK"),
                      !isBlank(editor.createDisplayNameField.text));
    drawCancelButton(target, drawText, font, l.cancel, tr("ui.common.cancel", "Отмена"));
}

// Handles the dialog's input and swallows each event, so it returns true throughout. Enter with a
// blank display name is not a confirmation and falls through to the focused field like other keys.
bool validateNewWindowName(KivaUiEditorState& editor, const KivaInputEvent& event, float x, float y,
                           sf::Vector2u screen, const sf::Font* font) {
    const KivaCreateWindowDialogLayout l = layoutCreateWindowDialog(screen);
    const bool displayReady = !isBlank(editor.createDisplayNameField.text);
    if (isKeyPress(event, sf::Keyboard::Escape)) {
        closeCreateWindowDialog(editor);
        return true;
    }
    if (isKeyPress(event, sf::Keyboard::Enter) && displayReady) {
        validateAndCreate(editor);
        return true;
    }
    // From the system name Tab goes to the display name; from the display name, or from no field,
    // it goes to the system name. Both repeats are cancelled so that a held key does not carry on
    // in a field that lost the focus.
    if (isKeyPress(event, sf::Keyboard::Tab)) {
        cancelTextFieldKeyRepeat(editor.createSystemNameField);
        cancelTextFieldKeyRepeat(editor.createDisplayNameField);
        editor.createActiveField = editor.createActiveField == 1 ? 2 : 1;
        return true;
    }
    if (isLeftPress(event)) {
        if (l.cancel.contains(x, y)) {
            closeCreateWindowDialog(editor);
        } else if (l.ok.contains(x, y) && displayReady) {
            validateAndCreate(editor);
        } else if (l.systemName.contains(x, y) || l.displayName.contains(x, y)) {
            const bool system = l.systemName.contains(x, y);
            editor.createActiveField = system ? 1 : 2;
            KivaTextField& f = system ? editor.createSystemNameField : editor.createDisplayNameField;
            const sf::FloatRect& r = system ? l.systemName : l.displayName;
            // The press is passed on in coordinates relative to the field's own corner, as the
            // text field functions expect.
            pressTextFieldAt(f, x - r.left, y - r.top, r.width, r.height, kFieldTextSize, font);
        }
        return true;
    }
    if (KivaTextField* f = focusedCreateField(editor)) {
        const bool system = editor.createActiveField == 1;
        const KivaCharFilter filter = system ? nameFilterSaying(editor.createError, systemNameRule) : KivaCharFilter();
        const bool changed = routeFieldEvent(*f, system ? l.systemName : l.displayName, event, x, y, filter, font);
        // Only an accepted character clears the message. A refused one has just had its rule
        // written there by the filter and returns false, so the explanation stays visible;
        // deleting with a key leaves it too.
        if (changed && event.kind == KivaInputKind::TextEntered) editor.createError.clear();
    }
    return true;
}

// Adds a window to the profile, tries to write the file and opens the settings on the new window.
// The result of the write is ignored on purpose of the flow: a refused write leaves the window in
// memory and its question open. The name is not checked here, so callers must have made sure that
// it is valid and free.
void createWindow(KivaUiEditorState& editor, const std::string& systemName, const std::string& displayName) {
    if (!editor.runtime) return;
    KivaUiRuntime& rt = *editor.runtime;
    editor.statusMessage.clear();
    KivaUiWindowDefinition w;
    w.system_name = systemName;
    w.display_name = displayName;
    w.display_name_texts.ru = displayName;
    w.type = KivaUiWindowType::user_window;
    w.order = nextWindowOrder(rt.profile.windows);
    w.width = 320.f;
    w.height = 240.f;
    addTitleAndCloseZones(w, displayName);
    rt.profile.windows.push_back(std::move(w));
    editor.selectedWindow = static_cast<int>(rt.profile.windows.size()) - 1;
    // Counts 22 pixels for each window, the new one included, so that the list scrolls to its end,
    // where the new row was added; ten windows give 220.
    editor.windowsListScroll.offset = static_cast<float>(rt.profile.windows.size()) * 22.f;
    reloadWindowsFromProfile(rt, true);
    (void)writeEditedProfile(editor);
    // The reference is taken only after the push and the reload, since growing the vector would
    // leave an earlier one dangling.
    const KivaUiWindowDefinition& created = rt.profile.windows.back();
    openWindowSettingsEditor(editor.settingsEditor, created, false, created.system_locked);
    editor.settingsDialogOpen = true;
    // The window is already part of the profile, so later stores must treat it as an existing one
    // and find its row through editedWindowIndex instead of adding it again.
    editor.settingsWindowIsNew = false;
}

// Duplicates the selected window in memory only; the file is not written here. Structural windows
// are refused, whereas a locked one may be copied.
void copyWindow(KivaUiEditorState& editor) {
    if (!selectedWindowValid(editor)) return;
    auto& windows = editor.runtime->profile.windows;
    const std::size_t at = static_cast<std::size_t>(editor.selectedWindow);
    if (isStructuralWindow(windows[at])) return;
    KivaUiWindowDefinition copy = windows[at];
    const auto taken = [&](const std::string& name) {
        return std::any_of(windows.begin(), windows.end(), [&](const auto& w) { return w.system_name == name; });
    };
    // The suffix is tried without a number first and then from 2 upwards: "shop" gives shop_Copy,
    // then shop_Copy2, then shop_Copy3. The suffix is put on the source's full name, so a copy of
    // shop_Copy is called shop_Copy_Copy.
    std::string candidate = copy.system_name + "_Copy";
    for (int n = 2; taken(candidate); ++n) candidate = copy.system_name + "_Copy" + std::to_string(n);
    copy.system_name = candidate;
    copy.display_name += "_Copy";
    if (!copy.display_name_texts.ru.empty()) copy.display_name_texts.ru += "_Copy";
    if (!copy.display_name_texts.en.empty()) copy.display_name_texts.en += "_Copy";
    // The copy can be edited and deleted freely even when its source is locked.
    copy.system_locked = false;
    copy.order = nextWindowOrder(windows);
    // The row is placed directly below its source, although its order value is the highest of all.
    // The insertion may move the whole vector, so nothing may hold a reference to the source
    // across it; the copy was taken by value above.
    windows.insert(windows.begin() + static_cast<std::ptrdiff_t>(at) + 1, std::move(copy));
    editor.selectedWindow = static_cast<int>(at) + 1;
    reloadWindowsFromProfile(*editor.runtime, true);
}

// The box size and the two button rectangles are written out again in pressDeleteWindowDialog. A
// change to either set must be made in both, or presses would land beside the drawn buttons.
void drawDeleteWindowDialog(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            sf::Vector2u screen) {
    const sf::FloatRect box = centredBox(screen, 420.f, 140.f);
    drawRect(target, box, kivaColour("editor.shell_box"), sf::Color::Transparent);
    drawText(tr("ui.editor.dialogs.delete_window.title", "Delete window?"), box.left + 16.f, box.top + 16.f, 15,
             kivaColour("editor.shell_warning"), nullptr);
    // The window the Yes deletes, by the name the list shows and its system name.
    if (selectedWindowValid(editor)) {
        const KivaUiWindowDefinition& w =
            editor.runtime->profile.windows[static_cast<std::size_t>(editor.selectedWindow)];
        const std::string& localized = localizedTextFor(w.display_name_texts, editor.contentLanguage);
        const std::string shown = localized.empty() ? w.display_name : localized;
        drawText(fitTextWithEllipsis(shown + " (" + w.system_name + ")", box.width - 32.f, 13, nullptr),
                 box.left + 16.f, box.top + 46.f, 13, kivaColour("editor.button_text"), nullptr);
    }
    drawShellButton(target, drawText, {box.left + 16.f, box.top + 80.f, 100.f, 28.f}, tr("ui.common.yes", "Yes"),
                    kivaColour("editor.shell_discard"), true);
    drawShellButton(target, drawText, {box.left + 130.f, box.top + 80.f, 100.f, 28.f}, tr("ui.common.no", "No"),
                    kivaColour("inspector.action"), true);
}

// No is tested first, and a press outside both buttons leaves the dialog open. The deletion
// changes the profile in memory; this function does not write the file.
void pressDeleteWindowDialog(KivaUiEditorState& editor, float x, float y, sf::Vector2u screen) {
    const sf::FloatRect box = centredBox(screen, 420.f, 140.f);
    if (sf::FloatRect(box.left + 130.f, box.top + 80.f, 100.f, 28.f).contains(x, y)) {
        editor.deleteDialogOpen = false;
        return;
    }
    if (!sf::FloatRect(box.left + 16.f, box.top + 80.f, 100.f, 28.f).contains(x, y)) return;
    editor.deleteDialogOpen = false;
    if (!selectedWindowValid(editor)) return;
    auto& windows = editor.runtime->profile.windows;
    const std::size_t at = static_cast<std::size_t>(editor.selectedWindow);
    // Checked again at the moment of deletion, because the selection is read now and not when the
    // dialog was opened. The dialog has already closed, so a refused window simply stays.
    if (windows[at].system_locked || isStructuralWindow(windows[at])) return;
    // The settings dialog must not go on editing a window that is gone; the
    // edits of another window stay open.
    if (editor.settingsDialogOpen &&
        (!editor.settingsEditor.isOpen || editedWindowIndex(editor) == static_cast<int>(at)))
        closeWindowSettingsDialog(editor);
    // The settings dialog had to be compared with the row above while the window was still in the
    // list; after the erase the same index belongs to the next window.
    windows.erase(windows.begin() + static_cast<std::ptrdiff_t>(at));
    // The selection keeps its index and so moves to the following window. Deleting the last of
    // five selects index 3, and deleting the only window gives -1, which means no selection.
    if (editor.selectedWindow >= static_cast<int>(windows.size()))
        editor.selectedWindow = static_cast<int>(windows.size()) - 1;
    reloadWindowsFromProfile(*editor.runtime, true);
}

// The names are read from disk once, here, and the dialog works on that snapshot until it is
// opened again. The current profile's row is chosen if it is in the list, otherwise none is (-1).
void openLoadProfileDialog(KivaUiEditorState& editor) {
    editor.loadDialogNames = listInterfaceProfiles(editor.dataRoot);
    const std::vector<std::string>& names = editor.loadDialogNames;
    const auto current = std::find(names.begin(), names.end(), editor.runtime ? editor.runtime->profileName : "");
    editor.loadDialogSelected = current == names.end() ? -1 : static_cast<int>(current - names.begin());
    editor.loadDialogScroll = {};
    // The content is 28 for each name less the gap after the last: eight names give 220 and just
    // fit, ten give 276 and can scroll by 56. Passing an empty box works because the list's height
    // does not depend on it. The range must be set before the next call, which reads the view's
    // height.
    resizeScrollRange(editor.loadDialogScroll, kLoadRowPitch * static_cast<float>(names.size()) - 4.f,
                      loadListRect({}).height);
    scrollLoadRowIntoView(editor);
    editor.loadDialogOpen = true;
}

bool handleLoadProfileDialogEvent(KivaUiEditorState& editor, const KivaInputEvent& event, float x, float y,
                                  sf::Vector2u screen) {
    switch (event.kind) {
        case KivaInputKind::MouseButtonPressed:
            pressLoadProfileDialog(editor, x, y, screen);
            break;
        case KivaInputKind::MouseWheel:
            // The wheel counts only above the list itself, and the distance passed is one row, so
            // the rows move in steps of their pitch.
            if (loadListRect(centredBox(screen, 400.f, 300.f)).contains(x, y))
                (void)scrollRangeByWheel(editor.loadDialogScroll, event.wheelDelta, kLoadRowPitch);
            break;
        case KivaInputKind::KeyPressed: {
            const int count = static_cast<int>(editor.loadDialogNames.size());
            if (event.key == sf::Keyboard::Escape) {
                editor.loadDialogOpen = false;
            } else if (event.key == sf::Keyboard::Enter) {
                loadProfileRow(editor, editor.loadDialogSelected);
            } else if ((event.key == sf::Keyboard::Up || event.key == sf::Keyboard::Down) && count > 0) {
                const bool up = event.key == sf::Keyboard::Up;
                // This value is used as it stands only when no row was chosen; otherwise
                // stepIndexWrapped is asked to replace it with the neighbour of the chosen row.
                int next = up ? count - 1 : 0;  // from no row: the first or the last
                if (editor.loadDialogSelected >= 0)
                    (void)stepIndexWrapped(count, editor.loadDialogSelected, up ? -1 : 1, next);
                editor.loadDialogSelected = next;
                scrollLoadRowIntoView(editor);
            }
            break;
        }
        default:
            break;
    }
    return true;
}

void drawLoadProfileDialog(const KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                           sf::Vector2u screen) {
    const sf::FloatRect box = centredBox(screen, 400.f, 300.f);
    drawOutlinedRect(target, box, kivaColour("editor.shell_box"), kivaColour("dialog.outline"), 2.f);
    drawText(tr("ui.editor.dialogs.load_interface.title", "Load interface"), box.left + 16.f, box.top + 12.f, 15,
             kivaColour("editor.title"), nullptr);
    const std::vector<std::string>& names = editor.loadDialogNames;
    const sf::FloatRect list = loadListRect(box);
    drawWidgetClipped(target, list, [&] {
        for (std::size_t i = 0; i < names.size(); ++i) {
            const sf::FloatRect r = loadRowRect(box, static_cast<int>(i), editor.loadDialogScroll.offset);
            // Rows entirely above or below the list are skipped to save the drawing. A row that is
            // partly visible is drawn whole and cut by the clip around the loop.
            if (r.top + r.height <= list.top || r.top >= list.top + list.height) continue;
            const bool chosen = static_cast<int>(i) == editor.loadDialogSelected;
            drawShellButton(target, drawText, r, names[i],
                            chosen ? kivaColour("editor.list_row_current") : kivaColour("editor.shell_row"), true);
        }
    });
    drawShellButton(target, drawText, {box.left + 16.f, box.top + 264.f, 80.f, 24.f}, tr("ui.common.cancel", "Cancel"),
                    kivaColour("subdialog.cancel"), true);
}

void pressLoadProfileDialog(KivaUiEditorState& editor, float x, float y, sf::Vector2u screen) {
    const sf::FloatRect box = centredBox(screen, 400.f, 300.f);
    if (sf::FloatRect(box.left + 16.f, box.top + 264.f, 80.f, 24.f).contains(x, y)) {
        editor.loadDialogOpen = false;
        return;
    }
    // A row's part scrolled out of the box takes no press.
    if (!loadListRect(box).contains(x, y)) return;
    // A press loads the row at once, without a separate confirmation. The 4 pixel gaps between
    // rows belong to no row, so a press there finds nothing and the dialog stays open.
    for (int i = 0; i < static_cast<int>(editor.loadDialogNames.size()); ++i) {
        if (!loadRowRect(box, i, editor.loadDialogScroll.offset).contains(x, y)) continue;
        loadProfileRow(editor, i);
        return;
    }
}

// Brings the selection and the settings dialog in line with a list that has just been replaced.
// The name is the one the dialog was editing before the load, empty if there was none. The dialog
// ends up closed or reopened on the newly read window; its unsaved edits are not carried over in
// either case.
void reselectWindowAfterLoad(KivaUiEditorState& editor, const std::string& name) {
    if (!editor.runtime) return;
    const auto& windows = editor.runtime->profile.windows;
    if (windows.empty()) {
        editor.selectedWindow = -1;
        closeOverlays(editor.settingsEditor);
        editor.settingsDialogOpen = editor.settingsWindowIsNew = false;
        editor.statusMessage.clear();
        return;
    }
    // The list is known not to be empty here, which std::clamp needs: with no windows its upper
    // bound would be below the lower one.
    editor.selectedWindow = std::clamp(editor.selectedWindow, 0, static_cast<int>(windows.size()) - 1);
    if (!settingsEditorShown(editor)) return;
    // A window that was not yet stored has no counterpart in the file that was read, so there is
    // nothing to follow and the dialog closes.
    if (editor.settingsWindowIsNew) {
        closeWindowSettingsDialog(editor);
        return;
    }
    // The dialog's window is gone from what was read: its edits would land
    // in whatever window took its row.
    const int found = name.empty() ? -1 : findWindowIndex(*editor.runtime, name);
    if (found < 0) {
        // The name is copied before the dialog is closed, as the message below still needs it and
        // closing may reset the editor's fields.
        const std::string gone = editor.settingsEditor.openedName;
        closeWindowSettingsDialog(editor);
        editor.statusMessage =
            tr("ui.editor.status.window_gone_after_load", "Окна нет в прочитанном профиле, его настройки закрыты") +
            ": " + gone;
        return;
    }
    editor.selectedWindow = found;
    editor.statusMessage.clear();
    const KivaUiWindowDefinition& w = windows[static_cast<std::size_t>(editor.selectedWindow)];
    // Opens the dialog afresh from the definition that was read, so later saves are compared with
    // the new content and not with the one before the load.
    openWindowSettingsEditor(editor.settingsEditor, w, false, w.system_locked);
    editor.settingsWindowIsNew = false;
}

void openSaveAsDialog(KivaUiEditorState& editor) {
    if (!editor.runtime) return;
    editor.saveAsDialogOpen = true;
    editor.saveAsError.clear();
    const std::string& title = editor.runtime->profile.title;
    // Suggests the profile's title with a suffix: "main" becomes "main_copy", and an empty title
    // becomes "interface_copy". The title is free text, so the suggestion may still be refused by
    // the name check in saveProfileAs.
    setTextFieldText(editor.saveAsNameField, (title.empty() ? std::string("interface") : title) + "_copy");
}

void closeSaveAsDialog(KivaUiEditorState& editor) {
    // Closing also forgets the waiting action, so a Save As that was cancelled does not resume it,
    // and a later one opened on its own does not inherit it.
    editor.saveAsDialogOpen = editor.saveAsContinues = false;
    editor.saveAsError.clear();
    cancelTextFieldKeyRepeat(editor.saveAsNameField);
}

KivaSaveAsDialogLayout layoutSaveAsDialog(sf::Vector2u screen) {
    KivaSaveAsDialogLayout l;
    l.box = centredBox(screen, 440.f, 200.f);
    const float x = l.box.left, y = l.box.top;
    l.name = {x + 140.f, y + 72.f, 284.f, 24.f};
    l.save = {x + 244.f, y + 148.f, 88.f, 32.f};
    l.cancel = {x + 340.f, y + 148.f, 88.f, 32.f};
    return l;
}

void drawSaveAsDialog(KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                      const sf::Font* font, sf::Vector2u screen) {
    const KivaSaveAsDialogLayout l = layoutSaveAsDialog(screen);
    (void)repeatHeldTextFieldKey(editor.saveAsNameField, false, kNameFilter,
                                 fieldTextWidth(editor.saveAsNameField, l.name), kFieldTextSize, font);
    drawDialogFrame(target, screen, l.box);
    const float x = l.box.left, y = l.box.top;
    drawText(tr("ui.editor.dialogs.save_as.title", "Save interface as"), x + 20.f, y + 16.f, 16,
             kivaColour("dialog.title"), nullptr);
    drawText(tr("ui.editor.dialogs.save_as.field_label", "Profile name"), x + 20.f, y + 56.f, 12,
             kivaColour("dialog.label"), nullptr);
    drawEditorTextFieldBox(target, drawText, font, l.name, editor.saveAsNameField, true);
    float errorY = y + 104.f;
    for (const std::string& line : wrapTextLines(editor.saveAsError, l.box.width - 40.f, 12, font)) {
        // The space between the field and the buttons holds three lines, at 104, 118 and 132; the
        // third ends at 144 and the limit is 146. Anything longer is cut off here.
        if (errorY + 12.f > l.save.top - 2.f) break;  // the buttons' row stays clear
        drawText(line, x + 20.f, errorY, 12, kivaColour("dialog.error"), nullptr);
        errorY += 14.f;
    }
    drawConfirmButton(target, drawText, font, l.save, tr("ui.common.save", "Сохранить"),
                      !isBlank(editor.saveAsNameField.text));
    drawCancelButton(target, drawText, font, l.cancel, tr("ui.common.cancel", "Отмена"));
}

// Takes each event while the dialog is open. The branches are exclusive: Enter with a blank name
// fails its condition and goes on to the field, while a left press never reaches routeFieldEvent
// because the field's press is handled in its own branch.
bool handleSaveAsDialogEvent(KivaUiEditorState& editor, const KivaInputEvent& event, float x, float y,
                             sf::Vector2u screen, const sf::Font* font) {
    const KivaSaveAsDialogLayout l = layoutSaveAsDialog(screen);
    const bool ready = !isBlank(editor.saveAsNameField.text);
    if (isKeyPress(event, sf::Keyboard::Escape)) {
        closeSaveAsDialog(editor);
    } else if (isKeyPress(event, sf::Keyboard::Enter) && ready) {
        (void)saveProfileAs(editor);
    } else if (isLeftPress(event)) {
        if (l.cancel.contains(x, y))
            closeSaveAsDialog(editor);
        else if (l.save.contains(x, y) && ready)
            (void)saveProfileAs(editor);
        else if (l.name.contains(x, y))
            pressTextFieldAt(editor.saveAsNameField, x - l.name.left, y - l.name.top, l.name.width, l.name.height,
                             kFieldTextSize, font);
    } else if (routeFieldEvent(editor.saveAsNameField, l.name, event, x, y,
                               nameFilterSaying(editor.saveAsError, profileNameRule), font)) {
        // Reached only when the text really changed, by typing or by a key such as Backspace. A
        // refused character returns false, so the rule that its filter has just written is kept.
        editor.saveAsError.clear();
    }
    return true;
}

// Cheap checks on the name come first, then the open dialog's edits are stored, and the file is
// written last. If only the write fails, those edits are already in the profile in memory and
// remain there, while this dialog stays open with the reason.
bool saveProfileAs(KivaUiEditorState& editor) {
    const std::string name = editor.saveAsNameField.text;
    if (!editor.runtime || isBlank(name)) return false;
    if (!isIdentifier(name)) {
        editor.saveAsError = profileNameRule();
        return false;
    }
    // The folder is listed again on each attempt, so a profile added since the dialog opened is
    // noticed. An existing name is refused outright; Save As has no way to replace a file.
    const std::vector<std::string> existing = listInterfaceProfiles(editor.dataRoot);
    if (std::find(existing.begin(), existing.end(), name) != existing.end()) {
        editor.saveAsError = tr("ui.editor.errors.profile_name_used", "Profile name already exists");
        return false;
    }
    // The open dialog's edits belong to the profile written now.
    if (settingsEditorShown(editor) && hasUnsavedChanges(editor.settingsEditor) && !storeEditedWindow(editor)) {
        // storeEditedWindow reports its refusal on the status line, so the reason is copied to
        // where the user is looking.
        editor.saveAsError = editor.statusMessage;
        return false;
    }
    std::string why;
    if (!saveProfileUnderName(*editor.runtime, name, &why)) {
        editor.saveAsError = writeFailedLine(name, why);
        return false;
    }
    rememberCurrentProfile(editor);
    // Saved from the profile question: what asked goes on.
    const bool goOn = editor.saveAsContinues;
    // The flag was read just above because this call clears it. The dialog also has to be closed
    // before the pending action runs, since that action may open a dialog of its own.
    closeSaveAsDialog(editor);
    if (goOn) runPendingAction(editor, false);
    return true;
}

// Button widths follow the translated labels, each with 32 pixels added for padding. Drawing and
// input must therefore use the same font, or the areas that take presses would not match the
// buttons on the screen.
KivaUnsavedDialogLayout layoutUnsavedDialog(sf::Vector2u screen, const sf::Font* font) {
    const auto width = [&](std::string_view key, std::string_view fallback) {
        return measureTextWidth(tr(key, fallback), 14, font) + 32.f;
    };
    const float save = width("ui.common.save", "Сохранить");
    const float revert = width("ui.common.revert", "Отменить изменения");
    const float resume = width("ui.editor.dialogs.unsaved.resume", "Вернуться к редактированию");
    KivaUnsavedDialogLayout l;
    // The 72 added to the buttons is a margin of 24 on each side and two gaps of 12. Labels that
    // need 100, 180 and 240 with their padding give a box 592 wide.
    l.box = centredBox(screen, save + revert + resume + 72.f, 200.f);
    const float y = l.box.top + 132.f;
    l.save = {l.box.left + 24.f, y, save, 40.f};
    l.revert = {l.save.left + save + 12.f, y, revert, 40.f};
    l.resume = {l.revert.left + revert + 12.f, y, resume, 40.f};
    return l;
}

void drawUnsavedChangesDialog(const KivaUiEditorState&, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                              const sf::Font* font, sf::Vector2u screen) {
    const KivaUnsavedDialogLayout l = layoutUnsavedDialog(screen, font);
    drawDialogFrame(target, screen, l.box);
    drawText(tr("ui.editor.dialogs.unsaved.title", "Есть несохранённые изменения"), l.box.left + 24.f, l.box.top + 28.f,
             16, kivaColour("dialog.title"), nullptr);
    drawShellDialogButton(target, drawText, font, l.save, tr("ui.common.save", "Сохранить"), 14,
                          kivaColour("dialog.confirm_fill"), kivaColour("dialog.confirm_text"));
    drawShellDialogButton(target, drawText, font, l.revert, tr("ui.common.revert", "Отменить изменения"), 14,
                          kivaColour("editor.shell_quit_fill"), kivaColour("editor.shell_warning"));
    drawCancelButton(target, drawText, font, l.resume,
                     tr("ui.editor.dialogs.unsaved.resume", "Вернуться к редактированию"));
}

// Answers the unsaved-changes question. Presses beside the buttons are swallowed and leave it
// open; Resume only closes it, so the edits stay and the pending action is not run.
bool handleUnsavedDialogPress(KivaUiEditorState& editor, float x, float y, sf::Vector2u screen, const sf::Font* font) {
    const KivaUnsavedDialogLayout l = layoutUnsavedDialog(screen, font);
    if (l.save.contains(x, y)) {
        // Closed before the save is tried, because that may open the profile question. When it
        // does, cutSaveContinues is set after the call, as opening a question clears it. When the
        // save was refused for another reason, no action runs and the status line explains.
        editor.unsavedDialogOpen = false;
        if (keepUnsavedWork(editor))
            runPendingAction(editor, false);
        else if (editor.cutSaveDialogOpen)
            editor.cutSaveContinues = true;  // the save waits for the word on the cut file
    } else if (l.revert.contains(x, y)) {
        editor.unsavedDialogOpen = false;
        // Only the settings dialog is reverted here. Passing true below lets a leave drop the
        // translation cell and the profile page as well; for the other actions they are left
        // alone.
        revertEditedWindow(editor.settingsEditor);
        runPendingAction(editor, true);
    } else if (l.resume.contains(x, y)) {
        editor.unsavedDialogOpen = false;
    }
    return true;
}

const std::string& systemNameRule() {
    return tr("ui.editor.errors.system_name_format", "system_name: only a-z, 0-9, _");
}

// The file is written only if the window was accepted: a refused store stops here, with its reason
// on the status line and the file unchanged.
bool saveEditedWindow(KivaUiEditorState& editor) { return storeEditedWindow(editor) && writeEditedProfile(editor); }

// Moves the settings dialog's content into the profile in memory, without writing the file. It
// returns false, with the status line filled, when the window is refused; it also returns false
// when there is no runtime or no open settings editor, and then the line is left alone.
bool storeEditedWindow(KivaUiEditorState& editor) {
    if (!editor.runtime || !editor.settingsEditor.isOpen) return false;
    editor.statusMessage.clear();
    // Has to run before the row is looked up and the window is checked, so that the check sees the
    // content that will really be stored.
    followStoredWindowInSettings(editor);  // what other doors changed meanwhile stays
    std::string error;
    // The dialog's own window, not the selection (a copy made meanwhile is
    // selected): a save never lands on another window or takes its name.
    int edited = editor.settingsWindowIsNew ? editor.selectedWindow : editedWindowIndex(editor);
    if (!validateWindowSave(editor.settingsEditor, editor.runtime->profile.windows, edited, editor.settingsWindowIsNew,
                            error)) {
        editor.statusMessage = error;
        return false;
    }
    const int count = static_cast<int>(editor.runtime->profile.windows.size());
    // The count is read after the save, which may have added a window. The inner maximum keeps the
    // upper bound at 0 or above, because std::clamp is undefined when its bounds are crossed.
    editor.selectedWindow = std::clamp(edited, 0, std::max(count - 1, 0));
    reloadWindowsFromProfile(*editor.runtime, true);
    return true;
}

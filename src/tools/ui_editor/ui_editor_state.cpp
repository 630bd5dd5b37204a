/*
 * Runs the life of an interface editor session on one state record, and gates the actions that
 * could lose work. Opening stores the borrowed runtime, resets the dialogs, then reads resources
 * and preferences; leaving gives the runtime its full height back and drops what was borrowed. The
 * request functions either act at once or note a pending action and raise a question's flag, which
 * the dialogs answer later. The window being edited is looked up by name in the runtime's profile,
 * so it can differ from the selected row.
 */
#include "tools/ui_editor/ui_editor_state.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/editor_prefs.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/texture_store.hpp"

namespace {

// A stored preference that languageFromSetting rejects gives way to the interface language in
// force, so callers get a usable language either way.
int languageOrCurrent(int preference) {
    int language = 0;
    return languageFromSetting(preference, language) ? language : getUiLanguage();
}

// The same record can be opened again, and leaveUiEditor does not clear most dialog flags. Without
// this reset a dialog left open in one session would reappear in the next.
void resetShellSurfaces(KivaUiEditorState& e) {
    e.active = true;
    e.leaveClosesClient = false;
    e.selectedWindow = 0;
    e.windowsListOpen = true;
    e.settingsDialogOpen = e.settingsWindowIsNew = false;
    e.loadDialogOpen = e.saveAsDialogOpen = e.deleteDialogOpen = e.unsavedDialogOpen = e.createDialogOpen = false;
    e.cutSaveDialogOpen = e.cutSaveContinues = e.saveAsContinues = false;
    e.editorMenuOpen = false;
    e.createActiveField = 0;
    e.createError.clear();
    // A session's status line and write failure end with it.
    e.statusMessage.clear();
    e.profileWriteFailed = false;
    e.windowsListDocked = true;
    e.windowsListScroll = {};
    e.windowsListScrollBar = {};
}

void loadEditorResources(KivaUiEditorState& e) {
    (void)loadClientCommands(e.dataRoot, e.clientCommands);
    e.itemGraphics = {};
    (void)loadItemGraphics(e.itemGraphics, e.dataRoot);
    // The store is built on the first opening and kept for later ones, while the item graphics
    // above are emptied and read again each time.
    if (!e.textureStore) {
        e.textureStore = std::make_unique<KivaTextureStore>();
        e.textureStore->dataRoot = e.dataRoot;
    }
}

// Needs runtime and dataRoot already set on the record, since both are handed on to the language
// editors here; that is why initUiEditor calls it last of the three steps.
void applyEditorPrefs(KivaUiEditorState& e) {
    KivaEditorPrefs prefs;
    loadEditorPrefs(e.dataRoot, prefs);
    e.editorUiLanguage = languageOrCurrent(prefs.editorUiLanguage);
    e.contentLanguage = languageOrCurrent(prefs.contentLanguage);
    setLanguageRoot(e.languageEditors, e.dataRoot);
    setLanguageRuntime(e.languageEditors, e.runtime);
    setSelectedLanguageCodes(e.languageEditors, splitCodeList(prefs.languageEditorSelectedCodes));
    setHoverHints(e.languageEditors, prefs.languageEditorShowCellHoverTooltips);
    setEditorDataRoot(e.settingsEditor, e.dataRoot);
    e.settingsEditor.contentLanguage = e.contentLanguage;
}

}  // namespace

KivaUiEditorState::~KivaUiEditorState() = default;

void initUiEditor(KivaUiEditorState& editor, KivaUiRuntime* runtime, std::filesystem::path dataRoot,
                  std::function<void()> onExit, const KivaItemCatalog* itemCatalog) {
    editor.runtime = runtime;
    editor.dataRoot = std::move(dataRoot);
    editor.onExit = std::move(onExit);
    editor.itemCatalog = itemCatalog;
    resetShellSurfaces(editor);
    loadEditorResources(editor);
    applyEditorPrefs(editor);
    // Without a runtime the toolbar and dialogs still work, and there is no interface to push
    // down. The inset is the toolbar's 40 units; leaveUiEditor sets it back to 0.
    if (runtime) {
        runtime->topInset = kUiEditorToolbarHeight;
        resetWindowStates(*runtime, true);
    }
}

void leaveUiEditor(KivaUiEditorState& editor, bool writeProfile) {
    // The callback runs while the runtime and the active flag are still in place; the members it
    // might look at are cleared only further down.
    if (editor.onExit) editor.onExit();
    if (editor.active && editor.runtime && writeProfile) {
        // The edited window goes into the profile before the profile is compared with its file, so
        // that these edits count in the comparison. Both results are dropped: a failed write does
        // not hold up leaving.
        if (settingsEditorShown(editor) && hasUnsavedChanges(editor.settingsEditor)) (void)storeEditedWindow(editor);
        if (profileChangedSinceStored(*editor.runtime)) (void)saveInterfaceProfile(*editor.runtime);
    }
    editor.active = false;
    closeLanguageEditor(editor.languageEditors);
    editor.editorMenuOpen = false;
    if (editor.runtime) {
        editor.runtime->topInset = 0.f;
        resetWindowStates(*editor.runtime, false);
    }
    // These are borrowed, not owned. A null runtime also turns later calls such as
    // rememberCurrentProfile or openSelectedWindowSettings into no-ops.
    editor.runtime = nullptr;
    editor.itemCatalog = nullptr;
    editor.onExit = nullptr;
}

void rememberCurrentProfile(KivaUiEditorState& editor) {
    if (!editor.runtime) return;
    setInterfaceProfile(editor.runtime->profileName);
    (void)saveSettings(editor.dataRoot);
}

void saveEditorLanguagePrefs(KivaUiEditorState& editor) {
    KivaEditorPrefs prefs;
    // The stored preferences are read first so that fields not set below keep their values when
    // the whole record is written back.
    loadEditorPrefs(editor.dataRoot, prefs);
    prefs.editorUiLanguage = editor.editorUiLanguage;
    prefs.contentLanguage = editor.contentLanguage;
    std::string codes;
    // Joins the codes with commas and no trailing one: "de" and "fr" give "de,fr", an empty
    // selection gives an empty string. applyEditorPrefs splits the list again with splitCodeList.
    for (const std::string& code : editor.languageEditors.selectedCodes) {
        if (!codes.empty()) codes += ',';
        codes += code;
    }
    prefs.languageEditorSelectedCodes = codes;
    prefs.languageEditorShowCellHoverTooltips = editor.languageEditors.hoverHints;
    saveEditorPrefs(editor.dataRoot, prefs);
}

void applyEditorTextureSmoothing(KivaUiEditorState& editor) {
    if (!editor.textureStore) return;
    setUiTexturesSmooth(*editor.textureStore, getUiGraphicSmooth());
    setItemTexturesSmooth(*editor.textureStore, getItemGraphicSmooth());
}

bool settingsEditorShown(const KivaUiEditorState& editor) {
    return editor.settingsDialogOpen && editor.settingsEditor.isOpen;
}

int editedWindowIndex(const KivaUiEditorState& editor) {
    // A window still being created has no stored counterpart, so it yields -1 even if its name
    // matches an existing window.
    if (!editor.runtime || !settingsEditorShown(editor) || editor.settingsWindowIsNew) return -1;
    const auto& windows = editor.runtime->profile.windows;
    for (std::size_t i = 0; i < windows.size(); ++i)
        if (windows[i].system_name == editor.settingsEditor.openedName) return static_cast<int>(i);
    return -1;
}

void followStoredWindowInSettings(KivaUiEditorState& editor) {
    const int edited = editedWindowIndex(editor);
    if (edited >= 0)
        followStoredWindow(editor.settingsEditor, editor.runtime->profile.windows[static_cast<std::size_t>(edited)]);
}

// Guards each use of the selection as an index. In an empty profile even the initial row 0 is
// refused, as 0 is not below a size of 0.
bool selectedWindowValid(const KivaUiEditorState& editor) {
    return editor.runtime && editor.selectedWindow >= 0 &&
           editor.selectedWindow < static_cast<int>(editor.runtime->profile.windows.size());
}

void openSelectedWindowSettings(KivaUiEditorState& editor, bool create) {
    if (!editor.runtime) return;
    if (create) {
        openCreateWindowDialog(editor);
        return;
    }
    editor.statusMessage.clear();
    if (!selectedWindowValid(editor)) return;
    const KivaUiWindowDefinition& w = editor.runtime->profile.windows[static_cast<std::size_t>(editor.selectedWindow)];
    openWindowSettingsEditor(editor.settingsEditor, w, false, w.system_locked);
    editor.settingsDialogOpen = true;
    editor.settingsWindowIsNew = false;
}

// Closes without asking, so unsaved edits must have been dealt with before;
// requestCloseWindowSettings is the door that checks them.
void closeWindowSettingsDialog(KivaUiEditorState& editor) {
    closeOverlays(editor.settingsEditor);
    editor.settingsDialogOpen = editor.settingsWindowIsNew = false;
    editor.statusMessage.clear();
}

void requestCloseWindowSettings(KivaUiEditorState& editor) {
    if (!settingsEditorShown(editor)) return;
    if (!hasUnsavedChanges(editor.settingsEditor)) {
        closeWindowSettingsDialog(editor);
        return;
    }
    editor.pendingAction = KivaUiEditorPendingAction::CloseSettings;
    editor.unsavedDialogOpen = true;
}

void requestLoadProfile(KivaUiEditorState& editor) {
    // Loading reopens the dialog on the new profile's window: the edits would
    // go unseen; and the profile's changes its file does not hold would go.
    if ((settingsEditorShown(editor) && hasUnsavedChanges(editor.settingsEditor)) ||
        (editor.runtime && profileChangedSinceStored(*editor.runtime))) {
        editor.pendingAction = KivaUiEditorPendingAction::LoadProfile;
        editor.unsavedDialogOpen = true;
        return;
    }
    openLoadProfileDialog(editor);
}

void requestLeaveUiEditor(KivaUiEditorState& editor, bool closeClient) {
    editor.leaveClosesClient = closeClient;
    const bool unsaved = hasUnsavedWork(editor);
    // The profile's changes are written on the way out; a file that cannot
    // take them, or a write that fails, opens the profile question instead.
    if (!unsaved && (!editor.runtime || !profileChangedSinceStored(*editor.runtime) || writeEditedProfile(editor))) {
        leaveUiEditor(editor, false);
        return;
    }
    // A closing window can come over any shell dialog: the question goes on top.
    if (editor.createDialogOpen) closeCreateWindowDialog(editor);
    if (editor.saveAsDialogOpen) closeSaveAsDialog(editor);
    editor.deleteDialogOpen = editor.loadDialogOpen = editor.editorMenuOpen = false;
    editor.pendingAction = KivaUiEditorPendingAction::LeaveEditor;
    // Only one question is put. With unsaved edits it is the unsaved-changes one and the profile
    // question is shut; otherwise the refused write has raised the profile question, and
    // cutSaveContinues lets its answer resume the leave.
    editor.unsavedDialogOpen = unsaved;
    if (unsaved) editor.cutSaveDialogOpen = false;
    editor.cutSaveContinues = !unsaved;
}

bool hasUnsavedWork(KivaUiEditorState& editor) {
    if (settingsEditorShown(editor) && hasUnsavedChanges(editor.settingsEditor)) return true;
    if (cellEditChanged(editor.languageEditors)) return true;
    return editor.runtime && profilePageEdited(editor.profilePage, editor.runtime->profile.header);
}

bool takeProfilePageHeader(KivaUiEditorState& editor) {
    KivaUiProfileHeader header;
    // With no runtime the test stops before the page is asked, so an applied header is not taken
    // from it and then lost.
    if (!editor.runtime || !takeAppliedProfileHeader(editor.profilePage, header)) return false;
    editor.runtime->profile.header = header;
    return true;
}

sf::FloatRect windowSettingsPanelRect(const KivaUiEditorState& editor, sf::Vector2u screen) {
    if (!editor.settingsDialogOpen) return {};
    const float w = static_cast<float>(screen.x), h = static_cast<float>(screen.y);
    // The top is the 40 of the toolbar plus a gap of 8. On a 1280 by 720 screen the docked panel
    // is 956 wide and ends at 964, leaving 316 for the windows list; undocked it is 1264 wide. The
    // height is 664, ending 8 above the bottom edge.
    return {8.f, 48.f, editor.windowsListDocked ? w - 324.f : w - 16.f, h - 56.f};
}

void handSettingsEditorReferences(KivaUiEditorState& editor) {
    if (!editor.runtime) return;
    editor.settingsEditor.runtime = editor.runtime;
    // The editor receives addresses inside the runtime and this record, not copies, so both must
    // outlive its use of them. The graphics stay null until they have loaded.
    setEditorModel(editor.settingsEditor, &editor.runtime->profile.windows, &editor.clientCommands, editor.itemCatalog);
    setEditorGraphics(editor.settingsEditor, editor.itemGraphics.loaded ? &editor.itemGraphics : nullptr,
                      editor.textureStore.get());
}

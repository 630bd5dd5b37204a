#pragma once
// The interface editor's single state record, its opening and leaving, and
// the glue that opens, closes and places the window settings dialog.

#include "tools/ui_editor/client_command_catalogue.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "tools/ui_editor/dialogs/profile_page.hpp"
#include "tools/ui_editor/window_settings_seams.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"
#include "world/item_graphics.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct KivaGame;
struct KivaItemCatalog;
struct KivaUiRuntime;

enum class KivaUiEditorPendingAction : std::int32_t {
    CloseSettings = 0,
    SelectWindow = 1,
    AddWindow = 2,
    LeaveEditor = 3,
    LoadProfile = 4
};

// What the question about writing the profile's file asks about.
enum class KivaProfileQuestion : std::int32_t {
    cutShort = 0,       // the file ends mid-line: writing it whole drops what was cut
    writeFailed = 1,    // the write failed (profileQuestionWhy says why)
    standIn = 2,        // the built-in profile stands in for a file that could not be read
    changedOnDisk = 3,  // the file changed since the editor read or wrote it
};

// The toolbar's height, kept free above the interface while the editor is open.
inline constexpr float kUiEditorToolbarHeight = 40.f;

struct KivaUiEditorState {
    KivaUiEditorState() = default;
    KivaUiEditorState(const KivaUiEditorState&) = delete;
    KivaUiEditorState& operator=(const KivaUiEditorState&) = delete;
    ~KivaUiEditorState();

    bool active = false;
    std::filesystem::path dataRoot;
    KivaUiRuntime* runtime = nullptr;
    std::function<void()> onExit;
    bool leaveClosesClient = false;  // the pending leave came from closing the window
    int selectedWindow = 0;
    bool windowsListOpen = true;
    bool settingsDialogOpen = false;
    bool settingsWindowIsNew = false;
    bool loadDialogOpen = false;
    // The load dialog's profiles, read as it opens, its scroll and its
    // chosen row (-1: none).
    std::vector<std::string> loadDialogNames;
    KivaScrollRange loadDialogScroll;
    int loadDialogSelected = -1;
    bool saveAsDialogOpen = false;
    bool deleteDialogOpen = false;
    bool unsavedDialogOpen = false;
    bool createDialogOpen = false;
    // The question before or after a write of the profile's file: over a
    // file that was cut short, changed on disk or stands unread, or after a
    // write that failed (profileQuestion says which).
    bool cutSaveDialogOpen = false;
    // Its answers go on with the pending action: after the write, under
    // another name, or without the write.
    bool cutSaveContinues = false;
    KivaProfileQuestion profileQuestion = KivaProfileQuestion::cutShort;
    std::string profileQuestionWhy;
    // The save-as dialog was opened by the question: once saved, the pending
    // action goes on.
    bool saveAsContinues = false;
    bool editorMenuOpen = false;
    KivaUiProfilePage profilePage;
    bool windowsListDocked = true;
    std::string statusMessage;
    // The last write of the profile failed: the next one that succeeds says so.
    bool profileWriteFailed = false;
    int createActiveField = 0;
    KivaTextField createSystemNameField = initTextField();
    KivaTextField createDisplayNameField = initTextField();
    std::string createError;
    KivaUiEditorPendingAction pendingAction = KivaUiEditorPendingAction::CloseSettings;
    // The window a list press waits to open: by name, as a save may re-sort
    // the list; the row is kept for when the name is gone.
    std::string pendingWindowName;
    int pendingWindow = -1;
    float windowsListX = 0.f, windowsListY = 0.f;
    KivaScrollRange windowsListScroll;
    KivaScrollBar windowsListScrollBar;
    KivaGame* gameData = nullptr;
    KivaUiWindowSettingsEditor settingsEditor;
    std::vector<KivaClientCommandEntry> clientCommands;
    const KivaItemCatalog* itemCatalog = nullptr;
    KivaItemGraphics itemGraphics;
    std::unique_ptr<KivaTextureStore> textureStore;
    KivaTextField saveAsNameField = initTextField();
    std::string saveAsError;
    int editorUiLanguage = 0;
    int contentLanguage = 0;
    KivaUiLanguageEditor languageEditors;
};

// Opens the editor over the runtime (null: toolbar and dialogs only).
void initUiEditor(KivaUiEditorState& editor, KivaUiRuntime* runtime, std::filesystem::path dataRoot,
                  std::function<void()> onExit, const KivaItemCatalog* itemCatalog);
// Calls the exit callback, saves a changed window and writes the profile
// when it changed since it was last read or written (`writeProfile` false:
// the designer chose to leave it unwritten).
void leaveUiEditor(KivaUiEditorState& editor, bool writeProfile = true);

// The profile's name becomes the interface_profile setting and the settings
// files are written.
void rememberCurrentProfile(KivaUiEditorState& editor);
void saveEditorLanguagePrefs(KivaUiEditorState& editor);
void applyEditorTextureSmoothing(KivaUiEditorState& editor);

void openSelectedWindowSettings(KivaUiEditorState& editor, bool create);
void closeWindowSettingsDialog(KivaUiEditorState& editor);
void requestCloseWindowSettings(KivaUiEditorState& editor);
// Back to the menu, Escape and closing the client's window: writes the
// profile's changes and leaves, or asks first about the work leaving would
// lose: unsaved edits (the unsaved-changes question), or changes the file
// cannot take as it is (cut short, unread, changed on disk) or that failed
// to be written (the profile question); `closeClient` also ends the client
// once left. An answer that goes on comes back here.
void requestLeaveUiEditor(KivaUiEditorState& editor, bool closeClient = false);
// Edits that only the question of a leave keeps: in the settings dialog, in
// a translation cell's dialog, on the Profile page.
bool hasUnsavedWork(KivaUiEditorState& editor);
// An applied Profile page's header becomes the profile's; false when none was applied.
bool takeProfilePageHeader(KivaUiEditorState& editor);
// The toolbar's Load: the profile list, after the unsaved-changes question
// when there are edits or profile changes its file does not hold.
void requestLoadProfile(KivaUiEditorState& editor);
sf::FloatRect windowSettingsPanelRect(const KivaUiEditorState& editor, sf::Vector2u screen);
// The settings editor gets the profile, the commands and the graphics it reads.
void handSettingsEditorReferences(KivaUiEditorState& editor);
// The settings dialog is open with its editor.
bool settingsEditorShown(const KivaUiEditorState& editor);
// The profile's index of the window the settings dialog edits, found by the
// name it was opened or last saved under (the selection may have moved on);
// -1 when the dialog edits no stored window.
int editedWindowIndex(const KivaUiEditorState& editor);
bool selectedWindowValid(const KivaUiEditorState& editor);
// The stored window the settings dialog edits was changed by another door
// (the windows list, a language editor): the dialog's copies take the change.
void followStoredWindowInSettings(KivaUiEditorState& editor);

#pragma once
// The window settings editor: one window of the profile edited on a working
// copy beside a revert copy, with the zone selection, the one text field of
// every row, the preview's drag state, the zone clipboard and the state of
// its sub-dialogs. One instance lives in the interface editor's state for the
// whole run and is reused for every window opened.

#include "ui/model/window_definition.hpp"
#include "ui/runtime/tabs/tabs_dialog.hpp"
#include "widgets/color_picker.hpp"
#include "widgets/graphic_dialog.hpp"
#include "widgets/list_box.hpp"
#include "widgets/modal_prompt.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/ref_picker.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/tab_strip.hpp"
#include "widgets/text_field.hpp"
#include "widgets/tooltip.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

// One row of the click-sync dialog's candidate list.
struct KivaClickSyncCandidate {
    int index = -1;
    int matchFlags = 0;
    bool alreadyEqual = false;
};

// A remembered answer of the click-sync dialog.
struct KivaClickSyncChoice {
    int zone = -1;
    bool onState = true;
    int index = -1;
    int choice = 0;
    int target = -1;
};

// The ON and the OFF binding of a two-state zone that belong together.
struct KivaClickSyncLink {
    int zone = -1;
    int onIndex = -1;
    int offIndex = -1;
};

// An interface language the translation dialogs offer: code and shown name.
using KivaInterfaceLanguage = KivaUiTabsDialogLanguage;

struct KivaGame;
struct KivaItemCatalog;
struct KivaTextureStore;
struct KivaClientCommandEntry;
struct KivaUiRuntime;

// Which page of the settings dialog is shown.
enum class KivaSettingsTab { window, zones };

// What a preview frame drag resizes.
enum class KivaPreviewResize { none, window, zone };

// What the click-sync dialog offers.
enum class KivaClickSyncMode { sync, remove };

struct KivaUiWindowSettingsEditor {
    // Identity and copies
    bool isOpen = false;
    bool isSystemLocked = false;
    bool newWindow = false;
    KivaSettingsTab activeTab = KivaSettingsTab::window;
    int activeFieldId = 0;
    KivaUiWindowDefinition workingWindow;
    KivaUiWindowDefinition revertCopy;
    std::string openedName;  // the system name it was opened or last saved under

    // Text editing
    KivaTextField fieldEditor = initTextField();
    KivaWidgetClock caretClock;
    sf::FloatRect activeFieldRect;
    // What became of the last typed number the field refused or bounded,
    // with the range it takes; empty when it was taken as typed.
    std::string fieldNotice;
    bool clickSyncSuppressed = false;  // a commit on the inspector's own behalf offers no sync

    // Selection
    int selectedZone = -1;
    std::vector<int> selectedZones;
    int selectionAnchor = -1;
    bool editingOnState = true;
    int editedClickIndex = 0;
    int editedEnumClickList = 0;  // 0 enum_next, 1 enum_prev, 2 enum_open
    int selectedEnumState = 0;

    // Preview state
    std::map<std::string, bool> previewToggleStates;
    std::map<std::string, bool> dependPreviewKeys;
    std::vector<sf::FloatRect> geometrySnapshots;
    bool previewText = true;
    bool previewGraphics = true;
    bool previewArchived = false;
    bool previewBorders = false;

    // Scrolling
    KivaScrollRange dependStripScroll, mainRowsScroll, zoneListScroll;
    KivaScrollBar inspectorScrollBar, previewVScrollBar, previewHScrollBar;

    // Pointer drags
    bool windowResizeDrag = false;
    bool zoneMoveActive = false;
    bool zoneDragPending = false;
    sf::Vector2f zoneDragPressPoint, dragGrabOffset;
    int dragZoneIndex = -1;
    std::vector<sf::FloatRect> dragStartRects;
    bool marqueeActive = false;
    sf::Vector2f marqueeStart, marqueeEnd;
    std::vector<int> marqueeSelection;
    KivaPreviewResize previewResizeMode = KivaPreviewResize::none;
    int resizeHandle = 0;
    sf::FloatRect resizeStartRect;
    sf::Vector2f resizeGrabOffset;
    sf::Vector2f resizeStartOrigin;  // the preview's origin when the resize began
    bool listDragActive = false;
    int listDragIndex = -1;
    int listDropIndex = -1;

    // Overlays
    int dropdownOpenType = 0;
    int dropdownFocusType = 0;
    bool refPickerOpen = false;
    int refPickerType = 0;
    KivaRefPicker refPicker;
    bool colorPickerOpen = false;
    int colorTargetType = 0;
    bool graphicDialogOpen = false;
    int graphicTargetType = 0;
    int graphicTargetIndex = 0;  // the edited filter graphic, 0..10
    KivaColorPicker colorPicker;
    KivaGraphicDialog graphicDialog;
    bool hotkeyCaptureOpen = false;
    KivaModalPrompt hotkeyCapture;  // the window's default_hotkey
    bool translationOpen = false;
    int translationField = 0;  // 1 window name, 2 zone name, 3 zone label, 4 team leader prefix
    bool translationOnOff = false;
    bool translationStyleRows = false;  // a look row under each state's column
    int translationFocusColumn = 0;     // 0 the ON or single column, 1 the OFF column
    int translationFocusLanguage = 0;
    std::vector<KivaTextField> translationOnFields, translationOffFields;
    KivaUiTextStyle translationOnStyle, translationOffStyle;
    std::vector<KivaInterfaceLanguage> interfaceLanguages;
    bool hintDialogOpen = false;
    KivaUiZoneHint hintWorking;  // the hint the zone hint dialog edits
    KivaTextField hintRuField = initTextField(), hintEnField = initTextField(), hintOpacityField = initTextField();
    int hintFocus = 0;  // 0 none, 1 Russian, 2 English, 3 opacity
    KivaUiTabsDialog tabPagesDialog;

    // Spacing dialog
    bool spacingDialogOpen = false;
    bool spacingVertical = true;
    float spacingValue = 0.f;
    KivaTextField spacingField = initTextField();

    // Click-sync dialog
    bool clickSyncOpen = false;
    KivaClickSyncMode clickSyncMode = KivaClickSyncMode::sync;
    bool clickSyncHasOld = false;
    KivaUiClickBinding clickSyncSource;
    KivaUiClickBinding clickSyncOld;
    int clickSyncSourceIndex = -1;
    int clickSyncTargetIndex = -1;
    KivaUiClickBinding clickSyncTarget;
    std::string clickSyncMessage;
    bool clickSyncRemember = false;
    int clickSyncSelected = -1;
    std::vector<KivaClickSyncCandidate> clickSyncCandidates;
    KivaScrollRange clickSyncScroll;
    std::vector<KivaClickSyncChoice> clickSyncChoices;
    std::vector<KivaClickSyncLink> clickSyncLinks;

    // Zone clipboard and context menu
    std::vector<KivaUiZoneDefinition> zoneClipboard;
    int contextMenuSource = 2;  // 0 a list row, 1 a zone in the preview, 2 an empty place
    int contextMenuZone = -1;
    int contextMenuListIndex = -1;
    sf::Vector2f contextMenuPoint;
    KivaPopupMenu contextMenu;

    // The alignment buttons above the zones tab's preview
    KivaTabStrip alignToolbar;

    // Preview tables: a header press, a column resize and the column chooser
    int tableDragZone = -1;
    bool headerPressPending = false;
    bool headerPressCancelled = false;
    int pressedColumn = -1;
    sf::Vector2f headerPressPoint;
    std::int64_t headerPressTimeNs = 0;  // on the widget clock, so tests need not wait
    int dropColumn = -1;
    bool columnResizeActive = false;
    int resizeDivider = -1;
    float resizeStartX = 0.f;
    std::vector<float> resizeStartWidths;
    std::map<std::string, float> resizeSavedWidths;  // the definition's widths by key, 0 automatic
    bool groupingChooserOpen = false;
    bool groupingChooserGrouping = false;  // false chooses the visible columns
    int groupingChooserZone = -1;
    std::vector<std::string> groupingKeys, groupingLabels;
    std::vector<std::uint8_t> groupingTicked;

    // Tab page editing
    bool tabPageEditing = false;
    int tabPageHostZone = -1;
    int tabPagePage = -1;
    KivaUiWindowDefinition tabPageSavedWindow;

    // Column layout: widths the user dragged, negative for the default
    int splitterDrag = 0;  // 1 main column, 2 zone list, 3 inspector
    float splitterPressX = 0.f, splitterStartWidth = 0.f;
    float mainColumnWidth = -1.f, zoneListWidth = -1.f, inspectorWidth = -1.f;

    // Further pointer state
    sf::Vector2f windowResizeStart, windowResizeOffset;
    sf::Vector2f listPressPoint;
    float listDragX = 0.f, listDragY = 0.f;
    int pressButton = 0;
    sf::Vector2u screenSize{1600, 900};

    // The one drop-down list and the field it last focused
    KivaListBox dropdown;
    sf::FloatRect dropdownFocusRect;
    int dropdownFocusIndex = -1;
    float popupBottomLimit = 0.f;
    std::vector<std::string> rarityChoiceTexts;  // built at the first opening, then kept

    // Hover hint of this frame and its delay
    std::string hoverHintText;
    sf::Vector2f hoverHintPos;
    KivaHintStyle hoverHintStyle;
    bool hoverHintStyled = false;
    KivaTooltipHover tooltipHover;

    // Handed by the shell
    KivaUiRuntime* runtime = nullptr;  // fonts and preview samples of the preview
    KivaUiTabStates ownTabStates;      // the tabs dialog's pages while no runtime is handed
    KivaGame* game = nullptr;          // the control bindings of the hotkey capture
    KivaTextureStore* textureStore = nullptr;
    const KivaItemCatalog* itemCatalog = nullptr;  // null until the game's catalogue is loaded
    const std::vector<KivaUiWindowDefinition>* profileWindows = nullptr;
    const std::vector<KivaClientCommandEntry>* clientCommands = nullptr;
    std::filesystem::path dataRoot;
    int contentLanguage = 0;  // 1 English, any other value Russian
};

// ---- Lifecycle --------------------------------------------------------------

void openWindowSettingsEditor(KivaUiWindowSettingsEditor& editor, const KivaUiWindowDefinition& window, bool newWindow,
                              bool locked);
// Closes the dialog with every picker and sub-dialog; the copies stay.
void closeOverlays(KivaUiWindowSettingsEditor& editor);
// The window as it would be saved: the working window, or with a tab page
// open the saved window with that page's zones merged back.
KivaUiWindowDefinition buildWindowForSave(const KivaUiWindowSettingsEditor& editor);
// The window to save differs from the revert copy; commits nothing.
bool isDirty(const KivaUiWindowSettingsEditor& editor);
// Commits the pending field (and an open drop-down) first.
bool hasUnsavedChanges(KivaUiWindowSettingsEditor& editor);
void revertEditedWindow(KivaUiWindowSettingsEditor& editor);
// After a save: the stored window becomes both copies.
void acceptSavedWindow(KivaUiWindowSettingsEditor& editor, const KivaUiWindowDefinition& saved);
// Another door changed the stored window: the working copy takes the change
// in every field the dialog left as it was, and the stored window becomes
// the revert copy, so a save keeps that change.
void followStoredWindow(KivaUiWindowSettingsEditor& editor, const KivaUiWindowDefinition& stored);

// ---- Selection and preview state ----------------------------------------------

KivaUiZoneDefinition* selectedZoneDef(KivaUiWindowSettingsEditor& editor);
bool zoneIndexValid(const KivaUiWindowSettingsEditor& editor, int index);
std::vector<int> validSelectedZoneIndices(const KivaUiWindowSettingsEditor& editor);
void resetZoneSelection(KivaUiWindowSettingsEditor& editor);
void selectSingleZone(KivaUiWindowSettingsEditor& editor, int index);
void selectZoneRange(KivaUiWindowSettingsEditor& editor, int index);
// Ids 17..20 compare x, y, w, h of the selected zones within 0.01.
bool selectedZonesShareFloat(const KivaUiWindowSettingsEditor& editor, int fieldId);
bool selectedZonesShareKind(const KivaUiWindowSettingsEditor& editor);
void rebuildPreviewToggleStates(KivaUiWindowSettingsEditor& editor);
bool syncEditedToggleState(KivaUiWindowSettingsEditor& editor, const KivaUiZoneDefinition& zone);
void refreshGeometrySnapshots(KivaUiWindowSettingsEditor& editor);

// ---- Window rules -------------------------------------------------------------

// Keeps `title_bar` across the window, 24 high, and `btn_close` at its
// standard place with the close action (created only when asked).
void ensureTitleBarAndClose(KivaUiWindowDefinition& window, bool createClose);
// The window's width changed from `fromWidth`: `title_bar` stretches, and
// `btn_close` moves with the right edge when it stood at that edge, else it
// stays where it stood, kept inside the window; each from where it stood at
// that width (`from`, by zone index, when given: a drag's start), so a resize
// and its reverse give back the same zones.
void followWindowWidth(KivaUiWindowDefinition& window, float fromWidth, const std::vector<sf::FloatRect>& from = {});
// Marquee pick order: nearer the marquee start first, then by index.
bool zonePickOrderLess(sf::Vector2f origin, const KivaUiWindowSettingsEditor& editor, int a, int b);

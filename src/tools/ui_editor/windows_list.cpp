/*
 * Draws the panel that lists the profile's windows and turns presses on it into selecting,
 * reordering, showing, archiving and dialog requests. Drawing and press handling both start from
 * windowsListGeometry and share the row and button rectangles, so what is hit matches what is
 * seen. The selection is an index into runtime->profile.windows, so code that reorders that vector
 * must move the index too. Selecting or adding a window while the settings hold unsaved changes
 * records a pending action and opens the unsaved dialog instead.
 */
#include "tools/ui_editor/windows_list.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/editor_toolbar.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

// Rows are 20 high, so a step of 22 leaves a gap of 2 in which a press hits no row.
constexpr float kRowStep = 22.f;
constexpr float kPanelWidth = 300.f;

enum class ListButton { Up, Down, Toggle, HideAll, Add, Copy, Archive, Delete, None };

struct ListButtonRect {
    ListButton id;
    float dx, row, width;
};

// dx counts from the panel's left edge and row counts steps of 28 down from the first button line.
// Toggle covers 8 to 138 and HideAll 144 to 274, so neighbours must not overlap: buttonAt returns
// the first match.
const ListButtonRect kButtons[] = {
    {ListButton::Up, 8.f, 0, 86.f},         {ListButton::Down, 100.f, 0, 86.f},  {ListButton::Toggle, 8.f, 1, 130.f},
    {ListButton::HideAll, 144.f, 1, 130.f}, {ListButton::Add, 8.f, 2, 130.f},    {ListButton::Copy, 144.f, 2, 130.f},
    {ListButton::Archive, 8.f, 3, 130.f},   {ListButton::Delete, 8.f, 4, 284.f},
};

// Buttons hang from the bottom edge, so they stay put while the list above takes the spare height.
// Row 0 starts 150 above the bottom; row 4 starts at 38 above it and ends at 14.
sf::FloatRect buttonRect(const KivaWindowsListGeometry& g, const ListButtonRect& b) {
    const float b0 = g.origin.y + g.panelHeight - 150.f;
    return {g.origin.x + b.dx, b0 + 28.f * b.row, b.width, 24.f};
}

int windowCount(const KivaUiEditorState& e) {
    return e.runtime ? static_cast<int>(e.runtime->profile.windows.size()) : 0;
}

// The pointer leads into the profile's vector: after a reorder it would name another window, and
// after an insertion it may dangle.
KivaUiWindowDefinition* selectedDefinition(KivaUiEditorState& e) {
    return selectedWindowValid(e) ? &e.runtime->profile.windows[static_cast<std::size_t>(e.selectedWindow)] : nullptr;
}

// The range and the bar take the list's current size; the bar's clamped
// offset is the list's.
void syncListScroll(KivaUiEditorState& e, const KivaWindowsListGeometry& g) {
    // At the smallest panel height, 190, listHeight is 0, so the visible size given to the range
    // is floored at 20.
    resizeScrollRange(e.windowsListScroll, g.content, std::max(g.listHeight, 20.f));
    if (!g.scrollNeeded) return;
    e.windowsListScrollBar.offset = e.windowsListScroll.offset;
    configureScrollBar(e.windowsListScrollBar, false, windowsListScrollBarRect(g.origin.x, g.origin.y, g.panelHeight),
                       g.content, std::max(g.listHeight, 20.f));
    e.windowsListScroll.offset = e.windowsListScrollBar.offset;
}

// With a scroll bar the row ends at 8 + 274 = 282, just where windowsListScrollBarRect begins; the
// two numbers must change together.
sf::FloatRect rowRect(const KivaUiEditorState& e, const KivaWindowsListGeometry& g, int i) {
    return {g.origin.x + 8.f, g.listTop + kRowStep * static_cast<float>(i) - e.windowsListScroll.offset,
            g.scrollNeeded ? 274.f : 284.f, 20.f};
}

// A row that overlaps the list area in part, or just touches its edge, still counts. With listTop
// at 82, a row whose top is 62 is kept and one at 61 is dropped.
bool rowShown(const KivaWindowsListGeometry& g, const sf::FloatRect& r) {
    return !(g.listTop > r.top + 20.f) && !(r.top > g.listTop + std::max(g.listHeight, 20.f));
}

ListButton buttonAt(const KivaWindowsListGeometry& g, float x, float y) {
    for (const ListButtonRect& b : kButtons)
        if (buttonRect(g, b).contains(x, y)) return b.id;
    return ListButton::None;
}

// A press on the current row closes open settings; a press on another row moves the settings to
// that window, unless unsaved changes have to be settled first.
void pressRow(KivaUiEditorState& e, int i) {
    if (i < 0 || i >= windowCount(e)) return;
    if (settingsEditorShown(e)) {
        // While the settings show a new window, the selected row is not the one being edited, so
        // pressing it must select that window and not close the dialog.
        if (i == e.selectedWindow && !e.settingsWindowIsNew) {
            requestCloseWindowSettings(e);
            return;
        }
        if (hasUnsavedChanges(e.settingsEditor)) {
            e.pendingAction = KivaUiEditorPendingAction::SelectWindow;
            e.pendingWindow = i;
            // The name is stored beside the index because an index alone would point at a
            // different window after a reorder.
            e.pendingWindowName = e.runtime->profile.windows[static_cast<std::size_t>(i)].system_name;
            e.unsavedDialogOpen = true;
            return;
        }
    }
    e.selectedWindow = i;
    e.settingsWindowIsNew = false;
    openSelectedWindowSettings(e, false);
}

void toggleSelectedVisibility(KivaUiEditorState& e) {
    const KivaUiWindowDefinition* w = selectedDefinition(e);
    if (!w || !canToggleWindowVisibility(*e.runtime, *w)) return;
    // A copy of the name does not depend on the definition staying where it is during the call.
    const std::string name = w->system_name;
    // The last argument is the editorShown mark, the same one moveSelectedWindow hands back when
    // it reopens windows.
    setWindowVisible(*e.runtime, name, !isWindowOpen(*e.runtime, name), true);
}

void hideAllWindows(KivaUiEditorState& e) {
    // buttonLook uses the same test to enable the button, so a press on the disabled button ends
    // here.
    if (!anyWindowOffDefault(*e.runtime)) return;
    closeEditorShownWindows(*e.runtime);
    closePopupWindows(*e.runtime);
    resetWindowStates(*e.runtime, true);
}

void addWindow(KivaUiEditorState& e, sf::Vector2u screen) {
    // Docking comes before the unsaved check, so the panel returns to the top right even when
    // adding is put off. The 308 is the panel width of 300 plus a margin of 8: a screen 1280 wide
    // gives x = 972.
    e.windowsListDocked = true;
    e.windowsListX = static_cast<float>(screen.x) - 308.f;
    e.windowsListY = 48.f;
    if (settingsEditorShown(e) && hasUnsavedChanges(e.settingsEditor)) {
        e.pendingAction = KivaUiEditorPendingAction::AddWindow;
        e.unsavedDialogOpen = true;
        return;
    }
    openCreateWindowDialog(e);
}

// Presses arrive here without a look at the button's enabled state, so an action that can be
// disabled has to repeat its own condition.
void pressButton(KivaUiEditorState& e, ListButton button, sf::Vector2u screen) {
    switch (button) {
        case ListButton::Up:
            moveSelectedWindow(e, -1);
            break;
        case ListButton::Down:
            moveSelectedWindow(e, 1);
            break;
        case ListButton::Toggle:
            toggleSelectedVisibility(e);
            break;
        case ListButton::HideAll:
            hideAllWindows(e);
            break;
        case ListButton::Add:
            addWindow(e, screen);
            break;
        case ListButton::Copy:
            if (selectedWindowValid(e)) copyWindow(e);
            break;
        case ListButton::Archive:
            if (KivaUiWindowDefinition* w = selectedDefinition(e)) {
                // Archiving takes effect on the stored definition at once, without a dialog; the
                // open settings and the window layout are then brought into line with it.
                w->archived = !w->archived;
                followStoredWindowInSettings(e);
                placeWindows(*e.runtime);
            }
            break;
        case ListButton::Delete:
            // Nothing is removed here: the press just opens the delete dialog, and not at all for
            // structural windows.
            if (const KivaUiWindowDefinition* w = selectedDefinition(e); w && !isStructuralWindow(*w))
                e.deleteDialogOpen = true;
            break;
        case ListButton::None:
            break;
    }
}

struct ButtonLook {
    const char* key;
    const char* fallback;
    sf::Color fill;
    bool enabled;
};

// The enabled flags here should mirror the guards behind pressButton, or a button would look live
// and do nothing. Without a selection w is null, so each use of it is guarded.
ButtonLook buttonLook(KivaUiEditorState& e, ListButton id) {
    const KivaUiWindowDefinition* w = selectedDefinition(e);
    const bool open = w && isWindowOpen(*e.runtime, w->system_name);
    switch (id) {
        case ListButton::Up:
            return {"ui.editor.windows.up", "Up", kivaColour("inspector.action"), true};
        case ListButton::Down:
            return {"ui.editor.windows.down", "Down", kivaColour("inspector.action"), true};
        case ListButton::Toggle:
            // The label tells what a press would do. A window that is open by default therefore
            // reads "Hide" but is disabled, since canToggleWindowVisibility refuses to hide it.
            return {open ? "ui.editor.windows.hide" : "ui.editor.windows.show", open ? "Hide" : "Show",
                    kivaColour("editor.windows.toggle"), w && canToggleWindowVisibility(*e.runtime, *w)};
        case ListButton::HideAll:
            return {"ui.editor.windows.hide_all", "Hide all", kivaColour("editor.windows.hide_all"),
                    anyWindowOffDefault(*e.runtime)};
        case ListButton::Add:
            return {"ui.editor.windows.add", "Add", kivaColour("editor.windows.add"), true};
        case ListButton::Copy:
            return {"ui.editor.windows.copy", "+Copy", kivaColour("editor.windows.copy"), w != nullptr};
        case ListButton::Archive:
            return {w && w->archived ? "ui.editor.windows.unarchive" : "ui.editor.windows.archive",
                    w && w->archived ? "Unarchive" : "Archive", kivaColour("editor.windows.archive"), true};
        case ListButton::Delete:
        case ListButton::None:
            break;
    }
    return {"ui.editor.windows.delete", "Delete", kivaColour("editor.windows.delete"), w && !isStructuralWindow(*w)};
}

}  // namespace

// A docked panel is placed from the current screen width on each call and so follows a resize; the
// stored position matters only when undocked.
sf::Vector2f windowsListOrigin(sf::Vector2u screen, bool docked, sf::Vector2f stored) {
    return docked ? sf::Vector2f(static_cast<float>(screen.x) - 308.f, 48.f) : stored;
}

// The 34 above and 156 below are the same margins that windowsListGeometry takes off for the list,
// so bar and list cover the same span.
sf::FloatRect windowsListScrollBarRect(float originX, float originY, float panelHeight) {
    return {originX + 282.f, originY + 34.f, 10.f, std::max(panelHeight - 34.f - 156.f, 20.f)};
}

// For a docked panel on a screen 768 high, below is 768 - 48 - 8 = 712 and listHeight is 712 - 190
// = 522. Then 23 windows need 506 and fit, while 24 need 528 and call for the scroll bar.
KivaWindowsListGeometry windowsListGeometry(const KivaUiEditorState& editor, sf::Vector2u screen) {
    KivaWindowsListGeometry g;
    g.origin = windowsListOrigin(screen, editor.windowsListDocked, {editor.windowsListX, editor.windowsListY});
    const float below = static_cast<float>(screen.y) - g.origin.y - 8.f;
    g.panelHeight = below > 190.f ? below : 190.f;
    g.listTop = g.origin.y + 34.f;
    g.listHeight = g.panelHeight - 34.f - 156.f;
    g.content = static_cast<float>(windowCount(editor)) * kRowStep;
    // 190 is 34 + 156, so this compares the content with listHeight; the extra 0.5 keeps a
    // rounding difference from bringing up the bar.
    g.scrollNeeded = g.content > (g.panelHeight - 190.f) + 0.5f;
    return g;
}

sf::FloatRect windowsListPanelRect(const KivaWindowsListGeometry& g) {
    return {g.origin.x, g.origin.y, kPanelWidth, g.panelHeight};
}

void drawWindowsList(KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                     sf::Vector2u screen, const sf::Font* font) {
    if (!editor.windowsListOpen || !editor.runtime) return;
    const KivaWindowsListGeometry g = windowsListGeometry(editor, screen);
    drawOutlinedRect(target, windowsListPanelRect(g), kivaColour("editor.windows_panel"),
                     kivaColour("editor.panel_outline"));
    drawText(tr("ui.editor.windows.title", "Окна"), g.origin.x + 10.f, g.origin.y + 8.f, 14, kivaColour("editor.title"),
             nullptr);
    // Must run before the rows are placed, because rowRect subtracts the scroll offset that this
    // call clamps. It is also why drawing changes the editor state.
    syncListScroll(editor, g);
    const auto& windows = editor.runtime->profile.windows;
    for (int i = 0; i < static_cast<int>(windows.size()); ++i) {
        const sf::FloatRect r = rowRect(editor, g, i);
        if (!rowShown(g, r)) continue;
        const KivaUiWindowDefinition& w = windows[static_cast<std::size_t>(i)];
        drawRect(target, r,
                 i == editor.selectedWindow ? kivaColour("editor.list_row_current") : kivaColour("editor.list_row"),
                 sf::Color::Transparent);
        // A window without text in the content language shows its plain display_name.
        const std::string& localized = localizedTextFor(w.display_name_texts, editor.contentLanguage);
        // A long name ends in "..." inside its row, clear of the scroll bar.
        drawText(fitTextWithEllipsis(localized.empty() ? w.display_name : localized, r.width - 12.f, 12, font),
                 r.left + 6.f, r.top + 3.f, 12,
                 w.archived ? kivaColour("editor.list_text_dim") : kivaColour("editor.title"), nullptr);
    }
    if (g.scrollNeeded) drawScrollBar(editor.windowsListScrollBar, target);
    for (const ListButtonRect& b : kButtons) {
        const ButtonLook look = buttonLook(editor, b.id);
        drawShellButton(target, drawText, buttonRect(g, b), tr(look.key, look.fallback), look.fill, look.enabled);
    }
}

// Tests the title strip, then the scroll bar, the rows and the buttons, and the first hit wins. A
// press on an empty part of the panel returns false, just like one outside it.
bool handleWindowsListPress(KivaUiEditorState& editor, float x, float y, sf::Vector2u screen) {
    if (!editor.windowsListOpen || !editor.runtime) return false;
    const KivaWindowsListGeometry g = windowsListGeometry(editor, screen);
    const sf::FloatRect panel = windowsListPanelRect(g);
    if (!panel.contains(x, y)) return false;
    // A press on the top 26 pixels undocks the panel. Its present origin is stored as the free
    // position, so it does not jump when docking ends.
    if (y < g.origin.y + 26.f) {
        editor.windowsListDocked = false;
        editor.windowsListX = g.origin.x;
        editor.windowsListY = g.origin.y;
        return true;
    }
    if (g.scrollNeeded) {
        // The bar needs its current rectangle and offset before it can be tested against the
        // press.
        syncListScroll(editor, g);
        if (pressScrollBar(editor.windowsListScrollBar, x, y)) {
            editor.windowsListScroll.offset = editor.windowsListScrollBar.offset;
            return true;
        }
    }
    for (int i = 0; i < windowCount(editor); ++i) {
        const sf::FloatRect r = rowRect(editor, g, i);
        if (rowShown(g, r) && r.contains(x, y)) {
            pressRow(editor, i);
            return true;
        }
    }
    const ListButton button = buttonAt(g, x, y);
    if (button == ListButton::None) return false;
    pressButton(editor, button, screen);
    return true;
}

// Swaps the selected window with its neighbour, -1 for up and 1 for down; a move past either end
// changes no positions.
void moveSelectedWindow(KivaUiEditorState& editor, int direction) {
    if (!editor.runtime || editor.runtime->profile.windows.empty()) return;
    auto& windows = editor.runtime->profile.windows;
    const int count = static_cast<int>(windows.size());
    // An index outside the list is pulled in first. With nothing selected (-1) and three windows,
    // a move down starts from 0, swaps 0 and 1, and leaves 1 selected.
    editor.selectedWindow = std::clamp(editor.selectedWindow, 0, count - 1);
    const int target = editor.selectedWindow + direction;
    if (target < 0 || target >= count) return;
    std::swap(windows[static_cast<std::size_t>(editor.selectedWindow)], windows[static_cast<std::size_t>(target)]);
    // Renumbers the whole list so that each order value equals its position, whatever the values
    // were before.
    for (int i = 0; i < count; ++i) windows[static_cast<std::size_t>(i)].order = i;
    editor.selectedWindow = target;
    // The window open in the settings takes its new place too, or its save would put it back.
    followStoredWindowInSettings(editor);
    // Runtime windows point into the definitions by index: rebuild them and
    // reopen what was open, by name.
    std::vector<std::pair<std::string, bool>> open;
    // Names must be collected before the rebuild replaces these runtime windows. editorShown
    // travels along so that each reopened window keeps its mark.
    for (const KivaUiRuntimeWindow& w : editor.runtime->windows)
        if (w.open && w.definition) open.emplace_back(w.definition->system_name, w.editorShown);
    rebuildRuntimeWindows(*editor.runtime);
    for (const auto& [name, shown] : open) setWindowVisible(*editor.runtime, name, true, shown);
    placeWindows(*editor.runtime);
}

// Differs in both directions: an open window that is closed by default counts, and so does a
// closed one that is open by default. Archived windows are ignored.
bool anyWindowOffDefault(const KivaUiRuntime& runtime) {
    for (const KivaUiWindowDefinition& w : runtime.profile.windows) {
        if (w.archived) continue;
        if (isWindowOpen(runtime, w.system_name) != w.interface_default) return true;
    }
    return false;
}

// A closed window can always be shown unless archived, but an open one can be hidden only if it is
// not open by default.
bool canToggleWindowVisibility(const KivaUiRuntime& runtime, const KivaUiWindowDefinition& window) {
    if (window.archived) return false;
    return isWindowOpen(runtime, window.system_name) ? !window.interface_default : true;
}

// The game area is recognised by type even under another name; the side panel is recognised by its
// name alone.
bool isStructuralWindow(const KivaUiWindowDefinition& window) {
    return window.system_name == "game_area" || window.system_name == "side_panel" ||
           window.type == KivaUiWindowType::game_area;
}

/*
 * Passes a window event down a fixed chain of handlers in routeEvent until one takes it. Open
 * questions come first, then the Profile page, dialogs, language editors, menu, keys and the
 * settings dialog, and last the runtime of the interface being edited. A handler that returns
 * false hands the event on, so the order decides which of several overlapping surfaces gets it.
 * The handlers share one editor state and may close the editor, which is why active and runtime
 * are tested again on the way. The per-frame pointer step runs apart from this chain.
 */
#include "tools/ui_editor/ui_editor_input.hpp"

#include "base/event_pointer.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/input_checks.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/dialogs/editor_dialogs.hpp"
#include "tools/ui_editor/editor_toolbar.hpp"
#include "tools/ui_editor/inspector/graphic_targets.hpp"
#include "tools/ui_editor/preview_switches.hpp"
#include "tools/ui_editor/inspector/ref_picker_setups.hpp"
#include "tools/ui_editor/windows_list.hpp"
#include "ui/runtime/event_dispatch.hpp"
#include "ui/runtime/placement.hpp"
#include "ui/runtime/runtime.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <utility>

namespace {

// The editor's texts in its own language for the length of one call.
struct EditorLanguageScope {
    int previous;
    // previous is read in the initialiser, before the body switches the language; the destructor
    // puts it back on whichever return path ends the call.
    explicit EditorLanguageScope(int language) : previous(getUiLanguage()) { setUiLanguage(language); }
    ~EditorLanguageScope() { setUiLanguage(previous); }
    // A copy would restore the language a second time, at the end of its own life.
    EditorLanguageScope(const EditorLanguageScope&) = delete;
    EditorLanguageScope& operator=(const EditorLanguageScope&) = delete;
};

bool isPress(const KivaInputEvent& e) { return e.kind == KivaInputKind::MouseButtonPressed; }
// The wheel does not count here, so tests built on this let wheel events through.
bool isPointerEvent(const KivaInputEvent& e) {
    return isPress(e) || e.kind == KivaInputKind::MouseButtonReleased || e.kind == KivaInputKind::MouseMoved;
}

// An open page may still decline an event, which then goes on down the chain. The profile is
// written only when the page's header had something to take over.
bool routeProfilePage(KivaUiEditorState& e, const KivaInputEvent& event, sf::Vector2f p, sf::Vector2u screen) {
    if (!e.profilePage.open) return false;
    if (!handleProfilePageEvent(e.profilePage, event, p.x, p.y, screen.x, screen.y)) return false;
    if (takeProfilePageHeader(e)) (void)writeEditedProfile(e);
    return true;
}

bool routeListWheel(KivaUiEditorState& e, const KivaInputEvent& event, sf::Vector2f p, sf::Vector2u screen) {
    if (!e.windowsListOpen || event.kind != KivaInputKind::MouseWheel) return false;
    const KivaWindowsListGeometry g = windowsListGeometry(e, screen);
    const float view = std::max(g.listHeight, 20.f);
    // The list is 284 wide, or 274 when the scroll bar needs its 10.
    const sf::FloatRect list(g.origin.x + 8.f, g.listTop, std::max(284.f - (g.scrollNeeded ? 10.f : 0.f), 40.f), view);
    const sf::FloatRect bar = windowsListScrollBarRect(g.origin.x, g.origin.y, g.panelHeight);
    if (!list.contains(p) && !(g.scrollNeeded && bar.contains(p))) return false;
    // The range has to know the present content and view heights before the wheel moves it, as
    // windows may have been added or removed since.
    resizeScrollRange(e.windowsListScroll, g.content, view);
    (void)scrollRangeByWheel(e.windowsListScroll, event.wheelDelta, 22.f);
    // A list that fits does not take the wheel. The half pixel absorbs rounding: content of 300.4
    // in a view of 300 still counts as fitting.
    if (!(g.content > view + 0.5f)) return false;
    if (g.scrollNeeded) {
        // The bar and the range each keep an offset. The wheel's result goes into the bar, and
        // what the bar holds after its set-up comes back, so the two agree.
        e.windowsListScrollBar.offset = e.windowsListScroll.offset;
        configureScrollBar(e.windowsListScrollBar, false, bar, g.content, view);
        e.windowsListScroll.offset = e.windowsListScrollBar.offset;
    }
    return true;
}

// Once begun, the drag follows the pointer wherever it goes, with no test against the bar's
// rectangle. Events other than a move or the left button's release pass on, and the drag stays
// alive.
bool routeListBarDrag(KivaUiEditorState& e, const KivaInputEvent& event, sf::Vector2f p) {
    if (!e.windowsListOpen || !e.windowsListScrollBar.dragging) return false;
    if (event.kind == KivaInputKind::MouseMoved)
        dragScrollBar(e.windowsListScrollBar, p.x, p.y);
    else if (event.kind == KivaInputKind::MouseButtonReleased && event.button == sf::Mouse::Left)
        endScrollBarDrag(e.windowsListScrollBar);
    else
        return false;
    e.windowsListScroll.offset = e.windowsListScrollBar.offset;
    return true;
}

// The first open dialog in this order gets the event. The delete dialog takes everything while it
// is open, even what it ignores; the other dialogs answer for themselves.
bool routeModalDialogs(KivaUiEditorState& e, const KivaInputEvent& event, sf::Vector2f p, sf::Vector2u screen,
                       const sf::Font* font) {
    if (e.createDialogOpen) return validateNewWindowName(e, event, p.x, p.y, screen, font);
    if (e.deleteDialogOpen) {
        if (isPress(event)) pressDeleteWindowDialog(e, p.x, p.y, screen);
        return true;
    }
    if (e.loadDialogOpen) return handleLoadProfileDialogEvent(e, event, p.x, p.y, screen);
    if (e.saveAsDialogOpen) return handleSaveAsDialogEvent(e, event, p.x, p.y, screen, font);
    return false;
}

// Only its buttons and Escape act; every event is taken.
bool routeUnsavedDialog(KivaUiEditorState& e, const KivaInputEvent& event, sf::Vector2f p, sf::Vector2u screen,
                        const sf::Font* font) {
    if (isLeftPress(event))
        (void)handleUnsavedDialogPress(e, p.x, p.y, screen, font);
    else if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape)
        e.unsavedDialogOpen = false;
    // Taken even when nothing acted, so nothing under the question can change while it waits for
    // an answer.
    return true;
}

bool routeLanguageEditors(KivaUiEditorState& e, const KivaInputEvent& event, sf::Vector2f p, sf::Vector2u screen,
                          const sf::Font* font) {
    const KivaUiLanguageEditor& l = e.languageEditors;
    if (!l.pickerOpen && !l.editorOpen && !l.cellDialogOpen) return false;
    const sf::FloatRect whole(0.f, 0.f, static_cast<float>(screen.x), static_cast<float>(screen.y));
    if (handleLanguageEditorEvent(e.languageEditors, event, p.x, p.y, whole, font)) saveEditorLanguagePrefs(e);
    // The exchange clears the flag as it is read, so one edit leads to one write. The settings
    // dialog is brought in line with the stored window before that write.
    if (std::exchange(e.languageEditors.profileEdited, false)) {
        followStoredWindowInSettings(e);
        (void)writeEditedProfile(e);
    }
    return true;
}

// A left press outside the menu's hit rectangle closes the list but is not used up by that: unless
// it lies on the panel, the result is false and the same press still reaches what is under it.
bool routeEditorMenu(KivaUiEditorState& e, const KivaInputEvent& event, sf::Vector2f p, sf::Vector2u screen) {
    if (!e.editorMenuOpen) return false;
    // Escape closes the open list first, as it does any list.
    if (isKeyPress(event, sf::Keyboard::Escape)) {
        e.editorMenuOpen = false;
        return true;
    }
    if (isLeftPress(event)) {
        if (kEditorMenuHitRect.contains(p)) {
            if (handleEditorToolbarClick(e, p.x, p.y, static_cast<float>(screen.x))) return true;
        } else {
            e.editorMenuOpen = false;
        }
    }
    return kEditorMenuPanelRect.contains(p) && isPointerEvent(event);
}

// Shared by the key shortcut and the bottom bar's button, so both also clear the old status
// message.
void revertFromShortcut(KivaUiEditorState& e) {
    revertEditedWindow(e.settingsEditor);
    e.statusMessage.clear();
}

bool routeKeys(KivaUiEditorState& e, const KivaInputEvent& event, sf::Vector2u screen, const sf::Font* font,
               sf::RenderWindow* window) {
    if (event.kind != KivaInputKind::KeyPressed) return false;
    // The shortcuts wait while a sub-dialog is open, and either Control or the system key serves.
    // Other keys leave this function with false and reach the settings dialog later in the chain.
    if (settingsEditorShown(e) && !hasOpenSubDialog(e.settingsEditor) && (event.control || event.system)) {
        if (event.key == sf::Keyboard::S) {
            (void)saveEditedWindow(e);
            return true;
        }
        if (event.key == sf::Keyboard::Z) {
            revertFromShortcut(e);
            return true;
        }
    }
    if (event.key != sf::Keyboard::Escape) return false;
    // Escape works from the inside out: the settings editor may use it first, then an open
    // settings dialog is asked to close, and only without one is the editor asked to be left. It
    // is taken in all three cases.
    if (settingsEditorShown(e)) {
        handSettingsEditorReferences(e);
        if (handleWindowSettingsEvent(e.settingsEditor, event, windowSettingsPanelRect(e, screen), font, screen,
                                      window))
            return true;
    }
    if (e.settingsDialogOpen)
        requestCloseWindowSettings(e);
    else
        requestLeaveUiEditor(e);
    return true;
}

bool routeSettingsDialog(KivaUiEditorState& e, const KivaInputEvent& event, sf::Vector2f p, sf::Vector2u screen,
                         const sf::Font* font, sf::RenderWindow* window) {
    if (!settingsEditorShown(e)) return false;
    // The open drop-down lies over the dialog, so an event on its panel is not the dialog's.
    if (e.editorMenuOpen && kEditorMenuPanelRect.contains(p)) return false;
    // The references are handed over before the settings editor handles the event, as is also done
    // before Escape and before drawing.
    handSettingsEditorReferences(e);
    const sf::FloatRect panel = windowSettingsPanelRect(e, screen);
    // With a sub-dialog open the bottom bar is not tested, and the press goes straight to the
    // settings editor.
    if (isLeftPress(event) && !hasOpenSubDialog(e.settingsEditor)) {
        switch (hitBottomBar(e.settingsEditor, p.x, p.y, panel, font)) {
            case 1:
                togglePreviewText(e.settingsEditor);
                return true;
            case 2:
                togglePreviewGraphics(e.settingsEditor);
                return true;
            case 3:
                togglePreviewArchived(e.settingsEditor);
                return true;
            case 4:
                togglePreviewBorders(e.settingsEditor);
                return true;
            case 5:
                (void)saveEditedWindow(e);
                return true;
            case 6:
                revertFromShortcut(e);
                return true;
            case 7:
                requestCloseWindowSettings(e);
                return true;
            default:
                break;
        }
    }
    return handleWindowSettingsEvent(e.settingsEditor, event, panel, font, screen, window);
}

// Answers true whatever the command's text and carries nothing out, so using a control of the
// edited interface runs no command from here.
bool acceptEveryCommand(const std::string&) { return true; }

// Tells whether a point lies on the editor's own panels, so that pointer events there do not fall
// through to the edited windows.
bool overEditorSurfaces(const KivaUiEditorState& e, sf::Vector2f p, sf::Vector2u screen) {
    if (e.windowsListOpen && windowsListPanelRect(windowsListGeometry(e, screen)).contains(p)) return true;
    if (windowSettingsPanelRect(e, screen).contains(p)) return true;
    if (isOnEditorToolbar(p.y)) return true;
    return e.editorMenuOpen && kEditorMenuPanelRect.contains(p);
}

bool routeEvent(KivaUiEditorState& e, const KivaInputEvent& event, sf::Vector2u screen, const sf::Font* font,
                sf::RenderWindow* window) {
    const sf::Vector2f p = eventPointerPosition(event, window);
    // The questions come over any surface (a closing window asks over a
    // language editor or the Profile page), so they take events first.
    if (e.cutSaveDialogOpen) return handleCutSaveDialogEvent(e, event, p.x, p.y, screen);
    if (e.unsavedDialogOpen) return routeUnsavedDialog(e, event, p, screen, font);
    if (routeProfilePage(e, event, p, screen)) return true;
    if (routeListBarDrag(e, event, p)) return true;
    if (routeModalDialogs(e, event, p, screen, font)) return true;
    if (routeListWheel(e, event, p, screen)) return true;
    if (routeLanguageEditors(e, event, p, screen, font)) return true;
    if (routeEditorMenu(e, event, p, screen)) return true;
    if (routeKeys(e, event, screen, font, window)) return true;
    if (!e.active || !e.runtime) return true;  // the editor was left by the key
    if (routeSettingsDialog(e, event, p, screen, font, window)) return true;
    KivaUiRuntime& rt = *e.runtime;
    setScreenSize(rt, screen.x, screen.y);
    // A window drag under way in the runtime comes before the editor's surfaces; otherwise a move
    // or release over the toolbar or a panel would be held back and the drag would not end there.
    if (rt.dragWindow >= 0 && handleUiEvent(rt, event, acceptEveryCommand, window, rt.fonts, KivaUiEventPass::All))
        return true;
    if (isLeftPress(event) && routeEditorLeftPress(e, p.x, p.y, screen)) return true;
    // The press may have left the editor, and rt must not be used once the runtime is gone.
    if (!e.active || !e.runtime) return true;
    if (isPointerEvent(event) && overEditorSurfaces(e, p, screen)) return true;
    return handleUiEvent(rt, event, acceptEveryCommand, window, rt.fonts, KivaUiEventPass::All);
}

}  // namespace

bool isOnEditorToolbar(float y) { return y <= kUiEditorToolbarHeight; }

// With the menu open, a press below the toolbar and outside the menu's rectangles skips the
// toolbar, closes the menu and goes on to the windows list.
bool routeEditorLeftPress(KivaUiEditorState& editor, float x, float y, sf::Vector2u screen) {
    const float w = static_cast<float>(screen.x);
    bool acted = false;
    if (isOnEditorToolbar(y) || (editor.editorMenuOpen && kEditorMenuPanelRect.contains(x, y)))
        acted = handleEditorToolbarClick(editor, x, y, w);
    if (acted) return true;
    if (!kEditorMenuHitRect.contains(x, y)) editor.editorMenuOpen = false;
    return handleWindowsListPress(editor, x, y, screen);
}

bool handleUiEditorEvent(KivaUiEditorState& editor, const KivaInputEvent& event, sf::Vector2u screen,
                         const sf::Font* font, sf::RenderWindow* window) {
    if (!editor.active || !editor.runtime) return false;
    // Holds only the former language number, so restoring it works even when the event closes the
    // editor.
    const EditorLanguageScope language(editor.editorUiLanguage);
    return routeEvent(editor, event, screen, font, window);
}

// The graphic dialog gets the pointer first, in the picker area of the panel. If it has no use for
// it, an open reference or colour picker still keeps the pointer from the settings beneath.
bool trackWindowSettingsPointer(KivaUiEditorState& editor, sf::RenderWindow& window, sf::Vector2u screen) {
    if (!editor.active || !settingsEditorShown(editor)) return false;
    const sf::FloatRect panel = windowSettingsPanelRect(editor, screen);
    setEditorGameData(editor.settingsEditor, editor.gameData);
    if (editor.settingsEditor.graphicDialogOpen) {
        const sf::Vector2i m = logicalMousePosition(window);
        const sf::FloatRect area = editorPickerArea(panel);
        if (trackGraphicDialogPointer(editor.settingsEditor, window, {static_cast<float>(m.x), static_cast<float>(m.y)},
                                      area))
            return true;
    }
    if (editor.settingsEditor.refPickerOpen || editor.settingsEditor.colorPickerOpen) return false;
    return trackSettingsEditorPointer(editor.settingsEditor, window, panel);
}

/*
 * Turns pointer events into spell casts, spell drags, panel moves and resizes, and menu actions.
 * Each event goes first to a pending menu choice or an open popup, then to the spell rows in
 * zones, and only then to the HUD itself, if a gesture is running or the pointer is on it.
 * KivaSpellHudRuntime carries a gesture between events: the press stores indexes and start
 * positions, moves read them and the left release ends it. Outside layout edit mode a press on a
 * spell is a click cast on release; in edit mode it starts a drag.
 */
#include "game/spells/spell_hud_pointer.hpp"

#include "base/logical_screen.hpp"
#include "game/spells/spell_cast.hpp"
#include "game/spells/spell_zone_visitors.hpp"
#include "game/spells/spell_drop.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "game/spells/spell_replace_picker.hpp"
#include "game/spells/spell_settings_input.hpp"
#include "game/spells/spell_slot_menu.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "platform/input_checks.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/hit_test.hpp"
#include "widgets/resize_handles.hpp"

#include <SFML/Window/Mouse.hpp>
#include <SFML/Window/Window.hpp>

#include <algorithm>

namespace {

// The two squared limits stand for 5 and 6 pixels; comparing squares saves the square root.
constexpr float kDragStartSquared = 25.f;
constexpr float kDoubleClickSquared = 36.f;
constexpr float kDoubleClickSeconds = 0.4f;
constexpr float kResizeTolerance = 5.f;

// The sign is tested before the cast, so -1, used throughout as none, cannot turn into a huge
// index.
bool validIndex(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

bool isPointerEventKind(KivaInputKind kind) {
    return kind == KivaInputKind::MouseMoved || kind == KivaInputKind::MouseButtonPressed ||
           kind == KivaInputKind::MouseButtonReleased;
}
bool isButton(const KivaInputEvent* e, KivaInputKind kind, int button) {
    return e && e->kind == kind && e->button == button;
}

// A wheel step reads the live pointer here, not the event's point.
sf::Vector2f hudPointer(const KivaInputEvent* event, const sf::Window* window) {
    if (event && isPointerEventKind(event->kind)) return {static_cast<float>(event->x), static_cast<float>(event->y)};
    // Without a window the position is relative to the desktop instead of the logical screen.
    const sf::Vector2i p = window ? logicalMousePosition(*window) : sf::Mouse::getPosition();
    return {static_cast<float>(p.x), static_cast<float>(p.y)};
}

float squaredDistance(float ax, float ay, float bx, float by) { return (ax - bx) * (ax - bx) + (ay - by) * (ay - by); }

// Calling an empty std::function throws, so an unset callback is skipped.
void report(const std::function<void()>& callback) {
    if (callback) callback();
}

// While this is true, handlePointerSteps passes events on even when the pointer has left the HUD,
// so a drag can still be moved and ended there.
bool isPointerBusy(const KivaSpellHudRuntime& rt) {
    return rt.drag.pressed || rt.drag.dragging || rt.panelMove || rt.panelResize || rt.floatDrag >= 0;
}

// Runs with `index` as the HUD's active panel, then puts the old one back.
template <typename Fn>
void withActivePanel(KivaSpellHud& hud, int index, Fn&& fn) {
    // Lets helpers that know only the active panel work on the dragged one, while the settings
    // window keeps its own selection.
    const int saved = hud.active;
    hud.active = index;
    fn();
    hud.active = saved;
}

// Steps of the HUD's open popups; true when one of them is open and took
// the event.
bool runPendingMenuChoice(KivaSpellHudRuntime& rt, KivaSpellRuntimeContext& context) {
    if (rt.pendingMenuChoice < 0) return false;
    const int choice = rt.pendingMenuChoice;
    // Cleared before the action runs, so one choice cannot run twice.
    rt.pendingMenuChoice = -1;
    runSpellSlotMenuAction(rt, choice, context);
    // The menu's target is reset only after the action, which receives rt and may still read it.
    rt.menuTargetKind = 0;
    rt.menuSlot = -1;
    rt.menuPanel = -1;
    return true;
}

// The first open popup in this order takes the step, even when there is no event or the popup
// ignores it. Nothing under an open popup therefore sees the pointer.
bool feedPopups(KivaSpellHudRuntime& rt, const KivaInputEvent* event, sf::Vector2f p, KivaSpellRuntimeContext& context,
                const sf::Font* font) {
    const sf::FloatRect view(0.f, 0.f, static_cast<float>(context.logicalSize.x),
                             static_cast<float>(context.logicalSize.y));
    if (rt.replacePicker.open) {
        if (event) (void)handleRefPickerEvent(rt.replacePicker, *event, p.x, p.y, view, font);
        // The pick counts once the picker has closed with result 1. Resetting the result before
        // applying it keeps a later step from applying the same pick again.
        if (!rt.replacePicker.open && rt.replacePicker.result == 1) {
            rt.replacePicker.result = 0;
            applyReplacePick(rt, rt.replacePicker.resultKey, context);
            report(context.hudChanged);
        }
        return true;
    }
    const KivaSpellSettingsPageState& page = rt.settingsPage;
    if (page.backgroundPicker.open || page.hotkeyColorPicker.open) {
        if (event) (void)handleSettingsColorPickerEvent(rt, *event, p.x, p.y, view, font, context);
        return true;
    }
    if (page.deleteConfirmOpen) {
        if (event) (void)handleDeleteConfirmEvent(rt, *event, p.x, p.y, context);
        return true;
    }
    if (rt.hotkeyModal.open) {
        if (event) (void)handleAssignHotkeyModalEvent(rt.hotkeyModal, *event, view);
        // Checked outside the event test, so a result already set is also applied in a step that
        // has no event.
        if (rt.hotkeyModal.accepted || rt.hotkeyModal.cleared) applyHotkeyModalResult(rt, context);
        return true;
    }
    if (rt.slotMenu.open) {
        if (event && handlePopupMenuEvent(rt.slotMenu, *event, p.x, p.y) && rt.slotMenu.chosenId >= 0) {
            // The id is copied and the choice reset before the action runs, so the menu holds no
            // stale choice while the action works on rt.
            const int id = rt.slotMenu.chosenId;
            rt.slotMenu.chosenIndex = -1;
            rt.slotMenu.chosenId = -1;
            runSpellSlotMenuAction(rt, id, context);
        }
        return true;
    }
    return false;
}

// Empty words are ignored, so callers may pass the result of pendingClickWords without checking
// for a click.
void castWords(const std::string& words, KivaSpellRuntimeContext& context) {
    if (!words.empty()) castSpellByWords(words, context);
}

// First turns a held press into a drag once it has moved far enough, then advances at most one of
// panel move, panel resize and icon drag. These three also need edit mode, and a stale index is
// skipped.
bool handlePointerMove(KivaSpellHudRuntime& rt, sf::Vector2f p, KivaSpellRuntimeContext& context) {
    KivaSpellHud& hud = *context.hud;
    // A press at (100, 100) starts dragging at (103, 104), as 9 + 16 = 25, but not at (102, 104),
    // which gives 20.
    if (rt.drag.pressed && !rt.drag.dragging &&
        squaredDistance(p.x, p.y, rt.drag.pressX, rt.drag.pressY) >= kDragStartSquared) {
        rt.drag.dragging = true;
        // Source 1 is a spell taken from a zone row, which can happen outside edit mode. A drag
        // from a cell, source 2, is armed only when edit mode is already on.
        if (rt.drag.source == 1) beginHudLayoutEdit(rt, context);
    }
    const float viewW = static_cast<float>(context.logicalSize.x), viewH = static_cast<float>(context.logicalSize.y);
    if (rt.panelMove && validIndex(rt.movePanel, hud.panels.size()) && hud.floatEdit) {
        KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(rt.movePanel)];
        // Computed from the press each time, not from the last step: start 50, grab 60 and pointer
        // 75 give 65. After clamping at a screen edge the panel thus meets the same grab point
        // when the pointer returns.
        panel.x = p.x - rt.moveGrabX + rt.moveStartX;
        panel.y = p.y - rt.moveGrabY + rt.moveStartY;
        withActivePanel(hud, rt.movePanel, [&] { clampActiveSpellPanelIntoView(hud, viewW, viewH); });
        return true;
    }
    if (rt.panelResize && validIndex(rt.movePanel, hud.panels.size()) && hud.floatEdit) {
        withActivePanel(hud, rt.movePanel, [&] { resizeSpellPanelByDrag(rt, p.x, p.y, context); });
        return true;
    }
    if (validIndex(rt.floatDrag, hud.floatIcons.size()) && hud.floatEdit) {
        const float side = static_cast<float>(floatIconSize(hud));
        KivaSpellFloatIcon& icon = hud.floatIcons[static_cast<std::size_t>(rt.floatDrag)];
        // The grab offset keeps the icon under the pointer where it was gripped. In a view 800
        // wide, an icon of 32 stops at 768; the max keeps the bound valid in a view smaller than
        // the icon.
        icon.x = std::clamp(p.x - rt.floatGrabX, 0.f, std::max(viewW - side, 0.f));
        icon.y = std::clamp(p.y - rt.floatGrabY, 0.f, std::max(viewH - side, 0.f));
        return true;
    }
    // A dragged spell has no position to update here, but its moves still count as used.
    return rt.drag.dragging;
}

// Dropping an icon on a cell turns it into that cell's spell and removes the icon; elsewhere it
// stays where the moves left it.
void endFloatDrag(KivaSpellHudRuntime& rt, sf::Vector2f p, KivaSpellRuntimeContext& context) {
    KivaSpellHud& hud = *context.hud;
    if (validIndex(rt.floatDrag, hud.floatIcons.size())) {
        // The hit carries only the cell index; the panel's index is left in rt.hitPanel.
        const KivaSpellCellHit hit = spellPanelCellAt(rt, p.x, p.y, hud);
        if (hit.found) {
            const KivaSpellFloatIcon icon = hud.floatIcons[static_cast<std::size_t>(rt.floatDrag)];
            setTargetPanelCell(rt, hit.cell, {icon.words, icon.item, icon.cat, icon.hotkey}, context);
            hud.floatIcons.erase(hud.floatIcons.begin() + rt.floatDrag);
        }
    }
    rt.floatDrag = -1;
    // Reported without a cell hit too, since the icon may have moved.
    report(context.hudChanged);
}

// The indexes were stored at the press and are checked again here, because the lists may have
// shrunk or the panel been hidden since. A float icon click counts only outside edit mode.
std::string pendingClickWords(const KivaSpellHudRuntime& rt, const KivaSpellHud& hud) {
    if (validIndex(rt.clickFloat, hud.floatIcons.size()) && !hud.floatEdit)
        return hud.floatIcons[static_cast<std::size_t>(rt.clickFloat)].words;
    if (validIndex(rt.clickPanel, hud.panels.size())) {
        const KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(rt.clickPanel)];
        if (panel.visible && validIndex(rt.clickCell, panel.cells.size()))
            return panel.cells[static_cast<std::size_t>(rt.clickCell)].words;
    }
    return {};
}

// Only a dropped spell makes the release count as used. After a cast or a finished move or resize
// the result is false, so handleSpellHudEvent reports the release as unused.
bool handleLeftRelease(KivaSpellHudRuntime& rt, sf::Vector2f p, KivaSpellRuntimeContext& context) {
    KivaSpellHud& hud = *context.hud;
    if (rt.drag.dragging) {
        dropDraggedSpell(rt, p.x, p.y, context);
        return true;
    }
    // The press never moved far enough to become a drag, so it is discarded.
    if (rt.drag.pressed) resetSpellHudDrag(rt.drag);
    if (rt.panelMove) {
        rt.panelMove = false;
        report(context.hudChanged);
    }
    if (rt.panelResize) {
        rt.panelResize = false;
        rt.resizeEdge = 0;
        growAllPanelCells(hud);
        report(context.hudChanged);
    }
    releaseOpacityStep(rt);
    if (rt.floatDrag >= 0) endFloatDrag(rt, p, context);
    // The words are copied out of the HUD before the cast and before the click is forgotten.
    const std::string words = pendingClickWords(rt, hud);
    castWords(words, context);
    forgetSpellHudClick(rt);
    rt.movePanel = -1;
    return false;
}

bool handleRightPress(KivaSpellHudRuntime& rt, sf::Vector2f p, KivaSpellRuntimeContext& context) {
    KivaSpellHud& hud = *context.hud;
    const float viewW = static_cast<float>(context.logicalSize.x), viewH = static_cast<float>(context.logicalSize.y);
    // Cells are asked before icons, so a panel cell lying over or under a float icon gets the
    // menu.
    if (const KivaSpellCellHit hit = spellPanelCellAt(rt, p.x, p.y, hud); hit.found) {
        // Both indexes can be used unchecked: the hit test has just set hitPanel and limits the
        // cell to the panel's existing cells.
        const KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(rt.hitPanel)];
        const KivaSpellCell& cell = panel.cells[static_cast<std::size_t>(hit.cell)];
        // The second argument tells the menu's target: 1 for a panel cell, 2 for a float icon,
        // with the index after it.
        openSpellSlotMenu(rt, 1, hit.cell, p.x, p.y, hud.floatEdit, cellHoldsSpell(cell), viewW, viewH);
        return true;
    }
    if (const KivaFloatIconHit hit = findFloatIconAt(p.x, p.y, hud); hit.found) {
        const bool hasSpell = !hud.floatIcons[static_cast<std::size_t>(hit.index)].words.empty();
        openSpellSlotMenu(rt, 2, hit.index, p.x, p.y, hud.floatEdit, hasSpell, viewW, viewH);
        return true;
    }
    return false;
}

// Both limits are strict: a second press (4, 4) away gives 32 and counts, one (6, 0) away gives 36
// and does not.
bool isDoubleClick(int last, int index, const KivaWidgetClock& clock, float lastX, float lastY, sf::Vector2f p) {
    return last == index && clock.elapsedSeconds() < kDoubleClickSeconds &&
           squaredDistance(p.x, p.y, lastX, lastY) < kDoubleClickSquared;
}

// Step of a left press on a cell; nullopt-like -1 when the press goes on to
// the panels themselves.
int pressPanelCell(KivaSpellHudRuntime& rt, sf::Vector2f p, KivaSpellRuntimeContext& context) {
    KivaSpellHud& hud = *context.hud;
    const KivaSpellCellHit hit = spellPanelCellAt(rt, p.x, p.y, hud);
    if (!hit.found || !validIndex(rt.hitPanel, hud.panels.size())) return -1;
    // Copied because endHudLayoutEdit below receives the whole context and the words are still
    // needed after it.
    const KivaSpellCell cell =
        hud.panels[static_cast<std::size_t>(rt.hitPanel)].cells[static_cast<std::size_t>(hit.cell)];
    // A cell without words lets the press through to pressPanelFrame, so in edit mode a panel can
    // be moved by its empty cells.
    if (cell.words.empty()) return -1;
    if (!hud.floatEdit) {
        // Only noted here; handleLeftRelease casts it through pendingClickWords.
        rt.clickPanel = rt.hitPanel;
        rt.clickCell = hit.cell;
        return 1;
    }
    if (isDoubleClick(rt.lastCellPress, hit.cell, rt.cellPressClock, rt.cellPressX, rt.cellPressY, p)) {
        endHudLayoutEdit(rt, context);
        castWords(cell.words, context);
        // Forgotten so that a third quick press starts a new count instead of casting again.
        rt.lastCellPress = -1;
        resetSpellHudDrag(rt.drag);
        return 1;
    }
    rt.lastCellPress = hit.cell;
    rt.cellPressClock.restart();
    rt.cellPressX = p.x;
    rt.cellPressY = p.y;
    const int panelIndex = rt.hitPanel >= 0 ? rt.hitPanel : hud.active;
    if (!validIndex(panelIndex, hud.panels.size())) return 1;
    KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(panelIndex)];
    // Regrown before the source cell is read, and done before taking the reference below, since
    // growing may move the cells.
    growPanelCells(panel);
    if (!validIndex(hit.cell, panel.cells.size())) return 1;
    const KivaSpellCell& source = panel.cells[static_cast<std::size_t>(hit.cell)];
    KivaSpellHudDrag& drag = rt.drag;
    drag.sourcePanel = panelIndex;
    drag.sourceIndex = hit.cell;
    drag.sourceCell = hit.cell;
    // Armed but not yet dragging; handlePointerMove starts the drag once the pointer has gone far
    // enough. The spell's values are copied, so the drag does not depend on the cell staying
    // unchanged.
    drag.pressed = true;
    drag.dragging = false;
    drag.source = 2;
    drag.words = source.words;
    drag.item = source.item;
    drag.cat = source.cat;
    drag.hotkey = source.hotkey;
    drag.pressX = p.x;
    drag.pressY = p.y;
    return 1;
}

// Goes from the last panel to the first, so the topmost one under the pointer wins.
bool pressPanelFrame(KivaSpellHudRuntime& rt, sf::Vector2f p, KivaSpellHud& hud) {
    for (int i = static_cast<int>(hud.panels.size()) - 1; i >= 0; --i) {
        const KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(i)];
        if (!panel.visible) continue;
        const sf::FloatRect rect = spellPanelRect(panel);
        if (hud.floatEdit) {
            // Tested before the rectangle, because the handles reach a few pixels beyond the panel
            // and a point there would fail the contains check.
            if (const int edge = spellPanelResizeEdgeAt(p.x, p.y, panel); edge != 0) {
                rt.resizeEdge = edge;
                rt.resizePressX = p.x;
                rt.resizePressY = p.y;
                rt.movePanel = i;
                rt.panelResize = true;
                // The grid and rectangle at the press are kept so that resizeSpellPanelByDrag
                // always measures from them, whatever the panel's size is by then.
                rt.resizeStartCols = panel.cols;
                rt.resizeStartRows = panel.rows;
                rt.resizeStartRect[0] = rect.left;
                rt.resizeStartRect[1] = rect.top;
                rt.resizeStartRect[2] = rect.width;
                rt.resizeStartRect[3] = rect.height;
                return true;
            }
        }
        if (!rect.contains(p.x, p.y)) continue;
        if (hud.floatEdit) {
            rt.panelMove = true;
            rt.movePanel = i;
            rt.moveGrabX = p.x;
            rt.moveGrabY = p.y;
            rt.moveStartX = panel.x;
            rt.moveStartY = panel.y;
        }
        // Outside edit mode the press does nothing but is still used, so it does not pass through
        // to an icon beneath.
        return true;
    }
    return false;
}

bool pressFloatIcon(KivaSpellHudRuntime& rt, sf::Vector2f p, KivaSpellRuntimeContext& context) {
    KivaSpellHud& hud = *context.hud;
    const KivaFloatIconHit hit = findFloatIconAt(p.x, p.y, hud);
    if (!hit.found) return false;
    if (!hud.floatEdit) {
        rt.clickFloat = hit.index;
        return true;
    }
    if (isDoubleClick(rt.lastFloatPress, hit.index, rt.floatPressClock, rt.floatPressX, rt.floatPressY, p)) {
        // Copied before edit mode ends, as that call gets the context and may change the icon
        // list.
        const std::string words = hud.floatIcons[static_cast<std::size_t>(hit.index)].words;
        endHudLayoutEdit(rt, context);
        castWords(words, context);
        rt.lastFloatPress = -1;
        return true;
    }
    rt.lastFloatPress = hit.index;
    rt.floatPressClock.restart();
    // Set at the press without a distance threshold, so isPointerBusy is true from here and the
    // release goes through endFloatDrag even if nothing moved.
    rt.floatDrag = hit.index;
    rt.floatPressX = p.x;
    rt.floatPressY = p.y;
    const KivaSpellFloatIcon& icon = hud.floatIcons[static_cast<std::size_t>(hit.index)];
    // With the icon at 200 and the press at 210 the offset is 10, which handlePointerMove
    // subtracts from each pointer position.
    rt.floatGrabX = p.x - icon.x;
    rt.floatGrabY = p.y - icon.y;
    return true;
}

// The order matters: a cell holding words comes first, then the panel around it, then icons. A
// float icon covered by a panel therefore cannot be pressed.
bool handleLeftPress(KivaSpellHudRuntime& rt, sf::Vector2f p, KivaSpellRuntimeContext& context) {
    if (pressPanelCell(rt, p, context) > 0) return true;
    if (pressPanelFrame(rt, p, *context.hud)) return true;
    return pressFloatIcon(rt, p, context);
}

bool handlePointerSteps(KivaSpellHudRuntime& rt, const KivaInputEvent* event, sf::Vector2f p,
                        KivaSpellRuntimeContext& context, const sf::Font* font) {
    if (runPendingMenuChoice(rt, context)) return true;
    if (feedPopups(rt, event, p, context, font)) return true;
    // Placed after the popups because they can work without an event; the steps below need the
    // HUD, the UI runtime and an event.
    if (!context.hud || !context.runtime || !event) return false;
    if (isLeftPress(*event)) {
        KivaKnownSpell spell;
        int row = -1;
        std::string zoneKey, windowName;
        // Zone rows lie outside the HUD, so they must be tried before the check below, which turns
        // away points that are not on it.
        if (findZoneSpellAt(rt, p.x, p.y, context, spell, row, zoneKey, windowName)) {
            beginZoneSpellDrag(rt, spell, row, zoneKey, windowName, p.x, p.y);
            return true;
        }
    }
    // A new gesture needs a point on the HUD that no window covers; a running one skips both
    // conditions.
    if (!isPointerBusy(rt) &&
        !(isPointOnSpellHudTarget(rt, p.x, p.y, *context.hud) && !isPointCoveredByWindow(*context.runtime, p.x, p.y)))
        return false;
    if (event->kind == KivaInputKind::MouseMoved) return handlePointerMove(rt, p, context);
    // Releasing another button leaves a left-button gesture running.
    if (event->kind == KivaInputKind::MouseButtonReleased)
        return event->button == sf::Mouse::Left ? handleLeftRelease(rt, p, context) : false;
    if (isButton(event, KivaInputKind::MouseButtonPressed, sf::Mouse::Right)) return handleRightPress(rt, p, context);
    if (isLeftPress(*event)) return handleLeftPress(rt, p, context);
    return false;
}

}  // namespace

bool handleSpellHudEvent(KivaSpellHudRuntime& runtime, const KivaInputEvent* event, KivaSpellRuntimeContext& context,
                         const sf::Window* window, const sf::Font* font) {
    const sf::Vector2f p = hudPointer(event, window);
    // Releases and wheel steps leave the stored pointer position alone.
    if (event && (event->kind == KivaInputKind::MouseMoved || event->kind == KivaInputKind::MouseButtonPressed)) {
        runtime.lastPointerX = p.x;
        runtime.lastPointerY = p.y;
    }
    // A pending click lives from its press to the next left release that
    // reaches the HUD's release step; any other left press or release
    // forgets it, so a later release elsewhere never casts it.
    if (event && isLeftPress(*event)) forgetSpellHudClick(runtime);
    const bool used = handlePointerSteps(runtime, event, p, context, font);
    if (event && isLeftRelease(*event)) forgetSpellHudClick(runtime);
    return used;
}

// Fills every panel's cells up to its grid first, which is why hud is not const, so slots without
// a stored cell can be hit. Each call overwrites runtime.hitPanel, so callers must read it before
// the next hit test. A point in a gap or in the padding hits no cell, and the search goes on to
// the panels below.
KivaSpellCellHit spellPanelCellAt(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellHud& hud) {
    growAllPanelCells(hud);
    runtime.hitPanel = -1;
    for (int i = static_cast<int>(hud.panels.size()) - 1; i >= 0; --i) {
        const KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(i)];
        if (!panel.visible) continue;
        // Bounded by the grid and by the stored cells, so surplus cells past the grid are never
        // hit and the index is valid.
        const int count =
            std::min(std::max(panel.rows, 0) * std::max(panel.cols, 0), static_cast<int>(panel.cells.size()));
        for (int k = 0; k < count; ++k) {
            if (!spellCellRect(panel, k).contains(x, y)) continue;
            runtime.hitPanel = i;
            return {k, true};
        }
    }
    return {};
}

// 0 means no edge; a hidden panel has none.
int spellPanelResizeEdgeAt(float x, float y, const KivaSpellPanel& panel) {
    if (!panel.visible) return 0;
    return resizeHandleAt(spellPanelRect(panel), x, y, kResizeTolerance);
}

bool isPointOnSpellHudTarget(const KivaSpellHudRuntime&, float x, float y, const KivaSpellHud& hud) {
    if (findFloatIconAt(x, y, hud).found) return true;
    for (auto it = hud.panels.rbegin(); it != hud.panels.rend(); ++it) {
        if (!it->visible) continue;
        // In edit mode the resize handles widen the target past the panel's rectangle. Without
        // this, a press just outside the border would be turned away before pressPanelFrame could
        // start a resize.
        if (hud.floatEdit && spellPanelResizeEdgeAt(x, y, *it) != 0) return true;
        if (spellPanelRect(*it).contains(x, y)) return true;
    }
    return false;
}

// Any other kind of hit, such as none, does not count as covering.
bool isPointCoveredByWindow(const KivaUiRuntime& ui, float x, float y) {
    const KivaUiHitKind kind = hitTestPointerAt(ui, x, y, KivaUiPointerEnv{}).kind;
    return kind == KivaUiHitKind::ModalWindow || kind == KivaUiHitKind::Window;
}

// The output parameters are written only when a row is found; otherwise they keep the caller's
// values.
bool findZoneSpellAt(KivaSpellHudRuntime&, float x, float y, KivaSpellRuntimeContext& context, KivaKnownSpell& spell,
                     int& row, std::string& zoneKey, std::string& windowName) {
    if (!context.runtime || !context.knownSpells || !context.knownSpells->loaded) return false;
    bool taken = false;
    KivaKnownSpellRowHit hit;
    // The visitor reports through taken and hit, so both must outlive the walk and are read only
    // after it.
    forEachVisibleZone(*context.runtime, knownSpellTableRowVisitor(taken, x, y, context, hit));
    if (!taken) return false;
    spell = hit.spell;
    row = hit.row;
    zoneKey = hit.zoneKey;
    windowName = hit.windowName;
    return true;
}

// Arms the drag but does not start it, so a plain press on a row has no further effect unless the
// pointer moves far enough.
void beginZoneSpellDrag(KivaSpellHudRuntime& runtime, const KivaKnownSpell& spell, int row, const std::string& zoneKey,
                        const std::string& windowName, float x, float y) {
    KivaSpellHudDrag& drag = runtime.drag;
    drag.pressed = true;
    drag.dragging = false;
    drag.sourceIndex = row;
    drag.zoneKey = zoneKey;
    drag.windowName = windowName;
    drag.words = spell.words;
    drag.item = spell.item;
    drag.cat = -1;
    drag.description = spell.description;
    // Marks the spell as coming from a zone row, which makes handlePointerMove enter edit mode
    // when the drag starts.
    drag.source = 1;
    drag.pressX = x;
    drag.pressY = y;
}

// Acts on the active panel, so the caller must make the panel being resized active first, as
// handlePointerMove does through withActivePanel.
void resizeSpellPanelByDrag(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellRuntimeContext& context) {
    if (!context.hud || !validIndex(context.hud->active, context.hud->panels.size())) return;
    KivaSpellHud& hud = *context.hud;
    KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(hud.active)];
    const float* r = runtime.resizeStartRect;
    const KivaGridResizeStart start{
        {r[0], r[1], r[2], r[3]}, runtime.resizeStartCols, runtime.resizeStartRows, runtime.resizeEdge};
    const float viewW = static_cast<float>(context.logicalSize.x), viewH = static_cast<float>(context.logicalSize.y);
    const KivaGridResize grid = resizeGridByEdge(start, panel.iconPx, panel.gapPx, panel.paddingPx, x, y, viewW, viewH);
    // Most small moves change neither grid nor position, and then the panel is left untouched.
    if (grid.cols == panel.cols && grid.rows == panel.rows && grid.x == panel.x && grid.y == panel.y) return;
    // Called only for a real change of counts, since it drops the cells past the new grid; the
    // number of spells lost is ignored here.
    if (grid.cols != panel.cols || grid.rows != panel.rows) (void)setActivePanelGrid(hud, grid.rows, grid.cols);
    panel.x = grid.x;
    panel.y = grid.y;
    // Has to come last, because the clamp depends on the new grid's size as well as the new
    // position.
    clampActiveSpellPanelIntoView(hud, viewW, viewH);
}

// Returns true only when it has set a resize cursor; on false the cursor is left to the caller.
bool updateSpellPanelResizeCursor(KivaSpellHudRuntime& runtime, sf::Window& window, float x, float y,
                                  const KivaSpellHud& hud, const KivaUiRuntime& ui) {
    if (!hud.floatEdit || isPointCoveredByWindow(ui, x, y)) return false;
    // A running resize keeps its own edge, so the cursor does not change when the pointer strays
    // from the border. Otherwise the topmost panel with an edge at the point decides.
    int edge = runtime.panelResize ? runtime.resizeEdge : 0;
    for (auto it = hud.panels.rbegin(); edge == 0 && it != hud.panels.rend(); ++it)
        edge = spellPanelResizeEdgeAt(x, y, *it);
    if (edge == 0) return false;
    KivaCursorCache& cache = cursorCacheInstance();
    invalidateMouseCursor(cache);
    (void)setMouseCursorType(cache, window, edge);
    return true;
}

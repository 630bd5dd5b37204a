/*
 * Handles the mouse and keyboard on the buff panel while it is being edited: dragging it, resizing
 * its grid by an edge, and its right-click menu. routeBuffPanelEvent binds the game's state and
 * callbacks and passes each event to handleBuffPanelEvent, which returns true when the event is
 * used up. A press records the start of a drag in KivaBuffPanelState, moves update the options
 * directly, and the release reports the change so that it is stored. A menu choice comes either
 * straight from the menu or as pendingMenuChoice, left by the transient's callback for the next
 * event.
 */
#include "game/spells/buff_panel_input.hpp"

#include "base/localisation.hpp"
#include "base/settings_files.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "game/spells/spell_drop.hpp"
#include "game/spells/buff_panel_draw.hpp"
#include "game/spells/spell_commands.hpp"
#include "game/spells/hud_anchoring.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/resize_handles.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr int kOpenItem = 0;
constexpr int kFinishEditing = 1;

bool isLeft(const KivaInputEvent& e) { return e.button == sf::Mouse::Left; }

// A pointer position far outside the view stays a finite number.
float finite(float v) { return std::isfinite(v) ? v : 0.f; }

// The cell was noted when the menu opened and the buff list may have changed since, so its bounds
// and item are checked again. The menu is closed whatever the choice led to.
void runMenuItem(KivaBuffPanelState& state, int id, const std::vector<KivaBuffEntry>& buffs,
                 const std::function<void(int)>& openItem, const std::function<void()>& finishEditing) {
    const int cell = state.menuCell;
    if (id == kOpenItem && cell >= 0 && static_cast<std::size_t>(cell) < buffs.size()) {
        const int item = buffs[static_cast<std::size_t>(cell)].itemId;
        if (item > 0 && openItem) openItem(item);
    } else if (id == kFinishEditing && finishEditing) {
        finishEditing();
    }
    closeBuffPanelMenu(state);
}

// Keeps the whole panel in view: one 140 pixels wide in a view of 800 may have x from 0 to 660. A
// panel larger than the view is held at 0, which also keeps the clamp's bounds in order. An axis
// where the view is 8 pixels or less is left alone.
void clampMove(KivaBuffPanelOptions& o, float viewWidth, float viewHeight) {
    const sf::FloatRect rect = buffPanelRect(o);
    if (viewWidth > 8.f) o.x = std::clamp(o.x, 0.f, std::max(viewWidth - rect.width, 0.f));
    if (viewHeight > 8.f) o.y = std::clamp(o.y, 0.f, std::max(viewHeight - rect.height, 0.f));
}

}  // namespace

// Gives 0 for no edge, and also whenever the panel is hidden or not being edited.
int buffPanelResizeEdgeAt(const KivaBuffPanelState&, float x, float y, const KivaBuffPanelOptions& options) {
    if (!options.visible || !options.edit) return 0;
    return resizeHandleAt(buffPanelRect(options), x, y, 5.f);
}

bool showBuffPanelCursor(const KivaBuffPanelState& state, sf::Window& window, float x, float y,
                         const KivaBuffPanelOptions& options) {
    if (!options.visible || !options.edit) return false;
    // During a resize the grabbed edge decides the cursor, so it does not flicker when the pointer
    // runs ahead of the panel's border.
    const int edge = state.resizing ? state.resizeEdge : buffPanelResizeEdgeAt(state, x, y, options);
    (void)setMouseCursorType(cursorCacheInstance(), window, edge);
    return edge != 0;
}

// The menu belongs to the cell under the pointer, stored in menuCell for runMenuItem; -1 stands
// for a spot outside the cells.
void openBuffPanelMenu(KivaBuffPanelState& state, float x, float y, const KivaBuffPanelOptions& options,
                       const std::vector<KivaBuffEntry>& buffs, int cell, float viewWidth, float viewHeight) {
    state.menuCell = cell;
    KivaPopupMenu request;
    request.x = finite(x);
    request.y = finite(y);
    // Made finite and clamped before the cast, since converting a negative or non-finite float to
    // unsigned is undefined.
    request.areaWidth = static_cast<unsigned>(std::clamp(finite(viewWidth), 1.f, 100000.f));
    request.areaHeight = static_cast<unsigned>(std::clamp(finite(viewHeight), 1.f, 100000.f));
    request.rowHeight = 22.f;
    request.minWidth = 0.f;
    request.closeOnChoose = true;
    request.textSize = 12;
    const bool holdsBuff =
        cell >= 0 && static_cast<std::size_t>(cell) < buffs.size() && buffs[static_cast<std::size_t>(cell)].itemId >= 1;
    if (options.rmbMenu && holdsBuff)
        request.items.push_back({tr("game.buff_panel.ctx.open_item", "Open item"), true, false, true, kOpenItem, {}});
    // Offered on every cell, so the menu has at least this item even where there is no buff to
    // open.
    request.items.push_back(
        {tr("game.spellbook.ctx.finish_edit", "Finish editing"), true, false, true, kFinishEditing, {}});
    openPopupMenu(state.menu, std::move(request));
}

void resizeBuffPanelByDrag(const KivaBuffPanelState& state, float x, float y, KivaBuffPanelOptions& o, float viewWidth,
                           float viewHeight) {
    // Computed from the rectangle and grid saved at the press, not from the current options, so
    // the steps of a long drag do not add up their rounding.
    const KivaGridResizeStart start{{state.startRect[0], state.startRect[1], state.startRect[2], state.startRect[3]},
                                    state.startCols,
                                    state.startRows,
                                    state.resizeEdge};
    const KivaGridResize r = resizeGridByEdge(start, o.iconPx, o.gapPx, o.padding, x, y, viewWidth, viewHeight);
    o.cols = r.cols;
    o.rows = r.rows;
    o.x = r.x;
    o.y = r.y;
}

// The order matters: a pending menu choice comes first, then an open menu, and only then dragging
// and presses. Outside edit mode nothing is consumed, so clicks pass through the panel during
// play.
bool handleBuffPanelEvent(KivaBuffPanelState& state, const KivaInputEvent& event, float x, float y,
                          KivaBuffPanelOptions& options, const std::vector<KivaBuffEntry>& buffs, float viewWidth,
                          float viewHeight, const std::function<void()>& changed,
                          const std::function<void(int)>& openItem, const std::function<void()>& finishEditing) {
    if (!options.visible || !options.edit) return false;
    // The choice is taken out before it runs, so it runs only once. The event that triggers it is
    // consumed without being looked at further.
    if (state.pendingMenuChoice >= 0) {
        const int choice = state.pendingMenuChoice;
        state.pendingMenuChoice = -1;
        runMenuItem(state, choice, buffs, openItem, finishEditing);
        state.menuCell = -1;
        return true;
    }
    // An open menu takes every event, including clicks elsewhere, so no drag can start beneath it.
    if (state.menu.open) {
        (void)handlePopupMenuEvent(state.menu, event, x, y);
        if (state.menu.chosenIndex >= 0) {
            const int id = state.menu.chosenId;
            runMenuItem(state, id, buffs, openItem, finishEditing);
            // Reset after running, so the same choice is not carried out again at the next event.
            state.menu.chosenIndex = -1;
            state.menu.chosenId = -1;
        }
        return true;
    }
    switch (event.kind) {
        case KivaInputKind::KeyPressed:
            // Escape is consumed while editing even when no menu is open; other keys go on to the
            // pointer test at the end.
            if (event.key != sf::Keyboard::Escape) break;
            closeBuffPanelMenu(state);
            return true;
        case KivaInputKind::MouseMoved:
            if (state.resizing) {
                resizeBuffPanelByDrag(state, x, y, options, viewWidth, viewHeight);
                return true;
            }
            if (state.moving) {
                // Keeps the grabbed point under the pointer: a panel at x 100 grabbed at 130 has
                // grabX 30, so a pointer at 150 puts it at 120.
                options.x = finite(x - state.grabX);
                options.y = finite(y - state.grabY);
                clampMove(options, viewWidth, viewHeight);
                return true;
            }
            break;
        case KivaInputKind::MouseButtonReleased:
            if (isLeft(event) && (state.moving || state.resizing)) {
                state.moving = false;
                state.resizing = false;
                state.resizeEdge = 0;
                // Reported once, when the drag ends, so settings are not stored on each mouse
                // move.
                if (changed) changed();
                return true;
            }
            return false;
        case KivaInputKind::MouseButtonPressed: {
            const int edge = buffPanelResizeEdgeAt(state, x, y, options);
            const sf::FloatRect rect = buffPanelRect(options);
            // An edge hit counts even where the point lies just outside the rectangle, so the edge
            // is tested before the press is let through.
            if (edge == 0 && !rect.contains(x, y)) return false;
            if (event.button == sf::Mouse::Right) {
                openBuffPanelMenu(state, x, y, options, buffs, buffPanelCellAt(options, x, y), viewWidth, viewHeight);
            } else if (isLeft(event)) {
                if (edge != 0) {
                    // Saves the starting grid and rectangle, which resizeBuffPanelByDrag needs for
                    // as long as the drag lasts.
                    state.resizing = true;
                    state.resizeEdge = edge;
                    state.startCols = options.cols;
                    state.startRows = options.rows;
                    state.startRect[0] = rect.left;
                    state.startRect[1] = rect.top;
                    state.startRect[2] = rect.width;
                    state.startRect[3] = rect.height;
                } else {
                    state.moving = true;
                    state.grabX = x - options.x;
                    state.grabY = y - options.y;
                }
            }
            // Presses of other buttons on the panel do nothing but are consumed too.
            return true;
        }
        default:
            break;
    }
    // What remains is consumed during a drag or while the pointer is on the panel, so it does not
    // act on what lies beneath.
    if (state.menu.open || state.moving || state.resizing) return true;
    return buffPanelResizeEdgeAt(state, x, y, options) != 0 || buffPanelRect(options).contains(x, y);
}

// The callbacks keep a pointer to the state, so it must outlive the transient. Choosing only
// records the item's id; handleBuffPanelEvent carries it out at the next event, because the buffs
// and callbacks it needs are not available here.
void addBuffPanelMenuTransient(KivaBuffPanelState& state, KivaUiTransientList& transients) {
    if (!state.menu.open) return;
    KivaBuffPanelState* s = &state;
    addContextMenuTransient(
        transients, state.menu, "buff_panel.context_menu", "hud", "buff", [s] { closeBuffPanelMenu(*s); },
        [s](int index) {
            const auto& items = s->menu.items;
            if (index >= 0 && static_cast<std::size_t>(index) < items.size())
                s->pendingMenuChoice = items[static_cast<std::size_t>(index)].id;
        });
}

// With an empty root the options are still stored but no settings are written to disk.
void onBuffPanelChanged(KivaGame& game, const std::filesystem::path& root) {
    storeHudReference(game.hudAnchors, game.spellPanels, game.buffOptions, [&game, &root] {
        storeBuffPanelOptions(game.buffOptions);
        if (!root.empty()) (void)saveSettings(root);
    });
}

// Opens the viewer on a made-up single item with just this index, as a buff has no item instance
// of its own. If the viewer does not open, the player gets a notice instead.
void openBuffItemViewer(KivaGame& game, int itemId) {
    KivaItemInstance item;
    item.StdIdx = itemId;
    item.Count = 1;
    if (withFeatureContext(game, false,
                           [&item](KivaFeatureContext& c) { return openItemViewer(c.runtime, item, true); }))
        return;
    pushNotice(game, tr("game.buff_panel.viewer_pending", "Buff item data is not loaded yet"));
}

// The edit mode's own end step: the same as switching it off by command.
void finishHudLayoutEdit(KivaGame& game) {
    // The command is a toggle, so it runs only while editing is on; otherwise it would switch
    // editing back on.
    if (game.spellPanels.floatEdit) (void)runSpellCommand(game, "game:spell_float_edit_toggle");
}

bool routeBuffPanelEvent(KivaGame& game, const KivaInputEvent& event, sf::Vector2f pointer, sf::Vector2u viewSize,
                         const std::filesystem::path& root) {
    // The lambdas capture references to locals and arguments, which works because
    // handleBuffPanelEvent calls them before it returns and does not keep them.
    return handleBuffPanelEvent(
        game.buffState, event, pointer.x, pointer.y, game.buffOptions, game.buffs, static_cast<float>(viewSize.x),
        static_cast<float>(viewSize.y), [&game, &root] { onBuffPanelChanged(game, root); },
        [&game](int item) { openBuffItemViewer(game, item); }, [&game] { finishHudLayoutEdit(game); });
}

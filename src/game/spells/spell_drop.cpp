/*
 * Finishes spell drags and supports the layout editing around them. dropDraggedSpell tries a panel
 * cell first, then a chat macro row, then the open game area, working from the values in
 * runtime.drag, which is reset only afterwards. Panel cells and float icons live in the model
 * behind context.hud, and hudChanged is called after they change. The floatEdit flag, switched by
 * the two layout edit functions, decides whether a cell may leave its panel. The drawing functions
 * read the same state, while the grid functions at the end are pure arithmetic for resize drags.
 */
#include "game/spells/spell_drop.hpp"

#include "base/localisation.hpp"
#include "game/game.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_pointer.hpp"
#include "game/spells/spell_hud_runtime.hpp"
#include "game/spells/spell_services.hpp"
#include "platform/utf8.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/rect_draw.hpp"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>
#include <cmath>

namespace {

constexpr float kChatMacroRowHeight = 22.f;
constexpr int kChatMacroRows = 12;

// The sign is tested before the cast, so -1, used here for "none", fails for a container of any
// size.
bool validIndex(int index, std::size_t size) { return index >= 0 && static_cast<std::size_t>(index) < size; }

float viewWidthOf(const KivaSpellRuntimeContext& context) { return static_cast<float>(context.logicalSize.x); }
float viewHeightOf(const KivaSpellRuntimeContext& context) { return static_cast<float>(context.logicalSize.y); }

void report(const std::function<void()>& callback) {
    if (callback) callback();
}

// Positional initialisation: the order must match the fields of KivaSpellSlotValues.
KivaSpellSlotValues draggedSlot(const KivaSpellHudDrag& drag) { return {drag.words, drag.item, drag.cat, drag.hotkey}; }

void emptyCell(KivaSpellCell& cell) { cell = KivaSpellCell{}; }

// The source cell of a panel-cell drag, when its indexes still name one.
KivaSpellCell* dragSourceCell(KivaSpellHud& hud, const KivaSpellHudDrag& drag) {
    if (!validIndex(drag.sourcePanel, hud.panels.size())) return nullptr;
    KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(drag.sourcePanel)];
    return validIndex(drag.sourceCell, panel.cells.size()) ? &panel.cells[static_cast<std::size_t>(drag.sourceCell)]
                                                           : nullptr;
}

void removeFloatIcon(KivaSpellHud& hud, int index) {
    if (validIndex(index, hud.floatIcons.size())) hud.floatIcons.erase(hud.floatIcons.begin() + index);
}

// The upper bound is held at 0 when the icon is wider than the view, because std::clamp is
// undefined if its upper bound lies below the lower one. With a view of 800 and a side of 32 the
// result lies in 0..768.
float clampedCoordinate(float value, float view, float side) {
    return std::clamp(value, 0.f, std::max(view - side, 0.f));
}

void dropOnPanelCell(KivaSpellHudRuntime& runtime, int cell, KivaSpellRuntimeContext& context) {
    KivaSpellHud& hud = *context.hud;
    const KivaSpellHudDrag& drag = runtime.drag;
    // A float icon is moved, not copied, so the original goes. Erasing shifts the icons behind it,
    // so drag.sourceIndex must not be used after this.
    if (drag.source == 3) removeFloatIcon(hud, drag.sourceIndex);
    // A panel cell is moved too, but a drop on its own cell must not clear it. Clearing before the
    // write loses nothing, since the slot values come from the drag and not from the cell.
    if (drag.source == 2 && !(drag.sourcePanel == runtime.hitPanel && drag.sourceCell == cell))
        if (KivaSpellCell* source = dragSourceCell(hud, drag)) emptyCell(*source);
    setTargetPanelCell(runtime, cell, draggedSlot(drag), context);
}

// F-key row of the first chat macro zone under the point; -1 when the drop
// is not taken by one.
int chatMacroRowAt(const KivaUiRuntime& ui, float x, float y) {
    int row = -1;
    // The walk visits the remaining zones even after a hit, so this flag is what makes the first
    // match win. A zone where the point lies below its last row does not set it, and a later zone
    // may still take the drop.
    bool taken = false;
    forEachVisibleZone(ui, [&](const KivaUiWindowDefinition&, const KivaUiZoneDefinition& zone, const sf::FloatRect& r,
                               const KivaItemInstance*) {
        if (taken || zone.kind != KivaUiZoneKind::chat_macro_slots || zone.archived || !r.contains(x, y)) return;
        // Rows are counted from the top of the zone: a point 50 pixels down gives 50 / 22 = 2, the
        // third row. Twelve rows cover 264 pixels, and anything lower in a taller zone is refused.
        const int candidate = static_cast<int>((y - r.top) / kChatMacroRowHeight);
        if (candidate < 0 || candidate >= kChatMacroRows) return;
        taken = true;
        row = candidate;
    });
    return row;
}

void setChatMacroFromDrag(const KivaSpellHudDrag& drag, int row, KivaSpellRuntimeContext& context) {
    // Besides ignoring an empty drag, this guards text.back() below, which needs at least one
    // character.
    if (drag.words.empty()) return;
    std::string text = drag.words;
    // The stored macro ends in exactly the "~" it already had or in one added here, so "abc" is
    // stored as "abc~" and "abc~" is left alone.
    if (text.back() != '~') text += '~';
    if (context.game) context.game->chatMacros[static_cast<std::size_t>(row)] = std::move(text);
    report(context.chatMacrosChanged);
}

bool pointOnOpenWindow(const KivaUiRuntime& ui, std::string_view systemName, float x, float y) {
    bool on = false;
    forEachOpenSurface(ui, [&](const KivaUiOpenSurface& surface) {
        if (surface.window && surface.window->system_name == systemName && surface.rect.contains(x, y)) on = true;
    });
    return on;
}

// Centres the dragged icon on the pointer and keeps it wholly inside the view. The icon keeps its
// place in the list, so its index stays valid.
void moveSourceFloatIcon(const KivaSpellHudDrag& drag, float x, float y, KivaSpellRuntimeContext& context) {
    KivaSpellHud& hud = *context.hud;
    if (!validIndex(drag.sourceIndex, hud.floatIcons.size())) return;
    const float side = static_cast<float>(floatIconSize(hud));
    KivaSpellFloatIcon& icon = hud.floatIcons[static_cast<std::size_t>(drag.sourceIndex)];
    icon.x = clampedCoordinate(x - side / 2.f, viewWidthOf(context), side);
    icon.y = clampedCoordinate(y - side / 2.f, viewHeightOf(context), side);
    report(context.hudChanged);
}

// A panel cell dragged off the panels becomes a float icon only while the
// layout is being edited.
void dropPanelCellOutside(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellRuntimeContext& context) {
    KivaSpellHud& hud = *context.hud;
    if (!hud.floatEdit) return;
    const KivaSpellHudDrag drag = runtime.drag;
    // The cell is emptied only after the icon was really added. At the icon limit, or for empty
    // words, the spell stays in its panel.
    if (!addFloatIcon(runtime, x, y, draggedSlot(drag), context)) return;
    if (KivaSpellCell* source = dragSourceCell(hud, drag)) emptyCell(*source);
    // addFloatIcon has already reported once, but before the source cell was emptied; this second
    // report covers the emptied cell.
    report(context.hudChanged);
}

void dropOutsidePanels(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellRuntimeContext& context) {
    const KivaSpellHudDrag& drag = runtime.drag;
    if (!context.runtime) {
        // Without an interface the dragged icon stays and nothing is copied.
        if (drag.source == 2) dropPanelCellOutside(runtime, x, y, context);
        return;
    }
    // Macro rows are tested before the source is looked at, so they take any kind of drag. A float
    // icon dropped on one is copied into the macro and stays where it was.
    if (const int row = chatMacroRowAt(*context.runtime, x, y); row >= 0) {
        setChatMacroFromDrag(drag, row, context);
        if (drag.source == 2) dropPanelCellOutside(runtime, x, y, context);
        return;
    }
    // Source 3 is a float icon, which is moved; source 2 is a panel cell, which may leave only in
    // edit mode; source 1 can carry the name of the window it was dragged from. Other sources
    // simply add a float icon.
    switch (drag.source) {
        case 3:
            moveSourceFloatIcon(drag, x, y, context);
            return;
        case 1:
            // Letting go over the window the spell came from does nothing, so a short drag inside
            // it leaves no stray icon on the game area.
            if (!drag.windowName.empty() && pointOnOpenWindow(*context.runtime, drag.windowName, x, y)) return;
            (void)addFloatIcon(runtime, x, y, draggedSlot(drag), context);
            return;
        case 2:
            dropPanelCellOutside(runtime, x, y, context);
            return;
        default:
            (void)addFloatIcon(runtime, x, y, draggedSlot(drag), context);
            return;
    }
}

void fillRect(sf::RenderTarget& target, const sf::FloatRect& rect, sf::Color fill, sf::Color outline) {
    drawOutlinedRect(target, rect, fill, outline, -1.f);
}

// The text a cell shows in the delete confirmation: the known spell's
// description, else the words.
std::string deleteListLine(const KivaSpellCell& cell, const KivaSpellRuntimeContext& context) {
    if (context.knownSpells && context.knownSpells->loaded)
        for (const KivaKnownSpell& spell : context.knownSpells->spells)
            if (spell.words == cell.words && !spell.description.empty()) return spell.description;
    return cell.words;
}

}  // namespace

// The drop helpers hold references into runtime.drag, so the reset has to stay last. It also runs
// when nothing was being dragged or there is no HUD.
void dropDraggedSpell(KivaSpellHudRuntime& runtime, float x, float y, KivaSpellRuntimeContext& context) {
    if (runtime.drag.dragging && context.hud) {
        const KivaSpellCellHit hit = spellPanelCellAt(runtime, x, y, *context.hud);
        if (hit.found)
            dropOnPanelCell(runtime, hit.cell, context);
        else
            dropOutsidePanels(runtime, x, y, context);
    }
    resetSpellHudDrag(runtime.drag);
}

bool addFloatIcon(KivaSpellHudRuntime&, float x, float y, const KivaSpellSlotValues& slot,
                  KivaSpellRuntimeContext& context) {
    if (!context.hud || slot.words.empty()) return false;
    KivaSpellHud& hud = *context.hud;
    // The notice spells the limit out as text, so it has to change together with
    // kSpellFloatIconMax.
    if (hud.floatIcons.size() >= static_cast<std::size_t>(kSpellFloatIconMax)) {
        if (context.pushNotice) context.pushNotice(tr("game.spellbook.float_limit", "Float icon limit (32)"));
        return false;
    }
    const float side = static_cast<float>(floatIconSize(hud));
    // The position is the top left corner, half an icon away from the point, and is not clamped to
    // the view here, unlike when an existing icon is moved.
    hud.floatIcons.push_back({slot.words, slot.item, slot.cat, slot.hotkey, x - side / 2.f, y - side / 2.f});
    hud.floatEdit = true;
    report(context.hudChanged);
    return true;
}

void setTargetPanelCell(KivaSpellHudRuntime& runtime, int cellIndex, const KivaSpellSlotValues& slot,
                        KivaSpellRuntimeContext& context) {
    if (cellIndex < 0 || !context.hud) return;
    KivaSpellHud& hud = *context.hud;
    // The last hit panel wins while its index is valid; otherwise the active panel is used, and if
    // that is invalid too, nothing happens.
    const int index = validIndex(runtime.hitPanel, hud.panels.size()) ? runtime.hitPanel : hud.active;
    if (!validIndex(index, hud.panels.size())) return;
    KivaSpellPanel& panel = hud.panels[static_cast<std::size_t>(index)];
    // The cells are grown before the bounds test, which would otherwise refuse a cell of the grid
    // that has no entry yet.
    growPanelCells(panel);
    // Both limits matter: the vector may hold more cells than the grid shows. With 2 rows and 5
    // columns only 0..9 are accepted, and a negative row or column count accepts none.
    if (static_cast<std::size_t>(cellIndex) >= panel.cells.size() ||
        cellIndex >= std::max(panel.rows, 0) * std::max(panel.cols, 0))
        return;
    KivaSpellCell& cell = panel.cells[static_cast<std::size_t>(cellIndex)];
    cell.words = slot.words;
    cell.item = slot.item;
    cell.cat = slot.cat;
    // A slot without a hotkey leaves the cell's own.
    if (!slot.hotkey.empty()) cell.hotkey = slot.hotkey;
    report(context.hudChanged);
}

KivaFloatIconHit findFloatIconAt(float x, float y, const KivaSpellHud& hud) {
    const int index = floatIconAt(hud, x, y);
    return {index, index >= 0};
}

std::string spellDragGhostText(std::string_view description) {
    // The limits belong together: at most 19 bytes plus three dots never exceed the 22 that pass
    // uncut.
    if (description.size() <= 22) return std::string(description);
    return std::string(description.substr(0, utf8SafePrefixLength(description, 19))) + "...";
}

void drawSpellDragGhost(const KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                        const KivaSpellRuntimeContext& context) {
    if (!runtime.drag.dragging || !context.hud) return;
    const KivaSpellHud& hud = *context.hud;
    // The ghost takes its icon size from the active panel, whichever panel the drag came from, and
    // falls back to 32 when there is none.
    int iconPx = 32;
    if (validIndex(hud.active, hud.panels.size())) iconPx = hud.panels[static_cast<std::size_t>(hud.active)].iconPx;
    const float s = static_cast<float>(std::max(iconPx, 8));
    // The box leaves 152 pixels beside the icon for padding and text. An icon of 32 gives a box of
    // 184 by 40, centred on the pointer.
    const float width = s + 152.f;
    const float height = std::max(28.f, s + 8.f);
    const sf::FloatRect box(runtime.lastPointerX - width / 2.f, runtime.lastPointerY - height / 2.f, width, height);
    fillRect(target, box, sf::Color(30, 34, 44, 210), sf::Color(120, 140, 200, 230));
    fillRect(target, {box.left + 4.f, box.top + (height - s) / 2.f, s, s}, sf::Color(120, 90, 160, 180),
             sf::Color(220, 200, 255));
    if (!runtime.drag.description.empty() && drawText)
        drawText(spellDragGhostText(runtime.drag.description), box.left + 8.f + s, box.top + (height - 12.f) / 2.f, 12,
                 sf::Color(235, 238, 245), nullptr);
}

void beginHudLayoutEdit(KivaSpellHudRuntime&, KivaSpellRuntimeContext& context) {
    // Returning early when the mode is already on means the callbacks fire only on a real change;
    // endHudLayoutEdit does the same for off.
    if (!context.hud || context.hud->floatEdit) return;
    context.hud->floatEdit = true;
    if (context.editModeChanged) context.editModeChanged(true);
    report(context.hudChanged);
    if (context.runtime) persistToggleStates(*context.runtime);
}

void endHudLayoutEdit(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context) {
    if (!context.hud || !context.hud->floatEdit) return;
    context.hud->floatEdit = false;
    // Besides the spell drag, a panel move, a panel resize and a float icon drag may be under way.
    // All are cancelled, so none goes on after the mode has ended.
    resetSpellHudDrag(runtime.drag);
    runtime.panelMove = false;
    runtime.panelResize = false;
    runtime.movePanel = -1;
    runtime.floatDrag = -1;
    if (context.editModeChanged) context.editModeChanged(false);
    report(context.hudChanged);
    if (context.runtime) persistToggleStates(*context.runtime);
}

void drawPanelDeleteConfirm(KivaSpellHudRuntime& runtime, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                            KivaSpellRuntimeContext& context) {
    const KivaSpellSettingsPageState& page = runtime.settingsPage;
    if (!page.deleteConfirmOpen || !context.hud || !drawText) return;
    const float viewW = viewWidthOf(context), viewH = viewHeightOf(context);
    const sf::FloatRect panel(viewW / 2.f - 180.f, viewH / 2.f - 140.f, 360.f, 280.f);
    // The button row starts 242 pixels below the panel's top, and the spell list below uses the
    // same value as its lower limit.
    const float buttonTop = panel.top + 280.f - 38.f;
    const KivaButtonRow row = layoutButtonRow(panel, 10.f, buttonTop, 26.f, false);
    KivaDialogStyle style;
    style.fill = sf::Color(28, 32, 44, 252);
    style.outline = sf::Color(120, 140, 180, 255);
    style.dimAlpha = 140;
    style.okMode = true;
    style.deleteEnabled = true;
    drawModalDialog(target, drawText, {0.f, 0.f, viewW, viewH}, panel,
                    tr("game.spellbook.delete_confirm.title", "Delete spell panel?"), row, style);
    drawText(tr("game.spellbook.delete_confirm.body", "Spells on this panel:"), panel.left + 12.f, panel.top + 34.f, 12,
             sf::Color(210, 210, 220), "default");
    const KivaSpellHud& hud = *context.hud;
    // The index is checked only after the frame is drawn, so a panel that no longer exists gives a
    // dialog with an empty list.
    if (!validIndex(page.panelToDelete, hud.panels.size())) return;
    float lineTop = panel.top + 54.f;
    for (const KivaSpellCell& cell : hud.panels[static_cast<std::size_t>(page.panelToDelete)].cells) {
        if (!cellHoldsSpell(cell)) continue;
        // Lines start at 54 and must end by 236, measured from the panel's top, so ten spells fit
        // (the last from 216 to 234). If there is an eleventh, an ellipsis takes its place and the
        // list stops.
        if (lineTop + 18.f > buttonTop - 6.f) {
            drawText("\xE2\x80\xA6", panel.left + 12.f, lineTop, 12, sf::Color(160, 160, 170), "default");
            return;
        }
        drawText(deleteListLine(cell, context), panel.left + 12.f, lineTop, 12, sf::Color(230, 230, 235), "default");
        lineTop += 18.f;
    }
}

std::int32_t gridCountForExtent(int margin, int gap, float pitch, float extent) {
    // A pitch below 1 counts as 1, which rules out a division by zero.
    const double step = std::max(static_cast<double>(pitch), 1.0);
    // A cell that has only begun is counted. With margin 4, gap 2, pitch 34 and extent 100 this is
    // floor(94 / 34) + 1 = 3.
    const double n = std::floor((static_cast<double>(extent) - 2.0 * margin + gap) / step) + 1.0;
    // std::clamp would let NaN through, and casting NaN to an integer is undefined, so it is
    // caught first. Infinite values are handled by the clamp, which has to come before the cast.
    if (std::isnan(n)) return 1;
    return static_cast<std::int32_t>(std::clamp(n, 1.0, 32.0));
}

KivaGridResize resizeGridByEdge(const KivaGridResizeStart& start, int iconPx, int gapPx, int padding, float x, float y,
                                float viewWidth, float viewHeight) {
    const int icon = std::max(iconPx, 8), gap = std::max(gapPx, 0), pad = std::max(padding, 0);
    const float step = static_cast<float>(icon + gap);
    const auto count = [&](float extent) { return gridCountForExtent(pad, gap, step, extent); };
    // The pixel size of a number of cells, with gaps only between them and padding at both ends: 3
    // cells of 32 with gap 2 and padding 4 take 96 + 4 + 8 = 108.
    const auto extent = [&](int cells) {
        const int n = std::max(cells, 1);
        return static_cast<float>(n * icon + (n - 1) * gap + 2 * pad);
    };
    // A pointer far outside the view stays a finite number.
    if (!std::isfinite(x)) x = 0.f;
    if (!std::isfinite(y)) y = 0.f;
    const sf::FloatRect& r = start.rect;
    const float right = r.left + r.width, bottom = r.top + r.height;
    const int e = start.edge;
    // Edges 1 to 4 are left, right, top and bottom; 5 to 8 are the corners top left, top right,
    // bottom left and bottom right. A corner sets one flag on each axis, and an unknown edge
    // leaves the grid as it was before the view check.
    const bool left = e == 1 || e == 5 || e == 7, rightEdge = e == 2 || e == 6 || e == 8;
    const bool top = e == 3 || e == 5 || e == 6, bottomEdge = e == 4 || e == 7 || e == 8;
    KivaGridResize out{start.cols, start.rows, r.left, r.top};
    if (left) {
        // The size is measured from the opposite edge, and a pointer dragged past that edge counts
        // as one step instead of a negative extent.
        out.cols = count(std::max(right - x, step));
        // The position follows from the whole cells, not from the pointer, which keeps the right
        // edge still. With icon 32, gap 2, padding 4, the right edge at 208 and x = 60, the extent
        // 148 gives 5 columns, 176 pixels wide, so the grid starts at 32.
        out.x = right - extent(out.cols);
    } else if (rightEdge) {
        out.cols = count(std::max(x - r.left, step));
    }
    if (top) {
        out.rows = count(std::max(bottom - y, step));
        out.y = bottom - extent(out.rows);
    } else if (bottomEdge) {
        out.rows = count(std::max(y - r.top, step));
    }
    // Counting a started cell would overrun a view narrower than the grid.
    const auto keepInView = [&](float view, int& cells, float& position, bool fromFarSide, float farSide) {
        if (!(view > 8.f)) return;
        if (view < extent(cells)) {
            // The position is worked out again after the recount, since the smaller grid would
            // otherwise pull away from the edge that should stay put.
            cells = buffGridCount(view, icon, gap, pad);
            if (fromFarSide) position = farSide - extent(cells);
        }
        // Staying in the view comes last and outranks the fixed edge. A grid still larger than the
        // view is placed at 0.
        position = std::clamp(position, 0.f, std::max(view - extent(cells), 0.f));
    };
    // Both axes are checked whichever edge is held, so a grid that began partly outside the view
    // is brought back even on the axis not being dragged.
    keepInView(viewWidth, out.cols, out.x, left, right);
    keepInView(viewHeight, out.rows, out.y, top, bottom);
    return out;
}

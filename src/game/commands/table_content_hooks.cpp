/*
 * Answers the interface's pointer questions about table zones: what lies under a point, how a
 * column is resized or dropped, which row is picked and how the wheel scrolls. The functions get
 * their geometry from keptTableContentLayout and give a neutral answer when no layout was built.
 * What lasts between events sits in the zone's KivaUiListZoneScrollState; a column resize begins
 * there, is recomputed on each drag and is written to the layout overrides at its end.
 * installTableContentHooks hands these functions to the runtime as callbacks bound to the game and
 * the draw context.
 */
#include "game/commands/table_content_hooks.hpp"

#include "game/commands/table_row_selection.hpp"
#include "game/commands/table_content_zone.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/tables/kept_table_layout.hpp"
#include "ui/runtime/game_frame.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/table_state_writers.hpp"
#include "ui/runtime/tables/table_view_for_zone.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"
#include "widgets/utf8_fold.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

// Lower limit in pixels for a column changed by dragging.
constexpr float kMinColumnWidth = 32.f;
// Distance a scroll bar's offset moves for a wheel delta of 1 while the pointer is on that bar.
constexpr float kWheelBarStep = 24.f;

bool isTable(const KivaUiZoneDefinition& zone) { return zone.kind == KivaUiZoneKind::table_content; }

// Finds the zone's lasting state by its table key. Null when the context offers no provider, so
// callers must cope with a zone without state.
KivaUiListZoneScrollState* zoneStateOf(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                       const KivaUiZoneDefinition& zone) {
    return ctx.listScrollStateFor ? &ctx.listScrollStateFor(tableKeyOf(window, zone)) : nullptr;
}

// A bar with nothing to scroll does not count as hit, so its area stays free for what lies
// beneath.
bool onBar(const KivaScrollBar& bar, float x, float y) {
    return scrollBarCanScroll(bar) && sf::FloatRect(bar.x, bar.y, bar.w, bar.h).contains(x, y);
}

// A width that is a number and not below the minimum.
float saneWidth(float w) { return std::isfinite(w) ? std::max(w, kMinColumnWidth) : kMinColumnWidth; }

// Looks for a hit in the filter row. One shared filter field is tested as column -1; with filters
// per column, each cell is tested under its index among the visible columns, and the first match
// wins.
bool filterCellHit(KivaUiTableLayout& layout, float x, float y, KivaUiTableHit& hit) {
    if (!layout.filterShown) return false;
    if (!layout.columnFilters)
        return classifyFilterCellHit(layout, x, y, tableUnifiedFilterRect(layout.view, layout.innerRect), -1, hit);
    for (std::size_t i = 0; i < layout.visibleColumnKeys.size(); ++i) {
        const int column = static_cast<int>(i);
        if (classifyFilterCellHit(layout, x, y, tableFilterCellRect(layout.view, layout.innerRect, column), column,
                                  hit))
            return true;
    }
    return false;
}

// A divider of the zone's plain view: the source's own columns in their own
// order, placed in the zone rect less its margin.
bool onPlainViewDivider(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y,
                        const KivaUiListZoneScrollState* state, int matchMode) {
    // Declared here so that the reference below has something to refer to, for the whole function,
    // when the context has no runtime.
    const KivaUiTableSources noSources;
    const KivaUiTableSources& sources = ctx.runtime ? ctx.runtime->tableSources : noSources;
    KivaUiTableSourceData data = fetchTableSource(sources, ctx, window, zone.table_content_source);
    if (data.columns.empty()) return false;
    // The view is built from the rows that pass the shared filter. Without a state there is no
    // filter text, and the rows stay as fetched.
    if (zone.table_content_filter && state) {
        const std::string& text = state->filterField.text;
        std::erase_if(data.rows, [&](const KivaUiTableRow& row) {
            return rowFailsUnifiedFilter(row, data.columns, text, matchMode);
        });
    }
    KivaUiTableView view;
    buildTableViewForZone(view, zone, std::move(data.columns), std::move(data.rows), state);
    // The scroll offsets take part in the layout, so the dividers are tested where they stand
    // after scrolling.
    const sf::FloatRect rect =
        layoutTableViewInRect(view, tableInnerRect(zoneRect), state ? state->verticalRange.offset : 0.f,
                              state ? state->horizontalRange.offset : 0.f);
    return tableColumnDividerAt(view, rect, x, y) != -1;
}

}  // namespace

// Names the table part under the point. The order of the tests settles overlaps: divider, filter
// toggle, filter cells, then header cell. A point near a column's edge that belongs to both
// divider and header is thus a divider, or a resize could not be started there. The default hit
// comes back when nothing matches.
KivaUiTableHit hitTestTableContent(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                   const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y,
                                   KivaUiListZoneScrollState* state) {
    KivaUiTableHit hit;
    // Declared before the layout reference so that it lives as long as the reference is used; the
    // other functions here do the same.
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout = keptTableContentLayout(spare, ctx, window, zone, zoneRect, state);
    if (!layout.built) return hit;
    KivaUiTableView& view = layout.view;
    if (zone.table_content_col_resize) {
        if (const int divider = tableColumnDividerAt(view, layout.tableRect, x, y); divider != -1) {
            hit.kind = KivaUiTablePart::columnDivider;
            hit.divider = divider;
            return hit;
        }
    }
    if (tableFilterToggleRect(view, layout.tableRect).contains(x, y)) {
        hit.kind = KivaUiTablePart::filterToggle;
        return hit;
    }
    // The kind is filled in by the classifier, match toggles included; tableMatchModeTipAt relies
    // on that.
    if (filterCellHit(layout, x, y, hit)) return hit;
    if (const int column = tableHeaderCellAt(view, layout.tableRect, x, y); column != -1) {
        hit.kind = KivaUiTablePart::headerCell;
        hit.column = column;
    }
    return hit;
}

bool isOverTableColumnDivider(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                              const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y) {
    // The flags are checked first, so no layout is asked for when the zone cannot be resized or
    // shows no header.
    if (!isTable(zone) || !zone.table_content_col_resize || !zone.table_content_show_header) return false;
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout =
        keptTableContentLayout(spare, ctx, window, zone, zoneRect, zoneStateOf(ctx, window, zone));
    return layout.built && tableColumnDividerAt(layout.view, layout.tableRect, x, y) != -1;
}

// Starts a resize if the point is on a divider, and otherwise leaves the state untouched. The
// start position and widths are recorded once, and dragTableColumnResize works from them until the
// end.
bool beginTableColumnResize(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                            const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y,
                            KivaUiListZoneScrollState& state) {
    if (!zone.table_content_col_resize || !zone.table_content_show_header) return false;
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout = keptTableContentLayout(spare, ctx, window, zone, zoneRect, &state);
    if (!layout.built || !beginTableColumnResizeAt(layout.view, layout.tableRect, x, y)) return false;
    state.resizing = true;
    // The view's divider was set by the successful call above, so it must not be read before that
    // check.
    state.resizeDivider = layout.view.resizeDivider;
    state.resizeStartX = x;
    state.resizeStartWidths = tableColumnWidths(layout.view);
    // Widths that are not finite or are negative become 0. The 32 pixel minimum is not applied
    // yet, so pressing a divider does not make a narrow column jump.
    for (float& w : state.resizeStartWidths) w = std::isfinite(w) ? std::max(w, 0.f) : 0.f;
    state.dragWidths = state.resizeStartWidths;
    // The widths count as valid from the press on, even before the first move.
    state.dragWidthsValid = true;
    return true;
}

// Recomputes the dragged widths for the pointer position x. False when no resize is running or the
// divider has no column on its right: with three columns, dividers 0 and 1 are accepted and 2 is
// refused.
bool dragTableColumnResize(const KivaUiZoneDefinition& zone, KivaUiListZoneScrollState& state, float x) {
    const int d = state.resizeDivider;
    if (!state.resizing || d < 0 || d + 1 >= static_cast<int>(state.resizeStartWidths.size())) return false;
    // An unusable pointer position counts as no movement, which keeps NaN and infinity out of the
    // widths.
    const float dx = std::isfinite(x - state.resizeStartX) ? x - state.resizeStartX : 0.f;
    const auto left = static_cast<std::size_t>(d);
    // Every move starts again from the widths at the press, so rounding and clamping do not add
    // up, and moving the pointer back to its start restores them.
    state.dragWidths = state.resizeStartWidths;
    state.dragWidthsValid = true;
    // When the table scrolls sideways and is not clamped, only the left column changes and the
    // total width may grow. With widths 100 and 80 and a move of 60, the result is 160 and 80.
    if (zone.horizontal_scroll && !zone.column_width_clamp) {
        state.dragWidths[left] = saneWidth(state.resizeStartWidths[left] + dx);
        return true;
    }
    float a = state.resizeStartWidths[left] + dx;
    float b = state.resizeStartWidths[left + 1] - dx;
    // Otherwise the two neighbours share a fixed sum, and what one lacks to reach the minimum is
    // taken from the other. Widths 100 and 80 moved by 60 give 160 and 20; the right one is raised
    // to 32 and the left one drops to 148, still 180 together.
    if (a < kMinColumnWidth) {
        b -= kMinColumnWidth - a;
        a = kMinColumnWidth;
    }
    if (b < kMinColumnWidth) {
        a -= kMinColumnWidth - b;
        b = kMinColumnWidth;
    }
    // The last clamp matters when both columns cannot reach the minimum within their sum. Widths
    // 30 and 30 end the steps above as 28 and 32, and the left one is raised to 32 here, so the
    // sum grows to 64.
    state.dragWidths[left] = saneWidth(a);
    state.dragWidths[left + 1] = saneWidth(b);
    return true;
}

// Ends a resize and stores its widths when it can. The runtime, window and zone may be null; the
// state is then reset without storing anything.
void endTableColumnResize(KivaUiListZoneScrollState& state, KivaUiRuntime* runtime,
                          const KivaUiWindowDefinition* window, const KivaUiZoneDefinition* zone) {
    state.resizing = false;
    state.resizeDivider = -1;
    // Keys and widths are paired by position, so unequal counts, as after a change of the visible
    // columns during the drag, mean that nothing is stored.
    const bool store = state.dragWidthsValid && !state.dragWidths.empty() && runtime && window && zone &&
                       state.visibleColumnKeys.size() == state.dragWidths.size();
    if (store) {
        storeDraggedColumnWidths(tableLayoutState(*runtime, tableKeyOf(*window, *zone)),
                                 tableContentSourceName(zone->table_content_source), state.visibleColumnKeys,
                                 state.dragWidths);
        saveLayoutOverrides(*runtime);
    }
    // Cleared last, because the decision to store reads it.
    state.dragWidthsValid = false;
}

// Gives the position at which a dragged column would be inserted for the pointer's x, or -1 when
// there is no layout.
int tableColumnDropIndex(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                         const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x,
                         KivaUiListZoneScrollState* state) {
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout = keptTableContentLayout(spare, ctx, window, zone, zoneRect, state);
    if (!layout.built) return -1;
    return tableColumnInsertIndexAt(layout.view, layout.tableRect, x);
}

// Tells whether the point belongs to one of the table's controls rather than to a row, so that
// pickDraggableTableRow does not start a row drag from a header, a filter, a divider or a scroll
// bar.
bool isOverTableControl(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y,
                        KivaUiListZoneScrollState* state) {
    if (!tableInnerRect(zoneRect).contains(x, y)) return false;
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout = keptTableContentLayout(spare, ctx, window, zone, zoneRect, state);
    if (!layout.built) return false;
    KivaUiTableView& view = layout.view;
    if (layout.filterShown && tableUnifiedFilterRect(view, layout.innerRect).contains(x, y)) return true;
    if (tableFilterToggleRect(view, layout.tableRect).contains(x, y)) return true;
    if (tableHeaderCellAt(view, layout.tableRect, x, y) != -1) return true;
    if (tableColumnDividerAt(view, layout.tableRect, x, y) != -1) return true;
    // The bars are taken from the state as they were last synchronised; this test does not update
    // them.
    if (isTable(zone) && state && (onBar(state->verticalBar, x, y) || onBar(state->horizontalBar, x, y))) return true;
    // Tested last, as it fetches the source and builds a second view. The columns may stand
    // elsewhere in that view than in the kept layout, so its dividers need a test of their own.
    return zone.table_content_col_resize &&
           onPlainViewDivider(ctx, window, zone, zoneRect, x, y, state, layout.matchMode);
}

// Selects the row under the pointer for a drag. The first visible zone that is a table with row
// drag, has source 0 and contains the point decides alone; if the press falls on one of its
// controls, no other zone is tried.
bool pickDraggableTableRow(KivaGame& game, const KivaUiGameDrawContext& ctx, float x, float y) {
    if (!ctx.runtime) return false;
    bool done = false;
    bool picked = false;
    forEachVisibleZone(*ctx.runtime, [&](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                         const sf::FloatRect& rect, const KivaItemInstance*) {
        if (done || !isTable(zone) || zone.archived || !zone.table_content_row_drag || zone.table_content_source != 0 ||
            !rect.contains(x, y))
            return;
        // The visitor returns nothing and cannot stop the walk, so this flag turns the remaining
        // calls into no-ops.
        done = true;
        KivaUiListZoneScrollState* state = zoneStateOf(ctx, window, zone);
        if (!state || isOverTableControl(ctx, window, zone, rect, x, y, state)) return;
        int row = -1;
        std::string rowKey;
        // The row and its key are required outputs that are not used here; only the success of the
        // selection matters.
        picked = selectTableRowAt(game, ctx, window, zone, rect, x, y, *state, row, rowKey);
    });
    return picked;
}

// Scrolls the table under the pointer. Over a bar that bar moves; elsewhere the view scrolls by
// its own rule. True for any point in the table's inner area, even if nothing moved, so the wheel
// does not pass on to something behind the table.
bool tableContentWheel(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y, float delta,
                       KivaUiListZoneScrollState& state) {
    if (!isTable(zone) || !tableInnerRect(zoneRect).contains(x, y)) return false;
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout = keptTableContentLayout(spare, ctx, window, zone, zoneRect, &state);
    if (!layout.built) return true;
    KivaUiTableView& view = layout.view;
    // Brings the bars up to date first, since the hit tests below need their present place and
    // size.
    syncTableScrollBars(view, layout.tableRect, &state);
    if (onBar(state.verticalBar, x, y)) {
        // A positive delta lowers the offset: from 100, a delta of 1 gives 76 and a delta of -1
        // gives 124, before the clamp.
        state.verticalBar.offset -= delta * kWheelBarStep;
        clampScrollBar(state.verticalBar);
        // The clamped offset goes to the lasting range as well as to the view. Later layouts start
        // from the range, so leaving it out would let the table and its bar drift apart.
        state.verticalRange.offset = state.verticalBar.offset;
        setTableVerticalOffset(view, state.verticalBar.offset);
        syncTableScrollBars(view, layout.tableRect, &state);
    } else if (onBar(state.horizontalBar, x, y)) {
        // The same steps as for the vertical bar, on the horizontal offset.
        state.horizontalBar.offset -= delta * kWheelBarStep;
        clampScrollBar(state.horizontalBar);
        state.horizontalRange.offset = state.horizontalBar.offset;
        setTableHorizontalOffset(view, state.horizontalBar.offset);
        syncTableScrollBars(view, layout.tableRect, &state);
    } else if (scrollTableByWheel(view, delta)) {
        syncTableScrollBars(view, layout.tableRect, &state);
    }
    return true;
}

bool isInTableBody(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                   const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y) {
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout = keptTableContentLayout(spare, ctx, window, zone, zoneRect, nullptr);
    return layout.built && tableBodyRect(layout.view, layout.tableRect).contains(x, y);
}

bool hasTableContentLayout(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                           const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                           KivaUiListZoneScrollState* state) {
    if (!isTable(zone)) return false;
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout = keptTableContentLayout(spare, ctx, window, zone, zoneRect, state);
    return layout.built;
}

// Gives the tip for a match mode toggle under the point, or an empty string. hoverKey is written
// only when there is a tip, so the caller's key stays as it was otherwise.
std::string tableMatchModeTipAt(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, sf::Vector2f point,
                                std::string& hoverKey) {
    if (!isTable(zone) || zone.table_content_match_ui == 0) return {};
    const KivaUiTableHit hit =
        hitTestTableContent(ctx, window, zone, zoneRect, point.x, point.y, zoneStateOf(ctx, window, zone));
    if (hit.kind != KivaUiTablePart::matchToggle) return {};
    // The table key and the column together make the key unique for each toggle, so moving from
    // one column's toggle to the next counts as a new hover.
    hoverKey = "table.match." + tableKeyOf(window, zone) + "." + std::to_string(hit.column);
    return matchModeTip(hit.matchMode);
}

void fillTableMatchTooltip(const KivaUiGameDrawContext& ctx, KivaUiGameFrameInputs& in) {
    // Holds the context by reference, so it must still exist whenever the drawer is called.
    in.drawers.tableMatchTooltip = [&ctx](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                          const sf::FloatRect& rect, sf::Vector2f point, std::string& hoverKey) {
        return tableMatchModeTipAt(ctx, window, zone, rect, point, hoverKey);
    };
}

// Fills the runtime's table hooks. The callbacks hold the game, the context and the runtime by
// reference and read them at the time of the call. They see later changes to the context, but must
// not be called once one of these objects is gone.
void installTableContentHooks(KivaGame& game, KivaUiRuntime& runtime, const KivaUiGameDrawContext& ctx) {
    installTableContentZone(runtime);
    KivaUiGameHooks& hooks = runtime.gameHooks;
    using W = KivaUiWindowDefinition;
    using Z = KivaUiZoneDefinition;
    using S = KivaUiListZoneScrollState;
    hooks.hitTestTableContent = [&ctx](const W& w, const Z& z, const sf::FloatRect& r, float x, float y, S* s) {
        return hitTestTableContent(ctx, w, z, r, x, y, s);
    };
    hooks.beginTableColumnResize = [&ctx](const W& w, const Z& z, const sf::FloatRect& r, float x, float y, S& s) {
        return beginTableColumnResize(ctx, w, z, r, x, y, s);
    };
    // Needs neither the context nor the rectangle: the drag works from the widths kept in the
    // state at the press.
    hooks.dragTableColumnResize = [](const W&, const Z& z, const sf::FloatRect&, float x, float, S& s) {
        return dragTableColumnResize(z, s, x);
    };
    hooks.endTableColumnResize = [&runtime](S& s, const W* w, const Z* z) { endTableColumnResize(s, &runtime, w, z); };
    hooks.pickTableRowAtPointer = [&game, &ctx](float x, float y) { return pickDraggableTableRow(game, ctx, x, y); };
    hooks.tableContentWheel = [&ctx](const W& w, const Z& z, const sf::FloatRect& r, float x, float y, float delta,
                                     S& s) { return tableContentWheel(ctx, w, z, r, x, y, delta, s); };
    hooks.hasTableContentLayout = [&ctx](const W& w, const Z& z, const sf::FloatRect& r, S& s) {
        return hasTableContentLayout(ctx, w, z, r, &s);
    };
    // This hook receives no scroll state, so it is looked up by the table key, and may be null.
    hooks.tableColumnInsertIndexAtPointer = [&ctx](const W& w, const Z& z, const sf::FloatRect& r, float x, float) {
        return tableColumnDropIndex(ctx, w, z, r, x, zoneStateOf(ctx, w, z));
    };
    hooks.isOverTableColumnDivider = [&ctx](const W& w, const Z& z, const sf::FloatRect& r, float x, float y) {
        return isOverTableColumnDivider(ctx, w, z, r, x, y);
    };
    hooks.isPointOnTableBody = [&ctx](const W& w, const Z& z, const sf::FloatRect& r, float x, float y) {
        return isInTableBody(ctx, w, z, r, x, y);
    };
}

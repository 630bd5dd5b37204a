/*
 * Runs a zone's table build between its live scroll state and the player's stored view. Filter
 * texts, selection and drag widths are copied out of the state, the layout is assembled, and the
 * results are written back. The write-back ends by bringing the scroll bars in step with the view.
 * Without a scroll state the table is still built, at offset 0, and nothing is handed back.
 */
#include "ui/runtime/tables/table_zone_layout.hpp"

#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_view_for_zone.hpp"

// Window and zone name together form the key of the stored state, so renaming either one looks up
// a different entry.
std::string tableKeyOf(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    return window.system_name + "/" + zone.system_name;
}

KivaUiTableLiveInput tableLiveInput(const KivaUiListZoneScrollState* state) {
    KivaUiTableLiveInput live;
    if (!state) return live;
    live.hasScrollState = true;
    live.previewFilterOpen = state->previewFilterOpen;
    live.singleFilterText = state->filterField.text;
    for (const auto& field : state->columnFilterFields) live.columnFilterTexts.push_back(field.text);
    live.selectedRowKey = state->selectedRowKey;
    live.resizing = state->resizing;
    live.dragWidths = tableUserWidths(state);
    live.headerPressed = state->headerPressed;
    live.dropColumn = state->dropColumn;
    return live;
}

const KivaUiTableViewState* storedTableViewState(const KivaUiRuntime* rt, const KivaUiWindowDefinition& window,
                                                 const KivaUiZoneDefinition& zone, bool preview) {
    return rt && !preview ? findTableViewState(*rt, tableKeyOf(window, zone)) : nullptr;
}

void handTableLayoutToState(KivaUiTableLayout& layout, const KivaUiTableLiveOutput& out,
                            KivaUiListZoneScrollState* state) {
    if (!state || !layout.built) return;
    // Sizes the fields to this build's columns. The filter texts were read before the build, so
    // fields added here first count in the next one.
    if (layout.columnFilters) state->columnFilterFields.resize(layout.view.columns.size());
    state->selectedRow = out.selectedRow;
    state->visibleColumnKeys = out.visibleColumnKeys;
    state->columnOrderKeys = out.columnOrderKeys;
    state->columnLabels = out.columnLabels;
    // The scroll to the selection may move the offsets, so the bars are synced after it.
    applyTableScroll(layout.tableRect, layout.view, *state);
    syncTableScrollBars(layout.view, layout.tableRect, state);
}

void buildTableLayoutForZone(KivaUiTableLayout& layout, const KivaUiRuntime* rt, const KivaUiWindowDefinition& window,
                             const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                             KivaUiTableSourceData data, KivaUiListZoneScrollState* state, const sf::Font* font) {
    // data.preview has to be read here, before `data` is moved into the assembly.
    const KivaUiTableViewState* stored = storedTableViewState(rt, window, zone, data.preview);
    const KivaUiTableLiveInput live = tableLiveInput(state);
    KivaUiTableLiveOutput out;
    assembleTableContentLayout(layout, zone, zoneRect, std::move(data), stored, state ? &live : nullptr,
                               state ? &out : nullptr, font, state ? state->verticalRange.offset : 0.f,
                               state ? state->horizontalRange.offset : 0.f);
    handTableLayoutToState(layout, out, state);
}

void syncTableScrollBars(KivaUiTableView& view, const sf::FloatRect& tableRect, KivaUiListZoneScrollState* state) {
    if (!state) return;
    // The visible height is what the header area leaves, and 0 when the rectangle is shorter than
    // that.
    resizeScrollRange(state->verticalRange, tableContentHeight(view),
                      std::max(0.f, tableRect.height - tableHeaderArea(view)));
    // Arranged before the sync, which copies the view's bars and ranges.
    arrangeTableView(view, tableRect);
    auto sync = [](KivaScrollBar& viewBar, const KivaScrollRange& viewRange, KivaScrollBar& bar, KivaScrollRange& range,
                   bool dragged) {
        if (bar.dragging || dragged) {
            // The held bar keeps its own offset and grab; only its geometry follows.
            assignScrollBar(bar, viewBar);
            // During a drag the bar leads and the range follows it; taking the view's offset
            // instead would pull the bar from under the pointer.
            range.offset = bar.offset;
        } else {
            // Otherwise the view leads: its range replaces the state's whole, including the one
            // resized above.
            range = viewRange;
            bar = viewBar;
        }
    };
    sync(view.verticalBar, view.verticalRange, state->verticalBar, state->verticalRange, state->verticalBarDragged);
    sync(view.horizontalBar, view.horizontalRange, state->horizontalBar, state->horizontalRange,
         state->horizontalBarDragged);
}

#pragma once
// A table_content zone's table built against its live scroll state and its
// stored state in the runtime: filter texts, selection and drag widths go in,
// the shown keys, labels, selection and scroll bars come back.

#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tables/table_content_layout.hpp"

struct KivaUiRuntime;

std::string tableKeyOf(const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone);

// What the zone's live state hands the table build; none without a state.
KivaUiTableLiveInput tableLiveInput(const KivaUiListZoneScrollState* state);
// The player's stored view of the zone's table; none in the editor's preview.
const KivaUiTableViewState* storedTableViewState(const KivaUiRuntime* rt, const KivaUiWindowDefinition& window,
                                                 const KivaUiZoneDefinition& zone, bool preview);
// What a built table tells the zone's state (may be null): the filter
// fields, selection, column keys and labels, the scroll to the selection
// and the bars.
void handTableLayoutToState(KivaUiTableLayout& layout, const KivaUiTableLiveOutput& out,
                            KivaUiListZoneScrollState* state);

void buildTableLayoutForZone(KivaUiTableLayout& layout, const KivaUiRuntime* rt, const KivaUiWindowDefinition& window,
                             const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect,
                             KivaUiTableSourceData data, KivaUiListZoneScrollState* state, const sf::Font* font);

// Keeps the zone's scroll state in step with the arranged view.
void syncTableScrollBars(KivaUiTableView& view, const sf::FloatRect& tableRect, KivaUiListZoneScrollState* state);

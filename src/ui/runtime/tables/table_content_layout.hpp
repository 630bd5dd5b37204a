#pragma once
// Assembling a table_content zone's table: source columns and rows, the
// zone's and the stored column order, widths, hidden columns, grouping,
// filtering, sorting and autofit. Nothing here is kept between calls; the
// runtime keeps a zone's table between uses (kept_table_layout.hpp).

#include "ui/model/layout_overrides.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tables/table_text_measure.hpp"
#include "ui/runtime/tables/ui_table_view.hpp"

#include <SFML/Graphics/Font.hpp>

#include <string>
#include <string_view>
#include <vector>

struct KivaUiTableHit;

struct KivaUiTableLayout {
    bool built = false;
    std::string emptyText;
    std::string sourceName;
    KivaUiTableView view;
    sf::FloatRect innerRect{};
    sf::FloatRect tableRect{};
    std::vector<std::string> visibleColumnKeys;
    std::vector<std::string> columnOrder;
    bool filterShown = false;
    bool columnFilters = false;
    bool matchChooser = false;
    int matchMode = 0;
    std::vector<int> columnMatchModes;
};

// What the live view state of the zone hands to the assembly (all optional
// in effect: an absent scroll state is `hasScrollState` false).
struct KivaUiTableLiveInput {
    bool hasScrollState = false;
    bool previewFilterOpen = false;
    std::string singleFilterText;
    std::vector<std::string> columnFilterTexts;  // resized to the shown columns by the caller's bookkeeping
    std::string selectedRowKey;
    bool resizing = false;
    std::vector<float> dragWidths;
    bool headerPressed = false;
    int dropColumn = -1;

    bool operator==(const KivaUiTableLiveInput&) const = default;
};

// What the assembly hands back for the live view state.
struct KivaUiTableLiveOutput {
    int selectedRow = -1;
    std::vector<std::string> visibleColumnKeys;
    std::vector<std::string> columnOrderKeys;
    std::vector<std::string> columnLabels;
    std::size_t columnFilterCount = 0;
};

struct KivaUiTableSourceData {
    int source = 0;
    std::vector<KivaUiTableColumn> columns;  // the source's default columns
    std::vector<KivaUiTableRow> rows;
    std::string emptyText;
    bool preview = false;
};

std::vector<std::string> splitCommaList(std::string_view text);
// The listed known ids once each in listed order, then the other known ids
// in default order.
std::vector<std::string> resolveColumnOrder(const std::vector<std::string>& keys, std::string_view orderText);
std::string joinComma(const std::vector<std::string>& keys);

// The leading base-10 integer of a cell text (0 when there is none),
// saturated rather than overflowing.
long long tableCellNumber(std::string_view text);
// Three-way comparison of two cell texts; never subtracts.
int compareTableCellTexts(std::string_view a, std::string_view b, bool numeric);
bool tableCellMatches(std::string_view cellText, std::string_view filterText, int mode);
// Filters drop a row (true) unless a text cell matches the one filter, or
// every non-empty column filter matches its cell; icon cells never match.
bool rowFailsUnifiedFilter(const KivaUiTableRow& row, const std::vector<KivaUiTableColumn>& columns,
                           std::string_view filterText, int mode);
bool rowFailsColumnFilters(const KivaUiTableRow& row, const std::vector<KivaUiTableColumn>& columns,
                           const std::vector<std::string>& fields, const std::vector<int>& modes);
// Whether a goes before b: by the position of the group in the group order,
// then by the sort column (none when negative).
bool compareTableRows(const KivaUiTableRow& a, const KivaUiTableRow& b, const std::vector<std::string>& groupOrder,
                      int sortColumn, bool numeric, bool descending);

// When the state asks for it and nothing is dragged, scrolls the arranged
// view so that the selected row is fully in the body (its top at the top
// when above, its bottom at the bottom when below).
void applyTableScroll(const sf::FloatRect& tableRect, KivaUiTableView& view, KivaUiListZoneScrollState& state);

// A press in a column's filter cell: on the mode button of a table that lets
// the player choose the match mode it is the match toggle with that column's
// mode, elsewhere in the cell the filter field. False (hit untouched) outside the cell or for
// a cell too thin to press.
bool classifyFilterCellHit(const KivaUiTableLayout& layout, float px, float py, const sf::FloatRect& cell, int column,
                           KivaUiTableHit& hit);

// Forgets which row and column the player picked.
void clearSelectedRowKeys(KivaUiListZoneScrollState& state);

// Drops every row and gives back their storage.
void clearTableRows(std::vector<KivaUiTableRow>& rows);

// The interface editor's preview keeps list states apart from the running
// interface's; a key seen first gets a fresh state.
KivaUiListZoneScrollState& editorListScrollState(KivaUiListScrollStateMap& editorStates, std::string_view key);

// Steps after the rows are fetched: order, widths, stored state, hidden,
// groups, filter, sort, autofit, row height and the view's flags. The table
// rectangle is laid out too (the view sized and arranged).
void assembleTableContentLayout(KivaUiTableLayout& layout, const KivaUiZoneDefinition& zone,
                                const sf::FloatRect& zoneRect, KivaUiTableSourceData data,
                                const KivaUiTableViewState* storedState, const KivaUiTableLiveInput* live,
                                KivaUiTableLiveOutput* liveOut, const sf::Font* font, float verticalOffset = 0.f,
                                float horizontalOffset = 0.f);
// The same steps short of the last: the view is not yet sized or arranged.
void assembleUnarrangedTableContentLayout(KivaUiTableLayout& layout, const KivaUiZoneDefinition& zone,
                                          const sf::FloatRect& zoneRect, KivaUiTableSourceData data,
                                          const KivaUiTableViewState* storedState, const KivaUiTableLiveInput* live,
                                          KivaUiTableLiveOutput* liveOut, const sf::Font* font);
// The last step: the table below the filter row, its view sized to it,
// scrolled by the offsets and arranged.
void arrangeTableContentLayout(KivaUiTableLayout& layout, float verticalOffset, float horizontalOffset);

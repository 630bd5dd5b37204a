#pragma once
// Assembling a table_content zone's table: source columns and rows, the
// zone's and the stored column order, widths, hidden columns, grouping,
// filtering, sorting and autofit. Nothing is kept between calls; every draw,
// hit test and press builds the table afresh.

#include "ui/model/layout_overrides.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/runtime/ui_table_view.hpp"

#include <SFML/Graphics/Font.hpp>

#include <string>
#include <string_view>
#include <vector>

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
std::vector<std::string> applyColumnOrder(const std::vector<std::string>& keys, std::string_view orderText);
std::string joinComma(const std::vector<std::string>& keys);

// The leading base-10 integer of a cell text (0 when there is none),
// saturated rather than overflowing.
long long tableCellNumber(std::string_view text);
// Three-way comparison of two cell texts; never subtracts.
int compareTableCellTexts(std::string_view a, std::string_view b, bool numeric);
bool tableCellMatches(std::string_view cellText, std::string_view filterText, int mode);
int wrappedLineCount(std::string_view text, const sf::Font* font, unsigned fontSize, float width);

std::vector<KivaUiTableColumn> tradeTableColumns();

// Steps after the rows are fetched: order, widths, stored state, hidden,
// groups, filter, sort, autofit, row height and the view's flags. The table
// rectangle is laid out too (the view sized and arranged).
void assembleTableContentLayout(KivaUiTableLayout& layout, const KivaUiZoneDefinition& zone,
                                const sf::FloatRect& zoneRect, KivaUiTableSourceData data,
                                const KivaUiTableViewState* storedState, const KivaUiTableLiveInput* live,
                                KivaUiTableLiveOutput* liveOut, const sf::Font* font, float verticalOffset = 0.f,
                                float horizontalOffset = 0.f);

#pragma once
// The table widget behind a table_content zone: its columns, rows, widths,
// scroll ranges and bars, and every geometric question about it (header
// cells, dividers, filter cells, rows under a point). Laid out again for
// every use; the runtime keeps its columns and rows while they hold.

#include "ui/model/zone_definition.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/table_records.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <optional>
#include <vector>

struct KivaUiTableView {
    bool showHeader = true;
    KivaUiTableStyle style;
    std::vector<KivaUiTableColumn> columns;
    std::vector<KivaUiTableRow> rows;
    std::vector<float> requestedWidths;
    std::vector<float> widths;
    KivaScrollRange verticalRange;
    KivaScrollRange horizontalRange;
    KivaScrollBar verticalBar;
    KivaScrollBar horizontalBar;
    float viewWidth = 0.f, viewHeight = 0.f;
    bool columnResize = false;
    bool filterEnabled = false;
    bool filterShown = false;
    bool columnFilters = false;
    int widthMode = 0;  // 1 fit proportionally, 2 keep widths, else the default rule
    int sortColumn = -1;
    bool sortDescending = false;
    int dropColumn = -1;
    bool horizontalScroll = false;
    bool clampWidths = true;
    int selectedRow = -1;
    bool resizing = false;
    int resizeDivider = -1;
    float resizeStartX = 0.f;
    std::vector<float> resizeStartWidths;
};

// The zone's group-row colour; unset, 55 % of each header channel with the
// header's alpha.
KivaUiColor tableGroupRowColor(const KivaUiZoneDefinition& zone);
KivaUiTableStyle tableStyleFromZone(const KivaUiZoneDefinition& zone);
sf::FloatRect tableInnerRect(const sf::FloatRect& zoneRect);

void setTableStyle(KivaUiTableView& view, const KivaUiTableStyle& style);
void setTableColumns(KivaUiTableView& view, std::vector<KivaUiTableColumn> columns);
void setTableRows(KivaUiTableView& view, std::vector<KivaUiTableRow> rows);
void setRequestedColumnWidths(KivaUiTableView& view, std::vector<float> widths);
void setTableVerticalOffset(KivaUiTableView& view, float offset);
void setTableHorizontalOffset(KivaUiTableView& view, float offset);
void setTableViewSize(KivaUiTableView& view, float width, float height);

float tableHeaderArea(const KivaUiTableView& view);
float tableContentHeight(const KivaUiTableView& view);
float tableVerticalBarWidth(const KivaUiTableView& view, const sf::FloatRect& rect);
float tableColumnsAvailableWidth(const KivaUiTableView& view, const sf::FloatRect& rect);
float tableHorizontalBarHeight(KivaUiTableView& view, const sf::FloatRect& rect);
sf::FloatRect tableBodyRect(KivaUiTableView& view, const sf::FloatRect& rect);
sf::FloatRect tableRectBelowFilter(const KivaUiTableView& view, const sf::FloatRect& inner);
sf::FloatRect tableUnifiedFilterRect(const KivaUiTableView& view, const sf::FloatRect& inner);
sf::FloatRect tableFilterCellRect(KivaUiTableView& view, const sf::FloatRect& inner, int index);
sf::FloatRect tableFilterToggleRect(const KivaUiTableView& view, const sf::FloatRect& rect);
int tableColumnDividerAt(KivaUiTableView& view, const sf::FloatRect& rect, float px, float py);
int tableHeaderCellAt(KivaUiTableView& view, const sf::FloatRect& rect, float px, float py);
int tableColumnInsertIndexAt(KivaUiTableView& view, const sf::FloatRect& rect, float px);
int tableRowAtPoint(KivaUiTableView& view, const sf::FloatRect& rect, float px, float py);
int tableColumnAtBodyPoint(KivaUiTableView& view, const sf::FloatRect& rect, float px, float py);
const KivaUiTableRow* tableRowByIndex(const KivaUiTableView& view, int index);
std::vector<float> tableColumnWidths(const KivaUiTableView& view);

void computeTableColumnWidths(KivaUiTableView& view, float available);
void arrangeTableView(KivaUiTableView& view, const sf::FloatRect& rect);
bool beginTableColumnResizeAt(KivaUiTableView& view, const sf::FloatRect& rect, float px, float py);
bool scrollTableByWheel(KivaUiTableView& view, float delta);

// The 21 px match-mode strip at the left of a filter cell.
bool isOnMatchModeToggle(const sf::FloatRect& rect, float px, float py);
sf::FloatRect rectAfterMatchModeToggle(const sf::FloatRect& rect);
int nextMatchMode(int mode);

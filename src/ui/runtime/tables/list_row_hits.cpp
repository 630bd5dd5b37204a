/*
 * Finds which row of a list zone lies under a point, for lists whose rows share one height. Each
 * public test turns its zone into a row pitch and a visible body, refuses points on the scroll bar
 * strip when that strip is in force, and hands the scrolled offset to rowOfOffset. Nothing is
 * stored: the caller passes the scroll offset and row count with each call.
 */
#include "ui/runtime/tables/list_row_hits.hpp"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kBarWidth = 10.f;

struct RowPitch {
    float height = 0.f;
    float gap = 0.f;
    float pitch() const { return height + gap; }
    // The last row has no gap below it: 5 rows of 18 with a gap of 2 give 5 * 20 - 2 = 98.
    float content(int rows) const { return rows > 0 ? static_cast<float>(rows) * pitch() - gap : 0.f; }
};

RowPitch fixedRowPitch(const KivaUiZoneDefinition& zone) {
    return {listRowHeight(zone), zone.answer_item_gap >= 1 ? static_cast<float>(zone.answer_item_gap) : 0.f};
}

bool onBarStrip(const sf::FloatRect& rect, float x) { return x >= rect.left + rect.width - kBarWidth; }

float rowAreaWidth(const sf::FloatRect& rect) { return std::max(rect.width - kBarWidth, 8.f); }

// The row whose height holds `rel`; the gap below a row belongs to none.
int rowOfOffset(const RowPitch& rows, float rel, int rowCount) {
    // With height 18 and gap 2, an offset of 45 gives row 2, as 45 - 40 = 5 is inside the row; 59
    // gives -1, as 19 falls in the gap.
    if (rel < 0.f || rows.pitch() <= 0.f) return -1;
    const float index = std::floor(rel / rows.pitch());
    // Compared as a float, so a huge offset is refused before the cast to int.
    if (index >= static_cast<float>(rowCount)) return -1;
    const int row = static_cast<int>(index);
    return rel - static_cast<float>(row) * rows.pitch() < rows.height ? row : -1;
}

// The fixed-height hit: `alwaysReserve` keeps the bar strip whenever the
// list overflows, otherwise only with `text_scroll`; `widthTest` refuses a
// point right of the row area.
int fixedListRowAt(const KivaUiZoneDefinition& zone, const RowPitch& rows, const sf::FloatRect& rect, float x, float y,
                   float offset, int rowCount, bool alwaysReserve, bool widthTest) {
    if (!rect.contains(x, y) || rowCount <= 0 || rows.pitch() <= 0.f) return -1;
    float width = rect.width;
    if ((alwaysReserve || zone.text_scroll) && rows.content(rowCount) > rect.height + 0.5f) {
        if (onBarStrip(rect, x)) return -1;
        width = rowAreaWidth(rect);
    }
    if (widthTest && x > rect.left + width) return -1;
    return rowOfOffset(rows, y - rect.top + offset, rowCount);
}

}  // namespace

float listRowHeight(const KivaUiZoneDefinition& zone) {
    if (zone.list_row_height > 0) return static_cast<float>(zone.list_row_height);
    return static_cast<float>((zone.font_px > 0 ? zone.font_px : 14) + 4);
}

int stringListRowAt(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y, float offset,
                    int rowCount) {
    return fixedListRowAt(zone, fixedRowPitch(zone), rect, x, y, offset, rowCount, false, true);
}

int rarityLootRowAt(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y, float offset) {
    // The fixed count of 11 gives the answers 0 to 10.
    return fixedListRowAt(zone, fixedRowPitch(zone), rect, x, y, offset, 11, false, false);
}

int spacedListRowAt(const KivaUiZoneDefinition& zone, float rowHeight, float rowGap, const sf::FloatRect& rect, float x,
                    float y, float offset, int rowCount) {
    return fixedListRowAt(zone, RowPitch{rowHeight, rowGap}, rect, x, y, offset, rowCount, true, true);
}

int autolootTableRowAt(const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float x, float y, float offset,
                       int rowCount, bool hasHeader) {
    if (!rect.contains(x, y) || rowCount <= 0) return -1;
    const RowPitch rows = fixedRowPitch(zone);
    // The header is a row height plus 4, so 22 for rows of 18. It does not scroll: it is taken off
    // before the offset is added and also shortens the body in the overflow test.
    const float header = hasHeader ? listRowHeight(zone) + 4.f : 0.f;
    const float rowsTop = rect.top + header;
    if (y < rowsTop) return -1;
    if (zone.text_scroll && rows.content(rowCount) > rect.height - header + 0.5f && onBarStrip(rect, x)) return -1;
    return rowOfOffset(rows, y - rowsTop + offset, rowCount);
}

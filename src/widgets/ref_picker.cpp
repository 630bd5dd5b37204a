/*
 * Runs a modal table dialog in which the user picks a row by its key. openRefPicker copies the
 * request into the picker and sizes the dialog; after that handleRefPickerEvent and drawRefPicker
 * both work out the layout afresh from the picker's state, so what is drawn and what is hit agree.
 * Rows pass through two levels of index: visibleRows holds indices into rows, selected is a
 * position in visibleRows, and currentRow is an index into rows. The dialog ends through
 * finishRefPicker, which leaves 1 with the chosen key, 2 for delete or 3 for cancel in result,
 * where 0 stands while it is open.
 */
#include "widgets/ref_picker.hpp"

#include "base/localisation.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/resize_handles.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/utf8_fold.hpp"
#include "widgets/widget_clip.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {

constexpr float kRow = 22.f;
// Floor for a column's width in fitting, dragging and layout alike; the other code relies on no
// column being narrower.
constexpr float kMinColumn = 48.f;

// Rows may have fewer cells than there are columns. The static empty string lets a missing cell be
// returned by reference like a real one.
const std::string& cellOf(const KivaRefPickerRow& row, int column) {
    static const std::string empty;
    if (column < 0 || column >= static_cast<int>(row.cells.size())) return empty;
    return row.cells[static_cast<std::size_t>(column)];
}

// Size 12 is the size at which drawRefPicker writes the cells.
float estimate(const std::string& text) { return measureTextWidth(text, 12, nullptr); }

// Room for the title beside the two buttons at the top right, which begin 158 px from the right
// edge. size() counts bytes, and from 34 bytes on the 240 cap holds, so the result is at most 416.
float titleMinimum(const KivaRefPicker& p) {
    return std::min(240.f, 7.2f * static_cast<float>(p.title.size())) + 176.f;
}

float minimumWidth(const KivaRefPicker& p) {
    // The 36 is what a panel loses before its columns start: 20 for the side margins, 12 for the
    // scroll bar and 4 for the left inset. Eight columns need 8 * 48 + 36 = 420, more than the
    // fixed 380.
    return std::max({380.f, static_cast<float>(std::max(p.columnCount, 1)) * kMinColumn + 36.f, titleMinimum(p)});
}

// Scales the columns in proportion to fill avail. Unforced, it only shrinks columns that are too
// wide together; forced, it also stretches them. With avail 300, widths 100 and 500 become 50 and
// 250. The floor wins over the fit, so the sum may end above avail.
void fitWidths(KivaRefPicker& p, float avail, bool forced) {
    if (p.columnWidths.empty()) return;
    const float sum = std::accumulate(p.columnWidths.begin(), p.columnWidths.end(), 0.f);
    const float count = static_cast<float>(p.columnWidths.size());
    // With no widths to scale by, the space is shared equally, which also avoids dividing by zero.
    if (sum <= 0.f) {
        for (float& w : p.columnWidths) w = std::max(kMinColumn, avail / count);
    } else if (forced || sum > avail + 0.5f) {
        for (float& w : p.columnWidths) w = std::max(kMinColumn, avail / sum * w);
    }
}

// Returns an empty key when nothing is selected. A row's own key may be empty as well, so callers
// that must tell the two apart ask hasSelection.
std::string selectedKey(const KivaRefPicker& p) {
    if (p.selected < 0 || p.selected >= static_cast<int>(p.visibleRows.size())) return {};
    return p.rows[static_cast<std::size_t>(p.visibleRows[static_cast<std::size_t>(p.selected)])].key;
}

bool hasSelection(const KivaRefPicker& p) {
    return p.selected >= 0 && p.selected < static_cast<int>(p.visibleRows.size());
}

// Finds a selection again by key after visibleRows was rebuilt. If the key is no longer visible
// the first row is taken, or -1 when no row is left; among rows with the same key the first wins.
void selectKeyOrFirst(KivaRefPicker& p, bool hadKey, const std::string& key) {
    p.selected = p.visibleRows.empty() ? -1 : 0;
    if (!hadKey) return;
    for (std::size_t i = 0; i < p.visibleRows.size(); ++i)
        if (p.rows[static_cast<std::size_t>(p.visibleRows[i])].key == key) {
            p.selected = static_cast<int>(i);
            return;
        }
}

// The offset is held twice, in the picker and in its bar, and both copies are set together.
void resetScroll(KivaRefPicker& p) {
    p.scrollOffset = 0.f;
    p.scrollBar.offset = 0.f;
}

// One text field serves the filters of all columns, so its text must be copied back to the
// column's slot before the field moves to another column. Does nothing when no filter is being
// edited.
void storeActiveFilter(KivaRefPicker& p) {
    if (p.activeFilterColumn >= 0 && p.activeFilterColumn < static_cast<int>(p.columnFilters.size()))
        p.columnFilters[static_cast<std::size_t>(p.activeFilterColumn)] = p.filterField.text;
}

void leaveFilter(KivaRefPicker& p) {
    // Stored first, because the column index reset on the next line says where the text belongs.
    storeActiveFilter(p);
    p.activeFilterColumn = -1;
    closeTextFieldMenu(p.filterField);
}

void sortRows(KivaRefPicker& p) {
    // Fewer than two rows are in order already, so the indices stay valid and nothing has to be
    // rebuilt.
    if (p.sortColumn < 0 || p.sortColumn >= p.columnCount || p.rows.size() < 2) return;
    // The selection is taken as a key before the sort, since afterwards the indices in visibleRows
    // point at different rows.
    const bool hadSel = hasSelection(p);
    const std::string selKey = selectedKey(p);
    const int col = p.sortColumn;
    const bool asc = p.sortAscending;
    std::stable_sort(p.rows.begin(), p.rows.end(), [&](const KivaRefPickerRow& a, const KivaRefPickerRow& b) {
        const int c = utf8FoldCompare(cellOf(a, col), cellOf(b, col));
        if (c != 0) return asc ? c < 0 : c > 0;
        // Ties go by ascending key in both directions, so reversing the order does not reverse
        // rows with equal cells.
        return a.key < b.key;
    });
    // Sorting moved the rows, so the current row's index is looked up again.
    p.currentRow = -1;
    if (!p.currentKey.empty() || p.hasCurrentKey)
        for (std::size_t i = 0; i < p.rows.size(); ++i)
            if (p.rows[i].key == p.currentKey) {
                p.currentRow = static_cast<int>(i);
                break;
            }
    refilterRefPicker(p);
    // Needed even though refilterRefPicker restores a selection itself: it read the key through
    // the old indices into the sorted rows, which may name another row.
    selectKeyOrFirst(p, hadSel, selKey);
}

// Scrolls by the least amount that shows the selected row.
void keepSelectionVisible(KivaRefPicker& p, const KivaRefPickerLayout& l) {
    if (l.rowsFit || p.selected < 0) {
        if (l.rowsFit) p.scrollOffset = 0.f;
        return;
    }
    const float y = static_cast<float>(p.selected) * kRow;
    // Brings the row's lower edge into view, then its upper edge. Row 10 in an area 110 high
    // starts at 220, so an offset of 0 becomes 220 + 22 - 110 = 132, and an offset of 300 comes
    // back to 220. The upper edge comes second and so wins if the area is lower than one row.
    p.scrollOffset = std::max(p.scrollOffset, y + kRow - l.rowsArea.height);
    p.scrollOffset = std::min(p.scrollOffset, y);
    p.scrollOffset = std::max(p.scrollOffset, 0.f);
    p.scrollBar.offset = p.scrollOffset;
}

// Makes the bar follow the layout and the two offsets agree. The picker's offset goes in and the
// clamped one comes back, so an offset left too large by filtering or resizing is corrected here.
// Code that moves the bar itself must copy its offset to the picker, or the next call here undoes
// the move.
void syncScrollBar(KivaRefPicker& p, const KivaRefPickerLayout& l) {
    if (l.rowsFit) {
        p.scrollOffset = 0.f;
        configureScrollBar(p.scrollBar, false, {}, 0.f, 0.f);
        return;
    }
    configureScrollBar(p.scrollBar, false, l.scrollBar, static_cast<float>(p.visibleRows.size()) * kRow,
                       l.rowsArea.height);
    p.scrollBar.offset = p.scrollOffset;
    clampScrollBar(p.scrollBar);
    p.scrollOffset = p.scrollBar.offset;
}

// Needs a valid column index. The 4 px inset is the header's, so cells stand under the same
// columns: with widths 100 and 80, cell 1 starts at 104 and is 78 wide.
sf::FloatRect filterCell(const KivaRefPickerLayout& l, int i) {
    float x = l.filterRow.left + 4.f;
    for (int k = 0; k < i; ++k) x += l.widths[static_cast<std::size_t>(k)];
    return {x, l.filterRow.top + 2.f, l.widths[static_cast<std::size_t>(i)] - 2.f, 18.f};
}

// Returns the column to the left of the divider near x, within 5 px on either side. The last
// column has no divider, as a drag needs a neighbour to trade width with.
int splitterAt(const KivaRefPickerLayout& l, float x, float y) {
    if (!l.header.contains(x, y)) return -1;
    float edge = l.header.left + 4.f;
    for (std::size_t i = 0; i + 1 < l.widths.size(); ++i) {
        edge += l.widths[i];
        if (std::fabs(x - edge) <= 5.f) return static_cast<int>(i);
    }
    return -1;
}

int headerColumnAt(const KivaRefPickerLayout& l, float x, float y) {
    if (!l.header.contains(x, y)) return -1;
    float cx = l.header.left + 4.f;
    for (std::size_t i = 0; i < l.widths.size(); ++i) {
        // Half-open, so a point on a boundary belongs to the column on its right. The inset before
        // the first column belongs to none.
        if (x >= cx && x < cx + l.widths[i]) return static_cast<int>(i);
        cx += l.widths[i];
    }
    return -1;
}

// Call it only while a filter is active, since the active column indexes the widths. The binding
// points into the picker and must not outlive it.
KivaTextFieldBinding filterBinding(KivaRefPicker& p, const KivaRefPickerLayout& l, const sf::Font* font) {
    KivaTextFieldBinding b;
    b.field = &p.filterField;
    const sf::FloatRect r = filterCell(l, p.activeFilterColumn);
    b.x = r.left;
    b.y = r.top;
    b.w = r.width;
    b.h = r.height;
    b.fontSize = 11;
    b.font = font;
    b.wrapWidth = r.width - 8.f;
    return b;
}

void activateFilter(KivaRefPicker& p, const KivaRefPickerLayout& l, int column, const KivaInputEvent& press, float mx,
                    float my, const sf::Font* font) {
    // The text of the column left behind is saved before the field is loaded with the new one's.
    storeActiveFilter(p);
    p.activeFilterColumn = column;
    setTextFieldText(p.filterField, p.columnFilters[static_cast<std::size_t>(column)]);
    p.blinkClock.restart();
    // The press that activated the field is passed on to it as well, so it need not be clicked
    // twice. The layout is still right, because it does not depend on which filter is active.
    handleTextFieldBindingEvent(filterBinding(p, l, font), nullptr, press, mx, my,
                                static_cast<unsigned>(l.screen.width), static_cast<unsigned>(l.screen.height), {}, true,
                                true, false, false);
}

// With no row to choose, as when the filters hide them all, this ends the dialog like a cancel.
void chooseSelected(KivaRefPicker& p) {
    if (hasSelection(p))
        finishRefPicker(p, 1, selectedKey(p));
    else
        finishRefPicker(p, 3, {});
}

// Sets the column widths and the dialog's size from the contents and the screen. The rows must be
// filtered already, because the layout uses their number to decide on a scroll bar.
void sizeDialog(KivaRefPicker& p, const sf::FloatRect& S) {
    p.columnWidths.assign(static_cast<std::size_t>(p.columnCount), 0.f);
    for (int c = 0; c < p.columnCount; ++c) {
        // 16 is padding round the text, and 18 more leaves room for the sort arrow, so sorting a
        // column does not put the arrow over its title.
        float w = estimate(c < static_cast<int>(p.columnTitles.size()) ? p.columnTitles[static_cast<std::size_t>(c)]
                                                                       : std::string()) +
                  16.f + 18.f;
        for (const auto& row : p.rows) {
            w = std::max(w, estimate(cellOf(row, c)) + 16.f);
            // A row without cells shows its key in the first column, so the key has to be measured
            // there.
            if (c == 0 && row.cells.empty()) w = std::max(w, estimate(row.key) + 16.f);
        }
        p.columnWidths[static_cast<std::size_t>(c)] = std::max(w, kMinColumn);
    }
    const float sum = std::accumulate(p.columnWidths.begin(), p.columnWidths.end(), 0.f);
    const float tmin = titleMinimum(p);
    // The wanted width, limited to the screen less 24 but never below 380. Columns that add up to
    // 900 want 936; a screen 800 wide allows 776.
    p.dialogWidth = std::min(
        std::max({380.f, static_cast<float>(std::max(p.columnCount, 1)) * kMinColumn + 36.f, tmin, sum + 36.f}),
        std::max(S.width - 24.f, 380.f));
    p.dialogHeight = std::min(std::max(S.height - 24.f, 280.f), 500.f);
    KivaRefPickerLayout l = layoutRefPicker(p, S);
    fitWidths(p, std::max(l.header.width - 4.f, 1.f), false);
    // A title may need more than the screen limit gave: on a screen 400 wide the limit is 380, yet
    // a long title asks for 416. The layout is then taken again so that the columns are checked
    // against the final width.
    if (p.dialogWidth < tmin) p.dialogWidth = tmin;
    l = layoutRefPicker(p, S);
    fitWidths(p, std::max(l.header.width - 4.f, 1.f), false);
}

bool filterFieldEvent(KivaRefPicker& p, const KivaRefPickerLayout& l, const KivaInputEvent& ev, float mx, float my,
                      const sf::Font* font) {
    const KivaTextFieldBinding b = filterBinding(p, l, font);
    // Runs on each text change: the text must reach columnFilters first, since the filter test
    // reads it from there and not from the field.
    auto storeAndRefilter = [&] {
        storeActiveFilter(p);
        refilterRefPicker(p);
    };
    // The field gets the event first, and what it leaves is looked at below. A false return hands
    // the event on to the dialog.
    if (handleTextFieldBindingEvent(b, nullptr, ev, mx, my, static_cast<unsigned>(l.screen.width),
                                    static_cast<unsigned>(l.screen.height), storeAndRefilter, true, true, false, false))
        return true;
    if (ev.kind == KivaInputKind::KeyPressed) {
        // Escape here only ends the editing. The dialog stays open and the typed filter stays in
        // force.
        if (ev.key == sf::Keyboard::Escape) {
            leaveFilter(p);
            return true;
        }
        if (ev.key == sf::Keyboard::Tab) {
            storeActiveFilter(p);
            // Goes round the columns: with three, column 2 is followed by 0. The lower bound of 1
            // keeps the remainder from dividing by zero.
            p.activeFilterColumn = (p.activeFilterColumn + 1) % std::max(p.columnCount, 1);
            setTextFieldText(p.filterField, p.columnFilters[static_cast<std::size_t>(p.activeFilterColumn)]);
            refilterRefPicker(p);
            resetScroll(p);
            return true;
        }
        if (handleTextFieldKey(p.filterField, ev, false, {}, b.wrapWidth, 11, font)) {
            storeAndRefilter();
            return true;
        }
        return false;
    }
    if (ev.kind == KivaInputKind::TextEntered) {
        const std::uint32_t c = ev.unicode;
        // These keys also arrive as text after their key press, which has been dealt with already.
        // They are swallowed so that they do not end up in the filter.
        if (c == '\t' || c == '\n' || c == '\r' || c == 27) return true;
        const std::string before = p.filterField.text;
        typeIntoTextField(p.filterField, c, {}, b.wrapWidth, 11, font);
        if (p.filterField.text != before) storeAndRefilter();
        return true;
    }
    return false;
}

// Drives both drags, of a column divider and of the dialog's edge. While one is under way it takes
// every event, so keys and clicks do nothing until the left button is released.
bool resizeEvent(KivaRefPicker& p, const KivaRefPickerLayout& l, const KivaInputEvent& ev, float mx, float my) {
    const bool leftRelease = ev.kind == KivaInputKind::MouseButtonReleased && ev.button == sf::Mouse::Left;
    if (p.columnResizing) {
        if (ev.kind == KivaInputKind::MouseMoved) {
            const std::size_t i = static_cast<std::size_t>(p.resizeColumn);
            const float dx = mx - p.columnResizeStartX;
            // Measured from the widths at the start of the drag, so errors do not add up over many
            // moves. What one column gains the other loses: 100 and 60 moved by 30 give 130 and
            // 30, and the floor turns that into 112 and 48, still 160 together.
            float a = p.columnResizeStartWidths[i] + dx, b = p.columnResizeStartWidths[i + 1] - dx;
            if (a < kMinColumn) {
                b -= kMinColumn - a;
                a = kMinColumn;
            }
            if (b < kMinColumn) {
                a -= kMinColumn - b;
                b = kMinColumn;
            }
            p.columnWidths[i] = std::max(a, kMinColumn);
            p.columnWidths[i + 1] = std::max(b, kMinColumn);
        } else if (leftRelease) {
            p.columnResizing = false;
        }
        return true;
    }
    if (p.resizing) {
        const float minW = minimumWidth(p), minH = 280.f;
        // The upper limits are raised to the lower ones on a small screen, because std::clamp
        // needs its bounds in order.
        const float maxW = std::max(l.screen.width - 24.f, minW), maxH = std::max(l.screen.height - 24.f, minH);
        if (ev.kind == KivaInputKind::MouseMoved) {
            KivaResizeLimits lim;
            lim.minWidth = minW;
            lim.minHeight = minH;
            lim.maxWidth = maxW;
            lim.maxHeight = maxH;
            const sf::FloatRect r = applyRectResize(p.resizeStartRect, p.resizeHandle, mx - p.resizeStartMouse.x,
                                                    my - p.resizeStartMouse.y, lim);
            // Only the size is kept: layoutRefPicker centres the panel again, so the resized
            // rectangle's position has no effect.
            p.dialogWidth = std::clamp(std::round(r.width), minW, maxW);
            p.dialogHeight = std::clamp(std::round(r.height), minH, maxH);
            // The layout passed in has the old width, so a new one is made before the columns are
            // fitted. Forced fitting lets them grow with the dialog too.
            const KivaRefPickerLayout nl = layoutRefPicker(p, l.screen);
            fitWidths(p, std::max(nl.header.width - 4.f, 1.f), true);
            if (nl.rowsFit) resetScroll(p);
        } else if (leftRelease) {
            p.resizing = false;
            p.dialogWidth = std::round(p.dialogWidth);
            p.dialogHeight = std::round(p.dialogHeight);
            const KivaRefPickerLayout nl = layoutRefPicker(p, l.screen);
            fitWidths(p, std::max(nl.header.width - 4.f, 1.f), true);
        }
        return true;
    }
    if (ev.kind != KivaInputKind::MouseButtonPressed || ev.button != sf::Mouse::Left) return false;
    // Dividers are tested before the panel's edges, so a press within reach of both moves the
    // column.
    const int split = splitterAt(l, mx, my);
    if (split >= 0) {
        p.columnResizing = true;
        p.resizeColumn = split;
        p.columnResizeStartX = mx;
        p.columnWidths.resize(static_cast<std::size_t>(p.columnCount), kMinColumn);
        p.columnResizeStartWidths = p.columnWidths;
        return true;
    }
    const sf::FloatRect& pn = l.panel;
    int handle = 0;
    if (mx >= pn.left + pn.width - 16.f && my >= pn.top + pn.height - 16.f) {
        handle = 8;
    } else {
        const int h = resizeHandleAt(pn, mx, my, 5.f);
        // Other handle codes are dropped, and a press there goes on to the rest of the dialog.
        if (h == 2 || h == 4 || h == 8) handle = h;
    }
    if (handle == 0) return false;
    p.resizing = true;
    p.resizeHandle = handle;
    p.resizeStartRect = pn;
    p.resizeStartMouse = {mx, my};
    return true;
}

}  // namespace

// Computes every rectangle from the picker and the screen and changes neither, so it can be called
// again after any change. Positions are rounded to whole pixels.
KivaRefPickerLayout layoutRefPicker(const KivaRefPicker& p, const sf::FloatRect& S) {
    KivaRefPickerLayout l;
    l.screen = S;
    const float pw = std::round(p.dialogWidth), ph = std::round(p.dialogHeight);
    const float px = std::round(S.left + (S.width - pw) / 2.f), py = std::round(S.top + (S.height - ph) / 2.f);
    l.panel = {px, py, pw, ph};
    l.matchButton = {px + pw - 10.f - 118.f, py + 4.f, 118.f, 20.f};
    l.filterToggle = {l.matchButton.left - 8.f - 22.f, py + 4.f, 22.f, 20.f};
    // 78 is the 32 px title strip above and the 46 px button strip below.
    l.body = {px + 10.f, py + 32.f, pw - 20.f, std::max(0.f, ph - 78.f)};
    // Decided before any width, because the scroll bar takes 12 px from the contents. A dialog 500
    // high has a body of 422 and 400 left under the header, enough for 18 rows of 22, or 17 with
    // the filter row open.
    l.rowsFit =
        static_cast<float>(p.visibleRows.size()) * kRow <= l.body.height - 22.f - (p.filterRowOpen ? 22.f : 0.f) + 0.5f;
    const float contentW = pw - 20.f - (l.rowsFit ? 0.f : 12.f);
    float y = py + 32.f;
    if (p.filterRowOpen) {
        l.filterRow = {px + 10.f, y, contentW, 22.f};
        y += 22.f;
    }
    l.header = {px + 10.f, y, contentW, 22.f};
    y += 22.f;
    l.rowsArea = {px + 10.f, y, contentW, std::max(0.f, py + ph - 46.f - y)};
    if (!l.rowsFit) l.scrollBar = {l.body.left + l.body.width - 10.f, l.rowsArea.top, 10.f, l.rowsArea.height};
    l.buttons = layoutButtonRow(l.panel, 10.f, py + ph - 38.f, 26.f, true);
    l.widths = p.columnWidths;
    // Guarantees one width per column, so the drawing and hit tests can index widths by column
    // without a check.
    l.widths.resize(static_cast<std::size_t>(std::max(p.columnCount, 0)), kMinColumn);
    return l;
}

bool refPickerRowPassesFilters(const KivaRefPicker& p, const KivaRefPickerRow& row) {
    // A hidden filter row lets all rows through, but the texts stay in columnFilters and apply
    // again when it is reopened.
    if (!p.filterRowOpen || p.columnCount == 0) return true;
    for (int c = 0; c < p.columnCount && c < static_cast<int>(p.columnFilters.size()); ++c) {
        const std::string& f = p.columnFilters[static_cast<std::size_t>(c)];
        if (f.empty()) continue;
        const std::string& cell = cellOf(row, c);
        const bool ok = p.matchMode == 1 ? utf8StartsWithFolded(cell, f) : utf8ContainsFolded(cell, f);
        // A row has to pass the filter of each column; empty filters were skipped above.
        if (!ok) return false;
    }
    return true;
}

void refilterRefPicker(KivaRefPicker& p) {
    // The selection is read before visibleRows is cleared, as it is a position in that list.
    const bool hadSel = hasSelection(p);
    const std::string key = selectedKey(p);
    p.visibleRows.clear();
    for (std::size_t i = 0; i < p.rows.size(); ++i)
        if (refPickerRowPassesFilters(p, p.rows[i])) p.visibleRows.push_back(static_cast<int>(i));
    selectKeyOrFirst(p, hadSel, key);
}

// Drops the contents and ends any drag or editing. result and resultKey are left alone, so the
// caller can still read them after the dialog has closed.
void closeRefPicker(KivaRefPicker& p) {
    p.open = false;
    p.rows.clear();
    p.columnTitles.clear();
    p.columnFilters.clear();
    p.visibleRows.clear();
    p.columnWidths.clear();
    p.title.clear();
    p.columnCount = 0;
    p.scrollOffset = 0.f;
    p.scrollBar = KivaScrollBar{};
    p.lastClickedRow = -1;
    p.sortColumn = -1;
    p.activeFilterColumn = -1;
    p.filterRowOpen = false;
    p.resizing = false;
    p.columnResizing = false;
    closeTextFieldMenu(p.filterField);
}

// The key is taken by value, so it survives the clearing of the rows it was copied from.
void finishRefPicker(KivaRefPicker& p, int code, std::string key) {
    p.result = code;
    p.resultKey = std::move(key);
    closeRefPicker(p);
}

void openRefPicker(KivaRefPicker& p, const sf::FloatRect& screenRect, const KivaRefPickerRequest& req) {
    // Clears what an earlier use left behind, including a drag that was never finished.
    closeRefPicker(p);
    p.title = req.title ? req.title : "";
    p.rows = req.rows;
    p.columnTitles = req.columnTitles;
    if (p.columnTitles.empty()) {
        std::size_t most = 0;
        for (const auto& r : p.rows) most = std::max(most, r.cells.size());
        // Without titles the number of columns comes from the fullest row, at most two. Rows of
        // five cells give col_1 and col_2, rows without cells give one column for their keys, and
        // no rows give none.
        int count = static_cast<int>(std::min<std::size_t>(most, 2));
        if (!p.rows.empty()) count = std::max(count, 1);
        for (int i = 0; i < count; ++i) p.columnTitles.push_back("col_" + std::to_string(i + 1));
    }
    p.columnCount = static_cast<int>(p.columnTitles.size());
    p.columnFilters.assign(static_cast<std::size_t>(p.columnCount), std::string());
    p.currentKey = std::string(req.currentKey);
    // A key of nothing but white space counts as no current value, which turns the delete button
    // off.
    p.hasCurrentKey = std::any_of(p.currentKey.begin(), p.currentKey.end(), [](char c) {
        return !(c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f');
    });
    p.currentRow = -1;
    for (std::size_t i = 0; i < p.rows.size(); ++i)
        if (p.rows[i].key == p.currentKey) {
            p.currentRow = static_cast<int>(i);
            break;
        }
    p.filterRowOpen = false;
    p.matchMode = 0;
    p.activeFilterColumn = -1;
    p.filterField = initTextField();
    resetScroll(p);
    p.scrollBar = KivaScrollBar{};
    p.lastClickedRow = -1;
    p.clickClock.restart();
    p.blinkClock.restart();
    p.sortColumn = -1;
    p.sortAscending = true;
    p.selected = -1;
    // Selects the first row to begin with; the current row, if found, replaces it below. It must
    // also come before sizeDialog, which needs the visible rows.
    refilterRefPicker(p);
    if (p.currentRow >= 0) {
        for (std::size_t i = 0; i < p.visibleRows.size(); ++i)
            if (p.visibleRows[i] == p.currentRow) p.selected = static_cast<int>(i);
    }
    sizeDialog(p, screenRect);
    p.open = true;
    p.result = 0;
    p.resultKey.clear();
}

// Offers the event to the drags, the active filter, the scroll bar and then the dialog itself, and
// the first to take it ends the call. False comes back only when the picker is closed; while open
// it swallows everything, so nothing underneath reacts.
bool handleRefPickerEvent(KivaRefPicker& p, const KivaInputEvent& ev, float mx, float my,
                          const sf::FloatRect& screenRect, const sf::Font* font) {
    if (!p.open) return false;
    KivaRefPickerLayout l = layoutRefPicker(p, screenRect);
    syncScrollBar(p, l);
    if (resizeEvent(p, l, ev, mx, my)) return true;
    if (p.activeFilterColumn >= 0 && filterFieldEvent(p, l, ev, mx, my, font)) return true;
    // The callback given to the filter field can change the visible rows, and with them whether a
    // scroll bar is needed.
    l = layoutRefPicker(p, screenRect);
    syncScrollBar(p, l);
    if (scrollBarCanScroll(p.scrollBar)) {
        if (ev.kind == KivaInputKind::MouseMoved && p.scrollBar.dragging) {
            dragScrollBar(p.scrollBar, mx, my);
            // Copied back at once, since syncScrollBar takes the picker's offset as the true one.
            p.scrollOffset = p.scrollBar.offset;
            return true;
        }
        if (ev.kind == KivaInputKind::MouseButtonReleased && ev.button == sf::Mouse::Left && p.scrollBar.dragging) {
            endScrollBarDrag(p.scrollBar);
            return true;
        }
        if (ev.kind == KivaInputKind::MouseButtonPressed && ev.button == sf::Mouse::Left &&
            pressScrollBar(p.scrollBar, mx, my)) {
            p.scrollOffset = p.scrollBar.offset;
            return true;
        }
    }
    if (ev.kind == KivaInputKind::KeyPressed) {
        if (ev.key == sf::Keyboard::Escape) {
            finishRefPicker(p, 3, {});
        } else if (ev.key == sf::Keyboard::Enter) {
            chooseSelected(p);
        } else if ((ev.key == sf::Keyboard::Up || ev.key == sf::Keyboard::Down) && !p.visibleRows.empty()) {
            const int n = static_cast<int>(p.visibleRows.size());
            // Stops at the first and last row instead of going round.
            p.selected = std::clamp(p.selected + (ev.key == sf::Keyboard::Up ? -1 : 1), 0, n - 1);
            keepSelectionVisible(p, l);
        }
        return true;
    }
    if (ev.kind == KivaInputKind::MouseWheel) {
        if (!l.rowsFit && (l.rowsArea.contains(mx, my) || l.scrollBar.contains(mx, my))) {
            const float maxOff = std::max(static_cast<float>(p.visibleRows.size()) * kRow - l.rowsArea.height, 0.f);
            // One unit of wheel delta moves one row, and a positive one moves towards the top.
            // With 20 rows in an area of 400 the offset stays within 0 and 40.
            p.scrollOffset = std::clamp(p.scrollOffset - ev.wheelDelta * kRow, 0.f, maxOff);
            p.scrollBar.offset = p.scrollOffset;
        }
        return true;
    }
    if (ev.kind == KivaInputKind::MouseButtonPressed && ev.button == sf::Mouse::Left) {
        if (l.buttons.first.contains(mx, my)) {
            chooseSelected(p);
            return true;
        }
        if (hitCancelButton(l.buttons, mx, my)) {
            finishRefPicker(p, 3, {});
            return true;
        }
        if (hitDeleteButton(l.buttons, mx, my, p.hasCurrentKey)) {
            finishRefPicker(p, 2, {});
            return true;
        }
        if (l.filterToggle.contains(mx, my)) {
            if (p.filterRowOpen) {
                // The text being edited is saved before the row is hidden, so it is there when the
                // row opens again.
                leaveFilter(p);
                p.filterRowOpen = false;
            } else {
                p.filterRowOpen = true;
                p.dialogWidth = std::max(p.dialogWidth, titleMinimum(p));
            }
            refilterRefPicker(p);
            resetScroll(p);
            return true;
        }
        if (p.filterRowOpen && l.matchButton.contains(mx, my)) {
            p.matchMode = p.matchMode == 0 ? 1 : 0;
            refilterRefPicker(p);
            resetScroll(p);
            return true;
        }
        if (p.filterRowOpen)
            for (int c = 0; c < p.columnCount; ++c)
                if (filterCell(l, c).contains(mx, my)) {
                    activateFilter(p, l, c, ev, mx, my, font);
                    return true;
                }
        // Presses close to a divider were taken by resizeEvent, so those that arrive here mean the
        // title itself.
        const int col = headerColumnAt(l, mx, my);
        if (col >= 0) {
            leaveFilter(p);
            if (col == p.sortColumn) {
                p.sortAscending = !p.sortAscending;
            } else {
                p.sortColumn = col;
                p.sortAscending = true;
            }
            sortRows(p);
            resetScroll(p);
            // The remembered click is a position in the list, and after sorting another row may
            // stand there. Forgetting it keeps two clicks on different rows from counting as a
            // double click.
            p.lastClickedRow = -1;
            return true;
        }
        if (l.rowsArea.contains(mx, my)) {
            const float off = l.rowsFit ? 0.f : p.scrollOffset;
            // At 50 px below the top with an offset of 132, (50 + 132) / 22 is 8.27, so position 8
            // is meant. Below the last row the position is out of range, and the press just counts
            // as one on the panel.
            const int pos = static_cast<int>(std::trunc((my - l.rowsArea.top + off) / kRow));
            if (pos >= 0 && pos < static_cast<int>(p.visibleRows.size())) {
                leaveFilter(p);
                p.selected = pos;
                // A second press on the same position within 400 ms chooses the row, as Enter
                // does.
                if (p.lastClickedRow == pos && p.clickClock.elapsedNs() <= 400000000LL) {
                    chooseSelected(p);
                    return true;
                }
                p.lastClickedRow = pos;
                p.clickClock.restart();
                return true;
            }
        }
        if (l.panel.contains(mx, my)) {
            leaveFilter(p);
            return true;
        }
        // A press outside the panel cancels. This must stay behind the tests for everything inside
        // it.
        finishRefPicker(p, 3, {});
        return true;
    }
    // A right press activates a filter cell and hands the field the press, but neither selects a
    // row nor closes the dialog elsewhere.
    if (ev.kind == KivaInputKind::MouseButtonPressed && ev.button == sf::Mouse::Right && p.filterRowOpen) {
        for (int c = 0; c < p.columnCount; ++c)
            if (filterCell(l, c).contains(mx, my)) {
                activateFilter(p, l, c, ev, mx, my, font);
                break;
            }
    }
    return true;
}

namespace {

void rrect(sf::RenderTarget& t, const sf::FloatRect& r, sf::Color fill, sf::Color outline) {
    // Rounded to whole pixels, and at least one pixel each way so that a tiny rectangle does not
    // vanish.
    const sf::FloatRect rr(std::round(r.left), std::round(r.top), std::max(1.f, std::round(r.width)),
                           std::max(1.f, std::round(r.height)));
    drawOutlinedRect(t, rr, fill, outline);
}

void bar(sf::RenderTarget& t, float x, float y, float w, float h, sf::Color c) {
    drawRect(t, {x, y, w, h}, c, sf::Color::Transparent);
}

}  // namespace

// Paints from back to front, so the order of the steps matters. The picker is not const because
// drawing also brings the scroll offset into range and ticks the active filter field.
void drawRefPicker(KivaRefPicker& p, sf::RenderTarget& target, const sf::FloatRect& screenRect,
                   const KivaDrawTextFn& drawText, const sf::Font* font) {
    if (!p.open || !drawText) return;
    KivaRefPickerLayout l = layoutRefPicker(p, screenRect);
    syncScrollBar(p, l);
    drawDimOverlay(target, screenRect, 140);
    drawRect(target, l.panel, sf::Color(28, 32, 44, 252), sf::Color(120, 140, 180));
    const float gx = std::round(l.panel.left + l.panel.width - 16.f),
                gy = std::round(l.panel.top + l.panel.height - 16.f);
    bar(target, gx + 2.f, gy + 2.f, 10.f, 1.f, sf::Color(100, 115, 140, 180));
    bar(target, gx + 5.f, gy + 5.f, 7.f, 1.f, sf::Color(100, 115, 140, 180));
    bar(target, gx + 8.f, gy + 8.f, 4.f, 1.f, sf::Color(100, 115, 140, 180));
    drawDialogText(drawText, l.panel, p.title, 13, 10.f, 6.f);
    if (p.filterRowOpen)
        rrect(target, l.filterToggle, sf::Color(80, 100, 140, 230), sf::Color(140, 170, 220));
    else
        rrect(target, l.filterToggle, sf::Color(50, 58, 72, 220), sf::Color(100, 110, 130));
    const float fcx = l.filterToggle.left + l.filterToggle.width / 2.f;
    for (int i = 0; i < 3; ++i) {
        // Three centred bars, 14, 10 and 6 wide, make a funnel.
        const float w = 14.f - 4.f * static_cast<float>(i);
        bar(target, std::round(fcx - w / 2.f), std::round(l.filterToggle.top + 4.f + 5.f * static_cast<float>(i)), w,
            2.f, sf::Color(210, 220, 235));
    }
    if (p.filterRowOpen) {
        rrect(target, l.matchButton, sf::Color(62, 78, 105, 230), sf::Color(150, 160, 180));
        const std::string label = p.matchMode == 0 ? tr("ui.ref_picker.filter.contains", "содержит")
                                                   : tr("ui.ref_picker.filter.starts_with", "начинается");
        drawText(label, std::round(l.matchButton.left + 6.f), std::round(l.matchButton.top + 5.f), 12,
                 sf::Color(240, 235, 225), nullptr);
    }
    drawRect(target, l.body, sf::Color(20, 24, 32, 250), sf::Color(90, 100, 120));
    const float off = l.rowsFit ? 0.f : p.scrollOffset;
    // Clipped because a row scrolled halfway out would otherwise be painted over the header or the
    // buttons.
    drawWidgetClipped(target, l.rowsArea, [&] {
        if (p.visibleRows.empty()) {
            const std::string text = p.rows.empty() ? tr("ui.ref_picker.empty.no_rows", "Нет записей")
                                                    : tr("ui.ref_picker.empty.no_matches", "Нет совпадений");
            drawText(text, std::round(l.rowsArea.left + 12.f), std::round(l.rowsArea.top + 0.35f * l.rowsArea.height),
                     12, sf::Color(160, 170, 185), nullptr);
            return;
        }
        for (std::size_t k = 0; k < p.visibleRows.size(); ++k) {
            const float y = std::round(static_cast<float>(k) * kRow + l.rowsArea.top - off);
            // Rows wholly outside the area are skipped, so a long list costs little text drawing.
            if (y + 20.f < l.rowsArea.top || y > l.rowsArea.top + l.rowsArea.height) continue;
            const int rowIndex = p.visibleRows[k];
            const bool sel = static_cast<int>(k) == p.selected, cur = rowIndex == p.currentRow;
            const sf::FloatRect r(std::round(l.rowsArea.left + 2.f), y,
                                  std::max(1.f, std::round(l.rowsArea.width - 4.f)), 20.f);
            // Selection decides the fill before the current row does. The current row keeps its
            // green outline, so both can be seen on one row.
            const sf::Color fill = sel   ? sf::Color(70, 90, 130, 220)
                                   : cur ? sf::Color(55, 72, 58, 240)
                                         : sf::Color(40, 46, 58, 240);
            drawOutlinedRect(target, r, fill, cur ? sf::Color(100, 150, 110) : sf::Color(90, 100, 120));
            const KivaRefPickerRow& row = p.rows[static_cast<std::size_t>(rowIndex)];
            float x = r.left + 4.f;
            for (int c = 0; c < p.columnCount; ++c) {
                const float w = l.widths[static_cast<std::size_t>(c)];
                const std::string& text = (c == 0 && row.cells.empty()) ? row.key : cellOf(row, c);
                if (!text.empty())
                    drawText(text, std::round(x + 4.f), std::round(y + 4.f), 12, sf::Color(230, 235, 245), nullptr);
                if (c + 1 < p.columnCount) bar(target, x + w - 1.f, y + 1.f, 1.f, 18.f, sf::Color(60, 68, 82, 180));
                x += w;
            }
        }
    });
    if (p.filterRowOpen) {
        drawRect(target, l.filterRow, sf::Color(36, 42, 54, 250), sf::Color(80, 90, 110));
        for (int c = 0; c < p.columnCount; ++c) {
            const sf::FloatRect cell = filterCell(l, c);
            const bool active = c == p.activeFilterColumn;
            drawRect(target, cell, active ? sf::Color(52, 62, 82, 240) : sf::Color(44, 50, 64, 230),
                     active ? sf::Color(130, 160, 210) : sf::Color(70, 80, 100));
            if (active) {
                tickTextFieldBinding(filterBinding(p, l, font));
                p.filterField.textColor = sf::Color(140, 150, 165);
                drawTextField(p.filterField, target, cell, true, 11, font, drawText, p.blinkClock.elapsedSeconds(),
                              true, "", sf::Color::White);
            } else {
                // The shared field holds the active column's text only, so the other columns are
                // drawn through a temporary field.
                KivaTextField temp = initTextField();
                setTextFieldText(temp, p.columnFilters[static_cast<std::size_t>(c)]);
                temp.textColor = sf::Color(140, 150, 165);
                drawTextField(temp, target, cell, false, 11, font, drawText, 0.f, true, "", sf::Color::White);
            }
        }
    }
    drawRect(target, l.header, sf::Color(48, 54, 68, 250), sf::Color(90, 100, 120));
    float x = l.header.left + 4.f;
    for (int c = 0; c < p.columnCount; ++c) {
        const float w = l.widths[static_cast<std::size_t>(c)];
        if (c < static_cast<int>(p.columnTitles.size()))
            drawText(p.columnTitles[static_cast<std::size_t>(c)], std::round(x + 4.f), std::round(l.header.top + 4.f),
                     11, sf::Color(190, 200, 220), nullptr);
        if (c == p.sortColumn)
            drawText(p.sortAscending ? "↑" : "↓", std::round(x + w - 16.f), std::round(l.header.top + 4.f), 11,
                     sf::Color(220, 200, 120), nullptr);
        if (c + 1 < p.columnCount)
            bar(target, x + w - 1.f, l.header.top + 1.f, 1.f, l.header.height - 2.f, sf::Color(70, 78, 96));
        x += w;
    }
    drawScrollBar(p.scrollBar, target);
    KivaDialogStyle style;
    style.okMode = false;
    // The same flag goes to hitDeleteButton, so the button looks enabled exactly when a press on
    // it is accepted.
    style.deleteEnabled = p.hasCurrentKey;
    drawDialogButtons(target, drawText, l.buttons, style);
    // Drawn last, so that the field's menu lies over the rest of the dialog.
    if (p.activeFilterColumn >= 0) drawTextFieldMenu(p.filterField, target, drawText, font);
}

// Draws the closed field that shows the chosen value. It keeps no state of its own, and the text
// field is made for this one call. The ellipsis at the right edge is drawn only while the field is
// enabled.
void drawRefPickerField(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                        const sf::FloatRect& rect, std::string_view valueText, bool enabled, bool active) {
    if (!drawText) return;
    rrect(target, rect, enabled ? sf::Color(42, 48, 60, 230) : sf::Color(35, 38, 45, 180),
          active ? sf::Color(140, 170, 220) : sf::Color(90, 100, 120));
    KivaTextField temp = initTextField();
    setTextFieldText(temp, std::string(valueText));
    temp.textColor = sf::Color(140, 150, 165);
    drawTextField(temp, target, rect, false, 12, font, drawText, 0.f, true, "", sf::Color::White);
    if (enabled) drawText("…", rect.left + rect.width - 18.f, rect.top + 4.f, 14, sf::Color(160, 175, 200), nullptr);
}

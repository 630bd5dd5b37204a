/*
 * Draws a table's header and the rows that reach into the body, and reports which pixels the
 * opaque row fills hide. Fills and lines gather in rectangle batches, texts in a clipped text
 * batch, and each batch is drawn at the end of the pass that filled it. drawTableRowFills and
 * opaqueTableRowAreas share rowFillOf and rowFillRect, so the reported areas match the drawn ones.
 * Row fills have to be drawn before row contents, which they would otherwise cover. The layout
 * merely points to its records, so a drawing call whose needed records are null does nothing.
 */
#include "widgets/table_view.hpp"

#include "widgets/clipped_text_batch.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/rect_batch.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/widget_clip.hpp"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to whole pixels, halves away from zero: 2.5 gives 3 and -2.5 gives -3.
float nearest(float v) { return v < 0.f ? -std::round(-v) : std::round(v); }

void fill(sf::RenderTarget& t, float x, float y, float w, float h, sf::Color c) {
    drawRect(t, {x, y, w, h}, c, sf::Color::Transparent);
}

// A column that has no width yet counts as 0 wide, so columnWidths may be shorter than columns.
float widthOf(const KivaTableDrawLayout& l, std::size_t j) {
    return j < l.columnWidths->size() ? (*l.columnWidths)[j] : 0.f;
}

// The lower bound of 1 keeps a negative font size from turning into a huge unsigned one.
unsigned textSize(const KivaTableDrawLayout& l) { return static_cast<unsigned>(std::max(l.style->fontSize, 1)); }

// Calls visit(row index, row top) for each row that reaches into the body.
template <class Visit>
void forEachShownRow(const KivaTableDrawLayout& l, const sf::FloatRect& body, float scrollY, Visit&& visit) {
    const float rowHeight = l.style->rowHeight;
    for (std::size_t i = 0; i < l.rows->size(); ++i) {
        // With rows of 22, body.top 100 and scrollY 50, rows 0 and 1 end at 72 and 94 and are
        // skipped; row 2, from 94 to 116, is the first one visited.
        const float y = nearest(static_cast<float>(i) * rowHeight + body.top - scrollY);
        if (body.top > y + rowHeight) continue;
        // Row tops only grow: nothing further down is shown.
        if (y > body.top + body.height) {
            // Without a positive height the tops do not grow, so a row below the body says nothing
            // about the rows after it.
            if (rowHeight > 0.f) return;
            continue;
        }
        visit(i, y);
    }
}

// Byte length of the character at i, read from its lead byte and cut off at end. A stray or
// invalid byte counts as 1, so a caller with i below end moves forward.
std::size_t charLen(const std::string_view s, std::size_t i, std::size_t end) {
    const unsigned char c = static_cast<unsigned char>(s[i]);
    std::size_t n = (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
    return std::min(n, end - i);
}

// Each text goes to the batch as the open clip shows it; what the batch
// cannot show the same way is drawn on its own. Without a batch font, the
// texts are drawn one by one.
KivaDrawTextFn textGatherer(KivaClippedTextBatch& batch, sf::RenderTarget& target, const KivaDrawTextFn& drawText) {
    // The returned function refers to the batch, the target and drawText without copying them, so
    // all three have to outlive it.
    if (!batch.font || !drawText) return drawText;
    return [&batch, &target, &drawText](std::string_view text, float x, float y, unsigned s, sf::Color colour,
                                        const char* fontName) {
        // A text with a font name of its own bypasses the batch, which is set up with a single
        // font.
        if (!fontName && addClippedText(batch, target, text, {x, y}, s, colour)) return;
        drawText(text, x, y, s, colour, fontName);
    };
}

// The width measureTextWidth gives a growing line, kept up a letter at a
// time for letters whose bytes decode alone as they do within the line
// (ASCII and two-byte letters); from any other letter on it measures afresh.
struct KivaLineWidth {
    const sf::Font* font;
    unsigned size;
    // Kept unrounded; rounding after every letter would let the error grow along the line.
    float sum = 0.f;
    // Once false it stays so for the rest of the line, as sum then lacks a letter.
    bool kept = true;

    // Call it for consecutive letters of one line: start stays at the line's first byte, and [end,
    // next) is the letter being added. The result is the width of [start, next).
    float add(std::string_view text, std::size_t start, std::size_t end, std::size_t next) {
        if (kept && font) {
            const auto c0 = static_cast<unsigned char>(text[end]);
            char32_t cp = 0;
            if (next - end == 1 && c0 < 0x80) {
                cp = c0;
            } else if (next - end == 2 && c0 >= 0xC2 && c0 < 0xE0 &&
                       (static_cast<unsigned char>(text[end + 1]) & 0xC0) == 0x80) {
                // Joins five bits of the lead byte with six of the second: D0 B8 gives (0x10 << 6)
                // | 0x38 = 0x438.
                cp = ((c0 & 0x1Fu) << 6) | (static_cast<unsigned char>(text[end + 1]) & 0x3Fu);
            } else {
                kept = false;
            }
            if (kept) {
                sum += font->getGlyph(cp, size, false, 0.f).advance;
                return std::round(std::max(sum, 0.f));
            }
        }
        // Also the way taken for every letter when there is no font, since there are no glyphs to
        // add up.
        return measureTextWidth(text.data() + start, next - start, size, font);
    }
};

}  // namespace

void drawTableHeaderFills(sf::RenderTarget& target, const KivaTableDrawLayout& l, const sf::FloatRect& header,
                          float scrollX) {
    if (!l.style || !l.columns || !l.columnWidths) return;
    KivaRectBatch batch;
    float x = header.left - scrollX;
    const std::size_t n = l.columns->size();
    for (std::size_t j = 0; j < n; ++j) {
        const float w = widthOf(l, j);
        // The line takes the column's last pixel; the last column has none.
        if (j + 1 < n) addBatchFill(batch, x + w - 1.f, header.top + 1.f, 1.f, header.height - 2.f, l.style->grid);
        x += w;
    }
    drawRectBatch(target, batch);
}

void drawTableHeaderTexts(sf::RenderTarget& target, const KivaTableDrawLayout& l, const sf::FloatRect& header,
                          float scrollX, const sf::Font* font, const KivaDrawTextFn& drawText,
                          const sf::Font* textFont) {
    if (!l.style || !l.columns || !l.columnWidths) return;
    const unsigned size = textSize(l);
    KivaClippedTextBatch batch{textFont, size};
    const KivaDrawTextFn put = textGatherer(batch, target, drawText);
    float x = header.left - scrollX;
    const std::size_t n = l.columns->size();
    for (std::size_t j = 0; j < n; ++j) {
        const float w = widthOf(l, j);
        const std::string& title = (*l.columns)[j].title;
        const bool sorted = static_cast<int>(j) == l.sortColumn;
        if (!title.empty() && drawText) {
            // A sorted column keeps room for its arrow: at a width of 100 its title may take 82,
            // otherwise 94. The lower bound of 4 keeps the width positive in very narrow columns.
            const float avail = std::max(sorted ? w - 18.f : w - 6.f, 4.f);
            std::string shown = title;
            // Without a font the width is not tested and the title goes out whole.
            if (font && measureTextWidth(shown, size, font) > avail)
                shown = fitTextWithEllipsis(shown, avail, size, font);
            put(shown, nearest(x + 4.f), nearest(header.top + 4.f), size, l.style->headerText, nullptr);
            if (sorted)
                put(l.sortDescending ? "↓" : "↑", nearest(x + w - 16.f), nearest(header.top + 4.f), size,
                    sf::Color(220, 200, 120), nullptr);
        }
        x += w;
    }
    // The gathered titles are drawn before the drop marker, so the marker lies over them.
    drawClippedTextBatch(target, batch);
    if (l.columnDropIndex >= 0) {
        // The index counts the columns left of the marker, and a larger one lands at the right
        // end. With widths 50 and 80 and index 1, the marker is centred 50 from the first column's
        // left edge.
        const std::size_t k = std::min(n, static_cast<std::size_t>(l.columnDropIndex));
        float mx = header.left - scrollX;
        for (std::size_t j = 0; j < k; ++j) mx += widthOf(l, j);
        fill(target, mx - 1.f, header.top, 2.f, header.height, sf::Color(220, 200, 120));
    }
}

namespace {

struct RowFill {
    sf::Color fill;
    sf::Color outline;
};

RowFill rowFillOf(const KivaTableDrawLayout& l, std::size_t i, int hoverRow) {
    const KivaUiTableStyle& st = *l.style;
    // The order of the tests sets the precedence: a group row keeps its look under the mouse, and
    // hover wins over selection.
    if ((*l.rows)[i].isGroup) return {st.groupBg, st.grid};
    const int ii = static_cast<int>(i);
    if (ii == hoverRow) return {st.hoverBg, sf::Color(90, 100, 120, 255)};
    if (ii == l.selectedRow) return {st.selectedBg, sf::Color(90, 100, 120, 255)};
    // The stripes go by the index among all rows, groups included, so they move with the rows
    // while scrolling.
    return {(i % 2 == 0) ? st.rowBg : st.rowAltBg, sf::Color(90, 100, 120, 80)};
}

sf::FloatRect rowFillRect(const KivaTableDrawLayout& l, const sf::FloatRect& body, float y, float scrollX,
                          float rowWidth) {
    // One less than the row height, which leaves a free pixel line between neighbouring rows. The
    // rectangle is not cut to the body; opaqueTableRowAreas does that for itself.
    return {body.left + 2.f - scrollX, y, rowWidth, l.style->rowHeight - 1.f};
}

}  // namespace

// Adds to out without clearing it. The areas hold for fills drawn with the same layout, body,
// scroll, width and hovered row.
void opaqueTableRowAreas(const KivaTableDrawLayout& l, const sf::FloatRect& body, float scrollY, float scrollX,
                         float rowWidth, int hoverRow, std::vector<sf::IntRect>& out) {
    if (!l.style || !l.rows) return;
    forEachShownRow(l, body, scrollY, [&](std::size_t i, float y) {
        // A fill that lets anything through hides nothing, so the row is left out.
        if (rowFillOf(l, i, hoverRow).fill.a != 255) return;
        const sf::FloatRect rr = rowFillRect(l, body, y, scrollX, rowWidth);
        // Only pixels wholly inside both the fill and the body's clip.
        const float left = std::ceil(std::max(rr.left, body.left));
        const float top = std::ceil(std::max(rr.top, body.top));
        // The near edges round up and the far ones down: a fill from 10.5 to 90.5 is reported as
        // 11 to 90.
        const float right = std::floor(std::min(rr.left + rr.width, body.left + body.width));
        const float bottom = std::floor(std::min(rr.top + rr.height, body.top + body.height));
        // A row scrolled out sideways leaves no width here and would otherwise give a negative
        // size.
        if (right > left && bottom > top)
            out.emplace_back(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
                             static_cast<int>(bottom - top));
    });
}

void drawTableRowFills(sf::RenderTarget& target, const KivaTableDrawLayout& l, const sf::FloatRect& body, float scrollY,
                       float scrollX, float rowWidth, int hoverRow) {
    if (!l.style || !l.rows || !l.columns || !l.columnWidths) return;
    const KivaUiTableStyle& st = *l.style;
    // Rows of whole pixels: no row's fill meets another row's outline or
    // lines, so the opaque fills can go first, unblended, and the rest after
    // them in their own order.
    const bool opaqueFirst = st.rowHeight >= 2.f && st.rowHeight == std::floor(st.rowHeight);
    KivaRectBatch opaque, batch;
    forEachShownRow(l, body, scrollY, [&](std::size_t i, float y) {
        const sf::FloatRect rr = rowFillRect(l, body, y, scrollX, rowWidth);
        const RowFill look = rowFillOf(l, i, hoverRow);
        if (opaqueFirst && look.fill.a == 255) {
            addBatchFill(opaque, rr.left, rr.top, rr.width, rr.height, look.fill);
            // The outline goes to the blended batch even here, because it can be translucent: the
            // striped rows' outline has an alpha of 80.
            addBatchRect(batch, rr, sf::Color::Transparent, look.outline);
        } else {
            addBatchRect(batch, rr, look.fill, look.outline);
        }
        // A group row has one label and no cells to part, so it gets no column lines.
        if ((*l.rows)[i].isGroup) return;
        float cx = rr.left;
        const std::size_t n = l.columns->size();
        for (std::size_t j = 0; j + 1 < n; ++j) {
            const float w = widthOf(l, j);
            // Stays inside the fill: in a row of 22 the line runs from y + 1 to y + 20, and the
            // fill ends at y + 21.
            addBatchFill(batch, cx + w - 1.f, y + 1.f, 1.f, st.rowHeight - 3.f, st.grid);
            cx += w;
        }
    });
    // BlendNone overwrites what lies beneath, which suits this batch because it holds nothing but
    // fills of alpha 255. Drawn second, it would wipe out the outlines and column lines.
    drawRectBatch(target, opaque, sf::BlendNone);
    drawRectBatch(target, batch);
}

void drawTableRowContents(sf::RenderTarget& target, const KivaTableDrawLayout& l, const sf::FloatRect& body,
                          float scrollY, float scrollX, float rowWidth, bool skipIcons, bool skipTexts,
                          const sf::Font* font, const KivaDrawTextFn& drawText, const KivaDrawIconFn& drawIcon,
                          const sf::Font* textFont) {
    if (!l.style || !l.rows || !l.columns || !l.columnWidths) return;
    const KivaUiTableStyle& st = *l.style;
    const unsigned size = textSize(l);
    const bool icons = !skipIcons && drawIcon;
    KivaClippedTextBatch batch{textFont, size};
    const KivaDrawTextFn cellText = textGatherer(batch, target, drawText);
    // Icons first, then texts: each pass keeps to one texture.
    for (const bool iconPass : {true, false}) {
        if (iconPass ? !icons : skipTexts) continue;
        forEachShownRow(l, body, scrollY, [&](std::size_t i, float y) {
            const KivaUiTableRow& row = (*l.rows)[i];
            // The same rectangle as rowFillRect gives, so the cells line up with the fills and
            // column lines; change the two together.
            const sf::FloatRect rr(body.left + 2.f - scrollX, y, rowWidth, st.rowHeight - 1.f);
            if (row.isGroup) {
                if (!iconPass && !row.groupLabel.empty() && drawText)
                    cellText(row.groupLabel, nearest(rr.left + 6.f), nearest(y + 2.f), size, st.headerText, nullptr);
                return;
            }
            float cx = rr.left;
            // A row may have fewer or more cells than there are columns; what has no counterpart
            // is not drawn.
            const std::size_t n = std::min(l.columns->size(), row.cells.size());
            for (std::size_t j = 0; j < n; ++j) {
                const float w = widthOf(l, j);
                const KivaUiTableCell& cell = row.cells[j];
                // With icons switched off this is false for every cell, so an icon cell shows its
                // text instead, if it has one.
                const bool isIcon = icons && cell.kind == KivaUiTableCellKind::icon && cell.itemIndex > 0;
                if (iconPass && isIcon) {
                    // The smaller side keeps the icon square: a row of 22 and a column of 60 give
                    // min(17, 56) = 17.
                    const float side = std::min(st.rowHeight - 5.f, w - 4.f);
                    drawIcon({cx + 2.f, y + 2.f, side, side}, cell.itemIndex);
                } else if (!iconPass && !isIcon && !cell.text.empty()) {
                    const sf::FloatRect cellRect(cx, y, w, st.rowHeight - 1.f);
                    const sf::FloatRect textRect(cx + 2.f, y, std::max(w - 4.f, 0.f), st.rowHeight - 1.f);
                    // The text has to be handed over while this clip is open, because the batch
                    // takes each text as the current clip shows it.
                    drawWidgetClipped(target, textRect, [&] {
                        drawTableCellText(l, textRect, cellRect, cell.text, cell.dimmed, font, cellText);
                    });
                }
                cx += w;
            }
        });
    }
    drawClippedTextBatch(target, batch);
}

// Wraps the text at blanks and draws whole lines until the cell's height or linesPerRow runs out.
// textRect gives the width for wrapping, cellRect the starting point and the lower limit.
void drawTableCellText(const KivaTableDrawLayout& l, const sf::FloatRect& textRect, const sf::FloatRect& cellRect,
                       std::string_view text, bool dimmed, const sf::Font* font, const KivaDrawTextFn& drawText) {
    if (!l.style || !drawText || text.empty()) return;
    const unsigned size = textSize(l);
    const float maxW = std::max(textRect.width - 4.f, 4.f);
    const float lineH = static_cast<float>(size) + 2.f;
    const float x = nearest(cellRect.left + 4.f);
    float y = nearest(cellRect.top + 2.f);
    // Half a pixel of slack on the cell's last line. With font size 12 and a cell 21 high at 0,
    // the limit is 20.5: a first line from 2 to 16 fits, a second one to 30 does not.
    const float limit = cellRect.top + cellRect.height - 1.f + 0.5f;
    const sf::Color colour = dimmed ? sf::Color(140, 145, 155) : l.style->text;
    const int maxLines = l.style->linesPerRow;
    if (y + lineH > limit) return;
    int lineCount = 0;
    std::size_t ps = 0;
    while (ps <= text.size()) {
        std::size_t pe = text.find('\n', ps);
        const bool lastParagraph = pe == std::string_view::npos;
        if (lastParagraph) pe = text.size();
        std::size_t start = ps;
        bool stop = false;
        while (start < pe) {
            if (y + lineH > limit) {
                stop = true;
                break;
            }
            // Grow the line a character at a time; the width grows by each
            // letter's advance, as measuring the whole line again would sum it.
            std::size_t end = start, lastBlankEnd = 0;
            // A fresh sum for each line, since the kept width covers a single line.
            KivaLineWidth grown{font, size};
            while (end < pe) {
                const std::size_t n = charLen(text, end, pe);
                const std::size_t next = end + n;
                const float w = grown.add(text, start, end, next);
                // The second test leaves at least one character on the line, so a column narrower
                // than a letter cannot stall the loop.
                if (w > maxW && end > start) {
                    // Goes back to the last blank; a word with no blank before it on the line is
                    // cut between characters.
                    if (lastBlankEnd > start) end = lastBlankEnd;
                    break;
                }
                // Remembers the place behind the blank, so the blank ends the upper line.
                if (n == 1 && (text[end] == ' ' || text[end] == '\t')) lastBlankEnd = next;
                end = next;
            }
            std::string line(text.substr(start, end - start));
            ++lineCount;
            // With a linesPerRow of 0 or less no line is the last, and the height alone sets the
            // limit.
            const bool isLast = maxLines > 0 && lineCount == maxLines;
            const bool moreFollows = end < pe || !lastParagraph;
            if (font) {
                // The last permitted line is marked as shortened even if it fits by itself,
                // because text after it is left out.
                if (isLast && moreFollows)
                    line = shortenWithEllipsis(line, maxW, size, font);
                else if (measureTextWidth(line, size, font) > maxW)
                    line = fitTextWithEllipsis(line, maxW, size, font);
            }
            drawText(line, x, y, size, colour, nullptr);
            y += lineH;
            if (isLast) return;
            // Blanks after the break are skipped, so the next line begins with a letter.
            start = end;
            while (start < pe && (text[start] == ' ' || text[start] == '\t')) ++start;
        }
        // A line break at the very end of the text opens no further line.
        if (stop || lastParagraph || pe + 1 >= text.size()) return;
        if (y + lineH > limit) return;
        // An empty paragraph takes no height, as the inner loop draws nothing for it: in "a\n\nb"
        // the b stands right below the a.
        ps = pe + 1;
    }
}

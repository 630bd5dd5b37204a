/*
 * Runs a drop-down list of text rows above or below a closed field, on state that the caller
 * holds. Opening copies the rows, picks the side and scrolls to the selection. After that the
 * list's rectangle and row boxes are not stored but worked out afresh from the anchor, the rows
 * and the scroll offset, so drawing and hit tests agree. Events and hit tests report a chosen row,
 * but neither close the list nor store the choice; that is left to the caller. While the list is
 * closed, stepListBoxSelection moves the selection instead.
 */
#include "widgets/list_box.hpp"

#include "widgets/dialog_frame.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/widget_clip.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>

namespace {

constexpr float kRow = 22.f;

float itemWidth(const KivaListBox& b, const std::string& t) {
    if (b.font) return measureTextWidth(t, 12, b.font);
    float w = 0.f;
    std::size_t i = 0;
    while (i < t.size()) {
        const unsigned char c = static_cast<unsigned char>(t[i]);
        std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        // A sequence cut off by the end of the string counts as one byte, so the walk cannot step
        // past the end.
        if (i + len > t.size()) len = 1;
        w += len == 1 ? 12.f * 0.55f : 12.f * 0.65f;
        i += len;
    }
    return w;
}

float listWidth(const KivaListBox& b) {
    float widest = 0.f;
    for (const auto& it : b.items) widest = std::max(widest, itemWidth(b, it));
    // The text starts 8 px in (2 of row inset, 6 inside the row), so the extra 20 leaves 12 px to
    // its right.
    return std::max({b.anchorRect.width, 1.f, widest + 20.f});
}

// Boxes are 20 px high on a 22 px pitch. With an offset of 22, row 3 starts 2 + 66 - 22 = 46 px
// below the list's top.
sf::FloatRect rowBox(const KivaListBox& b, const sf::FloatRect& list, int i) {
    return {list.left + 2.f, list.top + 2.f + static_cast<float>(i) * kRow - b.scroll.offset, list.width - 4.f, 20.f};
}

// Rows scrolled out of view still have boxes here, so callers first check that the point lies in
// listBoxRect. A point in the 2 px gap between two rows gives -1.
int rowAt(const KivaListBox& b, float x, float y) {
    const sf::FloatRect list = listBoxRect(b);
    for (int i = 0; i < static_cast<int>(b.items.size()); ++i)
        if (rowBox(b, list, i).contains(x, y)) return i;
    return -1;
}

}  // namespace

// The smallest of all rows, maxRows rows and the free room wins: ten rows, maxRows 6 and 100 px of
// room give min(224, 136, 100) = 100. Room never counts as less than 26, which is one row plus the
// 4 px of margin.
float listBoxHeight(const KivaListBox& b) {
    const float n = static_cast<float>(b.items.size());
    const float room =
        b.opensUpward ? b.anchorRect.top - 2.f : b.bottomLimit - (b.anchorRect.top + b.anchorRect.height + 2.f);
    return std::min({n * kRow + 4.f, static_cast<float>(b.maxRows) * kRow + 4.f, std::max(room, 26.f)});
}

sf::FloatRect listBoxRect(const KivaListBox& b) {
    const float h = listBoxHeight(b);
    const float y = b.opensUpward ? b.anchorRect.top - 2.f - h : b.anchorRect.top + b.anchorRect.height + 2.f;
    return {b.anchorRect.left, y, listWidth(b), h};
}

sf::FloatRect listBoxFullRect(const KivaListBox& b) {
    const sf::FloatRect a = b.anchorRect, l = listBoxRect(b);
    const float x0 = std::min(a.left, l.left), y0 = std::min(a.top, l.top);
    const float x1 = std::max(a.left + a.width, l.left + l.width), y1 = std::max(a.top + a.height, l.top + l.height);
    return {x0, y0, x1 - x0, y1 - y0};
}

void relayoutListBox(KivaListBox& b) {
    // The view leaves out the list's 4 px of margin, so content and view are both measured in
    // rows; the floor of 1 keeps the view positive.
    resizeScrollRange(b.scroll, static_cast<float>(b.items.size()) * kRow, std::max(listBoxHeight(b) - 4.f, 1.f));
}

// Moves the offset no further than needed to show the whole selected row. With a view of 110 and
// offset 0, row 7 spans 154 to 176, so the offset becomes 66.
void scrollListBoxToSelection(KivaListBox& b) {
    relayoutListBox(b);
    if (scrollRangeCanScroll(b.scroll) && b.selected >= 0) {
        const float top = static_cast<float>(b.selected) * kRow;
        if (b.scroll.offset > top)
            b.scroll.offset = top;
        else if (top + kRow > b.scroll.offset + b.scroll.view)
            b.scroll.offset = top + kRow - b.scroll.view;
        clampScrollRange(b.scroll);
    }
}

bool openListBox(KivaListBox& b, const sf::FloatRect& anchorRect, const std::vector<std::string>& items, int selected,
                 float bottomLimit, int maxRows) {
    b.anchorRect = anchorRect;
    b.maxRows = maxRows < 2 ? 1 : maxRows;
    b.bottomLimit = bottomLimit;
    b.items = items;
    b.scroll = KivaScrollRange{};
    const int count = static_cast<int>(b.items.size());
    // The count is tested first because std::clamp must not get an upper bound of -1, below its
    // lower one.
    b.selected = count > 0 ? std::clamp(selected, 0, count - 1) : 0;
    b.hover = b.selected;
    b.focused = true;
    b.open = count > 0;
    if (!b.open) {
        b.opensUpward = false;
        return false;
    }
    // The side is chosen from the wanted height, before any cut to the free room. A 24 px field at
    // 500 with a wanted height of 136 would end at 662, so a limit of 600 turns the list upward.
    // This must be set before the layout below, since listBoxHeight reads it.
    b.opensUpward = anchorRect.top + anchorRect.height + 2.f +
                        std::min(static_cast<float>(b.maxRows) * kRow + 4.f, static_cast<float>(count) * kRow + 4.f) >
                    bottomLimit;
    relayoutListBox(b);
    scrollListBoxToSelection(b);
    return true;
}

bool openListBox(KivaListBox& b, const sf::FloatRect& anchorRect, const char* const* items, int count, int selected,
                 float bottomLimit, int maxRows) {
    std::vector<std::string> copy;
    // A null entry becomes an empty row rather than being skipped, so row numbers still match the
    // caller's array. A null array gives no rows, and the list stays closed.
    for (int i = 0; items && i < count; ++i) copy.emplace_back(items[i] ? items[i] : "");
    return openListBox(b, anchorRect, copy, selected, bottomLimit, maxRows);
}

// Leaves `selected` and `focused` as they are, so stepListBoxSelection can carry on from the last
// row.
void closeListBox(KivaListBox& b) {
    b.open = false;
    b.items.clear();
    b.scroll = KivaScrollRange{};
    b.hover = -1;
}

KivaListBoxHit hitTestListBox(KivaListBox& b, float x, float y) {
    if (!b.open || b.items.empty()) return {0, -1};
    if (b.anchorRect.contains(x, y)) return {2, -1};
    if (!listBoxRect(b).contains(x, y)) return {1, -1};
    // Row boxes depend on the scroll offset, so the range is brought up to date before the row is
    // looked up.
    relayoutListBox(b);
    const int row = rowAt(b, x, y);
    if (row >= 0) return {4, row};
    return {3, -1};
}

void hoverListBox(KivaListBox& b, float x, float y) {
    if (b.open && listBoxRect(b).contains(x, y))
        b.hover = rowAt(b, x, y);
    else
        b.hover = -1;
}

bool scrollListBoxByWheel(KivaListBox& b, float delta, float x, float y) {
    if (!b.open || !listBoxRect(b).contains(x, y)) return false;
    relayoutListBox(b);
    return scrollRangeByWheel(b.scroll, delta, kRow);
}

bool stepIndexWrapped(int count, int index, int step, int& out) {
    if (count < 1 || step == 0) return false;
    // From no row a step down lands on the first row, a step up on the last.
    const int start = index < 0 ? (step > 0 ? -1 : 0) : std::min(index, count - 1);
    // In C++ the remainder of a negative number is negative, hence the added count: with 5 rows, a
    // step up from row 0 gives (-1 + 5) % 5 = 4.
    out = ((start + step) % count + count) % count;
    return true;
}

// Works on the closed, focused field, where `items` may already be cleared, so the caller passes
// the count. With a single row the step wraps onto itself and the result is false.
bool stepListBoxSelection(KivaListBox& b, int count, int step, int& index) {
    if (!b.focused || b.open || count <= 0 || step == 0) return false;
    int next = 0;
    if (!stepIndexWrapped(count, index, step, next)) return false;
    const bool changed = next != index;
    index = next;
    b.selected = next;
    return changed;
}

KivaListBoxHit handleListBoxEvent(KivaListBox& b, const KivaInputEvent& ev, float x, float y) {
    if (!b.open || b.items.empty()) return {0, -1};
    switch (ev.kind) {
        case KivaInputKind::MouseMoved:
            hoverListBox(b, x, y);
            return {3, -1};
        case KivaInputKind::MouseWheel:
            if (scrollListBoxByWheel(b, ev.wheelDelta, x, y)) return {3, -1};
            return {0, -1};
        case KivaInputKind::KeyPressed:
            // The hovered row wins over the selected one; `hover` is -1 once the pointer has left
            // the list.
            if (ev.key == sf::Keyboard::Enter) return {4, b.hover >= 0 ? b.hover : b.selected};
            if (ev.key == sf::Keyboard::Up || ev.key == sf::Keyboard::Down) {
                int next = b.selected;
                stepIndexWrapped(static_cast<int>(b.items.size()), b.selected, ev.key == sf::Keyboard::Up ? -1 : 1,
                                 next);
                b.selected = next;
                // Hover follows the keyboard, otherwise Enter would still pick the row last under
                // the pointer.
                b.hover = next;
                scrollListBoxToSelection(b);
                return {3, -1};
            }
            return {0, -1};
        default:
            return {0, -1};
    }
}

void drawListBoxPopup(KivaListBox& b, sf::RenderTarget& target, const KivaDrawTextFn& drawText) {
    if (!b.open || b.items.empty() || !drawText) return;
    relayoutListBox(b);
    const sf::FloatRect list = listBoxRect(b);
    drawRect(target, list, sf::Color(28, 32, 44, 252), sf::Color(120, 140, 180, 255));
    drawWidgetClipped(target, list, [&] {
        for (int i = 0; i < static_cast<int>(b.items.size()); ++i) {
            const sf::FloatRect r = rowBox(b, list, i);
            // Rows wholly outside the list are skipped; those partly inside are cut by the clip.
            if (r.top + r.height <= list.top || r.top >= list.top + list.height) continue;
            sf::Color fill = i == b.hover      ? sf::Color(70, 90, 130, 220)
                             : i == b.selected ? sf::Color(55, 68, 95, 220)
                                               : sf::Color(40, 46, 58, 240);
            drawRect(target, r, fill, sf::Color(90, 100, 120, 255));
            drawText(b.items[static_cast<std::size_t>(i)], r.left + 6.f, r.top + 4.f, 12, sf::Color(230, 235, 245, 255),
                     nullptr);
        }
    });
}

void drawComboBox(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                  const sf::FloatRect& rect, std::string_view value, bool enabled, bool highlighted) {
    if (!drawText) return;
    drawRect(target, rect, enabled ? sf::Color(42, 48, 60, 230) : sf::Color(35, 38, 45, 180),
             highlighted ? sf::Color(140, 170, 220, 255) : sf::Color(90, 100, 120, 255));
    KivaTextField temp = initTextField();
    setTextFieldText(temp, std::string(value));
    // The field is a throwaway built for this one call, so no text field state outlives it. The
    // arrow comes afterwards, to lie on top of it.
    drawTextField(temp, target, rect, false, 12, font, drawText, 0.f, false, "", sf::Color::White);
    if (enabled)
        drawText("▼", rect.left + rect.width - 18.f, rect.top + 5.f, 11, sf::Color(160, 175, 200, 255), nullptr);
}

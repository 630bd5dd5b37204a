/*
 * Runs a context menu whose rows can open submenus, each menu owning its open submenu, so closing
 * one destroys the chain below it. Layout turns the wanted position into a panel rectangle that
 * fits the area, and hit tests, scrolling and drawing all work from that rectangle. An event goes
 * to the submenu first when the pointer is over its panel, and a choice made there is copied up as
 * the menus close. The chosen id outlives the close so that the caller can read it. The font
 * arrives with drawing, so a menu is laid out again when first drawn with one.
 */
#include "widgets/popup_menu.hpp"

#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/widget_clip.hpp"
#include "widgets/widget_clock.hpp"
#include "widgets/widget_text.hpp"

#include <algorithm>
#include <cmath>

namespace {

// In nanoseconds, 2.5 seconds: how long a submenu stays open after the pointer has left both it
// and its owner row.
constexpr std::int64_t kSubmenuGraceNs = 2500000000LL;

// Copies field by field because the submenu is held by a unique_ptr. The copy gets no submenu, so
// its owner row and close timer are reset to match. A new field of the menu must be added here
// too, or copies will lack it.
void copyMenuFields(KivaPopupMenu& d, const KivaPopupMenu& s) {
    d.open = s.open;
    d.x = s.x;
    d.y = s.y;
    d.areaWidth = s.areaWidth;
    d.areaHeight = s.areaHeight;
    d.bounds = s.bounds;
    d.hasBounds = s.hasBounds;
    d.items = s.items;
    d.rowHeight = s.rowHeight;
    d.minWidth = s.minWidth;
    d.closeOnChoose = s.closeOnChoose;
    d.fillColor = s.fillColor;
    d.outlineColor = s.outlineColor;
    d.textColor = s.textColor;
    d.disabledTextColor = s.disabledTextColor;
    d.hoverColor = s.hoverColor;
    d.checkedColor = s.checkedColor;
    d.separatorColor = s.separatorColor;
    d.textSize = s.textSize;
    d.panelRect = s.panelRect;
    d.contentWidth = s.contentWidth;
    d.hoverIndex = s.hoverIndex;
    d.chosenIndex = s.chosenIndex;
    d.chosenId = s.chosenId;
    d.submenuOwner = -1;
    d.closeDeadline = s.closeDeadline;
    d.closeTimerArmed = false;
    d.font = s.font;
    d.scroll = s.scroll;
}

float labelWidth(const KivaPopupMenu& m, const std::string& label) {
    if (m.font) return measureTextWidth(label, m.textSize, m.font);
    // Per code point; a malformed lead byte counts as one byte.
    float w = 0.f;
    const float s = static_cast<float>(m.textSize);
    std::size_t i = 0;
    while (i < label.size()) {
        unsigned char c = static_cast<unsigned char>(label[i]);
        std::size_t len = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 1;
        if (i + len > label.size()) len = 1;
        // At size 12 an ASCII character counts 6.6 and any other 7.44.
        w += c < 0x80 ? s * 0.55f : s * 0.62f;
        i += len;
    }
    return w;
}

bool submenuOpen(const KivaPopupMenu& m) { return m.submenuOwner >= 0 && m.submenu && m.submenu->open; }

// The row's top in target coordinates. For a row scrolled out of view it lies outside the panel.
float rowTop(const KivaPopupMenu& m, int index) {
    return static_cast<float>(index) * m.rowHeight + m.panelRect.top - m.scroll.offset;
}

// Tells whether the pointer is on the owner row, on the submenu, or in the strip between the two
// panels at the owner row's height. In that zone the submenu is kept open without a countdown.
bool inCorridor(const KivaPopupMenu& m, float px, float py) {
    if (!submenuOpen(m)) return false;
    const KivaPopupMenu& sub = *m.submenu;
    const float top = rowTop(m, m.submenuOwner);
    const float bottom = top + m.rowHeight;
    if (px >= m.panelRect.left && px < m.panelRect.left + m.contentWidth && py >= top && py < bottom) return true;
    if (sub.panelRect.contains(px, py)) return true;
    if (py < top || py > bottom) return false;
    const float parentLeft = m.panelRect.left, parentRight = m.panelRect.left + m.panelRect.width;
    const float subLeft = sub.panelRect.left, subRight = sub.panelRect.left + sub.panelRect.width;
    // A submenu on the left ends 1 px inside its parent, as placeSubmenu sets it, hence the 1 px
    // tolerance; the line below mirrors this for the right side.
    if (subRight <= parentLeft + 1.f) return px >= subRight - 1.f && px <= parentLeft + 1.f;
    return px >= parentRight - 1.f && px <= subLeft + 1.f;
}

// Needs the submenu already laid out, since its width and height decide the place.
void placeSubmenu(KivaPopupMenu& m, int index) {
    KivaPopupMenu& sub = *m.submenu;
    const float width = sub.panelRect.width, height = sub.panelRect.height;
    const float area = static_cast<float>(m.areaWidth), areaH = static_cast<float>(m.areaHeight);
    const float rightLimit = m.hasBounds ? m.bounds.left + m.bounds.width : area;
    const float leftLimit = m.hasBounds ? m.bounds.left : 0.f;
    const float bottomLimit = m.hasBounds ? m.bounds.top + m.bounds.height : areaH;
    const float topLimit = m.hasBounds ? m.bounds.top : 0.f;
    float x = m.panelRect.left + m.panelRect.width - 1.f;
    // No room on the right puts the submenu on the left, again overlapping by 1 px. With a parent
    // at 1100, 120 wide, a 100 px submenu would end at 1319; in an area of 1280 it goes to 1001
    // instead.
    if (x + width > rightLimit + 0.5f || x + width > area + 0.5f) x = m.panelRect.left - width + 1.f;
    x = std::max(x, leftLimit);
    if (x + width > area) x = std::max(area - width, 0.f);
    float top = rowTop(m, index);
    // Slides the submenu up until its bottom fits, but not above the top limit.
    if (top + height > bottomLimit) top = std::max(bottomLimit - height, topLimit);
    top = std::max(top, topLimit);
    if (top + height > areaH) top = std::max(areaH - height, 0.f);
    // The wanted position is stored along with the rectangle because layoutPopupMenu starts from x
    // and y; without it, the next layout would move the submenu away.
    sub.x = x;
    sub.y = top;
    sub.panelRect.left = x;
    sub.panelRect.top = top;
}

void openSubmenu(KivaPopupMenu& m, int index) {
    // Hovering the owner row again must not rebuild the submenu, which would lose its hover and
    // scroll; it is just placed anew, as the parent may have scrolled.
    if (submenuOpen(m) && m.submenuOwner == index) {
        placeSubmenu(m, index);
        return;
    }
    if (!m.submenu) m.submenu = std::make_unique<KivaPopupMenu>();
    closePopupSubmenu(*m.submenu);
    // The copy hands down the parent's look, area and bounds. Position 0, 0 is a placeholder: the
    // first layout is needed for the size, and placeSubmenu then sets the real place.
    KivaPopupMenu r = m;
    r.x = 0.f;
    r.y = 0.f;
    r.items = m.items[static_cast<std::size_t>(index)].children;
    r.minWidth = 0.f;
    r.closeOnChoose = true;
    openPopupMenu(*m.submenu, std::move(r));
    // openPopupMenu clears the font, so it is put back and the labels measured again before the
    // width is used for placing.
    if (m.font) {
        m.submenu->font = m.font;
        layoutPopupMenu(*m.submenu);
    }
    m.submenuOwner = index;
    m.closeTimerArmed = false;
    placeSubmenu(m, index);
}

void hoverPlain(KivaPopupMenu& m, float px, float py) {
    m.hoverIndex = popupMenuRowAt(m, px, py);
    // A disabled row is still highlighted, but its submenu does not open.
    if (m.hoverIndex >= 0 && !m.items[static_cast<std::size_t>(m.hoverIndex)].children.empty() &&
        m.items[static_cast<std::size_t>(m.hoverIndex)].enabled)
        openSubmenu(m, m.hoverIndex);
}

// While a submenu is open, another row of this menu replaces it at once, the corridor keeps it,
// and anywhere else starts the countdown. Leaving at 10 s sets the deadline to 12.5 s, and a
// return to the corridor at 11 s cancels it. The deadline is checked when this runs, not by a
// timer of its own.
void updateHover(KivaPopupMenu& m, float px, float py) {
    if (submenuOpen(m)) {
        const int row = popupMenuRowAt(m, px, py);
        if (row >= 0 && row != m.submenuOwner) {
            closePopupSubmenu(m);
            hoverPlain(m, px, py);
            return;
        }
        if (inCorridor(m, px, py)) {
            m.closeTimerArmed = false;
            m.hoverIndex = m.submenuOwner;
            return;
        }
        const std::int64_t now = widgetNowNs();
        if (!m.closeTimerArmed) {
            m.closeTimerArmed = true;
            m.closeDeadline = now + kSubmenuGraceNs;
            // The highlight stays on the owner row during the countdown, to show which row the
            // submenu belongs to.
            m.hoverIndex = m.submenuOwner;
            return;
        }
        if (now < m.closeDeadline) {
            m.hoverIndex = m.submenuOwner;
            return;
        }
        closePopupSubmenu(m);
    }
    hoverPlain(m, px, py);
}

}  // namespace

KivaPopupMenu::KivaPopupMenu(const KivaPopupMenu& other) { copyMenuFields(*this, other); }

KivaPopupMenu& KivaPopupMenu::operator=(const KivaPopupMenu& other) {
    // Without this test, assigning a menu to itself would close its submenu.
    if (this != &other) {
        closePopupSubmenu(*this);
        copyMenuFields(*this, other);
    }
    return *this;
}

// Sets the panel from the wanted position, the labels and the area. It must run again after a
// change of rows, font or position, because hit tests and drawing read the stored result.
void layoutPopupMenu(KivaPopupMenu& m) {
    bool anyChecked = false;
    for (const auto& it : m.items) anyChecked = anyChecked || it.checked;
    const float checkCol = anyChecked ? 16.f : 0.f;
    m.contentWidth = m.minWidth;
    for (const auto& it : m.items) {
        if (it.label.empty()) continue;
        // 16 is the side padding and 14 the room for the arrow. A 60 px label with children, in a
        // menu with a checked row, needs 60 + 16 + 16 + 14 = 106.
        float w = labelWidth(m, it.label) + 16.f + checkCol + (it.children.empty() ? 0.f : 14.f);
        m.contentWidth = std::max(m.contentWidth, w);
    }
    const float areaW = static_cast<float>(m.areaWidth), areaH = static_cast<float>(m.areaHeight);
    float avail = m.hasBounds ? std::min(m.bounds.height, areaH) : areaH;
    // At least one row stays visible, however small the area.
    avail = std::max(avail, m.rowHeight);
    // At most twelve rows show at once and the rest scroll: 20 rows of 22 px make a panel of 264,
    // not 440.
    const float height = std::min({static_cast<float>(m.items.size()) * m.rowHeight, 12.f * m.rowHeight, avail});
    const float width = m.contentWidth;
    float x = m.x, y = m.y;
    if (x + width > areaW) x = std::max(areaW - width, 0.f);
    if (m.hasBounds) {
        const float bl = m.bounds.left, bt = m.bounds.top;
        const float br = bl + m.bounds.width, bb = bt + m.bounds.height;
        if (x + width > br) x = std::max(br - width, bl);
        // Within bounds the menu first flips above the wanted point: at y 500, 200 px high, with a
        // bottom of 600, it moves to 300. The next two lines then hold it inside the bounds.
        // Without bounds it slides up just far enough instead.
        if (y + height > bb) y = y - height;
        y = std::max(y, bt);
        if (y + height > bb) y = std::max(bb - height, bt);
        // The left limit comes last, so a panel wider than the bounds keeps its left edge visible.
        x = std::max(x, bl);
    } else {
        if (y + height > areaH) y = std::max(areaH - height, 0.f);
        x = std::max(x, 0.f);
        y = std::max(y, 0.f);
    }
    m.panelRect = {x, y, width, height};
    m.scroll.content = static_cast<float>(m.items.size()) * m.rowHeight;
    m.scroll.view = height;
    // A shorter content or a taller view can leave the old offset past the end.
    clampScrollRange(m.scroll);
}

void openPopupMenu(KivaPopupMenu& m, KivaPopupMenu r) {
    if (r.items.empty()) {
        closePopupMenu(m);
        return;
    }
    // The request is a separate value, so it may be built from this very menu. The move also
    // brings along the request's state, which the lines below reset.
    m = std::move(r);
    closePopupSubmenu(m);
    m.hoverIndex = -1;
    m.chosenIndex = -1;
    m.chosenId = -1;
    // With no font stored, the next draw that has one measures the labels and lays the menu out
    // again.
    m.font = nullptr;
    m.scroll = KivaScrollRange{};
    m.open = true;
    layoutPopupMenu(m);
}

void closePopupSubmenu(KivaPopupMenu& m) {
    m.submenu.reset();
    m.submenuOwner = -1;
    m.closeTimerArmed = false;
}

// Keeps `chosenId` and `chosenIndex`, which the caller, or a parent menu, reads after the close.
// Opening resets them.
void closePopupMenu(KivaPopupMenu& m) {
    closePopupSubmenu(m);
    m.open = false;
    m.hoverIndex = -1;
    m.font = nullptr;
    m.panelRect = {};
    m.scroll = KivaScrollRange{};
}

int popupMenuRowAt(const KivaPopupMenu& m, float x, float y) {
    if (!m.panelRect.contains(x, y) || m.rowHeight <= 0.f) return -1;
    // With the panel at 100, an offset of 44 and rows of 22, a point at 130 gives 74 / 22 = 3.36,
    // so row 3. The check above keeps the division away from a zero row height.
    const int row = static_cast<int>(std::floor((y - m.panelRect.top + m.scroll.offset) / m.rowHeight));
    if (row < 0 || row >= static_cast<int>(m.items.size())) return -1;
    return row;
}

// The union of the panel and, by recursion, the open submenus below it.
sf::FloatRect popupMenuBounds(const KivaPopupMenu& m) {
    sf::FloatRect r = m.panelRect;
    if (submenuOpen(m)) {
        const sf::FloatRect s = popupMenuBounds(*m.submenu);
        const float l = std::min(r.left, s.left), t = std::min(r.top, s.top);
        const float rr = std::max(r.left + r.width, s.left + s.width), b = std::max(r.top + r.height, s.top + s.height);
        r = {l, t, rr - l, b - t};
    }
    return r;
}

// Stops at the first and last row instead of wrapping. From no row, a step down starts at the
// first and a step up at the last. Disabled rows are not skipped; activating one does nothing.
void movePopupMenuHover(KivaPopupMenu& m, int step) {
    const int n = static_cast<int>(m.items.size());
    if (n == 0) return;
    if (m.hoverIndex < 0)
        m.hoverIndex = step < 0 ? n - 1 : 0;
    else
        m.hoverIndex = std::clamp(m.hoverIndex + step, 0, n - 1);
    const float top = static_cast<float>(m.hoverIndex) * m.rowHeight;
    const float bottom = top + m.rowHeight;
    if (top < m.scroll.offset) m.scroll.offset = top;
    // Scrolls just far enough to show the whole row: in a view of 264, row 12 ends at 286, so the
    // offset becomes 22.
    if (bottom > m.scroll.offset + m.scroll.view) m.scroll.offset = bottom - m.scroll.view;
    clampScrollRange(m.scroll);
}

// An index of -1, meaning no row, and a disabled row are ignored, and the menu stays open. A row
// with children opens its submenu and records no choice.
void activatePopupMenuItem(KivaPopupMenu& m, int index) {
    if (index < 0 || index >= static_cast<int>(m.items.size())) return;
    const KivaPopupMenuItem& item = m.items[static_cast<std::size_t>(index)];
    if (!item.enabled) return;
    if (!item.children.empty()) {
        openSubmenu(m, index);
        return;
    }
    m.chosenIndex = index;
    m.chosenId = item.id;
    if (m.closeOnChoose) closePopupMenu(m);
}

// Returns false when the menu is closed or when a press outside closes it, so the caller can pass
// that press on; other events are taken.
bool handlePopupMenuEvent(KivaPopupMenu& m, const KivaInputEvent& ev, float mx, float my) {
    if (!m.open) return false;
    if (submenuOpen(m) && m.submenu->panelRect.contains(mx, my)) {
        const bool used = handlePopupMenuEvent(*m.submenu, ev, mx, my);
        // A submenu that has closed on a choice still exists here with its id. The id must be
        // copied first, because closing this menu destroys the submenu. Ids in submenus must be 0
        // or more, since a negative one reads as no choice.
        if (m.submenu && m.submenu->chosenId >= 0) {
            m.chosenId = m.submenu->chosenId;
            m.chosenIndex = m.submenuOwner;
            closePopupMenu(m);
        } else {
            m.hoverIndex = m.submenuOwner;
            m.closeTimerArmed = false;
        }
        return used;
    }
    switch (ev.kind) {
        case KivaInputKind::MouseMoved:
            updateHover(m, mx, my);
            return true;
        case KivaInputKind::MouseWheel:
            if (m.panelRect.contains(mx, my) && m.scroll.content > m.scroll.view) {
                m.scroll.offset -= ev.wheelDelta * m.rowHeight;
                clampScrollRange(m.scroll);
                // Scrolling puts another row under a pointer that has not moved, so the hover is
                // worked out again.
                updateHover(m, mx, my);
            }
            return true;
        case KivaInputKind::KeyPressed:
            if (ev.key == sf::Keyboard::Escape) {
                // Escape closes one level at a time: the submenu first, then the menu.
                if (submenuOpen(m))
                    closePopupSubmenu(m);
                else
                    closePopupMenu(m);
            } else if (ev.key == sf::Keyboard::Enter) {
                activatePopupMenuItem(m, m.hoverIndex);
            } else if (ev.key == sf::Keyboard::Up) {
                movePopupMenuHover(m, -1);
            } else if (ev.key == sf::Keyboard::Down) {
                movePopupMenuHover(m, 1);
            }
            return true;
        case KivaInputKind::MouseButtonPressed: {
            if (ev.button != sf::Mouse::Left && ev.button != sf::Mouse::Right) return true;
            if (!m.panelRect.contains(mx, my)) {
                // A press beside the panel does not close the menu while the pointer is in the
                // corridor or the countdown still runs.
                if (submenuOpen(m) && (inCorridor(m, mx, my) || (m.closeTimerArmed && widgetNowNs() < m.closeDeadline)))
                    return true;
                closePopupMenu(m);
                return false;
            }
            const int row = popupMenuRowAt(m, mx, my);
            if (row >= 0)
                activatePopupMenuItem(m, row);
            else if (m.closeOnChoose)
                closePopupMenu(m);
            return true;
        }
        default:
            return true;
    }
}

void drawPopupMenu(KivaPopupMenu& m, sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font) {
    if (!m.open || m.items.empty()) return;
    if (font && font != m.font) {
        m.font = font;
        layoutPopupMenu(m);
        // The new font may have changed the panel's width, so the submenu is moved to the new
        // edge.
        if (submenuOpen(m)) placeSubmenu(m, m.submenuOwner);
    }
    drawOutlinedRect(target, m.panelRect, m.fillColor, m.outlineColor);
    bool anyChecked = false;
    for (const auto& it : m.items) anyChecked = anyChecked || it.checked;
    // Must match the column width in layoutPopupMenu, or labels would no longer fit the measured
    // width.
    const float checkCol = anyChecked ? 16.f : 0.f;
    drawWidgetClipped(target, m.panelRect, [&] {
        const float px = m.panelRect.left;
        for (std::size_t i = 0; i < m.items.size(); ++i) {
            const float top = rowTop(m, static_cast<int>(i));
            if (top + m.rowHeight <= m.panelRect.top || top >= m.panelRect.top + m.panelRect.height) continue;
            const KivaPopupMenuItem& it = m.items[i];
            if (it.separatorAbove) {
                drawRect(target, {px, top, m.panelRect.width, 1.f}, m.separatorColor, sf::Color::Transparent);
            }
            const bool hovered = static_cast<int>(i) == m.hoverIndex;
            if (hovered || it.checked) {
                drawRect(target, {px, top, m.contentWidth, m.rowHeight}, hovered ? m.hoverColor : m.checkedColor,
                         sf::Color::Transparent);
            }
            const sf::Color c = it.enabled ? m.textColor : m.disabledTextColor;
            if (anyChecked && it.checked)
                drawCallbackText(target, drawText, font, "✓", px + 3.f, top + 4.f, m.textSize, c);
            drawCallbackText(target, drawText, font, it.label, px + checkCol + 8.f, top + 4.f, m.textSize, c);
            if (!it.children.empty())
                drawCallbackText(target, drawText, font, "▶", px + m.panelRect.width - 14.f, top + 4.f, m.textSize, c);
        }
    });
    // Drawn last and outside the parent's clip, so the submenu is not cut off and lies over the 1
    // px overlap.
    if (submenuOpen(m)) drawPopupMenu(*m.submenu, target, drawText, font);
}

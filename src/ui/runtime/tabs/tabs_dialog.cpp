/*
 * Runs a modal list editor for the pages of one tab host: it computes the geometry, draws it and
 * turns input into changes of a copied zone. openTabsDialog fills the copy and a text field per
 * page and language; handleTabsDialogEvent and drawTabsDialog then derive the same layout from the
 * screen, scroll offset and language count, so drawing and hit tests agree. Page changes go
 * straight into editedZone.tab_pages, while typed titles stay in titleRows until synced or merged
 * by buildEditedTabHostZone. The two vectors run in parallel, so an insert, removal or swap must
 * touch both at the same index.
 */
#include "ui/runtime/tabs/tabs_dialog.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>

#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "ui/runtime/tabs/tab_shapes.hpp"
#include "ui/runtime/tabs/tab_state.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/widget_clip.hpp"

namespace {

constexpr unsigned kTitleSize = 14;
// Picker key for the page's own area; a picked key is told from a window's system name by this
// value alone.
constexpr const char* kOwnKey = "@own";

const sf::Color kButtonFill(48, 58, 74);
const sf::Color kButtonOutline(90, 100, 120);
const sf::Color kButtonText(220, 225, 235);
const sf::Color kDimText(160, 170, 185);
const sf::Color kMark(220, 228, 238);
const sf::Color kMarkOn(230, 120, 110);

sf::FloatRect rounded(const sf::FloatRect& r) {
    return {std::round(r.left), std::round(r.top), std::round(r.width), std::round(r.height)};
}

int pageCount(const KivaUiTabsDialog& d) { return static_cast<int>(d.editedZone.tab_pages.size()); }

int languageCount(const KivaUiTabsDialog& d) { return static_cast<int>(d.languages.size()); }

// Rows only partly inside the list count as visible, so they are still drawn and pressed. The test
// takes the whole pitch, not the row's height: with the list top at 88 and a pitch of 112, a row
// at -24 still passes and one at -25 does not.
bool rowVisible(const KivaUiTabsDialogLayout& l, const KivaUiTabPageRowLayout& r) {
    return r.row.top + l.pitch >= l.list.top && r.row.top <= l.list.top + l.list.height;
}

KivaUiTabPageRowLayout rowOf(const KivaUiTabsDialog& d, const KivaUiTabsDialogLayout& l, int i) {
    const bool windowPage = !d.editedZone.tab_pages[static_cast<std::size_t>(i)].inline_page;
    return tabPageRowLayout(l, i, d.listScrollBar.offset, languageCount(d), windowPage);
}

// Null when nothing is focused (-1) or when the indices no longer fit titleRows. The pointer leads
// into the titleRows vectors, so inserting or removing a page can leave it dangling; fetch it anew
// for each event.
KivaTextField* focusedField(KivaUiTabsDialog& d) {
    if (d.focusRow < 0 || d.focusRow >= static_cast<int>(d.titleRows.size())) return nullptr;
    auto& row = d.titleRows[static_cast<std::size_t>(d.focusRow)];
    if (d.focusLanguage < 0 || d.focusLanguage >= static_cast<int>(row.size())) return nullptr;
    return &row[static_cast<std::size_t>(d.focusLanguage)];
}

// Call it only after focusedField returned a field: rowOf indexes tab_pages with focusRow
// unchecked. Only the language index is guarded, giving an empty rectangle.
sf::FloatRect focusedFieldRect(const KivaUiTabsDialog& d, const KivaUiTabsDialogLayout& l) {
    const auto r = rowOf(d, l, d.focusRow);
    const auto j = static_cast<std::size_t>(d.focusLanguage);
    return j < r.titles.size() ? r.titles[j] : sf::FloatRect{};
}

void clearFocus(KivaUiTabsDialog& d) {
    d.focusRow = -1;
    d.focusLanguage = -1;
}

void configureList(KivaUiTabsDialog& d, const KivaUiTabsDialogLayout& l) {
    configureScrollBar(d.listScrollBar, false, l.scrollTrack, static_cast<float>(pageCount(d)) * l.pitch,
                       l.list.height);
}

// The row number in this list doubles as the enum value: openListBox gets the page's fit cast to
// int as the selected row, and chooseFit hands the row back to setTabPageFit. A new fit needs the
// bound raised and a case in tabPageFitName, or it appears under the proportional name.
std::vector<std::string> fitNames() {
    std::vector<std::string> names;
    for (int f = 0; f <= 4; ++f) names.push_back(tabPageFitName(static_cast<KivaUiTabPageFit>(f)));
    return names;
}

void openWindowPicker(KivaUiTabsDialog& d, int page, const sf::FloatRect& screen,
                      const std::vector<KivaUiWindowDefinition>& windows, std::string_view editedWindowName) {
    const KivaUiTabPage& p = d.editedZone.tab_pages[static_cast<std::size_t>(page)];
    // Held in a local because the request is given only the c_str pointer, which must stay valid
    // until openRefPicker has returned.
    const std::string title = tr("ui.editor.tabs.window", "Окно вкладки");
    KivaRefPickerRequest request;
    request.title = title.c_str();
    request.columnTitles = {tr("ui.ref_picker.col.system_name", "system_name"),
                            tr("ui.ref_picker.col.display_name", "display_name")};
    request.rows = tabWindowPickerRows(windows, editedWindowName);
    const std::string current = p.inline_page ? std::string(kOwnKey) : p.window;
    request.currentKey = current;
    // Remembered because the choice arrives in a later event, where finishWindowPicker needs to
    // know which page it is for.
    d.pickerPage = page;
    openRefPicker(d.windowPicker, screen, request);
}

// Applies the closed picker's result to the page in pickerPage. Result 1 takes the chosen key,
// result 2 turns the page into its own area, and other results leave it unchanged. Turning to the
// own area keeps p.window, so the old name is still there for the comparison below if a window is
// chosen later.
void finishWindowPicker(KivaUiTabsDialog& d) {
    if (d.pickerPage < 0 || d.pickerPage >= pageCount(d)) return;
    KivaUiTabPage& p = d.editedZone.tab_pages[static_cast<std::size_t>(d.pickerPage)];
    if (d.windowPicker.result == 1) {
        if (d.windowPicker.resultKey == kOwnKey) {
            p.inline_page = true;
            return;
        }
        // Compare before p.window is overwritten. A page on window a with fit stretch goes to
        // proportional when b is picked, but keeps stretch when a is picked again.
        if (d.windowPicker.resultKey != p.window) p.fit = KivaUiTabPageFit::proportional;
        p.window = d.windowPicker.resultKey;
        p.inline_page = false;
    } else if (d.windowPicker.result == 2) {
        p.inline_page = true;
    }
}

void chooseFit(KivaUiTabsDialog& d, int row) {
    setTabPageFit(d.editedZone.tab_pages, d.fitPage, row);
    closeListBox(d.fitList);
}

// The titles are synced first, then both vectors swap the same two indices so each page keeps its
// own fields. Both indices must be valid for tab_pages; only titleRows is checked.
void swapPages(KivaUiTabsDialog& d, int a, int b) {
    syncTabTitlesFromFields(d);
    std::swap(d.editedZone.tab_pages[static_cast<std::size_t>(a)], d.editedZone.tab_pages[static_cast<std::size_t>(b)]);
    if (a < static_cast<int>(d.titleRows.size()) && b < static_cast<int>(d.titleRows.size()))
        std::swap(d.titleRows[static_cast<std::size_t>(a)], d.titleRows[static_cast<std::size_t>(b)]);
}

// Handles a press inside row i, trying the controls in turn and returning at the first hit. The
// page becomes the preview's active tab before anything else, so a press on an empty part of the
// row also selects it.
void pressRow(KivaUiTabsDialog& d, KivaUiTabStates& tabStates, const KivaUiTabPageRowLayout& r, int i, float px,
              float py, const sf::FloatRect& screen, const sf::Font* font,
              const std::vector<KivaUiWindowDefinition>& windows, std::string_view editedWindowName,
              std::string_view previewWindowKey, std::string_view hostZoneName) {
    setActiveTab(tabStates, previewWindowKey, hostZoneName, i);
    const int count = pageCount(d);
    auto& pages = d.editedZone.tab_pages;
    if (r.moveUp.contains(px, py)) {
        if (i > 0) swapPages(d, i, i - 1);
        return;
    }
    if (r.moveDown.contains(px, py)) {
        if (i < count - 1) swapPages(d, i, i + 1);
        return;
    }
    if (r.remove.contains(px, py)) {
        // Erase at the same index in both vectors, or the titles below would slide onto the wrong
        // pages. Focus is dropped as its row index might now name another page's field.
        pages.erase(pages.begin() + i);
        if (i < static_cast<int>(d.titleRows.size())) d.titleRows.erase(d.titleRows.begin() + i);
        clearFocus(d);
        return;
    }
    if (r.insertAfter.contains(px, py)) {
        insertTabPage(d, i + 1);
        return;
    }
    // Taken only now: the branches above that insert or erase pages, which could invalidate a
    // reference into the vector, have already returned.
    KivaUiTabPage& page = pages[static_cast<std::size_t>(i)];
    if (r.windowPage && r.closeToggle.contains(px, py)) {
        page.hide_close = !page.hide_close;
        clearFocus(d);
        return;
    }
    if (r.windowPage && r.graphicToggle.contains(px, py)) {
        page.hide_graphic = !page.hide_graphic;
        clearFocus(d);
        return;
    }
    if (r.windowField.contains(px, py)) {
        clearFocus(d);
        openWindowPicker(d, i, screen, windows, editedWindowName);
        return;
    }
    if (r.windowPage && r.fitField.contains(px, py)) {
        d.fitFont = font;
        d.fitPage = i;
        openListBox(d.fitList, r.fitField, fitNames(), static_cast<int>(page.fit), screen.top + screen.height, 5);
        d.fitList.font = font;
        clearFocus(d);
        return;
    }
    if (i >= static_cast<int>(d.titleRows.size())) return;
    auto& fields = d.titleRows[static_cast<std::size_t>(i)];
    for (std::size_t j = 0; j < fields.size() && j < r.titles.size(); ++j) {
        const sf::FloatRect& f = r.titles[j];
        if (!f.contains(px, py)) continue;
        d.focusRow = i;
        d.focusLanguage = static_cast<int>(j);
        pressTextFieldAt(fields[j], px - f.left, py - f.top, f.width, f.height, kTitleSize, font);
        return;
    }
}

// The scroll bar and the fixed buttons are tested before the rows, because a half-scrolled row's
// rectangle can reach past the list and lie under them. A press that hits nothing drops the focus
// but is still consumed, which keeps the dialog modal.
int handlePress(KivaUiTabsDialog& d, KivaUiTabStates& tabStates, const KivaUiTabsDialogLayout& l, float px, float py,
                const sf::FloatRect& screen, const sf::Font* font, const std::vector<KivaUiWindowDefinition>& windows,
                std::string_view editedWindowName, std::string_view previewWindowKey, std::string_view hostZoneName) {
    if (pressScrollBar(d.listScrollBar, px, py)) return 1;
    if (l.save.contains(px, py)) {
        d.open = false;
        return 2;
    }
    if (l.cancel.contains(px, py)) {
        d.open = false;
        return 3;
    }
    if (l.newFirst.contains(px, py)) {
        insertTabPage(d, 0);
        return 1;
    }
    if (l.newLast.contains(px, py)) {
        insertTabPage(d, pageCount(d));
        return 1;
    }
    for (int i = 0; i < pageCount(d); ++i) {
        const auto r = rowOf(d, l, i);
        if (!rowVisible(l, r) || !r.row.contains(px, py)) continue;
        pressRow(d, tabStates, r, i, px, py, screen, font, windows, editedWindowName, previewWindowKey, hostZoneName);
        return 1;
    }
    clearFocus(d);
    return 1;
}

void drawButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& r,
                std::string_view label) {
    drawBox(target, r, kButtonFill, kButtonOutline);
    if (drawText) drawText(label, r.left + 6.f, r.top + 3.f, 13, kButtonText, nullptr);
}

void drawLine(sf::RenderTarget& target, float x1, float y1, float x2, float y2, sf::Color colour) {
    const sf::Vector2f points[2] = {{x1, y1}, {x2, y2}};
    drawPolyline(target, points, 2, colour, false);
}

void drawToggle(sf::RenderTarget& target, const sf::FloatRect& r, bool on) {
    drawBox(target, r, on ? sf::Color(72, 90, 122) : kButtonFill,
            on ? sf::Color(186, 206, 232) : sf::Color(110, 122, 140));
}

void drawTabPageList(KivaUiTabsDialog& d, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                     const KivaUiTabsDialogLayout& l, const sf::Font* font) {
    if (pageCount(d) == 0) {
        if (drawText)
            drawText(tr("ui.editor.tabs.empty", "Вкладок нет. Добавьте в начало или в конец."), l.list.left + 12.f,
                     l.list.top + 12.f, 13, kDimText, nullptr);
        return;
    }
    for (int i = 0; i < pageCount(d); ++i) {
        const auto r = rowOf(d, l, i);
        if (!rowVisible(l, r)) continue;
        const KivaUiTabPage& page = d.editedZone.tab_pages[static_cast<std::size_t>(i)];
        drawBox(target, r.row, sf::Color(36, 42, 54), sf::Color(70, 80, 96));
        if (i > 0) drawButton(target, drawText, r.moveUp, "^");
        drawButton(target, drawText, r.remove, "x");
        if (i < pageCount(d) - 1) drawButton(target, drawText, r.moveDown, "v");
        if (i < static_cast<int>(d.titleRows.size())) {
            auto& fields = d.titleRows[static_cast<std::size_t>(i)];
            for (std::size_t j = 0; j < fields.size() && j < r.titles.size(); ++j) {
                const sf::FloatRect& f = r.titles[j];
                if (drawText && j < d.languages.size())
                    drawText(d.languages[j].code, f.left - 34.f, f.top + 4.f, 12, kDimText, nullptr);
                const bool focused = d.focusRow == i && d.focusLanguage == static_cast<int>(j);
                drawTextField(fields[j], target, f, focused, kTitleSize, font, drawText, 0.f, true, {},
                              sf::Color::Transparent);
            }
        }
        // A linked page shows the window's system name; a page that has neither its own area nor a
        // window yet shows a placeholder.
        const std::string windowText = page.inline_page      ? tr("ui.editor.tabs.own_area", "Своя область")
                                       : page.window.empty() ? tr("ui.editor.tabs.window", "Окно")
                                                             : page.window;
        drawBox(target, r.windowField, sf::Color(36, 42, 54), sf::Color(80, 90, 110));
        if (drawText)
            drawWidgetClipped(target, r.windowField, [&] {
                drawText(windowText, r.windowField.left + 4.f, r.windowField.top + 3.f, 13, kButtonText, nullptr);
            });
        if (r.windowPage) {
            const sf::FloatRect& c = r.closeToggle;
            drawToggle(target, c, page.hide_close);
            const sf::Color x = page.hide_close ? kMarkOn : kMark;
            drawLine(target, c.left + 6.f, c.top + 6.f, c.left + 16.f, c.top + 16.f, x);
            drawLine(target, c.left + 16.f, c.top + 6.f, c.left + 6.f, c.top + 16.f, x);
            const sf::FloatRect& g = r.graphicToggle;
            drawToggle(target, g, page.hide_graphic);
            drawBox(target, {g.left + 6.f, g.top + 7.f, 10.f, 8.f}, sf::Color::Transparent, kMark);
            drawBar(target, g.left + 7.f, g.top + 8.f, 2.f, 2.f, kMark);
            drawBar(target, g.left + 10.f, g.top + 11.f, 2.f, 2.f, kMark);
            drawBar(target, g.left + 8.f, g.top + 13.f, 6.f, 2.f, kMark);
            if (page.hide_graphic) drawLine(target, g.left + 4.f, g.top + 4.f, g.left + 18.f, g.top + 18.f, kMarkOn);
            drawBox(target, r.fitField, sf::Color(36, 42, 54), sf::Color(80, 90, 110));
            if (drawText)
                drawText(tabPageFitName(page.fit), r.fitField.left + 4.f, r.fitField.top + 3.f, 13, kButtonText,
                         nullptr);
        }
        drawButton(target, drawText, r.insertAfter, tr("ui.editor.tabs.insert_after", "Вставить после"));
    }
}

}  // namespace

// The panel leaves at least 12 pixels on each side until its minimum size takes over. A 1280 by
// 720 screen gives a panel of 860 by 696 placed at 210, 12; on a screen 500 wide the minimum of
// 560 wins and the panel overhangs by 30 on both sides.
KivaUiTabsDialogLayout tabsDialogLayout(const sf::FloatRect& s, int languageCount) {
    KivaUiTabsDialogLayout l;
    const float w = std::clamp(s.width - 24.f, 560.f, 860.f);
    const float h = std::clamp(s.height - 24.f, 360.f, 720.f);
    l.panel = {s.left + (s.width - w) / 2.f, s.top + (s.height - h) / 2.f, w, h};
    const sf::FloatRect& p = l.panel;
    l.newFirst = {p.left + 12.f, p.top + 40.f, 168.f, 26.f};
    l.newLast = {p.left + 188.f, p.top + 40.f, 168.f, 26.f};
    l.save = {p.left + p.width - 190.f, p.top + p.height - 40.f, 84.f, 26.f};
    l.cancel = {p.left + p.width - 96.f, p.top + p.height - 40.f, 84.f, 26.f};
    l.list = {p.left + 8.f, p.top + 76.f, p.width - 16.f, std::max(p.height - 124.f, 80.f)};
    // The right-hand column takes three lines whatever the languages, and the floor of 56 keeps
    // room for them: one or two languages give 112, three give 84 + 56 = 140.
    l.pitch = std::max(28.f * static_cast<float>(std::max(languageCount, 1)), 56.f) + 56.f;
    l.scrollTrack = {l.list.left + l.list.width - 12.f, l.list.top, 10.f, l.list.height};
    return l;
}

// Places row i in screen coordinates: with the list top at 88, a pitch of 112 and an offset of
// 100, row 2 starts at 88 + 224 - 100 = 212. Rows scrolled out of the list get rectangles too, so
// callers check rowVisible.
KivaUiTabPageRowLayout tabPageRowLayout(const KivaUiTabsDialogLayout& l, int i, float scrollOffset, int languageCount,
                                        bool windowPage) {
    KivaUiTabPageRowLayout r;
    const float t = l.list.top + static_cast<float>(i) * l.pitch - scrollOffset;
    const float e = t + 6.f;
    r.row = {l.list.left + 4.f, t, std::max(l.list.width - 24.f, 0.f), std::max(l.pitch - 6.f, 0.f)};
    // The right column is 210 wide with an 8 pixel margin, hence 218. The titles start at 78 and
    // are 304 narrower than the row, so they end 8 pixels before the column unless their minimum
    // of 120 applies.
    const float right = r.row.left + r.row.width - 218.f;
    r.moveUp = {r.row.left + 8.f, e, 22.f, 22.f};
    r.remove = {r.row.left + 8.f, e + 26.f, 22.f, 22.f};
    r.moveDown = {r.row.left + 8.f, e + 52.f, 22.f, 22.f};
    for (int j = 0; j < std::max(languageCount, 1); ++j)
        r.titles.push_back(
            {r.row.left + 78.f, e + 28.f * static_cast<float>(j), std::max(r.row.width - 304.f, 120.f), 24.f});
    r.windowPage = windowPage;
    // A linked page splits the column's 210 into 158 + 4 + 22 + 4 + 22 for the window field and
    // two switches. For an own area the switches and the fit field stay empty rectangles, so test
    // windowPage before drawing or hitting them.
    if (windowPage) {
        r.windowField = rounded({right, e, 158.f, 22.f});
        r.closeToggle = rounded({right + 162.f, e, 22.f, 22.f});
        r.graphicToggle = rounded({right + 188.f, e, 22.f, 22.f});
        r.fitField = {right, e + 28.f, 210.f, 22.f};
    } else {
        r.windowField = {right, e, 210.f, 22.f};
    }
    r.insertAfter = {right, e + 56.f, 210.f, 22.f};
    return r;
}

std::string tabPageFitName(KivaUiTabPageFit fit) {
    switch (fit) {
        case KivaUiTabPageFit::stretch:
            return tr("ui.editor.tabs.fit.stretch", "Растянуть");
        case KivaUiTabPageFit::window:
            return tr("ui.editor.tabs.fit.window", "Как у окна");
        case KivaUiTabPageFit::native:
            return tr("ui.editor.tabs.fit.native", "Без масштаба");
        case KivaUiTabPageFit::native_full:
            return tr("ui.editor.tabs.fit.native_full", "Без масштаба, без обрезки");
        default:
            return tr("ui.editor.tabs.fit.proportional", "Пропорционально");
    }
}

// Offers windows by system name, leaving out archived ones, the edited window itself and those
// holding a tab host that is not archived. The display column falls back to the plain display name
// when the localized text is empty.
std::vector<KivaRefPickerRow> tabWindowPickerRows(const std::vector<KivaUiWindowDefinition>& windows,
                                                  std::string_view editedWindowName) {
    const std::string own = tr("ui.editor.tabs.own_area", "Своя область");
    std::vector<KivaRefPickerRow> rows;
    for (const auto& w : windows) {
        if (w.archived || w.system_name == editedWindowName) continue;
        // Tab hosts never nest: a window holding one cannot be shown in a page.
        const bool holdsHost = std::any_of(w.zones.begin(), w.zones.end(), [](const KivaUiZoneDefinition& z) {
            return z.kind == KivaUiZoneKind::tabs && !z.archived;
        });
        if (holdsHost) continue;
        const std::string& named = localizedText(w.display_name_texts);
        rows.push_back({w.system_name, {w.system_name, named.empty() ? w.display_name : named}});
    }
    std::sort(rows.begin(), rows.end(),
              [](const KivaRefPickerRow& a, const KivaRefPickerRow& b) { return a.key < b.key; });
    // Added after the sort, so no window name, whatever it starts with, can come before it.
    rows.insert(rows.begin(), KivaRefPickerRow{kOwnKey, {own, own}});
    return rows;
}

// Makes one single-line field per language, in the languages' order. That order is the only link
// between field and language, so applyTabTitleRow must get the same list.
KivaUiTabTitleRow buildTabTitleRow(const std::vector<KivaUiTabsDialogLanguage>& languages,
                                   const KivaLocalizedText& title) {
    KivaUiTabTitleRow row;
    row.reserve(languages.size());
    for (const auto& language : languages) {
        KivaTextField field = initTextField();
        field.multiline = false;
        setTextFieldText(field, localizedTextForCode(title, language.code));
        row.push_back(std::move(field));
    }
    return row;
}

// Blank fields are written as well, so clearing a field reaches the title too. Languages outside
// the list are not touched.
void applyTabTitleRow(const KivaUiTabTitleRow& row, const std::vector<KivaUiTabsDialogLanguage>& languages,
                      KivaLocalizedText& title) {
    for (std::size_t j = 0; j < languages.size() && j < row.size(); ++j)
        setLocalizedTextForCode(title, languages[j].code, row[j].text);
}

// Replaces the fields with the pages' stored titles, so typed text that has not been synced is
// lost.
void rebuildTabTitleRows(KivaUiTabsDialog& d) {
    d.titleRows.clear();
    for (const auto& page : d.editedZone.tab_pages) d.titleRows.push_back(buildTabTitleRow(d.languages, page.title));
}

void syncTabTitlesFromFields(KivaUiTabsDialog& d) {
    auto& pages = d.editedZone.tab_pages;
    for (std::size_t i = 0; i < pages.size() && i < d.titleRows.size(); ++i)
        applyTabTitleRow(d.titleRows[i], d.languages, pages[i].title);
}

// Adds an untitled own-area page at the position, clamped to the list: 9 with three pages means 3,
// the end. At kMaxTabPages no page is added, though the typed titles have been synced by then.
void insertTabPage(KivaUiTabsDialog& d, int position) {
    syncTabTitlesFromFields(d);
    auto& pages = d.editedZone.tab_pages;
    // The reader keeps no more pages than this; a longer list would not come back.
    if (static_cast<int>(pages.size()) >= kMaxTabPages) return;
    const int at = std::clamp(position, 0, static_cast<int>(pages.size()));
    KivaUiTabPage page;
    page.inline_page = true;
    pages.insert(pages.begin() + at, std::move(page));
    const int rowAt = std::min(at, static_cast<int>(d.titleRows.size()));
    d.titleRows.insert(d.titleRows.begin() + rowAt, buildTabTitleRow(d.languages, KivaLocalizedText{}));
}

// Starts a session on a copy of the host zone, keeping the untouched zone and the window's four
// sizes beside it as the state before editing. Focus, popups, scroll position and hint from an
// earlier session are cleared.
void openTabsDialog(KivaUiTabsDialog& d, const KivaUiZoneDefinition& hostZone, int zoneIndex,
                    const KivaUiWindowDefinition& window, std::vector<KivaUiTabsDialogLanguage> languages) {
    d.open = true;
    d.zoneIndex = zoneIndex;
    d.originalZone = hostZone;
    d.editedZone = hostZone;
    d.originalWindowSize = {window.width, window.height, window.min_w, window.min_h};
    d.languages = std::move(languages);
    // Needs editedZone and languages in place, as it builds the fields from both.
    rebuildTabTitleRows(d);
    clearFocus(d);
    closeListBox(d.fitList);
    closeRefPicker(d.windowPicker);
    d.listScrollBar = KivaScrollBar{};
    clearTooltipHover(d.hintHover);
}

void resetTabsDialogState(KivaUiTabsDialog& d) {
    d.open = false;
    d.zoneIndex = -1;
    closeListBox(d.fitList);
    closeRefPicker(d.windowPicker);
    d.titleRows.clear();
}

// Lays the typed titles over a copy of editedZone and leaves the dialog itself unchanged, so the
// current result can be asked for in the middle of typing.
KivaUiZoneDefinition buildEditedTabHostZone(const KivaUiTabsDialog& d) {
    KivaUiZoneDefinition zone = d.editedZone;
    for (std::size_t i = 0; i < zone.tab_pages.size() && i < d.titleRows.size(); ++i)
        applyTabTitleRow(d.titleRows[i], d.languages, zone.tab_pages[i].title);
    return zone;
}

// Routes one event to the topmost layer: the window picker, then the fit list, then the dialog. An
// open popup consumes each event, so Escape reaches the dialog's own cancel only when both were
// closed before it.
int handleTabsDialogEvent(KivaUiTabsDialog& d, KivaUiTabStates& tabStates, const KivaInputEvent& ev, float px, float py,
                          const sf::FloatRect& screen, const sf::Font* font,
                          const std::vector<KivaUiWindowDefinition>& windows, std::string_view editedWindowName,
                          std::string_view previewWindowKey, std::string_view hostZoneName) {
    if (!d.open) return 0;
    const KivaUiTabsDialogLayout l = tabsDialogLayout(screen, languageCount(d));
    configureList(d, l);

    if (d.windowPicker.open) {
        handleRefPickerEvent(d.windowPicker, ev, px, py, screen, font);
        // The picker closes itself inside the call above, so its result is taken in the same event
        // and just once; pickerPage is then cleared.
        if (!d.windowPicker.open) {
            finishWindowPicker(d);
            d.pickerPage = -1;
        }
        return 1;
    }
    if (d.fitList.open) {
        if (ev.kind == KivaInputKind::MouseButtonPressed) {
            // Code 4 brings the chosen row and code 3 leaves the list open. A press with another
            // code closes the list and goes no further, so it does not also press what lies
            // beneath.
            const KivaListBoxHit h = hitTestListBox(d.fitList, px, py);
            if (h.code == 4)
                chooseFit(d, h.row);
            else if (h.code != 3)
                closeListBox(d.fitList);
        } else {
            const KivaListBoxHit h = handleListBoxEvent(d.fitList, ev, px, py);
            if (h.code == 4) chooseFit(d, h.row);
        }
        return 1;
    }

    KivaTextField* field = focusedField(d);
    const sf::FloatRect fieldRect = field ? focusedFieldRect(d, l) : sf::FloatRect{};
    const float textWidth = field ? textFieldTextWidth(*field, fieldRect.width) : 0.f;
    if (field) repeatHeldTextFieldKey(*field, false, {}, textWidth, kTitleSize, font);

    switch (ev.kind) {
        case KivaInputKind::KeyPressed:
            if (ev.key == sf::Keyboard::Escape) {
                d.open = false;
                return 3;
            }
            if (field) handleTextFieldKey(*field, ev, false, {}, textWidth, kTitleSize, font);
            return 1;
        case KivaInputKind::TextEntered:
            // Text events also carry control characters such as Backspace (8) and Enter (13);
            // those below 32 are dropped here, as keys are handled in the KeyPressed branch.
            if (field && ev.unicode >= 32) typeIntoTextField(*field, ev.unicode, {}, textWidth, kTitleSize, font);
            return 1;
        case KivaInputKind::MouseWheel:
            if (l.list.contains(px, py)) {
                // A delta of 1 moves 28 pixels towards the top: offset 100 becomes 72. Clamping
                // afterwards keeps the list from being scrolled past its ends.
                d.listScrollBar.offset -= ev.wheelDelta * 28.f;
                clampScrollBar(d.listScrollBar);
            }
            return 1;
        case KivaInputKind::MouseMoved:
            if (d.listScrollBar.dragging)
                dragScrollBar(d.listScrollBar, px, py);
            else if (field && field->dragSelecting)
                dragTextFieldSelection(*field, px - fieldRect.left, py - fieldRect.top, fieldRect.width,
                                       fieldRect.height, kTitleSize, font);
            return 1;
        case KivaInputKind::MouseButtonReleased:
            if (d.listScrollBar.dragging) {
                endScrollBarDrag(d.listScrollBar);
            } else if (ev.button == sf::Mouse::Left) {
                // All fields are told, not just the focused one, because the focus may have been
                // dropped while the button was held.
                for (auto& row : d.titleRows)
                    for (auto& f : row) endTextFieldSelectDrag(f);
            }
            return 1;
        case KivaInputKind::MouseButtonPressed:
            return handlePress(d, tabStates, l, px, py, screen, font, windows, editedWindowName, previewWindowKey,
                               hostZoneName);
        default:
            return 1;
    }
}

// Paints back to front: a dimming layer, the panel, the clipped list, then at most one popup. With
// a popup open it returns before the hints, so they do not cover it.
void drawTabsDialog(KivaUiTabsDialog& d, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                    const sf::FloatRect& screen, const sf::Font* font) {
    if (!d.open) return;
    const KivaUiTabsDialogLayout l = tabsDialogLayout(screen, languageCount(d));
    configureList(d, l);
    drawBox(window, screen, sf::Color(0, 0, 0, 90), sf::Color::Transparent);
    drawBox(window, l.panel, sf::Color(28, 32, 42), kButtonOutline);
    if (drawText)
        drawText(tr("ui.editor.tabs.title", "Вкладки"), l.panel.left + 12.f, l.panel.top + 8.f, 16,
                 sf::Color(230, 235, 245), nullptr);
    drawButton(window, drawText, l.newFirst, tr("ui.editor.tabs.new_start", "В начало"));
    drawButton(window, drawText, l.newLast, tr("ui.editor.tabs.new_end", "В конец"));
    drawButton(window, drawText, l.save, tr("ui.common.save", "Сохранить"));
    drawButton(window, drawText, l.cancel, tr("ui.common.cancel", "Отмена"));
    drawWidgetClipped(window, l.list, [&] { drawTabPageList(d, window, drawText, l, font); });
    drawScrollBar(d.listScrollBar, window);

    if (d.fitList.open) {
        drawListBoxPopup(d.fitList, window, drawText);
        return;
    }
    if (d.windowPicker.open) {
        drawRefPicker(d.windowPicker, window, screen, drawText, font);
        return;
    }
    const sf::Vector2i mouse = logicalMousePosition(window);
    const float mx = static_cast<float>(mouse.x), my = static_cast<float>(mouse.y);
    std::string hint;
    // Tested first because the switches of a half-scrolled row can lie outside the clipped list,
    // where they are not drawn.
    if (l.list.contains(mx, my)) {
        for (int i = 0; i < pageCount(d) && hint.empty(); ++i) {
            const auto r = rowOf(d, l, i);
            if (!r.windowPage || !rowVisible(l, r)) continue;
            if (r.closeToggle.contains(mx, my))
                hint = tr("ui.editor.tabs.hide_close",
                          "Скрыть кнопку закрытия встроенного окна (btn_close). Остальные зоны остаются.");
            else if (r.graphicToggle.contains(mx, my))
                hint = tr("ui.editor.tabs.hide_graphic",
                          "Не использовать графику и фон встроенного окна. Зоны окна остаются.");
        }
    }
    if (hint.empty()) {
        clearTooltipHover(d.hintHover);
        return;
    }
    hoverTooltipText(d.hintHover, hint);
    if (!isTooltipDue(d.hintHover, 300)) return;
    KivaHintStyle style;
    style.text = hint;
    style.fontPx = 11;
    style.textColor = sf::Color(230, 235, 245);
    style.maxWidth = 360.f;
    style.font = font;
    drawTooltip(window, drawText, mx, my, style);
}

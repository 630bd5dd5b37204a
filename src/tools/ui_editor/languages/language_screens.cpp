/*
 * Draws the language editor and handles its input: a picker of languages first, then a panel with
 * a filter field, a tree and a table that has a column per chosen language. All state lives in the
 * editor object passed in. The panel's geometry is computed afresh for each draw and each event by
 * the same layout code, so what is drawn and what is pressed agree. OK in the picker fixes the
 * languages, builds the rows and opens the panel, and a press on a cell there opens the cell
 * dialog. Events go to the topmost of these screens.
 */
#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/text_field_view.hpp"
#include "widgets/tooltip.hpp"
#include "widgets/widget_clip.hpp"
#include "widgets/widget_text.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <algorithm>
#include <cmath>

namespace {

// Distance between row tops in both the tree and the table. Table rows are drawn 20 high, so 2
// pixels of each pitch stay blank, yet a press there still counts for the row above, because hit
// tests divide by the pitch.
constexpr float kRowPitch = 22.f;
// These two colours are read once at program start, while the others are looked up at each draw.
const sf::Color kTitleColour = kivaColour("editor.title");
const sf::Color kTextColour = kivaColour("editor.language.text");

// Geometry in the same coordinates as the pointer. `list` and `body` are the parts of `tree` and
// `table` in which rows are drawn and clipped, and `x0` is the left edge from which the column
// widths are counted.
struct PanelLayout {
    sf::FloatRect panel, save, close, all, expand, collapse;
    KivaUiLangFilterRow filterRow;
    float treeWidth = 0.f;
    sf::FloatRect tree, table, list, treeTrack, body, tableTrack;
    float bodyTop = 0.f, bodyHeight = 0.f;
    KivaUiLangColumns columns;
    float x0 = 0.f;
};

// Zero languages are enough here, since the picker's panel has a fixed size and only the list of
// boxes depends on the count.
sf::FloatRect pickerRect(const sf::FloatRect& s) { return layoutLanguagePicker(s, 0).panel; }
// The same function places the boxes for drawing and for presses. Box 2 starts 52 + 56 = 108 below
// the panel's top; box 11 runs from 360 to 382, where the row of buttons begins.
sf::FloatRect pickerBox(const sf::FloatRect& d, std::size_t i) {
    return {d.left + 18.f, d.top + 52.f + 28.f * static_cast<float>(i), 22.f, 22.f};
}
sf::FloatRect pickerOk(const sf::FloatRect& d) { return {d.left + 270.f, d.top + 382.f, 80.f, 24.f}; }
sf::FloatRect pickerCancel(const sf::FloatRect& d) { return {d.left + 360.f, d.top + 382.f, 80.f, 24.f}; }

// The right and bottom edges are outside, so two rectangles that touch never both claim a point,
// and one of zero size holds none.
bool inside(const sf::FloatRect& r, float x, float y) {
    return x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height;
}

// Passed to the text field functions as the character test that keeps the filter on one line.
bool noLineBreak(std::uint32_t c) { return c != '\r' && c != '\n'; }

// Lays the panel out and sets both scroll ranges and bars up for it.
PanelLayout layoutPanel(KivaUiLanguageEditor& editor, const sf::FloatRect& s, const sf::Font* font) {
    PanelLayout l;
    const sf::FloatRect p(s.left + 12.f, s.top + 12.f, s.width - 24.f, s.height - 24.f);
    l.panel = p;
    l.save = {p.left + p.width - 174.f, p.top + 8.f, 76.f, 22.f};
    l.close = {p.left + p.width - 90.f, p.top + 8.f, 76.f, 22.f};
    l.all = {p.left + 14.f, p.top + 36.f, 60.f, 22.f};
    l.expand = {p.left + 82.f, p.top + 36.f, 96.f, 22.f};
    l.collapse = {p.left + 186.f, p.top + 36.f, 96.f, 22.f};
    l.filterRow = layoutFilterRow(p, font);
    l.treeWidth = treePanelWidth(editor, font);
    const float tw = l.treeWidth;
    l.tree = {p.left + 10.f, p.top + 68.f, tw, p.height - 76.f};
    // The 32 is the margin of 10 on either side plus the gap of 12 after the tree. A panel 800
    // wide with a tree of 224 leaves 544 for the table; the floor of 80 keeps the width positive
    // on a narrow screen.
    l.table = {l.tree.left + tw + 12.f, p.top + 68.f, std::max(p.width - tw - 32.f, 80.f), p.height - 76.f};
    l.list = {l.tree.left + 2.f, l.tree.top + 3.f, tw - 14.f, l.tree.height - 6.f};
    l.treeTrack = {l.tree.left + tw - 12.f, l.tree.top + 3.f, 10.f, l.tree.height - 6.f};
    // The header takes 26 above the body, and the body's height is 28 less than the table's, which
    // leaves 2 pixels free at the bottom.
    l.bodyTop = l.table.top + 26.f;
    l.bodyHeight = l.table.height - 28.f;
    l.body = {l.table.left + 2.f, l.bodyTop, l.table.width - 14.f, l.bodyHeight};
    l.tableTrack = {l.table.left + l.table.width - 10.f, l.table.top + 26.f, 10.f, l.bodyHeight};
    l.x0 = l.table.left + 4.f;
    l.columns = layoutLanguageColumns(editor, l.table, font);

    // The content height is taken from the nodes shown at this moment, so opening or closing a
    // branch changes the scroll range at the next layout.
    const float treeContent = kRowPitch * static_cast<float>(visibleTreeNodes(editor).size());
    resizeScrollRange(editor.treeScroll, treeContent, std::max(l.list.height, 0.f));
    configureScrollBar(editor.treeScrollBar, false, l.treeTrack, treeContent, std::max(l.list.height, 0.f));
    // The range's offset is the one rows are drawn and hit by, and the bar is made to follow it.
    // Code that moves the bar must therefore copy its offset back into the range, or the next
    // layout undoes the move.
    editor.treeScrollBar.offset = editor.treeScroll.offset;
    clampScrollBar(editor.treeScrollBar);
    const float tableContent = kRowPitch * static_cast<float>(visibleRowCount(editor));
    resizeScrollRange(editor.tableScroll, tableContent, std::max(l.bodyHeight, 0.f));
    configureScrollBar(editor.tableScrollBar, false, l.tableTrack, tableContent, std::max(l.bodyHeight, 0.f));
    editor.tableScrollBar.offset = editor.tableScroll.offset;
    clampScrollBar(editor.tableScrollBar);
    return l;
}

// A hint row is paired with its control's key, any other row with its hint's key. The reference
// points into the row, so it must not outlive it. Callers test hasCounterpartKey first.
const std::string& counterpartKey(const KivaUiSystemLangRow& row) { return row.isHint ? row.controlKey : row.hintKey; }

// `row` is an index into the mode's full row list, not a position on the screen. The column layout
// measures this same text in interface mode, so a change here also changes the width of the key
// column.
std::string keyCellText(const KivaUiLanguageEditor& editor, int row) {
    if (editor.mode == KivaUiLangMode::system) return editor.systemRows[static_cast<std::size_t>(row)].key;
    const KivaUiInterfaceLangRow& r = editor.interfaceRows[static_cast<std::size_t>(row)];
    return r.label + " / " + r.field;
}

// The visible row under a pointer y inside the body, or -1.
int rowAt(const KivaUiLanguageEditor& editor, const PanelLayout& l, float y) {
    // Undoes the placing in drawTable: with an offset of 44, a pointer 10 below the body's top
    // gives 54 / 22 = 2.45, which is position 2.
    const float at = (y - l.bodyTop + editor.tableScroll.offset) / kRowPitch;
    // Must come before the cast, as converting a negative float to an unsigned type is undefined.
    if (at < 0.f) return -1;
    const auto k = static_cast<std::size_t>(std::floor(at));
    // The visible lists hold indices into the full row lists, so the result can be used on
    // systemRows or interfaceRows directly.
    const std::vector<int>& rows =
        editor.mode == KivaUiLangMode::system ? editor.visibleSystemRows : editor.visibleInterfaceRows;
    return k < rows.size() ? rows[k] : -1;
}

// Gives the whole text of the cell under the pointer, which the table may show shortened, or an
// empty string for no tooltip. It walks the columns in drawing order: the key, then a value for
// each language, then a counterpart for each language.
std::string hoverText(KivaUiLanguageEditor& editor, const PanelLayout& l, float x, float y) {
    if (y < l.bodyTop || y >= l.bodyTop + l.bodyHeight) return {};
    if (x < l.table.left + 2.f || x >= l.table.left + l.table.width - 12.f) return {};
    const int row = rowAt(editor, l, y);
    // The body starts 2 pixels left of the first column, so a pointer in that strip is over no
    // cell.
    if (row < 0 || x - l.x0 < 0.f) return {};
    const float dx = x - l.x0;
    const KivaUiLangColumns& c = l.columns;
    const auto n = static_cast<int>(editor.selectedCodes.size());
    if (dx < c.keyWidth) return keyCellText(editor, row);
    const float d = dx - c.keyWidth;
    if (editor.mode == KivaUiLangMode::interface) {
        // Guards the division below; the key column can leave no width for the languages.
        if (c.valueWidth <= 0.f) return {};
        const int k = static_cast<int>(d / c.valueWidth);
        return k >= 0 && k < n ? interfaceRowTranslation(editor, row, editor.selectedCodes[static_cast<std::size_t>(k)])
                               : std::string();
    }
    const KivaUiSystemLangRow& r = editor.systemRows[static_cast<std::size_t>(row)];
    // This also guards the division: `d` is not negative here, so with a width or a language count
    // of zero the test fails. It keeps `k` below the number of languages too.
    if (d < static_cast<float>(n) * c.valueWidth) {
        const int k = static_cast<int>(std::floor(d / c.valueWidth));
        return langValueForCode(editor, r.key, editor.selectedCodes[static_cast<std::size_t>(k)]);
    }
    if (!hasCounterpartKey(r) || c.hintWidth <= 0.f) return {};
    // With two languages, values 120 wide and hints 60 wide, d = 310 gives (310 - 240) / 60 =
    // 1.17, so the second language's counterpart.
    const int k = static_cast<int>((d - static_cast<float>(n) * c.valueWidth) / c.hintWidth);
    if (k < 0 || k >= n) return {};
    return langValueForCode(editor, counterpartKey(r), editor.selectedCodes[static_cast<std::size_t>(k)]);
}

void drawPicker(KivaUiLanguageEditor& editor, sf::RenderTarget& target, const sf::FloatRect& s,
                const KivaDrawTextFn& drawText, const sf::Font* font) {
    const sf::FloatRect d = pickerRect(s);
    drawRect(target, d, kivaColour("editor.dialog"), kivaColour("dialog.outline"));
    drawCallbackText(target, drawText, font, tr("ui.editor.lang_picker.title", "Выбор языков"), d.left + 12.f,
                     d.top + 10.f, 15, kTitleColour);
    for (std::size_t i = 0; i < editor.catalogue.size(); ++i) {
        const sf::FloatRect box = pickerBox(d, i);
        // The checks run parallel to the catalogue by index; a language beyond the end of the
        // checks is drawn unticked, and pickerPress ignores presses on it.
        const bool ticked = i < editor.pickerChecks.size() && editor.pickerChecks[i];
        drawRect(target, box, ticked ? kivaColour("editor.language.ticked") : kivaColour("editor.language.unticked"),
                 kivaColour("editor.language.tick_outline"));
        drawCallbackText(target, drawText, font, editor.catalogue[i].name, box.left + 32.f, box.top + 3.f, 12,
                         kTextColour);
        drawCallbackText(target, drawText, font, editor.catalogue[i].code, box.left + 220.f, box.top + 3.f, 12,
                         kivaColour("editor.language.code_text"));
    }
    drawLanguageEditorButton(target, pickerOk(d), tr("ui.common.ok", "OK"), kivaColour("subdialog.ok"), false, font,
                             drawText);
    drawLanguageEditorButton(target, pickerCancel(d), tr("ui.common.cancel", "Cancel"),
                             kivaColour("editor.language.cancel"), false, font, drawText);
}

void drawTree(KivaUiLanguageEditor& editor, sf::RenderTarget& target, const PanelLayout& l,
              const KivaDrawTextFn& drawText, const sf::Font* font) {
    // Holds indices into editor.nodes, in the order shown. treePress asks for the same list, so
    // position k means the same node in both.
    const std::vector<int> shown = visibleTreeNodes(editor);
    const sf::FloatRect& list = l.list;
    drawWidgetClipped(target, list, [&] {
        for (std::size_t k = 0; k < shown.size(); ++k) {
            const float y = list.top + kRowPitch * static_cast<float>(k) - editor.treeScroll.offset;
            // Skips rows that are wholly outside; those cut by an edge are still drawn and trimmed
            // by the clipping.
            if (y + kRowPitch <= list.top || y >= list.top + list.height) continue;
            const KivaUiLangTreeNode& node = editor.nodes[static_cast<std::size_t>(shown[k])];
            const bool selected = node.key == editor.selectedKey;
            drawRect(target, {list.left, y, list.width, kRowPitch},
                     selected ? kivaColour("editor.language.node_selected") : kivaColour("editor.language.node"),
                     kivaColour("editor.language.row_outline"));
            // A node of level 2 has its marker at 6 + 24 = 30 and its label at 40, while a
            // childless one has its label at 30. treePress takes presses from 30 to 40 as the
            // marker, so the two must change together.
            float x = list.left + 6.f + 12.f * static_cast<float>(node.level);
            if (!node.children.empty()) {
                drawCallbackText(target, drawText, font, node.expanded ? "v" : ">", x, y + 3.f, 12,
                                 kivaColour("editor.language.node_text"));
                x += 10.f;
            }
            drawCallbackText(target, drawText, font, node.label, x, y + 3.f, 12, kTextColour);
        }
    });
}

void drawTable(KivaUiLanguageEditor& editor, sf::RenderTarget& target, const PanelLayout& l,
               const KivaDrawTextFn& drawText, const sf::Font* font) {
    const sf::FloatRect& tb = l.table;
    const KivaUiLangColumns& c = l.columns;
    const std::size_t n = editor.selectedCodes.size();
    drawRect(target, {tb.left, tb.top, tb.width - 10.f, 26.f}, kivaColour("editor.language.header"),
             sf::Color::Transparent);
    const sf::Color header = kivaColour("editor.language.header_text");
    // The interface mode's header is the same in every language: it names the
    // profile's own paths and fields.
    const std::string keyHeader =
        editor.mode == KivaUiLangMode::interface ? std::string("Path / Field") : tr("ui.editor.lang.column.key", "Key");
    drawCallbackText(target, drawText, font, keyHeader, l.x0 + 4.f, tb.top + 4.f, 11, header);
    // All value columns come first, then all counterpart columns, so a language's two columns are
    // not side by side. With a key of 200, two languages, values of 120 and hints of 60, hintX(1)
    // is x0 + 200 + 240 + 60 = x0 + 500.
    auto valueX = [&](std::size_t k) { return l.x0 + c.keyWidth + static_cast<float>(k) * c.valueWidth; };
    auto hintX = [&](std::size_t k) {
        return l.x0 + c.keyWidth + static_cast<float>(n) * c.valueWidth + static_cast<float>(k) * c.hintWidth;
    };
    // The second group shows each row's counterpart: under a selected key that contains ".hint"
    // that is the field's text, otherwise the hint. The heading goes by the selected node, while
    // the cells go by each row's own isHint.
    const std::string prefix = editor.selectedKey.find(".hint") != std::string::npos
                                   ? tr("ui.editor.lang.column.field_prefix", "field")
                                   : tr("ui.editor.lang.column.hint_prefix", "hint");
    for (std::size_t k = 0; k < n; ++k) {
        drawCallbackText(target, drawText, font, editor.selectedCodes[k], valueX(k) + 4.f, tb.top + 4.f, 11, header);
        if (c.hasHintColumns)
            drawCallbackText(target, drawText, font, prefix + " " + editor.selectedCodes[k], hintX(k) + 4.f,
                             tb.top + 4.f, 11, header);
    }
    // Two lines frame the key column, and after that each column adds its right edge. hintX(0)
    // equals valueX(n), so the border between the two groups is added once; two languages with
    // hints give six lines.
    std::vector<float> separators{l.x0, l.x0 + c.keyWidth};
    for (std::size_t k = 0; k < n; ++k) separators.push_back(valueX(k + 1));
    if (c.hasHintColumns)
        for (std::size_t k = 0; k < n; ++k) separators.push_back(hintX(k + 1));
    // Lines that fall outside the table are left out here, because they are drawn without
    // clipping.
    for (float x : separators)
        if (x >= tb.left - 2.f && x <= tb.left + tb.width + 2.f)
            drawRect(target, {x, tb.top, 1.f, tb.height}, kivaColour("editor.language.column_line"),
                     sf::Color::Transparent);

    const std::vector<int>& rows =
        editor.mode == KivaUiLangMode::system ? editor.visibleSystemRows : editor.visibleInterfaceRows;
    // Puts one text into a cell, shortened to the width less a margin of 4 on either side. An
    // empty text draws nothing, so an absent translation shows as a blank cell.
    auto cell = [&](const std::string& text, float x, float width, float y, sf::Color colour) {
        if (text.empty()) return;
        // A cell is one line high: line breaks show as blanks.
        std::string line = text;
        std::replace_if(
            line.begin(), line.end(), [](char ch) { return ch == '\n' || ch == '\r'; }, ' ');
        drawCallbackText(target, drawText, font, fitTextWithEllipsis(line, width - 8.f, 11, font), x + 4.f, y + 3.f, 11,
                         colour);
    };
    drawWidgetClipped(target, l.body, [&] {
        for (std::size_t k = 0; k < rows.size(); ++k) {
            const float y = l.bodyTop + kRowPitch * static_cast<float>(k) - editor.tableScroll.offset;
            // Uses the drawn height of 20, not the pitch, so a row is skipped once its box has
            // left the body, even if its blank gap has not.
            if (y + 20.f <= l.bodyTop || y >= l.bodyTop + l.bodyHeight) continue;
            const int row = rows[k];
            drawRect(target, {tb.left + 2.f, y, tb.width - 12.f, 20.f}, kivaColour("editor.language.row"),
                     kivaColour("editor.language.row_outline"));
            cell(keyCellText(editor, row), l.x0, c.keyWidth, y, kTextColour);
            for (std::size_t code = 0; code < n; ++code) {
                const std::string& lang = editor.selectedCodes[code];
                if (editor.mode == KivaUiLangMode::interface) {
                    cell(interfaceRowTranslation(editor, row, lang), valueX(code), c.valueWidth, y, kTextColour);
                    // In this mode `row` indexes interfaceRows, so the systemRows lookup below
                    // must not be reached with it.
                    continue;
                }
                const KivaUiSystemLangRow& r = editor.systemRows[static_cast<std::size_t>(row)];
                cell(langValueForCode(editor, r.key, lang), valueX(code), c.valueWidth, y, kTextColour);
                if (hasCounterpartKey(r))
                    cell(langValueForCode(editor, counterpartKey(r), lang), hintX(code), c.hintWidth, y,
                         kivaColour("editor.language.hint_text"));
            }
        }
    });
}

void drawPanel(KivaUiLanguageEditor& editor, sf::RenderTarget& target, const sf::FloatRect& s,
               const KivaDrawTextFn& drawText, const sf::Font* font, sf::Vector2f pointer) {
    // Has to run before the tree and the table are drawn, since it also brings the scroll ranges
    // and bars up to date.
    PanelLayout l = layoutPanel(editor, s, font);
    const sf::FloatRect& p = l.panel;
    drawRect(target, p, kivaColour("editor.language.panel"), kivaColour("dialog.outline"));
    const std::string title = editor.mode == KivaUiLangMode::system
                                  ? tr("ui.editor.lang.system_title", "Системный языковой редактор")
                                  : tr("ui.editor.lang.interface_title", "Языковой редактор интерфейса");
    drawCallbackText(target, drawText, font, title, p.left + 12.f, p.top + 8.f, 15, kTitleColour);
    if (!editor.writeError.empty() && !editor.cellDialogOpen) {
        // 24 is the title's own margin of 12 plus a gap of 12, so the message starts just after
        // the title in whatever language that is.
        const float x = p.left + 24.f + measureTextWidth(title, 15, font);
        drawCallbackText(target, drawText, font, editor.writeError, x, p.top + 11.f, 12,
                         kivaColour("editor.language.error"));
    }
    // panelPress tests the same mode before the Save rectangle, so where the button is not drawn a
    // press there does not save.
    if (editor.mode == KivaUiLangMode::system)
        drawLanguageEditorButton(target, l.save, tr("ui.common.save", "Save"), kivaColour("subdialog.ok"), false, font,
                                 drawText);
    drawLanguageEditorButton(target, l.close, tr("ui.common.close", "Close"), kivaColour("editor.language.cancel"),
                             false, font, drawText);
    const sf::Color control = kivaColour("editor.language.control");
    drawLanguageEditorButton(target, l.all, tr("ui.editor.lang.filter.all", "All"), control, false, font, drawText);
    drawLanguageEditorButton(target, l.expand, tr("ui.editor.lang.filter.expand_all", "Expand all"), control, false,
                             font, drawText);
    drawLanguageEditorButton(target, l.collapse, tr("ui.editor.lang.filter.collapse_all", "Collapse all"), control,
                             false, font, drawText);
    const KivaUiLangFilterRow& f = l.filterRow;
    drawLanguageEditorButton(target, f.clear, "x", kivaColour("editor.language.cancel"), false, font, drawText);
    drawLanguageEditorButton(target, f.toggle,
                             editor.hoverHints ? tr("ui.editor.lang.toggle_hover_on", "Hover hints: on")
                                               : tr("ui.editor.lang.toggle_hover_off", "Hover hints: off"),
                             editor.hoverHints ? kivaColour("editor.language.hover_on") : control, true, font,
                             drawText);
    drawRect(target, f.filter, kivaColour("inspector.box_fill"),
             editor.filterFocused ? kivaColour("inspector.box_active") : kivaColour("inspector.box_idle"));
    if (editor.filterFocused) {
        // Repeats of a held key are handled while drawing, not from an event. The layout above is
        // already made by then, so column widths and scroll ranges follow a change of the filter
        // at the next layout.
        const float width = std::max(f.filter.width - 8.f, 8.f);
        if (repeatHeldTextFieldKey(editor.filterField, false, noLineBreak, width, 12, font)) refilterRows(editor);
    }
    drawTextField(editor.filterField, target, f.filter, editor.filterFocused, 12, font, drawText, 0.f, false, {},
                  kivaColour("editor.placeholder"));

    drawRect(target, l.tree, kivaColour("editor.language.list"), kivaColour("editor.column_outline"));
    drawRect(target, l.table, kivaColour("editor.language.list"), kivaColour("editor.column_outline"));
    drawTree(editor, target, l, drawText, font);
    drawTable(editor, target, l, drawText, font);
    // The bars come after the rows, and the tooltip after the bars, so that each lies on top of
    // what precedes it.
    if (scrollBarCanScroll(editor.treeScrollBar)) drawScrollBar(editor.treeScrollBar, target);
    if (scrollBarCanScroll(editor.tableScrollBar)) drawScrollBar(editor.tableScrollBar, target);

    if (editor.hoverHints && !editor.cellDialogOpen) {
        const std::string text = hoverText(editor, l, pointer.x, pointer.y);
        if (!text.empty()) drawTooltipText(target, drawText, pointer.x, pointer.y, text, 360.f);
    }
}

void pickerPress(KivaUiLanguageEditor& editor, const sf::FloatRect& s, float x, float y) {
    const sf::FloatRect d = pickerRect(s);
    for (std::size_t i = 0; i < editor.catalogue.size() && i < editor.pickerChecks.size(); ++i) {
        if (inside(pickerBox(d, i), x, y)) {
            editor.pickerChecks[i] = !editor.pickerChecks[i];
            return;
        }
    }
    if (inside(pickerOk(d), x, y)) {
        // The codes are collected in catalogue order, not in the order they were ticked, and this
        // order becomes that of the table's columns.
        editor.selectedCodes.clear();
        for (std::size_t i = 0; i < editor.catalogue.size() && i < editor.pickerChecks.size(); ++i)
            if (editor.pickerChecks[i]) editor.selectedCodes.push_back(editor.catalogue[i].code);
        // With nothing ticked the table would have no language column, so the same default pair is
        // used as on a first opening.
        if (editor.selectedCodes.empty()) editor.selectedCodes = {"ru", "en"};
        editor.pickerOpen = false;
        // The rows are built once the languages are settled and before refilterRows runs below.
        if (editor.mode == KivaUiLangMode::system)
            buildSystemRows(editor);
        else
            buildInterfaceRows(editor);
        // A filter typed in an earlier session is not carried over, and the field is set back to a
        // single line.
        setTextFieldText(editor.filterField, "");
        editor.filterField.multiline = false;
        editor.filterField.wrap = false;
        editor.filterFocused = false;
        refilterRows(editor);
        editor.editorOpen = true;
        return;
    }
    // The ticks are dropped without reaching selectedCodes, so the next opening ticks the
    // languages of the earlier choice again.
    if (inside(pickerCancel(d), x, y)) closeLanguageEditor(editor);
}

void treePress(KivaUiLanguageEditor& editor, const PanelLayout& l, float x, float y) {
    const std::vector<int> shown = visibleTreeNodes(editor);
    // The reverse of the row placing in drawTree. A negative value is turned away before the cast
    // to an unsigned index.
    const float at = (editor.treeScroll.offset + y - l.list.top) / kRowPitch;
    if (at < 0.f) return;
    const auto k = static_cast<std::size_t>(at);
    if (k >= shown.size()) return;
    const float rowTop = l.list.top + kRowPitch * static_cast<float>(k) - editor.treeScroll.offset;
    // panelPress also sends presses on the scroll track here; those lie right of the list and end
    // at this test.
    if (!inside({l.list.left, rowTop, l.list.width, kRowPitch}, x, y)) return;
    KivaUiLangTreeNode& node = editor.nodes[static_cast<std::size_t>(shown[k])];
    const float dx = x - l.list.left;
    const float expander = 12.f * static_cast<float>(node.level);
    // Returns before the selection below, so opening or closing a branch leaves the selected key
    // and the table's rows alone. Nodes without children have no marker, and a press there selects
    // them.
    if (!node.children.empty() && dx >= expander + 6.f && dx <= expander + 16.f) {
        node.expanded = !node.expanded;
        return;
    }
    editor.selectedKey = node.key;
    refilterRows(editor);
}

void tablePress(KivaUiLanguageEditor& editor, const PanelLayout& l, float x, float y) {
    const int row = rowAt(editor, l, y);
    if (row < 0) return;
    // Counted from the right edge of the key column, so a press on the key itself is negative and
    // opens nothing in either mode.
    const float d = x - l.x0 - l.columns.keyWidth;
    if (editor.mode == KivaUiLangMode::interface) {
        // Any language column opens the editor for the row as a whole; which language was pressed
        // is not passed on.
        if (d >= 0.f) openInterfaceCellEditor(editor, row);
        return;
    }
    // With two languages, values of 120 and hints of 60, a `d` from 0 to below 240 edits the row's
    // own key, and from 240 to below 360 its counterpart, if it has one. The last argument tells
    // the two apart.
    const float n = static_cast<float>(editor.selectedCodes.size());
    const KivaUiLangColumns& c = l.columns;
    if (d >= 0.f && d < n * c.valueWidth)
        openSystemCellEditor(editor, row, false);
    else if (hasCounterpartKey(editor.systemRows[static_cast<std::size_t>(row)]) && d >= n * c.valueWidth &&
             d < n * (c.valueWidth + c.hintWidth))
        openSystemCellEditor(editor, row, true);
}

void panelPress(KivaUiLanguageEditor& editor, const PanelLayout& l, float x, float y) {
    const KivaUiLangFilterRow& f = l.filterRow;
    if (inside(l.close, x, y)) {
        closeLanguageEditor(editor);
    } else if (editor.mode == KivaUiLangMode::system && inside(l.save, x, y)) {
        applySystemLanguages(editor);
    } else if (inside(l.all, x, y)) {
        // An empty key matches no node, which leaves the tree without a highlighted row.
        editor.selectedKey.clear();
        refilterRows(editor);
    } else if (inside(l.expand, x, y)) {
        for (KivaUiLangTreeNode& node : editor.nodes)
            if (!node.children.empty()) node.expanded = true;
    } else if (inside(l.collapse, x, y)) {
        // Closes every node and then reopens the root, so its direct children stay in view. A
        // negative rootNode means there is no root.
        for (KivaUiLangTreeNode& node : editor.nodes) node.expanded = false;
        if (editor.rootNode >= 0) editor.nodes[static_cast<std::size_t>(editor.rootNode)].expanded = true;
    } else if (inside(f.clear, x, y)) {
        setTextFieldText(editor.filterField, "");
        editor.filterFocused = false;
        refilterRows(editor);
    } else if (inside(f.toggle, x, y)) {
        editor.hoverHints = !editor.hoverHints;
    } else {
        // Reached when no button was hit: a press in the filter gives it the focus, and one on the
        // tree, the table or a bar takes it away. Of the buttons, only the filter's clear button
        // changes the focus directly.
        editor.filterFocused = inside(f.filter, x, y);
        // The bars are asked before the rows, so a press they accept does not also select a node
        // or open a cell.
        if (pressScrollBar(editor.treeScrollBar, x, y)) {
            editor.treeScroll.offset = editor.treeScrollBar.offset;
        } else if (pressScrollBar(editor.tableScrollBar, x, y)) {
            editor.tableScroll.offset = editor.tableScrollBar.offset;
        } else if (inside(l.list, x, y) || inside(l.treeTrack, x, y)) {
            treePress(editor, l, x, y);
        } else if (inside(l.body, x, y)) {
            tablePress(editor, l, x, y);
        }
    }
}

void panelEvent(KivaUiLanguageEditor& editor, const KivaInputEvent& event, float x, float y, const sf::FloatRect& s,
                const sf::Font* font) {
    // Laid out again for each event, so that presses and wheel steps meet current rectangles,
    // scroll ranges and bars.
    const PanelLayout l = layoutPanel(editor, s, font);
    // The same inner width as drawPanel uses for repeated keys, so every edit of the filter works
    // with one field width.
    const float filterWidth = std::max(l.filterRow.filter.width - 8.f, 8.f);
    switch (event.kind) {
        case KivaInputKind::MouseMoved:
            // No rectangle is tested, so a drag goes on when the pointer leaves the track.
            if (editor.tableScrollBar.dragging) {
                dragScrollBar(editor.tableScrollBar, x, y);
                editor.tableScroll.offset = editor.tableScrollBar.offset;
            } else if (editor.treeScrollBar.dragging) {
                dragScrollBar(editor.treeScrollBar, x, y);
                editor.treeScroll.offset = editor.treeScrollBar.offset;
            }
            break;
        case KivaInputKind::TextEntered:
            // Codes below 32 are control characters such as backspace and Enter; editing keys go
            // through KeyPressed instead.
            if (editor.filterFocused && event.unicode >= 32) {
                typeIntoTextField(editor.filterField, event.unicode, noLineBreak, filterWidth, 12, font);
                refilterRows(editor);
            }
            break;
        case KivaInputKind::KeyPressed:
            if (editor.filterFocused &&
                handleTextFieldKey(editor.filterField, event, false, noLineBreak, filterWidth, 12, font))
                refilterRows(editor);
            break;
        case KivaInputKind::MouseWheel:
            if (event.wheelDelta == 0.f) break;
            if (inside(l.body, x, y) || inside(l.tableTrack, x, y)) {
                // Here the range moves first and the bar follows, the reverse of a drag; either
                // way both must end with the same offset.
                scrollRangeByWheel(editor.tableScroll, event.wheelDelta, kRowPitch);
                editor.tableScrollBar.offset = editor.tableScroll.offset;
            } else if (inside(l.list, x, y) || inside(l.treeTrack, x, y)) {
                scrollRangeByWheel(editor.treeScroll, event.wheelDelta, kRowPitch);
                editor.treeScrollBar.offset = editor.treeScroll.offset;
            }
            break;
        case KivaInputKind::MouseButtonPressed:
            if (event.button == sf::Mouse::Left) panelPress(editor, l, x, y);
            break;
        case KivaInputKind::MouseButtonReleased:
            if (event.button != sf::Mouse::Left) break;
            // The pointer's position is not tested, so a release away from the bar ends the drag
            // as well.
            if (editor.tableScrollBar.dragging) {
                endScrollBarDrag(editor.tableScrollBar);
                editor.tableScroll.offset = editor.tableScrollBar.offset;
            }
            if (editor.treeScrollBar.dragging) {
                endScrollBarDrag(editor.treeScrollBar);
                editor.treeScroll.offset = editor.treeScrollBar.offset;
            }
            break;
        default:
            break;
    }
}

}  // namespace

// Gives the picker's geometry from the same helpers that draw it and test its presses. The panel's
// size and place depend neither on the number of languages nor on the size of the screen, only on
// its corner.
KivaUiLangPickerLayout layoutLanguagePicker(const sf::FloatRect& screen, std::size_t languages) {
    KivaUiLangPickerLayout l;
    l.panel = {screen.left + 160.f, screen.top + 90.f, 460.f, 420.f};
    for (std::size_t i = 0; i < languages; ++i) l.boxes.push_back(pickerBox(l.panel, i));
    l.ok = pickerOk(l.panel);
    l.cancel = pickerCancel(l.panel);
    return l;
}

// Both modes start at the picker, and the panel stays closed until OK is pressed there. The scan
// has to come before the checks are sized, as they follow the catalogue index by index.
void openLanguageEditor(KivaUiLanguageEditor& editor, KivaUiLangMode mode) {
    editor.mode = mode;
    // Shown as the files stand now: a translator may have edited them since.
    editor.parseCache.clear();
    scanLangFiles(editor);
    // The languages chosen last time are kept; the default pair is for when there are none.
    if (editor.selectedCodes.empty()) editor.selectedCodes = {"ru", "en"};
    editor.pickerChecks.assign(editor.catalogue.size(), false);
    // A selected code that is no longer in the catalogue gets no box, and so drops out of the
    // selection when OK rebuilds it.
    for (std::size_t i = 0; i < editor.catalogue.size(); ++i)
        editor.pickerChecks[i] = std::find(editor.selectedCodes.begin(), editor.selectedCodes.end(),
                                           editor.catalogue[i].code) != editor.selectedCodes.end();
    editor.pickerOpen = true;
    editor.editorOpen = false;
    editor.cellDialogOpen = false;
    editor.writeError.clear();
}

void setHoverHints(KivaUiLanguageEditor& editor, bool on) { editor.hoverHints = on; }

// Reached from Escape, the Close button and the picker's Cancel. selectedCodes is not cleared
// here, so openLanguageEditor can tick the same languages again.
void closeLanguageEditor(KivaUiLanguageEditor& editor) {
    editor.pickerOpen = false;
    editor.editorOpen = false;
    endCellEdit(editor);
    editor.mode = KivaUiLangMode::closed;
    editor.writeError.clear();
}

// The cell dialog counts by itself, even without the panel behind it; drawing and event handling
// both allow for that case.
bool languageEditorIsOpen(const KivaUiLanguageEditor& editor) {
    return editor.pickerOpen || editor.editorOpen || editor.cellDialogOpen;
}

// Shares the table's width among the key and language columns. For a table 618 wide, e = 600; a
// longest key of 500 is cut to 330, leaving 270. Two languages then get values of 270 * 2 / 3 / 2
// = 90 and hints of 45, and the total is 600 again.
KivaUiLangColumns layoutLanguageColumns(KivaUiLanguageEditor& editor, const sf::FloatRect& table,
                                        const sf::Font* font) {
    KivaUiLangColumns c;
    const float n = static_cast<float>(editor.selectedCodes.size());
    const float e = std::max(table.width - 18.f, 120.f);
    const std::vector<int> visible = visibleRowIndices(editor);
    // Measures the visible rows, or all rows when none is visible, so a filter that matches
    // nothing still leaves a key column sized to real keys.
    auto widest = [&](auto&& textOf, std::size_t all) {
        float w = 0.f;
        if (!visible.empty())
            for (int row : visible) w = std::max(w, measureTextWidth(textOf(row), 11, font) + 16.f);
        else
            for (std::size_t row = 0; row < all; ++row)
                w = std::max(w, measureTextWidth(textOf(static_cast<int>(row)), 11, font) + 16.f);
        return w;
    };
    // No languages leads to the code below instead, because the widths here are divided by n.
    if (editor.mode == KivaUiLangMode::system && n > 0.f) {
        const float wanted =
            std::max(widest([&](int row) { return editor.systemRows[static_cast<std::size_t>(row)].key; },
                            editor.systemRows.size()),
                     80.f);
        c.keyWidth = std::min(wanted, 0.55f * e);
        const float rest = std::max(e - c.keyWidth, 0.f);
        c.valueWidth = rest * 2.f / 3.f / n;
        c.hintWidth = rest / 3.f / n;
        c.hasHintColumns = true;
        c.totalWidth = n * (c.valueWidth + c.hintWidth) + c.keyWidth;
        return c;
    }
    float wanted = 120.f;
    if (editor.mode == KivaUiLangMode::interface)
        wanted =
            std::max(wanted, widest([&](int row) { return keyCellText(editor, row); }, editor.interfaceRows.size()));
    // The cap leaves the languages at least 45 percent of the width, however long the keys are.
    // There are no hint columns here: with e = 600, a key of 240 and three languages, each gets
    // 120.
    c.keyWidth = std::min(wanted, 0.55f * e);
    if (n > 0.f) {
        c.valueWidth = std::max(e - c.keyWidth, 0.f) / n;
        c.totalWidth = n * c.valueWidth + c.keyWidth;
    } else {
        c.totalWidth = c.keyWidth;
    }
    return c;
}

// Nodes inside closed branches are measured too, so the panel does not change width as branches
// open; the root is left out. A label 200 wide at level 2 needs 200 + 24 + 44 = 268, and one of
// 150 needs 218 and gets the minimum of 224.
float treePanelWidth(const KivaUiLanguageEditor& editor, const sf::Font* font) {
    float w = 0.f;
    for (std::size_t i = 0; i < editor.nodes.size(); ++i) {
        if (static_cast<int>(i) == editor.rootNode) continue;
        const KivaUiLangTreeNode& node = editor.nodes[i];
        w = std::max(w, measureTextWidth(node.label, 12, font) + 12.f * static_cast<float>(node.level) + 44.f);
    }
    return std::clamp(w, 224.f, 336.f);
}

KivaUiLangFilterRow layoutFilterRow(const sf::FloatRect& p, const sf::Font* font) {
    KivaUiLangFilterRow r;
    r.filter = {p.left + 290.f, p.top + 36.f, 190.f, 22.f};
    r.clear = {p.left + 484.f, p.top + 36.f, 22.f, 22.f};
    // Both captions are measured and the wider one sets the width, so the button keeps its size
    // when it is switched.
    const float on = measureTextWidth(tr("ui.editor.lang.toggle_hover_on", "Hover hints: on"), 12, font);
    const float off = measureTextWidth(tr("ui.editor.lang.toggle_hover_off", "Hover hints: off"), 12, font);
    r.toggle = {p.left + 516.f, p.top + 36.f, std::max(std::max(on, off) + 16.f, 96.f), 22.f};
    return r;
}

void drawLanguageEditorButton(sf::RenderTarget& target, const sf::FloatRect& rect, std::string_view text,
                              sf::Color fill, bool centred, const sf::Font* font, const KivaDrawTextFn& drawText) {
    drawRect(target, rect, fill, kivaColour("editor.language.button_outline"));
    float x = rect.left + 6.f;
    // Centring needs a font to measure with; without one the text stays at the left margin of 6.
    // In a button 96 wide, a text of 60 starts at 18, and one too long to fit starts at 4.
    if (centred && font) x = rect.left + std::max((rect.width - measureTextWidth(text, 12, font)) / 2.f, 4.f);
    drawCallbackText(target, drawText, font, text, x, rect.top + 5.f, 12, kivaColour("editor.button_text"));
}

// Not a pure drawing call: the panel's part updates scroll state and may refilter the rows, which
// is why the editor is taken by non-const reference. The picker is drawn alone, the cell dialog
// last and over the panel.
void drawLanguageEditors(KivaUiLanguageEditor& editor, sf::RenderTarget& target, const sf::FloatRect& screen,
                         const KivaDrawTextFn& drawText, const sf::Font* font, sf::Vector2f pointer) {
    if (!languageEditorIsOpen(editor)) return;
    drawRect(target, screen, kivaColour("editor.language.shade"), sf::Color::Transparent);
    if (editor.pickerOpen) {
        drawPicker(editor, target, screen, drawText, font);
        return;
    }
    if (editor.editorOpen) drawPanel(editor, target, screen, drawText, font, pointer);
    if (editor.cellDialogOpen) drawCellDialog(editor, target, screen, drawText, font);
}

// Returns true for each event while one of the screens is open, even when nothing acted on it, and
// false when all are closed.
bool handleLanguageEditorEvent(KivaUiLanguageEditor& editor, const KivaInputEvent& event, float mouseX, float mouseY,
                               const sf::FloatRect& screen, const sf::Font* font) {
    if (!languageEditorIsOpen(editor)) return false;
    // Tested before the screens get the event, so it works in all of them. It closes one level:
    // the cell dialog if that is open, otherwise the whole editor.
    if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) {
        if (editor.cellDialogOpen)
            endCellEdit(editor);
        else
            closeLanguageEditor(editor);
        return true;
    }
    if (editor.pickerOpen) {
        if (event.kind == KivaInputKind::MouseButtonPressed && event.button == sf::Mouse::Left)
            pickerPress(editor, screen, mouseX, mouseY);
        return true;
    }
    if (editor.cellDialogOpen) {
        // The dialog takes all events while it is open, so the panel behind it neither scrolls nor
        // reacts to presses.
        handleCellDialogEvent(editor, event, mouseX, mouseY, screen, font);
        return true;
    }
    if (editor.editorOpen) panelEvent(editor, event, mouseX, mouseY, screen, font);
    return true;
}

// The press entries of the list and table kinds.

#include <algorithm>
#include <chrono>

#include "base/logical_screen.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime_util.hpp"
#include "ui/runtime/surface_press.hpp"
#include "ui/runtime/tables/list_press.hpp"
#include "ui/runtime/tables/table_state_writers.hpp"
#include "ui/runtime/window_stack.hpp"
#include "ui/runtime/zone_popups.hpp"
#include "widgets/text_field_view.hpp"

namespace {
// A positive list_row_height wins; otherwise it is the font size plus 4, so a zone that sets
// neither gets 14 + 4 = 18.
float listRowHeightOf(const KivaUiZoneDefinition& z) {
    if (z.list_row_height > 0) return static_cast<float>(z.list_row_height);
    return static_cast<float>(z.font_px > 0 ? z.font_px : 14) + 4.f;
}

unsigned filterTextSize(const KivaUiZoneDefinition& z) { return static_cast<unsigned>(z.font_px > 0 ? z.font_px : 12); }

sf::Vector2f windowSizeOf(sf::RenderWindow* window) {
    // Without a window the size is 1 by 1, never zero.
    if (!window) return {1.f, 1.f};
    const auto s = logicalWindowSize(*window);
    return {static_cast<float>(s.x), static_cast<float>(s.y)};
}

// Gives the press to a filter field as an ordinary text-field event.
void pressFilterField(KivaUiZonePress& p, KivaTextField& field, const sf::FloatRect& rect) {
    // The press is repackaged as an input event, with its position cut to whole pixels there while
    // the exact position is passed beside it. What the handler does to `keepFocus` is dropped: the
    // callers record the focus themselves in filterEditing and focusedTableFilterKey.
    KivaInputEvent e{};
    e.kind = KivaInputKind::MouseButtonPressed;
    e.button = p.button;
    e.x = static_cast<int>(p.x);
    e.y = static_cast<int>(p.y);
    KivaTextFieldBinding binding;
    binding.field = &field;
    binding.x = rect.left;
    binding.y = rect.top;
    binding.w = rect.width;
    binding.h = rect.height;
    binding.fontSize = filterTextSize(*p.zone);
    binding.font = nullptr;
    binding.multiline = false;
    bool keepFocus = true;
    const auto size = windowSizeOf(p.window);
    handleTextFieldBindingEvent(
        binding, &keepFocus, e, p.x, p.y, static_cast<unsigned>(size.x), static_cast<unsigned>(size.y), [] {}, true,
        true, true, true);
}

// A press on a scroll bar that can scroll; the range follows the bar.
bool pressBar(KivaScrollBar& bar, KivaScrollRange& range, float x, float y) {
    // On false the range is left as it was, so a caller can go on to try another target with the
    // same press.
    if (!scrollBarCanScroll(bar) || !pressScrollBar(bar, x, y)) return false;
    range.offset = bar.offset;
    return true;
}

// Gives the keyboard to this list's filter and takes it from every other list.
void focusListFilter(KivaUiRuntime& rt, KivaUiListZoneScrollState& state, const std::string& key) {
    // Both records of the focus change together here: the flag in each list's state and the single
    // key in the runtime.
    for (auto& [otherKey, other] : *rt.listScrollStates)
        if (otherKey != key) other.filterEditing = false;
    state.filterEditing = true;
    rt.focusedTableFilterKey = key;
}

void clearFilterFocusOf(KivaUiRuntime& rt, KivaUiListZoneScrollState& state, const std::string& key) {
    state.filterEditing = false;
    // The runtime's key is cleared only when it names this list, so ending one list's editing does
    // not take the keyboard from another.
    if (rt.focusedTableFilterKey == key) rt.focusedTableFilterKey.clear();
}

void captureRaise(KivaUiZonePress& p) {
    p.runtime->pressCaptured = true;
    bringSurfaceToFront(*p.runtime, *p.surface);
}

// What the steps of a press on a table-like zone share.
struct TablePress {
    // Lives for one press and holds references only, so the key string must be a local of the
    // caller that outlasts it.
    KivaUiZonePress& p;
    KivaUiRuntime& rt;
    const KivaUiZoneDefinition& zone;
    const std::string& key;
    KivaUiListZoneScrollState& state;
    sf::FloatRect strip{};  // an autoloot table's filter strip; empty for the others
    KivaUiTableHit hit{};
};

TablePress tablePressOf(KivaUiZonePress& p, const std::string& key) {
    KivaUiRuntime& rt = *p.runtime;
    // Dereferences listScrollStates, so tablePressAllowed must have passed before this is called.
    return TablePress{p, rt, *p.zone, key, listScrollStateFor(*rt.listScrollStates, key)};
}

const char* sourceNameOf(const TablePress& t) { return tableContentSourceName(t.zone.table_content_source); }

// 1. The scroll bar of an answer list.
bool pressAnswerListBar(KivaUiZonePress& p, const std::string& key) {
    auto& state = (*p.runtime->zoneScrollMap)[key];
    if (!pressBar(state.bar, state.range, p.x, p.y)) return false;
    captureRaise(p);
    p.runtime->answerScrollDragKey = key;
    return true;
}

// Opens the columns menu with the table's order, labels and visibility.
void openColumnsMenu(TablePress& t) {
    const auto& state = t.state;
    // Flags run parallel to columnOrderKeys, hidden columns included: an order of a, b, c with a
    // and c shown gives 1, 0, 1.
    std::vector<std::uint8_t> visible;
    for (const auto& k : state.columnOrderKeys)
        visible.push_back(std::find(state.visibleColumnKeys.begin(), state.visibleColumnKeys.end(), k) !=
                                  state.visibleColumnKeys.end()
                              ? 1
                              : 0);
    // A stored autofit counts only when has_autofit is set; until then the zone's own setting is
    // shown in the menu.
    const auto* stored = findTableViewState(t.rt, t.key);
    const bool autofit = stored && stored->has_autofit ? stored->autofit : t.zone.table_content_autofit;
    openTableColumnsMenu(t.rt, t.key, sourceNameOf(t), state.columnOrderKeys, state.columnLabels, visible, autofit);
}

// 2. A right press on a table's header: the filter layout, the columns menu
// or a filter field.
bool pressTableHeaderRight(TablePress& t) {
    KivaUiZonePress& p = t.p;
    auto& state = t.state;
    // The right button changes the filter's layout, while the left button on the same toggle opens
    // or closes the filter. The change is saved at once.
    if (t.hit.kind == KivaUiTablePart::filterToggle && t.zone.table_content_filter) {
        captureRaise(p);
        toggleTableFilterLayout(tableLayoutState(t.rt, t.key), t.zone, sourceNameOf(t));
        saveLayoutOverrides(t.rt);
        return true;
    }
    if (t.hit.kind == KivaUiTablePart::headerCell) {
        captureRaise(p);
        openColumnsMenu(t);
        return true;
    }
    if (t.hit.kind != KivaUiTablePart::filterField) return false;
    // Starts from the table's single filter field, marked by column -1. A hit column within
    // columnFilterFields replaces it with that column's own field; the range check keeps a stale
    // or missing column from indexing past the end.
    KivaTextField* field = &state.filterField;
    state.activeFilterColumn = -1;
    if (t.hit.column >= 0 && t.hit.column < static_cast<int>(state.columnFilterFields.size())) {
        field = &state.columnFilterFields[static_cast<std::size_t>(t.hit.column)];
        state.activeFilterColumn = t.hit.column;
    }
    captureRaise(p);
    state.filterEditing = true;
    t.rt.focusedTableFilterKey = t.key;
    // The rectangle is placed around the press and not taken from the layout: a press at (100, 50)
    // gives a corner at (96, 46), so the point lies 4 pixels in from the left and the top.
    pressFilterField(p, *field,
                     sf::FloatRect(p.x - 4.f, p.y - 4.f, std::max(p.zoneRect.width, 8.f), listRowHeightOf(t.zone)));
    return true;
}

// 2. A right press on an autoloot table's filter strip.
bool pressFilterStripRight(TablePress& t) {
    // The width test turns away table kinds that leave the strip empty.
    if (t.strip.width <= 0.f || !t.strip.contains(t.p.x, t.p.y)) return false;
    captureRaise(t.p);
    focusListFilter(t.rt, t.state, t.key);
    pressFilterField(t.p, t.state.filterField, t.strip);
    return true;
}

// 3. A left press on an autoloot table's filter strip places the caret; one
// elsewhere ends its filter editing.
bool pressFilterStripLeft(TablePress& t) {
    KivaUiZonePress& p = t.p;
    if (t.strip.width > 0.f && t.strip.contains(p.x, p.y)) {
        captureRaise(p);
        focusListFilter(t.rt, t.state, t.key);
        // The strip starts at the zone's top left corner, so subtracting that corner gives a
        // position within the strip.
        pressTextFieldAt(t.state.filterField, p.x - p.zoneRect.left, p.y - p.zoneRect.top, t.strip.width,
                         t.strip.height, static_cast<unsigned>(t.zone.font_px > 0 ? t.zone.font_px : 14), nullptr);
        return true;
    }
    // Returning false lets the same press go on to the vertical scroll bar.
    t.state.filterEditing = false;
    return false;
}

// 3. A left press on a table's header: a column divider, the filter toggle, a
// match-mode toggle, a header cell or a filter field. Any other spot ends the
// table's filter editing.
bool pressTableHeaderLeft(TablePress& t) {
    KivaUiZonePress& p = t.p;
    KivaUiRuntime& rt = t.rt;
    auto& state = t.state;
    const auto& hit = t.hit;
    if (hit.kind == KivaUiTablePart::columnDivider) {
        // When the hook is absent or refuses, the press is not captured and the filter focus
        // stays; the caller goes on to row selection and the scroll bars.
        if (!rt.gameHooks.beginTableColumnResize ||
            !rt.gameHooks.beginTableColumnResize(*p.owner, t.zone, p.zoneRect, p.x, p.y, state))
            return false;
        captureRaise(p);
        rt.columnResizeKey = t.key;
        return true;
    }
    if (hit.kind == KivaUiTablePart::filterToggle && t.zone.table_content_filter) {
        captureRaise(p);
        // A false result from the toggle also ends this table's filter editing, so the keyboard
        // does not stay with its field.
        if (!toggleTableFilterOpen(tableLayoutState(rt, t.key), sourceNameOf(t))) clearFilterFocusOf(rt, state, t.key);
        saveLayoutOverrides(rt);
        return true;
    }
    if (hit.kind == KivaUiTablePart::matchToggle && t.zone.table_content_match_ui != 0) {
        captureRaise(p);
        // The column name stays empty when the hit names no shown column, and the toggle is still
        // called with it.
        std::string_view column;
        if (hit.column >= 0 && hit.column < static_cast<int>(state.visibleColumnKeys.size()))
            column = state.visibleColumnKeys[static_cast<std::size_t>(hit.column)];
        toggleTableMatchMode(tableLayoutState(rt, t.key), t.zone, sourceNameOf(t), column);
        saveLayoutOverrides(rt);
        return true;
    }
    if (hit.kind == KivaUiTablePart::headerCell && hit.column >= 0 &&
        hit.column < static_cast<int>(state.visibleColumnKeys.size())) {
        captureRaise(p);
        // Only the start of the press is recorded: column, point and time. Nothing is sorted or
        // moved yet, and dropColumn is reset so that a target from an earlier drag does not
        // linger.
        state.headerPressed = true;
        state.headerPressCancelled = false;
        state.pressedColumn = hit.column;
        state.pressX = p.x;
        state.pressY = p.y;
        state.pressTime = std::chrono::steady_clock::now();
        state.dropColumn = -1;
        rt.headerPressKey = t.key;
        return true;
    }
    if (hit.kind == KivaUiTablePart::filterField) {
        captureRaise(p);
        state.filterEditing = true;
        state.activeFilterColumn = hit.column;
        rt.focusedTableFilterKey = t.key;
        KivaTextField* field = &state.filterField;
        if (hit.column >= 0 && hit.column < static_cast<int>(state.columnFilterFields.size()))
            field = &state.columnFilterFields[static_cast<std::size_t>(hit.column)];
        // As with the right press, the rectangle is built around the point, here 8 pixels in and
        // half the zone wide but at least 40: a 200 wide zone gives 100, a 60 wide one gives 40.
        pressFilterField(
            p, *field,
            sf::FloatRect(p.x - 8.f, p.y - 8.f, std::max(p.zoneRect.width * 0.5f, 40.f), listRowHeightOf(t.zone)));
        return true;
    }
    // Also reached by a header cell whose column is out of range and by a toggle the zone has
    // switched off.
    clearFilterFocusOf(rt, state, t.key);
    return false;
}

// 3. The row under the point, told to the game.
void selectTableRow(TablePress& t) {
    KivaUiZonePress& p = t.p;
    auto& hooks = t.rt.gameHooks;
    if (!hooks.selectTableRowAt) return;
    // The first hook fills in the row's index and key; the second hears the key only if the first
    // reports a row. Nothing is returned, so selecting a row does not use up the press.
    int rowIndex = -1;
    std::string rowKey;
    if (hooks.selectTableRowAt(*p.owner, t.zone, p.zoneRect, p.x, p.y, t.state, rowIndex, rowKey) &&
        hooks.tableRowPicked)
        hooks.tableRowPicked(rowKey);
}

// 3. A table's horizontal scroll bar.
bool pressHorizontalBar(TablePress& t) {
    if (!pressBar(t.state.horizontalBar, t.state.horizontalRange, t.p.x, t.p.y)) return false;
    captureRaise(t.p);
    // The flag tells which of the table's two bars is held, since listScrollDragKey names only the
    // table.
    t.state.horizontalBarDragged = true;
    t.rt.listScrollDragKey = t.key;
    return true;
}

// 3. The vertical scroll bar: always a table's, a list's only with text_scroll.
bool pressVerticalBar(TablePress& t, bool table) {
    if (!table && !t.zone.text_scroll) return false;
    if (!pressBar(t.state.verticalBar, t.state.verticalRange, t.p.x, t.p.y)) return false;
    captureRaise(t.p);
    // The flag is set for tables only; for the other lists the drag key alone records the drag.
    if (table) t.state.verticalBarDragged = true;
    t.rt.listScrollDragKey = t.key;
    return true;
}

// 4. The scroll bar of a plain list.
bool pressPlainListBar(KivaUiZonePress& p, const std::string& key) {
    KivaUiRuntime& rt = *p.runtime;
    auto& state = listScrollStateFor(*rt.listScrollStates, key);
    // The view height is refreshed from the zone even when the press then misses the bar.
    state.verticalRange.view = p.zoneRect.height;
    if (!pressBar(state.verticalBar, state.verticalRange, p.x, p.y)) return false;
    captureRaise(p);
    rt.listScrollDragKey = key;
    return true;
}

// Table-like zones take left and right presses while list states are kept.
bool tablePressAllowed(const KivaUiZonePress& p) {
    // The null check matters as much as the button: the handlers dereference listScrollStates
    // right after it.
    return p.runtime->listScrollStates && (p.button == 0 || p.button == 1);
}

bool pressTableContent(KivaUiZonePress& p) {
    if (!tablePressAllowed(p)) return false;
    const std::string key = listKey(*p.owner, *p.zone);
    TablePress t = tablePressOf(p, key);
    // Without the hook the hit keeps its default value and the steps below run on that.
    if (t.rt.gameHooks.hitTestTableContent)
        t.hit = t.rt.gameHooks.hitTestTableContent(*p.owner, t.zone, p.zoneRect, p.x, p.y, &t.state);
    // A right press ends with the header and never selects a row or moves a bar. A left press
    // tries the header first, then selects a row, then tries the horizontal bar and last the
    // vertical one.
    if (p.button != 0) return pressTableHeaderRight(t);
    if (pressTableHeaderLeft(t)) return true;
    selectTableRow(t);
    return pressHorizontalBar(t) || pressVerticalBar(t, true);
}

bool pressAutolootTable(KivaUiZonePress& p) {
    if (!tablePressAllowed(p)) return false;
    const std::string key = listKey(*p.owner, *p.zone);
    TablePress t = tablePressOf(p, key);
    // The strip spans the zone's width and is one row plus 4 high: with the default row of 18 it
    // covers the top 22 pixels.
    t.strip = sf::FloatRect(p.zoneRect.left, p.zoneRect.top, p.zoneRect.width, listRowHeightOf(t.zone) + 4.f);
    if (p.button != 0) return pressFilterStripRight(t);
    return pressFilterStripLeft(t) || pressVerticalBar(t, false);
}

bool pressRarityList(KivaUiZonePress& p) {
    if (!tablePressAllowed(p)) return false;
    const std::string key = listKey(*p.owner, *p.zone);
    TablePress t = tablePressOf(p, key);
    // tablePressAllowed lets right presses through, so they are turned away here.
    return p.button == 0 && pressVerticalBar(t, false);
}

bool pressAnswerList(KivaUiZonePress& p) {
    // Answer lists keep their scroll state in zoneScrollMap, not in listScrollStates, so that is
    // the pointer to check.
    if (!p.zone->text_scroll || !p.runtime->zoneScrollMap || p.button != 0) return false;
    return pressAnswerListBar(p, listKey(*p.owner, *p.zone));
}

void fillPress(KivaUiZoneKindTable& table, KivaUiZoneKind kind, KivaUiZoneKindPressFn press) {
    // Only the press entry of the row is set here; the rest stays at its defaults.
    KivaUiZoneKindRow row;
    row.press = std::move(press);
    (void)fillZoneKindRow(table, kind, "runtime", std::move(row));
}
}  // namespace

bool pressPlainList(KivaUiZonePress& p, bool alwaysScrolled) {
    // alwaysScrolled is for callers whose list scrolls whatever text_scroll says; the other two
    // conditions still hold for them.
    if ((!alwaysScrolled && !p.zone->text_scroll) || !p.runtime->listScrollStates || p.button != 0) return false;
    return pressPlainListBar(p, listKey(*p.owner, *p.zone));
}

void fillListPressRows(KivaUiZoneKindTable& table) {
    using K = KivaUiZoneKind;
    fillPress(table, K::npc_talk_answers, pressAnswerList);
    fillPress(table, K::table_content, pressTableContent);
    fillPress(table, K::autoloot_item_table, pressAutolootTable);
    fillPress(table, K::rarity_loot_list, pressRarityList);
    // The lambda supplies the second argument, as a row's press function takes only the press;
    // false leaves scrolling to the zone's text_scroll.
    fillPress(table, K::string_list, [](KivaUiZonePress& p) { return pressPlainList(p, false); });
}

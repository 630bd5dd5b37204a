/*
 * Turns a point over a table zone into a selected row. Presses on the scroll bars or the filter
 * are turned away first, then the row is looked up in the kept layout, and the result is written
 * to the zone's scroll state. For the two trade windows the choice is mirrored in game.trade as a
 * slot number, with -1 for none, so both places have to change together. The runtime reaches all
 * this through one hook.
 */
#include "game/commands/table_row_selection.hpp"

#include "game/game.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/tables/kept_table_layout.hpp"
#include "ui/runtime/game_hooks.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tables/table_content_layout.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/ui_table_view.hpp"

#include <string_view>

namespace {

constexpr std::string_view kTradeRowPrefix = "trade:";

// Accepts the prefix plus exactly one character: "trade:3" has 7 characters and gives '3' - '0' =
// 3. "trade:12" fails the length test, and "trade:." gives -2 and fails the range test. A rejected
// key leaves the selected slots as they were.
void selectShowcaseSlot(KivaGame& game, const KivaUiWindowDefinition& window, const std::string& rowKey) {
    if (rowKey.size() != kTradeRowPrefix.size() + 1 || rowKey.rfind(kTradeRowPrefix, 0) != 0) return;
    const int slot = rowKey.back() - '0';
    if (slot < 0 || slot >= kTradeShowcaseSlots) return;
    if (window.type == KivaUiWindowType::player_trade_own) game.trade.selectedOwnSlot = slot;
    if (window.type == KivaUiWindowType::player_trade_other) game.trade.selectedOtherSlot = slot;
}

// A showcase without a selected row has no selected slot either, so Buy
// and Remove do not act on a row the player let go of.
void clearShowcaseSlot(KivaGame& game, const KivaUiWindowDefinition& window) {
    if (window.type == KivaUiWindowType::player_trade_own) game.trade.selectedOwnSlot = -1;
    if (window.type == KivaUiWindowType::player_trade_other) game.trade.selectedOtherSlot = -1;
}

// A bar with nothing to scroll is not hit, so a press at its place goes on to the rows.
bool onScrollBar(const KivaScrollBar& bar, float x, float y) {
    return scrollBarCanScroll(bar) && sf::FloatRect(bar.x, bar.y, bar.w, bar.h).contains(x, y);
}

// Presses on the table's scroll bars or its filter field pick no row and
// leave the selection as it is.
bool onTableControlStrip(KivaUiTableLayout& layout, const KivaUiZoneDefinition& zone, float x, float y) {
    KivaUiTableView& view = layout.view;
    if (onScrollBar(view.verticalBar, x, y)) return true;
    if (zone.horizontal_scroll && onScrollBar(view.horizontalBar, x, y)) return true;
    const sf::FloatRect filter = tableUnifiedFilterRect(view, layout.innerRect);
    return zone.table_content_filter && filter.width > 0.f && filter.height > 0.f && filter.contains(x, y);
}

}  // namespace

bool selectTableRowAt(KivaGame& game, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone, const sf::FloatRect& zoneRect, float x, float y,
                      KivaUiListZoneScrollState& state, int& rowIndex, std::string& rowKey) {
    if (!zoneKindHas(zone.kind, KivaUiZoneKindTrait::sourcedTable) || !ctx.runtime) return false;
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout = keptTableContentLayout(spare, ctx, window, zone, zoneRect, &state);
    // Leaves before anything is written, which is what keeps the selection on such presses.
    if (!layout.built || onTableControlStrip(layout, zone, x, y)) return false;
    const int row = tableRowAtPoint(layout.view, layout.tableRect, x, y);
    const KivaUiTableRow* picked = tableRowByIndex(layout.view, row);
    if (row < 0 || !picked || picked->isGroup) {
        // Below the last row or on a group row; a group row keeps the index.
        if (tableBodyRect(layout.view, layout.tableRect).contains(x, y)) {
            clearSelectedRowKeys(state);
            if (!picked) state.selectedRow = -1;
            clearShowcaseSlot(game, window);
        }
        // A press outside the body rectangle gets here with the selection untouched.
        return false;
    }
    state.selectedRow = row;
    state.selectedRowKey = picked->key;
    // The column is looked up separately from the row. A point over no column stores an empty key,
    // so the key of an earlier click does not linger.
    const int column = tableColumnAtBodyPoint(layout.view, layout.tableRect, x, y);
    state.selectedColumnKey = column >= 0 && column < static_cast<int>(layout.view.columns.size())
                                  ? layout.view.columns[static_cast<std::size_t>(column)].key
                                  : std::string();
    // The two outputs are written only on this successful path; after false they still hold what
    // the caller put in.
    rowIndex = row;
    rowKey = picked->key;
    selectShowcaseSlot(game, window, rowKey);
    return true;
}

void installTableRowSelection(KivaGame& game, KivaUiRuntime& runtime, const KivaUiGameDrawContext& ctx) {
    // The hook holds game and ctx by reference, so both must outlive it. The context is read when
    // the hook is called, not when it is installed.
    runtime.gameHooks.selectTableRowAt =
        [&game, &ctx](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                      float x, float y, KivaUiListZoneScrollState& state, int& rowIndex, std::string& rowKey) {
            return selectTableRowAt(game, ctx, window, zone, rect, x, y, state, rowIndex, rowKey);
        };
}

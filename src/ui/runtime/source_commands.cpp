/*
 * Decides which commands count as source commands: a fixed built-in list, then the rows of a
 * table. Adding a row checks both, so a command keeps one holder as long as rows come in through
 * addSourceCommandRow.
 */
#include "ui/runtime/source_commands.hpp"

#include <algorithm>
#include <array>
#include <utility>

namespace {
// Matches the whole text; the bare "get_item" and "drop_item" are listed too, so both spellings
// count without normalizeItemCommand.
bool isOwnSourceCommand(std::string_view c) {
    static constexpr std::array<std::string_view, 21> kOwn = {
        "game:equip_item",
        "game:unequip_item",
        "game:get_item",
        "game:drop_item",
        "get_item",
        "drop_item",
        "game:shop_select_buy",
        "game:shop_select_sell",
        "game:npc_talk_select",
        "game:use_item",
        "game:autoloot_set_rarity",
        "game:autoloot_open_rarity_popup",
        "game:steal_item",
        "game:item_creation_place",
        "game:item_creation_remove",
        "game:inventory_quick_scroll_left",
        "game:inventory_quick_scroll_right",
        "game:inventory_quick_rows_dec",
        "game:inventory_quick_rows_inc",
        "game:ui_layout_reset_window",
        "game:controls_assign",
    };
    return std::find(kOwn.begin(), kOwn.end(), c) != kOwn.end();
}
}  // namespace

std::optional<std::string> addSourceCommandRow(KivaUiSourceCommandTable& table, KivaUiSourceCommandRow row) {
    // Asked before the table, so a row for "game:use_item" is refused with "runtime" as the
    // holder.
    if (isOwnSourceCommand(row.command)) return std::string("runtime");
    if (const KivaUiSourceCommandRow* held = findSourceCommandRow(table, row.command)) return held->owner;
    // The push may move the rows, so a pointer from findSourceCommandRow holds only until the next
    // row is added.
    table.rows.push_back(std::move(row));
    return std::nullopt;
}

const KivaUiSourceCommandRow* findSourceCommandRow(const KivaUiSourceCommandTable& table, std::string_view command) {
    for (const auto& row : table.rows)
        if (row.command == command) return &row;
    return nullptr;
}

bool isSourceCommand(const KivaUiSourceCommandTable& table, std::string_view command) {
    return isOwnSourceCommand(command) || findSourceCommandRow(table, command);
}

std::string normalizeItemCommand(const std::string& c) {
    if (c == "get_item") return "game:get_item";
    if (c == "drop_item") return "game:drop_item";
    return c;
}

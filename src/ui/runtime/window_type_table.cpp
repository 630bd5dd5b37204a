/*
 * Keeps at most one row per window type in a plain vector that is searched from the front. Both
 * fill functions end in the same duplicate check, so the first owner of a type keeps it.
 */
#include "ui/runtime/window_type_table.hpp"

#include <utility>

std::optional<std::string> fillWindowTypeRow(KivaUiWindowTypeTable& table, KivaUiWindowTypeRow row) {
    // The holder's name is returned as a copy and the new row is dropped; nullopt means the row
    // was added.
    if (const KivaUiWindowTypeRow* held = findWindowTypeRow(table, row.type)) return held->owner;
    table.rows.push_back(std::move(row));
    return std::nullopt;
}

std::optional<std::string> fillWindowTypeRow(KivaUiWindowTypeTable& table, KivaUiWindowType type,
                                             std::string_view owner, KivaUiWindowOpenFn prepareOpen) {
    KivaUiWindowTypeRow row;
    row.type = type;
    row.owner = std::string(owner);
    row.prepareOpen = std::move(prepareOpen);
    return fillWindowTypeRow(table, std::move(row));
}

// The pointer leads into table.rows, so adding a row can invalidate it.
const KivaUiWindowTypeRow* findWindowTypeRow(const KivaUiWindowTypeTable& table, KivaUiWindowType type) {
    for (const auto& row : table.rows)
        if (row.type == type) return &row;
    return nullptr;
}

std::optional<KivaItemInstance> windowTypeShownItem(const KivaUiWindowTypeTable& table, KivaUiWindowType type) {
    const KivaUiWindowTypeRow* row = findWindowTypeRow(table, type);
    if (!row || !row->shownItem) return std::nullopt;
    return row->shownItem();
}

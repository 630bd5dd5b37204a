#include "ui/runtime/window_type_table.hpp"

#include <utility>

std::optional<std::string> fillWindowTypeRow(KivaUiWindowTypeTable& table, KivaUiWindowType type,
                                             std::string_view owner, KivaUiWindowOpenFn prepareOpen) {
    if (const KivaUiWindowTypeRow* held = findWindowTypeRow(table, type)) return held->owner;
    table.rows.push_back({type, std::string(owner), std::move(prepareOpen)});
    return std::nullopt;
}

const KivaUiWindowTypeRow* findWindowTypeRow(const KivaUiWindowTypeTable& table, KivaUiWindowType type) {
    for (const auto& row : table.rows)
        if (row.type == type) return &row;
    return nullptr;
}

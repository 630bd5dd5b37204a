/*
 * Builds editable rows over a number and strings that live elsewhere. A row stores a function that
 * is asked for the address at each read and write, so it can outlast its value: null then means an
 * empty read or a refused write.
 */
#include "game/features/feature_values.hpp"

#include "game/core/row_refusal.hpp"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

void add(KivaUiEditableOwners& owners, KivaUiEditableRow row) {
    // Copied first, because the row is moved away within the same call that reports the key.
    const std::string key = row.key;
    reportRefusedRow("editable value", key, "features", addEditableRow(owners, "features", std::move(row)));
}

KivaUiEditableRow textRow(std::string key, int chars, std::function<std::string*()> target) {
    KivaUiEditableRow row;
    row.key = std::move(key);
    row.text = true;
    row.chars = chars;
    row.getText = [target]() -> std::optional<std::string> {
        // An empty function is tested too, since calling one would throw.
        const std::string* t = target ? target() : nullptr;
        return t ? std::optional<std::string>(*t) : std::nullopt;
    };
    row.setText = [target](std::string text) {
        std::string* t = target ? target() : nullptr;
        if (!t) return false;
        *t = std::move(text);
        return true;
    };
    return row;
}

}  // namespace

void addTradeListRows(KivaUiEditableOwners& owners, std::function<int*()> price, std::function<std::string*()> note) {
    KivaUiEditableRow row;
    row.key = "Trade.List.Price";
    // Nine digits reach 999999999, which still fits a 32-bit int; ten might not.
    row.chars = 9;
    row.getNumber = [price]() -> std::optional<int> {
        const int* p = price ? price() : nullptr;
        return p ? std::optional<int>(*p) : std::nullopt;
    };
    // A negative price is stored as 0, so -5 becomes 0.
    row.setNumber = [price](int v) {
        int* p = price ? price() : nullptr;
        if (!p) return false;
        *p = std::max(v, 0);
        return true;
    };
    add(owners, std::move(row));
    add(owners, textRow("Trade.List.Note", 64, std::move(note)));
}

void addFriendsAddNameRow(KivaUiEditableOwners& owners, std::function<std::string*()> name) {
    add(owners, textRow("Friends.AddName", 10, std::move(name)));
}

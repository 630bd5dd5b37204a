/*
 * Registers the macro editor's four number fields as editable rows of the owner "macros", each
 * forwarding to the shared callbacks with its own key.
 */
#include "game/macros/macro_values.hpp"

#include "game/core/row_refusal.hpp"

#include <string>
#include <utility>

void addMacroNumberRows(KivaUiEditableOwners& owners, const KivaMacroNumberFields& fields) {
    for (const char* key : {"Macro.Passes", "Macro.Step.HpPercent", "Macro.Step.Repeat", "Macro.Step.PauseMs"}) {
        const std::string k = key;
        KivaUiEditableRow row;
        row.key = k;
        // The lambdas hold copies of the callback and key, so they outlive `fields` and the loop.
        // A missing callback reads as no value, a refused write or not editable.
        row.getNumber = [get = fields.get, k] { return get ? get(k) : std::nullopt; };
        row.setNumber = [set = fields.set, k](int value) { return set && set(k, value); };
        row.editableNow = [editableNow = fields.editableNow, k] { return editableNow && editableNow(k); };
        row.blankIsZero = k == "Macro.Passes" || k == "Macro.Step.HpPercent";  // one pass, no threshold
        reportRefusedRow("editable value", k, "macros", addEditableRow(owners, "macros", std::move(row)));
    }
}

#pragma once
// The macro editor's number fields as editable values: the open macro's
// passes and the selected step's threshold, repeat count and pause.

#include "ui/runtime/values/editable_values.hpp"

#include <functional>
#include <optional>
#include <string_view>

struct KivaMacroNumberFields {
    std::function<std::optional<int>(std::string_view key)> get;
    std::function<bool(std::string_view key, int value)> set;  // false while refused
    std::function<bool(std::string_view key)> editableNow;
};

void addMacroNumberRows(KivaUiEditableOwners& owners, const KivaMacroNumberFields& fields);

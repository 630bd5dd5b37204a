#pragma once
// The commands that read where they were pressed: a binding running one
// records its window, zone, point and drop target as the command source
// before the command runs. The runtime's own are fixed here; a feature adds
// its commands as rows, and a row may say which windows the pressed item is
// carried into.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ui/model/window_definition.hpp"

struct KivaUiSourceCommandRow {
    std::string command;
    std::string owner;
    // A binding running the command carries the pressed item into windows of
    // this type.
    std::optional<KivaUiWindowType> transferInto;
};

struct KivaUiSourceCommandTable {
    std::vector<KivaUiSourceCommandRow> rows;
};

// Adds the row, or refuses it when the command is one of the runtime's own
// or another row's: the answer then names the holder.
[[nodiscard]] std::optional<std::string> addSourceCommandRow(KivaUiSourceCommandTable& table,
                                                             KivaUiSourceCommandRow row);
const KivaUiSourceCommandRow* findSourceCommandRow(const KivaUiSourceCommandTable& table, std::string_view command);
bool isSourceCommand(const KivaUiSourceCommandTable& table, std::string_view command);
// The bare container commands under their "game:" names.
std::string normalizeItemCommand(const std::string& command);

#pragma once
// Closing the profile's windows of one type, and the rows through which a
// feature follows its window type: what it keeps while a window of the type
// is open, and what it resets once none is.

#include "game/core/registry.hpp"
#include "ui/model/window_definition.hpp"

#include <functional>
#include <string_view>

struct KivaUiRuntime;

void closeWindowOfType(KivaUiRuntime& runtime, KivaUiWindowType type);
// Closes the profile's first window of the type (open or not).
void closeFirstWindowOfType(KivaUiRuntime& runtime, KivaUiWindowType type);

struct KivaWindowTypeRow {
    std::function<void()> open;    // each frame a window of the type is open
    std::function<void()> closed;  // each frame none is
};

using KivaWindowTypeRegistry = KivaRegistry<KivaUiWindowType, KivaWindowTypeRow>;

// Adds the type's row, or reports it refused (the holder keeps the type).
void addWindowTypeRow(KivaWindowTypeRegistry& registry, KivaUiWindowType type, std::string_view owner,
                      KivaWindowTypeRow row);
// Runs each row's open or closed entry, in the order they were added.
void followWindowTypes(const KivaWindowTypeRegistry& registry, const KivaUiRuntime& runtime);

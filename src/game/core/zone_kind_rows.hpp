#pragma once
// A feature's installer fills its zone-kind, window-type and source-command
// rows of the interface through these; a row refused because another feature
// holds it goes to the start-up log with the holder's name.

#include <string_view>

#include "ui/runtime/runtime.hpp"

void fillGameZoneKindRow(KivaUiRuntime& runtime, KivaUiZoneKind kind, std::string_view feature,
                         KivaUiZoneKindRow entries);
// The row names its type and its feature.
void fillGameWindowTypeRow(KivaUiRuntime& runtime, KivaUiWindowTypeRow row);
void addGameSourceCommand(KivaUiRuntime& runtime, KivaUiSourceCommandRow row);

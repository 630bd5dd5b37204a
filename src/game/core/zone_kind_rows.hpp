#pragma once
// A feature's installer fills its zone-kind and window-type rows of the
// interface through these; a row refused because another feature holds it
// goes to the start-up log with the holder's name.

#include <string_view>

#include "ui/runtime/runtime.hpp"

void fillGameZoneKindRow(KivaUiRuntime& runtime, KivaUiZoneKind kind, std::string_view feature,
                         KivaUiZoneKindRow entries);
void fillGameWindowTypeRow(KivaUiRuntime& runtime, KivaUiWindowType type, std::string_view feature,
                           KivaUiWindowOpenFn prepareOpen);

#pragma once
// Closing the profile's windows of one type.

#include "ui/model/window_definition.hpp"

struct KivaUiRuntime;

void closeWindowOfType(KivaUiRuntime& runtime, KivaUiWindowType type);
// Closes the profile's first window of the type (open or not).
void closeFirstWindowOfType(KivaUiRuntime& runtime, KivaUiWindowType type);

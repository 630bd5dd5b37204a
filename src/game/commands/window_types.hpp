#pragma once
// Closing the profile's windows of one type.

#include "ui/model/window_definition.hpp"

struct KivaUiRuntime;

void closeWindowOfType(KivaUiRuntime& runtime, KivaUiWindowType type);

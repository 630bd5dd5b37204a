#pragma once
// The picker that replaces the spell of a panel cell or float icon.

#include <string>

struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

void applyReplacePick(KivaSpellHudRuntime& runtime, const std::string& pickedWords, KivaSpellRuntimeContext& context);

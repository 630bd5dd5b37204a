#pragma once
// The picker that replaces the spell of a panel cell or float icon.

#include <string_view>

struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

void applyReplacePick(KivaSpellHudRuntime& runtime, std::string_view pickedWords, KivaSpellRuntimeContext& context);

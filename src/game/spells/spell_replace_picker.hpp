#pragma once
// "Replace" of the slot menu: a picker of the character's known spells that
// puts the chosen one into a panel cell or float icon, keeping its hotkey.

#include <string_view>

struct KivaSpellCell;
struct KivaSpellFloatIcon;
struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

void openReplacePicker(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context, bool isCell, int slot);
void applyReplacePick(KivaSpellHudRuntime& runtime, std::string_view pickedWords, KivaSpellRuntimeContext& context);

// Words, item and cat from the source; its hotkey only when it has one.
void assignSpellSlot(KivaSpellCell& slot, const KivaSpellCell& source);
void assignSpellSlot(KivaSpellFloatIcon& slot, const KivaSpellCell& source);

#pragma once
// The context menu of a spell panel cell or float icon (hotkey, replace,
// remove, layout edit) and giving a spell a hotkey so that it alone holds
// the combination: in every slot, the spellbook and, for F1..F12, the chat
// macro of that key.

#include <string>
#include <string_view>

struct KivaGame;
struct KivaModalPrompt;
struct KivaSpellHudRuntime;
struct KivaSpellRuntimeContext;

// Menu target kinds of the runtime.
inline constexpr int kSpellMenuPanelCell = 1;
inline constexpr int kSpellMenuFloatIcon = 2;

// Menu item ids.
enum KivaSpellSlotMenuItem : int {
    kSpellMenuHotkey = 0,
    kSpellMenuReplace = 1,
    kSpellMenuRemove = 2,
    kSpellMenuEdit = 4
};

// Hotkey prompt request kinds that reach the result.
enum KivaSpellPromptKind : int {
    kSpellPromptPanelCell = 0,
    kSpellPromptFloatIcon = 1,
    kSpellPromptControlsCell = 3,
    kSpellPromptSpellbook = 4
};

void openSpellSlotMenu(KivaSpellHudRuntime& runtime, int targetKind, int slot, float x, float y, bool editMode,
                       bool hasSpell, float viewWidth, float viewHeight);
void runSpellSlotMenuAction(KivaSpellHudRuntime& runtime, int id, KivaSpellRuntimeContext& context);

// The runtime's own prompt after it was accepted or cleared.
void applyHotkeyModalResult(KivaSpellHudRuntime& runtime, KivaSpellRuntimeContext& context);
// The same for another prompt that serves spells and controls alike.
void applySpellHotkeyPromptResult(KivaSpellHudRuntime& runtime, KivaModalPrompt& prompt,
                                  KivaSpellRuntimeContext& context);

// Takes the combination from every slot (but the target) and spellbook
// entry (but that of targetWords). Target kinds are the prompt's.
void releaseHotkeyFromSpellSlots(KivaSpellHudRuntime& runtime, std::string_view combination,
                                 KivaSpellRuntimeContext& context, int targetKind, int targetIndex,
                                 std::string_view targetWords);
void releaseHotkeyFromAllSpellSlots(KivaSpellHudRuntime& runtime, std::string_view combination,
                                    KivaSpellRuntimeContext& context);

// The words followed by "~" (sent at once), unless they end with it already.
std::string spellMacroText(std::string_view words);
// The HUD-changed callback, then the interface redraws its spell parts.
void notifySpellHudChanged(KivaSpellRuntimeContext& context);

// The runtime's prompt refuses the keys chat and the game keep, as the
// controls' prompt does.
void installSpellHotkeyPrompt(KivaGame& game);

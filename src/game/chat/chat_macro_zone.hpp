#pragma once
// A chat_macro_slots zone: the twelve quick lines, one row per function key.

struct KivaGame;
struct KivaUiRuntime;

void fillChatMacroZoneRow(KivaGame& game, KivaUiRuntime& runtime);

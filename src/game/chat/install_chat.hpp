#pragma once
// The chat's one installer: its zones (kind chat_all) drawn as chat windows,
// the chat macro zones' rows, and its control actions.

struct KivaGame;
struct KivaUiRuntime;

void installChat(KivaGame& game, KivaUiRuntime& runtime);

#pragma once
// The chat's one installer: its zones (kind chat_all) drawn as chat windows,
// the chat macro texts the chat macro zones draw, and its control actions.

struct KivaGame;
struct KivaUiGameDrawHooks;
struct KivaUiRuntime;

void installChat(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks);

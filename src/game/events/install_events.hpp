#pragma once
// The chat's slots: the chat macro texts the chat macro zones draw.

struct KivaGame;
struct KivaUiGameDrawHooks;
struct KivaUiRuntime;

void installEvents(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks);

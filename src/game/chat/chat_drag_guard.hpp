#pragma once
// The guard that keeps a window still while its chat is busy.

struct KivaChatState;
struct KivaUiRuntime;

// For every open window: it may be dragged only while none of its chat zones
// is busy, selecting or scrolling, and only when its definition allows it.
void applyChatDragGuard(KivaUiRuntime& runtime, KivaChatState& chat);

#pragma once
// The "Assign hotkey" prompt in the running client: it takes every event
// while open, applies an accepted result, and is drawn above the interface
// centred in the logical screen.

struct KivaApplication;
struct KivaInputEvent;
struct KivaSpellRuntimeContext;

// `context` is the event's spell context.
bool routeHotkeyPrompt(KivaApplication& app, const KivaInputEvent& event, KivaSpellRuntimeContext& context);
void drawHotkeyPrompt(KivaApplication& app);

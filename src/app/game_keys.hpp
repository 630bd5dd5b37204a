#pragma once
// Keys in game that nothing before took: they go to the key consumer rows
// the features filled (spell and chat macro hotkeys, the control actions of
// the keyboard bindings, the value-edit mode, Escape on the combat-quit
// window and the settings window's own keys) in their chain positions.

struct KivaInputEvent;
struct KivaApplication;
struct KivaGameKeyEnv;
struct KivaSpellRuntimeContext;

// `spells` is the event's spell context when the routing built one already.
// True when a row took the key; `actsOnce` (when given) says its action
// opens, closes or switches something.
bool handleGameKey(KivaApplication& app, const KivaInputEvent& key, KivaSpellRuntimeContext* spells = nullptr,
                   bool* actsOnce = nullptr);
// What the game's key entries are lent of the application for one key.
KivaGameKeyEnv gameKeyEnv(KivaApplication& app);
// The application's own actions: sitting, full screen, combat mode and the
// windows of the equipment, bag, spell book, settings and stats.
void installAppControlActions(KivaApplication& app);
// The application's key consumer rows: the layout panel, the value lists,
// the bound control keys, Escape and the settings window.
void installAppKeyConsumers(KivaApplication& app);

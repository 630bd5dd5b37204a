#pragma once
// The macros' slots and rows: their command rows, the recorder and toggles
// other features reach, the macro list and macro step tables, the auto
// actions' on/off listener, their item ids that the settings reader hands
// over, the auto actions' error code, zones and popups, and the macro and
// auto-action control actions, the macro player's host, the auto actions'
// default hotkeys and the capture that takes a hotkey off the spell slots.
// The controls are installed first: the hotkeys join their registry.

#include "game/macros/macro_state.hpp"

#include <filesystem>
#include <string>

struct KivaGame;
struct KivaUiRuntime;
struct KivaUiGameDrawHooks;

void installMacros(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks, KivaMacroHost host = {});
// The running client's: the macro player's host reaches the macro files
// under `dataRoot`, which outlives it.
void installMacros(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks,
                   const std::filesystem::path& dataRoot);
// After a login: the running flags off, the character's options read.
void enterAutoActionsAfterLogin(KivaGame& game, const std::filesystem::path& dataRoot,
                                const std::string& characterName);
// When the game is left: the options written, the running flags off.
void leaveAutoActions(KivaGame& game, const std::filesystem::path& dataRoot, const std::string& characterName);
// The auto actions' state in the running client: its listeners (the
// auto-action HUD windows show while any mode runs; the macro recorder hears
// every start and stop) and its four hotkeys in the controls' registry.
void installAutoActionState(KivaGame& game, KivaUiRuntime& runtime);

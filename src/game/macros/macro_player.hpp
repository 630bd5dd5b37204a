#pragma once
// The macro player: runs the open macro one attempt per frame through the
// host's step executor, with repeats, pauses, passes, the action gates, the
// HP rule of spell steps and the wait for the auto actions' answer.

#include "game/macros/macro_state.hpp"

#include <string>

void runCurrentMacro(KivaMacroEditorState& state);
bool validateMacro(const KivaMacroEditorState& state, const KivaMacro& macro);
// One attempt of the current step; the tick calls it once per frame.
void playMacroStep(KivaMacroEditorState& state);
void advanceMacroStep(KivaMacroEditorState& state, const KivaMacro& macro, bool ok, int pauseMs);
void finishMacroPlayback(KivaMacroEditorState& state);
// Reasons: 0 the player moved, 1 death, 2 map change, 3 anything else.
void stopMacroPlayback(KivaMacroEditorState& state, int reason, bool showMessage);
// Playback ends without a message (recording, opening another macro).
void endPlaybackQuietly(KivaMacroEditorState& state);
void noteActionGates(KivaMacroEditorState& state, const KivaMacroStep& step);
bool isFishTarget(const KivaMacroEditorState& state, const KivaMacroStep& step);
bool isOreTarget(const KivaMacroEditorState& state, const KivaMacroStep& step);
bool isTreeTarget(const KivaMacroEditorState& state, const KivaMacroStep& step);
// An auto-action event while the player waits for one.
void playerAutoActionEvent(KivaMacroEditorState& state, bool fishing, bool started, int code);
void publishPlayingStep(const KivaMacroEditorState& state);

bool macroMagicTargetDropped(const KivaMacroEditorState& state);
bool dropMacroMagicTargetOnFailure(KivaMacroEditorState& state);

#pragma once
// The macro recorder: game actions performed by hand become steps of the
// open macro, the time until the next one their pause; replace mode puts
// the next action in place of a chosen step.

#include "game/core/control_action_registry.hpp"
#include "game/macros/macro_state.hpp"

#include <cstdint>
#include <string>
#include <string_view>

void macroRecordStep(KivaMacroEditorState& state, KivaMacroStep step);
void recordWindowStep(KivaMacroEditorState& state, const std::string& window, bool opened);
void beginUserUiAction(KivaMacroEditorState& state);
int endUserUiAction(KivaMacroEditorState& state);
bool isUserUiAction(const KivaMacroEditorState& state);
void reportUnrecordableAction(const KivaMacroEditorState& state);
// A bound key's action that no macro step can hold (sitting, the combat
// and attack modes, the target scheme): the recorder says so while it waits.
void reportUnrecordableKeyAction(const KivaMacroEditorState& state, KivaControlAction action);
void recordAutoActionStep(KivaMacroEditorState& state, std::string_view body);
void onAutoActionEvent(KivaMacroEditorState& state, bool fishing, bool started, int code);

std::uint64_t insertRecordedStep(KivaMacroEditorState& state, KivaMacro& macro, KivaMacroStep step);
void closeRecordedPause(KivaMacroEditorState& state, std::uint64_t time, bool forgetLast);
int purgePendingSteps(KivaMacroEditorState& state, KivaMacro& macro);
void setMacroRecording(KivaMacroEditorState& state, bool on);
KivaMacroStep autoStepFromPayload(std::string_view body);

void startMacroRecording(KivaMacroEditorState& state);
void stopMacroRecording(KivaMacroEditorState& state);
void beginReplaceStep(KivaMacroEditorState& state);

/*
 * Turns the player's actions into macro steps, either inserted while recording or put in place of
 * one chosen step. Ordinary steps are final at once; auto-action steps enter as pending and wait
 * for an event that confirms them or takes them back. The pause of a step is known only when the
 * next one arrives, so the last step's id and time are held in the shared state and the pause is
 * written back later. The insert position, pending step and backup sit there too.
 */
#include "game/macros/macro_recorder.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/macros/macro_player.hpp"

#include <algorithm>

namespace {

// Caps a recorded pause at ten minutes.
constexpr std::uint64_t kLongestPauseMs = 600000;

KivaMacroStep* findStep(KivaMacro& macro, std::uint64_t id) {
    for (KivaMacroStep& s : macro.steps)
        if (s.id == id) return &s;
    return nullptr;
}

// The new step takes the old one's place, keeping its id and its numbers
// the player set by hand.
void replaceKeeping(KivaMacroStep& old, KivaMacroStep step) {
    step.id = old.id;
    step.hpPercent = old.hpPercent;
    step.repeat = old.repeat;
    step.pauseMs = old.pauseMs;
    old = std::move(step);
}

bool matchesEvent(const KivaMacroStep& s, bool fishing, bool started) {
    if (!s.pending) return false;
    const bool kind = fishing ? (s.op == 20 || s.kind == "fish") : (s.op == 21 || s.kind == "mine");
    return kind && (started ? s.op != 22 : s.op == 22);
}

void confirmPendingStep(KivaMacroEditorState& state, KivaMacroStep& step) {
    step.pending = false;
    if (state.recording) {
        // The time of the request counts, not that of the answer. With the previous step at 1000,
        // the request at 4000 and the answer at 5200, the previous step gets a pause of 3000, and
        // the next pause is counted from 4000.
        const bool ownTime = step.id == state.pendingStepId && state.pendingStepTime != 0;
        const std::uint64_t time = ownTime ? state.pendingStepTime : macroNow(state);
        closeRecordedPause(state, time, true);
        state.lastStepId = step.id;
        state.lastStepTime = time;
    }
    state.pendingStepId = 0;
}

}  // namespace

void macroRecordStep(KivaMacroEditorState& state, KivaMacroStep step) {
    // Gates are noted before the early returns, so actions done outside a recording also delay a
    // macro started right after.
    noteActionGates(state, step);
    KivaMacro* macro = currentMacro(state);
    if (state.player.playing || state.dialog != KivaMacroDialog::none || step.op == 0 || !macro) return;
    if (state.replaceMode) {
        KivaMacroStep* old = findStep(*macro, state.replaceStepId);
        state.replaceMode = false;
        if (!old) return;
        step.pending = false;
        replaceKeeping(*old, std::move(step));
        state.changed = true;
        macroNotice(state, tr("game.macro.msg.replaced", "Шаг заменён"));
        return;
    }
    if (!state.recording) return;
    const std::uint64_t id = insertRecordedStep(state, *macro, std::move(step));
    const std::uint64_t now = macroNow(state);
    closeRecordedPause(state, now, true);
    state.lastStepId = id;
    state.lastStepTime = now;
}

void recordWindowStep(KivaMacroEditorState& state, const std::string& window, bool opened) {
    if (window.empty()) return;
    // A window holding the steps table is left out, so working with the macro editor does not
    // record itself.
    if (state.host.windowHoldsStepTable && state.host.windowHoldsStepTable(window)) return;
    KivaMacroStep step;
    step.op = opened ? 7 : 8;
    step.window = window;
    if (state.host.windowTitle) step.windowTitle = state.host.windowTitle(window);
    macroRecordStep(state, std::move(step));
}

// A depth rather than a flag, so nested actions end only with the outermost one; an extra end
// leaves it at 0.
void beginUserUiAction(KivaMacroEditorState& state) { ++state.userActionDepth; }

int endUserUiAction(KivaMacroEditorState& state) {
    if (state.userActionDepth > 0) --state.userActionDepth;
    return state.userActionDepth;
}

bool isUserUiAction(const KivaMacroEditorState& state) { return state.userActionDepth > 0; }

void reportUnrecordableAction(const KivaMacroEditorState& state) {
    if (state.recording || state.replaceMode)
        macroNotice(state, tr("game.macro.msg.unusable", "Это действие нельзя записать"));
}

void reportUnrecordableKeyAction(const KivaMacroEditorState& state, KivaControlAction action) {
    using Action = KivaControlAction;
    switch (action) {
        case Action::sit:
        case Action::combat_mode:
        case Action::attack_0:
        case Action::attack_1:
        case Action::attack_2:
        case Action::scheme_next:
            reportUnrecordableAction(state);
            break;
        default:
            break;
    }
}

// The first two characters choose the operation and the full body is kept in au. An unknown head
// sets no operation, which the caller sees as 0.
KivaMacroStep autoStepFromPayload(std::string_view body) {
    KivaMacroStep step;
    step.au = std::string(body);
    step.pending = true;
    const std::string_view head = body.substr(0, 2);
    if (head == "F1") {
        step.op = 20;
        step.kind = "fish";
    } else if (head == "M1") {
        step.op = 21;
        step.kind = "mine";
    } else if (head == "F0" || head == "M0") {
        step.op = 22;
        step.kind = head == "F0" ? "fish" : "mine";
    }
    return step;
}

void recordAutoActionStep(KivaMacroEditorState& state, std::string_view body) {
    KivaMacro* macro = currentMacro(state);
    if (state.player.playing || body.size() < 2 || (!state.recording && !state.replaceMode) || !macro) return;
    KivaMacroStep step = autoStepFromPayload(body);
    if (step.op == 0) return;
    if (state.replaceMode) {
        KivaMacroStep* old = findStep(*macro, state.replaceStepId);
        if (!old) return;
        // The old step is held back so that a failed answer can restore it; the new one stands in
        // its place as pending until then.
        state.backupHeld = true;
        state.backupStep = *old;
        replaceKeeping(*old, std::move(step));
        state.replaceMode = false;
        state.changed = true;
        return;
    }
    // No pause is closed here; that waits for the confirmation, which uses the time stored below.
    state.pendingStepId = insertRecordedStep(state, *macro, std::move(step));
    state.pendingStepTime = macroNow(state);
}

// A player waiting for an answer gets the event and the steps stay as they are. Otherwise it
// settles the first matching pending step in list order: code 0 confirms it, any other code
// restores the backup of a replaced step or removes an inserted one.
void onAutoActionEvent(KivaMacroEditorState& state, bool fishing, bool started, int code) {
    if (state.player.playing && state.player.waitState == KivaMacroWaitState::autoEvent) {
        playerAutoActionEvent(state, fishing, started, code);
        return;
    }
    KivaMacro* macro = currentMacro(state);
    if (!macro) return;
    auto it = std::find_if(macro->steps.begin(), macro->steps.end(),
                           [&](const KivaMacroStep& s) { return matchesEvent(s, fishing, started); });
    if (it == macro->steps.end()) return;
    if (code != 0) {
        if (it->id == state.pendingStepId) state.pendingStepId = 0;
        if (state.backupHeld && state.backupStep.id == it->id) {
            *it = state.backupStep;
            it->pending = false;
        } else {
            const int index = static_cast<int>(it - macro->steps.begin());
            macro->steps.erase(it);
            // Erasing ahead of the insert position shifts it: with position 4 and index 2 erased,
            // the next step goes in at 3.
            if (index < state.insertPosition) --state.insertPosition;
            return;
        }
    } else {
        confirmPendingStep(state, *it);
    }
    state.backupHeld = false;
    state.backupStep = KivaMacroStep{};
}

// The position is clamped to the list and then moved past the new step, so steps recorded in a row
// keep their order: from 2 they land at 2, 3 and 4.
std::uint64_t insertRecordedStep(KivaMacroEditorState& state, KivaMacro& macro, KivaMacroStep step) {
    step.id = state.nextStepId++;
    step.repeat = std::max(step.repeat, 1);
    const int position = std::clamp(state.insertPosition, 0, static_cast<int>(macro.steps.size()));
    macro.steps.insert(macro.steps.begin() + position, std::move(step));
    state.insertPosition = position + 1;
    state.changed = true;
    return macro.steps[static_cast<std::size_t>(position)].id;
}

// Gives the last recorded step the time since it happened. From 1000 to 3500 that is 2500 ms, or a
// fixed 10 ms when pauses are not remembered. With no last step, or a time before it, nothing is
// written. forgetLast keeps a later call from overwriting the pause.
void closeRecordedPause(KivaMacroEditorState& state, std::uint64_t time, bool forgetLast) {
    const std::uint64_t last = state.lastStepId;
    if (forgetLast) state.lastStepId = 0;
    if (last == 0 || time < state.lastStepTime) return;
    const std::uint64_t pause =
        getMacroRememberPauses() ? std::min(time - state.lastStepTime, kLongestPauseMs) : std::uint64_t{10};
    KivaMacro* macro = currentMacro(state);
    if (!macro) return;
    for (KivaMacroStep& s : macro->steps)
        if (s.id == last && !s.pending) s.pauseMs = static_cast<int>(pause);
}

int purgePendingSteps(KivaMacroEditorState& state, KivaMacro& macro) {
    std::erase_if(macro.steps, [](const KivaMacroStep& s) { return s.pending; });
    state.pendingStepId = 0;
    const int count = static_cast<int>(macro.steps.size());
    state.insertPosition = std::min(state.insertPosition, count);
    return count;
}

void setMacroRecording(KivaMacroEditorState& state, bool on) {
    if (state.recording == on) return;
    if (on) {
        state.recording = true;
        // With no last step, the time before the first recorded action is given to no step.
        state.lastStepId = 0;
        state.lastStepTime = macroNow(state);
    } else {
        // The final step's pause runs until recording stops.
        closeRecordedPause(state, macroNow(state), true);
        state.recording = false;
    }
    state.pendingStepId = 0;
    macroRefreshUi(state);
}

void startMacroRecording(KivaMacroEditorState& state) {
    if (!state.host.stepTableVisible || !state.host.stepTableVisible()) return;
    KivaMacro* macro = currentMacro(state);
    if (!macro) {
        macroNotice(state, tr("game.macro.msg.need_open", "Сначала откройте макрос"));
        return;
    }
    if (state.recording) return;
    if (state.player.playing) endPlaybackQuietly(state);
    state.replaceMode = false;
    const int selected = selectedStepIndex(state, *macro);
    // Recording goes in after the selected step, so selected index 2 gives position 3, or at the
    // end without a selection.
    state.insertPosition = selected >= 0 ? selected + 1 : static_cast<int>(macro->steps.size());
    setMacroRecording(state, true);
    macroNotice(state, tr("game.macro.msg.recording", "Запись"));
}

void stopMacroRecording(KivaMacroEditorState& state) {
    if (!state.recording) return;
    if (KivaMacro* macro = currentMacro(state)) (void)purgePendingSteps(state, *macro);
    setMacroRecording(state, false);
    macroNotice(state, tr("game.macro.msg.record_stopped", "Запись остановлена"));
}

void beginReplaceStep(KivaMacroEditorState& state) {
    if (!state.host.stepTableVisible || !state.host.stepTableVisible()) return;
    if (!currentMacro(state)) {
        macroNotice(state, tr("game.macro.msg.need_open", "Сначала откройте макрос"));
        return;
    }
    if (state.recording) {
        macroNotice(state, tr("game.macro.msg.recording", "Запись"));
        return;
    }
    if (state.player.playing) return;
    const KivaMacroStep* selected = selectedMacroStep(state);
    if (!selected) {
        macroNotice(state, tr("game.macro.msg.need_step", "Выберите шаг"));
        return;
    }
    state.replaceMode = true;
    // The step is remembered by id, since its index and address can change before the action
    // arrives.
    state.replaceStepId = selected->id;
    state.backupHeld = false;
    state.backupStep = KivaMacroStep{};
    macroNotice(state, tr("game.macro.msg.replace_wait", "Жду действие для замены"));
}

/*
 * Plays the open macro as a small state machine that the frame tick drives. Starting checks the
 * steps and resets the player; each tick then waits out a pause, an auto-action answer or an
 * action gate, or tries the current step through the host and hands the outcome to one advancing
 * function, which picks the next repeat, step or pass. Auto-action answers come in separately and
 * advance the same way. The player state is shared by these functions and is reset when playback
 * ends, while the action gates sit outside it and so carry over between runs.
 */
#include "game/macros/macro_player.hpp"

#include "base/localisation.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/macros/macro_recorder.hpp"

#include <algorithm>

namespace {

constexpr std::uint64_t kAutoAnswerWaitMs = 3000;

bool isAutoOp(int op) { return op >= 20 && op <= 22; }

bool itemKindIs(const KivaMacroEditorState& state, const KivaMacroStep& s, int a, int b = -1) {
    if (!state.host.itemKind || s.std <= 0) return false;
    const int kind = state.host.itemKind(s.std);
    return kind == a || kind == b;
}

// The earliest time a step may be tried; 0 means no wait. Ore, trees and operation 19 share one
// gate, so a tree step right after an ore step waits out the ore step's time.
std::uint64_t gateOf(const KivaMacroEditorState& state, const KivaMacroStep& s) {
    if (s.op == 11) return state.nextCastTime;
    if (s.op == 3) {
        if (isFishTarget(state, s)) return state.nextFishTime;
        if (isOreTarget(state, s) || isTreeTarget(state, s)) return state.nextHeavyTime;
        return 0;
    }
    return s.op == 19 ? state.nextHeavyTime : 0;
}

void reportBadStep(const KivaMacroEditorState& state, int row, const char* key, const char* text) {
    std::string notice = tr("game.macro.msg.row", "Строка");
    notice += " " + std::to_string(row) + ": ";
    notice += tr(key, text);
    macroNotice(state, notice);
}

// The first rule the step breaks, as a message key and text; none when it
// keeps them all.
std::pair<const char*, const char*> brokenRule(const KivaMacroEditorState& state, const KivaMacroStep& s) {
    static constexpr std::pair<const char*, const char*> kBad{"game.macro.msg.bad_step", "неверные данные"};
    const KivaMacroHost& host = state.host;
    if (s.op == 0 || s.repeat < 1 || s.pauseMs < 0 || s.hpPercent < 0 || s.hpPercent > 100) return kBad;
    const int op = s.op;
    if ((op == 1 || op == 2 || op == 3 || op == 5 || op == 6 || op == 9 || op == 10) && s.slot < 0) return kBad;
    // Each host check is skipped when its callback is unset, but empty words or an empty window
    // name fail regardless.
    if (op == 11 && (s.words.empty() || (host.isKnownSpell && !host.isKnownSpell(s.words))))
        return {"game.macro.msg.unknown_spell", "неизвестное заклинание"};
    if ((op == 7 || op == 8) && (s.window.empty() || (host.windowExists && !host.windowExists(s.window))))
        return {"game.macro.msg.missing_window", "нет такого окна"};
    const bool cellOp = op == 3 || op == 4 || op == 5 || op == 6 || op == 12 || op == 15 || op == 18 || op == 19;
    if (cellOp && host.cellOnMap && !host.cellOnMap(s.x, s.y))
        return {"game.macro.msg.off_map", "клетка не на этой карте"};
    // Only the request forms the server knows may go out from a file.
    if (isAutoOp(op) && !isAutoActionBody(s.au)) return kBad;
    return {nullptr, nullptr};
}

// The HP rule of a spell step: true when the step is skipped this time.
bool skippedByHpRule(const KivaMacroEditorState& state, const KivaMacroStep& s) {
    if (s.op != 11 || s.hpPercent < 1 || !state.host.spellKind || !state.host.targetHpPercent) return false;
    // Kinds 1 and 2 read the limit in opposite directions. With a limit of 50, kind 1 is skipped
    // at 49 and kind 2 at 51; at exactly 50 both run. An unknown HP of -1 skips neither.
    const int kind = state.host.spellKind(s.words);
    if (kind != 1 && kind != 2) return false;
    const int hp = state.host.targetHpPercent(s);
    if (hp < 0) return false;
    return kind == 1 ? hp < s.hpPercent : hp > s.hpPercent;
}

void runAutoStep(KivaMacroEditorState& state, const KivaMacro& macro, const KivaMacroStep& step) {
    KivaMacroPlayer& p = state.player;
    // The wait is set up before the request goes out, so an answer that comes while the step is
    // still running finds it in place.
    p.waitState = KivaMacroWaitState::autoEvent;
    p.waitUntil = macroNow(state) + kAutoAnswerWaitMs;
    // A stop step (22) waits for fishing unless its kind is "mine", and it alone expects a stop
    // event rather than a start.
    p.awaitFish = step.op == 21 ? false : step.kind != "mine";
    p.awaitStart = step.op != 22;
    const KivaMacroRunResult result = state.host.runStep(step);
    // On success the step does not advance here: the answer or the timeout does that.
    if (!state.player.playing || result.ok) return;
    if (!result.message.empty()) macroNotice(state, result.message);
    state.player.waitState = KivaMacroWaitState::ready;
    advanceMacroStep(state, macro, false, 0);
}

void runPlainStep(KivaMacroEditorState& state, const KivaMacro& macro, const KivaMacroStep& step) {
    const KivaMacroRunResult result = state.host.runStep(step);
    // The step itself may have stopped playback, and advancing then would touch a reset player.
    if (!state.player.playing) return;
    if (!result.ok) {
        if (!result.message.empty()) macroNotice(state, result.message);
        advanceMacroStep(state, macro, false, 0);
        return;
    }
    noteActionGates(state, step);
    advanceMacroStep(state, macro, true, std::max(step.pauseMs, 0));
}

}  // namespace

// Rows are numbered without pending steps, so for a pending, a good and a bad step the notice
// names row 2. Checking ends at the first bad step, and a macro with nothing but pending steps
// counts as empty.
bool validateMacro(const KivaMacroEditorState& state, const KivaMacro& macro) {
    int row = 0;
    for (const KivaMacroStep& s : macro.steps) {
        if (s.pending) continue;
        ++row;
        const auto [key, text] = brokenRule(state, s);
        if (key) {
            reportBadStep(state, row, key, text);
            return false;
        }
    }
    if (row == 0) {
        macroNotice(state, tr("game.macro.msg.empty_macro", "В макросе нет шагов"));
        return false;
    }
    return true;
}

void runCurrentMacro(KivaMacroEditorState& state) {
    KivaMacro* macro = currentMacro(state);
    const bool tableShown = state.host.stepTableVisible && state.host.stepTableVisible();
    if (!macro) {
        if (tableShown) macroNotice(state, tr("game.macro.msg.need_open", "Сначала откройте макрос"));
        return;
    }
    if (!tableShown || state.player.playing) return;
    if (state.recording) {
        // Recording closes first, so the last recorded step gets its pause, and unconfirmed steps
        // are removed before the check and the run.
        setMacroRecording(state, false);
        (void)purgePendingSteps(state, *macro);
        state.pendingStepId = 0;
    }
    state.replaceMode = false;
    if (!validateMacro(state, *macro)) return;
    state.player = KivaMacroPlayer{};
    state.player.playing = true;
    macroRefreshUi(state);
    state.player.passesLeft = std::max(macro->passes, 1);
    state.player.loop = macro->loop;
    state.player.repeatsLeft = macro->steps.empty() ? 1 : std::max(macro->steps.front().repeat, 1);
    publishPlayingStep(state);
    macroNotice(state, tr("game.macro.msg.running", "Воспроизведение"));
}

void playMacroStep(KivaMacroEditorState& state) {
    KivaMacroPlayer& p = state.player;
    if (!p.playing) return;
    const KivaMacro* macro = currentMacro(state);
    if (!macro) {
        endPlaybackQuietly(state);
        return;
    }
    const std::uint64_t now = macroNow(state);
    // A finished pause falls through to the attempt in the same call, whereas a missing answer
    // fails the step and leaves the next one for the next call.
    if (p.waitState == KivaMacroWaitState::timed) {
        if (now < p.waitUntil) return;
        p.waitState = KivaMacroWaitState::ready;
    }
    if (p.waitState == KivaMacroWaitState::autoEvent) {
        if (now < p.waitUntil) return;
        macroNotice(state, tr("game.macro.msg.auto_timeout", "Нет ответа автодобычи"));
        p.waitState = KivaMacroWaitState::ready;
        advanceMacroStep(state, *macro, false, 0);
        return;
    }
    if (p.stepIndex < 0 || p.stepIndex >= static_cast<int>(macro->steps.size())) return;
    // A copy: the executor may change the macro's steps.
    const KivaMacroStep step = macro->steps[static_cast<std::size_t>(p.stepIndex)];
    if (step.pending) {
        advanceMacroStep(state, *macro, false, 0);
        return;
    }
    // A closed gate leaves the step in place, so it is tried again on the next call with its
    // repeats intact.
    if (now < gateOf(state, step)) return;
    if (skippedByHpRule(state, step)) {
        advanceMacroStep(state, *macro, false, 0);
        return;
    }
    if (!state.host.runStep) {
        stopMacroPlayback(state, 3, true);
        return;
    }
    if (isAutoOp(step.op))
        runAutoStep(state, *macro, step);
    else
        runPlainStep(state, *macro, step);
}

// The caller must have checked that the player is waiting for an answer. An event for the other
// activity or the other direction is ignored and the wait goes on. Code 0 is success and counts
// one repeat; any other code moves past the step.
void playerAutoActionEvent(KivaMacroEditorState& state, bool fishing, bool started, int code) {
    KivaMacroPlayer& p = state.player;
    if (fishing != p.awaitFish || started != p.awaitStart) return;
    const KivaMacro* macro = currentMacro(state);
    p.waitState = KivaMacroWaitState::ready;
    if (!macro) return;
    if (code != 0) {
        macroNotice(state, tr("game.macro.msg.auto_fail", "Автодобыча не запустилась"));
        advanceMacroStep(state, *macro, false, 0);
        return;
    }
    const bool valid = p.stepIndex >= 0 && p.stepIndex < static_cast<int>(macro->steps.size());
    const int pause = valid ? std::max(macro->steps[static_cast<std::size_t>(p.stepIndex)].pauseMs, 0) : 0;
    advanceMacroStep(state, *macro, true, pause);
}

// Moves on after an attempt. With repeat 3 and pause 500, the first two successes each use up a
// repeat and wait 500 ms, and the third goes to the next step after the same wait. A failure drops
// the remaining repeats and goes on without a pause.
void advanceMacroStep(KivaMacroEditorState& state, const KivaMacro& macro, bool ok, int pauseMs) {
    KivaMacroPlayer& p = state.player;
    const std::uint64_t pause = static_cast<std::uint64_t>(std::max(pauseMs, 0));
    if (ok && p.repeatsLeft > 1) {
        --p.repeatsLeft;
        p.waitState = KivaMacroWaitState::timed;
        p.waitUntil = macroNow(state) + pause;
        return;
    }
    ++p.stepIndex;
    if (p.stepIndex >= static_cast<int>(macro.steps.size())) {
        if (!p.loop) {
            // With passesLeft 2, the end of the first pass lowers it to 1 and the end of the
            // second finishes. A looping macro never counts down.
            if (p.passesLeft <= 1) {
                finishMacroPlayback(state);
                return;
            }
            --p.passesLeft;
        }
        p.stepIndex = 0;
    }
    const bool valid = p.stepIndex < static_cast<int>(macro.steps.size());
    p.repeatsLeft = valid ? std::max(macro.steps[static_cast<std::size_t>(p.stepIndex)].repeat, 1) : 1;
    if (ok && pause > 0) {
        p.waitState = KivaMacroWaitState::timed;
        p.waitUntil = macroNow(state) + pause;
    } else {
        p.waitState = KivaMacroWaitState::ready;
    }
}

void finishMacroPlayback(KivaMacroEditorState& state) {
    if (state.player.playing) {
        // Playing is cleared before publishing, so the interface is told to remove the highlight
        // instead of marking a step.
        state.player.playing = false;
        publishPlayingStep(state);
        macroRefreshUi(state);
    }
    state.player = KivaMacroPlayer{};
    macroNotice(state, tr("game.macro.msg.done", "Макрос выполнен"));
}

void endPlaybackQuietly(KivaMacroEditorState& state) {
    state.player.playing = false;
    publishPlayingStep(state);
    macroRefreshUi(state);
    state.player = KivaMacroPlayer{};
}

void stopMacroPlayback(KivaMacroEditorState& state, int reason, bool showMessage) {
    // Taken before the flags below are cleared; otherwise the message would never show.
    const bool wasOn = state.recording || state.player.playing || state.replaceMode;
    if (KivaMacro* macro = currentMacro(state)) {
        const std::size_t before = macro->steps.size();
        (void)purgePendingSteps(state, *macro);
        if (macro->steps.size() != before) state.changed = true;
    }
    if (state.recording) {
        closeRecordedPause(state, macroNow(state), true);
        state.recording = false;
        state.pendingStepId = 0;
        macroRefreshUi(state);
    }
    state.replaceMode = false;
    state.backupHeld = false;
    state.backupStep = KivaMacroStep{};
    if (state.player.playing) {
        state.player.playing = false;
        publishPlayingStep(state);
        macroRefreshUi(state);
    }
    state.player = KivaMacroPlayer{};
    if (!showMessage || !wasOn) return;
    switch (reason) {
        case 0:
            macroNotice(state, tr("game.macro.msg.move", "Макрос остановлен: шаг"));
            break;
        case 1:
            macroNotice(state, tr("game.macro.msg.death", "Макрос остановлен: гибель"));
            break;
        case 2:
            macroNotice(state, tr("game.macro.msg.map", "Макрос остановлен: смена карты"));
            break;
        default:
            macroNotice(state, tr("game.macro.msg.stopped", "Макрос остановлен"));
            break;
    }
}

// Sets the next allowed times after an action, whether played or done by hand, as the recorder
// calls this too. An ore target at 5000 ms closes the heavy gate until 16000, a tree until 9000.
// Fish is tested first, then ore, then tree, in the same order as the gate lookup.
void noteActionGates(KivaMacroEditorState& state, const KivaMacroStep& s) {
    const std::uint64_t now = macroNow(state);
    if (s.op == 11) state.nextCastTime = now + 2000;
    if (s.op == 3) {
        if (isFishTarget(state, s))
            state.nextFishTime = now + 1000;
        else if (isOreTarget(state, s))
            state.nextHeavyTime = now + 11000;
        else if (isTreeTarget(state, s))
            state.nextHeavyTime = now + 4000;
        return;
    }
    if (s.op == 19) state.nextHeavyTime = now + 11000;
}

bool isFishTarget(const KivaMacroEditorState& state, const KivaMacroStep& s) {
    return s.kind == "fish" || itemKindIs(state, s, 3);
}
bool isOreTarget(const KivaMacroEditorState& state, const KivaMacroStep& s) {
    return s.kind == "ore" || s.kind == "crystal" || itemKindIs(state, s, 1, 6);
}
bool isTreeTarget(const KivaMacroEditorState& state, const KivaMacroStep& s) {
    return s.kind == "tree" || itemKindIs(state, s, 5);
}

// Reports the current step's id to the host, or 0 and false when not playing, out of range or
// pending; call it after changing player.playing.
void publishPlayingStep(const KivaMacroEditorState& state) {
    if (!state.host.playingStepChanged) return;
    const KivaMacro* macro = currentMacro(state);
    const KivaMacroPlayer& p = state.player;
    if (p.playing && macro && p.stepIndex >= 0 && p.stepIndex < static_cast<int>(macro->steps.size()) &&
        !macro->steps[static_cast<std::size_t>(p.stepIndex)].pending)
        state.host.playingStepChanged(macro->steps[static_cast<std::size_t>(p.stepIndex)].id, true);
    else
        state.host.playingStepChanged(0, false);
}

bool macroMagicTargetDropped(const KivaMacroEditorState& state) { return state.player.magicTargetDropped; }

// Returns true on every failure while the option is on, but shows the notice once, until the mark
// is cleared.
bool dropMacroMagicTargetOnFailure(KivaMacroEditorState& state) {
    const KivaMacro* macro = currentMacro(state);
    if (!macro || !macro->dropMagic) return false;
    if (state.player.magicTargetDropped) return true;
    state.player.magicTargetDropped = true;
    macroNotice(state, tr("game.macro.msg.magic_cleared", "Маг. цель сброшена"));
    return true;
}

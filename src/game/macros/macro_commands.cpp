/*
 * Runs the macro editor's text commands and answers its zones, which ask for texts, flags and
 * numbers by key. Everything goes through one editor state: the open macro, the selected step and
 * the changed flag. Edits to the macro set that flag, and opening another macro checks it first;
 * if it is set, the wanted name is parked in the state and the unsaved-changes dialog decides.
 * Deleting and renaming only open a dialog here, and the work is done when that dialog is
 * confirmed. A command that lacks its macro or step ends in a notice, or does nothing, instead of
 * failing.
 */
#include "game/macros/macro_commands.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "game/macros/macro_dialogs.hpp"
#include "game/macros/macro_files.hpp"
#include "game/macros/macro_player.hpp"
#include "game/macros/macro_recorder.hpp"

#include <algorithm>

namespace {

void needOpen(const KivaMacroEditorState& state) {
    macroNotice(state, tr("game.macro.msg.need_open", "Сначала откройте макрос"));
}
void noTarget(const KivaMacroEditorState& state) {
    macroNotice(state, tr("game.macro.msg.no_delete_target", "Не выбран макрос"));
}

// Only asks. The target is kept by name, and the dialog looks it up again when confirmed, so a
// list that changed in between cannot shift the deletion to another macro.
void askDelete(KivaMacroEditorState& state) {
    const std::string name = targetMacroName(state);
    if (name.empty() || findMacroByName(state, name) < 0) {
        noTarget(state);
        return;
    }
    state.deleteName = name;
    state.dialog = KivaMacroDialog::remove;
}

void askRename(KivaMacroEditorState& state) {
    if (targetMacroName(state).empty())
        noTarget(state);
    else
        openMacroNameDialog(state, KivaMacroNameMode::rename);
}

// Brings each pause down, or up, to 10, the lowest value the pause field accepts. With pauses 10,
// 250, 10 only the second is written and the macro counts as changed; with 10, 10 it stays
// unchanged. The notice appears in both cases.
void clearPauses(KivaMacroEditorState& state) {
    KivaMacro* macro = currentMacro(state);
    if (!macro) {
        needOpen(state);
        return;
    }
    for (KivaMacroStep& s : macro->steps)
        if (s.pauseMs != 10) {
            s.pauseMs = 10;
            state.changed = true;
        }
    macroNotice(state, tr("game.macro.msg.pauses_cleared", "Паузы сброшены"));
}

// Replacing a step counts as something to stop, just like recording and playing. With none of the
// three active the command is still taken but has no effect.
void stopCommand(KivaMacroEditorState& state) {
    if (state.recording || state.player.playing || state.replaceMode) stopMacroPlayback(state, 3, true);
}

// Bounds of an editable number, both ends included. The table also decides which keys count as
// number fields at all.
struct NumberRange {
    std::string_view key;
    int low;
    int high;
};
// Zero is allowed for the passes and the health percentage, and macroTextValue shows it as an
// empty text. A repeat count starts at 1.
constexpr NumberRange kRanges[] = {{"Macro.Passes", 0, 999},
                                   {"Macro.Step.HpPercent", 0, 100},
                                   {"Macro.Step.Repeat", 1, 999},
                                   {"Macro.Step.PauseMs", 10, 600000}};

}  // namespace

// The result says whether the text was one of these commands, not whether it achieved anything.
// False lets the command chain offer the text to the next handler.
bool dispatchMacroCommand(KivaMacroEditorState& state, std::string_view command) {
    if (command == "game:macro_save") {
        (void)saveCurrentMacro(state);  // with none open it asks for one
    } else if (command == "game:macro_delete") {
        askDelete(state);
    } else if (command == "game:macro_create") {
        openMacroNameDialog(state, KivaMacroNameMode::create);
    } else if (command == "game:macro_rename") {
        askRename(state);
    } else if (command == "game:macro_record_start") {
        startMacroRecording(state);
    } else if (command == "game:macro_record_stop") {
        stopMacroRecording(state);
    } else if (command == "game:macro_run") {
        runCurrentMacro(state);
    } else if (command == "game:macro_replace_step") {
        beginReplaceStep(state);
    } else if (command == "game:macro_delete_step") {
        deleteSelectedStep(state);
    } else if (command == "game:macro_clear_pauses") {
        clearPauses(state);
    } else if (command == "game:macro_stop") {
        stopCommand(state);
    } else {
        return false;
    }
    return true;
}

// Two kinds of nothing: an empty string means the key is known but has no value now, for example
// with no step selected; nullopt means the key is not a macro text.
std::optional<std::string> macroTextValue(const KivaMacroEditorState& state, std::string_view key) {
    const KivaMacro* macro = currentMacro(state);
    const KivaMacroStep* step = selectedMacroStep(state);
    if (key == "Macro.Name") return macro ? macro->name : std::string();
    if (key == "Macro.Dirty") return state.changed ? tr("game.macro.state.dirty", "изменён") : std::string();
    if (key == "Macro.Recording") return state.recording ? tr("game.macro.state.recording", "запись") : std::string();
    if (key == "Macro.Running")
        return state.player.playing ? tr("game.macro.state.running", "воспроизведение") : std::string();
    if (key == "Macro.Loop") return std::string(macro && macro->loop ? "1" : "0");
    if (key == "Macro.Passes") return macro && macro->passes > 0 ? std::to_string(macro->passes) : std::string();
    if (key == "Macro.Step.Action") return step ? macroStepCaption(*step) : std::string();
    if (key == "Macro.Step.HpPercent")
        return step && step->hpPercent > 0 ? std::to_string(step->hpPercent) : std::string();
    if (key == "Macro.Step.Repeat") return step ? std::to_string(step->repeat) : std::string();
    if (key == "Macro.Step.PauseMs") return step ? std::to_string(step->pauseMs) : std::string();
    return std::nullopt;
}

bool macroStateFlag(const KivaMacroEditorState& state, std::string_view key) {
    const KivaMacro* macro = currentMacro(state);
    if (key == "Macro.Loop") return macro && macro->loop;
    if (key == "Macro.DropMagicTarget") return macro && macro->dropMagic;
    if (key == "Macro.IsRecording") return state.recording;
    if (key == "Macro.IsPlaying") return state.player.playing;
    if (key == "Macro.Dirty") return state.changed;
    // Comes from the settings, not from the macro, so it has an answer even when no macro is open.
    if (key == "Macro.RememberPauses") return getMacroRememberPauses();
    return false;
}

void toggleMacroLoop(KivaMacroEditorState& state) {
    if (KivaMacro* macro = currentMacro(state)) {
        macro->loop = !macro->loop;
        state.changed = true;
    }
}

void toggleMacroDropMagic(KivaMacroEditorState& state) {
    KivaMacro* macro = currentMacro(state);
    if (!macro) return;
    // Tests the old value, before the flip: the player's dropped mark is cleared only when the
    // option is being switched off. Flipping first would clear it on switching on instead.
    if (macro->dropMagic) state.player.magicTargetDropped = false;
    macro->dropMagic = !macro->dropMagic;
    state.changed = true;
    macroRefreshUi(state);
}

// A client setting and not part of a macro, so the changed flag is left alone and no unsaved
// question follows from it.
void toggleRememberPauses(KivaMacroEditorState& state) {
    setMacroRememberPauses(!getMacroRememberPauses());
    macroRefreshUi(state);
}

bool isMacroNumberField(std::string_view key) {
    return std::any_of(std::begin(kRanges), std::end(kRanges), [key](const NumberRange& r) { return r.key == key; });
}

// The passes belong to the macro and need just an open one; the other numbers belong to a step and
// need one selected.
bool isEditableMacroNumber(const KivaMacroEditorState& state, std::string_view key) {
    if (!isMacroNumberField(key) || !currentMacro(state)) return false;
    return key == "Macro.Passes" || selectedMacroStep(state) != nullptr;
}

std::optional<int> macroEditableNumber(const KivaMacroEditorState& state, std::string_view key) {
    const KivaMacro* macro = currentMacro(state);
    if (!macro || !isMacroNumberField(key)) return std::nullopt;
    if (key == "Macro.Passes") return macro->passes;
    const KivaMacroStep* step = selectedMacroStep(state);
    if (!step) return std::nullopt;
    if (key == "Macro.Step.HpPercent") return step->hpPercent;
    if (key == "Macro.Step.Repeat") return step->repeat;
    // Whatever key is left is the pause. A new row in kRanges therefore needs its own branch here
    // and in setMacroEditableNumber, or it would read and write the pause.
    return step->pauseMs;
}

bool setMacroEditableNumber(KivaMacroEditorState& state, std::string_view key, int value) {
    const auto range =
        std::find_if(std::begin(kRanges), std::end(kRanges), [key](const NumberRange& r) { return r.key == key; });
    KivaMacro* macro = currentMacro(state);
    if (range == std::end(kRanges) || !macro) return false;
    // Out-of-range input is pulled to the nearest bound, not refused: 1500 passes become 999, a
    // pause of 3 becomes 10.
    const int stored = std::clamp(value, range->low, range->high);
    if (key == "Macro.Passes") {
        macro->passes = stored;
    } else {
        KivaMacroStep* step = selectedMacroStep(state);
        if (!step) return false;
        if (key == "Macro.Step.HpPercent")
            step->hpPercent = stored;
        else if (key == "Macro.Step.Repeat")
            step->repeat = stored;
        else
            step->pauseMs = stored;
    }
    // Set even when the stored value is the same as before. The early returns above leave it
    // untouched.
    state.changed = true;
    return true;
}

void openMacroFromRowKey(KivaMacroEditorState& state, std::string_view rowKey) {
    // The row key is "m:" and the macro's name, so "m:Boss" opens "Boss". The length test rules
    // out a bare "m:" with no name.
    if (rowKey.size() >= 3 && rowKey.starts_with("m:")) openMacroByName(state, std::string(rowKey.substr(2)));
}

void openMacroByName(KivaMacroEditorState& state, const std::string& name) {
    const int index = findMacroByName(state, name);
    // Picking the macro that is already open does nothing, so a second click on its row neither
    // stops playback nor asks about changes.
    if (index < 0 || index == state.openIndex) return;
    // The dialog calls this function again with the parked name after the answer. The flag must be
    // clear by then, or the question would be raised once more.
    if (state.changed) {
        state.dialog = KivaMacroDialog::unsaved;
        state.pendingAction = KivaMacroPendingAction::openMacro;
        state.pendingMacroName = name;
        return;
    }
    // Stopped while openIndex still points at the macro being left; after the next line the stop
    // would act with the new one open.
    stopMacroPlayback(state, 3, false);
    state.openIndex = index;
    state.changed = false;
    state.replaceMode = false;
}

void deleteSelectedStep(KivaMacroEditorState& state) {
    // A missing callback counts as a hidden table, so a step the player cannot see is not deleted.
    if (!state.host.stepTableVisible || !state.host.stepTableVisible()) return;
    KivaMacro* macro = currentMacro(state);
    if (!macro) {
        needOpen(state);
        return;
    }
    const int index = selectedStepIndex(state, *macro);
    if (index < 0) {
        macroNotice(state, tr("game.macro.msg.need_step", "Выберите шаг"));
        return;
    }
    // Playback ends before the erase, which shifts the steps behind the deleted one.
    if (state.player.playing) endPlaybackQuietly(state);
    // The id is copied now because the step is gone after the erase. The ids that remember this
    // step are cleared below so that none names a missing step.
    const std::uint64_t id = macro->steps[static_cast<std::size_t>(index)].id;
    if (state.lastStepId == id) state.lastStepId = 0;
    if (state.pendingStepId == id) state.pendingStepId = 0;
    // Replace mode ends only if it was waiting on this very step; the kept backup goes with it, as
    // there is nothing left to restore it to.
    if (state.replaceMode && state.replaceStepId == id) {
        state.replaceMode = false;
        state.backupHeld = false;
        state.backupStep = KivaMacroStep{};
    }
    macro->steps.erase(macro->steps.begin() + index);
    // Keeps the insert position before the same step. At 5, deleting step 2 moves it to 4;
    // deleting step 5 itself leaves it at 5, where the following step now stands.
    if (index < state.insertPosition) --state.insertPosition;
    state.changed = true;
    if (!state.host.selectStepRow) return;
    // Selection passes to the step that took the deleted one's place, or to the new last one: of
    // four steps, deleting index 3 gives min(3, 2) = 2. An empty macro selects id 0.
    if (macro->steps.empty())
        state.host.selectStepRow(0);
    else
        state.host.selectStepRow(macro->steps[std::min<std::size_t>(index, macro->steps.size() - 1)].id);
}

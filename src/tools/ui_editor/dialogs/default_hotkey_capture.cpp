/*
 * Lets the designer pick a window's default hotkey through the shared hotkey prompt. Opening fills
 * a request and installs two callbacks, one that finds conflicts and one that refreshes the
 * prompt; drawing and event handling then work on the same e.hotkeyCapture until it closes. The
 * result goes into workingWindow.default_hotkey, and hotkeyCaptureOpen is set again from
 * prompt.open after each event.
 */
#include "tools/ui_editor/dialogs/default_hotkey_capture.hpp"

#include "base/localisation.hpp"
#include "game/game.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"

namespace {

const KivaControlBindings& controlsOf(const KivaUiWindowSettingsEditor& e) {
    static const KivaControlBindings kNone;
    return e.game ? e.game->controls : kNone;
}

}  // namespace

std::vector<std::string> windowHotkeyConflicts(const KivaUiWindowSettingsEditor& e, std::string_view combination) {
    std::vector<std::string> out;
    if (combination.empty()) return out;
    // The game's own bindings first, then the other windows.
    controlsHotkeyConflicts(controlsOf(e), combination, "", out);
    if (!e.profileWindows) return out;
    for (const KivaUiWindowDefinition& w : *e.profileWindows) {
        // The edited window is left out by its system_name, so its own stored hotkey is not
        // reported as a conflict with itself.
        if (w.archived || w.system_name == e.workingWindow.system_name || w.default_hotkey != combination) continue;
        const std::string& shown = localizedText(w.display_name_texts);
        out.push_back(!shown.empty() ? shown : !w.display_name.empty() ? w.display_name : w.system_name);
    }
    return out;
}

void openDefaultHotkeyCapture(KivaUiWindowSettingsEditor& e) {
    KivaModalPromptRequest request;
    request.kind = 3;
    request.initialText = e.workingWindow.default_hotkey;
    request.extraText2 = "key";
    // Both callbacks keep this raw pointer, so the editor must stay at its address for as long as
    // the prompt can call them.
    const KivaUiWindowSettingsEditor* editor = &e;
    request.conflictsFor = [editor](std::string_view combination) {
        return windowHotkeyConflicts(*editor, combination);
    };
    e.hotkeyCapture.refresh = [editor](KivaModalPrompt& prompt) {
        refreshAssignHotkeyModal(controlsOf(*editor), prompt);
    };
    openModalPrompt(e.hotkeyCapture, request);
    e.hotkeyCaptureOpen = true;
}

void drawDefaultHotkeyCapture(KivaUiWindowSettingsEditor& e, sf::RenderTarget& target, const sf::FloatRect& area,
                              const KivaDrawTextFn& drawText) {
    if (e.hotkeyCapture.open) showAssignHotkeyModal(controlsOf(e), e.hotkeyCapture, target, area, drawText);
}

bool handleDefaultHotkeyCaptureEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event,
                                     const sf::FloatRect& area) {
    KivaModalPrompt& prompt = e.hotkeyCapture;
    if (!prompt.open) {
        e.hotkeyCaptureOpen = false;
        return false;
    }
    handleAssignHotkeyModalEvent(prompt, event, area);
    // A prompt that closed itself stores nothing and the old hotkey stays; cleared is tested
    // before the input, so it stores an empty string.
    if (prompt.open && (prompt.accepted || prompt.cleared)) {
        e.workingWindow.default_hotkey = prompt.cleared ? std::string() : prompt.input;
        closeModalPrompt(prompt);
    }
    e.hotkeyCaptureOpen = prompt.open;
    return true;
}

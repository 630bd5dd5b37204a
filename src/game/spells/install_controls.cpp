#include "game/spells/install_controls.hpp"

#include "game/game.hpp"
#include "game/spells/hotkey_prompt.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"

#include <array>

namespace {

// Seam: the auto actions' own accessors (they also save their file and
// refresh the registry) replace these when they land.
std::string* autoActionHotkeySlot(KivaAutoActionState& state, int slot) {
    const std::array<std::string*, 4> slots{&state.hotkeyFishPlain, &state.hotkeyFishFilter, &state.hotkeyMinePlain,
                                            &state.hotkeyMineFilter};
    return slot >= 0 && slot < 4 ? slots[static_cast<std::size_t>(slot)] : nullptr;
}

}  // namespace

void installControls(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    KivaControlBindings& controls = game.controls;
    runtime.buttonEnumOwners.getTargetScheme = [&controls] { return getTargetScheme(controls); };
    runtime.buttonEnumOwners.setTargetScheme = [&controls](int scheme) { setTargetScheme(controls, scheme); };
    drawHooks.keyBindingsRevision = [&controls] { return bindingsRevision(controls); };
    setModalPromptRefresh(controls.prompt,
                          [&controls](KivaModalPrompt& prompt) { refreshAssignHotkeyModal(controls, prompt); });
    controls.autoActionHotkey = [&game](int slot) {
        const std::string* hotkey = autoActionHotkeySlot(game.autoActions, slot);
        return hotkey ? *hotkey : std::string();
    };
    controls.setAutoActionHotkey = [&game](int slot, const std::string& combo) {
        if (std::string* hotkey = autoActionHotkeySlot(game.autoActions, slot)) *hotkey = combo;
    };
}

#include "game/controls/install_controls.hpp"

#include "game/game.hpp"
#include "game/controls/control_commands.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"

#include <utility>

void installControls(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    registerControlCommands(game);
    KivaControlBindings& controls = game.controls;
    runtime.buttonEnumOwners.getTargetScheme = [&controls] { return getTargetScheme(controls); };
    runtime.buttonEnumOwners.setTargetScheme = [&controls](int scheme) { setTargetScheme(controls, scheme); };
    drawHooks.keyBindingsRevision = [&controls] { return bindingsRevision(controls); };
    setModalPromptRefresh(controls.prompt,
                          [&controls](KivaModalPrompt& prompt) { refreshAssignHotkeyModal(controls, prompt); });
    // The auto actions' hotkeys are captured with the controls' prompt.
    setModalPromptRefresh(game.autoActionContext.prompt,
                          [&controls](KivaModalPrompt& prompt) { refreshAssignHotkeyModal(controls, prompt); });
}

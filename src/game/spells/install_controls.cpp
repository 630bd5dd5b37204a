/*
 * Fills the button's get and set hooks and the key-binding revision hook with lambdas that hold a
 * reference to the game's controls, so the game must outlive both.
 */
#include "game/spells/install_controls.hpp"

#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"

void installControls(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    KivaControlBindings& controls = game.controls;
    runtime.buttonEnumOwners.getTargetScheme = [&controls] { return getTargetScheme(controls); };
    runtime.buttonEnumOwners.setTargetScheme = [&controls](int scheme) { setTargetScheme(controls, scheme); };
    drawHooks.keyBindingsRevision = [&controls] { return bindingsRevision(controls); };
}

#include "game/controls/install_controls.hpp"

#include "base/logical_screen.hpp"
#include "game/game.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "game/controls/hotkey_registry.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"

#include <utility>

namespace {

sf::FloatRect logicalScreenArea() {
    const sf::Vector2u size = getLogicalSize();
    return {0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)};
}

// The hotkeys other features own (the auto actions) live in the controls'
// registry and are captured with the controls' prompt.
void linkExternalHotkeys(KivaGame& game) {
    KivaControlBindings& controls = game.controls;
    KivaGameFeatureLinks& links = game.links;
    links.registerExternalHotkey = [&controls](std::string_view actionId, std::string_view caption,
                                               std::string_view combination) {
        registerBinding(controls.registry, actionId, std::string(caption), std::string(combination));
    };
    links.clearExternalHotkeyConflicts = [&controls](std::string_view combination, std::string_view exceptActionId) {
        stealBindingCombo(controls.registry, combination, exceptActionId);
    };
    links.addExternalHotkeyListener = [&controls](std::function<void(std::string_view)> listener) {
        if (!listener) return;
        addBindingListener(controls.registry,
                           [listener = std::move(listener)](const std::string& ownerKey) { listener(ownerKey); });
    };
    links.formatKeyCombo = [](KivaModalPrompt& prompt, const KivaInputEvent& event) {
        (void)handleAssignHotkeyModalEvent(prompt, event, logicalScreenArea());
    };
    links.showAssignHotkeyModal = [&controls](const KivaModalPrompt& prompt, sf::RenderTarget& target,
                                              const sf::FloatRect& area, const KivaDrawTextFn& drawText) {
        showAssignHotkeyModal(controls, prompt, target, area, drawText);
    };
    setModalPromptRefresh(game.autoActionContext.prompt,
                          [&controls](KivaModalPrompt& prompt) { refreshAssignHotkeyModal(controls, prompt); });
}

}  // namespace

void installControls(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    KivaControlBindings& controls = game.controls;
    runtime.buttonEnumOwners.getTargetScheme = [&controls] { return getTargetScheme(controls); };
    runtime.buttonEnumOwners.setTargetScheme = [&controls](int scheme) { setTargetScheme(controls, scheme); };
    drawHooks.keyBindingsRevision = [&controls] { return bindingsRevision(controls); };
    setModalPromptRefresh(controls.prompt,
                          [&controls](KivaModalPrompt& prompt) { refreshAssignHotkeyModal(controls, prompt); });
    linkExternalHotkeys(game);
}

/*
 * Connects one game's control bindings to the interface: the table rows, the target scheme button,
 * the bindings revision and the hotkey prompt all reach the live KivaControlBindings through
 * stored callbacks. The callbacks hold references, not copies, so the game must outlive each call
 * made through the runtime or the draw hooks. Closing the prompt is tied to the game's end through
 * its registry of end rows.
 */
#include "game/controls/install_controls.hpp"

#include "game/game.hpp"
#include "game/controls/control_commands.hpp"
#include "game/controls/control_tables.hpp"
#include "game/core/table_source_rows.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"

#include <optional>
#include <utility>

namespace {

// The hotkeys table is given the current profile's windows when there is a
// runtime; the gestures table reads only the bindings.
void fillControlTableSources(KivaControlBindings& controls, KivaUiRuntime& runtime) {
    KivaUiTableSourceRow hotkeys;
    hotkeys.columns = hotkeyTableColumns;
    // Rows are built anew on each call, so an edited binding shows without filling the source
    // again.
    hotkeys.rows = [&controls](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition&) {
        return std::optional(hotkeyTableRows(controls, ctx.runtime ? &ctx.runtime->profile.windows : nullptr));
    };
    fillGameTableSourceRow(runtime, "hotkeys", "controls", std::move(hotkeys));
    KivaUiTableSourceRow gestures;
    gestures.columns = gestureTableColumns;
    gestures.rows = [&controls](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&) {
        return std::optional(gestureTableRows(controls));
    };
    fillGameTableSourceRow(runtime, "target_gestures", "controls", std::move(gestures));
}

}  // namespace

void installControls(KivaGame& game, KivaUiRuntime& runtime, KivaUiGameDrawHooks& drawHooks) {
    registerControlCommands(game);
    fillControlTableSources(game.controls, runtime);
    // The lambdas below capture this local reference by reference, which binds them to
    // game.controls itself, so they outlast this function.
    KivaControlBindings& controls = game.controls;
    runtime.buttonEnumOwners.getTargetScheme = [&controls] { return getTargetScheme(controls); };
    runtime.buttonEnumOwners.setTargetScheme = [&controls](int scheme) { setTargetScheme(controls, scheme); };
    drawHooks.keyBindingsRevision = [&controls] { return bindingsRevision(controls); };
    setModalPromptRefresh(controls.prompt,
                          [&controls](KivaModalPrompt& prompt) { refreshAssignHotkeyModal(controls, prompt); });
    // A prompt left open names a cell of the last game's bindings.
    addGameEndRow(game.registries.ends, "controls.prompt", "controls",
                  [&controls] { closeModalPrompt(controls.prompt); });
}

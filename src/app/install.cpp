#include "app/install.hpp"

#include "app/application.hpp"
#include "app/settings_wiring.hpp"
#include "app/sign_in.hpp"
#include "app/zone_edit_wiring.hpp"
#include "base/settings_hooks.hpp"
#include "game/commands/install_commands.hpp"
#include "game/events/install_events.hpp"
#include "game/features/install_features.hpp"
#include "game/macros/install_macros.hpp"
#include "game/spells/install_spells.hpp"
#include "render/install_render.hpp"
#include "tools/particle_editor/install_particle_editor.hpp"
#include "tools/ui_editor/install_ui_editor.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/table_sources.hpp"

#include <utility>

// Slots nobody fills yet, by the subsystem that will fill them:
// - game interface: the runtime's forgeFilterChangedHook, windowOpenedHook,
//   focusChangedHook, zoneItemProvider, windowTypeHook, zonePressHook(2),
//   flagProvider and barValueProvider; the game hooks' table, string list,
//   editable text, trade, forge, perks, admin history and itemKeyHolds
//   slots; the draw hooks' zone drawers, stats window, character preview,
//   special ids, cell marks and their team, trade, admin, editable-value,
//   digest and zoneItemOfWindow values; the transient store's extraProvider.
// - spells and controls: the runtime's spellPanelSettingsHook, the draw
//   hooks' spellCellHotkeyText, spellIconOf and keyBindingsRevision.
// - macros: the game hooks' macro recorder and editor slots, the auto
//   action zone command and HUD size, the autoActionSettingsDigest.
// - features: the settings hooks' writeAdminContext.
// - playfield: the draw context's minimap and full map drawers.
void installSubsystems(KivaApplication& app) {
    installSettingsHooks();
    installCommands(app.game, app.runtime, app.statusFeed, [&app](const std::string& command) {
        if (command == "game:ui_layout_reset_window") return resetLayoutWindowOfCommandSource(app.runtime);
        return (command == "game:ui_intrinsic" && runZoneIntrinsic(app)) || runSessionCommand(app, command);
    });
    installEvents(app.game, app.runtime, app.uiDrawHooks);
    installFeatures(app.game, app.runtime);
    installMacros(app.game, app.runtime);
    installSpells(app.game, app.runtime, app.dataRoot);
    installRender(app.uiDrawHooks, app.statusFeed, app.fonts);
    installParticleEditor(app.game, app.runtime, app.particleEditor);
    installUiEditor(app.game, app.runtime, app.uiEditor);
}

void uninstallSubsystems() {
    KivaSettingsHooks hooks = settingsHooks();
    hooks.applyControlsSetting = nullptr;
    hooks.writeControlsSettings = nullptr;
    hooks.registerDefaultHotkeyBindings = nullptr;
    hooks.loadAutoActionItemIds = nullptr;
    hooks.refreshAdminContext = nullptr;
    setSettingsHooks(std::move(hooks));
}

#include "app/install.hpp"

#include "app/application.hpp"
#include "app/settings_wiring.hpp"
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
#include "ui/runtime/table_sources.hpp"

#include <utility>

// Slots nobody fills yet, by the subsystem that will fill them:
// - game interface: the runtime's forge options writer, after-press,
//   window-opened and focus hooks, item lookup, game zone press, spell zone
//   press, the value and flag providers; the game hooks' table, string list,
//   trade, forge, perks and item-key slots; the zone drawers of the draw
//   hooks and their team, trade, admin and editable-value values.
// - spells and controls: the spell cell hotkeys and icons, the key bindings
//   revision, the spell panel settings hook.
// - macros: the game hooks' macro recorder and editor slots, the auto
//   action zone command and HUD size, the auto action settings digest.
// - features: the stat allocation and forge digests, the admin context
//   writer of the settings hooks.
// - playfield: the minimap and full map drawers.
void installSubsystems(KivaApplication& app) {
    installSettingsHooks();
    installCommands(app.game, app.runtime, app.statusFeed, [&app](const std::string& command) {
        return command == "game:ui_intrinsic" && runZoneIntrinsic(app);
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
    setTableSources({});
}

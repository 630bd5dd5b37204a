#include "app/install.hpp"

#include "app/application.hpp"
#include "app/routing_support.hpp"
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
#include "platform/input_event.hpp"
#include "ui/runtime/enum_button_choice.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/table_sources.hpp"

#include <utility>

// Slots nobody fills yet, by the subsystem that will fill them:
// - game interface: the runtime's zonePressHook(2), flagProvider and
//   barValueProvider (handed over each frame); the friends' context action,
//   the chat router's add-friend, friends slash and administrator hooks;
//   the game hooks' table, string list,
//   editable text, trade, forge, perks, admin history and itemKeyHolds
//   slots; the draw hooks' zone drawers, stats window, character preview,
//   special ids, cell marks and their team, trade, admin, editable-value,
//   digest and zoneItemOfWindow values.
// - spells and controls: the hotkey conflict source and release, the spell
//   HUD's context provider, the draw hooks' spellCellHotkeyText, spellIconOf
//   and keyBindingsRevision.
// - macros: the game hooks' macro recorder and editor slots, the auto
//   action zone command and HUD size, the autoActionSettingsDigest.
// - features: the settings hooks' writeAdminContext.
// - playfield: the draw context's minimap and full map drawers.
void installSubsystems(KivaApplication& app) {
    installSettingsHooks();
    installCommands(app.game, app.runtime, app.statusFeed);
    installEvents(app.game, app.runtime, app.uiDrawHooks);
    installFeatures(app.game, app.runtime);
    installMacros(app.game, app.runtime);
    installSpells(app.game, app.runtime, app.dataRoot);
    installRender(app.uiDrawHooks, app.statusFeed, app.fonts);
    installWeatherWindSource(app.runtime.editableOwners, app.weather);
    installParticleEditor(app.game, app.runtime, app.particleEditor);
    installUiEditor(app.game, app.runtime, app.uiEditor);
}

void installPopupSources(KivaApplication& app) {
    app.transientStore = KivaUiTransientStore{};
    app.enumDropdownSource = std::make_unique<KivaUiEnumDropdownTransientSource>(
        &app.enumDropdown, "game_button_enum.dropdown", "overlay", "enum");
    app.refPickerSource = std::make_unique<KivaUiReferencePickerTransientSource>(
        &app.refPicker, "game_button_enum.ref_picker", "overlay", "ref_picker");
    app.refPickerSource->setSize(1600.f, 900.f);
    app.refPickerSource->setFont(app.defaultFont);
    // Both popups choose into the pending value choice behind them.
    app.enumDropdownSource->input = [&app](const KivaInputEvent& event, sf::Vector2f pointer) {
        return handleEnumListPress(event, valueChoiceAt(app, pointer));
    };
    app.refPickerSource->input = [&app](const KivaInputEvent& event, sf::Vector2f pointer) {
        return handleRefPickerField(event, valueChoiceAt(app, pointer));
    };
    registerTransientSource(app.transientStore, app.enumDropdownSource.get());
    registerTransientSource(app.transientStore, app.refPickerSource.get());
}

void installForgeLink(KivaApplication& app) {
    installForgeLink(app.game, app.runtime, app.itemCatalog.get(), &app.playerItems);
}

void installRuntimeCallbacks(KivaApplication& app) {
    installForgeFilterWriter(app.game, app.runtime, app.dataRoot);
    installGamePopups(app.game, app.transientStore);
    installAutoActionListener(app.game, app.runtime);
    setFocusChangedHook(app.runtime, [&app] { keepEditsWithFocus(app); });
    installWindowSlots(app.game, app.runtime);
    installTradeWindowClick(app.game, app.runtime);
    installCommandDispatcher(app.game, app.runtime, [&app](const std::string& command) {
        if (command == "game:ui_layout_reset_window") return resetLayoutWindowOfCommandSource(app.runtime);
        return (command == "game:ui_intrinsic" && runZoneIntrinsic(app)) || runSessionCommand(app, command);
    });
    setListScrollStates(app.runtime, &app.listScrollStates);
    installSpellRecords(app.game, app.runtime);
    installSpellZonePress(app.game, app.runtime);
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

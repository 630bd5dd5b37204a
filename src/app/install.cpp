/*
 * Ties one application object to the subsystems that work on it. Installers receive references to
 * its members, while link records and popup sources receive lambdas and raw pointers that reach
 * back into it. Start-up goes through installSubsystems, installPopupSources and
 * installRuntimeCallbacks, and uninstallSubsystems empties process-wide slots on the way out.
 * Since the links refer to the application's members instead of copying them, the application must
 * stay at one address and outlive every call made through them.
 */
#include "app/install.hpp"

#include "app/application.hpp"
#include "app/game_keys.hpp"
#include "app/game_screen_links.hpp"
#include "app/routing_support.hpp"
#include "app/setting_effects.hpp"
#include "app/settings_wiring.hpp"
#include "app/sign_in.hpp"
#include "app/world_replies.hpp"
#include "app/zone_edit_wiring.hpp"
#include "base/settings_hooks.hpp"
#include "game/admin/install_chat_links.hpp"
#include "game/chat/install_chat.hpp"
#include "game/commands/install_commands.hpp"
#include "game/core/world_view.hpp"
#include "game/events/install_events.hpp"
#include "game/features/install_features.hpp"
#include "game/items/install_items.hpp"
#include "game/macros/install_macros.hpp"
#include "game/controls/install_controls.hpp"
#include "game/spells/install_spells.hpp"
#include "render/install_render.hpp"
#include "world/map_art.hpp"
#include "tools/particle_editor/install_particle_editor.hpp"
#include "platform/input_event.hpp"
#include "ui/runtime/values/enum_button_choice.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "ui/runtime/zone_text_edit.hpp"
#include "widgets/resize_handles.hpp"
#include "world/local_walk_state.hpp"
#include "world/player_stats.hpp"
#include "world/targeting.hpp"

#include <utility>

namespace {

// What the application itself opens in a game ends with it: the controls
// reset question (its OK would reset the next character's bindings) and the
// zone value edit with its red box of a refused value.
void installAppGameEndRows(KivaApplication& app) {
    KivaGameEndRegistry& ends = app.game.registries.ends;
    // Both rows capture the application by reference, so they act on the state as it is when the
    // game ends, not as it was at start-up.
    addGameEndRow(ends, "app.controls_reset_question", "app", [&app] { app.routing.controlsResetConfirmOpen = false; });
    addGameEndRow(ends, "app.zone_value_edit", "app", [&app] { endZoneTextEdit(app.zoneTextEdit); });
}

}  // namespace

// Each game folder's installer is called once, from here; the registration
// test lists the rows they fill.
void installSubsystems(KivaApplication& app) {
    installSettingsHooks();
    installCommands(app.game, app.runtime, {app.statusFeed, app.uiDrawHooks, app.transientStore, app.uiDrawContext});
    installEvents(app.game);
    installChat(app.game, app.runtime);
    installItems(app.game, app.runtime);
    installFeatures(app.game, app.runtime, app.uiDrawHooks, app.dataRoot);
    installControls(app.game, app.runtime, app.uiDrawHooks);  // before the macros: their hotkeys join its registry
    installMacros(app.game, app.runtime, app.uiDrawHooks, app.dataRoot);
    installSpells(app.game, app.runtime, app.dataRoot);
    installRender(app.uiDrawHooks, app.statusFeed, app.fonts, app.treeWind);
    installWeatherWindSource(app.runtime.editableOwners, app.weather);
    installParticleEditor(app.game, app.runtime, app.particleEditor, app.combatEffects, app.castEffects);
    installAppControlActions(app);
    installAppKeyConsumers(app);
    installAppGameEndRows(app);
    installChatLinks(app.game, app.dataRoot);
    // A playfield cursor replaces whatever the interface's cursor cache showed.
    setCursorShownHook([] { invalidateMouseCursor(cursorCacheInstance()); });
}

void installPopupSources(KivaApplication& app) {
    // The application owns both sources; each is built on the address of the popup state it shows,
    // so that state must live at least as long as its source.
    app.enumDropdownSource = std::make_unique<KivaUiEnumDropdownTransientSource>(
        &app.enumDropdown, "game_button_enum.dropdown", "overlay", "enum");
    app.refPickerSource = std::make_unique<KivaUiReferencePickerTransientSource>(
        &app.refPicker, "game_button_enum.ref_picker", "overlay", "ref_picker");
    app.refPickerSource->setSize(1600.f, 900.f);
    app.refPickerSource->setFont(app.defaultFont);
    // Both popups choose into the pending value choice behind them.
    app.enumDropdownSource->input = [&app](const KivaInputEvent& event, sf::Vector2f pointer) {
        return handleEnumListPress(event, buildPopupInputContext(app, pointer));
    };
    app.refPickerSource->input = [&app](const KivaInputEvent& event, sf::Vector2f pointer) {
        return handleRefPickerField(event, buildPopupInputContext(app, pointer));
    };
    // The registry receives raw pointers while the unique_ptr members keep the objects alive.
    // Running this function a second time would destroy the sources whose pointers were handed
    // over the first time.
    registerTransientSource(app.transientStore, app.enumDropdownSource.get());
    registerTransientSource(app.transientStore, app.refPickerSource.get());
}

namespace {

// What the game's command dispatcher reaches in the application: the
// session, the player, the zone's built-in action and the quit.
void installCommandLinks(KivaApplication& app) {
    // A reference, so each assignment below writes straight into the game's own link record.
    KivaGameAppLinks& links = app.game.appLinks;
    // The session is looked up at every call and not stored, so the link follows a connection that
    // is made, lost or replaced later.
    links.connectedSession = [&app] { return connectedSession(app); };
    links.playerName = [&app] { return app.signIn.characterName; };
    // One stats record feeds three places: the world's full copy, the values the local walk keeps,
    // and the guild. A new way of receiving stats should come through here, or these three would
    // drift apart.
    links.storePlayerStats = [&app](const KivaPlayerStats& stats) {
        app.world.stats = stats;
        copyPlayerStatsToLocalView(app.world.walk, stats);
        takeGuildFromStats(app, stats);
    };
    // Only the world's record is emptied; what storePlayerStats copied into the local walk stays
    // as it was.
    links.forgetPlayerStats = [&app] { app.world.stats.reset(); };
    links.queueBagRefresh = [&app] { queueBagRefresh(app); };
    // The refresh links drop the queue's answer, so a caller cannot learn from them whether its
    // request was taken.
    links.queueStatsRefresh = [&app] { (void)queueRefresh(app.connection.refresher, KivaRefreshKind::stats); };
    links.queueEquipmentRefresh = [&app] { (void)queueRefresh(app.connection.refresher, KivaRefreshKind::equipment); };
    links.queueShowcaseRefresh = [&app](std::int32_t player) {
        (void)queueRefresh(app.connection.refresher, KivaRefreshKind::showcase, player);
    };
    links.queueViewedShowcaseRefresh = [&app](std::int32_t player) {
        (void)queueRefresh(app.connection.refresher, KivaRefreshKind::viewedShowcase, player);
    };
    links.queueFriendsRefresh = [&app] { (void)queueRefresh(app.connection.refresher, KivaRefreshKind::friends); };
    links.queueGroundRefresh = [&app](std::int32_t x, std::int32_t y) {
        (void)queueGroundRefresh(app.connection.refresher, x, y);
    };
    links.teleport = [&app](const KivaOnlineMapTeleportDest& destination) {
        onMapTeleportDestination(app, destination);
    };
    // From here several links are plain addresses of members. Their contents stay current without
    // linking again, because the game reads the application's own records through them.
    links.runtime = &app.runtime;
    links.playerItems = &app.playerItems;
    links.equipTotals = &app.itemCounters;
    links.otherItems = &app.otherItems;
    links.openContainer = &app.world.openContainer;
    // This takes the pointer the catalogue has right now. A catalogue created or replaced
    // afterwards would not be seen through this link, so it must be in place before the links are
    // made.
    links.itemCatalog = app.itemCatalog.get();
    links.dropGoldAmount = &app.dropGoldAmount;
    links.itemDrag = &app.routing.drag;
    links.runZoneIntrinsic = [&app] { return runZoneIntrinsic(app); };
    links.requestQuit = [&app](int mode) { requestQuitToAccount(app, mode); };
    links.confirmCombatQuit = [&app] { confirmCombatQuit(app); };
    links.cancelCombatQuit = [&app] { cancelCombatQuit(app); };
    links.valueChoiceOpen = [&app] { return enumPopupOpen(app); };
    // An edited value takes the same route as a number committed in a zone edit, with its key and
    // the value it had before.
    links.applyEditedValue = [&app](std::string_view key, int previous) {
        zoneEditHooks(app).onNumberCommitted(key, previous);
    };
    installSettingEffects(app);
}

// What the game's providers read of the application's own records.
void linkGameWorld(KivaApplication& app) {
    app.game.world = &app.world;
    KivaGameTextFieldLinks& fields = app.game.textFields;
    fields.inGame = &app.inGame;
    fields.accountField = &app.signIn.accountField;
    fields.passwordField = &app.signIn.passwordField;
    fields.zoneEdit = &app.zoneTextEdit;
}

}  // namespace

// The catalogue's address is handed out three times during this call: to the item sources, to the
// runtime's conditions and to the game's links. Code that replaces the catalogue has to renew all
// three.
void installRuntimeCallbacks(KivaApplication& app) {
    setItemSources(app.runtime, app.itemCatalog.get(), &app.playerItems);
    app.runtime.conditionItemCatalog = app.itemCatalog.get();
    linkGameWorld(app);
    setFocusChangedHook(app.runtime, [&app] { keepEditsWithFocus(app); });
    installCommandLinks(app);
    installGameScreenLinks(app);
    setListScrollStates(app.runtime, &app.listScrollStates);
    syncToggleStates(app.runtime);  // last: the game's flags are linked now
}

void uninstallSubsystems() {
    // Works on a copy of the hooks: the named slots are emptied in it and the whole record is put
    // back at once, so slots not named here keep their values.
    KivaSettingsHooks hooks = settingsHooks();
    hooks.applyControlsSetting = nullptr;
    hooks.writeControlsSettings = nullptr;
    hooks.registerDefaultHotkeyBindings = nullptr;
    hooks.loadAutoActionItemIds = nullptr;
    hooks.refreshAdminContext = nullptr;
    hooks.loadForgeFilter = nullptr;
    setSettingsHooks(std::move(hooks));
    setMapArtLogWriter(nullptr);  // it points into the application's trees
}

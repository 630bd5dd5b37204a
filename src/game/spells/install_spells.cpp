/*
 * Wires the spell features into the game's registries and the interface runtime at start-up. What
 * it registers is mostly lambdas that hold references to the game, and in one case the runtime, so
 * those objects must outlive the rows and hooks. Key presses go through the key consumer rows, the
 * spellbook table through a table source row, and the panel settings page through a zone kind row.
 * Settings and binding changes pass through hooks and a callback, and rows run at game end clear
 * the pointer state and the repeat words that belong to one character.
 */
#include "game/spells/install_spells.hpp"

#include "base/logical_screen.hpp"
#include "base/settings_files.hpp"
#include "base/settings_hooks.hpp"
#include "game/core/key_consumers.hpp"
#include "game/spells/known_spell_rows.hpp"
#include "game/core/table_source_rows.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "game/game.hpp"
#include "game/spells/buff_events.hpp"
#include "game/spells/spell_command_rows.hpp"
#include "game/spells/spell_float_edit.hpp"
#include "game/spells/hotkey_conflict_providers.hpp"
#include "game/controls/key_combo.hpp"
#include "game/spells/spell_catalog.hpp"
#include "game/spells/spell_cast.hpp"
#include "game/spells/spell_hud_input.hpp"
#include "game/spells/spell_hud_popups.hpp"
#include "game/spells/spell_hud_queries.hpp"
#include "game/spells/spell_settings_input.hpp"
#include "game/spells/spell_settings_press.hpp"
#include "game/spells/spell_slot_menu.hpp"
#include "game/spells/spell_slot_zone.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surface_press.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "widgets/fonts.hpp"
#include "ui/runtime/tables/table_sources.hpp"

#include <utility>

namespace {

// The spells' keys in game: a spell's hotkey (not over a modal window or an
// editor), the spell panel settings and the spells set as F-key chat
// macros; none while the spell HUD shows a modal prompt.
void addSpellKeyRows(KivaGame& game, KivaUiRuntime& runtime) {
    using Position = KivaKeyChainPosition;
    KivaKeyConsumerRegistry& keys = game.registries.keys;
    KivaSpellHudRuntime& hud = game.spellHud;
    // The blocking checks run before the cast and answer false, so a hotkey pressed over a modal
    // window, a HUD prompt or an open editor is reported as not taken and no spell is cast.
    addKeyConsumerRow(keys, Position::spell_cast, "spells", [&hud, &runtime](const KivaGameKey& key) {
        if (isModalWindowOpen(runtime) || isSpellHudModalOpen(hud) || key.editorOpen) return false;
        return castSpellFromHotkey(key.event, key.spells);
    });
    // The settings handler also gets the font, which the cast and macro rows do not need. It still
    // runs while a modal window is open, because only the HUD's own prompt is checked here.
    addKeyConsumerRow(keys, Position::spell_settings, "spells", [&hud](const KivaGameKey& key) {
        return !isSpellHudModalOpen(hud) && handleSpellPanelSettingsEvent(hud, key.event, key.spells, key.font);
    });
    addKeyConsumerRow(keys, Position::chat_macro_hotkey, "spells", [&hud](const KivaGameKey& key) {
        return !isSpellHudModalOpen(hud) && runChatMacroHotkey(key.event, key.spells);
    });
}

// The known spells' table: none while the list is not loaded yet.
void fillKnownSpellsSource(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiTableSourceRow row;
    row.columns = knownSpellsColumns;
    // The empty search text makes every known spell pass the filter, so these are the unsearched
    // rows. That matches the digest below, which knows nothing of a search.
    row.rows = [&game](const KivaUiGameDrawContext& ctx,
                       const KivaUiWindowDefinition&) -> std::optional<std::vector<KivaUiTableRow>> {
        if (!game.knownSpells.loaded) return std::nullopt;
        return buildKnownSpellRows(game.knownSpells, {}, ctx.itemCatalog, &game.spellPanels);
    };
    // Tests the same loaded flag as the rows, so both report no value until a list has arrived.
    // The digest must be given the same list, catalogue and panels as the rows, or a change in one
    // of them would go unnoticed.
    row.rowsDigest = [&game](const KivaUiGameDrawContext& ctx) -> std::optional<std::uint64_t> {
        if (!game.knownSpells.loaded) return std::nullopt;
        return knownSpellRowsDigest(game.knownSpells, ctx.itemCatalog, &game.spellPanels);
    };
    row.absentText = {"game.spellbook.empty", "No KS data"};
    row.previewRows = knownSpellPreviewRows;
    fillGameTableSourceRow(runtime, "know_spells", "spells", std::move(row));
}

}  // namespace

void installSpells(KivaGame& game, KivaUiRuntime& runtime, const std::filesystem::path& settingsRoot) {
    registerSpellCommands(game);
    // The hotkey assignment reads the spell cell it was pressed on.
    addGameSourceCommand(runtime, {"game:spellbook_assign_hotkey", "spells", std::nullopt});
    fillSpellSlotZoneRow(game, runtime);
    addSpellKeyRows(game, runtime);
    installSpellZonePress(game, runtime);
    installHotkeyConflictSource(game);
    // Stores its own copy of the root in the HUD and in the filler, so the caller's path need not
    // live on.
    installSpellContextFiller(game, settingsRoot);
    installSpellHotkeyPrompt(game);
    fillKnownSpellsSource(game, runtime);

    // Starts from the hooks already set and replaces three of them. Building a new object instead
    // would lose whatever other parts had put in the remaining hooks.
    KivaSettingsHooks hooks = settingsHooks();
    hooks.applyControlsSetting = [&game](std::string_view key, std::string_view value) {
        return applyControlsSetting(game.controls, key, value);
    };
    hooks.writeControlsSettings = [&game](std::map<std::string, std::string>& values) {
        writeControlsSettings(game.controls, values);
    };
    hooks.registerDefaultHotkeyBindings = [&game] { registerDefaultHotkeyBindings(game.controls); };
    setSettingsHooks(std::move(hooks));

    // Runs when the bindings change. The settings are saved first, then the dropped keys are
    // passed on for removal, and the list is cleared last because the removal reads it. The root
    // is captured by value, as the callback outlives this call.
    setBindingsChangedCallback(game.controls, [&game, root = settingsRoot] {
        saveSettings(root);
        (void)dropUserSettingsKeys(root, game.controls.droppedSettingKeys);
        game.controls.droppedSettingKeys.clear();
    });

    registerBuffEvents(game.registries.events);
    // A spell, panel or icon held names the last character's panels, and a
    // release in the next game would drop it there; the repeat gesture
    // would cast the last character's words.
    addGameEndRow(game.registries.ends, "spells.hud_pointer", "spells", [&game] {
        cancelSpellHudInteraction(game.spellHud);
        forgetSpellHudClick(game.spellHud);
        closeModalPrompt(game.spellHud.hotkeyModal);
    });
    addGameEndRow(game.registries.ends, "spells.repeat_words", "spells", [&game] { game.repeatSpellWords.clear(); });
}

// Draws the frame first, so the settings page lies over it. A left press is handed on with its
// point, zone and rectangle, and with a null font when the press carries no fonts.
void installSpellZonePress(KivaGame& game, KivaUiRuntime& runtime) {
    KivaUiZoneKindRow row;
    row.draw = [&game](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                       const std::string&) {
        drawZoneFrame(ctx, rect, zone, window, sf::Color(100, 110, 130));
        drawSpellPanelSettingsZoneOf(game, ctx, zone, rect);
    };
    row.press = leftPressAnswer([&game](KivaUiZonePress& p) {
        return spellPanelSettingsPress(game, {p.x, p.y}, *p.zone, p.zoneRect,
                                       p.fonts ? defaultUiFont(*p.fonts) : nullptr);
    });
    fillGameZoneKindRow(runtime, KivaUiZoneKind::spell_panel_settings, "spells", std::move(row));
    // The page's fields blink and its values change while held: never a kept image.
    runtime.zoneKinds.rows[static_cast<std::size_t>(KivaUiZoneKind::spell_panel_settings)].cacheable = false;
    // Like the flag above, this is set on the runtime's own row after the fill, because the local
    // row has been moved from by then.
    runtime.zoneKinds.rows[static_cast<std::size_t>(KivaUiZoneKind::spell_panel_settings)].hoverRedraw = true;
}

void installHotkeyConflictSource(KivaGame& game) {
    // Builds a clash finder that leaves out the binding being edited, named by its key and column,
    // and calls it at once with the combination. Without that exception a binding would clash with
    // itself.
    game.links.bindingConflicts = [](KivaGame& g, std::string_view bindingKey, std::string_view column,
                                     std::string_view combination) {
        return conflictsExceptKey(g, std::string(bindingKey), std::string(column))(combination);
    };
}

void installSpellContextFiller(KivaGame& game, const std::filesystem::path& root) {
    game.spellHud.settingsRoot = root;
    // A data root the caller has already set is kept; an empty one becomes the settings root
    // before the rest is filled. The logical size is written last, so it replaces any value the
    // general filler put there.
    game.spellHud.contextFiller = [&game, root](KivaSpellRuntimeContext& context) {
        if (context.dataRoot.empty()) context.dataRoot = root;
        fillSpellRuntimeContext(game, context);
        context.logicalSize = getLogicalSize();
    };
}

/*
 * Turns a key into an on or off state. flagVariable asks one group of keys after another: macros,
 * window mode, settings, sounds and game state. The group helpers return whether they know the key
 * and put its state in `on`, so a key that is known but off ends the search instead of falling
 * through to the next group. A key that no group knows reads as off.
 */
#include "game/commands/flag_provider.hpp"

#include "base/settings.hpp"
#include "base/settings_hooks.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "game/macros/macro_commands.hpp"
#include "game/spells/spell_float_edit.hpp"

#include <array>
#include <string>

namespace {

constexpr std::string_view kOpt = "opt_";

// Settings read by their own name.
bool plainSetting(std::string_view key, bool& on) {
    // Pairs a key with its getter rather than a value, so a changed setting shows at the next
    // lookup.
    struct Entry {
        std::string_view key;
        bool (*get)();
    };
    static constexpr std::array<Entry, 9> kTable{{
        {"show_player_names", getShowPlayerNames},
        {"show_guild_names", getShowGuildNames},
        {"show_all_hp", getShowAllHp},
        {"show_spell_words", getShowSpellWords},
        {"show_magic_particles", getShowMagicParticles},
        {"map_overlay_transparent", getMapOverlayTransparent},
        {"target_per_profession", getTargetPerProfession},
        {"ui_allow_below_min", getUiAllowBelowMin},
        {"ui_keep_client_size", getUiKeepClientSize},
    }};
    for (const Entry& e : kTable)
        if (e.key == key) {
            on = e.get();
            return true;
        }
    // Leaves `on` untouched, as the other helpers do for a key they do not know.
    return false;
}

// Settings that also answer with "opt_" in front; `name` has it removed.
bool optionSetting(const KivaGame& game, std::string_view name, bool& on) {
    // The grid flags live in the game, the rest come from the settings. Some are derived: movement
    // is on for any control value but 0, disable_ui_graphics is the reverse of the graphics being
    // enabled, and reconnect_attempts is on whatever its count.
    if (name == "grid")
        on = game.playfieldGrid.shown;
    else if (name == "grid_color")
        on = game.playfieldGrid.colour;
    else if (name == "grid_thickness")
        on = game.playfieldGrid.thick;
    else if (name == "legacy_player_view")
        on = getLegacyPlayerView();
    else if (name == "movement")
        on = getMovementControl() != 0;
    else if (name == "item_large_sprites")
        on = getItemLargeSprites();
    else if (name == "floating_dmg_spread")
        on = getFloatingDmgSpread();
    else if (name == "log_startup_diag")
        on = getLogStartupDiag();
    else if (name == "ui_graphic_smooth")
        on = getUiGraphicSmooth();
    else if (name == "ui_surface_draw_cache")
        on = getUiSurfaceDrawCache();
    else if (name == "playfield_layer_cache_experiment")
        on = getPlayfieldLayerCacheExperiment();
    else if (name == "playfield_layer_cache_0")
        on = getPlayfieldLayerCache(0);
    else if (name == "playfield_layer_cache_1")
        on = getPlayfieldLayerCache(1);
    else if (name == "playfield_layer_cache_2")
        on = getPlayfieldLayerCache(2);
    else if (name == "camera_scroll_1px")
        on = getCameraScroll1px();
    else if (name == "disable_ui_graphics")
        on = !areUiGraphicsEnabled();
    else if (name == "item_graphic_smooth")
        on = getItemGraphicSmooth();
    else if (name == "item_sanitize_fringe")
        on = getItemSanitizeFringe();
    else if (name == "item_sprite_fit")
        on = getItemSpriteFitContent();
    else if (name == "item_green_spill")
        on = getItemGreenSpill() != 0;
    else if (name == "reconnect_attempts")
        on = true;
    else
        return false;
    // Reached only from a branch that matched, so `on` has been set.
    return true;
}

// "sound_" followed by a sound's name, with or without "opt_" in front.
bool soundOption(std::string_view name, bool& on) {
    if (!name.starts_with("sound_")) return false;
    const int index = settingsSoundOptionIndex(name);
    // Both ends are checked before the index goes to the hook.
    if (index < 0 || index >= kSettingsSoundOptionCount) return false;
    const KivaSettingsHooks& hooks = settingsHooks();
    // Without the hook a sound reads as off, yet its key still counts as known.
    on = hooks.isSoundEnabled && hooks.isSoundEnabled(index);
    return true;
}

bool gameStateFlag(const KivaGame& game, std::string_view key, bool& on) {
    const KivaAutolootTable& loot = game.autoloot;
    // The three attack modes compare one stored number, so at most one of them is on. The two team
    // modes work alike: 0 is the leader, 1 is random, and another value turns both off.
    if (key == "attack_mode_0")
        on = game.commandState.attackMode == 0;
    else if (key == "attack_mode_1")
        on = game.commandState.attackMode == 1;
    else if (key == "attack_mode_2")
        on = game.commandState.attackMode == 2;
    else if (key == "Team.InParty")
        on = game.team.inParty;
    else if (key == "Team.IsLeader")
        on = game.team.isLeader;
    else if (key == "Autoloot.Personal")
        on = loot.personal;
    else if (key == "Autoloot.PersonalMoney")
        on = loot.personalMoney;
    else if (key == "Autoloot.TeamMoney")
        on = loot.teamMoney;
    else if (key == "Autoloot.Team")
        on = loot.team;
    else if (key == "Autoloot.TeamModeLeader")
        on = loot.teamMode == 0;
    else if (key == "Autoloot.TeamModeRandom")
        on = loot.teamMode == 1;
    else if (key == "Autoloot.HidePersonalChat")
        on = getAutolootHidePersonalChat();
    else if (key == "Autoloot.HideTeamChat")
        on = getAutolootHideTeamChat();
    else if (key == "Client.AdminAccessLevel")
        on = getAdminAccessLevel() > 0;
    else if (key == "Client.Admin.CtxShowBan")
        on = getAdminCtxShowBan();
    else if (key == "Client.Admin.CtxShowSilence")
        on = getAdminCtxShowSilence();
    else if (key == "Client.Admin.CtxShowClone")
        on = getAdminCtxShowClone();
    else if (key == "Client.Admin.CtxShowTekra")
        on = getAdminCtxShowTekra();
    else if (key == "PlayerStats.HasPendingFp")
        on = hasPendingStatChanges(game.statAllocation);
    else
        return false;
    return true;
}

}  // namespace

bool flagVariable(const KivaGame& game, std::string_view key) {
    // Macro keys are settled here and never reach the groups below.
    if (key.starts_with("Macro.")) {
        if (key == "Macro.RememberPauses") return getMacroRememberPauses();
        return macroStateFlag(game.macros, key);
    }
    // Only window mode 1 reads as borderless; every other mode is off.
    if (key == "window_borderless") return getWindowMode() == 1;
    bool on = false;
    // Gets the key uncut, so "show_all_hp" is found here while "opt_show_all_hp" is not and ends
    // as false.
    if (plainSetting(key, on)) return on;
    // "opt_grid" and "grid" both become "grid", so one comparison serves both spellings.
    const std::string_view name = key.starts_with(kOpt) ? key.substr(kOpt.size()) : key;
    if (optionSetting(game, name, on)) return on;
    if (key == "spell_float_edit") return isSpellFloatEditMode(game.spellPanels);
    if (soundOption(name, on)) return on;
    // Takes the full key again: these names have no "opt_" spelling.
    if (gameStateFlag(game, key, on)) return on;
    return false;
}

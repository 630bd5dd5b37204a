/*
 * Turns an option's name into its flip and the work that must follow. toggleSettingOption tries
 * the sound options first, then the table of plain flags, then the few options with logic of their
 * own, and marks the game changed at the end. For a table flag the new value is set first, then
 * the effects tied to its name run, then the steps of its bit mask, so what follows sees the new
 * value. The callbacks in settingEffects are optional and are called through effect, which skips
 * an empty one.
 */
#include "game/commands/setting_options.hpp"

#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/startup_log.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/game.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/toggle_buttons.hpp"
#include "world/sound_bank.hpp"

#include <array>
#include <string>

namespace {

// What follows a flip, in this order.
enum Step : unsigned {
    // One bit per step, so a row can combine them: kSave | kLabel | kSurfaces is 1 + 4 + 8 = 13.
    // The order is fixed by the tests in runSteps, not by the order in which a row names the bits.
    kSave = 1u << 0,
    kPersist = 1u << 1,
    kLabel = 1u << 2,
    kSurfaces = 1u << 3,
    kLayerCaches = 1u << 4,
    kLog = 1u << 5,
    kControls = 1u << 6,  // a controls setting: the revision moves, the callback saves
};

// One row of the table. The accessors are plain function pointers, so a setting whose own
// functions have another shape or sense needs a small wrapper with exactly these signatures.
struct FlagOption {
    std::string_view name;
    bool (*get)();
    void (*set)(bool);
    unsigned steps;
};

// The argument goes unused because the current state decides. This agrees with the table's flip,
// which passes the opposite of startupLogOn(), provided nothing changes the state between the two
// reads.
void flipStartupLog(bool) {
    if (getLogStartupDiag())
        disableStartupLog(settingsRoot());
    else
        enableStartupLog(settingsRoot());
}
bool startupLogOn() { return getLogStartupDiag(); }

// The option is worded as "disable" while the setting stores "enabled", so both wrappers invert.
// With graphics on, the option reads false, flips to true and sets enabled to false.
bool uiGraphicsDisabled() { return !areUiGraphicsEnabled(); }
void setUiGraphicsDisabled(bool off) { setUiGraphicsEnabled(!off); }

// The layer is a template argument so that each layer gets a function of its own, which fits the
// table's pointers without carrying an index.
template <int Layer>
bool layerCacheOn() {
    return getPlayfieldLayerCache(Layer);
}
template <int Layer>
void setLayerCache(bool on) {
    setPlayfieldLayerCache(Layer, on);
}

// The size must equal the number of rows. Fewer would not compile; more would add rows with null
// functions, and an empty name would match such a row and call them.
constexpr std::array<FlagOption, 26> kFlagOptions{{
    {"show_player_names", getShowPlayerNames, setShowPlayerNames, kPersist | kControls},
    {"show_guild_names", getShowGuildNames, setShowGuildNames, kPersist | kControls},
    {"show_all_hp", getShowAllHp, setShowAllHp, kPersist | kControls},
    {"show_spell_words", getShowSpellWords, setShowSpellWords, kPersist | kControls},
    {"show_magic_particles", getShowMagicParticles, setShowMagicParticles, kPersist | kControls},
    {"map_overlay_transparent", getMapOverlayTransparent, setMapOverlayTransparent, kPersist | kControls},
    {"target_per_profession", getTargetPerProfession, setTargetPerProfession, kPersist | kControls},
    {"opt_legacy_player_view", getLegacyPlayerView, setLegacyPlayerView, kSave | kPersist},
    {"opt_item_large_sprites", getItemLargeSprites, setItemLargeSprites, kSave},
    {"opt_floating_dmg_spread", getFloatingDmgSpread, setFloatingDmgSpread, kSave},
    {"opt_log_startup_diag", startupLogOn, flipStartupLog, kPersist},
    {"opt_ui_graphic_smooth", getUiGraphicSmooth, setUiGraphicSmooth, kSave | kLabel | kSurfaces},
    {"opt_ui_surface_draw_cache", getUiSurfaceDrawCache, setUiSurfaceDrawCache, kSave | kLabel | kSurfaces},
    {"opt_playfield_layer_cache_experiment", getPlayfieldLayerCacheExperiment, setPlayfieldLayerCacheExperiment,
     kSave | kLabel | kLayerCaches | kLog},
    {"opt_playfield_layer_cache_0", layerCacheOn<0>, setLayerCache<0>, kSave | kLabel | kLayerCaches | kLog},
    {"opt_playfield_layer_cache_1", layerCacheOn<1>, setLayerCache<1>, kSave | kLabel | kLayerCaches | kLog},
    {"opt_playfield_layer_cache_2", layerCacheOn<2>, setLayerCache<2>, kSave | kLabel | kLayerCaches | kLog},
    {"opt_camera_scroll_1px", getCameraScroll1px, setCameraScroll1px, kSave | kLabel | kLog},
    {"opt_disable_ui_graphics", uiGraphicsDisabled, setUiGraphicsDisabled, kSave | kLabel},
    {"opt_item_graphic_smooth", getItemGraphicSmooth, setItemGraphicSmooth, kSave | kLabel},
    {"opt_item_sanitize_fringe", getItemSanitizeFringe, setItemSanitizeFringe, kSave | kLabel},
    {"opt_item_sprite_fit", getItemSpriteFitContent, setItemSpriteFitContent, kSave | kLabel},
    {"admin_ctx_show_ban", getAdminCtxShowBan, setAdminCtxShowBan, kSave},
    {"admin_ctx_show_silence", getAdminCtxShowSilence, setAdminCtxShowSilence, kSave},
    {"admin_ctx_show_clone", getAdminCtxShowClone, setAdminCtxShowClone, kSave},
    {"admin_ctx_show_tekra", getAdminCtxShowTekra, setAdminCtxShowTekra, kSave},
}};

void save() { (void)saveSettings(settingsRoot()); }

// Calls an optional callback. An empty one is skipped, since calling an empty std::function
// throws.
template <typename Fn, typename... Args>
void effect(const Fn& fn, Args&&... args) {
    if (fn) fn(std::forward<Args>(args)...);
}

// What follows the flip besides the table's steps: textures, caches.
void applyOwnEffects(KivaGame& game, std::string_view name, bool on) {
    const KivaSettingEffects& effects = game.appLinks.settingEffects;
    if (name == "opt_ui_graphic_smooth") effect(effects.uiSmoothChanged, on);
    if (name == "opt_item_graphic_smooth") {
        // The item caches are cleared before the smoothing callback runs, so that it does not
        // start out with entries made under the old setting.
        effect(effects.clearItemCaches, false);
        effect(effects.itemSmoothChanged, on);
    }
    if (name == "opt_item_sanitize_fringe") effect(effects.clearItemCaches, false);
    if (name == "opt_item_sprite_fit") effect(effects.clearItemCaches, true);
}

// Runs the steps a row asks for, writes before redraws. For opt_playfield_layer_cache_1 that means
// the settings are saved, the label is refreshed, the layer caches are dropped with the reason
// "toggle=opt_playfield_layer_cache_1", and the toggle is logged.
void runSteps(KivaGame& game, const FlagOption& option) {
    const KivaSettingEffects& effects = game.appLinks.settingEffects;
    if (option.steps & kSave) save();
    if (option.steps & kPersist) persistGameToggles(game);
    if (option.steps & kLabel) effect(effects.refreshLabel, option.name);
    if (option.steps & kSurfaces)
        withFeatureContext(game, [](KivaFeatureContext& c) { invalidateSurfaceCache(c.runtime); });
    if (option.steps & kLayerCaches) effect(effects.invalidateLayerCaches, "toggle=" + std::string(option.name));
    if (option.steps & kLog) effect(effects.logToggle, "toggle");
    // Rows with kControls carry no kSave, because their save comes from this notification.
    if (option.steps & kControls) notifyBindingsChanged(game.controls);
}

bool toggleFlagOption(KivaGame& game, std::string_view name) {
    for (const FlagOption& option : kFlagOptions) {
        if (option.name != name) continue;
        // Read before the set, so that the setter, the name's effects and the flip agree on one
        // new value.
        const bool on = !option.get();
        option.set(on);
        applyOwnEffects(game, name, on);
        runSteps(game, option);
        return true;
    }
    return false;
}

// The options that are not a plain flag.
bool toggleOtherOption(KivaGame& game, std::string_view name) {
    const KivaSettingEffects& effects = game.appLinks.settingEffects;
    if (name == "window_borderless") {
        // The flip itself is left to the callback; nothing is set or saved here.
        effect(effects.toggleBorderless);
    } else if (name == "ui_allow_below_min") {
        setUiAllowBelowMin(!getUiAllowBelowMin());
        save();
        persistGameToggles(game);
        // Relayout comes last, when the new limit is already in force and stored.
        effect(effects.relayoutInGame);
    } else if (name == "ui_keep_client_size") {
        setUiKeepClientSize(!getUiKeepClientSize());
        // The size is stored only when the option has just been switched on, and before the save.
        if (getUiKeepClientSize()) effect(effects.storeClientSize);
        save();
        persistGameToggles(game);
    } else if (name == "opt_grid") {
        // The three grid options live in the game's own state and are not written to the settings
        // here.
        game.playfieldGrid.shown = !game.playfieldGrid.shown;
    } else if (name == "opt_grid_color") {
        game.playfieldGrid.colour = !game.playfieldGrid.colour;
    } else if (name == "opt_grid_thickness") {
        game.playfieldGrid.thick = !game.playfieldGrid.thick;
    } else if (name == "opt_movement") {
        // Movement has two modes here: 0 becomes 1, and any other value becomes 0.
        setMovementControl(getMovementControl() == 0 ? 1 : 0);
        save();
    } else if (name == "admin_access_level") {
        // A level at or below 0 becomes 1 and a higher one becomes 0, so 3 goes to 0 and the next
        // flip gives 1, not 3.
        setAdminAccessLevel(getAdminAccessLevel() <= 0 ? 1 : 0);
        save();
    } else {
        return false;
    }
    return true;
}

}  // namespace

void toggleSettingOption(KivaGame& game, std::string_view option) {
    // An index outside 0 to kSoundOptionCount - 1 means the name is no sound option, and the
    // search goes on with the flags.
    if (const int sound = soundOptionIndex(option); sound >= 0 && sound < kSoundOptionCount) {
        toggleSoundOption(sound, false);
        save();
        markGameChanged(game, 0);
        return;
    }
    // A name that is no option changes nothing, yet the interface is marked all the same.
    if (!toggleFlagOption(game, option)) (void)toggleOtherOption(game, option);
    markGameChanged(game, 0);
}

/*
 * Holds the fixed tables of settings keys and decides which of the two settings files a key
 * belongs to. The accessors hand out read-only views of the schema, the two save orders and the
 * migration list. settingFileClass works through the tables in sequence: schema, extra user keys,
 * key prefixes, sound options, extra system keys; a name that matches none of them belongs to
 * neither file. The tables are compile-time constants and need no setup before use. Names are
 * compared exactly, including case, so a second spelling has to be listed to be recognised.
 */
#include "base/settings_schema.hpp"

#include "base/settings_hooks.hpp"

#include <algorithm>
#include <array>

namespace {

// Defaults are kept as text because they aren't all numbers: buff_panel_x holds "auto",
// target_scheme holds "default" and buff_panel_opacity holds "0.85". settingFileClass looks here
// first and a match ends its search, so moving a key to the other file means changing the last
// column, not adding the name to an extra list. Rows starting with item_fish_, item_ore_ or
// item_crystal_ are the exception: their 1 is reported as 2.
constexpr SettingsSchemaEntry kSchema[] = {
    {"admin_access_level", "0", "# Admin panel: local access level (not enforced on send).", 0},
    {"admin_ctx_show_ban", "0", "# Chat context menu: show Ban actions.", 0},
    {"admin_ctx_show_silence", "1", "# Chat context menu: show Silence actions.", 0},
    {"admin_ctx_show_clone", "0", "# Chat context menu: show Clone actions.", 0},
    {"admin_ctx_show_tekra", "0", "# Chat context menu: show Tekra actions.", 0},
    {"admin_ctx_placement_silence", "main", "# Silence actions placement: main or submenu.", 0},
    {"admin_ctx_placement_ban", "submenu", "# Ban actions placement: main or submenu.", 0},
    {"admin_ctx_placement_clone", "submenu", "# Clone actions placement: main or submenu.", 0},
    {"admin_ctx_placement_tekra", "submenu", "# Tekra actions placement: main or submenu.", 0},
    {"admin_chat_history_radius", "5", "# Chat history radius for admin nick picker.", 0},
    {"buff_panel_visible", "1", "# Show the buff HUD panel.", 0},
    {"buff_panel_interactive", "1", "# Buff HUD panel accepts pointer input.", 0},
    {"buff_panel_show_timer", "1", "# Show remaining buff time bar.", 0},
    {"buff_panel_show_timer_text", "1", "# Show remaining buff time as minutes/seconds.", 0},
    {"buff_panel_show_hints", "1", "# Show buff hints on hover.", 0},
    {"buff_panel_rmb_menu", "1", "# Enable buff item context menu.", 0},
    {"buff_panel_opacity", "0.85", "# Buff HUD panel background opacity (0.05..1).", 0},
    {"buff_panel_icon_opacity", "1", "# Buff HUD icon opacity (0.05..1).", 0},
    {"buff_panel_x", "auto", "# Buff HUD panel X. auto = top-left of the game area.", 0},
    {"buff_panel_y", "auto", "# Buff HUD panel Y. auto = top-left of the game area.", 0},
    {"buff_panel_w", "360", "# Buff HUD panel width (at least 48).", 0},
    {"buff_panel_h", "56", "# Buff HUD panel height (at least 32).", 0},
    {"buff_panel_cols", "0", "# Buff HUD grid cols (0 = derive from width).", 0},
    {"buff_panel_rows", "0", "# Buff HUD grid rows (0 = derive from height).", 0},
    {"buff_panel_icon_px", "32", "# Buff HUD icon size in pixels (8..128).", 0},
    {"buff_panel_gap_px", "2", "# Buff HUD gap between icons in pixels (0..32).", 0},
    {"admin_setstat_level_max", "200", "# Setstat UI clamp: max level.", 1},
    {"admin_setstat_stat_max", "999", "# Setstat UI clamp: max stat value.", 1},
    {"admin_addguild_name_max", "19", "# Add guild UI clamp: max guild name length.", 1},
    {"spell_panel_max", "3", "# Maximum spell HUD panels (1..3).", 1},
    {"log_startup_diag", "1",
     "# 1 — log launch/login to tavri_client_startup.log (user+admin); auto-off after 10 OK entries.", 1},
    {"startup_diag_ok_entries", "0",
     "# Successful game entries while log_startup_diag=1 (0..10); at 10 logging turns off.", 1},
    {"show_loop_sync_rtt", "0", "# Show the main loop sync round trip time.", 1},
    {"show_playfield_perf_hud", "1", "# Show the playfield performance HUD.", 1},
    {"show_playfield_perf_log", "1", "# 1 — append playfield_perf.log (summary 1s + rebuild reasons).", 1},
    {"show_frame_perf_log", "0",
     "# 1 — append frame_perf.log (1s phase ms: map/ent/cast/cbt/bolt + particle draws).", 1},
    {"overhead_text_cache", "1",
     "# 1 — cache overhead ACHAT/SPELLTOCHAT sf::Text. 0 — rebuild every frame (A/B visual).", 1},
    {"particle_burst_batch", "1",
     "# 1 — batch particle sprites into one draw. 0 — one sprite per particle (A/B visual).", 1},
    {"log_remote_walk", "0", "# Extended net log [remote-walk] (admin build only).", 1},
    {"log_camera_scroll", "0", "# Extended net log [camera-diag] (admin build only).", 1},
    {"log_vr", "0", "# Extended net log [vr] (admin build only).", 1},
    {"log_walk_diag", "0", "# Extended net log [walk-diag] (admin build only).", 1},
    {"log_spellbook_table_input", "0", "# Extended net log [spellbook-tbl] (admin build only).", 1},
    {"log_magic_eye", "0", "# Extended net log [magic-eye] (admin build only).", 1},
    {"playfield_render_mode", "0", "# 0 default playfield; 1 tavri_legacy experiment.", 1},
    {"ignore_transparency_effect", "0", "# 1 — ignore VR transparency (diag).", 1},
    {"monster_stand_skip_last_frame", "1", "# Stand idle hack vType 8 dir 1: frame 9→8.", 1},
    {"tree_wind_bias_sway", "1",
     "# 1 — tree crown leans into wind + swings around bias; 0 — legacy symmetric signed sine.", 1},
    {"tree_wind_debug_l1", "0",
     "# L1 trunk+shadow wind diag: 0=off, 1=red shifted quad, 2=+pixel counts in tree_wind.log.", 1},
    {"tree_wind_shadow_sway", "1",
     "# 1 — L1/L2 baked shadow wind (clip/gap/shift); 0 — crown mesh only (TEST11).", 1},
    {"map_group_anim_speed", "0.7",
     "# yesanim GROUPS.DAT: скорость кадров (1=эталон, 0.7=на 30% медленнее).",
     1},
    {"camera_snap", "0", "# Camera SA snap: 0=1px, 1=2px, 2=4px.", 1},
    {"item_large_sprites", "1", "# Use large item sprites.", 1},
    {"item_sanitize_fringe", "1", "# Item fringe sanitize step B.", 1},
    {"item_sprite_fit_content", "1", "# Fit opaque item content in slot.", 1},
    {"client_scale_smooth", "1", "# Smooth playfield when the client window is scaled down (1=linear, 0=nearest).", 1},
    {"client_scale_text_crisp", "1",
     "# Scaled client: 1=text rasterized at window size (sharp), 0=text scaled with the frame.", 1},
    {"online_reconnect_max", "20", "# QR+relogin attempts on disconnect.", 1},
    {"async_vr", "1", "# Background VR thread.", 1},
    {"log_walk_speed", "0", "# 1 — walk_speed.log next to exe (admin build only).", 1},
    {"walk_equalize_first_step", "1",
     "# 1 — first walk cell waits next frame for tick (equal D interval). 0 = 4e tick in click frame.", 1},
    {"preload_mapimg", "1", "# Preload all mapimg tiles at startup.", 1},
    {"playfield_layer_cache_experiment", "1", "# Etalon: L0 oversized buffer on; L1/L2 live (cfg only, no UI).", 0},
    {"playfield_layer_cache_0", "1", "# Etalon: layer 0 buffer (slide+strips).", 0},
    {"playfield_layer_cache_1", "0", "# Dead/opt: layer 1 buffer (full pan; keep off for walk).", 0},
    {"playfield_layer_cache_2", "0", "# Dead/opt: layer 2 buffer (full pan; keep off for walk).", 0},
    {"legacy_player_view", "0", "# 1 — always highlight OLD PLAYERVIEW ±10 (21x21). Hold Alt for temporary.", 0},
    {"macro_remember_pauses", "1",
     "# 1 — macro recording stores the pause the player waited. 0 — every new pause is 10 ms.", 0},
    {"item_fish_small", "310", "# Auto-fish icon: small fish item id.", 1},
    {"item_fish_medium", "311", "# Auto-fish icon: medium fish item id.", 1},
    {"item_fish_magic", "312", "# Auto-fish icon: magic fish item id.", 1},
    {"item_ore_copper", "104", "# Auto-mine icon: copper.", 1},
    {"item_ore_tin", "105", "# Auto-mine icon: tin.", 1},
    {"item_ore_mithril", "106", "# Auto-mine icon: mithril.", 1},
    {"item_ore_silver", "108", "# Auto-mine icon: silver.", 1},
    {"item_ore_gold", "109", "# Auto-mine icon: gold.", 1},
    {"item_ore_iron", "110", "# Auto-mine icon: iron.", 1},
    {"item_ore_meteorite", "111", "# Auto-mine icon: meteorite.", 1},
    {"item_crystal_light_blue", "346", "# Crystal base, light blue. Sizes are base+0..2.", 1},
    {"item_crystal_green", "349", "# Crystal base, green. Sizes are base+0..2.", 1},
    {"item_crystal_red", "352", "# Crystal base, red. Sizes are base+0..2.", 1},
    {"item_crystal_blue", "355", "# Crystal base, blue. Sizes are base+0..2.", 1},
    {"show_player_names", "1", "# Show player names, including yourself.", 0},
    {"show_guild_names", "1", "# Show guild names under player names.", 0},
    {"show_all_hp", "1", "# Show every HP bar. Off keeps yours and current targets.", 0},
    {"show_spell_words", "1", "# Show spell words above the caster.", 0},
    {"show_magic_particles", "1", "# Draw spell and combat particles.", 0},
    {"map_overlay_transparent", "0", "# Draw map layer 2 at alpha 100.", 0},
    {"target_scheme", "default", "# Targeting scheme: classic, default or custom.", 0},
    {"target_per_profession", "0", "# Custom scheme keeps a copy per profession.", 0},
};
// Pins the number of rows, so one added or lost by accident stops the build. Nothing here compares
// the tables with each other, so after adding a key, check by hand whether it also belongs in an
// order list or in kMigrationKeys.
static_assert(std::size(kSchema) == 90);

// Mixes three sources of user keys: schema rows of class 0, such as buff_panel_w; names from
// kExtraUserKeys, such as cell_px; and the sound_ names, which stand in neither table. Not every
// class 0 row is listed: the four admin_ctx_placement_ keys and the rows from show_player_names to
// target_per_profession are absent. Leaving a key out does not change its class, as
// settingFileClass never reads this list.
constexpr const char* kUserOrder[] = {
    "movement_control", "ui_language", "floating_dmg_spread", "legacy_player_view", "macro_remember_pauses",
    "ui_graphic_smooth", "ui_surface_draw_cache", "playfield_layer_cache_experiment", "playfield_layer_cache_0",
    "playfield_layer_cache_1", "playfield_layer_cache_2", "camera_scroll_1px", "disable_ui_graphics",
    "item_graphic_smooth", "item_green_spill", "item_green_spill_strength", "vissize_x", "vissize_y",
    "magic_eye_timeout_sec", "buff_panel_visible", "buff_panel_interactive", "buff_panel_show_timer",
    "buff_panel_show_timer_text", "buff_panel_show_hints", "buff_panel_rmb_menu", "buff_panel_opacity",
    "buff_panel_icon_opacity", "buff_panel_x", "buff_panel_y", "buff_panel_w", "buff_panel_h", "buff_panel_cols",
    "buff_panel_rows", "buff_panel_icon_px", "buff_panel_gap_px", "cell_px", "interface_profile", "window_mode",
    "ui_allow_below_min", "ui_keep_client_size", "ui_client_w", "ui_client_h", "playfield_fill", "ui_scale",
    "hud_place", "hud_ref_char", "hud_ref_cw", "hud_ref_ch", "hud_ref_gx", "hud_ref_gy", "hud_ref_gw", "hud_ref_gh",
    "ui_profile", "forge_filter_have_mats", "forge_filter_onman_bits", "forge_filter_other", "team_autoloot_on",
    "team_autoloot_mode", "autoloot_hide_personal_chat", "autoloot_hide_team_chat", "admin_access_level",
    "admin_ctx_show_ban", "admin_ctx_show_silence", "admin_ctx_show_clone", "admin_ctx_show_tekra",
    "admin_chat_history_radius", "sound_master", "sound_music", "sound_swordhit", "sound_bow", "sound_dieplayer",
    "sound_button", "sound_readspell", "sound_restore", "sound_diemonster", "sound_shot", "sound_spellcast",
    "sound_mass", "sound_fishing",
};
static_assert(std::size(kUserOrder) == 79);

// Every name here is a schema row of class 1, but other class 1 rows, such as log_vr and
// map_group_anim_speed, are not listed. The schema, not this list, tells which keys are system
// keys.
constexpr const char* kSystemOrder[] = {
    "camera_snap", "item_large_sprites", "item_sanitize_fringe", "item_sprite_fit_content", "client_scale_smooth",
    "client_scale_text_crisp", "spell_panel_max", "online_reconnect_max", "async_vr", "log_walk_speed",
    "walk_equalize_first_step", "preload_mapimg", "log_startup_diag", "startup_diag_ok_entries",
    "admin_setstat_level_max", "admin_setstat_stat_max", "admin_addguild_name_max",
};
static_assert(std::size(kSystemOrder) == 17);

// Follows the schema's row order and holds its class 1 rows except log_walk_speed and the item
// ids: 50 rows of class 1, less 14 item ids and that one key, give 35. A new system row is not
// picked up by itself; to migrate, it has to be added here by hand and the count below raised.
constexpr const char* kMigrationKeys[] = {
    "admin_setstat_level_max", "admin_setstat_stat_max", "admin_addguild_name_max", "spell_panel_max",
    "log_startup_diag", "startup_diag_ok_entries", "show_loop_sync_rtt", "show_playfield_perf_hud",
    "show_playfield_perf_log", "show_frame_perf_log", "overhead_text_cache", "particle_burst_batch",
    "log_remote_walk", "log_camera_scroll", "log_vr", "log_walk_diag", "log_spellbook_table_input", "log_magic_eye",
    "playfield_render_mode", "ignore_transparency_effect", "monster_stand_skip_last_frame", "tree_wind_bias_sway",
    "tree_wind_debug_l1", "tree_wind_shadow_sway", "map_group_anim_speed", "camera_snap", "item_large_sprites",
    "item_sanitize_fringe", "item_sprite_fit_content", "client_scale_smooth", "client_scale_text_crisp",
    "online_reconnect_max", "async_vr", "walk_equalize_first_step", "preload_mapimg",
};
static_assert(std::size(kMigrationKeys) == 35);

// User keys outside the schema, with the upper-case spellings the user file accepts.
constexpr std::string_view kExtraUserKeys[] = {
    "movement_control", "ui_language", "floating_dmg_spread", "ui_graphic_smooth", "ui_surface_draw_cache",
    "camera_scroll_1px", "disable_ui_graphics", "item_graphic_smooth", "item_green_spill",
    "item_green_spill_strength", "vissize_x", "VISSIZE_X", "vissize_y", "VISSIZE_Y", "magic_eye_timeout_sec",
    "MAGIC_EYE_TIMEOUT_SEC", "cell_px", "CELL_PX", "display_cell_px", "interface_profile", "ui_profile",
    "window_mode", "ui_allow_below_min", "ui_keep_client_size", "ui_client_w", "ui_client_h", "playfield_fill",
    "ui_scale", "hud_place", "hud_ref_char", "hud_ref_cw", "hud_ref_ch", "hud_ref_gx", "hud_ref_gy", "hud_ref_gw",
    "hud_ref_gh", "forge_filter_have_mats", "forge_filter_onman_bits", "forge_filter_other", "team_autoloot_on",
    "team_autoloot_mode", "autoloot_hide_personal_chat", "autoloot_hide_team_chat",
};

// System keys outside the schema: the upper-case spellings and the account host.
constexpr std::string_view kExtraSystemKeys[] = {
    "ASYNC_VR", "LOG_WALK_SPEED", "WALK_EQUALIZE_FIRST_STEP", "PRELOAD_MAPIMG", "PLAYFIELD_RENDER_MODE",
    "LOG_REMOTE_WALK", "LOG_CAMERA_SCROLL", "LOG_VR", "LOG_WALK_DIAG", "LOG_SPELLBOOK_TABLE_INPUT", "LOG_MAGIC_EYE",
    "LOG_STARTUP_DIAG", "STARTUP_DIAG_OK_ENTRIES", "IGNORE_TRANSPARENCY", "MONSTER_STAND_SKIP_LAST_FRAME",
    "TREE_WIND_BIAS_SWAY", "TREE_WIND_DEBUG_L1", "TREE_WIND_SHADOW_SWAY", "MAP_GROUP_ANIM_SPEED", "account_host",
};

// Seven switches, each in lower and upper case, because inList compares exactly. The lower-case
// forms are schema rows of class 1 and the upper-case ones also stand in kExtraSystemKeys, so
// being on this list does not take a key out of the system file's set. log_startup_diag is not
// included, although its name starts with log_ too.
constexpr std::string_view kAdminBuildLogKeys[] = {
    "log_remote_walk", "log_camera_scroll", "log_vr", "log_walk_diag", "log_spellbook_table_input",
    "log_magic_eye", "log_walk_speed", "LOG_REMOTE_WALK", "LOG_CAMERA_SCROLL", "LOG_VR", "LOG_WALK_DIAG",
    "LOG_SPELLBOOK_TABLE_INPUT", "LOG_MAGIC_EYE", "LOG_WALK_SPEED",
};

// The full prefixes matter: a test for item_ alone would also catch item_large_sprites,
// item_sanitize_fringe and item_sprite_fit_content, and settingFileClass would then stop reporting
// those as system keys. A new item id row with one of these prefixes is covered without a change
// here.
bool isAutoActionItemId(std::string_view key) {
    return key.starts_with("item_fish_") || key.starts_with("item_ore_") || key.starts_with("item_crystal_");
}

// A linear search with case-sensitive comparison: "VISSIZE_X" is found only because it is listed
// beside "vissize_x", and "Vissize_X" is not found.
bool inList(std::span<const std::string_view> list, std::string_view key) {
    return std::find(list.begin(), list.end(), key) != list.end();
}

}  // namespace

// The span points straight at the constant array, which lives as long as the program, so callers
// can keep it without copying.
std::span<const SettingsSchemaEntry> settingsSchema() { return kSchema; }
std::span<const char* const> userSettingsKeyOrder() { return kUserOrder; }
std::span<const char* const> systemSettingsKeyOrder() { return kSystemOrder; }
std::span<const char* const> settingsMigrationKeys() { return kMigrationKeys; }

bool isAdminBuildLogKey(std::string_view key) { return inList(kAdminBuildLogKeys, key); }

// The first rule that matches decides, so the order of the tests is part of the result. The user
// rules come before the extra system list, so a name in both would go to the user file. For
// example, "async_vr" is settled by its schema row with 1, while "cell_px" misses the schema, is
// found in kExtraUserKeys and gives 0.
int settingFileClass(std::string_view key) {
    for (const auto& e : kSchema) {
        if (key == e.key) {
            // These ids have class 1 in the table yet are reported as belonging to neither file:
            // "item_ore_tin" comes back as 2. Code that needs a key's class should call this
            // function, since fileClass read through settingsSchema() still shows 1.
            if (e.fileClass == 1 && isAutoActionItemId(key)) return 2;
            return e.fileClass;
        }
    }
    if (inList(kExtraUserKeys, key)) return 0;
    // Covers families of keys by their beginning, so any ending is accepted, even none: "hotkey."
    // alone gives 0. target_scheme has no dot and is settled by its schema row instead.
    if (key.starts_with("hotkey.") || key.starts_with("target.") || key.starts_with("chat_macro_f")) return 0;
    // No table searched before this holds sound_master or the other sound_ names of kUserOrder, so
    // their class 0 depends on this index being below the count.
    if (settingsSoundOptionIndex(key) < kSettingsSoundOptionCount) return 0;
    // Not every entry is a schema key in capitals: IGNORE_TRANSPARENCY stands here where the
    // schema has ignore_transparency_effect.
    if (inList(kExtraSystemKeys, key)) return 1;
    return 2;
}

/*
 * Holds the client's settings in memory, reads them from key and value texts and turns them back
 * into maps for saving. applySetting offers a key to a chain of rule groups that each return true
 * once they own it, and passes what is left to the hooks of the controls and the sound bank. The
 * two collect functions go the other way and put back flag texts that could not be read. Getters
 * and setters share one store without a lock; values that worker threads read sit beside it as
 * atomics or behind a mutex.
 */
#include "base/settings.hpp"

#include "base/lenient_int.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "base/settings_files.hpp"
#include "base/settings_hooks.hpp"
#include "base/settings_schema.hpp"
#include "base/text_util.hpp"
#include "platform/ascii_text.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>
#include <atomic>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <mutex>

namespace {

// The initialisers are the defaults, and resetSettingsToDefaults gets them back by assigning a
// fresh object. A field is loaded when one of the rule groups below knows its key and saved when a
// collect function lists it. These are separate lists, so a new setting that should survive a
// restart needs an entry in both.
struct KivaSettingsStore {
    // user file
    int movementControl = 0;
    bool floatingDmgSpread = true;
    bool legacyPlayerView = false;
    bool macroRememberPauses = true;
    bool uiGraphicSmooth = true;
    bool uiSurfaceDrawCache = true;
    bool playfieldLayerCacheExperiment = true;
    bool playfieldLayerCache[3] = {true, false, false};
    bool cameraScroll1px = false;
    bool disableUiGraphics = false;
    bool showPlayerNames = true;
    bool showGuildNames = true;
    bool showAllHp = true;
    bool showSpellWords = true;
    bool showMagicParticles = true;
    bool mapOverlayTransparent = false;
    bool targetPerProfession = false;
    bool itemGraphicSmooth = true;
    int itemGreenSpill = 0;
    int itemGreenSpillStrength = 10;
    int visSizeX = 30;
    int visSizeY = 18;
    int magicEyeTimeoutSec = 10;
    bool buffPanelVisible = true;
    bool buffPanelInteractive = true;
    bool buffPanelShowTimer = true;
    bool buffPanelShowTimerText = true;
    bool buffPanelShowHints = true;
    bool buffPanelRmbMenu = true;
    float buffPanelOpacity = 0.85f;
    float buffPanelIconOpacity = 1.f;
    // While true, the panel has no position of its own: a save writes "auto" for both coordinates,
    // and applyBuffPanelAutoPosition may place it once. A number read for either coordinate also
    // ends this state.
    bool buffPanelAuto = true;
    float buffPanelX = 8.f;
    float buffPanelY = 8.f;
    float buffPanelW = 360.f;
    float buffPanelH = 56.f;
    int buffPanelCols = 0;
    int buffPanelRows = 0;
    int buffPanelIconPx = 32;
    int buffPanelGapPx = 2;
    int cellPx = 20;
    std::string interfaceProfile = "default";
    std::string uiProfile = "auto";
    int windowMode = 0;
    bool uiAllowBelowMin = false;
    bool uiKeepClientSize = false;
    int uiClientW = 0;
    int uiClientH = 0;
    int playfieldFill = 0;
    int uiScale = 100;
    int hudPlace = 0;
    KivaHudRef hudRef;
    bool forgeFilterHaveMats = false;
    int forgeFilterOnmanBits = 0;
    bool forgeFilterOther = false;
    bool teamAutolootOn = false;
    int teamAutolootMode = 1;
    bool autolootHidePersonalChat = false;
    bool autolootHideTeamChat = false;
    int adminAccessLevel = 0;
    bool adminCtxShowBan = false;
    bool adminCtxShowSilence = true;
    bool adminCtxShowClone = false;
    bool adminCtxShowTekra = false;
    int adminCtxPlacementSilence = 0;
    int adminCtxPlacementBan = 1;
    int adminCtxPlacementClone = 1;
    int adminCtxPlacementTekra = 1;
    int adminChatHistoryRadius = 5;
    // system file
    int adminSetstatLevelMax = 200;
    int adminSetstatStatMax = 999;
    int adminAddguildNameMax = 19;
    int spellPanelMax = 3;
    bool showLoopSyncRtt = false;
    bool showPlayfieldPerfHud = true;
    bool showPlayfieldPerfLog = true;
    bool showFramePerfLog = false;
    bool overheadTextCache = true;
    bool particleBurstBatch = true;
    int playfieldRenderMode = 0;
    bool ignoreTransparencyEffect = false;
    bool monsterStandSkipLastFrame = true;
    bool treeWindBiasSway = true;
    int treeWindDebugL1 = 0;
    bool treeWindShadowSway = true;
    float mapGroupAnimSpeed = 0.7f;
    int cameraSnap = 0;
    bool itemLargeSprites = true;
    bool itemSanitizeFringe = true;
    bool itemSpriteFitContent = true;
    bool asyncVr = true;
    bool walkEqualizeFirstStep = true;
    bool preloadMapimg = true;
    // Flag lines whose text reads as neither on nor off: the text, and the
    // value the flag kept, so a save writes the line back as it stood.
    std::map<std::string, std::pair<std::string, bool>, std::less<>> unreadFlags;
};

// Nothing guards this object. State that another thread has to read belongs with the atomics or
// the mutex-guarded host below, not in here, or a read could race with a setter.
KivaSettingsStore g;

// Read from worker threads (the start-up log, the reconnect job).
std::atomic<bool> gLogStartupDiag{true};
std::atomic<int> gStartupDiagOkEntries{0};
std::atomic<int> gOnlineReconnectMax{20};

// Guards gAccountHost, since a string cannot be read while another thread assigns it. Hold it just
// for the copy or the assignment, as the users below do; it is not recursive, so code that holds
// it must not call getAccountHost or setAccountHost.
std::mutex gAccountHostMutex;
std::string gAccountHost = "127.0.0.1";

int clampInt(int v, int lo, int hi) { return std::min(std::max(v, lo), hi); }
float clampReal(float v, float lo, float hi) { return v > hi ? hi : (v < lo ? lo : v); }

const char* flagText(bool on) { return on ? "1" : "0"; }

// Forwards a changed value to the admin context when that hook is set, and does nothing otherwise.
// The setters call it; the rules behind applySetting write the fields directly, so a loaded value
// does not pass through here.
void notifyAdmin(std::string_view key, int value) {
    const auto& h = settingsHooks();
    if (h.writeAdminContext) h.writeAdminContext(key, value);
}

// The six hud_ref numbers, by key.
std::int32_t* hudRefField(std::string_view key) {
    // The result points into g, so a write through it changes the setting at once. Null for other
    // keys lets applyPlainNumber report the key as not its own.
    if (key == "hud_ref_cw") return &g.hudRef.cw;
    if (key == "hud_ref_ch") return &g.hudRef.ch;
    if (key == "hud_ref_gx") return &g.hudRef.gx;
    if (key == "hud_ref_gy") return &g.hudRef.gy;
    if (key == "hud_ref_gw") return &g.hudRef.gw;
    if (key == "hud_ref_gh") return &g.hudRef.gh;
    return nullptr;
}

// Finds the flag behind a key, or null when the key is no table flag. Some flags have a second,
// upper-case spelling that points at the same field, so whichever line is applied last decides the
// value. The comparison is exact: a mixed-case spelling matches neither entry.
bool* flagField(std::string_view key) {
    struct Entry {
        std::string_view key;
        bool* field;
    };
    // The table holds plain bool pointers, so a flag kept as an atomic or behind functions cannot
    // be listed here; applyFlag handles those by name.
    const Entry table[] = {
        {"item_large_sprites", &g.itemLargeSprites},
        {"floating_dmg_spread", &g.floatingDmgSpread},
        {"legacy_player_view", &g.legacyPlayerView},
        {"macro_remember_pauses", &g.macroRememberPauses},
        {"ui_graphic_smooth", &g.uiGraphicSmooth},
        {"ui_surface_draw_cache", &g.uiSurfaceDrawCache},
        {"playfield_layer_cache_experiment", &g.playfieldLayerCacheExperiment},
        {"playfield_layer_cache_0", &g.playfieldLayerCache[0]},
        {"playfield_layer_cache_1", &g.playfieldLayerCache[1]},
        {"playfield_layer_cache_2", &g.playfieldLayerCache[2]},
        {"disable_ui_graphics", &g.disableUiGraphics},
        {"show_player_names", &g.showPlayerNames},
        {"show_guild_names", &g.showGuildNames},
        {"show_all_hp", &g.showAllHp},
        {"show_spell_words", &g.showSpellWords},
        {"show_magic_particles", &g.showMagicParticles},
        {"map_overlay_transparent", &g.mapOverlayTransparent},
        {"target_per_profession", &g.targetPerProfession},
        {"item_graphic_smooth", &g.itemGraphicSmooth},
        {"item_sanitize_fringe", &g.itemSanitizeFringe},
        {"item_sprite_fit_content", &g.itemSpriteFitContent},
        {"buff_panel_visible", &g.buffPanelVisible},
        {"buff_panel_interactive", &g.buffPanelInteractive},
        {"buff_panel_show_timer", &g.buffPanelShowTimer},
        {"buff_panel_show_timer_text", &g.buffPanelShowTimerText},
        {"buff_panel_show_hints", &g.buffPanelShowHints},
        {"buff_panel_rmb_menu", &g.buffPanelRmbMenu},
        {"ui_allow_below_min", &g.uiAllowBelowMin},
        {"ui_keep_client_size", &g.uiKeepClientSize},
        {"show_loop_sync_rtt", &g.showLoopSyncRtt},
        {"show_playfield_perf_hud", &g.showPlayfieldPerfHud},
        {"show_playfield_perf_log", &g.showPlayfieldPerfLog},
        {"show_frame_perf_log", &g.showFramePerfLog},
        {"overhead_text_cache", &g.overheadTextCache},
        {"particle_burst_batch", &g.particleBurstBatch},
        {"camera_scroll_1px", &g.cameraScroll1px},
        {"preload_mapimg", &g.preloadMapimg},
        {"PRELOAD_MAPIMG", &g.preloadMapimg},
        {"async_vr", &g.asyncVr},
        {"ASYNC_VR", &g.asyncVr},
        {"walk_equalize_first_step", &g.walkEqualizeFirstStep},
        {"WALK_EQUALIZE_FIRST_STEP", &g.walkEqualizeFirstStep},
        {"forge_filter_have_mats", &g.forgeFilterHaveMats},
        {"forge_filter_other", &g.forgeFilterOther},
        {"team_autoloot_on", &g.teamAutolootOn},
        {"autoloot_hide_personal_chat", &g.autolootHidePersonalChat},
        {"autoloot_hide_team_chat", &g.autolootHideTeamChat},
        {"admin_ctx_show_ban", &g.adminCtxShowBan},
        {"admin_ctx_show_silence", &g.adminCtxShowSilence},
        {"admin_ctx_show_clone", &g.adminCtxShowClone},
        {"admin_ctx_show_tekra", &g.adminCtxShowTekra},
        {"ignore_transparency_effect", &g.ignoreTransparencyEffect},
        {"IGNORE_TRANSPARENCY", &g.ignoreTransparencyEffect},
        {"monster_stand_skip_last_frame", &g.monsterStandSkipLastFrame},
        {"MONSTER_STAND_SKIP_LAST_FRAME", &g.monsterStandSkipLastFrame},
        {"tree_wind_bias_sway", &g.treeWindBiasSway},
        {"TREE_WIND_BIAS_SWAY", &g.treeWindBiasSway},
        {"tree_wind_shadow_sway", &g.treeWindShadowSway},
        {"TREE_WIND_SHADOW_SWAY", &g.treeWindShadowSway},
    };
    for (const auto& e : table)
        if (e.key == key) return e.field;
    return nullptr;
}

// One row of the table below: both bounds are inclusive, and field points into g.
struct ClampedInt {
    std::string_view key;
    int* field;
    int lo;
    int hi;
};

// Pulls a number outside the range to the nearer bound, unlike applyInRange, which keeps the old
// value. With bounds 20 and 40, cell_px=50 stores 40 and cell_px=10 stores 20. Several spellings
// may share a field, and they must then share its bounds too.
bool applyClamped(std::string_view key, int number) {
    const ClampedInt table[] = {
        {"item_green_spill_strength", &g.itemGreenSpillStrength, 0, 100},
        {"vissize_x", &g.visSizeX, 1, 512},
        {"VISSIZE_X", &g.visSizeX, 1, 512},
        {"vissize_y", &g.visSizeY, 1, 512},
        {"VISSIZE_Y", &g.visSizeY, 1, 512},
        {"magic_eye_timeout_sec", &g.magicEyeTimeoutSec, 0, 120},
        {"MAGIC_EYE_TIMEOUT_SEC", &g.magicEyeTimeoutSec, 0, 120},
        {"spell_panel_max", &g.spellPanelMax, 1, 3},
        {"buff_panel_icon_px", &g.buffPanelIconPx, 8, 128},
        {"buff_panel_gap_px", &g.buffPanelGapPx, 0, 32},
        {"cell_px", &g.cellPx, 20, 40},
        {"CELL_PX", &g.cellPx, 20, 40},
        {"display_cell_px", &g.cellPx, 20, 40},
        {"forge_filter_onman_bits", &g.forgeFilterOnmanBits, 0, 65535},
        {"admin_chat_history_radius", &g.adminChatHistoryRadius, 0, 50},
        {"admin_setstat_level_max", &g.adminSetstatLevelMax, 1, 1000},
        {"admin_setstat_stat_max", &g.adminSetstatStatMax, 1, 9999},
        {"admin_addguild_name_max", &g.adminAddguildNameMax, 1, 64},
        {"tree_wind_debug_l1", &g.treeWindDebugL1, 0, 2},
        {"TREE_WIND_DEBUG_L1", &g.treeWindDebugL1, 0, 2},
    };
    for (const auto& e : table) {
        if (e.key == key) {
            *e.field = clampInt(number, e.lo, e.hi);
            return true;
        }
    }
    // Reached when no row has this key; the caller goes on to its remaining rules.
    return false;
}

// Only an exact, whole profile name; "" when the text is not one.
bool profileName(std::string_view valueText, std::string& out) {
    // The trimmed text lands in out whether or not it is a valid name, so the result must be
    // checked before the name is stored. The rule for ui_profile also looks at out itself, to tell
    // an empty text from a bad one.
    std::string t(valueText);
    trimInPlace(t);
    out = t;
    return isIdentifier(t);
}

}  // namespace

int settingsNumber(std::string_view text) { return lenientInt(text); }

// Reads the number at the start of the text and ignores what follows, so "12.5px" gives 12.5. Text
// without a number gives 0, and the result is never NaN or infinite, which lets the callers bound
// it with plain comparisons.
float settingsReal(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    std::size_t start = i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    while (i < text.size() && (isAsciiDigit(text[i]) || text[i] == '.')) ++i;
    // Optional exponent, only when digits follow it.
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        // Looks ahead with a second index, so that an "e" without digits after it is not taken
        // into the number: "2e3" gives 2000, while "2em" ends before the "e" and gives 2.
        std::size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        if (j < text.size() && isAsciiDigit(text[j])) {
            while (j < text.size() && isAsciiDigit(text[j])) ++j;
            i = j;
        }
    }
    // The copy gives strtod the terminating zero it needs, which a string_view does not promise,
    // and cuts off the text after the number.
    std::string num(text.substr(start, i - start));
    if (num.empty()) return 0.f;
    char* end = nullptr;
    double d = std::strtod(num.c_str(), &end);
    // The scan above also accepts a lone sign or dots, from which strtod converts nothing and
    // leaves end at the start; such text counts as 0. With "1.2.3" strtod stops at the second dot
    // and gives 1.2.
    if (end == num.c_str() || std::isnan(d)) return 0.f;
    // Only digits reach strtod, so an infinity is an overflow: saturate.
    if (d > 3.0e38) return 3.0e38f;
    if (d < -3.0e38) return -3.0e38f;
    // The limits above lie below the largest float, about 3.4e38, so the narrowing stays in range;
    // converting a double beyond that range is undefined behaviour.
    return static_cast<float>(d);
}

namespace {

// A flag's text: a number (on unless 0) or a common word for on or off, in
// any case. False when it is neither.
bool readFlagText(std::string_view text, bool& on) {
    // The number is tried before the words, so "0" is off and "2" is on. When nothing matches, the
    // caller's variable keeps what it held.
    long long number = 0;
    if (readLeadingInteger(text, number)) {
        on = number != 0;
        return true;
    }
    // The word must match as a whole once the blanks around it are gone: " Yes " is on, but "yes
    // please" is neither on nor off.
    const std::string_view word = trimmedView(text);
    const auto isOneOf = [word](std::initializer_list<std::string_view> words) {
        return std::any_of(words.begin(), words.end(),
                           [word](std::string_view w) { return equalsIgnoringAsciiCase(word, w); });
    };
    if (isOneOf({"yes", "true", "on"})) {
        on = true;
        return true;
    }
    if (isOneOf({"no", "false", "off"})) {
        on = false;
        return true;
    }
    return false;
}

// A flag line, given to `set` when it reads. A text that reads as neither on nor off
// leaves the flag as it was and is said once; the save writes it back.
void applyFlagText(std::string_view key, std::string_view valueText, bool current, const auto& set) {
    // The value is passed in and changed through a callback, because the flag may be a field of g,
    // an atomic or something behind a hook.
    bool on = current;
    if (readFlagText(valueText, on)) {
        // A line that reads replaces an earlier unreadable one for the same key. Without this, a
        // save could write the old text over the new value. The map compares with std::less<>, so
        // the lookup takes the string_view without building a string.
        if (const auto it = g.unreadFlags.find(key); it != g.unreadFlags.end()) g.unreadFlags.erase(it);
        set(on);
        return;
    }
    std::cerr << "Settings: " << key << "=" << valueText << " is neither a number nor on/off, yes/no, true/false; "
              << key << " stays " << (current ? "on" : "off") << " and the line is kept\n";
    // Remembers the text with the value the flag has now. For show_all_hp=maybe while the flag is
    // on, the entry holds "maybe" and true, which keepUnreadFlagLines later compares with the
    // flag. A second unreadable line for the key replaces the first.
    g.unreadFlags.insert_or_assign(std::string(key), std::pair(std::string(valueText), current));
}

// Flags, including the three kept outside the table.
bool applyFlag(std::string_view key, std::string_view valueText) {
    // The result says that the key is a flag, not that its text could be read. An unreadable text
    // still returns true, so the line does not travel on to the other rules.
    if (bool* f = flagField(key)) {
        applyFlagText(key, valueText, *f, [f](bool on) { *f = on; });
        return true;
    }
    // This flag is an atomic, and the two after it are reached through functions instead of a
    // field, so none of them fits the pointer table. Each passes its own way of storing the value.
    if (key == "log_startup_diag" || key == "LOG_STARTUP_DIAG") {
        applyFlagText(key, valueText, gLogStartupDiag, [](bool on) { gLogStartupDiag = on; });
        return true;
    }
    if (key == "client_scale_smooth") {
        applyFlagText(key, valueText, getClientScaleSmooth(), [](bool on) { setClientScaleSmooth(on); });
        return true;
    }
    if (key == "client_scale_text_crisp") {
        applyFlagText(key, valueText, getClientScaleTextCrisp(), [](bool on) { setClientScaleTextCrisp(on); });
        return true;
    }
    return false;
}

// The flag lines read as neither on nor off go back as they stood while the
// flag keeps the value the line left it at. Once it holds another (the player
// set it), the line holds the flag's value from then on, also when the player
// sets it back.
void keepUnreadFlagLines(std::map<std::string, std::string>& values) {
    // Runs on a finished map, because it compares against the values about to be written and then
    // replaces some of them. Entries that are erased here are forgotten for later saves as well.
    std::erase_if(g.unreadFlags, [&values](const auto& entry) {
        const auto it = values.find(entry.first);
        // The user and the system map are collected separately, and a key of one is usually absent
        // from the other. Such an entry has to stay, or collecting one map would lose the unread
        // lines of the other.
        if (it == values.end()) return false;
        // Say show_all_hp=maybe was read while the flag was on. If the map now says "1", the flag
        // is unchanged and "maybe" goes back into the line. If it says "0", the flag was changed
        // since, so the entry goes and "0" is saved.
        if (it->second != flagText(entry.second.second)) return true;
        it->second = entry.second.first;
        return false;
    });
}

// Settings stored as an int but limited to two values: a number other than 0 becomes 1, so
// team_autoloot_mode=5 stores 1.
bool applyZeroOrOne(std::string_view key, int number) {
    if (key == "team_autoloot_mode") {
        g.teamAutolootMode = number != 0 ? 1 : 0;
        return true;
    }
    if (key == "playfield_render_mode" || key == "PLAYFIELD_RENDER_MODE") {
        g.playfieldRenderMode = number != 0 ? 1 : 0;
        return true;
    }
    return false;
}

// A number out of range leaves the old value.
bool applyInRange(std::string_view key, int number) {
    if (key == "movement_control") {
        // A rejected number still returns true. The key is known, so it must not be offered to the
        // later rules as if nobody owned it.
        if (number == 0 || number == 1) g.movementControl = number;
        return true;
    }
    if (key == "camera_snap") {
        if (number >= 0 && number <= 2) g.cameraSnap = number;
        return true;
    }
    if (key == "item_green_spill") {
        if (number >= 0 && number <= 2) g.itemGreenSpill = number;
        return true;
    }
    if (key == "ui_language") {
        int language = 0;
        // The number in the file is translated first, and the language changes only if that
        // succeeds; the local 0 is never applied on failure.
        if (languageFromSetting(number, language)) setUiLanguage(language);
        return true;
    }
    return false;
}

// Adds the clamped settings that do not go through the table. The first two are atomics, and the
// table's int pointers cannot refer to them.
bool applyClampedNumber(std::string_view key, int number) {
    if (key == "startup_diag_ok_entries" || key == "STARTUP_DIAG_OK_ENTRIES") {
        gStartupDiagOkEntries = clampInt(number, 0, 10);
        return true;
    }
    if (key == "online_reconnect_max") {
        gOnlineReconnectMax = clampInt(number, 0, 20);
        return true;
    }
    // The table comes after the atomics and before the grid size; the order has no effect on the
    // result, as no key appears in two of these places.
    if (applyClamped(key, number)) return true;
    if (key == "buff_panel_cols" || key == "buff_panel_rows") {
        (key == "buff_panel_cols" ? g.buffPanelCols : g.buffPanelRows) = clampInt(number, 0, 32);
        return true;
    }
    return false;
}

// Sizes and the access level never go below 0; the reference numbers are
// taken as they come.
bool applyPlainNumber(std::string_view key, int number) {
    if (key == "ui_client_w") {
        g.uiClientW = std::max(number, 0);
        return true;
    }
    if (key == "ui_client_h") {
        g.uiClientH = std::max(number, 0);
        return true;
    }
    if (key == "admin_access_level") {
        g.adminAccessLevel = std::max(number, 0);
        return true;
    }
    // The pointer doubles as the test for the key. No bound is applied here, so negative reference
    // numbers are kept.
    if (std::int32_t* h = hudRefField(key)) {
        *h = number;
        return true;
    }
    return false;
}

bool applyReal(std::string_view key, std::string_view valueText) {
    if (key == "buff_panel_opacity") {
        // The lower bound also catches text that is no number: "abc" reads as 0 and is stored as
        // 0.05, so a bad line cannot make the panel fully invisible.
        g.buffPanelOpacity = clampReal(settingsReal(valueText), 0.05f, 1.f);
        return true;
    }
    if (key == "buff_panel_icon_opacity") {
        g.buffPanelIconOpacity = clampReal(settingsReal(valueText), 0.05f, 1.f);
        return true;
    }
    if (key == "map_group_anim_speed" || key == "MAP_GROUP_ANIM_SPEED") {
        g.mapGroupAnimSpeed = clampReal(settingsReal(valueText), 0.05f, 4.f);
        return true;
    }
    if (key == "buff_panel_w") {
        // Width and height have a smallest size but no largest one. Text without a number reads as
        // 0 and therefore ends at that smallest size.
        g.buffPanelW = std::max(settingsReal(valueText), 48.f);
        return true;
    }
    if (key == "buff_panel_h") {
        g.buffPanelH = std::max(settingsReal(valueText), 32.f);
        return true;
    }
    if (key == "buff_panel_x" || key == "buff_panel_y") {
        // "auto" changes nothing: it neither moves the panel nor turns automatic placement back
        // on. It works on a fresh store because buffPanelAuto starts as true there.
        if (valueText == "auto") return true;
        (key == "buff_panel_x" ? g.buffPanelX : g.buffPanelY) = settingsReal(valueText);
        // One number is enough to end automatic placement for both axes. With buff_panel_x=auto
        // and buff_panel_y=40, x keeps the value it had, and y becomes 40.
        g.buffPanelAuto = false;
        return true;
    }
    return false;
}

// Each setting has one special word that gives 1; other text gives 0 instead of keeping the old
// value. The match is exact, without trimming or folding case, so "Borderless" counts as 0.
bool applyWord(std::string_view key, std::string_view valueText) {
    if (key == "window_mode") {
        g.windowMode = valueText == "borderless" ? 1 : 0;
        return true;
    }
    if (key == "hud_place") {
        g.hudPlace = valueText == "window" ? 1 : 0;
        return true;
    }
    if (key == "playfield_fill") {
        // Takes "1" as well as the word that collectUserSettings writes.
        g.playfieldFill = (valueText == "scale" || valueText == "1") ? 1 : 0;
        return true;
    }
    return false;
}

// The second argument is the value for text that names no placement. It equals the field's default
// in the store, so an unknown word resets the placement and does not keep the current one. Change
// the two together.
bool applyMenuPlacement(std::string_view key, std::string_view valueText) {
    if (key == "admin_ctx_placement_silence") {
        g.adminCtxPlacementSilence = parseMenuPlacement(valueText, 0);
        return true;
    }
    if (key == "admin_ctx_placement_ban") {
        g.adminCtxPlacementBan = parseMenuPlacement(valueText, 1);
        return true;
    }
    if (key == "admin_ctx_placement_clone") {
        g.adminCtxPlacementClone = parseMenuPlacement(valueText, 1);
        return true;
    }
    if (key == "admin_ctx_placement_tekra") {
        g.adminCtxPlacementTekra = parseMenuPlacement(valueText, 1);
        return true;
    }
    return false;
}

// Gathers the digits wherever they stand, so "125%" and " 125 " both give 125. No digits leave
// 100, and too many for an int give 0, which normalizeUiScale also turns into 100.
void applyUiScale(std::string_view valueText) {
    std::string digits;
    for (char c : valueText)
        if (isAsciiDigit(c)) digits += c;
    int v = 100;
    if (!digits.empty() && !parseInt(digits, v)) v = 0;  // too long: not a valid percent
    g.uiScale = normalizeUiScale(v);
}

// The percent, the reference character, the profile names and the host.
bool applyText(std::string_view key, std::string_view valueText) {
    if (key == "ui_scale") {
        applyUiScale(valueText);
        return true;
    }
    if (key == "hud_ref_char") {
        // Taken exactly as written, without trimming or a check, so that blanks in the text
        // survive a load and a save.
        g.hudRef.character = std::string(valueText);
        return true;
    }
    if (key == "ui_profile") {
        std::string name;
        bool ok = profileName(valueText, name);
        // Three outcomes: empty text or "auto" selects "auto", a valid name is stored, and an
        // invalid name leaves the earlier profile in place.
        if (name.empty() || name == "auto")
            g.uiProfile = "auto";
        else if (ok)
            g.uiProfile = name;
        return true;
    }
    if (key == "interface_profile") {
        std::string name;
        if (profileName(valueText, name)) g.interfaceProfile = name;
        return true;
    }
    if (key == "account_host") {
        std::string host(valueText);
        trimInPlace(host);
        // An empty text keeps the host that was set before. The setter takes the lock itself and
        // strips control bytes.
        if (!host.empty()) setAccountHost(host);
        return true;
    }
    return false;
}

// The chain stops at the first group that returns true, so a key belongs to the earliest group
// that knows it, and false means that none does. The groups therefore must claim their keys even
// when they reject the value. The number is parsed once by the caller and the text is passed
// beside it.
bool applyTableKey(std::string_view key, std::string_view valueText, int number) {
    return applyFlag(key, valueText) || applyZeroOrOne(key, number) || applyInRange(key, number) ||
           applyClampedNumber(key, number) || applyPlainNumber(key, number) || applyReal(key, valueText) ||
           applyWord(key, valueText) || applyMenuPlacement(key, valueText) || applyText(key, valueText);
}

// Keys the controls and the sound bank own, through their hooks.
void applyHookedKey(std::string_view key, std::string_view valueText) {
    // The hooks may be unset, so each is tested before use. The controls are asked first; when
    // they claim the key, the sound options are not searched.
    const auto& hooks = settingsHooks();
    if (hooks.applyControlsSetting && hooks.applyControlsSetting(key, valueText)) return;
    int sound = settingsSoundOptionIndex(key);
    // An index at or past the count means that the key names no sound option.
    if (sound < kSettingsSoundOptionCount && hooks.setSoundEnabled) {
        // Without a hook that tells the current state, the sound counts as on. That value matters
        // just for an unreadable text, where it is reported and remembered.
        const bool current = hooks.isSoundEnabled ? hooks.isSoundEnabled(sound) : true;
        applyFlagText(key, valueText, current, [&hooks, sound](bool on) { hooks.setSoundEnabled(sound, on); });
    }
    // Unknown keys and the chat macro lines end here.
}

}  // namespace

// The number first (most rules want it), then the admin build's switches
// this client ignores, the keys it stores itself, and last the keys the
// controls and the sound bank own.
void applySetting(std::string_view key, std::string_view valueText) {
    // Worked out for text settings too, whose rules simply do not look at it; that keeps a single
    // parse for all the number rules.
    const int number = settingsNumber(valueText);
    if (isAdminBuildLogKey(key)) return;
    if (applyTableKey(key, valueText, number)) return;
    applyHookedKey(key, valueText);
}

// Builds the user's settings as text that applySetting can read back, so words and number formats
// here have to match the rules above. It is not a pure read: through keepUnreadFlagLines it may
// drop remembered flag texts.
std::map<std::string, std::string> collectUserSettings() {
    std::map<std::string, std::string> m;
    auto num = [](int v) { return std::to_string(v); };
    m["movement_control"] = num(g.movementControl);
    m["ui_language"] = num(getUiLanguage());
    m["floating_dmg_spread"] = flagText(g.floatingDmgSpread);
    m["legacy_player_view"] = flagText(g.legacyPlayerView);
    m["macro_remember_pauses"] = flagText(g.macroRememberPauses);
    m["ui_graphic_smooth"] = flagText(g.uiGraphicSmooth);
    m["ui_surface_draw_cache"] = flagText(g.uiSurfaceDrawCache);
    m["playfield_layer_cache_experiment"] = flagText(g.playfieldLayerCacheExperiment);
    m["playfield_layer_cache_0"] = flagText(g.playfieldLayerCache[0]);
    m["playfield_layer_cache_1"] = flagText(g.playfieldLayerCache[1]);
    m["playfield_layer_cache_2"] = flagText(g.playfieldLayerCache[2]);
    m["camera_scroll_1px"] = flagText(g.cameraScroll1px);
    m["disable_ui_graphics"] = flagText(g.disableUiGraphics);
    m["show_player_names"] = flagText(g.showPlayerNames);
    m["show_guild_names"] = flagText(g.showGuildNames);
    m["show_all_hp"] = flagText(g.showAllHp);
    m["show_spell_words"] = flagText(g.showSpellWords);
    m["show_magic_particles"] = flagText(g.showMagicParticles);
    m["map_overlay_transparent"] = flagText(g.mapOverlayTransparent);
    m["target_per_profession"] = flagText(g.targetPerProfession);
    m["item_graphic_smooth"] = flagText(g.itemGraphicSmooth);
    m["item_green_spill"] = num(g.itemGreenSpill);
    m["item_green_spill_strength"] = num(g.itemGreenSpillStrength);
    m["vissize_x"] = num(g.visSizeX);
    m["vissize_y"] = num(g.visSizeY);
    m["magic_eye_timeout_sec"] = num(g.magicEyeTimeoutSec);
    m["buff_panel_visible"] = flagText(g.buffPanelVisible);
    m["buff_panel_interactive"] = flagText(g.buffPanelInteractive);
    m["buff_panel_show_timer"] = flagText(g.buffPanelShowTimer);
    m["buff_panel_show_timer_text"] = flagText(g.buffPanelShowTimerText);
    m["buff_panel_show_hints"] = flagText(g.buffPanelShowHints);
    m["buff_panel_rmb_menu"] = flagText(g.buffPanelRmbMenu);
    m["buff_panel_opacity"] = floatToText(g.buffPanelOpacity);
    m["buff_panel_icon_opacity"] = floatToText(g.buffPanelIconOpacity);
    // Writing the coordinates of a panel not yet placed would save the defaults of 8, and the next
    // load would take them for a chosen position and end automatic placement.
    m["buff_panel_x"] = g.buffPanelAuto ? "auto" : floatToText(g.buffPanelX);
    m["buff_panel_y"] = g.buffPanelAuto ? "auto" : floatToText(g.buffPanelY);
    m["buff_panel_w"] = floatToText(g.buffPanelW);
    m["buff_panel_h"] = floatToText(g.buffPanelH);
    m["buff_panel_cols"] = num(g.buffPanelCols);
    m["buff_panel_rows"] = num(g.buffPanelRows);
    m["buff_panel_icon_px"] = num(g.buffPanelIconPx);
    m["buff_panel_gap_px"] = num(g.buffPanelGapPx);
    m["cell_px"] = num(g.cellPx);
    m["interface_profile"] = g.interfaceProfile;
    // The loader recognises just "borderless"; the other word comes back as 0 because it is
    // anything else. The same holds for "center" and "game_area" below, so a third mode would need
    // a word in applyWord as well.
    m["window_mode"] = g.windowMode == 1 ? "borderless" : "windowed_resizable";
    m["ui_allow_below_min"] = flagText(g.uiAllowBelowMin);
    m["ui_keep_client_size"] = flagText(g.uiKeepClientSize);
    m["ui_client_w"] = num(g.uiClientW);
    m["ui_client_h"] = num(g.uiClientH);
    m["playfield_fill"] = g.playfieldFill == 1 ? "scale" : "center";
    m["ui_scale"] = num(g.uiScale);
    m["hud_place"] = g.hudPlace == 1 ? "window" : "game_area";
    m["hud_ref_char"] = g.hudRef.character;
    m["hud_ref_cw"] = num(g.hudRef.cw);
    m["hud_ref_ch"] = num(g.hudRef.ch);
    m["hud_ref_gx"] = num(g.hudRef.gx);
    m["hud_ref_gy"] = num(g.hudRef.gy);
    m["hud_ref_gw"] = num(g.hudRef.gw);
    m["hud_ref_gh"] = num(g.hudRef.gh);
    m["ui_profile"] = g.uiProfile.empty() ? "auto" : g.uiProfile;
    m["forge_filter_have_mats"] = flagText(g.forgeFilterHaveMats);
    m["forge_filter_onman_bits"] = num(g.forgeFilterOnmanBits);
    m["forge_filter_other"] = flagText(g.forgeFilterOther);
    m["team_autoloot_on"] = flagText(g.teamAutolootOn);
    m["team_autoloot_mode"] = num(g.teamAutolootMode != 0 ? 1 : 0);
    m["autoloot_hide_personal_chat"] = flagText(g.autolootHidePersonalChat);
    m["autoloot_hide_team_chat"] = flagText(g.autolootHideTeamChat);
    m["admin_access_level"] = num(g.adminAccessLevel);
    m["admin_ctx_show_ban"] = flagText(g.adminCtxShowBan);
    m["admin_ctx_show_silence"] = flagText(g.adminCtxShowSilence);
    m["admin_ctx_show_clone"] = flagText(g.adminCtxShowClone);
    m["admin_ctx_show_tekra"] = flagText(g.adminCtxShowTekra);
    // Both words are ones that parseMenuPlacement knows, so the choice comes back whatever
    // fallback the key has.
    m["admin_ctx_placement_silence"] = g.adminCtxPlacementSilence == 1 ? "submenu" : "main";
    m["admin_ctx_placement_ban"] = g.adminCtxPlacementBan == 1 ? "submenu" : "main";
    m["admin_ctx_placement_clone"] = g.adminCtxPlacementClone == 1 ? "submenu" : "main";
    m["admin_ctx_placement_tekra"] = g.adminCtxPlacementTekra == 1 ? "submenu" : "main";
    m["admin_chat_history_radius"] = num(g.adminChatHistoryRadius);
    const auto& hooks = settingsHooks();
    // Both hooks are needed, one for the key and one for the value; with either missing, the
    // sounds are left out of the map.
    if (hooks.soundOptionName && hooks.isSoundEnabled) {
        for (int i = 0; i < kSettingsSoundOptionCount; ++i) {
            std::string name = hooks.soundOptionName(i);
            // An option without a name is skipped, as it would otherwise be stored under an empty
            // key.
            if (!name.empty()) m[name] = flagText(hooks.isSoundEnabled(i));
        }
    }
    if (hooks.writeControlsSettings) hooks.writeControlsSettings(m);
    // Must stay last: sound flags can have unread texts too, and their keys are in the map only
    // after the steps above.
    keepUnreadFlagLines(m);
    return m;
}

// The counterpart for the system file. It lists its own keys and not each field that the store
// groups under that file, so look here to see whether such a setting is saved.
std::map<std::string, std::string> collectSystemSettings() {
    std::map<std::string, std::string> m;
    auto num = [](int v) { return std::to_string(v); };
    m["camera_snap"] = num(g.cameraSnap);
    m["spell_panel_max"] = num(g.spellPanelMax);
    m["online_reconnect_max"] = num(gOnlineReconnectMax.load());
    m["startup_diag_ok_entries"] = num(gStartupDiagOkEntries.load());
    m["admin_setstat_level_max"] = num(g.adminSetstatLevelMax);
    m["admin_setstat_stat_max"] = num(g.adminSetstatStatMax);
    m["admin_addguild_name_max"] = num(g.adminAddguildNameMax);
    m["item_large_sprites"] = flagText(g.itemLargeSprites);
    m["item_sanitize_fringe"] = flagText(g.itemSanitizeFringe);
    m["item_sprite_fit_content"] = flagText(g.itemSpriteFitContent);
    m["client_scale_smooth"] = flagText(getClientScaleSmooth());
    m["client_scale_text_crisp"] = flagText(getClientScaleTextCrisp());
    m["preload_mapimg"] = flagText(g.preloadMapimg);
    m["async_vr"] = flagText(g.asyncVr);
    // A fixed text: no field of the store stands behind this key.
    m["log_walk_speed"] = "0";
    m["walk_equalize_first_step"] = flagText(g.walkEqualizeFirstStep);
    m["log_startup_diag"] = flagText(gLogStartupDiag.load());
    {
        // The braces end the lock right after the copy, so the rest of the function runs without
        // holding it.
        std::lock_guard lock(gAccountHostMutex);
        m["account_host"] = gAccountHost;
    }
    keepUnreadFlagLines(m);
    return m;
}

void resetSettingsToDefaults() {
    // Replaces the whole store, which also forgets the remembered unreadable flag lines and makes
    // the panel position automatic again.
    g = KivaSettingsStore{};
    // Values outside the store are not covered by the assignment above and are reset one by one.
    // The numbers repeat the initialisers at their declarations, so a changed default has to be
    // changed in both places.
    gLogStartupDiag = true;
    gStartupDiagOkEntries = 0;
    gOnlineReconnectMax = 20;
    setAccountHost("127.0.0.1");
    setUiLanguage(0);
    setClientScaleSmooth(true);
    setClientScaleTextCrisp(true);
}

// --- plain flags ---
#define KIVA_FLAG(Name, field)           \
    bool get##Name() { return g.field; } \
    void set##Name(bool on) { g.field = on; }
// Each line makes a pair such as getAutolootHidePersonalChat and setAutolootHidePersonalChat. The
// setters change memory and nothing else; the value reaches a file when the settings are next
// collected and saved.
KIVA_FLAG(AutolootHidePersonalChat, autolootHidePersonalChat)
KIVA_FLAG(AutolootHideTeamChat, autolootHideTeamChat)
KIVA_FLAG(BuffPanelVisible, buffPanelVisible)
KIVA_FLAG(BuffPanelInteractive, buffPanelInteractive)
KIVA_FLAG(BuffPanelShowTimer, buffPanelShowTimer)
KIVA_FLAG(BuffPanelShowTimerText, buffPanelShowTimerText)
KIVA_FLAG(BuffPanelShowHints, buffPanelShowHints)
KIVA_FLAG(BuffPanelRmbMenu, buffPanelRmbMenu)
KIVA_FLAG(CameraScroll1px, cameraScroll1px)
KIVA_FLAG(FloatingDmgSpread, floatingDmgSpread)
KIVA_FLAG(ItemGraphicSmooth, itemGraphicSmooth)
KIVA_FLAG(ItemLargeSprites, itemLargeSprites)
KIVA_FLAG(ItemSanitizeFringe, itemSanitizeFringe)
KIVA_FLAG(ItemSpriteFitContent, itemSpriteFitContent)
KIVA_FLAG(LegacyPlayerView, legacyPlayerView)
KIVA_FLAG(PlayfieldLayerCacheExperiment, playfieldLayerCacheExperiment)
KIVA_FLAG(UiAllowBelowMin, uiAllowBelowMin)
KIVA_FLAG(UiGraphicSmooth, uiGraphicSmooth)
KIVA_FLAG(UiKeepClientSize, uiKeepClientSize)
KIVA_FLAG(UiSurfaceDrawCache, uiSurfaceDrawCache)
KIVA_FLAG(ShowPlayerNames, showPlayerNames)
KIVA_FLAG(ShowGuildNames, showGuildNames)
KIVA_FLAG(ShowAllHp, showAllHp)
KIVA_FLAG(ShowSpellWords, showSpellWords)
KIVA_FLAG(ShowMagicParticles, showMagicParticles)
KIVA_FLAG(MapOverlayTransparent, mapOverlayTransparent)
KIVA_FLAG(TargetPerProfession, targetPerProfession)
#undef KIVA_FLAG

// The admin switches also reach the admin context.
#define KIVA_ADMIN_FLAG(Name, field, key) \
    bool get##Name() { return g.field; }  \
    void set##Name(bool on) {             \
        g.field = on;                     \
        notifyAdmin(key, on ? 1 : 0);     \
    }
KIVA_ADMIN_FLAG(AdminCtxShowBan, adminCtxShowBan, "admin_ctx_show_ban")
KIVA_ADMIN_FLAG(AdminCtxShowSilence, adminCtxShowSilence, "admin_ctx_show_silence")
KIVA_ADMIN_FLAG(AdminCtxShowClone, adminCtxShowClone, "admin_ctx_show_clone")
KIVA_ADMIN_FLAG(AdminCtxShowTekra, adminCtxShowTekra, "admin_ctx_show_tekra")
#undef KIVA_ADMIN_FLAG

bool getLogStartupDiag() { return gLogStartupDiag.load(); }
void setLogStartupDiag(bool on) { gLogStartupDiag = on; }

bool getMacroRememberPauses() { return g.macroRememberPauses; }
void setMacroRememberPauses(bool on) {
    // An unchanged value returns here, which spares a write of the settings files.
    if (g.macroRememberPauses == on) return;
    g.macroRememberPauses = on;
    // Unlike the plain flags, this one saves at once. With an empty root there is no place to save
    // to, and the change stays in memory.
    if (!settingsRoot().empty()) saveSettings(settingsRoot());
}

// --- getter-only flags ---
bool getAsyncVr() { return g.asyncVr; }
// The settings of this group have no setter here; they change through applySetting or the reset to
// defaults.
bool getIgnoreTransparencyEffect() { return g.ignoreTransparencyEffect; }
bool getOverheadTextCache() { return g.overheadTextCache; }
bool getParticleBurstBatch() { return g.particleBurstBatch; }
bool getPreloadMapimg() { return g.preloadMapimg; }
bool getShowFramePerfLog() { return g.showFramePerfLog; }
bool getShowLoopSyncRtt() { return g.showLoopSyncRtt; }
bool getShowPlayfieldPerfHud() { return g.showPlayfieldPerfHud; }
bool getShowPlayfieldPerfLog() { return g.showPlayfieldPerfLog; }
bool getTeamAutolootOn() { return g.teamAutolootOn; }
bool getTreeWindBiasSway() { return g.treeWindBiasSway; }
bool getTreeWindShadowSway() { return g.treeWindShadowSway; }
bool getWalkEqualizeFirstStep() { return g.walkEqualizeFirstStep; }
bool getMonsterStandSkipLastFrame() { return g.monsterStandSkipLastFrame; }

// --- clamped integers ---
#define KIVA_CLAMPED(Name, field, lo, hi) \
    int get##Name() { return g.field; }   \
    void set##Name(int v) { g.field = clampInt(v, lo, hi); }
// Makes a getter and a setter that pulls the value into the inclusive range. For the two view
// sizes the setter's range is narrower than the loader's: a line may store 1 to 512, while
// setVisSizeX holds to 10 to 30 and setVisSizeY to 10 to 18.
KIVA_CLAMPED(BuffPanelCols, buffPanelCols, 0, 32)
KIVA_CLAMPED(BuffPanelRows, buffPanelRows, 0, 32)
KIVA_CLAMPED(BuffPanelGapPx, buffPanelGapPx, 0, 32)
KIVA_CLAMPED(BuffPanelIconPx, buffPanelIconPx, 8, 128)
KIVA_CLAMPED(ItemGreenSpillStrength, itemGreenSpillStrength, 0, 100)
KIVA_CLAMPED(MagicEyeTimeoutSec, magicEyeTimeoutSec, 0, 120)
KIVA_CLAMPED(VisSizeX, visSizeX, 10, 30)
KIVA_CLAMPED(VisSizeY, visSizeY, 10, 18)
#undef KIVA_CLAMPED

int getAdminAccessLevel() { return g.adminAccessLevel; }
void setAdminAccessLevel(int v) {
    g.adminAccessLevel = std::max(v, 0);
    // Sends the stored value and not the argument, so the admin context gets the bounded number:
    // for -3 both sides see 0. The order of the two lines matters for that.
    notifyAdmin("admin_access_level", g.adminAccessLevel);
}
int getAdminChatHistoryRadius() { return g.adminChatHistoryRadius; }
void setAdminChatHistoryRadius(int v) {
    g.adminChatHistoryRadius = clampInt(v, 0, 50);
    notifyAdmin("admin_chat_history_radius", g.adminChatHistoryRadius);
}
int getOnlineReconnectMax() { return gOnlineReconnectMax.load(); }
// The same bounds as the rule for online_reconnect_max; keep the two in step. The clamping happens
// before the atomic store, so a worker thread cannot see the raw number.
void setOnlineReconnectMax(int v) { gOnlineReconnectMax = clampInt(v, 0, 20); }
int getStartupDiagOkEntries() { return gStartupDiagOkEntries.load(); }
void setStartupDiagOkEntries(int v) { gStartupDiagOkEntries = clampInt(v, 0, 10); }

// --- plain integers ---
int getItemGreenSpill() { return g.itemGreenSpill; }
// Stores the number as it comes, as do the setters below in this group. The loader admits just 0
// to 2 for this setting, so a caller should stay in that range.
void setItemGreenSpill(int v) { g.itemGreenSpill = v; }
int getMovementControl() { return g.movementControl; }
void setMovementControl(int v) { g.movementControl = v; }
int getHudPlace() { return g.hudPlace; }
void setHudPlace(int v) { g.hudPlace = v; }
int getPlayfieldFill() { return g.playfieldFill; }
void setPlayfieldFill(int v) { g.playfieldFill = v; }
int getWindowMode() { return g.windowMode; }
// 1 is borderless; a save writes any other number as the windowed mode.
void setWindowMode(int v) { g.windowMode = v; }

int getAdminAddguildNameMax() { return g.adminAddguildNameMax; }
int getAdminSetstatLevelMax() { return g.adminSetstatLevelMax; }
int getAdminSetstatStatMax() { return g.adminSetstatStatMax; }
int getAdminCtxPlacementSilence() { return g.adminCtxPlacementSilence; }
int getAdminCtxPlacementBan() { return g.adminCtxPlacementBan; }
int getAdminCtxPlacementClone() { return g.adminCtxPlacementClone; }
int getAdminCtxPlacementTekra() { return g.adminCtxPlacementTekra; }
int getSpellPanelMax() { return g.spellPanelMax; }
int getPlayfieldRenderMode() { return g.playfieldRenderMode; }
int getTreeWindDebugL1() { return g.treeWindDebugL1; }

// --- reals ---
float getBuffPanelOpacity() { return g.buffPanelOpacity; }
void setBuffPanelOpacity(float v) { g.buffPanelOpacity = clampReal(v, 0.05f, 1.f); }
float getBuffPanelIconOpacity() { return g.buffPanelIconOpacity; }
void setBuffPanelIconOpacity(float v) { g.buffPanelIconOpacity = clampReal(v, 0.05f, 1.f); }
float getBuffPanelW() { return g.buffPanelW; }
// NaN compares false with everything, so the test against 48 alone would let it through. A width
// of 10 becomes 48, and so does NaN.
void setBuffPanelW(float v) { g.buffPanelW = v < 48.f || std::isnan(v) ? 48.f : v; }
float getBuffPanelH() { return g.buffPanelH; }
void setBuffPanelH(float v) { g.buffPanelH = v < 32.f || std::isnan(v) ? 32.f : v; }
float getBuffPanelX() { return g.buffPanelX; }
// Does not end automatic placement: while isBuffPanelPositionAuto is true, a save still writes
// "auto" instead of this number.
void setBuffPanelX(float v) { g.buffPanelX = v; }
float getBuffPanelY() { return g.buffPanelY; }
void setBuffPanelY(float v) { g.buffPanelY = v; }
bool isBuffPanelPositionAuto() { return g.buffPanelAuto; }
float getMapGroupAnimSpeed() { return g.mapGroupAnimSpeed; }

// --- own rules ---
const std::string& getUiProfileSetting() { return g.uiProfile; }
// Maps an empty name to "auto" but does not check for a valid name, which the rule for ui_profile
// does on load.
void setUiProfileSetting(const std::string& name) { g.uiProfile = name.empty() ? "auto" : name; }
// The reference is to the live string in the store, so a later setter call or reset changes what
// it shows. Copy it to keep the old name.
const std::string& getInterfaceProfile() { return g.interfaceProfile; }
void setInterfaceProfile(const std::string& name) {
    if (isIdentifier(name)) g.interfaceProfile = name;
}
// The stored flag has the opposite sense: disable_ui_graphics=1 makes this false.
bool areUiGraphicsEnabled() { return !g.disableUiGraphics; }
void setUiGraphicsEnabled(bool enabled) { g.disableUiGraphics = !enabled; }
// Relative to the smallest cell of 20 pixels: 20 gives 1, 30 gives 1.5 and 40 gives 2. The
// loader's bounds keep the result from 1 to 2.
float getCellScale() { return static_cast<float>(g.cellPx) / 20.f; }
bool getTeamAutolootMode() { return g.teamAutolootMode != 0; }
int getUiScale() { return g.uiScale; }
void setUiScale(int percent) { g.uiScale = normalizeUiScale(percent); }
int getUiClientW() { return g.uiClientW; }
int getUiClientH() { return g.uiClientH; }
// Negative sides become 0, the same as when the two keys are loaded.
void setUiClientSize(int width, int height) {
    g.uiClientW = std::max(width, 0);
    g.uiClientH = std::max(height, 0);
}
// The range test comes first and cuts the expression short, so a layer outside 0 to 2 reads as off
// without touching the array.
bool getPlayfieldLayerCache(int layer) { return layer >= 0 && layer <= 2 && g.playfieldLayerCache[layer]; }
void setPlayfieldLayerCache(int layer, bool on) {
    if (layer >= 0 && layer <= 2) g.playfieldLayerCache[layer] = on;
}
// Hands out the store's own object, so a caller can change the reference numbers in place, and the
// next save picks that up.
KivaHudRef& getHudRef() { return g.hudRef; }
void setHudRef(const KivaHudRef& ref) { g.hudRef = ref; }
void getForgeFilter(KivaForgeFilterSettings& target) {
    target.haveMats = g.forgeFilterHaveMats;
    // The loader clamps these bits to 0 to 65535, so a loaded value fits the 16 bits without loss.
    target.onmanBits = static_cast<std::uint16_t>(g.forgeFilterOnmanBits);
    target.other = g.forgeFilterOther;
}
void setForgeFilter(const KivaForgeFilterSettings& source) {
    g.forgeFilterHaveMats = source.haveMats;
    g.forgeFilterOnmanBits = source.onmanBits;
    g.forgeFilterOther = source.other;
}
// Returns a copy made under the lock; a reference would be read after the lock is gone, while
// another thread might be assigning the string.
std::string getAccountHost() {
    std::lock_guard lock(gAccountHostMutex);
    return gAccountHost;
}
void setAccountHost(const std::string& host) {
    // One line of a settings file: no line breaks or other control bytes.
    std::string clean;
    // The byte is taken as unsigned so that UTF-8 bytes from 0x80 up pass the test; as signed
    // values they would be negative and be dropped. A line break inside the text vanishes and its
    // two halves join.
    for (unsigned char c : host)
        if (c >= 0x20 && c != 0x7F) clean += static_cast<char>(c);
    // The text is cleaned before the lock is taken, so readers wait for the assignment alone.
    std::lock_guard lock(gAccountHostMutex);
    gAccountHost = clean;
}

// Places the panel once, when its position is still automatic and a real size is known. True tells
// the caller that the position was set by this call; later calls return false until the state is
// automatic again.
bool applyBuffPanelAutoPosition(float x, float y, float width, float height) {
    // Written as a negated comparison so that a NaN size is refused too; a test for less than 2
    // would let it pass.
    if (!g.buffPanelAuto || !(width >= 2.f) || !(height >= 2.f)) return false;
    g.buffPanelX = std::round(x);
    g.buffPanelY = std::round(y);
    g.buffPanelAuto = false;
    return true;
}

int itemGraphicsVariantKey() {
    // Packs the three item settings into one number that differs whenever one of them does.
    // Strength is at most 100 and so stays under the 1000 step of the spill: spill 2, strength 10
    // and fringe cleaning on give (2000 + 10) * 10 + 1 = 20101.
    return (g.itemGreenSpill * 1000 + g.itemGreenSpillStrength) * 10 + (g.itemSanitizeFringe ? 1 : 0);
}

// The first input is accepted in either mode; the second counts only while movement_control is 0.
bool movementControlAllows(bool first, bool second) { return first || (second && g.movementControl == 0); }

std::pair<unsigned, unsigned> computeLogicalScreenSize(unsigned clientWidth, unsigned clientHeight,
                                                       unsigned designWidth, unsigned designHeight) {
    // 64-bit intermediates: sizes times 100 must not wrap.
    using u64 = unsigned long long;
    auto scaled = [](unsigned side, u64 c) {
        // Adding half the divisor rounds to the nearest whole pixel: 1366 at 150 percent gives
        // (136600 + 75) / 150 = 911. The bounds on the next line keep a side from becoming 0 or
        // overflowing the return type.
        u64 v = (static_cast<u64>(side) * 100 + c / 2) / c;
        return static_cast<unsigned>(std::max<u64>(1, std::min<u64>(v, 0xFFFFFFFFull)));
    };
    // Shrinking works from the design size and ignores the window: a design of 800 by 600 becomes
    // 1000 by 750, so more fits on the screen.
    if (g.uiScale == 80) return {scaled(designWidth, 80), scaled(designHeight, 80)};
    // Enlarging works from the window instead, so an unknown window size of 0 falls through to the
    // design size.
    if (g.uiScale > 100 && clientWidth != 0 && clientHeight != 0) {
        unsigned best = 100;
        // Picks the largest step up to the setting that still leaves 640 by 480. For a 1280 by 720
        // window at 200 percent, 150 leaves 853 by 480 and fits, while 175 leaves a height of 411
        // and 200 one of 360, so 150 is used. The steps must stay in rising order, because the
        // loop ends at the first one above the setting.
        for (unsigned c : {125u, 150u, 175u, 200u}) {
            if (c > static_cast<unsigned>(g.uiScale)) break;
            unsigned w = scaled(clientWidth, c);
            if (w >= 640) {
                unsigned h = scaled(clientHeight, c);
                if (h >= 480) best = c;
            }
        }
        if (best > 100) return {scaled(clientWidth, best), scaled(clientHeight, best)};
    }
    // Also the result when even 125 percent would leave too little room.
    return {designWidth, designHeight};
}

int normalizeUiScale(int percent) {
    // Other numbers become 100 and not the nearest step, so 130 gives 100.
    // computeLogicalScreenSize relies on this list: a new step needs an entry in its loop too.
    switch (percent) {
        case 80:
        case 125:
        case 150:
        case 175:
        case 200:
            return percent;
        default:
            return 100;
    }
}

int parseMenuPlacement(std::string_view text, int defaultValue) {
    // Works on a copy, since trimming and lowering change the text: " Flyout " gives 1. Empty or
    // unknown text gives the caller's fallback.
    std::string t(text);
    trimInPlace(t);
    t = toLowerAscii(t);
    if (t == "main" || t == "menu" || t == "root") return 0;
    if (t == "submenu" || t == "flyout") return 1;
    return defaultValue;
}

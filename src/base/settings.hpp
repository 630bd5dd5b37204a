#pragma once
// The process-wide settings store: one typed value per key of the two
// settings files, parsed by applySetting, collected back to text for saving,
// and read by the rest of the client through one accessor per setting.
// Getters are plain loads; values are written on the main thread only.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

// --- reading and collecting -------------------------------------------------
void applySetting(std::string_view key, std::string_view valueText);
std::map<std::string, std::string> collectUserSettings();
std::map<std::string, std::string> collectSystemSettings();

// Puts every value back to its initial value (start of the program).
void resetSettingsToDefaults();

// --- flags with getter and setter --------------------------------------------
bool getAdminCtxShowBan();
void setAdminCtxShowBan(bool on);
bool getAdminCtxShowSilence();
void setAdminCtxShowSilence(bool on);
bool getAdminCtxShowClone();
void setAdminCtxShowClone(bool on);
bool getAdminCtxShowTekra();
void setAdminCtxShowTekra(bool on);
bool getAutolootHidePersonalChat();
void setAutolootHidePersonalChat(bool on);
bool getAutolootHideTeamChat();
void setAutolootHideTeamChat(bool on);
bool getBuffPanelVisible();
void setBuffPanelVisible(bool on);
bool getBuffPanelInteractive();
void setBuffPanelInteractive(bool on);
bool getBuffPanelShowTimer();
void setBuffPanelShowTimer(bool on);
bool getBuffPanelShowTimerText();
void setBuffPanelShowTimerText(bool on);
bool getBuffPanelShowHints();
void setBuffPanelShowHints(bool on);
bool getBuffPanelRmbMenu();
void setBuffPanelRmbMenu(bool on);
bool getCameraScroll1px();
void setCameraScroll1px(bool on);
bool getFloatingDmgSpread();
void setFloatingDmgSpread(bool on);
bool getItemGraphicSmooth();
void setItemGraphicSmooth(bool on);
bool getItemLargeSprites();
void setItemLargeSprites(bool on);
bool getItemSanitizeFringe();
void setItemSanitizeFringe(bool on);
bool getItemSpriteFitContent();
void setItemSpriteFitContent(bool on);
bool getLegacyPlayerView();
void setLegacyPlayerView(bool on);
bool getLogStartupDiag();  // safe from any thread
void setLogStartupDiag(bool on);
bool getMacroRememberPauses();
void setMacroRememberPauses(bool on);  // saves by itself when the value changes
bool getPlayfieldLayerCacheExperiment();
void setPlayfieldLayerCacheExperiment(bool on);
bool getUiAllowBelowMin();
void setUiAllowBelowMin(bool on);
bool getUiGraphicSmooth();
void setUiGraphicSmooth(bool on);
bool getUiKeepClientSize();
void setUiKeepClientSize(bool on);
bool getUiSurfaceDrawCache();
void setUiSurfaceDrawCache(bool on);
// What the playfield shows: names, guilds, every HP bar, spell words,
// particles, the see-through upper map layer; the per-profession targets.
bool getShowPlayerNames();
void setShowPlayerNames(bool on);
bool getShowGuildNames();
void setShowGuildNames(bool on);
bool getShowAllHp();
void setShowAllHp(bool on);
bool getShowSpellWords();
void setShowSpellWords(bool on);
bool getShowMagicParticles();
void setShowMagicParticles(bool on);
bool getMapOverlayTransparent();
void setMapOverlayTransparent(bool on);
bool getTargetPerProfession();
void setTargetPerProfession(bool on);

// --- flags, getter only -----------------------------------------------------
bool getAsyncVr();
bool getIgnoreTransparencyEffect();
bool getOverheadTextCache();
bool getParticleBurstBatch();
bool getPreloadMapimg();
bool getShowFramePerfLog();
bool getShowLoopSyncRtt();
bool getShowPlayfieldPerfHud();
bool getShowPlayfieldPerfLog();
bool getTeamAutolootOn();
bool getTreeWindBiasSway();
bool getTreeWindShadowSway();
bool getWalkEqualizeFirstStep();
// Read by the figure drawing; nothing sets it but the file.
bool getMonsterStandSkipLastFrame();

// --- integers with a clamping setter ----------------------------------------
int getAdminAccessLevel();
void setAdminAccessLevel(int v);  // negative becomes 0
int getAdminChatHistoryRadius();
void setAdminChatHistoryRadius(int v);  // 0..50
int getBuffPanelCols();
void setBuffPanelCols(int v);  // 0..32
int getBuffPanelRows();
void setBuffPanelRows(int v);  // 0..32
int getBuffPanelGapPx();
void setBuffPanelGapPx(int v);  // 0..32
int getBuffPanelIconPx();
void setBuffPanelIconPx(int v);  // 8..128
int getItemGreenSpillStrength();
void setItemGreenSpillStrength(int v);  // 0..100
int getMagicEyeTimeoutSec();
void setMagicEyeTimeoutSec(int v);  // 0..120
int getOnlineReconnectMax();        // safe from any thread
void setOnlineReconnectMax(int v);  // 0..20
int getStartupDiagOkEntries();
void setStartupDiagOkEntries(int v);  // 0..10
int getVisSizeX();
void setVisSizeX(int v);  // 10..30
int getVisSizeY();
void setVisSizeY(int v);  // 10..18

// --- integers with a plain setter -------------------------------------------
int getItemGreenSpill();
void setItemGreenSpill(int v);
int getMovementControl();
void setMovementControl(int v);
int getHudPlace();  // 1 window, 0 game_area
void setHudPlace(int v);
int getPlayfieldFill();  // 1 scale, 0 center
void setPlayfieldFill(int v);
int getWindowMode();  // 1 borderless, 0 windowed_resizable
void setWindowMode(int v);

// --- integers, getter only --------------------------------------------------
int getAdminAddguildNameMax();
int getAdminSetstatLevelMax();
int getAdminSetstatStatMax();
int getAdminCtxPlacementSilence();  // 0 main, 1 submenu
int getAdminCtxPlacementBan();
int getAdminCtxPlacementClone();
int getAdminCtxPlacementTekra();
int getSpellPanelMax();
int getPlayfieldRenderMode();
int getTreeWindDebugL1();

// --- reals ------------------------------------------------------------------
float getBuffPanelOpacity();
void setBuffPanelOpacity(float v);  // 0.05..1
float getBuffPanelIconOpacity();
void setBuffPanelIconOpacity(float v);  // 0.05..1
float getBuffPanelW();
void setBuffPanelW(float v);  // at least 48
float getBuffPanelH();
void setBuffPanelH(float v);  // at least 32
float getBuffPanelX();
void setBuffPanelX(float v);  // the automatic flag is not touched
float getBuffPanelY();
void setBuffPanelY(float v);
bool isBuffPanelPositionAuto();
float getMapGroupAnimSpeed();

// --- accessors with their own rules -----------------------------------------
const std::string& getUiProfileSetting();
void setUiProfileSetting(const std::string& name);  // empty stores "auto"
const std::string& getInterfaceProfile();
void setInterfaceProfile(const std::string& name);  // only identifiers
bool areUiGraphicsEnabled();
void setUiGraphicsEnabled(bool enabled);
float getCellScale();  // cell_px / 20: 1.0 .. 2.0
bool getTeamAutolootMode();
int getUiScale();
void setUiScale(int percent);
int getUiClientW();
int getUiClientH();
void setUiClientSize(int width, int height);  // negative becomes 0
bool getPlayfieldLayerCache(int layer);
void setPlayfieldLayerCache(int layer, bool on);

// The HUD reference of the spell panels.
struct KivaHudRef {
    std::string character;
    std::int32_t cw = 0;
    std::int32_t ch = 0;
    std::int32_t gx = 0;
    std::int32_t gy = 0;
    std::int32_t gw = 0;
    std::int32_t gh = 0;
};
using KivaHudReference = KivaHudRef;
KivaHudRef& getHudRef();
void setHudRef(const KivaHudRef& ref);

// The three forge list filters kept with the settings.
struct KivaForgeFilterSettings {
    bool haveMats = false;
    std::uint16_t onmanBits = 0;
    bool other = false;
};
void getForgeFilter(KivaForgeFilterSettings& target);
void setForgeFilter(const KivaForgeFilterSettings& source);

// The account service's host (system file, outside the seeded schema).
// Returned by value: the account job reads it on its own thread.
std::string getAccountHost();
void setAccountHost(const std::string& host);

// --- derived values ---------------------------------------------------------
bool applyBuffPanelAutoPosition(float x, float y, float width, float height);
int itemGraphicsVariantKey();
bool movementControlAllows(bool first, bool second);
std::pair<unsigned, unsigned> computeLogicalScreenSize(unsigned clientWidth, unsigned clientHeight,
                                                       unsigned designWidth, unsigned designHeight);
int normalizeUiScale(int percent);
int parseMenuPlacement(std::string_view text, int defaultValue);

// atoi-style number for settings values: leading blanks, optional sign,
// digits up to the first other character; saturates outside 32 bits.
int settingsNumber(std::string_view text);
// strtod-style real: leading blanks, "." decimal point, no digits gives 0;
// never NaN or infinite.
float settingsReal(std::string_view text);

#pragma once
// One frame of the game area. Everything the frame needs arrives in one
// record that the caller fills anew each frame; the records it points to
// (caches, timings, the caustic counter) are owned by the caller too.

#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <string_view>

namespace sf {
class Font;
class RenderTarget;
}  // namespace sf

struct KivaLabelBatch;
struct KivaMap;
struct KivaTextureStore;
struct KivaItemGraphics;
struct KivaCamera;
struct KivaWorldSnapshot;
struct KivaMotionTable;
struct KivaLocalWalkState;
struct KivaVrEntity;
struct KivaPlayerStats;
struct KivaFigureFrameRect;
struct KivaOverheadBubbles;
struct KivaFloatingTextLayer;
struct KivaCastEffects;
struct KivaCombatEffects;
struct KivaMonsterEffects;
struct KivaLayerCaches;
struct KivaPlayfieldTiming;
struct KivaFrameTiming;
struct KivaTreeWind;
struct KivaAmbienceState;
struct KivaGlowTexture;
struct KivaWeatherState;

// The water-caustic animation: frame 0..31 and the wall-clock time of its
// last step (ms, 0 before the first frame). Lives as long as the program.
struct KivaWaterCaustics {
    int counter = 0;
    std::uint64_t stepTimeMs = 0;
};

// The offline training dummy's cell: drawn there, and no one walks onto it.
inline constexpr int kTrainingDummyCellX = 90;
inline constexpr int kTrainingDummyCellY = 64;

struct KivaPlayfieldDrawContext {
    sf::RenderTarget* target = nullptr;
    // The target's size when drawing straight into the window; 0 x 0 for the
    // off-screen texture.
    int windowWidth = 0;
    int windowHeight = 0;
    bool clearFirst = false;  // the off-screen texture is cleared first
    const KivaMap* map = nullptr;
    KivaTextureStore* textures = nullptr;
    const KivaItemGraphics* itemGraphics = nullptr;
    const KivaCamera* camera = nullptr;
    int areaWidth = 0, areaHeight = 0;
    int areaLeft = 0, areaTop = 0;
    // Visible cells: columns firstCol up to but excluding endCol, rows likewise.
    int firstCol = 0, firstRow = 0, endCol = 0, endRow = 0;
    // Their extent before the map's edge cut them (0: as they are).
    int fullCols = 0, fullRows = 0;
    const KivaWorldSnapshot* world = nullptr;
    const KivaMotionTable* motion = nullptr;
    const KivaLocalWalkState* localWalk = nullptr;
    bool showDummy = false;
    float dummyX = static_cast<float>(kTrainingDummyCellX), dummyY = static_cast<float>(kTrainingDummyCellY);
    int dummyHp = 180, dummyMaxHp = 180;
    int attackTargetId = -1;
    int selectedTargetId = -1;
    int localPlayerId = 0;
    bool localHasBow = false;
    const KivaFigureFrameRect* figureFrames = nullptr;   // 2928 player entries
    const KivaFigureFrameRect* monsterFrames = nullptr;  // 240 monster entries
    float timeSeconds = 0.f;
    bool fontReady = false;
    const sf::Font* font = nullptr;
    // Where the figures' labels gather while the figures are drawn (none: drawn one by one).
    KivaLabelBatch* labelBatch = nullptr;
    bool online = false;
    std::string_view localName;  // may end in "@" and the guild
    std::string_view secondName;
    const KivaVrEntity* localEntity = nullptr;  // the local player's own record, when valid
    const KivaPlayerStats* playerStats = nullptr;
    KivaOverheadBubbles* bubbles = nullptr;
    KivaFloatingTextLayer* floatTexts = nullptr;
    KivaCastEffects* castEffects = nullptr;
    KivaCombatEffects* combatEffects = nullptr;
    KivaMonsterEffects* monsterEffects = nullptr;
    KivaLayerCaches* layerCaches = nullptr;

    // The caller's records the frame advances; may be null.
    KivaPlayfieldTiming* playfieldTiming = nullptr;
    KivaFrameTiming* frameTiming = nullptr;
    KivaWaterCaustics* caustics = nullptr;
    std::uint64_t nowMs = 0;  // wall clock for the caustics and summaries

    // The display flags for name tags (the controls' show_player_names,
    // show_guild_names and show_all_hp).
    bool showPlayerNames = true;
    bool showGuildNames = true;
    bool showAllHp = true;

    // The tree tables, programs and counters; without them trees stand still.
    KivaTreeWind* treeWind = nullptr;
    // The light level, the glow texture and the weather; without them the
    // frame shows full day, no glows and no weather.
    KivaAmbienceState* ambience = nullptr;
    KivaGlowTexture* glow = nullptr;
    KivaWeatherState* weather = nullptr;
};

// Draws one frame of the game area: terrain, caustics, objects, ground
// items, figures, effects and overlays. Sets the target's view to the camera
// view (letterboxed into the game area when drawing into the window) and
// leaves it so. Without any of the required records it draws nothing.
void drawPlayfieldFrame(const KivaPlayfieldDrawContext& context);

// Moves the caustic animation on by whole 44 ms periods (1 to 4 at a time);
// the first call only notes the time.
void stepWaterCaustics(KivaWaterCaustics& caustics, std::uint64_t nowMs);

#pragma once
// The application object: every long-lived record of the client, built in a
// fixed order by start-up and used by the frame loop until the window
// closes. It is allocated once and never moves, so callbacks may keep
// pointers into it.

#include "app/connection.hpp"
#include "app/routing_state.hpp"
#include "app/sign_in_state.hpp"
#include "game/core/world_view.hpp"
#include "app/window_modes.hpp"
#include "game/game.hpp"
#include "render/cast_effects.hpp"
#include "render/combat_effects.hpp"
#include "render/floating_texts.hpp"
#include "render/ambience.hpp"
#include "render/frame_timing.hpp"
#include "render/layer_cache.hpp"
#include "render/monster_effects.hpp"
#include "render/overhead_bubbles.hpp"
#include "render/playfield_frame.hpp"
#include "render/playfield_services.hpp"
#include "render/playfield_view.hpp"
#include "render/status_feed.hpp"
#include "render/tree_wind.hpp"
#include "render/water_glints.hpp"
#include "render/weather.hpp"
#include "tools/particle_editor/particle_editor_services.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/values/enum_button_choice.hpp"
#include "ui/runtime/transient_popups.hpp"
#include "ui/runtime/zone_text_edit.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/fonts.hpp"
#include "widgets/ref_picker.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"
#include "world/item_combinations.hpp"
#include "world/item_graphics.hpp"
#include "world/map_file.hpp"
#include "world/targeting.hpp"
#include "world/texture_store.hpp"
#include "base/redraw_request.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/System/Clock.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

inline constexpr const char* kWindowTitle = "Tavri Online RPG Client Demo";
inline constexpr unsigned kDesignWidth = 1600;
inline constexpr unsigned kDesignHeight = 900;
inline constexpr int kStartingMapId = 50;
// The player figure start-up cannot go without.
inline constexpr int kStartingPlayerFigure = 1;

struct KivaApplication {
    // Paths, fonts and drawing
    std::filesystem::path dataRoot;
    KivaUiFontSet fonts;
    const sf::Font* defaultFont = nullptr;
    bool hasDefaultFont = false;
    KivaDrawTextFn drawText;
    std::unique_ptr<sf::RenderWindow> window;
    std::unique_ptr<KivaLayerCaches> layerCaches;
    std::unique_ptr<sf::RenderTexture> offscreen;

    // Game data
    std::unique_ptr<KivaTextureStore> textureStore;
    std::unique_ptr<KivaMonsterFrameTable> monsterFrames;
    std::unique_ptr<KivaPlayerFrameTable> playerFrames;
    KivaCursorSet cursors;
    std::unique_ptr<KivaItemCatalog> itemCatalog;
    KivaItemGraphics itemGraphics;
    KivaItemCombinationsCatalog itemRecipes;
    std::array<int, 12> spellSlots{};

    // Characters, items, trade partners and shops
    KivaCharacterItems playerItems;
    KivaCharacterItems otherItems;
    std::unique_ptr<KivaCharacterItems> extraItems;
    std::array<int, 3> itemCounters{};

    // Game features: trade, friends, forge, team, chat, spells and buffs,
    // controls, macros and auto actions, admin.
    KivaGame game;

    // Interface and editors
    KivaParticleEditorState particleEditor;
    KivaUiAnswerScrollStateMap npcTalkAnswerScroll;  // keyed by window "/" zone
    KivaUiRuntime runtime;
    KivaUiTransientStore transientStore;
    KivaUiTransientList transients;  // the popups open over the screen
    // The pending value choice's two popups, as the registry reports them.
    std::unique_ptr<KivaUiEnumDropdownTransientSource> enumDropdownSource;
    std::unique_ptr<KivaUiReferencePickerTransientSource> refPickerSource;
    KivaUiListScrollStateMap listScrollStates;  // list zones' scroll, keyed by window "/" zone
    KivaRefPicker refPicker = [] {
        KivaRefPicker picker;
        picker.dialogWidth = 440.f;
        picker.dialogHeight = 500.f;
        return picker;
    }();
    KivaUiEditorState uiEditor;
    bool& interfaceEditorOpen = uiEditor.active;  // the name the frame loop reads
    std::string rememberedAccount;

    // What the event routing hands events to besides the runtime and the
    // game: the zone value edited in place and the button_enum drop-down
    // with the choice behind it.
    KivaUiZoneTextEdit zoneTextEdit;
    KivaListBox enumDropdown;
    KivaUiPendingValueChoice valueChoice;
    int dropGoldAmount = 0;  // the pending drop-gold amount a zone may edit

    // Frame loop
    bool inGame = false;
    // The game was entered without a server (or an editor opened on the
    // offline world): only there the training dummy stands, not in an
    // online world whose connection is down for a moment.
    bool offlineGame = false;
    int screen = 0;  // 0 title, 1 character list
    int mapImageCount = 0;
    int mapImageNext = 0;
    std::vector<int> mapImagePreloadList;  // the images of the size table that have a file
    bool mapImagePreloadEnabled = false;
    bool mapImagesReady = true;
    bool enterWhenReady = false;
    std::optional<sf::Vector2u> pendingResize;
    sf::Clock resizeDebounceClock;
    bool suppressResize = false;
    sf::Clock suppressResizeClock;
    sf::Clock frameClock;
    float framesPerSecond = 0.f;
    float oneSecondAccumulator = 0.f;
    bool applyProfile = false;
    bool sizeFromClient = false;
    KivaWindowModeState windowModes;  // the mode last applied and the windowed placement
    unsigned frameRateLimit = 60;
    bool verticalSyncOff = false;
    sf::Clock sinceStart;
    KivaRedrawRequest redraw;                   // the frames the still screens ask for
    std::optional<float> heldAnimationSeconds;  // a test holds the figures and the water still

    // Sign-in, the session, the world around the player, and what the event
    // routing keeps between events.
    KivaSignInState signIn;
    KivaConnection connection;
    KivaWorldView world;
    KivaRoutingState routing;

    // Game screen drawing
    KivaStatusFeed statusFeed;         // timed notices and the sticky status line
    std::string notice;                // latest timed notice
    sf::FloatRect gameArea;            // rounded game area of this frame
    KivaPlayfieldLetterbox letterbox;  // the playfield inside the game area
    bool gridCellKnown = false;        // the grid texts' last cell under the pointer
    sf::Vector2i gridCell;
    sf::Vector2f gridMouse;
    bool interfaceWasBlocked = false;     // the interface's blocking state of the last frame
    KivaUiGameDrawHooks uiDrawHooks;      // filled by the installers, copied into each frame's context
    KivaUiGameDrawContext uiDrawContext;  // filled anew each frame
    KivaFrameTiming frameTiming;          // the frame's phases for the timing box
    KivaPlayfieldTiming playfieldTiming;  // the playfield frame and its layer draws
    KivaWaterCaustics caustics;
    KivaFloatingTextLayer floatTexts;  // damage numbers, marks, centre message
    KivaOverheadBubbles bubbles;
    KivaMonsterEffects monsterEffects;
    KivaCastEffects castEffects;      // spell-cast glows
    KivaCombatEffects combatEffects;  // flights, bolts, storms and gazes
    KivaTreeWind treeWind;            // tree tables, programs, wind and tree_wind.log
    KivaAmbienceState ambience;       // light level, blackout, dark map, lamp swing
    KivaGlowTexture glow;             // made on first use
    KivaWeatherState weather;         // rain, snow and the wind
    std::vector<int> uiBagIndices;    // item indices the zone drawers read
    std::array<std::int32_t, 9> uiEquipIndices{};
    std::array<std::int32_t, 9> uiViewedEquipIndices{};
    std::array<int, 3> uiBenchIndices{};  // the bench's item indices and the bag slots they came from
    std::array<std::int32_t, 3> uiBenchBagSlots{};
};

// For tests: close the window after this many frames (never when negative),
// and look at the window once a frame.
struct KivaAppRunOptions {
    int closeAfterFrames = -1;
    std::function<void(KivaApplication&)> onFrame;
    // The hook changes nothing on purpose: the still screens' frames come
    // only from what they see change, as without a hook.
    bool onFrameAsksNoFrame = false;
};

// Start-up steps 1..40; 0 when the client reached the main loop, 1 after a
// fatal failure (the message is already on the error stream).
int runStartup(KivaApplication& app);
void runFrameLoop(KivaApplication& app, const KivaAppRunOptions& options);
// The way out after the loop or after a fatal start-up failure.
void shutdownApplication(KivaApplication& app);

// The whole program: start-up, frame loop, way out. Returns the exit status.
int runApplication(const KivaAppRunOptions& options = {});
// Ends the process with `status` once runApplication has returned, as a
// return from main does; at once, without the libraries' teardown, while the
// sound output's thread is still inside the audio library.
[[noreturn]] void endClientProcess(int status);

// One pass of frame step 10: the smoothed frames-per-second figure.
float smoothFramesPerSecond(float previous, float dt);

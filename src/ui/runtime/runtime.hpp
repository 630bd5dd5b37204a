#pragma once
// The live interface: one object for the whole run, owned by the application.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Clock.hpp>
#include <SFML/System/Time.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "platform/file_stamp.hpp"
#include "ui/model/band_layout.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/model/profile.hpp"
#include "ui/model/profile_choice.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/values/enum_button.hpp"
#include "ui/runtime/game_hooks.hpp"
#include "ui/runtime/tables/kept_table_layout.hpp"
#include "ui/runtime/layout_zone_panel.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/source_commands.hpp"
#include "widgets/tooltip.hpp"
#include "ui/runtime/surfaces/surface_cache.hpp"
#include "ui/runtime/tabs/tab_state.hpp"
#include "ui/runtime/tables/table_columns_menu.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/window_type_table.hpp"
#include "ui/runtime/zone_kind_table.hpp"
#include "widgets/fonts.hpp"
#include "widgets/text_field.hpp"
#include "world/item_instance.hpp"

struct KivaTextureStore;
struct KivaItemCatalog;
struct KivaCharacterItems;
struct KivaUiPreviewSamples;

// One per window definition of the profile, same index.
struct KivaUiRuntimeWindow {
    const KivaUiWindowDefinition* definition = nullptr;
    sf::FloatRect rect{};
    bool open = false;
    bool editorShown = false;
    int reservedA = 0;
    int reservedB = 0;
    int z = 0;
    std::optional<KivaItemInstance> item;
};

// One extra instance of a window whose reopen policy is copy.
struct KivaUiWindowCopy {
    std::uint64_t id = 0;
    int windowIndex = -1;
    sf::FloatRect rect{};
    int z = 0;
    float reservedA = 0.f;
    float reservedB = 0.f;
    bool editorShown = false;
    std::optional<KivaItemInstance> item;
};

// Where the command being dispatched comes from; handlers find the pressed
// row or slot from the point and the zone rectangle.
struct KivaUiCommandSource {
    const KivaUiWindowDefinition* window = nullptr;
    const KivaUiZoneDefinition* zone = nullptr;
    const KivaUiWindowDefinition* targetWindow = nullptr;
    sf::Vector2f point{};
    bool hasPoint = false;
    sf::FloatRect zoneRect{};
    bool hasZoneRect = false;
    std::int32_t clickKind = 0;
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// The held-button repeat record.
struct KivaUiHeldPress {
    bool active = false;
    int windowIndex = -1;
    std::string zoneName;
    int clickKind = 0;
    int button = 0;
    sf::Clock clock;
    int repeats = 0;
};

// Overrides of the live input state; an empty slot reads SFML's own.
struct KivaUiInputProbe {
    std::function<sf::Time()> clockNow;             // double-click and held-press timing
    std::function<KivaUiModifiers()> modifierKeys;  // Ctrl, Alt, Shift held now
    std::function<sf::Vector2f()> pointer;          // mouse position in logical coordinates
    std::function<bool(int)> isButtonDown;          // mouse button held now
};

struct KivaUiRevisionCounters {
    std::uint64_t total = 0;
    std::array<std::uint64_t, 7> categories{};
};

struct KivaUiRuntime {
    using ListZoneScrollState = KivaUiListZoneScrollState;
    using NpcTalkAnswersScrollState = KivaUiNpcTalkAnswersScrollState;

    std::filesystem::path dataRoot;
    KivaTextureStore* textureStore = nullptr;
    const KivaUiFontSet* fonts = nullptr;
    std::string profileName = "default";
    // A profile whose file could not be read while the built-in one stands
    // in under its name: that file is the player's and is never saved over.
    std::string unreadProfileName;
    // A profile whose file ends mid-line, cut short: it runs with what was
    // read, and a save over it waits for the designer's word in the editor.
    std::string cutProfileName;
    // The profile's text as it was last read from its file or written: a
    // profile that gives it, or what it reads as, holds nothing its file lacks.
    std::string storedProfileText;
    // The profile file as last read or written: a file that no longer gives
    // it was changed by someone else, and a write over it asks first.
    KivaFileStamp storedProfileFile;
    // The running profile's file ended in a whole line without its line end:
    // that line as read (a copy cut inside a value reads the same way).
    std::string unendedLastLine;
    // A write of the profile refused over its file on disk, not yet shown to
    // the player: the notice's words. The application takes it.
    std::string untoldProfileRefusal;
    // Profile failures already reported ("<stem> (<why>)"): the client comes
    // back to its profile at the title, each entry and each save, and says
    // why a file is not used once.
    std::unordered_set<std::string> toldProfileFailures;
    // The profiles' headers as their files were last read.
    KivaUiProfileHeaderCache profileHeaders;
    KivaUiProfile profile;
    std::uint32_t screenWidth = 1280;
    std::uint32_t screenHeight = 720;
    float topInset = 0.f;
    bool dockingEnabled = false;
    bool layoutApplied = false;
    bool layoutDirty = true;
    std::uint32_t layoutInputHash = 0;
    KivaUiLayoutResult layoutResult;
    std::vector<KivaUiRuntimeWindow> windows;
    std::vector<KivaUiWindowCopy> windowCopies;
    std::uint64_t nextCopyId = 1;
    std::function<std::optional<KivaItemInstance>(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                                                  const sf::FloatRect& zoneRect, sf::Vector2f point)>
        zoneItemProvider;
    // How each zone kind draws and takes input, what each window type asks
    // of the game before it opens, and the game's commands that read where
    // they were pressed.
    KivaUiZoneKindTable zoneKinds = runtimeZoneKindTable();
    KivaUiWindowTypeTable windowTypes;
    KivaUiSourceCommandTable sourceCommands;
    std::unordered_map<std::string, int> windowIndexByName;
    std::unordered_map<std::string, sf::Vector2f> rememberedPositions;
    std::unordered_map<std::string, sf::Vector2f> rememberedSizes;
    std::unordered_map<std::string, KivaUiWindowLayoutOverride> layoutOverrides;
    std::unordered_map<std::string, KivaUiTableViewState> tableStates;
    std::array<KivaUiBandAlignOverride, 4> bandAlignments{};
    KivaUiTableColumnsMenu columnsMenu;
    std::unordered_set<std::string> resizeSuspendedWindows;
    std::unordered_set<std::string> dragHeldWindows;  // open windows that may not be dragged now
    int focusedWindow = -1;
    std::uint64_t focusedCopyId = 0;
    int dragWindow = -1;
    int resizeWindow = -1;
    int resizeEdges = 0;
    sf::FloatRect resizeStartRect{};
    sf::Vector2f resizeStartPointer{};
    std::uint64_t dragCopyId = 0;
    int nextZ = 1;
    sf::Vector2f dragGrabOffset{};
    sf::Vector2f lastPointer{};
    bool pressCaptured = false;
    sf::Clock lastPressClock;
    std::string lastPressKey;
    sf::Vector2f lastPressPoint{};
    KivaUiHeldPress heldPress;
    std::optional<KivaUiCommandSource> commandSource;
    const KivaUiWindowDefinition* transferTargetWindow = nullptr;
    int lastClickKind = 0;
    KivaUiModifiers lastClickModifiers;
    bool pendingZoneRequest = false;
    std::string pendingZoneWindow;
    std::string pendingZoneName;
    std::unordered_map<std::string, KivaTextField> zoneTextFields;
    std::string scrollDragZoneKey;
    std::string focusedZoneKey;
    // The hover behind the game frame's zone hints and filter tooltips.
    KivaTooltipHover tooltipHover;
    KivaUiAnswerScrollStateMap* zoneScrollMap = nullptr;
    std::string answerScrollDragKey;
    KivaUiListScrollStateMap* listScrollStates = nullptr;
    std::string listScrollDragKey;
    std::string columnResizeKey;
    std::string headerPressKey;
    std::string focusedTableFilterKey;
    const KivaItemCatalog* itemCatalog = nullptr;
    KivaCharacterItems* characterItems = nullptr;
    // A drag a zone's press began on a scroll bar of a feature's own: it
    // follows the pointer (release: the drag ends) until the button is let go.
    std::function<void(sf::Vector2f pointer, bool release)> heldDrag;
    std::function<void(const KivaUiWindowDefinition&)> windowOpenedHook;
    std::function<void()> focusChangedHook;
    const KivaItemCatalog* conditionItemCatalog = nullptr;
    std::function<bool(std::string_view)> flagProvider;
    std::function<std::pair<int, int>(std::string_view currentKey, std::string_view maximumKey,
                                      const KivaUiWindowDefinition&)>
        barValueProvider;
    std::unordered_map<std::string, bool> toggleStates;
    std::function<bool(const std::string&)> commandDispatcher;
    KivaUiRevisionCounters revision;
    std::unordered_map<std::string, KivaUiSurfaceHoverState> surfaceHoverStates;
    KivaUiSurfaceCache surfaceCache;
    // The game's services the runtime reaches upward; an empty slot is skipped.
    KivaUiGameHooks gameHooks;
    // Counts rebuilds of `windows`; a press handler compares it after every
    // callback, since a handler may have reloaded the profile under it.
    std::uint64_t windowsGeneration = 0;
    // Where the runtime reads the clock, the keyboard and the mouse; tests drive it.
    KivaUiInputProbe input;
    sf::Time lastPressStamp;
    sf::Time heldPressStamp;
    // Where table_content zones get their columns and rows; the game fills it.
    KivaUiTableSources tableSources;
    // Each table_content zone's table, kept between its uses.
    KivaUiKeptTableLayouts keptTables;
    // Game-owned values that zones may edit; the application fills it.
    KivaUiEditableOwners editableOwners;
    // Owners of the button_enum settings kept above the interface.
    KivaUiButtonEnumOwners buttonEnumOwners;
    // Active page and strip scroll of every tab host (never saved).
    KivaUiTabStates tabStates;
    // Sizes measured while drawing that window and zone geometry read back.
    KivaUiContentSizes contentSizes;
    // The interface_layout zones' panels and their frame count.
    KivaUiLayoutPanels layoutPanels;
    // The font of the tab host last laid out, which measures tab titles; hit
    // tests lay hosts out too, so a const runtime may set it.
    mutable const sf::Font* tabMeasureFont = nullptr;
    // Sample data the editor's previews point into; made on first use.
    std::shared_ptr<KivaUiPreviewSamples> previewSamples;
};

using KivaUiItemProvider = decltype(KivaUiRuntime::zoneItemProvider);
using KivaUiCommandFn = std::function<bool(const std::string&)>;

// Set-up by the application.
void setDataRoot(KivaUiRuntime& rt, const std::filesystem::path& root);
void setZoneScrollMap(KivaUiRuntime& rt, KivaUiAnswerScrollStateMap* map);
void setListScrollStates(KivaUiRuntime& rt, KivaUiListScrollStateMap* map);
void setItemSources(KivaUiRuntime& rt, const KivaItemCatalog* catalog, KivaCharacterItems* items);
void setWindowOpenedHook(KivaUiRuntime& rt, std::function<void(const KivaUiWindowDefinition&)> hook);
void setFocusChangedHook(KivaUiRuntime& rt, std::function<void()> hook);
void setZoneItemProvider(KivaUiRuntime& rt, KivaUiItemProvider provider);
void setCommandDispatcher(KivaUiRuntime& rt, KivaUiCommandFn dispatcher);
void setValueProviders(KivaUiRuntime& rt, const KivaItemCatalog* catalog, std::function<bool(std::string_view)> flags,
                       decltype(KivaUiRuntime::barValueProvider) bars);

// Registry.
void rebuildRuntimeWindows(KivaUiRuntime& rt);
void resetZOrder(KivaUiRuntime& rt);
int findWindowIndex(const KivaUiRuntime& rt, std::string_view name);
const KivaUiWindowDefinition* findWindowDefinition(const KivaUiRuntime& rt, std::string_view name);
KivaUiWindowDefinition* findWindowDefinitionMutable(KivaUiRuntime& rt, std::string_view name);
// The change categories of the game's stats and items: the digests of the
// zones that show them fold them.
inline constexpr std::uint8_t kUiChangeStats = 1;
inline constexpr std::uint8_t kUiChangeItems = 3;
// The changes of those categories so far.
std::uint64_t revisionsFollowedByDigests(const KivaUiRevisionCounters& revisions);
void markUiChanged(KivaUiRuntime& rt, std::uint8_t category);
void bumpRevision(KivaUiRuntime& rt, std::uint8_t category);
std::uint64_t revisionCounter(const KivaUiRuntime& rt, std::uint8_t category);
const KivaUiCommandSource* currentCommandSource(const KivaUiRuntime& rt);
void clearCommandSource(KivaUiRuntime& rt);
bool takePendingZoneRequest(KivaUiRuntime& rt, std::string& windowName, std::string& zoneName);
void setWindowResizable(KivaUiRuntime& rt, const std::string& name, bool allowed);
void invalidateWindowSurfaces(KivaUiRuntime& rt, std::string_view name);

// Read-only window queries.
bool isWindowOpen(const KivaUiRuntime& rt, std::string_view name);
bool isWindowTypeOpen(const KivaUiRuntime& rt, KivaUiWindowType type);
bool isZoneKindOpen(const KivaUiRuntime& rt, KivaUiZoneKind kind);
bool isEquipSlotZoneOpen(const KivaUiRuntime& rt);
bool isPointOverEquipSlotWindow(const KivaUiRuntime& rt, float x, float y);
bool isModalWindowOpen(const KivaUiRuntime& rt);
int activeModalWindowIndex(const KivaUiRuntime& rt);
bool isOwnInventoryUsable(const KivaUiRuntime& rt);
std::optional<std::string> focusedWindowName(const KivaUiRuntime& rt);
bool withOpenWindow(KivaUiRuntime& rt, int index, const std::function<bool(KivaUiRuntimeWindow&)>& callback);

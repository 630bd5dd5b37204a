#pragma once
// What every zone drawer is given: the target, the runtime, fonts, the game's
// data and the providers through which drawers ask the game for values,
// items and states, plus the frame's pointer and cache state. The game's own
// zone drawers and records live above this folder and come in as callbacks.

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ui/model/profile.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/draw_text_fn.hpp"
#include "widgets/fonts.hpp"
#include "world/item_instance.hpp"

struct KivaCharacterItems;
struct KivaItemCatalog;
struct KivaItemGraphics;
struct KivaLabelBatch;
struct KivaTextureStore;
struct KivaOpenContainer;
struct KivaPlayerStats;
struct KivaViewedPlayerReply;
struct KivaUiZoneTextEdit;
struct KivaUiGameDrawContext;
// Records of the game that its zone drawers read; declared only, since the
// game lives above the interface.
struct KivaTeamState;
struct KivaStatAllocation;
struct KivaStatusFeed;
struct KivaChatState;

// The shop window's state as the item zones read it.
struct KivaUiNpcShopView {
    int buyIndex = 0;
    int sellSlot = -1;
    int sellIndex = 0;
    std::array<int, 30> items{};
    std::array<int, 30> prices{};  // of the goods, in gold
};

// One row of the autoloot item table; filled by the game.
struct KivaUiAutolootTableRow {
    int itemIndex = 0;
    int rarity = 0;
    std::string name;
};

// What the runtime's own zone drawers ask of the game: the parts they draw
// inside their zones and the game values they read. Every slot may be empty:
// the part is then left out, or the neutral value is used. The game's own
// zone kinds draw through their rows of the zone-kind table.
struct KivaUiGameDrawHooks {
    // The stats window inside a player_stats zone; the pointer is given only
    // when the zone is under it.
    std::function<void(const KivaUiGameDrawContext&, const KivaUiZoneDefinition&, const sf::FloatRect&,
                       const KivaPlayerStats&, std::optional<sf::Vector2f>)>
        drawStatsWindow;
    std::function<void(const KivaUiGameDrawContext&, const sf::FloatRect&, int race, int sex,
                       const KivaUiZoneDefinition&)>
        drawCharacterPreviewZone;
    // Money amounts and the special sprites of ids from 1000 to 2199.
    std::function<void(const KivaUiGameDrawContext&, const sf::FloatRect&, int id, int spriteKind)> drawSpecialItemId;
    // The count and price numbers over a shop grid's cell.
    std::function<void(const KivaUiGameDrawContext&, const sf::FloatRect&, int catalogIndex, int count)>
        drawItemCellNumbers;
    // Item counts and rarity dots of a filled cell.
    std::function<void(const KivaUiGameDrawContext&, const sf::FloatRect&, const KivaItemInstance&, bool rarityDot)>
        drawItemCellMarks;

    // Values.
    std::function<std::vector<std::string>(const KivaUiZoneDefinition&)> statusFeedLines;  // set: a feed exists
    // A sticky line, or a line young enough for the zone; set with the lines.
    std::function<bool(const KivaUiZoneDefinition&)> statusFeedHasLines;
    std::function<std::string(const std::string& leaderPrefix)> teamPanelText;  // set: a team state exists
    std::function<std::string()> teamInviteTargetName;
    std::function<bool(int bagSlot)> bagSlotOnShowcase;
    // Editable values (placeholder rules of entity_value zones).
    std::function<bool(std::string_view key)> isEditableValueKeyNow;
    std::function<bool(std::string_view key)> isEditableTextKey;
    // Game settings every window's look may follow.
    std::function<std::uint64_t()> sharedSettingsDigest;
    std::function<std::uint64_t()> keyBindingsRevision;
};

struct KivaUiGameDrawContext {
    struct InventoryEntry {
        std::int32_t itemIndex = 0;
    };

    sf::RenderWindow* window = nullptr;
    KivaUiRuntime* runtime = nullptr;
    const KivaUiFontSet* fonts = nullptr;
    KivaDrawTextFn drawText;
    float playerX = 0.f;
    float playerY = 0.f;
    std::function<void(const sf::FloatRect&)> drawMinimap;
    std::function<void(const sf::FloatRect&)> drawFullMap;
    // Folds all the map drawers draw beyond the zone's rectangle; absent, they draw nothing more.
    std::function<std::uint64_t()> mapDigest;
    std::int32_t hp = 0;
    std::int32_t hpMax = 0;
    std::int32_t mana = 0;
    std::int32_t manaMax = 0;
    const std::vector<int>* bagItemIndices = nullptr;
    const KivaCharacterItems* characterItems = nullptr;
    std::function<const KivaCharacterItems*(const KivaUiWindowDefinition&)> characterItemsFor;
    std::function<const std::array<InventoryEntry, 9>*(const KivaUiWindowDefinition&)> inventoryEntriesFor;
    std::function<const std::array<int, 3>*(const KivaUiWindowDefinition&)> tattooIndicesFor;
    std::int32_t bagPageOffset = 0;
    std::int32_t gameInt8 = 8;
    std::int32_t quickOffset = 0;
    std::int32_t quickRows = 1;
    std::function<int(std::string_view window, std::string_view zone)> quickFirstSlot;
    const std::array<std::int32_t, 9>* equipIndices = nullptr;
    const std::array<std::int32_t, 3>* tattooIndices = nullptr;
    const std::array<int, 3>* itemCreation = nullptr;
    const KivaOpenContainer* openContainer = nullptr;
    const KivaUiNpcShopView* npcShop = nullptr;
    std::function<KivaUiNpcTalkAnswersScrollState&(std::string_view)> npcTalkScrollState;
    std::function<KivaUiListZoneScrollState&(std::string_view)> listScrollStateFor;
    float pointerX = 0.f;
    float pointerY = 0.f;
    bool pointerKnown = false;
    bool pointerPressed = false;
    // A menu or dialog the game draws itself holds the pointer: no row hover.
    std::function<bool()> gameOverlayHoldsPointer;
    KivaUiPointerEnv pointerEnv;
    KivaUiHitTarget hitTarget;
    bool hitTargetValid = false;
    sf::RenderTarget* renderTargetOverride = nullptr;
    // While an item grid draws: its frames, icons, counts and dots gather
    // here and are drawn a few calls at a time when the grid is done.
    mutable KivaLabelBatch* itemBatch = nullptr;
    bool drawingIntoCache = false;
    std::string surfacePrefix;
    std::string inspectorText;
    std::int32_t inspectorNumber = 0;
    bool interfaceBusy = false;
    bool surfaceCacheEnabled = true;
    std::function<bool(const KivaUiOpenSurface&)> surfaceLive;
    const KivaTeamState* teamState = nullptr;
    std::int32_t autolootEditItem = 0;
    std::int32_t stackSplitItem = -1;
    std::function<int()> autolootEditRarity;
    std::function<std::vector<KivaUiAutolootTableRow>()> autolootRows;
    const KivaPlayerStats* playerStats = nullptr;
    bool playerStatsLoaded = false;
    const KivaViewedPlayerReply* viewedPlayer = nullptr;
    bool viewedPlayerLoaded = false;
    const KivaStatAllocation* statAllocation = nullptr;
    const std::string* statsErrorText = nullptr;
    const KivaStatusFeed* statusFeed = nullptr;
    const KivaChatState* chatState = nullptr;
    std::function<const sf::Texture*(int)> itemTextureFor;
    std::function<int(int)> itemSpriteIndexFor;
    const KivaItemCatalog* itemCatalog = nullptr;
    const KivaItemGraphics* itemGraphics = nullptr;
    KivaTextureStore* textureStore = nullptr;
    std::function<bool(std::string_view)> flagProvider;
    std::function<bool(const KivaUiWindowDefinition&, const KivaUiZoneDefinition&)> buttonState;
    std::function<std::pair<int, int>(std::string_view, std::string_view, const KivaUiWindowDefinition&)> barProvider;
    std::function<std::optional<std::string>(std::string_view)> textValueProvider;
    std::optional<int> languageOverride;
    // Window definitions that take the place of the runtime profile's (the
    // editor's preview), and the tab state key of this context's tab hosts
    // (empty: "game:" and the host window's name).
    const std::vector<KivaUiWindowDefinition>* windowDefinitions = nullptr;
    std::string tabStateKey;
    bool labelsHidden = false;
    bool previewMode = false;
    bool bordersForced = false;
    bool drawHiddenZones = false;
    KivaUiZoneTextEdit* zoneTextEdit = nullptr;
    bool largeItemSprites = false;
    std::function<void()> inventoryRefresh;
    std::function<std::optional<KivaItemInstance>(int)> slotItemLookup;
    std::int32_t markedBagSlot = -1;
    const std::array<std::int32_t, 3>* benchBagSlots = nullptr;
    // The game's zone drawers and values (see KivaUiGameDrawHooks).
    KivaUiGameDrawHooks game;
};

void initGameDrawContext(KivaUiGameDrawContext& ctx);
sf::RenderTarget* drawContextTarget(const KivaUiGameDrawContext& ctx);
void bindGameDataToDrawContext(KivaUiGameDrawContext& ctx, const KivaItemCatalog* catalog,
                               const KivaItemGraphics* graphics, KivaTextureStore* store);
void fillEditorPreviewContext(KivaUiGameDrawContext& ctx, KivaUiPreviewSamples& samples, sf::RenderWindow* window,
                              const KivaUiFontSet* fonts, KivaDrawTextFn drawText);
void prepareEditorDrawContext(KivaUiGameDrawContext& ctx, sf::RenderWindow* window, KivaUiRuntime& runtime,
                              const KivaUiFontSet* fonts, KivaDrawTextFn drawText);
// The runtime's content sizes, or none when the context has no runtime.
const KivaUiContentSizes& drawContextContentSizes(const KivaUiGameDrawContext& ctx);
// The runtime's zone-kind rows, or the runtime's own ones without a runtime.
const KivaUiZoneKindTable& drawContextZoneKinds(const KivaUiGameDrawContext& ctx);

// Condition context of a window drawn from this context (not from the runtime).
KivaUiZoneConditionContext drawConditionContext(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                                                const KivaItemInstance* item);

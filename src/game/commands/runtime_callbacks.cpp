/*
 * Supplies the interface with game data for drawing. Most callbacks capture the game by reference
 * and read it when called, so the game must outlive the context and the runtime that hold them.
 * Item indices and the open shop's goods are instead copied into game.drawCopies, which the
 * context points to. Those copies are as fresh as the last fillGameDrawCallbacks call, so it has
 * to run before a draw that should show current items.
 */
#include "game/commands/runtime_callbacks.hpp"

#include "game/core/bag_refresh.hpp"

#include "game/commands/bar_provider.hpp"
#include "game/commands/flag_provider.hpp"
#include "game/core/notices.hpp"
#include "game/commands/zone_item_providers.hpp"
#include "game/core/world_view.hpp"
#include "world/character_items.hpp"
#include "game/game.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/layout_zone_input.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surface_press.hpp"

#include <algorithm>
#include <utility>

namespace {

// The percentage is cut, not rounded, and held to 0 to 100: 45 of 60 gives 4500 / 60 = 75, 1 of
// 300 gives 0, and 700 of 600 gives 116, held to 100. A maximum of 0 or less gives -1, for
// unknown, and avoids the division by zero.
int percentOf(std::int64_t hp, std::int64_t maxHp) {
    if (maxHp <= 0) return -1;
    return static_cast<int>(std::clamp<std::int64_t>(hp * 100 / maxHp, 0, 100));
}

// The player's own percentage from the stats; -1 without them.
int ownPercent(const KivaGame& game) {
    const auto* stats = game.world ? &game.world->stats : nullptr;
    if (!stats || !stats->has_value()) return -1;
    return percentOf((*stats)->values[kStatHp], (*stats)->values[kStatMaxHp]);
}

bool viewedWindow(const KivaUiWindowDefinition& window) {
    return window.type == KivaUiWindowType::steal_bag || window.type == KivaUiWindowType::equip_view;
}

// The nine equipment indices and the three extra slots, copied each frame
// from both characters' items.
void copyItemValues(KivaGame& game) {
    // Index 0 is the player and 1 the other character; the callbacks in fillGameDrawCallbacks
    // choose by the same index.
    const KivaCharacterItems* sources[2] = {game.appLinks.playerItems, game.appLinks.otherItems};
    for (std::size_t c = 0; c < 2; ++c) {
        auto& inventory = game.drawCopies.inventory[c];
        auto& extra = game.drawCopies.extraSlots[c];
        const KivaCharacterItems* items = sources[c];
        // Missing items write 0 over the slots, so nothing from an earlier frame stays visible.
        for (std::size_t i = 0; i < inventory.size(); ++i)
            inventory[i].itemIndex = items ? items->equipment[i].StdIdx : 0;
        for (std::size_t i = 0; i < extra.size(); ++i) extra[i] = items ? items->tattoos[i].StdIdx : 0;
    }
}

}  // namespace

// Without a target, or with id 0, this is the player's own health. Otherwise the snapshot is
// searched first, and -1 means the target's health is not known.
int targetHpPercent(const KivaGame& game) {
    const KivaWorldView* w = game.world;
    const int target = w ? w->attackTargetId : 0;
    if (target <= 0) return ownPercent(game);
    if (w)
        for (const KivaVrEntity& e : w->snapshot.entities)
            if (e.id == target) return percentOf(e.hp, e.maxHp);
    // The player may be the target without being in the snapshot; the stats then answer instead.
    if (w && target == w->loginFields.playerId) return ownPercent(game);
    return -1;
}

// A window with an interface layout zone is redrawn while that layout is busy; other windows are
// left to the check they already had.
bool forceSurfaceRedraw(const KivaGame& game, const KivaUiOpenSurface& surface) {
    if (!surface.window) return false;
    const KivaUiWindowDefinition& window = *surface.window;
    return game.appLinks.runtime && windowHasZoneKind(window, KivaUiZoneKind::interface_layout) &&
           isInterfaceLayoutBusy(*game.appLinks.runtime);
}

// The runtime keeps these callbacks beyond this call, so the game must stay at the same address as
// long as they can run. The item catalog is the runtime's own, passed back unchanged.
void handOverValueProviders(KivaGame& game, KivaUiRuntime& runtime) {
    setValueProviders(
        runtime, runtime.conditionItemCatalog, [&game](std::string_view key) { return flagVariable(game, key); },
        [&game](std::string_view value, std::string_view maximum, const KivaUiWindowDefinition& window) {
            return barValues(game, value, maximum, window);
        });
}

namespace {

// The stats record and its allocation for the stats zones, and the open
// shop's goods for the shop grids.
void fillShopAndStatsViews(KivaGame& game, KivaUiGameDrawContext& ctx) {
    if (game.world && game.world->stats) {
        // Points into the game's own record, so the context must not be used after the stats are
        // reset. Without stats both fields keep what the caller set.
        ctx.playerStats = &*game.world->stats;
        ctx.playerStatsLoaded = true;
    }
    ctx.statsErrorText = &game.statAllocation.statusText;
    ctx.statAllocation = &game.statAllocation;
    const KivaNpcTalkState& talk = game.npcTalk;
    // With the shop closed npcShop is not touched, so it keeps the value the context came with.
    if (!talk.shopOpen) return;
    KivaUiNpcShopView& shop = game.drawCopies.shop;
    shop.buyIndex = talk.buyItem;
    shop.sellSlot = talk.sellSlot;
    shop.sellIndex = talk.sellItem;
    // The view's size sets the loop, so the talk state's item and price arrays must be at least as
    // long.
    for (std::size_t i = 0; i < shop.items.size(); ++i) {
        shop.items[i] = talk.shopItems[i];
        shop.prices[i] = talk.shopPrices[i];
    }
    ctx.npcShop = &shop;
}

}  // namespace

void fillGameDrawCallbacks(KivaGame& game, KivaUiGameDrawContext& ctx) {
    copyItemValues(game);
    ctx.characterItemsFor = [&game](const KivaUiWindowDefinition& window) {
        return viewedWindow(window) ? game.appLinks.otherItems : game.appLinks.playerItems;
    };
    ctx.inventoryEntriesFor = [&game](const KivaUiWindowDefinition& window) {
        // Only the equip_view window reads the other character's copies; all other windows get the
        // player's.
        return &game.drawCopies.inventory[window.type == KivaUiWindowType::equip_view ? 1 : 0];
    };
    ctx.tattooIndicesFor = [&game](const KivaUiWindowDefinition& window) {
        return &game.drawCopies.extraSlots[window.type == KivaUiWindowType::equip_view ? 1 : 0];
    };
    // The caller's check is moved out first and then asked before the layout test, so it keeps its
    // effect. Filling the same context again would wrap the wrapper once more.
    auto live = std::move(ctx.surfaceLive);
    ctx.surfaceLive = [&game, live = std::move(live)](const KivaUiOpenSurface& surface) {
        return (live && live(surface)) || forceSurfaceRedraw(game, surface);
    };
    ctx.flagProvider = [&game](std::string_view key) { return flagVariable(game, key); };
    ctx.buttonState = [&game](const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
        // Without a runtime every button shows as off.
        return game.appLinks.runtime && isToggleOn(*game.appLinks.runtime, window, zone);
    };
    ctx.barProvider = [&game](std::string_view value, std::string_view maximum, const KivaUiWindowDefinition& w) {
        return barValues(game, value, maximum, w);
    };
    ctx.inventoryRefresh = [&game] { requestBagOnce(game); };
    ctx.teamState = &game.team;
    // The catalog is captured by value when the context is filled, while the game is read at each
    // call.
    ctx.autolootRows = [&game, catalog = ctx.itemCatalog] { return collectAutolootRows(game, catalog); };
    // Fixed at fill time, unlike the rarity below, which looks up the chosen item when it is
    // asked.
    ctx.autolootEditItem = game.autoloot.choiceItem;
    ctx.autolootEditRarity = [&game] { return autolootRarityFor(game.autoloot, game.autoloot.choiceItem); };
    fillShopAndStatsViews(game, ctx);
    ctx.quickFirstSlot = [&game](std::string_view window, std::string_view zone) {
        return quickInventoryOffset(game.itemViews, window, zone);
    };
}

// Zone kinds that show items: single slots, the item grids, the item picture
// bound to a key and the graphic zone with a character figure.
#include <charconv>
#include <utility>

#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/surfaces/digest_fold.hpp"
#include "ui/runtime/values/entity_value_text.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_action.hpp"
#include "ui/runtime/zone_kind_table.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"
#include "world/item_graphics.hpp"
#include "world/item_values.hpp"
#include "world/open_container.hpp"

namespace {
// Each part is cut to eight bits, so pass 0 to 255; 256 would wrap to 0.
sf::Color rgb(int r, int g, int b) {
    return sf::Color(static_cast<sf::Uint8>(r), static_cast<sf::Uint8>(g), static_cast<sf::Uint8>(b));
}

// When the per-window callback is set its answer is final: a null from it means no items for this
// window and does not fall back to the shared character items.
const KivaCharacterItems* itemsOfWindow(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window) {
    if (ctx.characterItemsFor) return ctx.characterItemsFor(window);
    return ctx.characterItems;
}

// Valid slots are 0 to 8; anything else reads as 0, which the callers treat as nothing to draw. As
// with the items, a per-window source that returns null gives 0 rather than the shared indices.
int equipEntry(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, int slot) {
    if (slot < 0 || slot > 8) return 0;
    if (ctx.inventoryEntriesFor) {
        const auto* entries = ctx.inventoryEntriesFor(window);
        return entries ? (*entries)[static_cast<std::size_t>(slot)].itemIndex : 0;
    }
    return ctx.equipIndices ? (*ctx.equipIndices)[static_cast<std::size_t>(slot)] : 0;
}

// Works like equipEntry, but with three slots, 0 to 2, and plain indices instead of entries.
int tattooEntry(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window, int slot) {
    if (slot < 0 || slot > 2) return 0;
    if (ctx.tattooIndicesFor) {
        const auto* entries = ctx.tattooIndicesFor(window);
        return entries ? (*entries)[static_cast<std::size_t>(slot)] : 0;
    }
    return ctx.tattooIndices ? (*ctx.tattooIndices)[static_cast<std::size_t>(slot)] : 0;
}

// Positions outside the list read as 0, so a list shorter than the grid simply leaves the
// remaining cells empty.
int listCell(const std::vector<int>* list, int i) {
    if (!list || i < 0 || i >= static_cast<int>(list->size())) return 0;
    return (*list)[static_cast<std::size_t>(i)];
}

// Gives a pointer into the bag itself, or null for an unoccupied or out-of-range cell. The pointer
// must not be kept across a change of the bag.
const KivaItemInstance* bagCell(const KivaCharacterItems* items, int i) {
    if (!items || i < 0 || i >= static_cast<int>(items->bag.size())) return nullptr;
    const KivaItemInstance& item = items->bag[static_cast<std::size_t>(i)];
    return itemSlotOccupied(item) ? &item : nullptr;
}

// Used for single slots; item pictures take their kind from the zone's sprite_kind instead.
int singleSpriteKind(const KivaUiGameDrawContext& ctx) { return ctx.largeItemSprites ? 0 : 1; }

// Absent text and text without a readable leading number both give nullopt, so callers can tell a
// missing value from a real 0.
std::optional<int> readInt(const std::optional<std::string>& text) {
    std::int32_t v = 0;
    if (!text || !readLeadingInt32(*text, v, kBlanks)) return std::nullopt;
    return v;
}

void drawBagSlot(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                 const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    // The slot number comes from the zone's system name, and the page offset is added afterwards:
    // suffix 4 with an offset of 15 shows slot 19. A name without a usable suffix returns before
    // even the frame is drawn.
    int slot = parseIndexSuffix(zone.system_name, "inv_");
    if (slot < 0) return;
    slot += ctx.bagPageOffset;
    drawZoneFrame(ctx, rect, zone, window, rgb(190, 165, 100));
    const int kind = singleSpriteKind(ctx);
    bool drawn = false;
    const KivaCharacterItems* items = itemsOfWindow(ctx, window);
    // Item instances are looked up only to slot 29. The index list is tried whenever no instance
    // was found, including when the window has items but this cell is empty.
    if (const KivaItemInstance* item = items && slot <= 29 ? bagCell(items, slot) : nullptr) {
        drawItemCell(ctx, rect, *item, kind, true);
        drawn = true;
    } else if (const int index = listCell(ctx.bagItemIndices, slot); index > 0) {
        drawItemIcon(ctx, rect, index, kind);
        drawn = true;
    }
    // The overlay needs a drawn item, so empty cells are not dimmed. The slot is tested again
    // because the page offset could have made it negative.
    if (drawn && slot >= 0 && ctx.game.bagSlotOnShowcase && ctx.game.bagSlotOnShowcase(slot))
        drawSlotDimOverlay(ctx, rect);
}

void drawFullInventory(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    const int source = zone.inventory_source;
    // The refresh runs before the items are fetched below, so the grid reads whatever it updated.
    // Shop stock, source 2, does not trigger it.
    if (ctx.inventoryRefresh && (source == 0 || source == 1)) ctx.inventoryRefresh();
    drawZoneFrame(ctx, rect, zone, window, rgb(150, 130, 90));
    // Shop stock fills a fixed grid of 6 by 5, and the lookup guards indices 0 to 29 to match.
    // Without a shop view only the frame remains.
    if (source == 2) {
        if (!ctx.npcShop) return;
        const KivaUiNpcShopView* shop = ctx.npcShop;
        drawItemIndexGrid(
            ctx, rect, zone, window, 6, 5, 0,
            [shop](int i) { return i >= 0 && i < 30 ? shop->items[static_cast<std::size_t>(i)] : 0; }, false, true,
            false);
        return;
    }
    const KivaCharacterItems* items = itemsOfWindow(ctx, window);
    // Any item set, even one with an empty bag, shuts out the index list here. This differs from
    // drawBagSlot, which falls back cell by cell.
    if (items)
        drawItemInstanceGrid(
            ctx, rect, zone, window, 6, 5, 0, [items](int i) { return bagCell(items, i); }, true);
    else if (ctx.bagItemIndices)
        drawItemIndexGrid(
            ctx, rect, zone, window, 6, 5, 0, [list = ctx.bagItemIndices](int i) { return listCell(list, i); }, false,
            false, true);
}

void drawQuickInventory(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                        const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    if (ctx.inventoryRefresh) ctx.inventoryRefresh();
    // Only 3 and 5 columns are honoured besides 6: a zone asking for 4 gets 6.
    const int columns = zone.inventory_cols == 3 || zone.inventory_cols == 5 ? zone.inventory_cols : 6;
    // A positive row count from the context overrides the zone's own, and the result is at least 1
    // even if both are zero or negative.
    const int rows = std::max(ctx.quickRows > 0 ? ctx.quickRows : zone.inventory_rows, 1);
    // Both grids start at this bag slot. quickInventoryDigest works it out with the same
    // expression; keep the two alike, or moving through the bag may not redraw the window.
    const int first = ctx.quickFirstSlot ? ctx.quickFirstSlot(window.system_name, zone.system_name) : ctx.quickOffset;
    drawZoneFrame(ctx, rect, zone, window, rgb(140, 120, 85));
    const bool own = zone.inventory_source == 0;
    const KivaCharacterItems* items = itemsOfWindow(ctx, window);
    if (items)
        drawItemInstanceGrid(
            ctx, rect, zone, window, columns, rows, first, [items](int i) { return bagCell(items, i); }, own);
    else if (ctx.bagItemIndices)
        drawItemIndexGrid(
            ctx, rect, zone, window, columns, rows, first,
            [list = ctx.bagItemIndices](int i) { return listCell(list, i); }, true, false, own);
}

void drawGroundItems(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                     const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, rgb(150, 100, 100));
    const int columns = zone.inventory_cols > 0 ? zone.inventory_cols : 6;
    const int rows = zone.inventory_rows > 0 ? zone.inventory_rows : 5;
    const int windowType = static_cast<int>(window.type);
    const std::vector<KivaItemInstance>* list = nullptr;
    // Declared outside the branches because list may point to it until the grid has been drawn.
    std::vector<KivaItemInstance> sample;
    // The open container is used only if its kind maps to this window's type, so a container of
    // another kind does not show up here.
    if (ctx.openContainer && ctx.openContainer->kind != 0 &&
        containerWindowType(ctx.openContainer->kind) == windowType) {
        list = &ctx.openContainer->items;
    } else if (containerKindOfWindowType(windowType) != 0) {
        // A container window with no matching container open gets sample content: as many cells as
        // the grid has, the first eight at most carrying StdIdx 101 to 108 and the rest left as
        // default instances.
        sample.resize(static_cast<std::size_t>(std::max(gridSlotCount(columns, rows), 0)));
        for (std::size_t i = 0; i < sample.size() && i < 8; ++i) sample[i].StdIdx = 101 + static_cast<int>(i);
        list = &sample;
    } else {
        return;
    }
    drawItemInstanceGrid(
        ctx, rect, zone, window, columns, rows, 0,
        [list](int i) -> const KivaItemInstance* {
            // A container may hold fewer items than the grid has cells; the surplus cells come
            // back null and are drawn empty.
            if (i < 0 || i >= static_cast<int>(list->size())) return nullptr;
            const KivaItemInstance& item = (*list)[static_cast<std::size_t>(i)];
            return itemSlotOccupied(item) ? &item : nullptr;
        },
        false);
}

void drawCreationBench(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                       const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, rgb(160, 140, 100));
    if (!ctx.itemCreation) return;
    const std::array<int, 3>* bench = ctx.itemCreation;
    // One row of three cells, matching the fixed array of three; an index past it reads as 0.
    drawItemIndexGrid(
        ctx, rect, zone, window, 3, 1, 0,
        [bench](int i) { return i >= 0 && i < 3 ? (*bench)[static_cast<std::size_t>(i)] : 0; }, false, false, false);
}

void drawEquipSlot(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                   const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, rgb(120, 100, 80));
    const int slot = zone.wear_slot;
    const KivaCharacterItems* items = itemsOfWindow(ctx, window);
    // The range check must come before the equipment array is read. If the slot is invalid or
    // unoccupied, equipEntry decides, and it repeats the check, so a wear_slot of 9 leaves just
    // the frame.
    if (items && slot >= 0 && slot <= 8 && itemSlotOccupied(items->equipment[static_cast<std::size_t>(slot)]))
        drawItemCell(ctx, rect, items->equipment[static_cast<std::size_t>(slot)], singleSpriteKind(ctx), true);
    else if (const int index = equipEntry(ctx, window, slot); index > 0)
        drawItemIcon(ctx, rect, index, singleSpriteKind(ctx));
}

void drawTattooSlot(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                    const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, rgb(120, 100, 80));
    if (const int index = tattooEntry(ctx, window, zone.wear_slot); index > 0)
        drawItemIcon(ctx, rect, index, singleSpriteKind(ctx));
}

// Picks the item by the zone's key in two stages. Shop and autoloot keys may yield an index or a
// sell slot, handled at the end; everything without one goes through the middle branch, where
// stack split, value rows and finally the window's own item are tried in that order.
void drawItemPicture(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                     const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance* item) {
    drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
    const std::string& key = zone.entity_id;
    const int kind = zone.sprite_kind;
    int index = 0;
    if (ctx.npcShop && key == "Shop.BuyItem") index = ctx.npcShop->buyIndex;
    if (ctx.npcShop && key == "Shop.SellItem") index = ctx.npcShop->sellIndex;
    if (key == "Autoloot.EditingItem" && ctx.autolootEditItem > 0) index = ctx.autolootEditItem;
    // A chosen sell slot counts even when sellIndex is 0, since the bag cell alone can supply the
    // picture.
    const bool sellSlotSet = key == "Shop.SellItem" && ctx.npcShop && ctx.npcShop->sellSlot >= 0;
    if (index <= 0 && !sellSlotSet) {
        if (key == "Item.StackSplit.Item") {
            // Zero passes as an item here and only a negative value means none, unlike the index
            // tests elsewhere in this function.
            if (ctx.stackSplitItem >= 0) drawItemIcon(ctx, rect, ctx.stackSplitItem, kind);
            return;
        }
        const KivaUiEditableOwners* owners = gameOwnedValues(ctx);
        // A key with a value row ends here even if the row yields no item, so the window's item
        // cannot appear in its place.
        if (const KivaUiValueItemRow* row = owners ? findValueItemRow(*owners, key) : nullptr) {
            if (row->item)
                if (auto owned = row->item(); owned && itemSlotOccupied(*owned))
                    drawItemIcon(ctx, rect, owned->StdIdx, kind);
            return;
        }
        // These keys without a value keep an empty frame; falling through would show the window's
        // unrelated item.
        if (key == "Shop.BuyItem" || key == "Shop.SellItem" || key == "Autoloot.EditingItem") return;
        // The catalog must be loaded before it is dereferenced. Its image lookup only decides
        // whether this key has a picture; the icon itself is drawn from StdIdx.
        if (item && item->StdIdx > 0 && ctx.itemCatalog && ctx.itemCatalog->loaded &&
            itemImageIndex(key, item->StdIdx, *ctx.itemCatalog) > 0)
            drawItemIcon(ctx, rect, item->StdIdx, kind);
        return;
    }
    if (key == "Shop.BuyItem") {
        drawItemIdIcon(ctx, rect, index, kind);
    } else if (key == "Shop.SellItem") {
        const int slot = ctx.npcShop->sellSlot;
        // Reads the shared character items directly, not itemsOfWindow. An occupied bag cell wins
        // because it draws the full instance; otherwise the index decides: 1500 goes to
        // drawItemIdIcon, 42 to drawItemIcon, and 0 draws nothing.
        const KivaItemInstance* sold = slot >= 0 && slot <= 29 ? bagCell(ctx.characterItems, slot) : nullptr;
        if (sold)
            drawItemCell(ctx, rect, *sold, kind, true);
        else if (index >= 1000)
            drawItemIdIcon(ctx, rect, index, kind);
        else if (index > 0)
            drawItemIcon(ctx, rect, index, kind);
    } else {
        // Only the autoloot key can arrive here, as it is the one other key that sets index.
        drawItemIcon(ctx, rect, index, kind);
    }
}

void drawGraphicZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                     const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, rgb(100, 110, 130));
    if (const auto race = raceGraphicValue(ctx, zone)) {
        // A missing provider or unreadable text falls back to 0, so the preview is still drawn
        // when only the race is known.
        const int sex = ctx.textValueProvider ? readInt(ctx.textValueProvider("Character.Sex")).value_or(0) : 0;
        if (ctx.game.drawCharacterPreviewZone) ctx.game.drawCharacterPreviewZone(ctx, rect, *race, sex, zone);
        return;
    }
    // Race and figure keys whose value is not available yet stop at the frame; otherwise their raw
    // key would be printed by the text branch below.
    if (zone.entity_id == "Character.Race" || zone.entity_id == "PlayerStats.Race" ||
        (ctx.runtime && isFigureKey(ctx.runtime->editableOwners, zone.entity_id)))
        return;
    // The key is written out as a label only when the zone has no graphic to show.
    if (zone.graphic.empty() && ctx.drawText && !zone.entity_id.empty())
        ctx.drawText(zone.entity_id, rect.left + 4.f, rect.top + 4.f, zone.font_px > 0 ? zone.font_px : 12,
                     sf::Color(200, 205, 215, 255), zone.font_id.empty() ? "default" : zone.font_id.c_str());
}
// What the item kinds draw, folded for their window's image: the items of
// the cells, the marks over the bag's own cells and how item pictures look.
void foldItem(KivaDigestFold& f, const KivaItemInstance* item) {
    if (!item || !itemSlotOccupied(*item)) {
        f.addInt(-1);
        return;
    }
    f.addInt(item->StdIdx);
    f.addInt(item->Count);
    f.addInt(item->Rarity);
    f.add(isMoneyStack(*item) ? 1u : 0u);
}

// These settings alter pictures without touching any item. The loaded flags matter because a
// catalog or graphics set that finishes loading must cause a redraw even though the bag stayed the
// same.
void foldItemLook(KivaDigestFold& f, const KivaUiGameDrawContext& ctx) {
    f.add(ctx.largeItemSprites ? 1u : 0u);
    f.add(ctx.itemCatalog && ctx.itemCatalog->loaded ? 1u : 0u);
    f.add(ctx.itemGraphics && ctx.itemGraphics->loaded ? 1u : 0u);
    f.add(getItemSpriteFitContent() ? 1u : 0u);
    f.addInt(itemGraphicsVariantKey());
}

void foldBagMarks(KivaDigestFold& f, const KivaUiGameDrawContext& ctx) {
    f.addInt(ctx.markedBagSlot);
    if (ctx.itemCreation)
        for (const int index : *ctx.itemCreation) f.addInt(index);
    if (ctx.benchBagSlots)
        for (const int slot : *ctx.benchBagSlots) f.addInt(slot);
    // One value per slot, marked or not, keeps the position of each mark in the digest. This asks
    // the callback for every bag slot on each digest.
    if (ctx.game.bagSlotOnShowcase)
        for (int slot = 0; slot < kBagSlotCount; ++slot) f.add(ctx.game.bagSlotOnShowcase(slot) ? 1u : 0u);
}

// Chooses its source as the grids do: instances first, the index list only without them. With
// neither, nothing is folded.
void foldBag(KivaDigestFold& f, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window) {
    if (const KivaCharacterItems* items = itemsOfWindow(ctx, window)) {
        for (const KivaItemInstance& item : items->bag) foldItem(f, &item);
    } else if (ctx.bagItemIndices) {
        // Marks the index list as the source, so a switch between it and item instances shows in
        // the sequence.
        f.addInt(-2);
        for (const int index : *ctx.bagItemIndices) f.addInt(index);
    }
}

std::uint64_t fullInventoryDigest(const KivaUiRuntime&, const KivaUiGameDrawContext& ctx,
                                  const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    KivaDigestFold f;
    foldItemLook(f, ctx);
    // Shop stock depends on neither the bag nor its marks, so this branch returns before they are
    // folded. Prices and the chosen buy index are included, so a change in either redraws the
    // window.
    if (zone.inventory_source == 2) {
        if (const KivaUiNpcShopView* shop = ctx.npcShop) {
            for (const int index : shop->items) f.addInt(index);
            for (const int price : shop->prices) f.addInt(price);
            f.addInt(shop->buyIndex);
        }
        return f.h;
    }
    foldBagMarks(f, ctx);
    foldBag(f, ctx, window);
    return f.h;
}

std::uint64_t quickInventoryDigest(const KivaUiRuntime&, const KivaUiGameDrawContext& ctx,
                                   const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    KivaDigestFold f;
    foldItemLook(f, ctx);
    foldBagMarks(f, ctx);
    // Row count and first slot decide which part of the bag is visible; the whole bag is folded,
    // so changes outside the visible rows also redraw.
    f.addInt(ctx.quickRows);
    f.addInt(ctx.quickFirstSlot ? ctx.quickFirstSlot(window.system_name, zone.system_name) : ctx.quickOffset);
    foldBag(f, ctx, window);
    return f.h;
}

std::uint64_t creationBenchDigest(const KivaUiRuntime&, const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition&,
                                  const KivaUiZoneDefinition&) {
    KivaDigestFold f;
    foldItemLook(f, ctx);
    // An absent bench folds no indices, which differs from a bench of three zeros.
    if (ctx.itemCreation)
        for (const int index : *ctx.itemCreation) f.addInt(index);
    return f.h;
}

std::uint64_t equipSlotDigest(const KivaUiRuntime&, const KivaUiGameDrawContext& ctx,
                              const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    KivaDigestFold f;
    foldItemLook(f, ctx);
    const int slot = zone.wear_slot;
    const KivaCharacterItems* items = itemsOfWindow(ctx, window);
    // Both the instance and the index entry are folded, because drawEquipSlot may draw from
    // either. The range check guards only the array access; equipEntry does its own.
    if (items && slot >= 0 && slot <= 8) foldItem(f, &items->equipment[static_cast<std::size_t>(slot)]);
    f.addInt(equipEntry(ctx, window, slot));
    return f.h;
}
}  // namespace

// Figure keys are answered by the owned values first, and their result is final even when empty.
// Only the two race keys are then read as text. Any other key gives nullopt, which tells
// drawGraphicZone that the zone is not a figure.
std::optional<int> raceGraphicValue(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone) {
    const std::string& key = zone.entity_id;
    if (const KivaUiEditableOwners* owners = gameOwnedValues(ctx); owners && isFigureKey(*owners, key))
        return figureRaceOf(*owners, key);
    if (key == "Character.Race" || key == "PlayerStats.Race") {
        if (!ctx.textValueProvider) return std::nullopt;
        return readInt(ctx.textValueProvider(key));
    }
    return std::nullopt;
}

void fillItemZoneRows(KivaUiZoneKindTable& table) {
    using K = KivaUiZoneKind;
    // These draw functions take no item, so they share the plain form. The item picture needs the
    // window's item and gets its own row below.
    fillPlainDrawRows(table, "runtime",
                      {
                          {K::inventory_slot, drawBagSlot},
                          {K::equip_slot, drawEquipSlot},
                          {K::tattoo_slot, drawTattooSlot},
                          {K::ground_items, drawGroundItems},
                          {K::inventory_full, drawFullInventory},
                          {K::inventory_quick, drawQuickInventory},
                          {K::item_creation_bench, drawCreationBench},
                          {K::graphic, drawGraphicZone},
                      });
    // The item picture shows the item of the window it stands in.
    KivaUiZoneKindRow picture;
    picture.draw = [](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                      const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance* item,
                      const std::string&) { drawItemPicture(ctx, window, zone, rect, item); };
    (void)fillZoneKindRow(table, K::item_graphic, "runtime", std::move(picture));
    // The grids and the worn slots fold all they draw: their windows are drawn
    // again only when it changes.
    for (const auto& [kind, digest] :
         std::initializer_list<std::pair<K, KivaUiZoneKindDigestFn>>{{K::inventory_full, fullInventoryDigest},
                                                                     {K::inventory_quick, quickInventoryDigest},
                                                                     {K::item_creation_bench, creationBenchDigest},
                                                                     {K::equip_slot, equipSlotDigest}}) {
        // This row carries only the digest, as the draw functions of these kinds were registered
        // above. Bag slots, tattoo slots, ground items, graphic zones and item pictures are given
        // no digest here. Whatever a listed kind starts to draw must also enter its digest
        // function, since digestWhole declares the digest complete.
        KivaUiZoneKindRow row;
        row.digest = digest;
        row.digestWhole = true;
        (void)fillZoneKindRow(table, kind, "runtime", std::move(row));
    }
}

/*
 * Runs the commands of the dialogue, the shop and the creation bench, which runShopCommand picks
 * by their text. Commands that depend on where the player pressed read the runtime's command
 * source and clear it after use; the others work from the game state alone. An answer with action
 * 20 fetches the goods and opens the shop, a select command then stores a choice in the talk
 * state, and tradeWithShop sends that choice to the server. Bench places hold single pieces
 * already subtracted from the local bag until they are returned or used up.
 */
#include "game/features/npc_shop_commands.hpp"

#include "base/localisation.hpp"
#include "game/core/bag_refresh.hpp"
#include "game/core/feature_context.hpp"
#include "game/core/game_interface.hpp"
#include "game/core/item_drag_state.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/core/notices.hpp"
#include "game/features/stats_refresh.hpp"
#include "game/game.hpp"
#include "net/action_requests.hpp"
#include "net/npc_requests.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "widgets/fonts.hpp"
#include "world/character_items.hpp"
#include "world/item_catalog.hpp"
#include "world/item_instance.hpp"
#include "ui/runtime/item_zone_class.hpp"
#include "world/item_zone_cells.hpp"

#include <cmath>
#include <string_view>

namespace {

KivaNpcTalkState& talkOf(KivaGame& game) { return game.npcTalk; }

// The pressed window, zone, point and zone rectangle, or none (the source is then cleared).
const KivaUiCommandSource* completeSource(KivaFeatureContext& c) {
    // The pointer leads to the runtime's own source, so callers take the cell, slot or answer from
    // it before they call clearCommandSource.
    const KivaUiCommandSource* s = currentCommandSource(c.runtime);
    if (s && s->window && s->zone && s->hasPoint && s->hasZoneRect) return s;
    clearCommandSource(c.runtime);
    return nullptr;
}

KivaItemZoneInfo zoneInfoOf(const KivaUiZoneDefinition& zone) {
    KivaItemZoneInfo info;
    info.kind = itemZoneClassOf(zone.kind);
    info.systemName = zone.system_name;
    info.columns = zone.inventory_cols;
    info.rows = zone.inventory_rows;
    info.source = zone.inventory_source;
    return info;
}

bool isBagGrid(const KivaUiZoneDefinition& zone) { return zoneKindHas(zone.kind, KivaUiZoneKindTrait::bagGrid); }

// Points into the live bag, so a change through it changes the bag, as placeOnBench does with
// Count. Null without player items or for a slot outside 0 to kBagSlotCount - 1.
KivaItemInstance* bagItem(KivaGame& game, int slot) {
    if (!game.appLinks.playerItems || slot < 0 || slot >= kBagSlotCount) return nullptr;
    return &game.appLinks.playerItems->bag[static_cast<std::size_t>(slot)];
}

// True means the slot is listed and the player has been told; callers then stop and report the
// command as handled.
bool listedNotice(KivaGame& game, int slot) {
    if (!isBagSlotOnShowcase(game.trade, slot)) return false;
    pushNotice(game, tr("game.trade.msg.bag_listed_locked", "Item is on the trade showcase"));
    return true;
}

// The answer under the pointer of a game:npc_talk_select press, -1 none.
int sourceAnswer(KivaFeatureContext& c, const KivaUiCommandSource& s) {
    KivaGame& game = c.game;
    float offset = 0.f;
    const KivaUiRuntime& rt = c.runtime;
    // The key is the window's and the zone's system names joined by a slash, the same form
    // drawNpcTalkAnswersZone uses. Without an entry the offset stays 0.
    if (rt.zoneScrollMap) {
        const auto found = rt.zoneScrollMap->find(s.window->system_name + "/" + s.zone->system_name);
        if (found != rt.zoneScrollMap->end()) offset = found->second.bar.offset;
    }
    const sf::Font* font = nullptr;
    if (rt.fonts) font = fontByNameStr(*rt.fonts, s.zone->font_id.empty() ? "default" : s.zone->font_id);
    float width = s.zoneRect.width;
    // The answers are laid out again as for drawing, so that the press meets the rows the player
    // sees. In a scrolling zone 200 wide and 100 high, content 130 high is laid out anew at width
    // 190 to leave room for the bar, while content 100.4 high keeps the full width.
    KivaUiNpcAnswerLayout layout = layoutNpcTalkAnswers(talkOf(game).answers, *s.zone, width, font);
    if (s.zone->text_scroll && layout.contentHeight > s.zoneRect.height + 0.5f)
        layout = layoutNpcTalkAnswers(talkOf(game).answers, *s.zone, std::max(8.f, width - 10.f), font);
    // Turns the screen point into a height within the content: a press at 250 in a zone whose top
    // is 200, scrolled by 40, looks for the answer at 90.
    return npcAnswerAtContentY(layout, s.point.y - s.zoneRect.top + offset);
}

bool npcTalkSelectCommand(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    if (!talkOf(game).dialogueOpen) return false;
    const KivaUiCommandSource* s = completeSource(c);
    if (!s) return false;
    if (s->zone->kind != KivaUiZoneKind::npc_talk_answers) {
        clearCommandSource(c.runtime);
        return false;
    }
    const int answer = sourceAnswer(c, *s);
    clearCommandSource(c.runtime);
    // A press beside the answers is handled and changes nothing.
    if (answer < 0) return true;
    return npcTalkSelect(game, answer);
}

bool selectBuy(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    KivaNpcTalkState& talk = talkOf(game);
    if (!talk.shopOpen) return false;
    const KivaUiCommandSource* s = completeSource(c);
    if (!s || s->window->type != KivaUiWindowType::npc_shop) {
        clearCommandSource(c.runtime);
        return false;
    }
    // The cell number is also the index into shopItems and shopPrices, so it is bounded by
    // kNpcShopGoods: cell 29 is the last good and 30 is ignored.
    const int cell = gridCellAtPoint(zoneInfoOf(*s->zone), s->zoneRect, s->point.x, s->point.y, 0, 0);
    clearCommandSource(c.runtime);
    if (cell < 0 || cell >= kNpcShopGoods) return true;
    const int good = talk.shopItems[static_cast<std::size_t>(cell)];
    // An empty cell leaves the earlier choice as it was.
    if (good <= 0) return true;
    talk.buyItem = good;
    talk.buyPrice = talk.shopPrices[static_cast<std::size_t>(cell)];
    const KivaItemCatalog* catalog = game.appLinks.itemCatalog;
    // The shop list brings only one price per good; the credits price comes from the catalog and
    // is 0 until the catalog is loaded.
    talk.buyCreditsPrice =
        catalog && catalog->loaded ? static_cast<int>(itemCatalogEntry(*catalog, good).fields[kItemRealCost]) : 0;
    return true;
}

bool selectSell(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    KivaNpcTalkState& talk = talkOf(game);
    KivaGameSession* session = c.session;
    if (!talk.shopOpen || !session) return false;
    const KivaUiCommandSource* s = completeSource(c);
    if (!s || s->window->type != KivaUiWindowType::npc_shop) return false;
    const KivaUiZoneDefinition& zone = *s->zone;
    // Only the bag grid with source 0 or an inventory slot can offer an item for sale; a press on
    // another zone is consumed without effect.
    if (!(isBagGrid(zone) && zone.inventory_source == 0) && zone.kind != KivaUiZoneKind::inventory_slot) {
        clearCommandSource(c.runtime);
        return true;
    }
    const std::optional<int> slot = inventorySlotOfSource(*s, game.appLinks.playerItems);
    clearCommandSource(c.runtime);
    if (!slot) return true;
    if (listedNotice(game, *slot)) return true;
    KivaSellPriceReply offer;
    bool parsed = false;
    (void)requestSellPrice(*session, talk.npcCellX, talk.npcCellY, *slot, offer, parsed);
    // The choice is stored only after a price was read, so a failed request leaves the earlier
    // choice untouched.
    if (!parsed) {
        showCannotDoAction(game);
        return true;
    }
    talk.sellSlot = *slot;
    talk.sellPrice = offer.price;
    talk.sellInCredits = offer.inCredits;
    const KivaItemInstance* item = bagItem(game, *slot);
    talk.sellItem = item ? item->StdIdx : 0;
    return true;
}

// Buy and sell end alike: the selection dropped, the bag and stats read anew.
bool tradeWithShop(KivaGame& game, bool buying) {
    KivaNpcTalkState& talk = talkOf(game);
    KivaGameSession* session = connectedGameSession(game);
    if (!talk.shopOpen || !session) return false;
    // With nothing chosen no request goes out. Slot 0 is a real bag slot, so the sell test is for
    // a negative number, while a good must be above 0.
    if (buying ? talk.buyItem <= 0 : talk.sellSlot < 0) return true;
    // Buying names the good by its catalog index, selling names the bag slot.
    const KivaWireReply reply = buying ? requestBuyItem(*session, talk.npcCellX, talk.npcCellY, talk.buyItem)
                                       : requestSellItem(*session, talk.npcCellX, talk.npcCellY, talk.sellSlot);
    if (!reply.ok || reply.rejected)
        showCannotDoAction(game);
    else if (buying)
        pushNotice(game, tr("game.msg.shop_buy_ok", "Куплено"));
    // Dropped after a failure too, so pressing again sends nothing until the player chooses anew.
    resetShopSelection(talk);
    refreshBagAndStatsSoon(game);
    return true;
}

bool placeOnBench(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    if (!isZoneKindOpen(c.runtime, KivaUiZoneKind::item_creation_bench)) return false;
    const KivaUiCommandSource* s = completeSource(c);
    if (!s) return false;
    if (isBagGrid(*s->zone) && s->zone->inventory_source != 0) {
        clearCommandSource(c.runtime);
        return false;
    }
    const std::optional<int> slot = inventorySlotOfSource(*s, game.appLinks.playerItems);
    clearCommandSource(c.runtime);
    KivaItemInstance* item = slot ? bagItem(game, *slot) : nullptr;
    if (!item || item->StdIdx < 1 || item->Count < 1 || !game.appLinks.itemDrag) return false;
    if (listedNotice(game, *slot)) return true;
    // The first free place takes one piece: a stack of 5 becomes 4. When all places are taken the
    // bag stays unchanged and the answer is false.
    for (KivaItemCreationBenchEntry& place : game.appLinks.itemDrag->bench) {
        if (place.itemIndex != 0) continue;
        place.itemIndex = item->StdIdx;
        // createOnBench sends these slots, so the place must remember where its piece came from.
        place.originSlot = *slot;
        item->Count -= 1;
        return true;
    }
    return false;
}

// Without player items there is no bag to hand to emptyBenchPlace, so the place is simply cleared.
void returnBenchPlace(KivaGame& game, KivaItemCreationBenchEntry& place) {
    if (game.appLinks.playerItems)
        emptyBenchPlace(place, *game.appLinks.playerItems);
    else
        place = KivaItemCreationBenchEntry{};
}

bool removeFromBench(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    const KivaUiCommandSource* s = currentCommandSource(c.runtime);
    // The same test as completeSource but without the window, which this command does not need.
    if (!s || !s->zone || !s->hasPoint || !s->hasZoneRect || s->zone->kind != KivaUiZoneKind::item_creation_bench) {
        clearCommandSource(c.runtime);
        return true;
    }
    const int place = benchSlotAtPoint(zoneInfoOf(*s->zone), s->zoneRect, s->point.x, s->point.y);
    clearCommandSource(c.runtime);
    if (place >= 0 && place < 3 && game.appLinks.itemDrag)
        returnBenchPlace(game, game.appLinks.itemDrag->bench[static_cast<std::size_t>(place)]);
    return true;
}

bool cancelBench(KivaGame& game) {
    if (game.appLinks.itemDrag)
        for (KivaItemCreationBenchEntry& place : game.appLinks.itemDrag->bench) returnBenchPlace(game, place);
    return true;
}

bool createOnBench(KivaGame& game) {
    KivaGameSession* session = connectedGameSession(game);
    if (!session || !game.appLinks.itemDrag) return false;
    auto& bench = game.appLinks.itemDrag->bench;
    const KivaWireReply reply =
        requestCreateItem(*session, bench[0].originSlot, bench[1].originSlot, bench[2].originSlot);
    // The bench keeps its pieces after a refusal, so the player can try again or cancel.
    if (!reply.ok || reply.rejected) {
        pushNotice(game, tr("game.msg.create_item_failed", "Не удалось создать предмет"));
        return true;
    }
    // Cleared directly and not through returnBenchPlace, because the pieces were used up. The
    // refresh then brings the bag as the server has it.
    bench = {};
    refreshBagAndStatsSoon(game);
    return true;
}

}  // namespace

bool npcTalkSelect(KivaGame& game, int answer) {
    KivaNpcTalkState& talk = talkOf(game);
    KivaGameSession* session = connectedGameSession(game);
    if (!session || !talk.dialogueOpen) return false;
    if (answer < 0 || answer >= static_cast<int>(talk.answers.size())) return true;
    // Copied out first, because both resetDialogue and a newly fetched page empty the answers.
    const int action = talk.answers[static_cast<std::size_t>(answer)].action;
    if (action == 0) return true;
    if (action == 20) {
        // The reset keeps the character's cell, which the shop list request below still needs.
        resetDialogue(talk);
        closeFirstGameWindow(game, KivaUiWindowType::npc_talk);
        KivaShopListReply list;
        bool parsed = false;
        (void)requestShopList(*session, talk.npcCellX, talk.npcCellY, list, parsed);
        // The old goods and shopOpen stay as they were when no list could be read.
        if (!parsed) {
            showCannotDoAction(game);
            return true;
        }
        talk.shopItems = list.items;
        talk.shopPrices = list.prices;
        talk.shopOpen = true;
        resetShopSelection(talk);
        (void)openGameWindow(game, KivaUiWindowType::npc_shop);
        return true;
    }
    // The answer's action is the page asked for and dialoguePage the one being left: from page 1,
    // an action of 5 asks for 5, and dialoguePage becomes 5 once it is read.
    if (!fetchDialoguePage(talk, *session, talk.npcCellX, talk.npcCellY, action, talk.dialoguePage, answer))
        showCannotDoAction(game);
    return true;
}

bool runShopCommand(KivaGame& game, const std::string& command) {
    const std::string_view c = command;
    if (c == "game:npc_talk_select") return withFeatureContext(game, false, npcTalkSelectCommand);
    if (c == "game:shop_select_buy") return withFeatureContext(game, false, selectBuy);
    if (c == "game:shop_select_sell") return withFeatureContext(game, false, selectSell);
    if (c == "game:shop_buy") return tradeWithShop(game, true);
    if (c == "game:shop_sell") return tradeWithShop(game, false);
    if (c == "game:item_creation_place") return withFeatureContext(game, false, placeOnBench);
    if (c == "game:item_creation_remove") return withFeatureContext(game, true, removeFromBench);
    if (c == "game:item_creation_cancel") return cancelBench(game);
    if (c == "game:item_creation_ok") return createOnBench(game);
    // An unknown command also reports true.
    return true;
}

#include "game/items/item_commands.hpp"

#include "game/core/bag_refresh.hpp"
#include "game/core/feature_context.hpp"
#include "game/items/item_actions.hpp"
#include "game/core/item_slots_at_pointer.hpp"
#include "game/core/notices.hpp"
#include "game/game.hpp"
#include "game/items/ground_view.hpp"
#include "net/action_requests.hpp"
#include "ui/model/zone_kind_traits.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/item_instance.hpp"
#include "world/open_container.hpp"

#include <optional>
#include <string_view>

namespace {

using Run = bool (*)(KivaGame&);

struct NamedRun {
    std::string_view name;
    Run run;
};

// The pressed window, zone, point and zone rectangle, or none (the source is then cleared).
const KivaUiCommandSource* completeSource(KivaFeatureContext& c) {
    const KivaUiCommandSource* s = currentCommandSource(c.runtime);
    if (s && s->window && s->zone && s->hasPoint && s->hasZoneRect) return s;
    clearCommandSource(c.runtime);
    return nullptr;
}

bool otherBagGrid(const KivaUiZoneDefinition& zone) {
    return zoneKindHas(zone.kind, KivaUiZoneKindTrait::bagGrid) && zone.inventory_source != 0;
}

// Clears the source, then runs `action` on the slot it pointed at; true
// whatever it did.
template <typename Action>
bool onSourceSlot(KivaFeatureContext& c, std::optional<int> slot, Action action) {
    clearCommandSource(c.runtime);
    if (slot) {
        KivaItemActionContext context = itemActionContextOf(c.game);
        (void)action(context, *slot);
    }
    return true;
}

template <typename Action>
bool onSourceBagSlot(KivaFeatureContext& c, const KivaUiCommandSource& source, Action action) {
    return onSourceSlot(
        c, otherBagGrid(*source.zone) ? std::nullopt : inventorySlotOfSource(source, c.game.appLinks.playerItems),
        action);
}

bool useItemCommand(KivaFeatureContext& c) {
    const KivaUiCommandSource* source = completeSource(c);
    if (!source) return true;
    return onSourceBagSlot(c, *source, [](KivaItemActionContext& c, int slot) { return useItem(c, slot); });
}

bool equipItemCommand(KivaFeatureContext& c) {
    const KivaUiCommandSource* source = completeSource(c);
    if (!source) return true;
    if (!windowShowsEquipment(*source->window)) {
        clearCommandSource(c.runtime);
        return false;
    }
    return onSourceBagSlot(c, *source, [](KivaItemActionContext& c, int slot) { return equipItem(c, slot, "dbl"); });
}

bool unequipItemCommand(KivaFeatureContext& c) {
    const KivaUiCommandSource* source = currentCommandSource(c.runtime);
    if (!source || !source->zone || !source->window || !windowShowsEquipment(*source->window)) {
        clearCommandSource(c.runtime);
        return false;
    }
    const KivaUiZoneDefinition& zone = *source->zone;
    const bool equipZone = zone.kind == KivaUiZoneKind::equip_slot && zone.wear_slot >= 0 && zone.wear_slot <= 8;
    const int slot = zone.wear_slot;
    clearCommandSource(c.runtime);
    if (!equipZone) return true;
    KivaItemActionContext context = itemActionContextOf(c.game);
    return unequipItem(context, slot);
}

// The open container pressed in its own window, or none (false for the dispatcher).
const KivaUiCommandSource* containerSource(KivaFeatureContext& c, bool& handled) {
    closeStaleContainer(c);
    handled = false;
    const KivaOpenContainer* container = c.game.appLinks.openContainer;
    if (!container || !container->open || container->kind == 0) return nullptr;
    const KivaUiCommandSource* source = currentCommandSource(c.runtime);
    if (!source || !source->window || static_cast<int>(source->window->type) != containerWindowType(container->kind)) {
        clearCommandSource(c.runtime);
        return nullptr;
    }
    handled = true;
    return completeSource(c);
}

bool getItemCommand(KivaFeatureContext& c) {
    bool handled = false;
    const KivaUiCommandSource* source = containerSource(c, handled);
    if (!source) return handled;
    return onSourceSlot(c, groundSlotOfSource(*source, *c.game.appLinks.openContainer), getItemFromGround);
}

bool dropItemCommand(KivaFeatureContext& c) {
    bool handled = false;
    const KivaUiCommandSource* source = containerSource(c, handled);
    if (!source) return handled;
    return onSourceBagSlot(c, *source, [](KivaItemActionContext& c, int slot) { return dropItemToGround(c, slot); });
}

bool splitConfirm(KivaGame& game) {
    KivaItemActionContext context = itemActionContextOf(game);
    return confirmStackSplit(context);
}

bool splitCancel(KivaGame& game) {
    KivaItemActionContext context = itemActionContextOf(game);
    return cancelStackSplit(context);
}

template <int delta>
bool splitNudge(KivaGame& game) {
    KivaItemActionContext context = itemActionContextOf(game);
    return nudgeStackSplit(context, delta);
}

bool inventoryRefresh(KivaGame& game) {
    refreshBagSoon(game);
    refreshEquipmentViewSoon(game);
    return true;
}

bool dropGold(KivaFeatureContext& c) {
    KivaGame& game = c.game;
    KivaGameAppLinks& links = game.appLinks;
    const KivaOpenContainer* container = links.openContainer;
    const int amount = links.dropGoldAmount ? *links.dropGoldAmount : 0;
    if (!container || !container->open || container->kind == 0 ||
        !isWindowTypeOpen(c.runtime, KivaUiWindowType::ground_loot) || amount <= 0)
        return true;
    KivaGameSession* session = c.session;
    if (!session) return false;
    const KivaWireReply reply = requestDropGold(*session, container->x, container->y, amount);
    const bool ok = isReplyAccepted(reply);
    if (!ok) showCannotDoAction(game);
    refreshBagSoon(game);
    refreshGroundViewSoon(game);
    refreshPlayerStatsSoon(game);
    if (ok && links.dropGoldAmount) *links.dropGoldAmount = 0;
    return true;
}

constexpr NamedRun kItemCommands[] = {
    {"game:use_item", inFeatureContext<useItemCommand, true>},
    {"game:equip_item", inFeatureContext<equipItemCommand, true>},
    {"game:unequip_item", inFeatureContext<unequipItemCommand, false>},
    {"game:get_item", inFeatureContext<getItemCommand, false>},
    {"game:drop_item", inFeatureContext<dropItemCommand, false>},
    {"game:item_stack_split_confirm", splitConfirm},
    {"game:item_stack_split_cancel", splitCancel},
    {"game:item_stack_split_to_remain", splitNudge<-1>},
    {"game:item_stack_split_nudge_left", splitNudge<-1>},
    {"game:item_stack_split_to_move", splitNudge<1>},
    {"game:item_stack_split_nudge_right", splitNudge<1>},
    {"game:inventory_refresh", inventoryRefresh},
    {"game:drop_gold", inFeatureContext<dropGold, true>},
};

constexpr NamedRun kContainerCommands[] = {
    {"view_items_on_ground", viewItemsOnGround},
    {"game:view_other_bag", viewOtherBag},
    {"game:steal_item", inFeatureContext<stealItem, true>},
    {"view_stat_player", viewPlayerData},
};

template <std::size_t N>
const NamedRun* find(const NamedRun (&table)[N], const std::string& command) {
    for (const NamedRun& entry : table)
        if (entry.name == command) return &entry;
    return nullptr;
}

}  // namespace

bool runItemCommandOf(KivaGame& game, const std::string& command) {
    const NamedRun* entry = find(kItemCommands, command);
    return entry ? entry->run(game) : true;
}

bool runContainerCommandOf(KivaGame& game, const std::string& command) {
    const NamedRun* entry = find(kContainerCommands, command);
    return entry ? entry->run(game) : true;
}

/*
 * Carries out what the player does with items: moving, splitting, picking up and dropping. An
 * action first checks its slots and the connection, then asks the server and reports a refusal
 * through the notice callback. Moves to an empty slot and drops change the local slots before
 * asking, and put saved copies back when refused. Merges and pick-ups leave the local slots alone.
 * Session, items, container, runtime and notice can each be absent from the context, and are
 * tested before use.
 */
#include "game/commands/item_actions.hpp"

#include "base/localisation.hpp"
#include "net/action_requests.hpp"
#include "net/game_session.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/window_stack.hpp"
#include "world/character_items.hpp"
#include "world/open_container.hpp"
#include "world/stack_split.hpp"

#include <algorithm>

namespace {

bool connected(const KivaItemActionContext& c) { return c.session && c.session->isOpen(); }

// The notice callback is optional; without it a refusal shows just in the caller's false result.
void cannotDo(KivaItemActionContext& c) {
    if (c.notice) c.notice(tr("game.msg.cannot_do_action", "Вы не можете этого сделать"));
}

bool validBagSlot(int slot) { return slot >= 0 && slot < kBagSlotCount; }

// The limit is the container's present item count, unlike the bag's fixed one, so a slot must be
// checked again after the container changes.
bool validContainerSlot(const KivaOpenContainer& c, int slot) {
    return slot >= 0 && slot < static_cast<int>(c.items.size());
}

// The server took the move, or answered with its rejection marker anywhere:
// either way the view is told to follow.
bool moveDone(const KivaWireReply& reply) { return reply.ok || reply.reply.find("-ERR") != std::string::npos; }

// Without a runtime there is no interface to tell, and the action itself still stands.
void markChanged(KivaItemActionContext& c) {
    if (c.runtime) markUiChanged(*c.runtime, 3);
}

}  // namespace

// Just records where and on what the press happened. No item moves until later code acts on the
// candidate.
void armDragCandidate(KivaItemDragState& drag, int kind, int slot, float x, float y) {
    drag.candidateArmed = true;
    drag.candidateKind = kind;
    drag.candidateSlot = slot;
    drag.pressX = x;
    drag.pressY = y;
}

// Puts a single unit back where it came from. An empty slot is rebuilt with a count of 1, and a
// slot with the same item grows by one. On a slot taken by another item, or an invalid one,
// nothing changes and false tells the caller the unit is still without a place.
bool returnBenchUnit(KivaCharacterItems& items, int originSlot, const KivaItemInstance& item) {
    if (!validBagSlot(originSlot)) return false;
    KivaItemInstance& slot = items.bag[static_cast<std::size_t>(originSlot)];
    if (!itemSlotOccupied(slot)) {
        slot = KivaItemInstance{};
        slot.StdIdx = item.StdIdx;
        slot.Count = 1;
        slot.CountMax = item.CountMax;
        slot.Rarity = item.Rarity;
        return true;
    }
    if (slot.StdIdx != item.StdIdx) return false;
    // The sum is made in 64 bits so it can't overflow: 2147483647 + 1 is held exactly, then cut
    // back to 2147483647.
    slot.Count = static_cast<std::int32_t>(std::min<std::int64_t>(std::int64_t{slot.Count} + 1, INT32_MAX));
    return true;
}

// Minimal until the game interface is built: equipping by drag is refused
// and the item goes back to its bag slot.
bool equipItem(KivaItemActionContext&, int, std::string_view) { return false; }

bool moveItemInBag(KivaItemActionContext& c, int kind, int fromSlot, int toSlot, const KivaItemInstance& item) {
    // Dropping an item on its own slot succeeds before the connection is checked, because nothing
    // has to be sent.
    if (fromSlot == toSlot) return true;
    if (!connected(c) || !c.items) return false;
    if (kind != 0 && kind != 2 && kind != 3) return false;
    // Null stands for the bag, which is kind 0; kinds 2 and 3 point it at the open container's
    // items.
    std::vector<KivaItemInstance>* list = nullptr;
    if (kind == 0) {
        if (!validBagSlot(fromSlot) || !validBagSlot(toSlot)) return false;
    } else {
        // The open container must be of the kind the drag started from. Otherwise the slot numbers
        // would refer to a different list.
        if (!c.container || c.container->kind != kind || !validContainerSlot(*c.container, fromSlot) ||
            !validContainerSlot(*c.container, toSlot))
            return false;
        list = &c.container->items;
    }
    // Does no range check of its own, so it may be called only after the tests above have passed.
    auto at = [&](int slot) -> KivaItemInstance& {
        return list ? (*list)[static_cast<std::size_t>(slot)] : c.items->bag[static_cast<std::size_t>(slot)];
    };
    // The server is asked to move at least one: an item with a count of 0 is sent as 1.
    const int count = std::max(1, item.Count);
    KivaItemInstance& target = at(toSlot);
    if (itemSlotOccupied(target)) {
        // Stacks that can't merge are refused without asking the server. When they can, the local
        // counts are left untouched, even on success.
        if (!canMergeStacks(item, target)) {
            cannotDo(c);
            return false;
        }
        if (!moveDone(requestMoveItemInBag(*c.session, kind, fromSlot, toSlot, count))) {
            cannotDo(c);
            return false;
        }
        markChanged(c);
        return true;
    }
    // Both slots are copied before either is written. The target is a reference into the same
    // storage, so a later copy would already hold the moved item and couldn't restore the old one.
    const KivaItemInstance savedFrom = at(fromSlot);
    const KivaItemInstance savedTo = target;
    at(toSlot) = at(fromSlot);
    at(fromSlot) = KivaItemInstance{};
    if (!moveDone(requestMoveItemInBag(*c.session, kind, fromSlot, toSlot, count))) {
        at(fromSlot) = savedFrom;
        at(toSlot) = savedTo;
        cannotDo(c);
        return false;
    }
    markChanged(c);
    return true;
}

bool openStackSplitWindow(KivaItemActionContext& c, int kind, int fromSlot, int toSlot, const KivaItemInstance& source,
                          const KivaItemInstance* destination) {
    KivaStackSplitState& state = stackSplitState();
    // The split state is shared, so what an earlier split left in it is cleared first.
    resetStackSplit(state);
    // An empty destination slot is passed on as no destination at all.
    const KivaItemInstance* dest = destination && itemSlotOccupied(*destination) ? destination : nullptr;
    beginStackSplit(state, source, dest);
    state.active = 1;
    state.containerKind = kind;
    state.sourceSlot = fromSlot;
    state.targetSlot = toSlot;
    // The state is complete before the window is opened. A null runtime or an empty result both
    // count as not opened.
    const bool opened =
        c.runtime && !openWindowOfType(*c.runtime, KivaUiWindowType::item_stack_split, false, std::nullopt).empty();
    if (opened) {
        markChanged(c);
        return true;
    }
    // Without this reset the split would stay active with no window in which to finish or cancel
    // it.
    resetStackSplit(state);
    if (c.notice)
        c.notice(tr("game.msg.item_stack_split_window_missing", "Окно разделения стака не найдено в интерфейсе"));
    return false;
}

bool getItemFromGround(KivaItemActionContext& c, int containerSlot) {
    // A closed container or an empty slot fails silently, whereas a lost connection or a refusal
    // gives the player a notice.
    if (!c.container || !c.container->open || !validContainerSlot(*c.container, containerSlot) ||
        !itemSlotOccupied(c.container->items[static_cast<std::size_t>(containerSlot)]))
        return false;
    if (!connected(c)) {
        cannotDo(c);
        return false;
    }
    static const char kDepotCode[] = "GI0";
    const KivaWireReply reply =
        c.container->kind == 2
            ? requestGetItem(*c.session, c.container->x, c.container->y, containerSlot, kDepotCode, 3)
            : requestGetItem(*c.session, c.container->x, c.container->y, containerSlot);
    // Minimal until the game interface is built: the bag and ground views
    // are refreshed by their own commands.
    if (reply.ok) return true;
    cannotDo(c);
    return false;
}

bool dropItemToGround(KivaItemActionContext& c, int bagSlot) {
    // The container must be open because its coordinates are the ones sent as the place to drop
    // the item.
    if (!c.container || !c.container->open || !c.items || !validBagSlot(bagSlot) ||
        !itemSlotOccupied(c.items->bag[static_cast<std::size_t>(bagSlot)]))
        return false;
    if (!connected(c)) {
        cannotDo(c);
        return false;
    }
    KivaItemInstance& slot = c.items->bag[static_cast<std::size_t>(bagSlot)];
    // The copy is taken before the slot is cleared and is what returns the item if the server
    // refuses.
    const KivaItemInstance saved = slot;
    slot = KivaItemInstance{};
    const KivaWireReply reply = requestDropItem(*c.session, c.container->x, c.container->y, bagSlot);
    // Only a plain success counts here. A reply with "-ERR", which moveDone accepts for moves,
    // puts the item back in the bag.
    if (reply.ok) {
        markChanged(c);
        return true;
    }
    slot = saved;
    cannotDo(c);
    return false;
}

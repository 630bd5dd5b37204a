#pragma once
// The item actions that a press, a drop or a command on the game screen
// starts. Each reports its own failure as a notice and answers whether it
// was done. Equip, unequip and drop change the local copy first and put the
// saved copy back when the server refuses.

#include "game/core/item_drag_state.hpp"
#include "game/items/item_action_context.hpp"

#include <string_view>

// The context the game's own links give (commands from the dispatcher).
KivaItemActionContext itemActionContextOf(KivaGame& game);

// Remembers a press on an item (kind 1 bag, 2 container, 3 bench) that a
// 5-pixel move turns into a drag.
void rememberPendingPress(KivaItemDragState& drag, int kind, int slot, float x, float y);

// True with the notice when the bag slot is listed on the own showcase.
bool isBagSlotListedNotice(const KivaItemActionContext& context, int bagSlot);

bool useItem(KivaItemActionContext& context, int bagSlot);
// origin: "dbl" (a double click), "drag" or "macro" (no equipment window needed).
bool equipItem(KivaItemActionContext& context, int bagSlot, std::string_view origin);
// equipSlot 0 to 8; the item goes to the first empty bag slot.
bool unequipItem(KivaItemActionContext& context, int equipSlot);
// kind 0 bag, 2 player depot, 3 guild depot.
bool moveItemInBag(KivaItemActionContext& context, int kind, int fromSlot, int toSlot, const KivaItemInstance& item);
bool openStackSplitWindow(KivaItemActionContext& context, int kind, int fromSlot, int toSlot,
                          const KivaItemInstance& source, const KivaItemInstance* destination);
bool confirmStackSplit(KivaItemActionContext& context);
bool cancelStackSplit(KivaItemActionContext& context);
// +1 moves one more onto the destination, -1 one fewer.
bool nudgeStackSplit(KivaItemActionContext& context, int delta);
bool getItemFromGround(KivaItemActionContext& context, int containerSlot);
bool dropItemToGround(KivaItemActionContext& context, int bagSlot);

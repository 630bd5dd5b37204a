#pragma once
// The item actions that a press or a drop on the game screen starts. Each
// reports its own failure as a notice and answers whether it was done.

#include "game/commands/item_drag_state.hpp"

#include <functional>
#include <string>
#include <string_view>

class KivaGameSession;
struct KivaCharacterItems;
struct KivaItemCatalog;
struct KivaOpenContainer;
struct KivaUiRuntime;

// The records the actions work on, lent by the application for one call.
struct KivaItemActionContext {
    KivaGameSession* session = nullptr;
    KivaCharacterItems* items = nullptr;
    KivaOpenContainer* container = nullptr;
    KivaUiRuntime* runtime = nullptr;
    const KivaItemCatalog* catalog = nullptr;
    std::function<void(const std::string&)> notice;
};

// Arms the drag candidate: kind 1 bag, 2 container, 3 bench.
void armDragCandidate(KivaItemDragState& drag, int kind, int slot, float x, float y);
// A bench unit goes back to its bag slot: a new item of count 1 into an
// empty slot, or one more on the same item. False (the unit stays nowhere)
// when the slot holds another item or lies outside the bag.
bool returnBenchUnit(KivaCharacterItems& items, int originSlot, const KivaItemInstance& item);

bool equipItem(KivaItemActionContext& context, int bagSlot, std::string_view source);
// kind 0 bag, 2 player depot, 3 guild depot.
bool moveItemInBag(KivaItemActionContext& context, int kind, int fromSlot, int toSlot, const KivaItemInstance& item);
bool openStackSplitWindow(KivaItemActionContext& context, int kind, int fromSlot, int toSlot,
                          const KivaItemInstance& source, const KivaItemInstance* destination);
bool getItemFromGround(KivaItemActionContext& context, int containerSlot);
bool dropItemToGround(KivaItemActionContext& context, int bagSlot);

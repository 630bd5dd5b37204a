#pragma once
// The one state of the item stack split window: how much of a source stack
// moves onto a target (an empty slot or a stack it can merge with).

#include "world/item_instance.hpp"

#include <cstdint>

struct KivaStackSplitState {
    std::int32_t active = 0;
    int containerKind = 0;
    int fromSlot = -1;
    int toSlot = -1;
    int sourceCount = 0;
    int destCount = 0;
    int maxStack = 0;
    int moveCount = 0;
    int itemIndex = 0;
};

KivaStackSplitState& stackSplitState();
void resetStackSplit(KivaStackSplitState& state);
void beginStackSplit(KivaStackSplitState& state, const KivaItemInstance& source, const KivaItemInstance* target);
void adjustStackSplit(KivaStackSplitState& state, int delta);
void setStackSplitRemain(KivaStackSplitState& state, int value);
void setStackSplitMove(KivaStackSplitState& state, int value);
int stackSplitRemainValue(const KivaStackSplitState& state);
int stackSplitMoveValue(const KivaStackSplitState& state);

#pragma once
// The one state of the item stack split window: how much of a source stack
// moves onto a target (an empty slot or a stack it can merge with).

#include "world/item_instance.hpp"

#include <cstdint>

struct KivaStackSplitState {
    std::int32_t active = 0;
    int containerKind = 0;
    int sourceSlot = -1;
    int targetSlot = -1;
    int sourceAmount = 0;
    int targetAmount = 0;
    int stackMax = 0;
    int moveAmount = 0;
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

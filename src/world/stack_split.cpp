/*
 * Works out how many items leave a source stack for a target slot or stack, and keeps the amounts
 * inside the stack limit. beginStackSplit fills in the counts and the limit first; the setters and
 * adjustStackSplit then change only moveCount, and the two value functions derive both sides of
 * the split from it. The target side is handled as its resulting amount, destCount plus moveCount.
 */
#include "world/stack_split.hpp"

#include "world/character_items.hpp"

#include <algorithm>

namespace {

// A result of 0 means no fixed limit, and the callers then skip the cap.
int fixedStackMax(const KivaItemInstance& item) {
    if (item.CountMax > 0) return item.CountMax;
    if (isMoneyStack(item)) return 999;
    if (item.StdIdx == 13 || item.StdIdx == 16) return 99;
    return 0;
}

// Sums of outside amounts are taken in 64 bits and brought back in range.
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

int resultUpperBound(const KivaStackSplitState& s) {
    long long upper = static_cast<long long>(s.destCount) + std::max(s.sourceCount, 0);
    if (s.maxStack > 0) upper = std::min<long long>(upper, s.maxStack);
    // std::clamp in setResultingTarget needs an upper bound no lower than destCount, even when the
    // target already holds more than maxStack.
    return clampToInt(std::max<long long>(upper, s.destCount));
}

void setResultingTarget(KivaStackSplitState& s, long long resulting) {
    const long long r = std::clamp<long long>(resulting, s.destCount, resultUpperBound(s));
    s.moveCount = clampToInt(r - s.destCount);
}

}  // namespace

KivaStackSplitState& stackSplitState() {
    static KivaStackSplitState state;
    return state;
}

void resetStackSplit(KivaStackSplitState& state) { state = KivaStackSplitState{}; }

void beginStackSplit(KivaStackSplitState& state, const KivaItemInstance& source, const KivaItemInstance* target) {
    state.sourceCount = stackAmount(source);
    state.destCount = 0;
    state.maxStack = fixedStackMax(source);
    state.itemIndex = source.StdIdx;
    state.moveCount = state.sourceCount;
    if (target && itemSlotOccupied(source) && itemSlotOccupied(*target) && canMergeStacks(source, *target)) {
        state.destCount = stackAmount(*target);
        const int targetMax = fixedStackMax(*target);
        if (targetMax > 0) state.maxStack = targetMax;
        if (state.maxStack == 0) {
            state.moveCount = state.sourceCount;
        } else {
            // With 30 in the source and 80 of 99 in the target, room is 19, so 19 move and 11
            // stay.
            const int room = std::max(0, clampToInt(static_cast<long long>(state.maxStack) - state.destCount));
            state.moveCount = std::min(room, state.sourceCount);
        }
    }
}

int stackSplitRemainValue(const KivaStackSplitState& s) {
    return std::max(0, clampToInt(static_cast<long long>(s.sourceCount) - s.moveCount));
}

int stackSplitMoveValue(const KivaStackSplitState& s) {
    return clampToInt(static_cast<long long>(s.moveCount) + s.destCount);
}

void setStackSplitMove(KivaStackSplitState& state, int value) { setResultingTarget(state, value); }

void setStackSplitRemain(KivaStackSplitState& state, int value) {
    const int source = std::max(state.sourceCount, 0);
    int least = 0;
    if (state.maxStack > 0) {
        const long long room = std::max<long long>(0, static_cast<long long>(state.maxStack) - state.destCount);
        // What the target has no room for must stay behind: a source of 30 with room for 19 keeps
        // at least 11.
        least = clampToInt(std::max<long long>(0, source - room));
    }
    const int remain = std::clamp(value, least, std::max(least, source));
    state.moveCount = clampToInt(static_cast<long long>(state.sourceCount) - remain);
}

void adjustStackSplit(KivaStackSplitState& state, int delta) {
    // The sum is taken in 64 bits, so a huge delta ends at a limit instead of overflowing.
    setResultingTarget(state, static_cast<long long>(state.destCount) + state.moveCount + delta);
}

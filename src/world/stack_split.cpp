#include "world/stack_split.hpp"

#include "world/character_items.hpp"

#include <algorithm>

namespace {

int fixedStackMax(const KivaItemInstance& item) {
    if (item.CountMax > 0) return item.CountMax;
    if (isMoneyStack(item)) return 999;
    if (item.StdIdx == 13 || item.StdIdx == 16) return 99;
    return 0;
}

// Sums of outside amounts are taken in 64 bits and brought back in range.
int clampToInt(long long v) { return static_cast<int>(std::clamp<long long>(v, INT32_MIN, INT32_MAX)); }

int resultUpperBound(const KivaStackSplitState& s) {
    long long upper = static_cast<long long>(s.targetAmount) + std::max(s.sourceAmount, 0);
    if (s.stackMax > 0) upper = std::min<long long>(upper, s.stackMax);
    return clampToInt(std::max<long long>(upper, s.targetAmount));
}

void setResultingTarget(KivaStackSplitState& s, long long resulting) {
    const long long r = std::clamp<long long>(resulting, s.targetAmount, resultUpperBound(s));
    s.moveAmount = clampToInt(r - s.targetAmount);
}

}  // namespace

KivaStackSplitState& stackSplitState() {
    static KivaStackSplitState state;
    return state;
}

void resetStackSplit(KivaStackSplitState& state) { state = KivaStackSplitState{}; }

void beginStackSplit(KivaStackSplitState& state, const KivaItemInstance& source, const KivaItemInstance* target) {
    state.sourceAmount = stackAmount(source);
    state.targetAmount = 0;
    state.stackMax = fixedStackMax(source);
    state.itemIndex = source.StdIdx;
    state.moveAmount = state.sourceAmount;
    if (target && itemSlotOccupied(source) && itemSlotOccupied(*target) && canMergeStacks(source, *target)) {
        state.targetAmount = stackAmount(*target);
        const int targetMax = fixedStackMax(*target);
        if (targetMax > 0) state.stackMax = targetMax;
        if (state.stackMax == 0) {
            state.moveAmount = state.sourceAmount;
        } else {
            const int room = std::max(0, clampToInt(static_cast<long long>(state.stackMax) - state.targetAmount));
            state.moveAmount = std::min(room, state.sourceAmount);
        }
    }
}

int stackSplitRemainValue(const KivaStackSplitState& s) {
    return std::max(0, clampToInt(static_cast<long long>(s.sourceAmount) - s.moveAmount));
}

int stackSplitMoveValue(const KivaStackSplitState& s) {
    return clampToInt(static_cast<long long>(s.moveAmount) + s.targetAmount);
}

void setStackSplitMove(KivaStackSplitState& state, int value) { setResultingTarget(state, value); }

void setStackSplitRemain(KivaStackSplitState& state, int value) {
    const int source = std::max(state.sourceAmount, 0);
    int least = 0;
    if (state.stackMax > 0) {
        const long long room = std::max<long long>(0, static_cast<long long>(state.stackMax) - state.targetAmount);
        least = clampToInt(std::max<long long>(0, source - room));
    }
    const int remain = std::clamp(value, least, std::max(least, source));
    state.moveAmount = clampToInt(static_cast<long long>(state.sourceAmount) - remain);
}

void adjustStackSplit(KivaStackSplitState& state, int delta) {
    setResultingTarget(state, static_cast<long long>(state.targetAmount) + state.moveAmount + delta);
}

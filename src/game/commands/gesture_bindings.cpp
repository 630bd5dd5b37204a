#include "game/commands/gesture_bindings.hpp"

#include <array>

namespace {

struct KivaDefaultGesture {
    int mask;  // bits: 1 nothing, 2 monster, 4 player, 8 self, 16 ground items, 32 items under a figure
    KivaPointerGesture first, second;
    int action;
};

int maskOf(const KivaGestureTargets& t) {
    return (t.nothing ? 1 : 0) | (t.groundItems ? 16 : 0) | (t.monster ? 2 : 0) | (t.player ? 4 : 0) |
           (t.self ? 8 : 0) | (t.itemsUnderFigure ? 32 : 0);
}

bool same(const KivaPointerGesture& a, const KivaPointerGesture& b) {
    return a.kind != 0 && a.kind == b.kind && a.ctrl == b.ctrl && a.alt == b.alt && a.shift == b.shift;
}

}  // namespace

// Minimal until the controls' gesture table is built: the default scheme's
// bindings outside combat, first match in table order.
int resolveMouseGesture(const KivaGame&, const KivaPointerGesture& gesture, const KivaGestureTargets& targets) {
    constexpr KivaPointerGesture none{};
    constexpr KivaPointerGesture lmb{1}, rmb{2}, wheelUp{4};
    constexpr KivaPointerGesture shiftLmb{1, false, false, true}, ctrlLmb{1, true, false, false};
    constexpr KivaPointerGesture altLmb{1, false, true, false}, ctrlRmb{2, true, false, false};
    constexpr KivaPointerGesture shiftRmb{2, false, false, true};
    static constexpr std::array<KivaDefaultGesture, 12> table{{
        {5, lmb, none, 1},          {6, shiftLmb, none, 2},  {2, rmb, none, 3},
        {4, ctrlRmb, none, 3},      {2, lmb, ctrlLmb, 4},    {4, ctrlLmb, none, 4},
        {8, ctrlLmb, none, 4},      {1, shiftRmb, none, 5},  {16, rmb, shiftRmb, 5},
        {32, shiftRmb, none, 5},    {4, altLmb, none, 6},    {63, wheelUp, none, 7},
    }};
    const int mask = maskOf(targets);
    for (const KivaDefaultGesture& row : table)
        if ((row.mask & mask) != 0 && (same(row.first, gesture) || same(row.second, gesture))) return row.action;
    // A left press walks wherever nothing else is bound to it.
    return gesture.kind == 1 ? 1 : 0;
}

// Minimal until spells are built: no spell has been cast yet.
std::string lastSpellWords(const KivaGame&) { return {}; }

// Minimal until spells are built: nothing is cast.
void castSpellByWords(KivaGame&, std::string_view) {}

// Minimal until macros are built: no macro is ever being recorded.
void macroActionNotRecordable(KivaGame&) {}

// Minimal until spells are built: no spell slot holds a spell.
std::string spellCellCaption(const KivaGame&, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&) { return {}; }

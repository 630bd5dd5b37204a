#pragma once
// The item drag of the game screen: the candidate armed by a left press, the
// drag that a 5-pixel move makes of it, the item creation bench's three
// entries and the bag item that waits for a forge cell.

#include "world/item_instance.hpp"

#include <array>

struct KivaItemCreationBenchEntry {
    int itemIndex = 0;    // 0: empty
    int originSlot = 99;  // the bag slot the unit came from; 99 none
    bool operator==(const KivaItemCreationBenchEntry&) const = default;
};

struct KivaItemDragState {
    // Candidate: armed by a left press on an item, until the release or the drag.
    bool candidateArmed = false;
    int candidateKind = 0;  // 1 bag, 2 open container or ground view, 3 bench
    int candidateSlot = -1;
    float pressX = 0.f;
    float pressY = 0.f;
    // Drag.
    bool dragging = false;
    int sourceKind = 0;
    int sourceSlot = -1;
    KivaItemInstance item;
    int benchOrigin = 99;
    // Item creation bench.
    std::array<KivaItemCreationBenchEntry, 3> bench{};
    // Bag slot of an item chosen for forging that waits for its cell; -1 none.
    int pendingForgeSlot = -1;
};

// Ends the armed press and the drag, whatever held it; the bench keeps its
// units.
void endHeldItemDrag(KivaItemDragState& drag);

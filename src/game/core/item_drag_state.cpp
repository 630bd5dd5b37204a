/*
 * Clears the armed press and the running drag to their idle defaults; benchOrigin, bench and
 * pendingForgeSlot keep their values.
 */
#include "game/core/item_drag_state.hpp"

void endHeldItemDrag(KivaItemDragState& drag) {
    drag.candidateArmed = false;
    drag.candidateKind = 0;
    drag.candidateSlot = -1;
    drag.pressX = drag.pressY = 0.f;
    drag.dragging = false;
    drag.sourceKind = 0;
    drag.sourceSlot = -1;
    drag.item = KivaItemInstance{};
}

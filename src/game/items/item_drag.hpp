#pragma once
// Dragging items between the bag, the item creation bench, the open
// container and the equipment: the 5-pixel move that lifts an item and the
// release that drops it. Each works on the records `context` lends (the
// bag, the open container, the runtime, the session).

struct KivaItemActionContext;
struct KivaItemDragState;

// Arms a drag candidate on the item under the pointer (a filled bench
// entry, a bag slot with an item, a slot of the open container); true when
// one was armed.
bool armItemDrag(KivaItemDragState& drag, const KivaItemActionContext& context, float x, float y);
// A pointer move in game with no editor: lifts the armed candidate once the
// pointer is 5 pixels away from the press.
void beginItemDragOnMove(KivaItemDragState& drag, const KivaItemActionContext& context, float x, float y);
// The release of a drag at (x, y): the first drop rule that applies decides,
// anything undone goes back to its source.
void dropDraggedItem(KivaItemDragState& drag, KivaItemActionContext context, float x, float y);

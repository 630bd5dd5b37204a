#pragma once
// Dragging items between the bag, the item creation bench, the open
// container and the equipment: the 5-pixel move that lifts an item and the
// release that drops it.

struct KivaApplication;
struct KivaItemActionContext;

// Arms a drag candidate on the item under the pointer (a filled bench
// entry, a bag slot with an item, a slot of the open container); true when
// one was armed.
bool armItemDrag(KivaApplication& app, float x, float y);
// A pointer move in game with no editor: lifts the armed candidate once the
// pointer is 5 pixels away from the press.
void beginItemDragOnMove(KivaApplication& app, float x, float y);
// The release of a drag at (x, y): the first drop rule that applies decides,
// anything undone goes back to its source.
void dropDraggedItem(KivaApplication& app, float x, float y);
// The records the item actions work on.
KivaItemActionContext itemActionContext(KivaApplication& app);

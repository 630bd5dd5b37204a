#pragma once
// The bag as the server holds it: the refresh most item operations end
// with, and the one-time fetch the interface asks for when a bag first shows.

struct KivaBagReply;
struct KivaCharacterItems;
struct KivaGame;
struct KivaItemCreationBenchEntry;
struct KivaItemDragState;
struct KivaItemInstance;

// Asks for the bag (VB) and shows it; false offline or when the server did
// not give it (a notice then).
bool refreshBag(KivaGame& game);
// After an action: the background sender asks and the frame loop shows the
// reply; without a sender, asked at once.
void refreshBagSoon(KivaGame& game);
// Shows a bag reply that arrived (the same outcome as above).
bool applyBagReply(KivaGame& game, const KivaBagReply& reply);
// Fetches the bag once per session; a call while its own refresh runs (a
// redraw from inside the request, or a reply still to come from the refresh
// sender) starts no second request.
void requestBagOnce(KivaGame& game);
// The bag shown is gone with the entry or the connection that brought it:
// the next bag that shows asks the server again.
void forgetLoadedBag(KivaGame& game);
// The bench places after a fresh bag: a place whose bag slot now holds
// another item is emptied; the bag shows the units on the bench as taken.
void reapplyItemBench(KivaItemDragState& drag, KivaCharacterItems& items);
// A bench unit goes back to its bag slot: a new item of count 1 into an
// empty slot, one more onto the same item; false for any other slot and
// for no item.
bool returnItemToBagSlot(KivaCharacterItems& items, int originSlot, const KivaItemInstance& item);
// A bench place's unit goes back to its bag slot (an empty placeholder the
// last unit left there gives way to it) and the place is emptied.
void emptyBenchPlace(KivaItemCreationBenchEntry& place, KivaCharacterItems& items);

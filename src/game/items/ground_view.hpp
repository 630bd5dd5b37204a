#pragma once
// The one open container: a ground pile, the own depot or the guild's,
// read with VG for the cell it stands on; depot pages chosen with BP. Also
// looking into another player's bag (VP), stealing from it (TI) and viewing
// another player's data (ID).

#include <cstdint>

struct KivaContainerReply;
struct KivaFeatureContext;
struct KivaGame;
struct KivaOpenContainer;

// Changes whenever kind, cell, page, any item's index or count, or the name changes.
std::uint64_t containerFingerprint(const KivaOpenContainer& container);

// Takes a VG reply for cell (x, y) into the open container, with the notices
// and tab selection of a container being opened.
bool applyGroundViewReply(KivaGame& game, int x, int y, const KivaContainerReply& reply);
// Reloads the open container quietly; false offline or with none open.
bool refreshGroundView(KivaGame& game);
// The same after an action: the background sender asks for the open
// container's cell and the frame loop shows the reply; without a sender,
// asked at once.
void refreshGroundViewSoon(KivaGame& game);
// Shows a quiet reload's reply for the container at cell (x, y), only while
// that container is still the open one; a failed reply gives its notice.
bool showGroundRefreshReply(KivaGame& game, int x, int y, const KivaContainerReply& reply);
bool openGroundAt(KivaGame& game, int x, int y);
// The server command of a ground window that is opening.
bool viewItemsOnGround(KivaGame& game);
bool showDepotPage(KivaGame& game, int page);
void selectDepotTab(KivaGame& game, int kind, int page);

// Forgets the open container once no window of its type is open.
void closeStaleContainer(KivaFeatureContext& c);
void closeStaleContainer(KivaGame& game);

bool viewOtherBag(KivaGame& game);
bool stealItem(KivaFeatureContext& c);
bool viewPlayerData(KivaGame& game);

#pragma once
// The trade commands: opening the own and another player's showcase,
// listing a bag item, taking one off, buying, and the viewed showcase's
// periodic refresh. Each command returns the dispatcher's result: false
// without a connected session, else true (also when it only shows a notice).

#include <cstdint>

struct KivaFeatureContext;
struct KivaGame;
struct KivaWireReply;

bool openOwnShowcase(KivaGame& game);
bool openOtherShowcase(KivaGame& game);
bool openShowcaseFromView(KivaGame& game);
bool offerBagItemFromShowcase(KivaFeatureContext& c);
bool confirmShowcaseListing(KivaGame& game);
bool removeSelectedShowcaseSlot(KivaGame& game);
bool buyFromShowcase(KivaGame& game);

bool beginShowcaseListing(KivaGame& game, std::int32_t bagSlot);
bool selectListingBagSlot(KivaGame& game, std::int32_t bagSlot);
// VS for the own showcase, and for the viewed one; false when not read.
bool refreshOwnShowcase(KivaGame& game);
// After an action: the background sender asks and the frame loop shows the
// reply (showOwnShowcaseReply); without a sender, asked at once.
void refreshOwnShowcaseSoon(KivaGame& game);
// Reads a VS reply of the own showcase, asked for `playerNumber`, into it;
// false (and a notice) for a refusal, false alone for a reply asked for
// another player than the one the game is of now.
bool showOwnShowcaseReply(KivaGame& game, std::int32_t playerNumber, const KivaWireReply& reply);
bool refreshTradeSlots(KivaGame& game);
// The same read on the background sender, where there is one; the frame loop
// shows its reply (false: left unread, see the serials of KivaTradeState).
void refreshTradeSlotsSoon(KivaGame& game);
bool showViewedShowcaseReply(KivaGame& game, std::int32_t playerNumber, const KivaWireReply& reply);
// Once a frame: the viewed showcase every two seconds while its window is
// open.
void tickTradeRefresh(KivaGame& game, float seconds);

#pragma once
// The trade commands: opening the own and another player's showcase,
// listing a bag item, taking one off, buying, and the viewed showcase's
// periodic refresh. Each command returns the dispatcher's result: false
// without a connected session, else true (also when it only shows a notice).

#include <cstdint>

struct KivaFeatureContext;
struct KivaGame;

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
bool refreshTradeSlots(KivaGame& game);
// Once a frame: the viewed showcase every two seconds while its window is
// open.
void tickTradeRefresh(KivaGame& game, float seconds);

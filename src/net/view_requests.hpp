#pragma once
// View requests: the own bag and equipment, another player's bag and details,
// the ground or a depot at a tile, and the depot tab switch.

#include "net/view_replies.hpp"
#include "net/wire_reply.hpp"

class KivaGameSession;

KivaBagReply requestViewBag(KivaGameSession& session);
KivaBagReply requestViewOtherBag(KivaGameSession& session, int playerId);
KivaEquipmentReply requestViewEquipment(KivaGameSession& session);
KivaViewedPlayerReply requestViewPlayer(KivaGameSession& session, int playerId);
KivaContainerReply requestGroundItems(KivaGameSession& session, int x, int y);
KivaWireReply requestDepotTab(KivaGameSession& session, int guildDepot, int tab);

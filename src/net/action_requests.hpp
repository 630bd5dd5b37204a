#pragma once
// Requests for the player's actions whose reply the client does not parse.
// Each tests its arguments first (failing locally without touching the
// connection), then sends one line and returns the reply as it came back.

#include "net/wire_reply.hpp"

#include <cstddef>

class KivaGameSession;

KivaWireReply requestForgeBegin(KivaGameSession& session, int forgeX, int forgeY, int recipe);
KivaWireReply requestCreateItem(KivaGameSession& session, int slotA, int slotB, int slotC);
KivaWireReply requestDropGold(KivaGameSession& session, int x, int y, int amount);
KivaWireReply requestDropItem(KivaGameSession& session, int x, int y, int slot);
KivaWireReply requestEquipItem(KivaGameSession& session, int slot);
KivaWireReply requestUnequipItem(KivaGameSession& session, int slot);
KivaWireReply requestMoveItemInBag(KivaGameSession& session, int container, int from, int to, int count);
KivaWireReply requestUseItem(KivaGameSession& session, int slot, int targetId);
KivaWireReply requestUseItemAtCell(KivaGameSession& session, int x, int y, int slot);
KivaWireReply requestStealItem(KivaGameSession& session, int targetId, int slot);
// `code` replaces "GI" when given (the player's depot uses "GI0").
KivaWireReply requestGetItem(KivaGameSession& session, int x, int y, int slot, const char* code = nullptr,
                             std::size_t codeLength = 0);
KivaWireReply requestSelectTarget(KivaGameSession& session, int targetId);
KivaWireReply requestClearTarget(KivaGameSession& session);
KivaWireReply requestTeamCreate(KivaGameSession& session, bool autolootOn, int autolootMode);
KivaWireReply requestTeamInvite(KivaGameSession& session, int targetId);
KivaWireReply requestTeamLeave(KivaGameSession& session);
KivaWireReply requestRestorePlayer(KivaGameSession& session);

// A failure found before anything was sent.
KivaWireReply localFailure(const char* message);

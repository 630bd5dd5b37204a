#pragma once
// The move step, stop phase and turn, which read their replies by their own
// rules, and the two commands that are sent without waiting for a reply.

#include "net/wire_reply.hpp"

#include <cstddef>
#include <string>

class KivaGameSession;

struct KivaMoveReply {
    bool ok = false;
    std::string error;
    std::string reply;  // as received, also when it is a refusal
};

struct KivaCommandAck {
    bool ok = false;
    std::string error;
};

KivaMoveReply requestMoveStep(KivaGameSession& session, int direction);
KivaCommandAck requestStopPhase(KivaGameSession& session, int phase);
KivaCommandAck requestTurn(KivaGameSession& session, int direction);
KivaWireReply sendAutoActionCommand(KivaGameSession& session, const char* body, std::size_t length);
KivaWireReply sendAutolootCommand(KivaGameSession& session, const char* suffix, std::size_t length);

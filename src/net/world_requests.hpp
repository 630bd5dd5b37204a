#pragma once
// World refresh, map exit, and quit requests.

#include "net/wire_reply.hpp"

#include <cstddef>
#include <string>

class KivaGameSession;

struct KivaPortalReply {
    bool ok = false;
    bool rejected = false;
    int rejectCode = 0;
    std::string error;
    std::string reply;
    int destX = 0;
    int destY = 0;
    int mapId = 0;
    bool hasMapId = false;
};

struct KivaQuitResult {
    int status = 2;  // 0 accepted, 1 refused, 2 failed
    std::string error;
};

// Sends the line (the callers pass "VR") and splits an accepted reply.
KivaVrReply requestVr(KivaGameSession& session, const char* line, std::size_t length);
// The same request without the split, for the world poller.
KivaWireReply requestVrRaw(KivaGameSession& session, const char* line, std::size_t length);
KivaPortalReply requestPortal(KivaGameSession& session, int x, int y);
KivaQuitResult requestQuit(KivaGameSession& session);

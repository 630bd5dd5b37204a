#pragma once
// World refresh, map exit, and quit requests.

#include "net/wire_reply.hpp"

#include <cstddef>
#include <string>

class KivaGameSession;
struct KivaPlayerStats;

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
// Reads the ST reply into `stats`; false (and `stats` untouched) when the
// session is closed, the request failed or was refused, or the reply did not
// parse.
bool requestPlayerStats(KivaGameSession& session, KivaPlayerStats& stats);
// Waits at most the session's quit time-out; a silent server has its
// connection closed, and the result is a failure.
KivaQuitResult requestQuit(KivaGameSession& session);

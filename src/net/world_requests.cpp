/*
 * Each request sends one line through sendCommandAwaitReply, waits for the one reply and turns it
 * into a result of its own. The portal, stats and quit requests test isOpen first and send nothing
 * on a closed session, while the VR pair has no such test here.
 */
#include "net/world_requests.hpp"

#include "net/game_session.hpp"
#include "net/reply_parsers.hpp"
#include "net/request_line.hpp"
#include "platform/ascii_text.hpp"
#include "world/player_stats.hpp"

#include <algorithm>

KivaWireReply requestVrRaw(KivaGameSession& session, const char* line, std::size_t length) {
    KivaWireReply reply;
    // A null line is sent as empty text whatever length says, since a string must not be built
    // from a null pointer.
    sendCommandAwaitReply(session, reply, std::string(line ? line : "", line ? length : 0));
    return reply;
}

KivaVrReply requestVr(KivaGameSession& session, const char* line, std::size_t length) {
    KivaVrReply record;
    // Only the base part is assigned; head, tail and the two numbers keep their defaults unless
    // the split below fills them.
    static_cast<KivaWireReply&>(record) = requestVrRaw(session, line, length);
    if (isReplyAccepted(record)) {
        // The parser writes into record, so it reads from a copy and not from record.reply.
        const std::string text = record.reply;
        parseVrReply(text.data(), text.size(), record);
    }
    return record;
}

KivaPortalReply requestPortal(KivaGameSession& session, int x, int y) {
    KivaPortalReply result;
    if (!session.isOpen()) {
        result.error = kWireNotConnected;
        return result;
    }
    KivaWireReply common;
    sendCommandAwaitReply(session, common, requestLine("SM", {x, y}));
    result.reply = common.reply;
    // A rejection has text even when ok is false, so any non-empty reply is examined here; only a
    // request with neither falls through to the error below.
    if (common.ok || !common.reply.empty()) {
        if (common.rejected) {
            result.rejected = true;
            // The code is the one character right after "-ERR": "-ERR3" gives 3, while "-ERR"
            // alone or "-ERR x" gives 0.
            const char c = common.reply.size() > 4 ? common.reply[4] : '\0';
            result.rejectCode = isAsciiDigit(c) ? c - '0' : 0;
            return result;
        }
        int third = 0;
        if (parseIntPairReply(common.reply.data(), common.reply.size(), result.destX, result.destY, third,
                              result.hasMapId)) {
            if (result.hasMapId) result.mapId = third;
            result.ok = true;
        } else {
            result.error = "Invalid portal response";
        }
        return result;
    }
    result.error = common.error.empty() ? std::string("Portal request failed") : common.error;
    return result;
}

bool requestPlayerStats(KivaGameSession& session, KivaPlayerStats& stats) {
    if (!session.isOpen()) return false;
    KivaWireReply common;
    sendCommandAwaitReply(session, common, "ST");
    if (!common.ok || common.rejected) return false;
    return parseStatsReply(common.reply, stats);
}

KivaQuitResult requestQuit(KivaGameSession& session) {
    KivaQuitResult result;
    if (!session.isOpen()) {
        result.error = kWireNotConnected;
        return result;
    }
    KivaWireReply common;
    // The shorter wait wins: 5000 and 2000 give 2000.
    sendCommandAwaitReply(session, common, "QR", std::min(session.replyTimeoutMs, session.quitTimeoutMs));
    // The rejection is tested before ok, so a refused quit cannot count as accepted; on failure
    // status keeps its default of 2.
    if (common.rejected) {
        result.status = 1;
    } else if (common.ok) {
        result.status = 0;
    } else {
        result.error = common.error.empty() ? std::string("Quit request failed") : common.error;
    }
    return result;
}

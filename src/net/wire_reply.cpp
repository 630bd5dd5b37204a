/*
 * Sends a command line and sorts its answer into accepted, rejected or failed.
 * sendCommandAwaitReply maps a failed exchange to an error and passes received text to
 * classifyRejectReply, which sets the flags and the message to show. isReplyAccepted is the test
 * that other requests use before they read the text.
 */
#include "net/wire_reply.hpp"

#include "net/game_session.hpp"
#include "net/net_services.hpp"
#include "platform/code_pages.hpp"

#include <cstring>

std::string leavingGameText() { return netText("game.msg.leaving_game", "Идёт выход из игры."); }

bool hasRejectMarker(std::string_view text) { return text.starts_with("-ERR"); }

// Two digits per byte with blanks between, such as "2D 45". The bytes must be unsigned, or values
// from 0x80 up would give a negative index into the digits.
std::string hexDump(const unsigned char* bytes, int length, int maxBytes) {
    static const char digits[] = "0123456789ABCDEF";
    std::string out;
    if (bytes == nullptr || length <= 0 || maxBytes <= 0) return out;
    const int n = length < maxBytes ? length : maxBytes;
    out.reserve(static_cast<std::size_t>(n) * 3);
    for (int i = 0; i < n; ++i) {
        if (i > 0) out.push_back(' ');
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

bool classifyRejectReply(KivaWireReply& reply) {
    if (!hasRejectMarker(reply.reply)) {
        reply.ok = true;
        reply.rejected = false;
        return false;
    }
    reply.ok = false;
    reply.rejected = true;
    // The character right after the marker selects the message: "-ERR2" means blocked. A bare
    // "-ERR" falls to the default case and gets the general text, while "-ERR Too far" shows the
    // server's own words, converted to UTF-8.
    const char selector = reply.reply.size() > 4 ? reply.reply[4] : '0';
    switch (selector) {
        case '1':
            reply.error = netText("game.wire.action_rejected_heavy", "Action rejected (heavy)");
            break;
        case '2':
            reply.error = netText("game.wire.action_rejected_blocked", "Action rejected (blocked)");
            break;
        case '3':
            reply.error = netText("game.wire.action_rejected_paralyzed", "Action rejected (paralyzed)");
            break;
        default: {
            std::string_view rest = std::string_view(reply.reply).substr(4);
            while (!rest.empty() && (rest.back() == '\r' || rest.back() == '\n' || rest.back() == ' '))
                rest.remove_suffix(1);
            reply.error = rest.empty() ? netText("game.wire.action_rejected", "Action rejected")
                                       : cp1251ToUtf8(rest.data(), rest.size());
            break;
        }
    }
    return true;
}

bool isReplyAccepted(const KivaWireReply& reply) {
    // These errors mean the exchange itself failed, so the flags are not consulted. The marker is
    // tested again below, so a refusal is caught even if `ok` was set without classifying the
    // text.
    if (reply.error == kWireNotConnected || reply.error == kWireSendFailed || reply.error == kWireEmptyResponse)
        return false;
    // A request refused before it was sent got no reply at all.
    return reply.ok && !reply.rejected && !hasRejectMarker(reply.reply);
}

void sendCommandAwaitReply(KivaGameSession& session, KivaWireReply& outReply, std::string line, int timeoutMs) {
    outReply = KivaWireReply{};
    if (!session.isOpen()) {
        outReply.error = kWireNotConnected;
        return;
    }
    // The size test comes first because size() - 2 would wrap around on a shorter line and make
    // compare throw.
    if (line.size() < 2 || line.compare(line.size() - 2, 2, "\r\n") != 0) line += "\r\n";
    char buffer[kWireFrameCapacity];
    std::memset(buffer, 0, sizeof buffer);
    // A short send leaves the server with half a frame: as bad as an error.
    const KivaSessionReceive exchange = session.exchangeLine(line, buffer, kWireFrameCapacity, 1, timeoutMs);
    outReply.bytes = exchange.bytes;
    // Each status but `ok` returns here, before the buffer is read as a reply.
    switch (exchange.status) {
        case KivaSessionStatus::ok:
            break;
        case KivaSessionStatus::closed:
            outReply.error = kWireNotConnected;
            return;
        case KivaSessionStatus::sendFailed:
            outReply.error = kWireSendFailed;
            return;
        case KivaSessionStatus::receiveFailed:
            outReply.error = kWireEmptyResponse;
            return;
        case KivaSessionStatus::held:
            outReply.error = leavingGameText();
            return;
    }
    const int received = exchange.bytes;
    // Dumped before the line end is cut, so the trailing bytes show up in it, up to 256 bytes in
    // all.
    outReply.hex = hexDump(reinterpret_cast<const unsigned char*>(buffer), received, 256);
    int n = received;
    while (n > 0 && (buffer[n - 1] == '\r' || buffer[n - 1] == '\n')) --n;
    outReply.reply.assign(buffer, static_cast<std::size_t>(n));
    // A reply of just a line end counts as success without text, unlike a failed receive, which
    // has set kWireEmptyResponse above.
    if (outReply.reply.empty()) {
        outReply.ok = true;
        return;
    }
    classifyRejectReply(outReply);
}

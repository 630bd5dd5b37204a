/*
 * Sends the view commands and returns their replies as filled records. viewRequest does the common
 * work: it waits for the reply, then hands the text to the parser that matches the record type. If
 * nothing usable came back, the record is returned with the error from the send.
 */
#include "net/view_requests.hpp"

#include "net/game_session.hpp"
#include "net/request_line.hpp"

namespace {

// Sends the line, copies the common reply into the record and, when `parse`
// says so, reads the reply text with the record's grammar.
template <typename Record, typename Parser>
Record viewRequest(KivaGameSession& session, std::string line, Parser parser, bool parseRejected) {
    Record record;
    sendCommandAwaitReply(session, record, std::move(line));
    // One of the two flags is set once the server has answered, so a failed exchange is not parsed
    // as a reply.
    const bool arrived = record.ok || record.rejected;
    if (isReplyAccepted(record) || (parseRejected && arrived)) {
        // The grammar resets the whole record, so it reads from a copy.
        const std::string text = record.reply;
        parser(text.data(), text.size(), record);
    }
    return record;
}

}  // namespace

KivaBagReply requestViewBag(KivaGameSession& session) {
    // The bare command is enough, as sendCommandAwaitReply adds the line end.
    return viewRequest<KivaBagReply>(session, "VB", parseBagReply, false);
}

KivaBagReply requestViewOtherBag(KivaGameSession& session, int playerId) {
    if (playerId <= 0) {
        KivaBagReply record;
        record.error = "Invalid player id";
        return record;
    }
    return viewRequest<KivaBagReply>(session, requestLine("VP", {playerId}), parseBagReply, false);
}

KivaEquipmentReply requestViewEquipment(KivaGameSession& session) {
    return viewRequest<KivaEquipmentReply>(session, "VM", parseEquipmentReply, false);
}

KivaViewedPlayerReply requestViewPlayer(KivaGameSession& session, int playerId) {
    return viewRequest<KivaViewedPlayerReply>(session, requestLine("ID", {playerId}), parseViewedPlayerReply, false);
}

KivaContainerReply requestGroundItems(KivaGameSession& session, int x, int y) {
    // Refusals are parsed here as well, because parseContainerReply reads the reject code from
    // them.
    return viewRequest<KivaContainerReply>(session, requestLine("VG", {x, y}), parseContainerReply, true);
}

KivaWireReply requestDepotTab(KivaGameSession& session, int guildDepot, int tab) {
    const int flag = guildDepot == 1 ? 1 : 0;
    // The tab travels as one character, so it must stay within 0..9. Guild depot 1 with tab 12
    // sends "BP19".
    const int clamped = tab < 0 ? 0 : (tab > 9 ? 9 : tab);
    std::string line = "BP";
    line.push_back(static_cast<char>('0' + flag));
    line.push_back(static_cast<char>('0' + clamped));
    line += "\r\n";
    KivaWireReply reply;
    sendCommandAwaitReply(session, reply, std::move(line));
    return reply;
}

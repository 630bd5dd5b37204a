/*
 * Builds one command line per call, sends it through the session and turns the outcome into a
 * result with `ok` or an error text. The move step, stop phase and turn go through
 * exchangeDigitLine, which checks the connection and digit, and ownExchange, which waits for the
 * reply; each then judges refusals by its own rule. The auto-action and autoloot commands go
 * through sendOnly and read no reply.
 */
#include "net/move_requests.hpp"

#include "net/game_session.hpp"

#include <cstring>
#include <string_view>

namespace {

// Error texts that differ per command; ownExchange copies the one it needs into `error`.
struct OwnExchangeTexts {
    const char* sendFailed;
    const char* emptyResponse;
};

// Sends one line and reads one reply. Any transport failure closes the
// connection (the session does), so a late reply can never be read as the
// answer to the next request. A whole frame of two bytes or less (an empty
// line) was read to its end, so it is refused and the connection kept.
// Returns false with `error` set on failure.
bool ownExchange(KivaGameSession& session, const std::string& line, const OwnExchangeTexts& texts, std::string& error,
                 std::string& replyText) {
    char buffer[kWireFrameCapacity];
    std::memset(buffer, 0, sizeof buffer);
    const KivaSessionReceive exchange = session.exchangeLine(line, buffer, kWireFrameCapacity, 1);
    switch (exchange.status) {
        case KivaSessionStatus::ok:
            break;
        case KivaSessionStatus::closed:
            error = kWireNotConnected;
            return false;
        case KivaSessionStatus::sendFailed:
            error = texts.sendFailed;
            return false;
        case KivaSessionStatus::receiveFailed:
            error = texts.emptyResponse;
            return false;
        // The session held the line back, so the caller gets the leaving text instead of a
        // transport error.
        case KivaSessionStatus::held:
            error = leavingGameText();
            return false;
    }
    // A reply is its text and CR LF: anything shorter is no reply.
    if (exchange.bytes <= 2) {
        error = texts.emptyResponse;
        return false;
    }
    // Drops the CR LF, then cuts at the first zero byte: 6 received bytes give at most 4
    // characters of text.
    const std::size_t n = static_cast<std::size_t>(exchange.bytes - 2);
    replyText.assign(buffer, strnlen(buffer, n));
    return true;
}

// For example, code "D" and value 3 give "D3" followed by CR LF.
std::string digitLine(const char* code, int value) {
    std::string line(code);
    line += std::to_string(value);
    line += "\r\n";
    return line;
}

// A digit command from 0 to `highest`: the connection and the digit are
// checked before the line goes out. False with `error` set on any failure.
bool exchangeDigitLine(KivaGameSession& session, const char* code, int value, int highest, const char* invalidValue,
                       const OwnExchangeTexts& texts, std::string& error, std::string& replyText) {
    if (!session.isOpen()) {
        error = kWireNotConnected;
        return false;
    }
    // The unsigned comparison covers both ends of the range: -1 becomes 4294967295 and is refused
    // like 8 is for a highest of 7.
    if (static_cast<unsigned>(value) > static_cast<unsigned>(highest)) {
        error = invalidValue;
        return false;
    }
    return ownExchange(session, digitLine(code, value), texts, error, replyText);
}

}  // namespace

// `reply` is filled before the refusal check, so the caller has the text for a refused step too.
KivaMoveReply requestMoveStep(KivaGameSession& session, int direction) {
    KivaMoveReply result;
    if (!exchangeDigitLine(session, "D", direction, 7, "Invalid move direction",
                           {"Send move failed", "Empty move response"}, result.error, result.reply))
        return result;
    if (!hasRejectMarker(result.reply)) {
        result.ok = true;
        return result;
    }
    // The character at index 4 picks the reason. A shorter refusal counts as '0' and ends in the
    // default case.
    const char selector = result.reply.size() > 4 ? result.reply[4] : '0';
    switch (selector) {
        case '1':
            result.error = "Too heavy to move";
            break;
        case '2':
            result.error = "Cannot move there";
            break;
        case '3':
            result.error = "Paralyzed";
            break;
        default:
            // With an unlisted selector the server's own text from index 4 on becomes the error;
            // substr is reached only when that index exists.
            result.error = result.reply.size() < 5 ? std::string("Move rejected") : result.reply.substr(4);
            break;
    }
    return result;
}

KivaCommandAck requestStopPhase(KivaGameSession& session, int phase) {
    KivaCommandAck result;
    std::string reply;
    if (!exchangeDigitLine(session, "SP", phase, 9, "Invalid stop phase", {"Send SP failed", "Empty SP response"},
                           result.error, reply))
        return result;
    if (hasRejectMarker(reply)) {
        // The length test keeps substr from throwing on a short refusal.
        result.error = reply.size() < 5 ? std::string("SP rejected") : reply.substr(4);
        return result;
    }
    result.ok = true;
    return result;
}

KivaCommandAck requestTurn(KivaGameSession& session, int direction) {
    KivaCommandAck result;
    std::string reply;
    if (!exchangeDigitLine(session, "TR", direction, 7, "Invalid turn direction",
                           {"Send TR failed", "Empty TR response"}, result.error, reply))
        return result;
    // A refused turn gets one fixed text; whatever the server wrote is dropped.
    if (hasRejectMarker(reply)) {
        result.error = "Turn rejected";
        return result;
    }
    result.ok = true;
    return result;
}

namespace {

// The empty check comes before the connection check, so an empty body reports its own message even
// on a closed session. `text` needs no terminating zero, as `length` bounds it.
KivaWireReply sendOnly(KivaGameSession& session, const char* code, const char* text, std::size_t length,
                       const char* emptyMessage) {
    KivaWireReply result;
    if (text == nullptr || length == 0) {
        result.error = emptyMessage;
        return result;
    }
    if (!session.isOpen()) {
        result.error = kWireNotConnected;
        return result;
    }
    std::string line(code);
    // Line breaks inside the text are left out, since one would end the command early and start a
    // second line.
    for (char c : std::string_view(text, length))
        if (c != '\r' && c != '\n') line.push_back(c);
    line += "\r\n";
    switch (session.sendLineLocked(line)) {
        case KivaSessionStatus::ok:
            break;
        case KivaSessionStatus::closed:
            result.error = kWireNotConnected;
            return result;
        case KivaSessionStatus::sendFailed:
        case KivaSessionStatus::receiveFailed:
            result.error = kWireSendFailed;
            return result;
        case KivaSessionStatus::held:
            result.error = leavingGameText();
            return result;
    }
    // Here `ok` means only that the session reported the line as sent; the server may still refuse
    // it.
    result.ok = true;
    return result;
}

}  // namespace

KivaWireReply sendAutoActionCommand(KivaGameSession& session, const char* body, std::size_t length) {
    return sendOnly(session, "AU", body, length, "Empty auto-action body");
}

KivaWireReply sendAutolootCommand(KivaGameSession& session, const char* suffix, std::size_t length) {
    return sendOnly(session, "AL", suffix, length, "Empty autoloot suffix");
}

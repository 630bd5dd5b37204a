#pragma once
// One request to the game server: a line out, one frame back, under the
// session's lock. Also the records every request fills and the test that
// tells an accepted reply from a rejection.

#include <cstddef>
#include <string>
#include <string_view>

class KivaGameSession;

struct KivaWireReply {
    bool ok = false;
    bool rejected = false;
    std::string error;  // transport failure or rejection message
    std::string reply;  // reply text without its trailing CR and LF
    int bytes = 0;      // plain length of the received frame
    std::string hex;    // first 256 received bytes as hexadecimal
};

// The world reply split into its event part (`head`) and snapshot (`tail`).
struct KivaVrReply : KivaWireReply {
    int headLength = 0;
    int secondNumber = 0;
    std::string head;
    std::string tail;
};

// Transport failure texts.
inline constexpr const char* kWireNotConnected = "Not connected";
inline constexpr const char* kWireSendFailed = "Send failed";
inline constexpr const char* kWireEmptyResponse = "Empty response";

// Why a request was not sent while the character is on his way out, in the
// interface's language.
std::string leavingGameText();

// The server's rejection marker counts only where the server puts its status:
// at the very start of a reply. Event lists and chat text inside a reply may
// hold any characters a player typed.
bool hasRejectMarker(std::string_view text);

// Sends `line` (CR LF appended unless it already ends with it) and reads the
// one reply. A failed or short send, and a missing, empty or undecodable
// reply, close the connection. `timeoutMs` below 0 waits the session's reply
// time-out.
void sendCommandAwaitReply(KivaGameSession& session, KivaWireReply& outReply, std::string line, int timeoutMs = -1);

std::string hexDump(const unsigned char* bytes, int length, int maxBytes);

// Sets ok / rejected / error from the reply text; true for a rejection.
bool classifyRejectReply(KivaWireReply& reply);

// A received frame as text; a null pointer reads as empty.
inline std::string_view wireText(const char* text, std::size_t length) {
    return text ? std::string_view(text, length) : std::string_view();
}

// False for the transport failure texts, a reply that begins with "-ERR"
// and a request refused locally (no reply arrived).
bool isReplyAccepted(const KivaWireReply& reply);

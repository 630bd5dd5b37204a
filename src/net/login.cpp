/*
 * Opens a game connection and logs a character in, step by step: version line, version byte,
 * session key, three credential lines, then the reply with the starting position. The order is
 * fixed, since the lines can only be framed once the key has been stored. Each failure after the
 * connect closes the connection and returns an error text; an empty string means success and
 * leaves the session open for requests.
 */
#include "net/login.hpp"

#include "base/lenient_int.hpp"
#include "base/text_util.hpp"
#include "net/framing.hpp"
#include "net/net_services.hpp"
#include "platform/ascii_text.hpp"
#include "platform/code_pages.hpp"

#include <cerrno>
#include <climits>
#include <cstring>

// Takes one number off the front: "12:34:5" gives 12 and leaves "34:5". Without a colon the whole
// rest is read and the cursor becomes empty, which is how the caller sees that no fields remain.
int takeColonInt(std::string_view& cursor) {
    const std::size_t colon = cursor.find(':');
    if (colon == std::string_view::npos) {
        const int value = lenientInt(cursor);
        cursor = std::string_view();
        return value;
    }
    const int value = lenientInt(cursor.substr(0, colon));
    cursor.remove_prefix(colon + 1);
    return value;
}

std::string KivaGameSession::connectAndLogin(const std::string& host, int port, const std::string& characterName,
                                             const std::string& password, KivaLoginFields& outFields,
                                             unsigned connectTimeoutMs) {
    // Closed first, so a failed connect leaves no earlier connection in use.
    closeConnection();
    const std::string portText = std::to_string(port);

    TcpSocket fd = kInvalidTcpSocket;
    switch (tcpConnect(host, port, connectTimeoutMs, fd)) {
        case TcpConnectStatus::ResolveFailed:
            netLog("[login] FAIL: getaddrinfo host=" + host + " port=" + portText);
            return "ERROR: Can't resolve remote host ip";
        case TcpConnectStatus::ConnectFailed:
            if (connectTimeoutMs > 0)
                netLog("[login] FAIL: TCP connect (timeout " + std::to_string(connectTimeoutMs) + "ms) to " + host +
                       ":" + portText);
            else
                netLog("[login] FAIL: TCP connect to " + host + ":" + portText);
            return "ERROR: Can't connect to remote host";
        case TcpConnectStatus::Connected:
            break;
    }
    // The send needs a real limit, so a zero or negative reply time-out falls back to the default
    // here.
    tcpSetSendTimeout(fd, replyTimeoutMs > 0 ? replyTimeoutMs : kReplyTimeoutMs);
    // The key stays 0 until the handshake delivers one. From here on the session owns the socket,
    // so failures go through closeConnection.
    adoptConnection(fd, 0);
    netLog("[login] TCP connected host=" + host + " port=" + portText + " character=\"" + characterName + "\"");

    auto fail = [this](const std::string& logLine, const char* text) {
        netLog(logLine);
        closeConnection();
        return std::string(text);
    };

    char buffer[kWireFrameCapacity];
    std::memset(buffer, 0, sizeof buffer);
    // Read raw, because the version line comes without a length prefix or compression.
    const int versionBytes = recvFrameLocked(buffer, kWireFrameCapacity, false).bytes;
    if (versionBytes <= 2)
        return fail("[login] FAIL: version line empty or too short",
                    "ERROR:Server running but not active , maybe your IP banned...");
    // The last two bytes are dropped as the line end: 10 bytes received leave 8 of text. The check
    // above guarantees at least one byte remains.
    const std::string versionText(buffer, static_cast<std::size_t>(versionBytes - 2));
    // 99999999 is the highest version accepted.
    if (static_cast<long long>(lenientInt(versionText)) >= 100000000LL)
        return fail("[login] FAIL: server version too new: " + versionText, "ERROR:Client version too OLD!!");

    netLog("[login] version_ack_send client_exe_version=2");
    const unsigned char versionByte = kClientVersionByte;
    if (sendBytes(&versionByte, 1) != KivaSessionStatus::ok)
        return fail("[login] FAIL: send 1-byte version ack", "ERROR: send version byte failed");

    const int keyBytes = recvFrameTimed(buffer, kWireFrameCapacity).bytes;
    // The key takes four bytes, so anything shorter cannot hold one.
    if (keyBytes <= 3)
        return fail("[login] FAIL: XOR handshake (LZW) too short len=" + std::to_string(keyBytes),
                    "ERROR: XOR handshake failed");
    const auto* key = reinterpret_cast<const unsigned char*>(buffer);
    // Low byte first: 78 56 34 12 in hex gives 0x12345678. The unsigned view keeps bytes above
    // 0x7F from sign-extending into the higher ones.
    const std::uint32_t newKey = static_cast<std::uint32_t>(key[0]) | (static_cast<std::uint32_t>(key[1]) << 8) |
                                 (static_cast<std::uint32_t>(key[2]) << 16) |
                                 (static_cast<std::uint32_t>(key[3]) << 24);
    // Must precede the credential lines, which sendLineLocked encodes with the stored key. If the
    // key is 0, the failure path below closes the connection.
    setSessionKey(newKey);
    if (newKey == 0) {
        netLog("[login] xor_handshake key=0");
        return fail("[login] FAIL: XOR key decoded as 0 (LZW/ed.h constants?)",
                    "ERROR: XOR handshake returned zero key");
    }
    netLog("[login] xor_handshake ok");

    struct Line {
        std::string text;
        const char* logLine;
        const char* error;
    };
    const Line lines[3] = {
        {"Y" + characterName + "\r\n", "[login] FAIL: sendBytes name line WSA=", "ERROR: send name failed"},
        {password + "\r\n", "[login] FAIL: sendBytes password line WSA=", "ERROR: send password failed"},
        {"R\r\n", "[login] FAIL: sendBytes R line WSA=", "ERROR: send locale failed"},
    };
    for (const Line& line : lines) {
        // Reset so that the number logged belongs to this send. It stays 0 when the line was
        // refused before reaching the socket.
        errno = 0;
        // A short send counts as a failure: the server would wait for the rest.
        if (sendLineLocked(line.text) != KivaSessionStatus::ok)
            return fail(line.logLine + std::to_string(errno), line.error);
    }
    netLog("[login] credentials_sent (password not logged)");

    std::memset(buffer, 0, sizeof buffer);
    const int replyBytes = recvFrameTimed(buffer, kWireFrameCapacity).bytes;
    if (replyBytes <= 2)
        return fail("[login] FAIL: login response empty or short len=" + std::to_string(replyBytes),
                    "ERROR: login response failed");
    // Drops the two-byte line end and stops at the first zero byte, so a 20-byte reply yields at
    // most 18 characters.
    const std::string text(buffer, strnlen(buffer, static_cast<std::size_t>(replyBytes - 2)));
    netLog("[login] reply_received len=" + std::to_string(text.size()));

    if (text.starts_with("-ERR")) {
        // "-ERR3" becomes "Login error 3", and a bare "-ERR" counts as code 0. When no digit
        // follows, the rest is the server's own message, converted from code page 1251.
        const char code = text.size() > 4 ? text[4] : '0';
        const std::string message =
            isAsciiDigit(code) ? "Login error " + std::string(1, code) : cp1251ToUtf8(text.data() + 4, text.size() - 4);
        netLog("[login] FAIL: server -ERR code=" + std::string(1, code));
        closeConnection();
        return message;
    }

    // "10:20:3:77:0:0:1" gives tile 10,20 on map 3, player 77, fifth 0 and flag1 true. The cursor
    // only views `text`, which must outlive the parsing.
    std::string_view cursor(text);
    outFields.tileX = takeColonInt(cursor);
    outFields.tileY = takeColonInt(cursor);
    outFields.mapId = takeColonInt(cursor);
    outFields.playerId = takeColonInt(cursor);
    outFields.fifth = takeColonInt(cursor);
    // The sixth number is read only to step past it.
    takeColonInt(cursor);
    // A flag missing from the reply keeps the value the caller put in `outFields`.
    if (!cursor.empty()) outFields.flag1 = takeColonInt(cursor) != 0;
    if (!cursor.empty()) outFields.flag2 = takeColonInt(cursor) != 0;
    if (!cursor.empty()) outFields.flag3 = takeColonInt(cursor) != 0;

    // Rejects a reply whose map and tile are all zero, as text without numbers would give. A tile
    // such as 5,0 passes even with map 0. On rejection `outFields` has already been overwritten.
    if (outFields.mapId > 0 || outFields.tileX != 0 || outFields.tileY != 0) {
        netLog("[login] OK mapId=" + std::to_string(outFields.mapId) + " tile=(" + std::to_string(outFields.tileX) +
               "," + std::to_string(outFields.tileY) + ") playerId=" + std::to_string(outFields.playerId));
        return std::string();
    }
    return fail("[login] FAIL: parseColonLoginFields unexpected payload", "ERROR: unexpected login payload");
}

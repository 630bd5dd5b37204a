/*
 * Runs a scriptable game server on threads of its own: one accepts connections, and each accepted
 * connection gets another that takes it through greeting, key, login and then request and reply. A
 * request is unmasked and checked, recorded, kept back while its code is held, and then answered
 * by the handler, a canned reply or the default. Script, records and open sockets are shared
 * between these threads and the test under one mutex, and one condition variable wakes both held
 * answers and tests waiting for lines. The end of the file has helpers for world replies, logins
 * and socket pairs.
 */
#include "support/wire_peer.hpp"

#include "net/framing.hpp"
#include "net/wire_constants.hpp"
#include "platform/tcp_socket.hpp"
#include "support/loopback_listener.hpp"
#include "support/lzari_encoder.hpp"

#include <algorithm>
#include <chrono>
#include <cstring>

namespace tavri::test {

WirePeer::WirePeer(WirePeerAccount account, int port) : account_(std::move(account)) {
    // When listening fails no thread is started; the destructor's joinable check allows for that.
    if (!tcpListenLoopback(port, listener_, port_)) return;
    thread_ = std::thread([this] { run(); });
}

WirePeer::~WirePeer() {
    {
        // Flag and shutdowns share one lock with run(): a socket is either already in open_ and
        // shut down here, or its accept sees stopping_ and closes it.
        std::lock_guard<std::mutex> guard(mutex_);
        stopping_ = true;
        for (int socket : open_) tcpShutdown(socket);
    }
    changed_.notify_all();  // a held answer goes no further
    tcpShutdown(listener_);
    // The accept thread is joined first because it alone adds to servers_; after that the vector
    // can be walked without the lock. The mutex must be free during the joins, since each serving
    // thread takes it to remove its socket.
    if (thread_.joinable()) thread_.join();
    for (std::thread& t : servers_) t.join();
    tcpClose(listener_);
}

// Packs the first four bytes low byte first: the default 11 22 33 44 (hex) gives 0x44332211. A
// shorter key text fills only the low bytes, and an empty one gives 0.
std::uint32_t WirePeer::sessionKey() const {
    std::uint32_t key = 0;
    for (std::size_t i = 0; i < 4 && i < account_.keyPlain.size(); ++i)
        key |= static_cast<std::uint32_t>(static_cast<unsigned char>(account_.keyPlain[i])) << (8 * i);
    return key;
}

void WirePeer::setReply(const std::string& code, PeerReply reply) {
    std::lock_guard<std::mutex> guard(mutex_);
    replies_[code] = std::move(reply);
}

void WirePeer::setHandler(std::function<bool(const std::string&, PeerReply&)> handler) {
    std::lock_guard<std::mutex> guard(mutex_);
    handler_ = std::move(handler);
}

void WirePeer::setDefaultReply(PeerReply reply) {
    std::lock_guard<std::mutex> guard(mutex_);
    defaultReply_ = std::move(reply);
}

void WirePeer::hold(const std::string& code) {
    std::lock_guard<std::mutex> guard(mutex_);
    held_.insert(code);
}

void WirePeer::release(const std::string& code) {
    {
        std::lock_guard<std::mutex> guard(mutex_);
        held_.erase(code);
    }
    changed_.notify_all();
}

void WirePeer::waitWhileHeld(const std::string& code) {
    std::unique_lock<std::mutex> guard(mutex_);
    // The wait gives up the mutex, so release() and the destructor can get in; stopping_ ends it
    // even for a code still held.
    changed_.wait(guard, [&] { return stopping_ || held_.count(code) == 0; });
}

std::vector<std::string> WirePeer::lines() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return lines_;
}

std::vector<std::string> WirePeer::linesOf(int connection) const {
    std::lock_guard<std::mutex> guard(mutex_);
    const auto it = linesByConnection_.find(connection);
    return it == linesByConnection_.end() ? std::vector<std::string>{} : it->second;
}

std::vector<std::string> WirePeer::loginLines() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return loginLines_;
}

std::vector<std::string> WirePeer::frameErrors() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return frameErrors_;
}

int WirePeer::connections() const {
    std::lock_guard<std::mutex> guard(mutex_);
    return connections_;
}

bool WirePeer::waitForLines(std::size_t count, int timeoutMs) const {
    std::unique_lock<std::mutex> guard(mutex_);
    // Lines that arrived before the call count too, and on a timeout the result is whether the
    // count is reached at that moment.
    return changed_.wait_for(guard, std::chrono::milliseconds(timeoutMs), [&] { return lines_.size() >= count; });
}

void WirePeer::dropConnection() {
    std::lock_guard<std::mutex> guard(mutex_);
    // Only shuts the sockets down; each serving thread then fails its read and closes its own
    // descriptor.
    for (int socket : open_) tcpShutdown(socket);
}

void WirePeer::run() {
    for (;;) {
        int socket = -1;
        // A failed accept ends the thread, which is how shutting down the listener stops it.
        if (!tcpAccept(listener_, -1, socket)) return;
        std::lock_guard<std::mutex> guard(mutex_);
        if (stopping_) {
            tcpClose(socket);
            return;
        }
        open_.push_back(socket);
        const int number = ++connections_;
        servers_.emplace_back([this, socket, number] {
            serve(socket, number);
            std::lock_guard<std::mutex> inner(mutex_);
            // Leaves open_ before the close and under the same lock, so nobody shuts down a
            // descriptor number the system has already given to another socket.
            open_.erase(std::find(open_.begin(), open_.end(), socket));
            tcpClose(socket);
            changed_.notify_all();
        });
    }
}

// Reads one frame and undoes its layers in order: length, mask, address, key, payload, CRC. A
// connection that ends before the length field is complete returns false without an error entry;
// later failures are recorded in frameErrors_.
bool WirePeer::readClientFrame(int socket, std::string& plain) {
    unsigned char header[kSetDxLineHeaderSize];
    if (!tcpRecvExact(socket, header, 2, -1)) return false;
    const int total = header[0] | (header[1] << 8);
    auto fault = [&](const std::string& what) {
        std::lock_guard<std::mutex> guard(mutex_);
        frameErrors_.push_back(what);
        return false;
    };
    // The lower bound keeps the fixed header offsets below inside the buffer and the payload
    // length from going negative.
    if (total < kSetDxLineHeaderSize || total > kWireFrameCapacity + kSetDxLineHeaderSize)
        return fault("bad frame length " + std::to_string(total));
    std::vector<unsigned char> frame(static_cast<std::size_t>(total));
    frame[0] = header[0];
    frame[1] = header[1];
    if (!tcpRecvExact(socket, frame.data() + 2, static_cast<std::size_t>(total - 2), -1))
        return fault("frame cut after its length field");
    // The two length bytes travel unmasked, so unmasking starts at byte 2.
    for (int i = 2; i < total; ++i) frame[static_cast<std::size_t>(i)] ^= kWireMaskByte;
    std::uint8_t address[4];
    tcpLocalIpv4(socket, address);  // loopback: both ends share the address
    if (frame[2] != address[0] || frame[3] != address[1] || frame[6] != address[2] || frame[7] != address[3])
        return fault("address bytes do not match the connection");
    std::uint32_t key = 0;
    for (int i = 0; i < 4; ++i) key |= static_cast<std::uint32_t>(frame[static_cast<std::size_t>(8 + i)]) << (8 * i);
    if (key != sessionKey()) return fault("wrong session key");
    plain.assign(static_cast<std::size_t>(total - kSetDxLineHeaderSize), '\0');
    // The four key bytes repeat over the payload: payload byte 5 is XORed with frame byte 9, the
    // second key byte.
    for (int i = 0; i < total - kSetDxLineHeaderSize; ++i)
        plain[static_cast<std::size_t>(i)] = static_cast<char>(
            frame[static_cast<std::size_t>(kSetDxLineHeaderSize + i)] ^ frame[static_cast<std::size_t>(8 + i % 4)]);
    // The CRC covers the plain text, so it can only be checked after the payload is decoded.
    const std::uint16_t crc = static_cast<std::uint16_t>(frame[4] | (frame[5] << 8));
    if (crc != crc16Arc(reinterpret_cast<const unsigned char*>(plain.data()), plain.size()))
        return fault("CRC mismatch");
    return true;
}

namespace {

// The line's first two characters, or "D" for the move line.
std::string requestCode(const std::string& line) {
    // "D12" gives "D" while "DA1" gives "DA"; without this, moves would get a different code for
    // each first digit.
    return (!line.empty() && line[0] == 'D' && line.size() > 1 && line[1] >= '0' && line[1] <= '9') ? std::string("D")
                                                                                                    : line.substr(0, 2);
}

}  // namespace

PeerReply WirePeer::replyFor(const std::string& line) {
    // Waits before looking up the answer, so a handler or reply set while the code was held is the
    // one used.
    waitWhileHeld(requestCode(line));
    std::function<bool(const std::string&, PeerReply&)> handler;
    {
        std::lock_guard<std::mutex> guard(mutex_);
        handler = handler_;
    }
    PeerReply reply;
    // The handler runs on a copy with the mutex free, so it may call the peer's locking methods.
    // If it returns false, whatever it wrote to reply is dropped.
    if (handler && handler(line, reply)) return reply;
    const std::string code = requestCode(line);
    std::lock_guard<std::mutex> guard(mutex_);
    auto it = replies_.find(code);
    return it != replies_.end() ? it->second : defaultReply_;
}

void WirePeer::send(int socket, const PeerReply& reply) {
    // Sleeps without the mutex, so only this connection is delayed.
    if (reply.delayMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(reply.delayMs));
    std::string bytes;
    switch (reply.kind) {
        case PeerReply::Kind::Text: {
            // Compressing is the peer's slow part; a canned reply is compressed once.
            std::lock_guard<std::mutex> guard(mutex_);
            auto it = frameCache_.find(reply.text);
            // Keyed by the whole text, so codes with equal replies share one frame; entries stay
            // as long as the peer.
            if (it == frameCache_.end()) it = frameCache_.emplace(reply.text, compressedServerFrame(reply.text)).first;
            bytes = it->second;
            break;
        }
        case PeerReply::Kind::Garbage:
            bytes = serverFrame(reply.text);
            break;
        case PeerReply::Kind::Raw:
            bytes = reply.text;
            break;
        case PeerReply::Kind::CutFrame: {
            std::string frame = compressedServerFrame(reply.text.empty() ? "0123456789" : reply.text);
            // Keeps the two length bytes and half of the rest: of a 22-byte frame, 12 bytes go out
            // while the length still announces them all.
            bytes = frame.substr(0, 2 + (frame.size() - 2) / 2);
            break;
        }
        case PeerReply::Kind::OverLong:
            // Low byte first, 01 20 reads as 0x2001, which is 8193; only 64 bytes follow.
            bytes = std::string("\x01\x20", 2) + std::string(64, 'x');
            break;
        case PeerReply::Kind::Silent:
        case PeerReply::Kind::Close:
            break;
    }
    if (!bytes.empty()) tcpSendAll(socket, bytes.data(), bytes.size());
    // These are the same three kinds after which serve() leaves its loop, so both lists must stay
    // in step.
    if (reply.kind == PeerReply::Kind::CutFrame || reply.kind == PeerReply::Kind::OverLong ||
        reply.kind == PeerReply::Kind::Close)
        tcpShutdown(socket);
}

// Takes one connection through the handshake and then its requests. Returning at any point hands
// the socket back to the thread body in run(), which closes it.
void WirePeer::serve(int socket, int connection) {
    if (account_.closeAfterAccept) return;
    waitWhileHeld(kPeerGreeting);
    tcpSendAll(socket, account_.versionLine.data(), account_.versionLine.size());
    unsigned char version = 0;
    if (!tcpRecvExact(socket, &version, 1, -1)) return;
    if (version != kClientVersionByte) {
        std::lock_guard<std::mutex> guard(mutex_);
        frameErrors_.push_back("client version byte " + std::to_string(version));
        return;
    }
    const std::string keyFrame = compressedServerFrame(account_.keyPlain);
    tcpSendAll(socket, keyFrame.data(), keyFrame.size());
    if (sessionKey() == 0 || account_.keyPlain.size() < 4) return;  // the client gives up here

    std::string login[3];
    // All three lines are read and recorded before any is judged, so a wrong name is answered only
    // after the third.
    for (std::string& line : login) {
        if (!readClientFrame(socket, line)) return;
        std::lock_guard<std::mutex> guard(mutex_);
        loginLines_.push_back(line);
    }
    const bool good = login[0] == "Y" + account_.characterName + "\r\n" && login[1] == account_.password + "\r\n" &&
                      login[2] == "R\r\n";
    // The login lines are already recorded here, so a test can see them while the answer is held.
    waitWhileHeld(peerLoginOf(connection));
    const std::string answer = good ? account_.loginReply : std::string("-ERR1\r\n");
    const std::string frame = compressedServerFrame(answer);
    tcpSendAll(socket, frame.data(), frame.size());
    if (!good) return;

    for (;;) {
        std::string line;
        if (!readClientFrame(socket, line)) return;
        {
            std::lock_guard<std::mutex> guard(mutex_);
            // Recorded before the answer is looked up, so waitForLines also sees requests that are
            // held or never answered.
            lines_.push_back(line);
            linesByConnection_[connection].push_back(line);
            changed_.notify_all();
        }
        // The two send-only commands get no answer.
        if (line.rfind("AU", 0) == 0 || line.rfind("AL", 0) == 0) continue;
        const PeerReply reply = replyFor(line);
        send(socket, reply);
        if (reply.kind == PeerReply::Kind::Close || reply.kind == PeerReply::Kind::CutFrame ||
            reply.kind == PeerReply::Kind::OverLong)
            return;
    }
}

// Head "abc" and tail "xy" with second 0 give "3:0:abcxy"; the length counts the head's bytes, not
// characters, and leaves out the tail.
std::string worldReplyText(const std::string& head, const std::string& tail, int second) {
    return std::to_string(head.size()) + ":" + std::to_string(second) + ":" + head + tail;
}

std::vector<std::string> withoutWorldPolls(std::vector<std::string> lines) {
    // Only a line that is exactly the poll goes; a longer one starting with VR stays, and the
    // order is kept.
    std::erase_if(lines, [](const std::string& line) { return line == "VR" || line == "VR\r\n"; });
    return lines;
}

}  // namespace tavri::test

#include "net/game_session.hpp"
#include "net/login.hpp"

namespace tavri::test {

// Name and password come from the account argument, not from the peer, so a peer built with its
// own account needs the same one passed here. The login fields are discarded.
std::string loginToPeer(KivaGameSession& session, const WirePeer& peer, const WirePeerAccount& account) {
    KivaLoginFields fields;
    return session.connectAndLogin("127.0.0.1", peer.port(), account.characterName, account.password, fields, 0);
}

SocketPair::SocketPair() {
    int listener = -1;
    int port = 0;
    if (!tcpListenLoopback(0, listener, port)) return;
    // Connecting before accepting works on one thread because the system completes the connection
    // in the listener's queue. The listener can be closed afterwards, as the accepted socket does
    // not depend on it.
    tcpConnect("127.0.0.1", port, 2000, client);
    tcpAccept(listener, 2000, server);
    tcpClose(listener);
}

SocketPair::~SocketPair() {
    // Closes whatever the members hold by now, so a test that takes a socket over has to reset its
    // member to -1.
    tcpClose(client);
    tcpClose(server);
}

}  // namespace tavri::test

#pragma once
// Blocking TCP sockets over POSIX for the game connection, the account call and
// the loopback test peers. Every wait has a deadline, and sends never raise
// SIGPIPE, so a dead peer shows up as an error value instead of a hang or a
// signal.

#include <cstddef>
#include <cstdint>
#include <string>

using TcpSocket = int;
inline constexpr TcpSocket kInvalidTcpSocket = -1;

enum class TcpConnectStatus { Connected, ResolveFailed, ConnectFailed };

// Resolves `host` (IPv4 stream sockets only) and tries its addresses in order.
// With `timeoutMs` above 0 each connect waits at most that long; 0 waits as
// long as the system does. The connected socket is blocking, has TCP_NODELAY
// set and is returned in `out`.
TcpConnectStatus tcpConnect(const std::string& host, int port, unsigned timeoutMs, TcpSocket& out);

// One send call; returns the bytes taken, 0, or -1 on an error.
long tcpSendSome(TcpSocket socket, const void* data, std::size_t length);

// Sends until everything is out. Returns -1 on an error (a send that times
// out counts as one); when the socket accepts 0 bytes it stops and returns
// the count sent so far.
long tcpSendAll(TcpSocket socket, const void* data, std::size_t length);

// Waits at most `timeoutMs` (negative: no limit) for data, then performs one
// receive. Returns the byte count, 0 when the peer closed, -1 on an error or
// when the time ran out.
long tcpRecvSome(TcpSocket socket, void* buffer, std::size_t capacity, int timeoutMs);

// Receives exactly `length` bytes before `deadlineMs` (a steadyMs value; a
// negative deadline waits without limit). False when the peer closed first,
// on an error or when the time ran out.
bool tcpRecvExact(TcpSocket socket, void* buffer, std::size_t length, std::int64_t deadlineMs);

// The local IPv4 address of a connected socket, in network byte order.
bool tcpLocalIpv4(TcpSocket socket, std::uint8_t out[4]);

// Bounds every single send of the socket, so a peer that stops reading cannot
// block the sender forever.
void tcpSetSendTimeout(TcpSocket socket, int timeoutMs);
void tcpSetNoDelay(TcpSocket socket);

// Ends both directions without releasing the handle: a thread blocked in a
// receive on it returns at once. Safe to call from any thread.
void tcpShutdown(TcpSocket socket);
void tcpClose(TcpSocket socket);

// Milliseconds of a monotonic clock, for deadlines.
std::int64_t steadyMs();

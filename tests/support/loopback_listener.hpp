#pragma once
// The listening side of the loopback test peers, on the client's socket type.

#include "platform/tcp_socket.hpp"

#include <string>

// Binds 127.0.0.1:`port` (0 picks a free port) and returns the bound port in
// `outPort`.
bool tcpListenLoopback(int port, TcpSocket& outListener, int& outPort);
// A loopback port nothing listens on: bound once for a free number, then
// let go (0 when none could be bound).
int refusingLoopbackPort();
// Waits at most `timeoutMs` (negative: no limit) for a connection; the
// accepted socket has TCP_NODELAY set, as the client's own sockets do.
bool tcpAccept(TcpSocket listener, int timeoutMs, TcpSocket& outSocket);
// Reads a request's head, up to and with the blank line that ends it, waiting
// at most `timeoutMs` for each piece; what arrived when the peer closed or
// went quiet first.
std::string readRequestHead(TcpSocket socket, int timeoutMs);

/*
 * Performs one HTTP GET over a fresh TCP connection that another thread can break off. httpGet
 * connects, sends the request and parses everything received so far after each read, until the
 * answer is complete, the service closes, the deadline passes or the answer grows too large.
 * HttpCancel shares the socket with the cancelling thread under a mutex: it is registered after
 * connecting and unregistered before closing.
 */
#include "platform/http_client.hpp"

#include "platform/ascii_text.hpp"
#include "platform/tcp_socket.hpp"
#include "platform/text_trim.hpp"

#include <charconv>
#include <string_view>

namespace {

// Bounds the raw answer, head and chunk framing included, and also the decoded body.
constexpr std::size_t kMaxResponseBytes = 1u << 20;

// Incomplete may still become Complete with more bytes. Broken is an answer that more bytes cannot
// mend, or one the closed connection cut short.
enum class Parse { Incomplete, Complete, Broken };
Parse parseResponse(const std::string& raw, HttpResponse& out, bool closed = false);

// False means cut short or malformed alike; the caller tells them apart only by whether the
// connection has closed. For "5", "hello", "0", each ended by CRLF, the first round appends five
// bytes and the second stops at size zero, without looking at trailers.
bool decodeChunked(std::string_view in, std::string& out) {
    out.clear();
    for (;;) {
        const std::size_t lineEnd = in.find("\r\n");
        if (lineEnd == std::string_view::npos) return false;
        const std::string_view line = in.substr(0, lineEnd);
        // A chunk extension after the semicolon is dropped: "1a;x=1" is read as hexadecimal 1a, 26
        // bytes.
        const std::string_view sizeText = trimmedView(line.substr(0, line.find(';')), kBlanks, kBlanksCr);
        std::size_t size = 0;
        auto [p, ec] = std::from_chars(sizeText.data(), sizeText.data() + sizeText.size(), size, 16);
        if (ec != std::errc() || p != sizeText.data() + sizeText.size()) return false;
        in.remove_prefix(lineEnd + 2);
        if (size == 0) return true;
        // Compared by subtraction: a size near the top of its range must not
        // wrap into one that seems to fit.
        if (size > kMaxResponseBytes - out.size() || in.size() < 2 || size > in.size() - 2) return false;
        // The line end after the data proves that the announced size matched the chunk.
        if (in.substr(size, 2) != "\r\n") return false;
        out.append(in.substr(0, size));
        in.remove_prefix(size + 2);
    }
}

// Unregistered first, so a cancel never reaches a closed handle.
void closeCall(TcpSocket socket, HttpCancel* cancel) {
    if (cancel) cancel->detach();
    tcpClose(socket);
}

}  // namespace

// Only shuts the connection down; httpGet still owns the handle and closes it. The lock is held
// during the shutdown, so detach, and the close that follows it, must wait.
void HttpCancel::cancel() {
    std::lock_guard<std::mutex> lock(mutex_);
    cancelled_ = true;
    if (socket_ != kInvalidTcpSocket) tcpShutdown(socket_);
}

bool HttpCancel::cancelled() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return cancelled_;
}

// Refuses when the cancel came while connecting, when there was no socket to shut down. Flag and
// socket share one lock, so a cancel is either seen here or finds the socket registered.
bool HttpCancel::attach(TcpSocket socket) {
    std::lock_guard<std::mutex> lock(mutex_);
    if (cancelled_) return false;
    socket_ = socket;
    return true;
}

void HttpCancel::detach() {
    std::lock_guard<std::mutex> lock(mutex_);
    socket_ = kInvalidTcpSocket;
}

HttpGetResult httpGet(const std::string& host, int port, const std::string& target, const std::string& userAgent,
                      int timeoutMs, HttpResponse& out, HttpCancel* cancel) {
    out = HttpResponse{};
    // Neither attach nor detach clears the flag, so a cancelled object also refuses later calls.
    if (cancel && cancel->cancelled()) return HttpGetResult::Failed;
    // One deadline for the whole call, set before connecting: with 5000 ms allowed and 1200 spent
    // on connecting and sending, the first read may wait 3800.
    const std::int64_t deadline = steadyMs() + timeoutMs;
    TcpSocket socket = kInvalidTcpSocket;
    // At least 1 ms, since a negative time-out cast to unsigned would become a huge one.
    if (tcpConnect(host, port, static_cast<unsigned>(timeoutMs > 0 ? timeoutMs : 1), socket) !=
        TcpConnectStatus::Connected)
        return HttpGetResult::ConnectFailed;
    if (cancel && !cancel->attach(socket)) {
        tcpClose(socket);
        return HttpGetResult::Failed;
    }
    tcpSetSendTimeout(socket, timeoutMs);

    const std::string request = "GET " + target + " HTTP/1.1\r\nHost: " + host + "\r\nUser-Agent: " + userAgent +
                                "\r\nConnection: close\r\n\r\n";
    if (tcpSendAll(socket, request.data(), request.size()) != static_cast<long>(request.size())) {
        closeCall(socket, cancel);
        return HttpGetResult::Failed;
    }
    std::string raw;
    char buffer[4096];
    bool complete = false;
    for (;;) {
        // Worked out anew each round, so a service that trickles bytes cannot stretch the call.
        const std::int64_t left = deadline - steadyMs();
        if (left <= 0) {
            closeCall(socket, cancel);
            return HttpGetResult::Failed;
        }
        const long n = tcpRecvSome(socket, buffer, sizeof buffer, static_cast<int>(left));
        if (n < 0) {
            closeCall(socket, cancel);
            return HttpGetResult::Failed;
        }
        // The service ended its side: whether that completes the answer is decided by the last
        // parse below, with `closed` set.
        if (n == 0) break;
        raw.append(buffer, static_cast<std::size_t>(n));
        // Checked after appending, so `raw` exceeds the limit by at most one buffer.
        if (raw.size() > kMaxResponseBytes) {
            closeCall(socket, cancel);
            return HttpGetResult::Failed;
        }
        // A service that keeps the connection open after a complete answer
        // must not make the call wait for its time-out.
        if (parseResponse(raw, out) == Parse::Complete) {
            complete = true;
            break;
        }
    }
    closeCall(socket, cancel);
    if (complete) return HttpGetResult::Ok;
    // Closed by the service: what arrived must be a whole answer.
    return parseResponse(raw, out, true) == Parse::Complete ? HttpGetResult::Ok : HttpGetResult::Failed;
}

namespace {

Parse parseResponse(const std::string& raw, HttpResponse& out, bool closed) {
    // Each attempt starts from an empty response, so nothing of an earlier, partial parse remains.
    out = HttpResponse{};
    const std::size_t headEnd = raw.find("\r\n\r\n");
    if (headEnd == std::string::npos) return closed ? Parse::Broken : Parse::Incomplete;
    std::string_view head(raw.data(), headEnd);
    const std::string_view body(raw.data() + headEnd + 4, raw.size() - headEnd - 4);
    const std::size_t statusEnd = head.find("\r\n");
    const std::string_view statusLine = head.substr(0, statusEnd);
    if (statusLine.substr(0, 5) != "HTTP/") return Parse::Broken;
    const std::size_t space = statusLine.find(' ');
    if (space == std::string_view::npos) return Parse::Broken;
    // "HTTP/1.1 200 OK" gives "200"; all the characters taken must be digits, so "20 " is broken.
    const std::string_view code = statusLine.substr(space + 1, 3);
    int status = 0;
    auto [cp, cec] = std::from_chars(code.data(), code.data() + code.size(), status);
    if (cec != std::errc() || cp != code.data() + code.size() || status < 100) return Parse::Broken;

    bool chunked = false;
    bool hasLength = false;
    std::size_t contentLength = 0;
    std::string_view headers = statusEnd == std::string_view::npos ? std::string_view() : head.substr(statusEnd + 2);
    while (!headers.empty()) {
        const std::size_t lineEnd = headers.find("\r\n");
        const std::string_view line = headers.substr(0, lineEnd);
        headers = lineEnd == std::string_view::npos ? std::string_view() : headers.substr(lineEnd + 2);
        const std::size_t colon = line.find(':');
        // A line without a colon is skipped, not treated as an error.
        if (colon == std::string_view::npos) continue;
        const std::string_view name = trimmedView(line.substr(0, colon), kBlanks, kBlanksCr);
        const std::string_view value = trimmedView(line.substr(colon + 1), kBlanks, kBlanksCr);
        if (equalsIgnoringAsciiCase(name, "Transfer-Encoding") && value.find("chunked") != std::string_view::npos)
            chunked = true;
        if (equalsIgnoringAsciiCase(name, "Content-Length")) {
            auto [p, ec] = std::from_chars(value.data(), value.data() + value.size(), contentLength);
            // The whole value must be a number: "12a" breaks the answer instead of counting as 12.
            if (ec != std::errc() || p != value.data() + value.size()) return Parse::Broken;
            hasLength = true;
        }
    }
    // Set before the body is checked, so a failed call can leave a status in `out`; callers must
    // go by the result.
    out.status = status;
    // Chunked framing takes precedence over a Content-Length sent with it, as HTTP demands.
    if (chunked) {
        if (!decodeChunked(body, out.body)) return closed ? Parse::Broken : Parse::Incomplete;
    } else if (hasLength) {
        // A body cut short of its announced length is a failed transfer.
        if (body.size() < contentLength) return closed ? Parse::Broken : Parse::Incomplete;
        // Bytes beyond the announced length are dropped.
        out.body.assign(body.substr(0, contentLength));
    } else {
        // Without a length only the end of the connection ends the body.
        if (!closed) return Parse::Incomplete;
        out.body.assign(body);
    }
    return Parse::Complete;
}

}  // namespace

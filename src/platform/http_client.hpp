#pragma once
// A small HTTP/1.1 GET over the project's own sockets, for the account call.
// Every step has a deadline (a stalled service cannot hang the caller) and
// replies are size-capped.

#include <string>

struct HttpResponse {
    int status = 0;
    std::string body;
};

enum class HttpGetResult {
    Ok,             // a complete response arrived (any status)
    ConnectFailed,  // the host did not resolve or did not accept
    Failed,         // sending, receiving, time-out, or a broken response
};

// `target` is the path with its query, already percent-encoded.
HttpGetResult httpGet(const std::string& host, int port, const std::string& target, const std::string& userAgent,
                      int timeoutMs, HttpResponse& out);

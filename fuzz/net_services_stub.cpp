// The application services the connection code calls, reduced to defaults so
// the fuzzers need none of the application base.
#include "net/net_services.hpp"

std::string netText(const char* key, const char* defaultText) {
    (void)key;
    return defaultText ? defaultText : "";
}

void netLog(std::string_view message) { (void)message; }

std::string netAccountHost() { return "127.0.0.1"; }

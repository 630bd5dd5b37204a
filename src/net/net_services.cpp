#include "net/net_services.hpp"

// Minimal until the application base (localisation, start-up log, settings)
// is built: defaults only, nothing logged.
std::string netText(const char* key, const char* defaultText) {
    (void)key;
    return defaultText ? std::string(defaultText) : std::string();
}

void netLog(std::string_view message) {
    (void)message;
}

std::string netAccountHost() {
    return "127.0.0.1";
}

/*
 * Thin forwarders to the base functions; netText turns a null key or default into an empty string
 * first.
 */
#include "net/net_services.hpp"

#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"

std::string netText(const char* key, const char* defaultText) {
    return tr(key ? key : "", defaultText ? defaultText : "");
}

void netLog(std::string_view message) { writeStartupLog(message); }

std::string netAccountHost() { return getAccountHost(); }

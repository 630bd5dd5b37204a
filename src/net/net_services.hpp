#pragma once
// The few services of the application layer that the connection code calls:
// localised texts, the start-up log and the account host setting. Kept in one
// place so the connection code never depends on how they are provided.

#include <string>
#include <string_view>

// The shown text for a localisation key, copied.
std::string netText(const char* key, const char* defaultText);

// One line in the start-up log (written only when start-up logging is on).
// Never pass a password or a URL that carries one.
void netLog(std::string_view message);

// The host name of the account web service.
std::string netAccountHost();

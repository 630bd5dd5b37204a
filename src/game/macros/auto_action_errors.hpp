#pragma once
// The status text of an automatic fishing or mining error the server sent.

#include <string>
#include <string_view>

struct KivaAutoActionState;
struct KivaEventRegistry;

// Body: 'F' or 'M', a digit, ':' and an error code; the text may be empty,
// and the error may switch the automatic mode off.
std::string autoActionErrorText(KivaAutoActionState& state, std::string_view body);

// Code 51: the error's text on the status feed.
void registerAutoActionErrorEvents(KivaEventRegistry& events);

#pragma once
// Server event 51: the auto actions' start and stop answers.

#include <string>
#include <string_view>

struct KivaAutoActionState;
struct KivaEventRegistry;

// Body: 'F' or 'M', '1' for a start (else a stop), ':' and a decimal code.
// The running flags follow it; the result is the text to show, empty for
// none. A body that does not parse changes nothing.
std::string autoActionErrorText(KivaAutoActionState& state, std::string_view body);

// Code 51: a stop's text goes on the status feed.
void registerAutoActionErrorEvents(KivaEventRegistry& events);

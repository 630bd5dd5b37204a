#pragma once
// The connection code reports its failures in English, in its records, its
// return values and the start-up log ("Not connected", "HTTP request
// failed", ...), and compares them so. What the player is shown for them
// comes from the language files, in Russian where they lack it (a refused
// step or turn: in the English it is reported in).

#include <string>
#include <string_view>

// The shown text of a failure text of the requests, the account service call
// or the game server login, in the interface's language; any other text (the
// server's own words, a refusal already in the interface's language) as it is.
std::string shownFailureText(std::string_view error);

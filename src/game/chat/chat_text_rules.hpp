#pragma once
// What chat text may hold: Latin letters and digits, the Russian alphabet,
// the blank and 25 signs. Every line is cleaned to that set before it is
// sent, stored as a macro or pasted, and its prefix decides its route.

#include <string>
#include <string_view>

bool isChatCharAllowed(char32_t c);
// TAB, LF, CR and characters outside the set become a blank.
char32_t sanitizeChatChar(char32_t c);
// One line of the chat set: runs of blanks become one, none at either end.
std::string sanitizeChatText(std::string_view text);
// As above; with `keepLineBreaks` line breaks (CR read as LF) stay.
std::string sanitizeChatTextMultiline(std::string_view text, bool keepLineBreaks);

// '*Name* text': a star first and another at least two bytes on.
bool isPrivateChatLine(std::string_view text);
// '/g' or '/G' after leading blanks and tabs.
bool isGuildChatPrefix(std::string_view text);
// '/t' or '/T' after leading blanks and tabs.
bool isTeamChatPrefix(std::string_view text);

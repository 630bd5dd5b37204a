#pragma once
// Small parsers shared by many replies: colon-separated numbers, the item-use
// reply, "Ok##" number lists, the world reply's split and the event list.
// All are pure, never throw, and saturate nothing: a number out of the int
// range is a failure.

#include "net/wire_reply.hpp"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaServerEvent {
    std::string code;  // first two characters of the event
    std::string body;  // the rest
};

struct KivaOkListReply {
    int status = 0;  // 0 no usable reply, 1 rejected, 2 an "Ok##" list
    std::string text;
    std::vector<int> values;
};

struct KivaUseItemReply {
    int status = 0;  // 0 nothing, 1 rejected, 2 rejected with a number, 3 "$" result
    int errorNumber = 0;
    int first = 0;
    int second = 0;
    int third = 0;
    bool hasThird = false;
};

// Reads the number before the next ":" and moves past that ":".
bool nextIntToken(std::string_view& cursor, int& out);

bool parseColonInts(const char* text, std::size_t length, int& first, int& second, int& third, bool& hasThird);
bool parseIntPairReply(const char* text, std::size_t length, int& first, int& second, int& third, bool& hasThird);
KivaOkListReply parseOkListReply(const char* text, std::size_t length);
KivaUseItemReply parseUseItemReply(const char* text, std::size_t length);
bool parseVrReply(const char* text, std::size_t length, KivaVrReply& outVrReply);
std::vector<KivaServerEvent> parseServerEvents(const char* text, std::size_t length);
void forEachServerEvent(const char* text, std::size_t length,
                        const std::function<void(const KivaServerEvent&)>& handler);
bool parseIntPairOptThird(const char* text, std::size_t length, int& first, int& second, int& third);
bool parseIntTriple(const char* text, std::size_t length, int& first, int& second, int& third);

// A decimal number at the start of `text` (optional "-", then digits; later
// characters ignored). False when no digit starts it or it leaves the int
// range.
bool leadingInt(std::string_view text, int& out);

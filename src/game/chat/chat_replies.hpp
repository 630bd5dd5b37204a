#pragma once
// The outcome of a chat send read from the server's reply, and the
// splitting of chat lines and event bodies: recipients, prefixes, speakers.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KivaWireReply;

struct KivaChatSendResult {
    bool ok = false;              // accepted, or nothing needed sending
    bool rejected = false;        // the server refused
    bool transportError = false;  // no answer arrived
    bool localError = false;      // a slash command did not parse; `message` says why
    std::string message;
    std::int32_t spellError = 0;  // 0 for none
    bool teleport = false;        // the spell moved the player
    std::int32_t teleportTileX = 0;
    std::int32_t teleportTileY = 0;
    std::int32_t teleportMapId = 0;
    bool teleportHasMap = false;
};

// A refusal is the reply's status only: "-ERR" inside chat text is not one.
KivaChatSendResult parseWireReply(const KivaWireReply& reply);
// As above, and "OK<code>" brings a spell error, "OK<x>:<y>:[map]" a teleport.
KivaChatSendResult parseAreaChatReply(const KivaWireReply& reply);

// "<id>:<text>" with an id of 1..2^31-1 and a text left after its leading
// blanks and line ends; false, 0 and empty otherwise.
bool parseSpeakerLine(std::string_view body, std::int32_t& speakerId, std::string& text);

// '*Ann**Bob* hi' gives Ann and Bob, and ' hi' as the message.
std::vector<std::string> parsePrivateRecipients(std::string_view text, std::string& message);
// The text without its "/g" (or "/t") prefix and the blanks around it.
std::string stripGuildChatPrefix(std::string_view text);
std::string stripTeamChatPrefix(std::string_view text);

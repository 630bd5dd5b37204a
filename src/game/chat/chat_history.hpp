#pragma once
// The chat histories: every line received or sent, by channel, and the
// tabs that filter them.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct KivaChatState;

// A channel, and a chat tab: 0 global shout (tab: all), 1 area (tab:
// global), 2 guild, 3 team, 4 private, 5 battle.
using KivaChatTab = std::uint8_t;

inline constexpr std::size_t kChatHistoryCap = 400;
// The characters (UTF-8 sequences) a player can type in one line.
inline constexpr std::size_t kChatComposerLimit = 180;
// A stored line keeps a typed line whole with room for what the server puts
// in front of it (speaker, channel label); a longer line is cut there.
inline constexpr std::size_t kChatLineCharLimit = kChatComposerLimit + 64;

struct KivaChatHistoryEntry {
    std::uint64_t serial = 0;  // names the entry to the views that laid it out
    KivaChatTab channel = 0;
    std::string text;               // time stamp, then the message
    bool ownPrivate = false;        // echo of a private line the player sent
    bool showInPrivateTab = false;  // echo of a general line sent from the private tab
};

// The first `characters` characters (UTF-8 sequences, counted as the
// composer counts them) of a text, cut between sequences.
std::string_view chatTextPrefix(std::string_view text, std::size_t characters);

// The adders keep the first kChatLineCharLimit characters of a text (cut
// between UTF-8 sequences), after the time stamp.
void addChatMessage(KivaChatState& state, KivaChatTab channel, std::string_view text);
void addBattleChatMessage(KivaChatState& state, std::string_view text);
void addOwnAreaChatEcho(KivaChatState& state, std::string_view text);
void addOwnPrivateChatEcho(KivaChatState& state, std::string_view text);

// Local wall-clock time as "HH:MM ".
std::string chatTimeStamp();
std::string_view chatTabKey(KivaChatTab tab);
std::string chatTabCaption(KivaChatTab tab);
bool chatTabShowsChannel(KivaChatTab channel, KivaChatTab tab);
// Removes the lines the tab shows.
void clearChatTab(KivaChatState& state, KivaChatTab tab);

// The speaker of a stored line, or empty.
std::string speakerNameOfChatLine(std::string_view line);
std::string speakerNameOfBracketLine(std::string_view text);
// Adds the distinct speakers of both histories to `names`, then sorts it.
void collectRecentChatNames(const KivaChatState& state, std::vector<std::string>& names);

// "chat_macro_f" and slot + 1: the settings key of F1..F12's macro.
std::string chatMacroKey(std::int32_t slot);
// The slot whose key that is (0 for "chat_macro_f1", up to 98), or -1.
int chatMacroSlotOfSetting(std::string_view key);

/*
 * Keeps chat lines in two capped queues, battle lines in one and all other channels in the other,
 * and works out which tab shows a line and who spoke it. The adders fill in an entry's flags and
 * hand it to appendEntry, which numbers, stamps and cuts it. Adding or clearing raises
 * state.revision, by which line caches can tell that they are stale. Speakers are not stored but
 * parsed back out of the text, so the stamp's form and speakerNameOfChatLine must change together.
 */
#include "game/chat/chat_history.hpp"

#include "base/localisation.hpp"
#include "game/chat/chat_state.hpp"
#include "platform/ascii_text.hpp"
#include "platform/text_trim.hpp"
#include "platform/utf8_lead.hpp"

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

struct KivaChatTabInfo {
    std::string_view key;
    std::string_view captionKey;
    std::string_view caption;
};

// Indexed by tab number, so the order must follow the channel numbers, and kTabCount, which bounds
// the lookups, must equal the number of rows.
constexpr KivaChatTabInfo kTabs[] = {
    {"all", "game.chat.tab.all", "all"},
    {"global", "game.chat.tab.global", "global"},
    {"guild", "game.chat.tab.guild", "guild"},
    {"team", "game.chat.tab.team", "team"},
    {"private", "game.chat.tab.private", "private"},
    {"battle", "game.chat.tab.battle", "battle"},
};
constexpr KivaChatTab kTabCount = 6;
constexpr KivaChatTab kBattle = 5;
constexpr std::string_view kChatMacroKeyPrefix = "chat_macro_f";

// Both queues draw serials from state.lastSerial, so a serial names one entry across the two. An
// empty text uses up no serial and leaves the revision alone.
void appendEntry(KivaChatState& state, std::deque<KivaChatHistoryEntry>& queue, KivaChatHistoryEntry entry,
                 std::string_view text) {
    if (text.empty()) return;
    entry.serial = ++state.lastSerial;
    entry.text = chatTimeStamp();
    // The limit of 180 + 64 = 244 characters covers the message alone; the stamp comes on top.
    entry.text.append(chatTextPrefix(text, kChatLineCharLimit));
    queue.push_back(std::move(entry));
    while (queue.size() > kChatHistoryCap) queue.pop_front();
    ++state.revision;
}

void addSpeakersOf(const std::deque<KivaChatHistoryEntry>& queue, std::vector<std::string>& names) {
    for (const KivaChatHistoryEntry& entry : queue) {
        std::string name = speakerNameOfChatLine(entry.text);
        if (!name.empty() && std::find(names.begin(), names.end(), name) == names.end())
            names.push_back(std::move(name));
    }
}

}  // namespace

// A broken lead byte can step into the next sequence; the cut then goes
// back to that sequence's lead, never splitting a character.
std::string_view chatTextPrefix(std::string_view text, std::size_t characters) {
    std::size_t end = 0;
    for (std::size_t count = 0; count < characters && end < text.size(); ++count)
        end += utf8LeadLength(static_cast<unsigned char>(text[end]));
    if (end >= text.size()) return text;
    // Example: the bytes E2 41 D0 96 cut to one character. E2 announces three bytes, so end is 3,
    // between D0 and 96; D0 needs two bytes but only one lies before the cut, so end goes back to
    // 2. Three steps back are enough, as a UTF-8 sequence has at most three bytes after its lead.
    for (std::size_t back = 1; back <= 3 && back <= end; ++back) {
        const auto c = static_cast<unsigned char>(text[end - back]);
        if ((c & 0xC0) == 0x80) continue;
        if (c >= 0xC0 && utf8LeadLength(c) > back) end -= back;
        break;
    }
    return text.substr(0, end);
}

void addChatMessage(KivaChatState& state, KivaChatTab channel, std::string_view text) {
    KivaChatHistoryEntry entry;
    entry.channel = channel;
    appendEntry(state, state.history, std::move(entry), text);
}

// Battle lines have a queue and a cap of their own, so a long fight cannot push out what players
// said.
void addBattleChatMessage(KivaChatState& state, std::string_view text) {
    KivaChatHistoryEntry entry;
    entry.channel = kBattle;
    appendEntry(state, state.battleHistory, std::move(entry), text);
}

// The flag is separate from the channel: chatTabShowsChannel knows only the channel, so whoever
// fills the private tab must look at showInPrivateTab as well.
void addOwnAreaChatEcho(KivaChatState& state, std::string_view text) {
    KivaChatHistoryEntry entry;
    entry.channel = 1;
    entry.showInPrivateTab = true;
    appendEntry(state, state.history, std::move(entry), text);
}

void addOwnPrivateChatEcho(KivaChatState& state, std::string_view text) {
    KivaChatHistoryEntry entry;
    entry.channel = 4;
    entry.ownPrivate = true;
    appendEntry(state, state.history, std::move(entry), text);
}

// Both numbers are padded to two digits, as in "09:05 ", which gives the six characters that
// speakerNameOfChatLine strips.
std::string chatTimeStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%02d:%02d ", local.tm_hour, local.tm_min);
    return buffer;
}

std::string_view chatTabKey(KivaChatTab tab) { return tab < kTabCount ? kTabs[tab].key : "?"; }

std::string chatTabCaption(KivaChatTab tab) {
    if (tab >= kTabCount) return "?";
    return tr(kTabs[tab].captionKey, kTabs[tab].caption);
}

bool chatTabShowsChannel(KivaChatTab channel, KivaChatTab tab) {
    if (tab == 0 || tab == 1) return channel != kBattle;
    if (tab < kTabCount) return channel == tab;
    return false;
}

// Tabs 0 and 1 show every general channel, so clearing either also drops guild, team and private
// lines. Clearing the private tab takes the flagged area echoes along, and they vanish from tabs 0
// and 1 too. lastSerial is not reset, so later entries never reuse a removed serial.
void clearChatTab(KivaChatState& state, KivaChatTab tab) {
    if (tab == 0 || tab == 1) {
        state.history.clear();
    } else if (tab == kBattle) {
        state.battleHistory.clear();
    } else if (tab < kTabCount) {
        std::erase_if(state.history, [tab](const KivaChatHistoryEntry& e) {
            return e.channel == tab || (tab == 4 && e.showInPrivateTab);
        });
    }
    ++state.revision;
}

// Tries the line forms in turn after dropping the stamp: "12:34 Anna - hi" and "*Anna* waves" both
// give "Anna", and a leading '[' goes to speakerNameOfBracketLine. In the plain form the first
// dash ends the name.
std::string speakerNameOfChatLine(std::string_view line) {
    if (line.size() >= 6 && isAsciiDigit(line[0]) && isAsciiDigit(line[1]) && line[2] == ':' && isAsciiDigit(line[3]) &&
        isAsciiDigit(line[4]) && line[5] == ' ')
        line.remove_prefix(6);
    line = trimmedView(line, kBlanks, {});
    if (line.empty()) return {};
    if (line.front() == '[') return speakerNameOfBracketLine(line);
    if (line.front() == '*') {
        const std::size_t close = line.find('*', 1);
        return close == std::string_view::npos || close < 2 ? std::string() : std::string(line.substr(1, close - 1));
    }
    const std::size_t dash = line.find('-');
    if (dash == std::string_view::npos || dash == 0) return {};
    return std::string(trimmedView(line.substr(0, dash), {}, kBlanks));
}

std::string speakerNameOfBracketLine(std::string_view text) {
    if (text.empty() || text.front() != '[') return {};
    // The search starts at 2 so that the label holds at least one character.
    const std::size_t close = text.find(']', 2);
    if (close == std::string_view::npos) return {};
    const std::string_view label = trimmedView(text.substr(1, close - 1), kBlanks);
    const std::string_view rest = trimmedView(text.substr(close + 1), kBlanks, {});
    // Here the label is the channel and the name follows: "[Team] Anna - go" gives "Anna". The
    // separator needs its blanks, so a hyphen inside a name does not end it.
    if (equalsIgnoringAsciiCase(label, "Team")) {
        const std::size_t sep = rest.find(" - ");
        if (sep == std::string_view::npos || sep == 0) return {};
        return std::string(trimmedView(rest.substr(0, sep), kBlanks));
    }
    // Otherwise the label is itself the name if a dash follows: "[Anna] - hi" gives "Anna".
    if (rest.empty() || rest.front() != '-' || equalsIgnoringAsciiCase(label, "Guild")) return {};
    return std::string(label);
}

void collectRecentChatNames(const KivaChatState& state, std::vector<std::string>& names) {
    addSpeakersOf(state.history, names);
    addSpeakersOf(state.battleHistory, names);
    std::sort(names.begin(), names.end());
}

// Widened before adding 1, so the largest slot cannot overflow.
std::string chatMacroKey(std::int32_t slot) {
    return std::string(kChatMacroKeyPrefix) + std::to_string(static_cast<std::int64_t>(slot) + 1);
}

// Each slot has a single accepted spelling: "chat_macro_f12" gives 11, while "chat_macro_f01" and
// "chat_macro_f123" give -1. Results can exceed the real macro keys, so callers must check the
// range.
int chatMacroSlotOfSetting(std::string_view key) {
    if (!key.starts_with(kChatMacroKeyPrefix)) return -1;
    const std::string_view number = key.substr(kChatMacroKeyPrefix.size());
    if (number.empty() || number.size() > 2 || number[0] == '0') return -1;
    int value = 0;
    for (const char c : number) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
    }
    return value - 1;
}

#pragma once
// The friends list with its add-friend candidates and its context menu.

#include "widgets/popup_menu.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaUiTransientEntry;
using KivaUiTransientList = std::vector<KivaUiTransientEntry>;

// A server that keeps announcing new names must not grow the list without
// end: past this many friends, names the list does not hold are not added.
inline constexpr std::size_t kFriendsListCap = 256;

struct KivaFriendEntry {
    KivaFriendEntry() = default;
    KivaFriendEntry(std::string_view name, bool online);
    std::string name;
    bool online = false;
    // The folded name's first 16 bytes as two big-endian words, made with the
    // name: most names then order by two integer compares.
    std::uint64_t sortKey[2] = {0, 0};
};

// The context menu's choice on a name: 1 add a friend, 2 remove one.
// The context menu's actions; the values are the menu items' ids.
enum class KivaFriendsCtxAction : int { add = 1, remove = 2 };

using KivaFriendsContextHandler = std::function<void(KivaFriendsCtxAction action, std::string_view name)>;

struct KivaFriendsState {
    // Each friend stays where it was added (a removal closes the gap); the
    // rows are indices into it in the displayed order, online first, then by
    // case-folded name, so news of a friend moves an index, never a name.
    std::vector<KivaFriendEntry> entries;
    std::vector<std::uint32_t> rows;
    std::vector<std::string> nameCandidates;  // bound as Friends.NameCandidates
    std::string nameCandidatesText;           // the candidates, a line each
    std::string addName;
    std::string status;
    std::int32_t selectedIndex = -1;  // none when negative
    std::string contextName;          // the friend the context menu was opened on
    KivaPopupMenu contextMenu;
    // Given once at start-up; a reset keeps it.
    KivaFriendsContextHandler contextActionHook;
};

// A fresh list, closed menu; the context handler stays.
void resetFriendsState(KivaFriendsState& friends);

// The list in its displayed order.
inline std::size_t friendCount(const KivaFriendsState& friends) { return friends.rows.size(); }
inline const KivaFriendEntry& friendAt(const KivaFriendsState& friends, std::size_t row) {
    return friends.entries[friends.rows[row]];
}

// The name as the list keeps it (blanks and tabs trimmed, first letter
// upper, the rest lower), or the reason it cannot be a name (empty, a
// letter the server's code page lacks, or longer than 10 letters there).
struct KivaFriendName {
    std::string name;
    std::string error;
};
KivaFriendName normalizeFriendName(std::string_view name);
// ASCII-only case folding: other scripts compare as their bytes.
bool equalsNoCase(std::string_view a, std::string_view b);
// Online before offline, then by folded name as unsigned bytes.
bool compareFriends(const KivaFriendEntry& a, const KivaFriendEntry& b);
// Adds the name offline, or renames the friend already listed under it;
// every change keeps the list in order, a new name going to its place.
void addFriend(KivaFriendsState& friends, std::string_view name);
// Removes every entry of the name.
void removeFriend(KivaFriendsState& friends, std::string_view name);
// The server's news: a friend came online ("30") or went offline ("31").
void onFriendOnline(KivaFriendsState& friends, std::string_view name);
void onFriendOffline(KivaFriendsState& friends, std::string_view name);
// The FL reply as received: friends separated by "/", an online one led by
// "+"; the first kFriendsListCap of them are kept.
void parseFriendsList(KivaFriendsState& friends, std::string_view text);
// One name a line, each online friend's preceded by "+".
std::string friendsListText(const KivaFriendsState& friends);

// Names offered in the add-friend window: kept once each, in byte order.
void addFriendNameCandidates(KivaFriendsState& friends, const std::vector<std::string>& names,
                             const std::vector<std::string>& moreNames);
void addFriendNameCandidate(KivaFriendsState& friends, std::string_view name);

// The context menu of the friends list at (x, y) inside an area of the
// given size; delete is offered only over a friend's row.
void openFriendsContextMenu(KivaFriendsState& friends, float x, float y, unsigned areaWidth, unsigned areaHeight,
                            bool hasRow);
void setFriendsContextHandler(KivaFriendsState& friends, KivaFriendsContextHandler handler);
// What a chosen menu item does: the handler is told, the menu closes.
void runFriendsContextAction(KivaFriendsState& friends, int id);
// While the context menu is open, it joins the interface's popups of this frame.
void addFriendsContextMenuTransient(KivaFriendsState& friends, KivaUiTransientList& list);

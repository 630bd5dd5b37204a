#pragma once
// The friends list with its add-friend candidates and its context menu.

#include "widgets/popup_menu.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaFriendEntry {
    std::string name;
    bool online = false;
};

struct KivaFriendsState {
    std::vector<KivaFriendEntry> friends;  // online first, then by case-folded name
    std::vector<std::string> nameCandidates;  // bound as Friends.NameCandidates
    std::string addName;
    std::string status;
    std::int32_t selectedIndex = -1;  // none when negative
    std::string contextName;          // the friend the context menu was opened on
    KivaPopupMenu contextMenu;
    // The context menu's choice on a name: 1 add a friend, 2 remove one.
    std::function<void(int action, std::string_view name)> contextActionHook;
};

// The name as the list keeps it (blanks and tabs trimmed, first letter
// upper, the rest lower), or the reason it cannot be a name (empty, or
// longer than 10 bytes).
struct KivaFriendName {
    std::string name;
    std::string error;
};
KivaFriendName normalizeFriendName(std::string_view name);
// Adds the name offline unless listed; removes it. Both keep the order.
void addFriendToList(KivaFriendsState& friends, std::string_view name);
void removeFriendFromList(KivaFriendsState& friends, std::string_view name);
void setFriendOnline(KivaFriendsState& friends, std::string_view name, bool online);
// One name a line, each online friend's preceded by "+".
std::string friendsListText(const KivaFriendsState& friends);

#pragma once
// The friends list with its add-friend candidates and its context menu.

#include "widgets/popup_menu.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaFriendsState {
    std::vector<std::string> friends;
    std::vector<std::string> nameCandidates;  // bound as Friends.NameCandidates
    std::string addName;
    std::string status;
    std::int32_t selectedIndex = -1;
    KivaPopupMenu contextMenu;
    // The context menu's choice on a name: 1 add a friend, 2 remove one.
    std::function<void(int action, std::string_view name)> contextActionHook;
};

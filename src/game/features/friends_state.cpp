#include "game/features/friends_state.hpp"

#include "platform/ascii_text.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>

namespace {

constexpr std::size_t kFriendNameMax = 10;

std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = asciiLower(c);
    return out;
}

void sortFriends(KivaFriendsState& friends) {
    std::stable_sort(friends.friends.begin(), friends.friends.end(),
                     [](const KivaFriendEntry& a, const KivaFriendEntry& b) {
                         if (a.online != b.online) return a.online;
                         return folded(a.name) < folded(b.name);
                     });
}

auto findFriend(KivaFriendsState& friends, std::string_view name) {
    const std::string key = folded(name);
    return std::find_if(friends.friends.begin(), friends.friends.end(),
                        [&key](const KivaFriendEntry& e) { return folded(e.name) == key; });
}

}  // namespace

KivaFriendName normalizeFriendName(std::string_view name) {
    KivaFriendName out;
    const std::string_view trimmed = trimmedView(name, " \t");
    if (trimmed.empty() || trimmed.size() > kFriendNameMax) return out;
    out.name = folded(trimmed);
    char& first = out.name.front();
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
    return out;
}

void addFriendToList(KivaFriendsState& friends, std::string_view name) {
    if (name.empty() || findFriend(friends, name) != friends.friends.end()) return;
    friends.friends.push_back({std::string(name), false});
    sortFriends(friends);
}

void removeFriendFromList(KivaFriendsState& friends, std::string_view name) {
    const auto found = findFriend(friends, name);
    if (found == friends.friends.end()) return;
    friends.friends.erase(found);
    friends.selectedIndex = -1;
}

void setFriendOnline(KivaFriendsState& friends, std::string_view name, bool online) {
    auto found = findFriend(friends, name);
    if (found == friends.friends.end()) {
        if (!online) return;
        friends.friends.push_back({std::string(name), true});
    } else {
        found->online = online;
    }
    sortFriends(friends);
}

std::string friendsListText(const KivaFriendsState& friends) {
    std::string text;
    for (const KivaFriendEntry& entry : friends.friends) {
        if (!text.empty()) text.push_back('\n');
        if (entry.online) text.push_back('+');
        text += entry.name;
    }
    return text;
}

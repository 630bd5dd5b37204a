#include "game/features/friends_state.hpp"

#include "base/localisation.hpp"
#include "platform/ascii_text.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kFriendNameMax = 10;

std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = asciiLower(c);
    return out;
}

// Folded names compared as unsigned bytes without folded copies: the list
// is searched and kept in order on every event of a busy server.
int compareFolded(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto x = static_cast<unsigned char>(asciiLower(a[i]));
        const auto y = static_cast<unsigned char>(asciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

using FriendList = std::vector<KivaFriendEntry>;

// The first entry of the name in list order: the online ones are searched
// before the offline ones, each part being in folded order.
FriendList::iterator findFriend(FriendList& list, std::string_view name) {
    const auto split =
        std::partition_point(list.begin(), list.end(), [](const KivaFriendEntry& e) { return e.online; });
    for (const auto& [from, to] : {std::pair{list.begin(), split}, std::pair{split, list.end()}}) {
        const auto at = std::lower_bound(
            from, to, name, [](const KivaFriendEntry& e, std::string_view n) { return compareFolded(e.name, n) < 0; });
        if (at != to && equalsNoCase(at->name, name)) return at;
    }
    return list.end();
}

void insertInOrder(FriendList& list, KivaFriendEntry entry) {
    const auto at = std::upper_bound(list.begin(), list.end(), entry, compareFriends);
    list.insert(at, std::move(entry));
}

void setFriendOnline(KivaFriendsState& friends, std::string_view name, bool online) {
    if (!name.empty() && name.front() == '+') name.remove_prefix(1);
    if (name.empty()) return;
    FriendList& list = friends.friends;
    const auto found = findFriend(list, name);
    if (found == list.end()) {
        if (online && list.size() < kFriendsListCap) insertInOrder(list, {std::string(name), true});
        return;
    }
    found->name = std::string(name);
    if (found->online == online) return;
    found->online = online;
    // Only the friends between its old and its new place move, by one.
    KivaFriendEntry moved = std::move(*found);
    if (online) {
        const auto to = std::upper_bound(list.begin(), found, moved, compareFriends);
        std::move_backward(to, found, found + 1);
        *to = std::move(moved);
    } else {
        const auto to = std::upper_bound(found + 1, list.end(), moved, compareFriends);
        std::move(found + 1, to, found);
        *(to - 1) = std::move(moved);
    }
}

void rebuildCandidatesText(KivaFriendsState& friends) {
    std::sort(friends.nameCandidates.begin(), friends.nameCandidates.end());
    friends.nameCandidatesText.clear();
    for (const std::string& name : friends.nameCandidates) {
        if (!friends.nameCandidatesText.empty()) friends.nameCandidatesText.push_back('\n');
        friends.nameCandidatesText += name;
    }
}

void appendCandidate(KivaFriendsState& friends, std::string_view name) {
    const std::string_view kept = trimmedView(name, "", " \t");
    if (kept.empty()) return;
    if (std::find(friends.nameCandidates.begin(), friends.nameCandidates.end(), kept) != friends.nameCandidates.end())
        return;
    friends.nameCandidates.emplace_back(kept);
}

}  // namespace

void resetFriendsState(KivaFriendsState& friends) {
    KivaFriendsContextHandler handler = std::move(friends.contextActionHook);
    friends = KivaFriendsState{};
    friends.contextActionHook = std::move(handler);
}

bool equalsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (asciiLower(a[i]) != asciiLower(b[i])) return false;
    return true;
}

bool compareFriends(const KivaFriendEntry& a, const KivaFriendEntry& b) {
    if (a.online != b.online) return a.online;
    return compareFolded(a.name, b.name) < 0;
}

KivaFriendName normalizeFriendName(std::string_view name) {
    KivaFriendName out;
    const std::string_view trimmed = trimmedView(name, " \t");
    if (trimmed.empty() || trimmed.size() > kFriendNameMax) {
        out.error = tr("game.friends.msg.bad_name", "Некорректное имя друга (1–10 символов)");
        return out;
    }
    out.name = folded(trimmed);
    char& first = out.name.front();
    if (first >= 'a' && first <= 'z') first = static_cast<char>(first - 'a' + 'A');
    return out;
}

void addFriend(KivaFriendsState& friends, std::string_view name) {
    if (name.empty()) return;
    const auto found = findFriend(friends.friends, name);
    if (found != friends.friends.end())
        found->name = std::string(name);
    else if (friends.friends.size() < kFriendsListCap)
        insertInOrder(friends.friends, {std::string(name), false});
}

void removeFriend(KivaFriendsState& friends, std::string_view name) {
    auto& list = friends.friends;
    list.erase(std::remove_if(list.begin(), list.end(),
                              [name](const KivaFriendEntry& e) { return equalsNoCase(e.name, name); }),
               list.end());
    friends.selectedIndex = -1;
}

void onFriendOnline(KivaFriendsState& friends, std::string_view name) { setFriendOnline(friends, name, true); }
void onFriendOffline(KivaFriendsState& friends, std::string_view name) { setFriendOnline(friends, name, false); }

void parseFriendsList(KivaFriendsState& friends, std::string_view text) {
    friends.friends.clear();
    text = trimmedView(text, "", "\r\n ");
    std::size_t start = 0;
    while (start <= text.size() && friends.friends.size() < kFriendsListCap) {
        const std::size_t slash = std::min(text.find('/', start), text.size());
        std::string_view piece = text.substr(start, slash - start);
        start = slash + 1;
        bool online = false;
        if (!piece.empty() && piece.front() == '+') {
            online = true;
            piece.remove_prefix(1);
        }
        if (!piece.empty()) friends.friends.push_back({std::string(piece), online});
    }
    std::sort(friends.friends.begin(), friends.friends.end(), compareFriends);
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

void addFriendNameCandidates(KivaFriendsState& friends, const std::vector<std::string>& names,
                             const std::vector<std::string>& moreNames) {
    for (const auto* list : {&names, &moreNames})
        for (const std::string& name : *list) appendCandidate(friends, name);
    rebuildCandidatesText(friends);
}

void addFriendNameCandidate(KivaFriendsState& friends, std::string_view name) {
    appendCandidate(friends, name);
    rebuildCandidatesText(friends);
}

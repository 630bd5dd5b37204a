#include "game/features/friends_state.hpp"

#include "base/localisation.hpp"
#include "platform/ascii_text.hpp"
#include "platform/code_pages.hpp"
#include "platform/text_trim.hpp"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <cstring>
#include <limits>
#include <numeric>
#include <utility>
#include <vector>

namespace {

constexpr std::size_t kFriendNameMax = 10;

std::string folded(std::string_view name) {
    std::string out(name);
    for (char& c : out) c = asciiLower(c);
    return out;
}

// Eight bytes with their ASCII capitals made small, the rest as they are.
std::uint64_t foldedWord(const char* at) {
    constexpr std::uint64_t kEach = 0x0101010101010101ull;
    std::uint64_t x = 0;
    std::memcpy(&x, at, 8);
    const std::uint64_t low = x & (kEach * 0x7f);
    // A byte's top bit marks it from 'A' on, then past 'Z'; bytes over 127 stay.
    const std::uint64_t capital =
        ((low + kEach * (0x80 - 'A')) ^ (low + kEach * (0x80 - 'Z' - 1))) & ~x & (kEach * 0x80);
    return x | (capital >> 2);
}

// Folded names compared as unsigned bytes without folded copies, eight at a
// time: the list is searched and kept in order on every event of a busy
// server, and its length must not show in an event's cost.
int compareFolded(std::string_view a, std::string_view b) {
    const std::size_t n = std::min(a.size(), b.size());
    // Most names differ in their first letter.
    if (n > 0 && asciiLower(a[0]) != asciiLower(b[0]))
        return static_cast<unsigned char>(asciiLower(a[0])) < static_cast<unsigned char>(asciiLower(b[0])) ? -1 : 1;
    // The words from `i` on in order of byte, 0 when they fold the same.
    const auto wordOrder = [&a, &b](std::size_t i) {
        const std::uint64_t x = foldedWord(a.data() + i);
        const std::uint64_t y = foldedWord(b.data() + i);
        if (x == y) return 0;
        // The first differing byte: the lowest in memory order.
        const int shift = std::endian::native == std::endian::little ? std::countr_zero(x ^ y) & ~7
                                                                     : 56 - (std::countl_zero(x ^ y) & ~7);
        return ((x >> shift) & 0xff) < ((y >> shift) & 0xff) ? -1 : 1;
    };
    std::size_t i = 0;
    for (; i + 8 <= n; i += 8)
        if (const int order = wordOrder(i)) return order;
    // The rest as the last eight bytes, whose start is already known equal.
    if (i < n && n >= 8) {
        if (const int order = wordOrder(n - 8)) return order;
        i = n;
    }
    for (; i < n; ++i) {
        const auto x = static_cast<unsigned char>(asciiLower(a[i]));
        const auto y = static_cast<unsigned char>(asciiLower(b[i]));
        if (x != y) return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

using Rows = std::vector<std::uint32_t>;

struct SortKey {
    std::uint64_t hi = 0;
    std::uint64_t lo = 0;
};

constexpr std::size_t kKeyBytes = 16;

SortKey sortKeyOf(std::string_view name) {
    SortKey key;
    const std::size_t n = std::min(name.size(), kKeyBytes);
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint64_t byte = static_cast<unsigned char>(asciiLower(name[i]));
        if (i < 8)
            key.hi |= byte << (56 - 8 * i);
        else
            key.lo |= byte << (56 - 8 * (i - 8));
    }
    return key;
}

void storeName(KivaFriendEntry& entry, std::string_view name) {
    entry.name = name;
    const SortKey key = sortKeyOf(name);
    entry.sortKey[0] = key.hi;
    entry.sortKey[1] = key.lo;
}

// The folded order of an entry's name against a name with its key: the keys
// decide unless both hold the same first 16 folded bytes.
int compareKeyed(const KivaFriendEntry& entry, const SortKey& key, std::string_view name) {
    if (entry.sortKey[0] != key.hi) return entry.sortKey[0] < key.hi ? -1 : 1;
    if (entry.sortKey[1] != key.lo) return entry.sortKey[1] < key.lo ? -1 : 1;
    if (entry.name.size() <= kKeyBytes && name.size() <= kKeyBytes)
        return entry.name.size() == name.size() ? 0 : (entry.name.size() < name.size() ? -1 : 1);
    return compareFolded(entry.name, name);
}

// Rows compared as their friends are.
struct RowOrder {
    const std::vector<KivaFriendEntry>& entries;
    bool operator()(std::uint32_t a, std::uint32_t b) const { return compareFriends(entries[a], entries[b]); }
};

// Where a name is found: its first row in list order (the online ones are
// searched before the offline ones, each part being in folded order), or the
// rows' end; and where the name goes among the online rows.
struct FriendRow {
    Rows::iterator row;
    Rows::iterator onlinePlace;
};

FriendRow findFriend(KivaFriendsState& friends, std::string_view name) {
    Rows& rows = friends.rows;
    const std::vector<KivaFriendEntry>& entries = friends.entries;
    const SortKey key = sortKeyOf(name);
    const auto split =
        std::partition_point(rows.begin(), rows.end(), [&entries](std::uint32_t r) { return entries[r].online; });
    const auto byName = [&entries, &key](std::uint32_t r, std::string_view n) {
        return compareKeyed(entries[r], key, n) < 0;
    };
    const auto online = std::lower_bound(rows.begin(), split, name, byName);
    if (online != split && compareKeyed(entries[*online], key, name) == 0) return {online, online};
    const auto offline = std::lower_bound(split, rows.end(), name, byName);
    if (offline != rows.end() && compareKeyed(entries[*offline], key, name) == 0) return {offline, online};
    return {rows.end(), online};
}

void insertInOrder(KivaFriendsState& friends, std::string_view name, bool online) {
    const auto index = static_cast<std::uint32_t>(friends.entries.size());
    friends.entries.emplace_back(name, online);
    const auto at = std::upper_bound(friends.rows.begin(), friends.rows.end(), index, RowOrder{friends.entries});
    friends.rows.insert(at, index);
}

void setFriendOnline(KivaFriendsState& friends, std::string_view name, bool online) {
    if (!name.empty() && name.front() == '+') name.remove_prefix(1);
    if (name.empty()) return;
    Rows& rows = friends.rows;
    const FriendRow at = findFriend(friends, name);
    if (at.row == rows.end()) {
        if (!online || rows.size() >= kFriendsListCap) return;
        friends.entries.emplace_back(name, true);
        rows.insert(at.onlinePlace, static_cast<std::uint32_t>(friends.entries.size() - 1));
        return;
    }
    const auto found = at.row;
    KivaFriendEntry& entry = friends.entries[*found];
    storeName(entry, name);
    if (entry.online == online) return;
    entry.online = online;
    // Only the rows between its old and its new place move, by one.
    const std::uint32_t moved = *found;
    if (online) {
        // No online row holds the name, so its place there is where the search stopped.
        std::move_backward(at.onlinePlace, found, found + 1);
        *at.onlinePlace = moved;
    } else {
        const auto to = std::upper_bound(found + 1, rows.end(), moved, RowOrder{friends.entries});
        std::move(found + 1, to, found);
        *(to - 1) = moved;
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

KivaFriendEntry::KivaFriendEntry(std::string_view name, bool online) : online(online) { storeName(*this, name); }

bool compareFriends(const KivaFriendEntry& a, const KivaFriendEntry& b) {
    if (a.online != b.online) return a.online;
    return compareKeyed(a, SortKey{b.sortKey[0], b.sortKey[1]}, b.name) < 0;
}

KivaFriendName normalizeFriendName(std::string_view name) {
    KivaFriendName out;
    const std::string_view trimmed = trimmedView(name, " \t");
    // The server keeps names in its code page, one byte a letter: a letter it
    // lacks would reach it as another name.
    if (trimmed.empty() || !cp1251HoldsWhole(trimmed) ||
        utf8ToCp1251(trimmed.data(), trimmed.size()).size() > kFriendNameMax) {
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
    const auto found = findFriend(friends, name).row;
    if (found != friends.rows.end())
        storeName(friends.entries[*found], name);
    else if (friendCount(friends) < kFriendsListCap)
        insertInOrder(friends, name, false);
}

void removeFriend(KivaFriendsState& friends, std::string_view name) {
    // The others close the gap in order; each row follows its entry.
    std::vector<KivaFriendEntry>& entries = friends.entries;
    constexpr std::uint32_t kRemoved = std::numeric_limits<std::uint32_t>::max();
    std::vector<std::uint32_t> movedTo(entries.size(), kRemoved);
    std::uint32_t kept = 0;
    for (std::uint32_t i = 0; i < entries.size(); ++i) {
        if (equalsNoCase(entries[i].name, name)) continue;
        if (kept != i) entries[kept] = std::move(entries[i]);
        movedTo[i] = kept++;
    }
    entries.resize(kept);
    std::erase_if(friends.rows, [&movedTo](std::uint32_t r) { return movedTo[r] == kRemoved; });
    for (std::uint32_t& r : friends.rows) r = movedTo[r];
    friends.selectedIndex = -1;
}

void onFriendOnline(KivaFriendsState& friends, std::string_view name) { setFriendOnline(friends, name, true); }
void onFriendOffline(KivaFriendsState& friends, std::string_view name) { setFriendOnline(friends, name, false); }

void parseFriendsList(KivaFriendsState& friends, std::string_view text) {
    friends.entries.clear();
    text = trimmedView(text, "", "\r\n ");
    std::size_t start = 0;
    while (start <= text.size() && friends.entries.size() < kFriendsListCap) {
        const std::size_t slash = std::min(text.find('/', start), text.size());
        std::string_view piece = text.substr(start, slash - start);
        start = slash + 1;
        bool online = false;
        if (!piece.empty() && piece.front() == '+') {
            online = true;
            piece.remove_prefix(1);
        }
        if (piece.empty()) continue;
        friends.entries.emplace_back(piece, online);
    }
    // Equal names keep the reply's order.
    friends.rows.resize(friends.entries.size());
    std::iota(friends.rows.begin(), friends.rows.end(), 0u);
    std::stable_sort(friends.rows.begin(), friends.rows.end(), RowOrder{friends.entries});
}

std::string friendsListText(const KivaFriendsState& friends) {
    std::string text;
    for (const std::uint32_t r : friends.rows) {
        const KivaFriendEntry& entry = friends.entries[r];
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

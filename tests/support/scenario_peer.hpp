#pragma once
// A game server whose whole behaviour is a readable scenario file: canned
// replies by request prefix, the world the player walks in, the events that
// follow a request or come with a world poll, a monster that hits back until
// the player dies, and the request that brings him back. Texts in the file
// are UTF-8; what goes out is in the server's code page.
//
// One statement a line; "#" starts a comment line; a line ending in " \"
// goes on in the next line (its leading blanks dropped). Statements:
//   account <name> <password> <character>   the sign-in the account service takes
//   login <reply>                            the answer to a good login
//   start <x> <y> <hp> <max hp>              where the player stands, his hit points
//   world <tail>                             the figures of every world reply
//   block <x> <y>                            a cell a step into is refused
//   reply <prefix> <text>                    the answer to a request starting so
//   then <prefix> <events>                   events the next world poll brings after such a request
//   poll <n> <events>                        events the n-th world poll brings
//   wait <prefix> <k> <n> <events>           events the n-th world poll after the k-th such
//                                            request brings; then "<prefix>+<n>" counts as a
//                                            request that came, for "after"
//   fight <prefix> <damage> <events>         after such a request every world poll hits the
//                                            player for <damage> and brings the events, until he falls
//   rise <prefix>                            such a request brings the player back at full hit points
//   bag <slot> <item>                        an item text in one of the 30 bag slots (VB)
//   equip <slot> <item>                      an item text in one of the 9 worn slots (VM)
//   worn <attack> <defence> <range>          the totals the equipment reply ends in
//   on <prefix> bag|equip <slot> <item>      such a request puts the item there ("-": empties it)
//   showcase <request>                       the player's own showcase, read by that request:
//                                            a listing (AS bag slot:price) puts the bag slot's item
//                                            on its first free slot at that price, RT takes one slot
//                                            off (RT -1: all)
// A stack moved inside the bag (MB) moves its count (key 78) between the cells.
//   after <prefixes> reply <prefix> <text>   once requests with each of the comma-separated
//   after <prefixes> world <tail>            prefixes came, the reply or world is this; of several,
//                                            the one after the most of them holds
// The longest matching prefix decides. In texts, {x} {y} {hp} {maxhp} are the
// player's, {rest} is the request after its prefix and {said} the same
// without the target number a chat line ends in.

#include "support/wire_peer.hpp"

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace tavri::test {

struct PeerScenario {
    std::string account = "demo";
    std::string password = "demo";
    std::string character = "Hero";
    std::string login = "86:63:50:1001:150:0";
    int startX = 86, startY = 63, startHp = 100, maxHp = 100;
    std::string world;
    std::set<std::pair<int, int>> blocked;
    std::map<std::string, std::string> replies;  // texts in the server's code page
    std::map<std::string, std::string> then;
    std::map<int, std::string> polls;
    struct Wait {
        std::string prefix;
        int request = 1;  // which such request starts it, from 1
        int polls = 1;
        std::string events;
    };
    std::vector<Wait> waits;
    std::string showcase;  // the request that reads the own showcase; empty: none kept
    struct Fight {
        int damage = 0;
        std::string events;
    };
    std::map<std::string, Fight> fights;
    std::map<std::string, bool> rises;
    std::vector<std::string> bag = std::vector<std::string>(30);
    std::vector<std::string> equipment = std::vector<std::string>(9);
    std::string worn = "0:0:0";
    struct Put {
        std::string prefix;
        bool bag = true;
        int slot = 0;
        std::string item;
    };
    std::vector<Put> puts;
    struct Later {
        std::vector<std::string> after;
        std::string prefix;  // empty: the world
        std::string text;
    };
    std::vector<Later> later;
};

// The scenario beside the peer's source, found from any folder.
std::filesystem::path defaultPeerScenarioPath();

// False with `error` naming the file and line when the file cannot be read
// or a line is no statement.
bool loadPeerScenario(const std::filesystem::path& file, PeerScenario& out, std::string& error);

// Serves `scenario` on a game server on 127.0.0.1 (`port` 0: any free one).
class ScenarioPeer {
public:
    ScenarioPeer(PeerScenario scenario, int port = 0);
    WirePeer& wire() { return *wire_; }
    int port() const { return wire_->port(); }
    // The player's hit points as the peer keeps them.
    int hp() const;

private:
    bool handle(const std::string& line, PeerReply& out);
    // A listing, a take-off or a read of the own showcase; false for other requests.
    bool showcaseRequest(const std::string& line, PeerReply& out);
    std::string fill(const std::string& text, const std::string& rest) const;
    std::string worldReply();
    // The reply (or, for an empty prefix, the world) the requests so far
    // changed; null when none did.
    const std::string* changed(const std::string& line, bool world) const;
    const std::string& world() const;

    PeerScenario scenario_;
    mutable std::mutex mutex_;
    int x_, y_, hp_;
    int polls_ = 0;
    const PeerScenario::Fight* fight_ = nullptr;
    std::vector<std::string> pending_;
    std::vector<std::string> seen_;
    std::vector<std::string> bag_, equipment_;  // the prefixes of "after" that came
    // Waits started, with the poll that brings them.
    std::vector<std::pair<int, const PeerScenario::Wait*>> due_;
    std::map<const PeerScenario::Wait*, int> waitRequests_;  // such requests so far
    struct Listed {
        std::string item;
        int price = 0;
        int bagSlot = -1;
    };
    std::vector<Listed> showcase_ = std::vector<Listed>(7);
    std::unique_ptr<WirePeer> wire_;
};

}  // namespace tavri::test

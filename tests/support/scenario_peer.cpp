/*
 * Plays a game server from a text scenario. loadPeerScenario turns the statements into tables, and
 * ScenarioPeer gives a WirePeer the account and a handler that answers each request line. Polls,
 * steps, showcase requests, stack moves and slot lists follow built-in rules; other lines are
 * matched against the scenario's prefixes. Position, hit points, slots, seen prefixes and waiting
 * events change as requests come in, under one mutex that handle takes before it calls the
 * helpers. Events caused by a request wait for a later world poll.
 */
#include "support/scenario_peer.hpp"

#include "platform/code_pages.hpp"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tavri::test {

namespace {

// The scenario is written in UTF-8 and the answers go out in code page 1251, so texts are
// converted once, while loading.
std::string serverText(const std::string& utf8) { return utf8ToCp1251(utf8.data(), utf8.size()); }

// The entry of `table` whose key is the longest prefix of `line`.
template <class Table>
typename Table::const_iterator longestPrefix(const Table& table, const std::string& line) {
    // With the keys "MB" and "MB0", the line "MB01:2:1" picks "MB0". The table's end means that no
    // key fits.
    auto best = table.end();
    for (auto it = table.begin(); it != table.end(); ++it)
        if (line.rfind(it->first, 0) == 0 && (best == table.end() || it->first.size() > best->first.size())) best = it;
    return best;
}

void replaceAll(std::string& text, const std::string& what, const std::string& with) {
    // The search goes on behind the inserted text, so a replacement that holds the placeholder
    // itself cannot loop.
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The first word of `rest`, taken off it.
std::string word(std::string& rest) {
    const std::size_t start = rest.find_first_not_of(' ');
    if (start == std::string::npos) {
        rest.clear();
        return {};
    }
    const std::size_t end = rest.find(' ', start);
    std::string w = rest.substr(start, end == std::string::npos ? std::string::npos : end - start);
    // Only one space behind the word is dropped, so a text that follows keeps its further leading
    // spaces.
    rest = end == std::string::npos ? std::string() : rest.substr(end + 1);
    return w;
}

bool number(const std::string& text, int& out) {
    if (text.empty()) return false;
    std::size_t used = 0;
    // stoi throws on text without a number and on one too large for an int; both count as no
    // number.
    try {
        out = std::stoi(text, &used);
    } catch (...) {
        return false;
    }
    // stoi stops at the first foreign character: "12a" uses 2 of 3 characters and is refused.
    return used == text.size();
}

// The count of an item text (key 78), 1 when it names none; 0 for no item.
int itemCount(const std::string& item) {
    if (item.empty()) return 0;
    std::stringstream fields(item);
    std::vector<std::string> f;
    for (std::string piece; std::getline(fields, piece, ':');) f.push_back(piece);
    // Field 0 is the item number, then come pairs of key and value. Stepping by two reads keys
    // only, so a value of 78 is not taken for the key: "5:78:3" gives 3.
    for (std::size_t i = 1; i + 1 < f.size(); i += 2)
        if (f[i] == "78") return std::atoi(f[i + 1].c_str());
    return 1;
}

// The item text with its count set (key 78 added when missing).
std::string withCount(const std::string& item, int count) {
    std::stringstream fields(item);
    std::vector<std::string> f;
    for (std::string piece; std::getline(fields, piece, ':');) f.push_back(piece);
    bool set = false;
    for (std::size_t i = 1; i + 1 < f.size(); i += 2)
        if (f[i] == "78") {
            f[i + 1] = std::to_string(count);
            set = true;
        }
    // The pair goes right behind the item number, so "5" with count 3 becomes "5:78:3". The item
    // must not be empty; handle keeps to this, as an empty slot has count 0 and gives nothing
    // away.
    if (!set) f.insert(f.begin() + 1, {"78", std::to_string(count)});
    std::string out;
    for (const std::string& piece : f) out += (out.empty() ? "" : ":") + piece;
    return out;
}

std::string itemNumber(const std::string& item) { return item.substr(0, item.find(':')); }

}  // namespace

std::filesystem::path defaultPeerScenarioPath() {
    return std::filesystem::path(TAVRI_SOURCE_DIR_BUILT_IN) / "tests" / "net" / "peer" / "online_hour.txt";
}

bool loadPeerScenario(const std::filesystem::path& file, PeerScenario& out, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot read " + file.string();
        return false;
    }
    // Filled aside and moved to `out` at the very end, so a failed load leaves `out` as it was.
    PeerScenario s;
    std::string line, raw;
    // Errors name the line where the statement starts, even when the trouble is in a continuation.
    int lineNumber = 0, statementLine = 0;
    auto bad = [&](const std::string& why) {
        error = file.string() + ":" + std::to_string(statementLine) + ": " + why;
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNumber;
        // The file is opened as binary, so the carriage return of a Windows line end is still
        // there.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        if (line.empty()) {
            statementLine = lineNumber;
            // Skipped only between statements: inside a continued one, a line that begins with "#"
            // is part of its text.
            if (raw.empty() || raw[0] == '#') continue;
            line = raw;
        } else {
            // The indent of a continuation is dropped. The min covers a line of blanks alone,
            // where the search finds nothing and substr would throw.
            line += raw.substr(std::min(raw.find_first_not_of(" \t"), raw.size()));
        }
        // The space goes with the backslash, so the parts join without a gap: "reply VB 1# \" and
        // then "2" read as "reply VB 1#2".
        if (line.size() >= 2 && line.compare(line.size() - 2, 2, " \\") == 0) {
            line.resize(line.size() - 2);
            continue;
        }
        std::string rest = line;
        line.clear();
        const std::string verb = word(rest);
        int a = 0, b = 0, c = 0, d = 0;
        if (verb == "account") {
            s.account = word(rest);
            s.password = word(rest);
            s.character = word(rest);
            if (s.character.empty()) return bad("account needs a name, a password and a character");
        } else if (verb == "login") {
            s.login = rest;
        } else if (verb == "start") {
            // The tests run left to right, each taking the next word, and stop at the first that
            // is no number.
            if (!number(word(rest), a) || !number(word(rest), b) || !number(word(rest), c) || !number(word(rest), d))
                return bad("start needs x, y, hit points and the most hit points");
            s.startX = a;
            s.startY = b;
            s.startHp = c;
            s.maxHp = d;
        } else if (verb == "world") {
            s.world = serverText(rest);
        } else if (verb == "block") {
            if (!number(word(rest), a) || !number(word(rest), b)) return bad("block needs x and y");
            s.blocked.insert({a, b});
        } else if (verb == "reply" || verb == "then") {
            // A repeated prefix replaces its earlier text. The two verbs fill separate maps, so
            // one prefix can have both an answer and an event.
            const std::string prefix = word(rest);
            if (prefix.empty()) return bad(verb + " needs a request prefix");
            (verb == "reply" ? s.replies : s.then)[prefix] = serverText(rest);
        } else if (verb == "poll") {
            // Numbers start at 1 because worldReply raises its counter before it looks a poll up.
            if (!number(word(rest), a) || a < 1) return bad("poll needs the poll's number, from 1");
            s.polls[a] = serverText(rest);
        } else if (verb == "wait") {
            // "wait VB 2 3 text" puts the text into the third poll after the second request that
            // starts with VB.
            PeerScenario::Wait wait;
            wait.prefix = word(rest);
            if (wait.prefix.empty() || !number(word(rest), a) || a < 1 || !number(word(rest), b) || b < 1)
                return bad(
                    "wait needs a request prefix, which such request starts it and the number of polls, "
                    "both from 1");
            wait.request = a;
            wait.polls = b;
            wait.events = serverText(rest);
            s.waits.push_back(std::move(wait));
        } else if (verb == "showcase") {
            s.showcase = word(rest);
            if (s.showcase.empty()) return bad("showcase needs the request that reads it");
        } else if (verb == "fight") {
            const std::string prefix = word(rest);
            if (prefix.empty() || !number(word(rest), a) || a < 1)
                return bad("fight needs a request prefix and the damage of a hit");
            s.fights[prefix] = {a, serverText(rest)};
        } else if (verb == "rise") {
            const std::string prefix = word(rest);
            if (prefix.empty()) return bad("rise needs a request prefix");
            s.rises[prefix] = true;
        } else if (verb == "bag" || verb == "equip" || verb == "on") {
            PeerScenario::Put put;
            if (verb == "on") put.prefix = word(rest);
            const std::string where = verb == "on" ? word(rest) : verb;
            // A word other than bag is measured against the equipment here; the check below
            // refuses it unless it is equip.
            const std::size_t slots = where == "bag" ? s.bag.size() : s.equipment.size();
            put.bag = where == "bag";
            // Holds the slot number for a moment, until the item text takes its place.
            put.item = word(rest);
            if (!number(put.item, a) || a < 0 || static_cast<std::size_t>(a) >= slots ||
                (where != "bag" && where != "equip"))
                return bad("needs bag or equip, a slot of it and an item");
            put.slot = a;
            put.item = word(rest);
            if (put.item.empty()) return bad("needs an item text or \"-\"");
            // An empty text is how an empty slot is kept.
            if (put.item == "-") put.item.clear();
            // "on" is stored for handle to apply when its request comes; bag and equip set what
            // the peer starts with.
            if (verb == "on")
                s.puts.push_back(put);
            else
                (put.bag ? s.bag : s.equipment)[static_cast<std::size_t>(a)] = put.item;
        } else if (verb == "worn") {
            s.worn = rest;
            // "1 2 3" becomes "1:2:3", the form in which the VM answer sends it.
            std::replace(s.worn.begin(), s.worn.end(), ' ', ':');
        } else if (verb == "after") {
            PeerScenario::Later later;
            std::stringstream list(word(rest));
            // "AA,,BB" gives two prefixes, as empty pieces are left out.
            for (std::string prefix; std::getline(list, prefix, ',');)
                if (!prefix.empty()) later.after.push_back(prefix);
            const std::string what = word(rest);
            // The prefix stays empty for a world change, and changed tells the two kinds apart by
            // that.
            if (what == "reply") later.prefix = word(rest);
            if (later.after.empty() || (what != "world" && (what != "reply" || later.prefix.empty())))
                return bad("after needs request prefixes, then \"reply <prefix> <text>\" or \"world <tail>\"");
            later.text = serverText(rest);
            s.later.push_back(std::move(later));
        } else {
            return bad("unknown statement \"" + verb + "\"");
        }
    }
    // Reached when the last line ended in a continuation mark.
    if (!line.empty()) return bad("the file ends inside a statement");
    out = std::move(s);
    return true;
}

// The starting values are read from scenario_, since the parameter has been moved from by then.
ScenarioPeer::ScenarioPeer(PeerScenario scenario, int port)
    : scenario_(std::move(scenario)),
      x_(scenario_.startX),
      y_(scenario_.startY),
      hp_(scenario_.startHp),
      bag_(scenario_.bag),
      equipment_(scenario_.equipment) {
    WirePeerAccount account;
    account.characterName = scenario_.character;
    account.password = scenario_.password;
    account.loginReply = scenario_.login + "\r\n";
    wire_ = std::make_unique<WirePeer>(account, port);
    // The handler holds `this`, so the peer must stay at its address for as long as wire_ can call
    // it.
    wire_->setHandler([this](const std::string& line, PeerReply& out) { return handle(line, out); });
    // A request the scenario does not know gets an empty line.
    wire_->setDefaultReply(PeerReply::ofText("\r\n"));
}

int ScenarioPeer::hp() const {
    // Helpers that run inside handle read hp_ directly: the mutex is already held there and cannot
    // be locked twice by one thread.
    std::lock_guard<std::mutex> lock(mutex_);
    return hp_;
}

std::string ScenarioPeer::fill(const std::string& text, const std::string& rest) const {
    std::string said = rest;
    // A chat line ends in its target: "0000" or the number of a figure in view.
    std::size_t digits = said.size();
    while (digits > 0 && std::isdigit(static_cast<unsigned char>(said[digits - 1]))) --digits;
    // Tries the longest run of closing digits first, then drops them from the left: "room 50000"
    // fails on "50000", matches "0000" and leaves "room 5". With no match the text stays whole.
    for (std::size_t from = digits; from < said.size(); ++from) {
        const std::string target = said.substr(from);
        if (target == "0000" || scenario_.world.find(":" + target + ":") != std::string::npos) {
            said.resize(from);
            break;
        }
    }
    std::string out = text;
    replaceAll(out, "{x}", std::to_string(x_));
    replaceAll(out, "{y}", std::to_string(y_));
    replaceAll(out, "{hp}", std::to_string(hp_));
    replaceAll(out, "{maxhp}", std::to_string(scenario_.maxHp));
    // Request text goes in after the numbers, so a "{x}" typed in chat stays as typed.
    replaceAll(out, "{said}", said);
    replaceAll(out, "{rest}", rest);
    return out;
}

std::string ScenarioPeer::worldReply() {
    std::vector<std::string> events;
    // Events from earlier requests come first, and the swap empties the queue so that each is sent
    // once.
    events.swap(pending_);
    if (auto poll = scenario_.polls.find(++polls_); poll != scenario_.polls.end()) events.push_back(poll->second);
    // A wait started at poll 10 for 3 polls is due at 13 and goes out when the counter gets there.
    for (auto it = due_.begin(); it != due_.end();) {
        if (it->first > polls_) {
            ++it;
            continue;
        }
        events.push_back(fill(it->second->events, {}));
        // Marks the delivery in the form "VB+3", so an "after" statement can depend on the events
        // having been sent and not just on the request.
        seen_.push_back(it->second->prefix + "+" + std::to_string(it->second->polls));
        it = due_.erase(it);
    }
    if (fight_ && hp_ > 0) {
        // The hit lands before the text is filled, so {hp} shows what is left: 10 with damage 15
        // gives 0, which also ends the fight.
        hp_ = std::max(0, hp_ - fight_->damage);
        events.push_back(fill(fight_->events, {}));
        if (hp_ == 0) fight_ = nullptr;
    }
    std::string head;
    for (const std::string& e : events) head += (head.empty() ? "" : ";") + e;
    return worldReplyText(head, fill(world(), {})) + "\r\n";
}

// Returns the text of the best "after" statement whose prefixes have all been seen, or null. The
// pointer leads into scenario_, so it holds only while scenario_.later is unchanged.
const std::string* ScenarioPeer::changed(const std::string& line, bool world) const {
    const PeerScenario::Later* best = nullptr;
    for (const PeerScenario::Later& l : scenario_.later) {
        // A world change has no prefix and a reply has one, so each search passes over the other
        // kind.
        if (world != l.prefix.empty() || (!world && line.rfind(l.prefix, 0) != 0)) continue;
        const bool all = std::all_of(l.after.begin(), l.after.end(), [&](const std::string& p) {
            return std::find(seen_.begin(), seen_.end(), p) != seen_.end();
        });
        if (!all) continue;
        // More prefixes win, then the longer reply prefix, then the earlier statement: once AA and
        // BB are seen, "after AA,BB" beats "after AA".
        if (!best || l.after.size() > best->after.size() ||
            (l.after.size() == best->after.size() && l.prefix.size() > best->prefix.size()))
            best = &l;
    }
    return best ? &best->text : nullptr;
}

const std::string& ScenarioPeer::world() const {
    const std::string* later = changed({}, true);
    return later ? *later : scenario_.world;
}

// False leaves the answer to the default reply, though changes made on the way, such as puts or a
// started fight, stay.
bool ScenarioPeer::handle(const std::string& wireLine, PeerReply& out) {
    std::string line = wireLine;
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    std::lock_guard<std::mutex> lock(mutex_);
    // Polls and steps are answered before the lists below, so they never start a wait, count as
    // seen or set off a put.
    if (line.rfind("VR", 0) == 0) {
        out = PeerReply::ofText(worldReply());
        return true;
    }
    if (line.size() >= 2 && line[0] == 'D' && line[1] >= '0' && line[1] <= '7') {
        // D0 lowers y by one, D2 raises x, D4 raises y and D6 lowers x; odd numbers are the
        // diagonals between.
        static constexpr int kSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};
        const int x = x_ + kSteps[line[1] - '0'][0], y = y_ + kSteps[line[1] - '0'][1];
        if (hp_ <= 0 || scenario_.blocked.count({x, y})) {
            out = PeerReply::ofText("-ERR2\r\n");
            return true;
        }
        x_ = x;
        y_ = y;
        // A step shows the world without events and does not count as a poll, so waiting events
        // stay for the next VR.
        out = PeerReply::ofText(worldReplyText("", fill(world(), {})) + "\r\n");
        return true;
    }
    // The count rises with each matching request and starts the wait only when equal, so once. It
    // is kept by the wait's address, so scenario_.waits must not change while the peer runs.
    for (const PeerScenario::Wait& w : scenario_.waits)
        if (line.rfind(w.prefix, 0) == 0 && ++waitRequests_[&w] == w.request) due_.emplace_back(polls_ + w.polls, &w);
    // Showcase requests have counted for waits by now, but not for "after" lists or puts.
    if (showcaseRequest(line, out)) return true;
    // Noted before changed is asked, so the request that completes a list can already get the new
    // reply.
    for (const PeerScenario::Later& l : scenario_.later)
        for (const std::string& p : l.after)
            if (line.rfind(p, 0) == 0 && std::find(seen_.begin(), seen_.end(), p) == seen_.end()) seen_.push_back(p);
    // Applied on every matching request and before the slot lists are answered, so a VB that sets
    // off a put shows its result.
    for (const PeerScenario::Put& put : scenario_.puts)
        if (line.rfind(put.prefix, 0) == 0)
            (put.bag ? bag_ : equipment_)[static_cast<std::size_t>(put.slot)] = put.item;
    // A stack moved inside the bag (MB0from:to:count) onto an empty cell or
    // onto the same thing: the counts follow.
    int from = -1, to = -1, count = 0;
    // Equal slots are left out because source and target would then be one string, and emptying
    // the source would lose the stack.
    if (std::sscanf(line.c_str(), "MB0%d:%d:%d", &from, &to, &count) == 3 && from >= 0 && to >= 0 &&
        from < static_cast<int>(bag_.size()) && to < static_cast<int>(bag_.size()) && from != to) {
        std::string& source = bag_[static_cast<std::size_t>(from)];
        std::string& target = bag_[static_cast<std::size_t>(to)];
        const int have = itemCount(source);
        if (count > 0 && count <= have && (target.empty() || itemNumber(target) == itemNumber(source))) {
            // Moving 4 from "5:78:10" onto "5:78:2" leaves "5:78:6" in both. The target takes the
            // source's other fields, and has to be written before the source changes.
            target = withCount(source, itemCount(target) + count);
            source = have == count ? std::string() : withCount(source, have - count);
        }
    }
    if (line == "VB" || line == "VM") {
        // Slot texts joined by "#"; an empty slot is item 0.
        std::string text;
        for (const std::string& item : line == "VB" ? bag_ : equipment_)
            text += (text.empty() ? "" : "#") + (item.empty() ? std::string("0:0") : item);
        // The totals and tattoos, each number with its ":" after it.
        if (line == "VM" && !scenario_.worn.empty()) text += "#" + scenario_.worn + ":";
        out = PeerReply::ofText(text + "\r\n");
        return true;
    }
    // Rising works only at 0 hit points; it restores the most hit points and goes on to the events
    // and replies below, so the scenario still words the answer.
    if (auto rise = longestPrefix(scenario_.rises, line); rise != scenario_.rises.end()) {
        if (hp_ > 0) {
            out = PeerReply::ofText("-ERR\r\n");
            return true;
        }
        hp_ = scenario_.maxHp;
        fight_ = nullptr;
    }
    // Only starts the fight or replaces the running one; the hits come with the world polls.
    if (auto fight = longestPrefix(scenario_.fights, line); fight != scenario_.fights.end() && hp_ > 0)
        fight_ = &fight->second;
    // Filled now and sent with the next poll, so {x} and {hp} show the values at the time of the
    // request.
    if (auto then = longestPrefix(scenario_.then, line); then != scenario_.then.end()) {
        const std::string rest = line.substr(then->first.size());
        pending_.push_back(fill(then->second, rest));
    }
    // A changed reply goes before the plain ones, even those with a longer prefix, and its {rest}
    // and {said} are empty.
    if (const std::string* later = changed(line, false)) {
        out = PeerReply::ofText(fill(*later, {}) + "\r\n");
        return true;
    }
    auto reply = longestPrefix(scenario_.replies, line);
    if (reply == scenario_.replies.end()) return false;
    out = PeerReply::ofText(fill(reply->second, line.substr(reply->first.size())) + "\r\n");
    return true;
}

// Expects mutex_ to be held. False means that the line is no showcase request and handle goes on
// with it.
bool ScenarioPeer::showcaseRequest(const std::string& line, PeerReply& out) {
    if (scenario_.showcase.empty()) return false;
    if (line == scenario_.showcase) {
        // Slot records "item#price#note:", an empty slot "-1#0:".
        std::string text = "OK:";
        for (const Listed& l : showcase_)
            text += l.item.empty() ? std::string("-1#0:") : l.item + "#" + std::to_string(l.price) + "#:";
        out = PeerReply::ofText(text + "\r\n");
        return true;
    }
    int bagSlot = -1, price = -1;
    char end = 0;
    // The last field catches anything behind the price: "AS3:50" reads two values and fits,
    // "AS3:50x" reads three and does not.
    if (std::sscanf(line.c_str(), "AS%d:%d%c", &bagSlot, &price, &end) == 2) {
        const bool inBag = bagSlot >= 0 && bagSlot < static_cast<int>(bag_.size()) &&
                           !bag_[static_cast<std::size_t>(bagSlot)].empty() && price >= 0;
        // A bag slot can be on show once at a time. Listing copies the item text, and the bag
        // keeps its item.
        const bool listed = std::any_of(showcase_.begin(), showcase_.end(),
                                        [&](const Listed& l) { return !l.item.empty() && l.bagSlot == bagSlot; });
        auto free = std::find_if(showcase_.begin(), showcase_.end(), [](const Listed& l) { return l.item.empty(); });
        if (!inBag || listed || free == showcase_.end()) {
            out = PeerReply::ofText("-ERR\r\n");
            return true;
        }
        *free = {bag_[static_cast<std::size_t>(bagSlot)], price, bagSlot};
        out = PeerReply::ofText("OK:" + std::to_string(free - showcase_.begin()) + "\r\n");
        return true;
    }
    int slot = 0;
    if (std::sscanf(line.c_str(), "RT%d%c", &slot, &end) == 1) {
        // -1 clears the whole showcase. A slot outside it changes nothing and still gets OK.
        if (slot == -1)
            std::fill(showcase_.begin(), showcase_.end(), Listed{});
        else if (slot >= 0 && slot < static_cast<int>(showcase_.size()))
            showcase_[static_cast<std::size_t>(slot)] = {};
        out = PeerReply::ofText("OK\r\n");
        return true;
    }
    return false;
}

}  // namespace tavri::test

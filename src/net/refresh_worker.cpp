/*
 * Lets the frame loop ask for fresh game data without waiting on the network. A wish passes
 * through three sets of fields under one mutex: a queue call sets its want flag, the sender thread
 * turns that into a run flag and makes the requests with the mutex released, and the reply lands
 * in the results until takeRefreshResults empties them. The entry requests go first in a job and
 * can be cut short and resumed. Starting, pausing and stopping share one shutdown path, which
 * either turns unfinished work back into wishes or forgets it.
 */
#include "net/refresh_worker.hpp"

#include "net/client_command.hpp"
#include "net/game_session.hpp"
#include "net/move_requests.hpp"
#include "net/npc_requests.hpp"
#include "net/view_requests.hpp"
#include "net/world_requests.hpp"

#include <utility>

namespace {

// Under the worker's lock: no request of any kind is on the wire.
void clearRunning(KivaRefreshWorker& worker) {
    // Keep this list in step with takeJob: a flag left set here would make the next pause ask for
    // its kind again.
    worker.runBag = false;
    worker.runStats = false;
    worker.runShowcase = false;
    worker.runEquipment = false;
    worker.runGround = false;
    worker.runViewedShowcase = false;
    worker.runEntry = false;
    worker.runFriends = false;
}

// Must match makeEntryRequest, whose indices run from 0 to 4; a larger count would send the last
// request again through the default case.
constexpr int kEntryRequests = 5;

// Makes the one request with this index and stores its reply in its own field of `out`. A failed
// reply is stored like a good one, so one failure does not hold up the requests after it.
void makeEntryRequest(int index, KivaGameSession& session, KivaEntryReplies& out) {
    switch (index) {
        case 0:
            out.friends = sendFriendsListRequest(session);
            break;
        case 1:
            sendSessionCommand(session, out.knownSpells, KivaClientCommand::KS, "", 0);
            break;
        case 2:
            out.statsOk = requestPlayerStats(session, out.stats);
            break;
        case 3:
            out.standOk = requestStopPhase(session, 0).ok;
            break;
        default:
            sendSessionCommand(session, out.attackMode, KivaClientCommand::AM, "2", 1);
            break;
    }
}

// One after the other as the first login makes them, from the first not
// made yet; a stop asked meanwhile sends no further request, so a quit waits
// for one reply at most. Returns how many are made.
int requestEntry(KivaRefreshWorker& worker, KivaGameSession& session, int made, KivaEntryReplies& out) {
    // `made` is both the count done and the index of the next request. If a stop comes while index
    // 2 waits for its reply, that reply is still kept, `made` becomes 3 and the next start goes on
    // with index 3. A held request breaks out before the increment, so its index is tried again.
    for (; made < kEntryRequests && !worker.stopping.load(); ++made) {
        makeEntryRequest(made, session, out);
        if (KivaGameSession::lastRequestHeld()) break;  // not sent: made again at the next start
    }
    return made;
}

// Both jobs hold the worker by reference, so the thread must be joined before the worker goes
// away. takeJob is called with the mutex held and must not lock it; runJob is called without it
// and locks for itself.
KivaSessionWorkerJobs refreshJobs(KivaRefreshWorker& worker) {
    KivaSessionWorkerJobs jobs;
    jobs.takeJob = [&worker] {
        // Clearing the want flag as the run flag is set makes a wish that comes during the job
        // count as new: three bag wishes before this point give one request, a fourth made while
        // that one is on the wire gives a second.
        worker.runBag = std::exchange(worker.wantBag, false);
        worker.runStats = std::exchange(worker.wantStats, false);
        worker.runShowcase = std::exchange(worker.wantShowcase, false);
        worker.runEquipment = std::exchange(worker.wantEquipment, false);
        worker.runGround = std::exchange(worker.wantGround, false);
        worker.runViewedShowcase = std::exchange(worker.wantViewedShowcase, false);
        worker.runEntry = std::exchange(worker.wantEntry, false);
        worker.runFriends = std::exchange(worker.wantFriends, false);
    };
    jobs.runJob = [&worker](KivaGameSession& session) {
        bool entry = false, bag = false, stats = false, showcase = false, equipment = false, ground = false,
             viewed = false, friends = false;
        std::int32_t player = 0, x = 0, y = 0, seller = 0;
        int entryMade = 0;
        KivaEntryReplies entryReplies;
        {
            // Copy what the job needs and let the mutex go, so a queue call does not block while a
            // reply is awaited.
            std::lock_guard<std::mutex> guard(worker.mutex);
            entry = worker.runEntry;
            if (entry) {
                entryMade = worker.entryMade;
                entryReplies = worker.entrySoFar;
            }
            bag = worker.runBag;
            stats = worker.runStats;
            showcase = worker.runShowcase;
            equipment = worker.runEquipment;
            ground = worker.runGround;
            viewed = worker.runViewedShowcase;
            friends = worker.runFriends;
            // A later queue call may overwrite the targets while the requests run. The copies also
            // label each reply with the player or cell it was read for.
            player = worker.showcasePlayer;
            seller = worker.viewedShowcasePlayer;
            x = worker.groundX;
            y = worker.groundY;
        }
        if (entry) entryMade = requestEntry(worker, session, entryMade, entryReplies);
        // Each read goes out only while no stop is asked, and one the session
        // held back for the quit was not made: either waits for the sender's
        // next start, so a quit waits for one reply at most.
        bool stopped = false;
        // After the call a flag still true means the request was made, even if its reply failed; a
        // flag turned false here marks a wish to put back.
        const auto make = [&](bool& wanted, auto&& request) {
            if (!wanted) return;
            if (worker.stopping.load()) {
                wanted = false;
                stopped = true;
                return;
            }
            request();
            if (KivaGameSession::lastRequestHeld()) {
                wanted = false;
                stopped = true;
            }
        };
        // `make` clears the flag of a skipped request, so these copies are what tells skipped from
        // not asked.
        const bool askedBag = bag, askedStats = stats, askedShowcase = showcase, askedEquipment = equipment,
                   askedGround = ground, askedViewed = viewed, askedFriends = friends;
        KivaBagReply bagReply;
        make(bag, [&] { bagReply = requestViewBag(session); });
        KivaPlayerStats playerStats;
        bool statsOk = false;
        make(stats, [&] { statsOk = requestPlayerStats(session, playerStats); });
        // The frame loop reads the reply into the showcase it holds, which
        // keeps each listing's bag slot.
        KivaWireReply showcaseReply;
        // Both showcase reads need a target; nothing here reads it afterwards.
        KivaTradeShowcase scratch;
        make(showcase, [&] { showcaseReply = requestShowcase(session, player, scratch); });
        KivaEquipmentReply equipmentReply;
        make(equipment, [&] { equipmentReply = requestViewEquipment(session); });
        KivaContainerReply groundReply;
        make(ground, [&] { groundReply = requestGroundItems(session, x, y); });
        KivaWireReply viewedReply;
        make(viewed, [&] { viewedReply = requestShowcase(session, seller, scratch); });
        KivaWireReply friendsReply;
        make(friends, [&] { friendsReply = sendFriendsListRequest(session); });
        // The lock is held from here to the end of the job, so the frame loop cannot catch a kind
        // that has left the run flags but not yet reached the results or the wishes.
        std::lock_guard<std::mutex> guard(worker.mutex);
        if (stopped) {
            // A stop during the bag request lets the bag finish and skips the stats: `bag` stays
            // true, `stats` turns false and wantStats is raised again. The "or" keeps a wish
            // queued meanwhile. Player and cell stay in the worker, so a wish put back reads the
            // ones asked for last.
            worker.wantBag = worker.wantBag || (askedBag && !bag);
            worker.wantStats = worker.wantStats || (askedStats && !stats);
            worker.wantShowcase = worker.wantShowcase || (askedShowcase && !showcase);
            worker.wantEquipment = worker.wantEquipment || (askedEquipment && !equipment);
            worker.wantGround = worker.wantGround || (askedGround && !ground);
            worker.wantViewedShowcase = worker.wantViewedShowcase || (askedViewed && !viewed);
            worker.wantFriends = worker.wantFriends || (askedFriends && !friends);
        }
        KivaRefreshResults& out = worker.results;
        // A partly made entry is not published; entryArrived goes up only once all five requests
        // were made.
        if (entry && entryMade < kEntryRequests) {
            // Stopped between the requests: the rest wait for the next start.
            worker.entryMade = entryMade;
            worker.entrySoFar = std::move(entryReplies);
            worker.wantEntry = true;
        } else if (entry) {
            // A later entry wish has to begin at the first request, with no old replies.
            worker.entryMade = 0;
            worker.entrySoFar = KivaEntryReplies{};
            out.entryArrived = true;
            out.entry = std::move(entryReplies);
        }
        // A reply the frame loop has not taken yet is replaced here by the newer one of its kind.
        if (bag) {
            out.bagArrived = true;
            out.bag = std::move(bagReply);
        }
        if (stats) {
            out.statsArrived = true;
            out.statsOk = statsOk;
            // A failed read leaves earlier stats that were not taken in place, but statsOk is then
            // false.
            if (statsOk) out.stats = playerStats;
        }
        if (showcase) {
            out.showcaseArrived = true;
            out.showcase = std::move(showcaseReply);
            out.showcasePlayer = player;
        }
        if (equipment) {
            out.equipmentArrived = true;
            out.equipment = std::move(equipmentReply);
        }
        if (ground) {
            out.groundArrived = true;
            out.ground = std::move(groundReply);
            out.groundX = x;
            out.groundY = y;
        }
        if (viewed) {
            out.viewedShowcaseArrived = true;
            out.viewedShowcase = std::move(viewedReply);
            out.viewedShowcasePlayer = seller;
        }
        if (friends) {
            out.friendsArrived = true;
            out.friends = std::move(friendsReply);
        }
        clearRunning(worker);
        // The session worker lowers only `running` after a job. If busy stayed up, a later stop
        // would take the finished job for one in flight.
        worker.busy = false;
    };
    return jobs;
}

}  // namespace

// Joins the thread while the flags and results of this class still exist; they are gone before the
// base destructor runs, and the jobs refer to them.
KivaRefreshWorker::~KivaRefreshWorker() { stopRefreshWorker(*this); }

// The pause joins an old thread without any grace but keeps its wishes and results. Without that
// join, the new thread would be assigned over a joinable one, which ends the program. If the start
// fails, the wishes stay for another try.
bool startRefreshWorker(KivaRefreshWorker& worker, KivaGameSession* session) {
    pauseRefreshWorker(worker, 0);
    if (!startSessionWorker(worker, session, refreshJobs(worker))) return false;
    std::lock_guard<std::mutex> guard(worker.mutex);
    // Wishes made while no session was bound woke nobody, and the shutdown cleared the pending
    // mark, so it is raised here when a wish is left.
    if (worker.session != nullptr &&
        (worker.wantEntry || worker.wantBag || worker.wantStats || worker.wantShowcase || worker.wantEquipment ||
         worker.wantGround || worker.wantViewedShowcase || worker.wantFriends))
        markSessionWorkerJob(worker);
    return true;
}

namespace {

// Marks the wish under the lock (`mark` sets it) and wakes a bound sender.
// A sender asked to stop while the session stays (a quit waiting for a
// reply) keeps the wish for its next start.
template <typename Mark>
bool markRefresh(KivaRefreshWorker& worker, Mark mark) {
    std::lock_guard<std::mutex> guard(worker.mutex);
    // The wish is recorded even while idle or stopping; only the wake-up is left out. Setting the
    // flag and its player or cell under one lock keeps the thread from seeing one without the
    // other.
    mark();
    if (worker.session != nullptr && !worker.stopping.load()) markSessionWorkerJob(worker);
    return true;
}

// `showcasePlayer` matters only to the two showcase kinds, which store it separately so that an
// own and a viewed read can wait side by side. The ground kind leaves the cell alone: it reads the
// last one queued, or 0, 0 after a stop.
void markKind(KivaRefreshWorker& worker, KivaRefreshKind kind, std::int32_t showcasePlayer) {
    switch (kind) {
        case KivaRefreshKind::bag:
            worker.wantBag = true;
            break;
        case KivaRefreshKind::stats:
            worker.wantStats = true;
            break;
        case KivaRefreshKind::showcase:
            worker.wantShowcase = true;
            worker.showcasePlayer = showcasePlayer;
            break;
        case KivaRefreshKind::equipment:
            worker.wantEquipment = true;
            break;
        case KivaRefreshKind::ground:
            worker.wantGround = true;
            break;
        case KivaRefreshKind::viewedShowcase:
            worker.wantViewedShowcase = true;
            worker.viewedShowcasePlayer = showcasePlayer;
            break;
        case KivaRefreshKind::entry:
            worker.wantEntry = true;
            break;
        case KivaRefreshKind::friends:
            worker.wantFriends = true;
            break;
    }
}

}  // namespace

bool queueRefresh(KivaRefreshWorker& worker, KivaRefreshKind kind, std::int32_t showcasePlayer) {
    return markRefresh(worker, [&] { markKind(worker, kind, showcasePlayer); });
}

bool queueGroundRefresh(KivaRefreshWorker& worker, std::int32_t x, std::int32_t y) {
    return markRefresh(worker, [&] {
        worker.wantGround = true;
        worker.groundX = x;
        worker.groundY = y;
    });
}

KivaRefreshResults takeRefreshResults(KivaRefreshWorker& worker) {
    std::lock_guard<std::mutex> guard(worker.mutex);
    KivaRefreshResults taken = std::move(worker.results);
    // Moving only copies the plain flags, so without this reset the next call would report the
    // same replies as arrived again.
    worker.results = KivaRefreshResults{};
    // Worked out at the moment of taking, so the caller can tell that a reply it just got is about
    // to be replaced by a newer one.
    taken.bagOutstanding = worker.wantBag || worker.runBag;
    taken.showcaseOutstanding = worker.wantShowcase || worker.runShowcase;
    taken.viewedShowcaseOutstanding = worker.wantViewedShowcase || worker.runViewedShowcase;
    return taken;
}

bool entryRepliesPending(KivaRefreshWorker& worker) {
    std::lock_guard<std::mutex> guard(worker.mutex);
    // The flags hand over to each other under this same lock, so a poll finds no gap between
    // queueing the entry and taking its replies.
    return worker.wantEntry || worker.runEntry || worker.results.entryArrived;
}

namespace {

// Under the worker's lock: a request taken and not made is asked again.
void askAgainWhatWasTaken(KivaRefreshWorker& worker) {
    // The thread is joined by now, so a run flag still set belongs to a job that was taken but
    // dropped before runJob; runJob puts back what it skipped and clears the flags itself.
    worker.wantBag = worker.wantBag || worker.runBag;
    worker.wantStats = worker.wantStats || worker.runStats;
    worker.wantShowcase = worker.wantShowcase || worker.runShowcase;
    worker.wantEquipment = worker.wantEquipment || worker.runEquipment;
    worker.wantGround = worker.wantGround || worker.runGround;
    worker.wantViewedShowcase = worker.wantViewedShowcase || worker.runViewedShowcase;
    worker.wantEntry = worker.wantEntry || worker.runEntry;
    worker.wantFriends = worker.wantFriends || worker.runFriends;
}

// Under the worker's lock: nothing is asked for.
void forgetWishes(KivaRefreshWorker& worker) {
    worker.wantBag = false;
    worker.wantStats = false;
    worker.wantShowcase = false;
    worker.showcasePlayer = 0;
    worker.wantEquipment = false;
    worker.wantGround = false;
    worker.groundX = 0;
    worker.groundY = 0;
    worker.wantViewedShowcase = false;
    worker.viewedShowcasePlayer = 0;
    worker.wantEntry = false;
    worker.wantFriends = false;
}

// The second lambda runs after the join with the mutex held, so it may change the flags freely but
// must not lock.
void endRefreshWorker(KivaRefreshWorker& worker, int graceMs, bool keep) {
    stopSessionWorker(
        worker, [&worker] { return worker.busy.load(); },
        [&worker, keep] {
            // A pause leaves the results, entryMade and entrySoFar as they are, so replies that
            // arrived can still be taken.
            if (keep) {
                askAgainWhatWasTaken(worker);
            } else {
                worker.results = KivaRefreshResults{};
                // What the connection asked is its own: nothing of it goes
                // out on the next one. The entry is made once.
                forgetWishes(worker);
                worker.entryMade = 0;
                worker.entrySoFar = KivaEntryReplies{};
            }
            clearRunning(worker);
        },
        graceMs);
}

}  // namespace

void stopRefreshWorker(KivaRefreshWorker& worker, int graceMs) { endRefreshWorker(worker, graceMs, false); }

void pauseRefreshWorker(KivaRefreshWorker& worker, int graceMs) { endRefreshWorker(worker, graceMs, true); }

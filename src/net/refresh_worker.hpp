#pragma once
// The refresh sender: a thread that asks for the bag (VB), the stats (ST), the
// equipment (VM), the own showcase (VS) and an open container (VG) when server
// events or the player's own actions changed them, so neither the event pass
// nor the action waits for a reply; the viewed seller's showcase (VS)
// that an open trade window reads again every two seconds; and the friends
// list (FL) a friends window reads as it opens.
// Requests of one kind made before the thread takes them are one request;
// the frame loop takes the replies. After a reconnect it also makes the
// entry's requests, ahead of any other, so the frames never wait on them.

#include "net/session_worker.hpp"
#include "net/trade_requests.hpp"
#include "net/view_replies.hpp"
#include "world/player_stats.hpp"

#include <cstdint>

enum class KivaRefreshKind : std::uint8_t { bag, stats, showcase, equipment, ground, viewedShowcase, entry, friends };

// The replies to a reconnect's entry requests, in the order they go out:
// friends (FL), known spells (KS), stats (ST), the stand phase (SP0) and
// the attack mode (AM2). A request not made (the sender stopping) or not
// answered leaves its reply failed.
struct KivaEntryReplies {
    KivaWireReply friends;
    KivaWireReply knownSpells;
    bool statsOk = false;
    KivaPlayerStats stats;
    bool standOk = false;
    KivaWireReply attackMode;
};

struct KivaRefreshResults {
    bool bagArrived = false;
    KivaBagReply bag;
    bool statsArrived = false;
    bool statsOk = false;  // the stats reply came and parsed
    KivaPlayerStats stats;
    bool bagOutstanding = false;  // a bag request waits or is on the wire
    bool showcaseArrived = false;
    KivaWireReply showcase;            // the VS reply as it came, read by the frame loop
    std::int32_t showcasePlayer = 0;   // the player number it is of
    bool showcaseOutstanding = false;  // a newer showcase request waits or is on the wire
    bool equipmentArrived = false;
    KivaEquipmentReply equipment;
    bool groundArrived = false;
    KivaContainerReply ground;
    std::int32_t groundX = 0;  // the cell the container reply is of
    std::int32_t groundY = 0;
    bool viewedShowcaseArrived = false;
    KivaWireReply viewedShowcase;            // the VS reply as it came, read by the frame loop
    std::int32_t viewedShowcasePlayer = 0;   // the seller's player number it is of
    bool viewedShowcaseOutstanding = false;  // a newer request for it waits or is on the wire
    bool friendsArrived = false;
    KivaWireReply friends;
    bool entryArrived = false;
    KivaEntryReplies entry;
};

struct KivaRefreshWorker : KivaSessionWorker {
    KivaRefreshWorker() = default;
    ~KivaRefreshWorker();

    // Under the worker's lock: asked for, taken by the running job, answered.
    bool wantBag = false;
    bool wantStats = false;
    bool runBag = false;
    bool runStats = false;
    bool wantShowcase = false;
    bool runShowcase = false;
    bool wantEquipment = false;
    bool runEquipment = false;
    bool wantGround = false;
    bool runGround = false;
    bool wantViewedShowcase = false;
    bool runViewedShowcase = false;
    bool wantEntry = false;
    bool runEntry = false;
    bool wantFriends = false;
    bool runFriends = false;
    // A stop that keeps the session (pauseRefreshWorker) between the entry's
    // requests: those answered so far; the rest go out at the next start.
    int entryMade = 0;
    KivaEntryReplies entrySoFar;
    std::int32_t showcasePlayer = 0;  // the player number whose showcase is asked for
    std::int32_t viewedShowcasePlayer = 0;
    std::int32_t groundX = 0;  // the container cell asked for
    std::int32_t groundY = 0;
    KivaRefreshResults results;
};

// Stops a running sender, then starts one on `session` (none: stays idle);
// requests made while it was idle, and what a pause kept, go out now. False
// when the system could not start the thread.
bool startRefreshWorker(KivaRefreshWorker& worker, KivaGameSession* session);
// Asks for one refresh of `kind` (a showcase, own or viewed: the player number's; a
// container: the one at cell x, y); a request of the same kind not yet taken
// is the same request, for the last player or cell asked. While the sender
// is idle, or stops while its session stays (a quit waiting for a reply),
// the request waits for its start. True once asked.
bool queueRefresh(KivaRefreshWorker& worker, KivaRefreshKind kind, std::int32_t showcasePlayer = 0);
bool queueGroundRefresh(KivaRefreshWorker& worker, std::int32_t x, std::int32_t y);
// The replies that arrived since the last call.
KivaRefreshResults takeRefreshResults(KivaRefreshWorker& worker);
// The entry's requests wait, are on the wire, or their replies wait to be
// taken.
bool entryRepliesPending(KivaRefreshWorker& worker);
// Stops and joins at the end of a connection; a request still on the wire
// after `graceMs` is cut off (which closes the session). Replies not taken
// are dropped, and so is every request not yet made, the entry's too.
void stopRefreshWorker(KivaRefreshWorker& worker, int graceMs = 0);
// The same for a stop the session outlives (the quit the server may
// refuse): what was asked and what arrived stay for the next start, a
// request taken and not made goes out then, and an entry cut short goes on
// where it stopped.
void pauseRefreshWorker(KivaRefreshWorker& worker, int graceMs);

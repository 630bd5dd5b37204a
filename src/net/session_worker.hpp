#pragma once
// What the movement sender and the world poller share: one thread bound to
// a session, a job flag it wakes up for, a busy flag and an orderly stop
// that cuts off a request still on the wire before joining.

#include <atomic>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class KivaGameSession;

struct KivaSessionWorker {
    KivaSessionWorker() = default;
    KivaSessionWorker(const KivaSessionWorker&) = delete;
    KivaSessionWorker& operator=(const KivaSessionWorker&) = delete;

    KivaGameSession* session = nullptr;  // not owned; stopped before it goes
    std::thread thread;
    std::mutex mutex;
    std::condition_variable wakeup;
    std::atomic<bool> stopping{false};
    std::atomic<bool> pending{false};
    std::atomic<bool> busy{false};
    // A taken job runs on the session (its request may be on the wire).
    std::atomic<bool> running{false};
};

// What one kind of worker does with its jobs. `takeJob` runs under the
// worker's lock when a job is taken; `runJob` runs without it on the session.
struct KivaSessionWorkerJobs {
    std::function<void()> takeJob;
    std::function<void(KivaGameSession&)> runJob;
};

// Binds the worker to `session` and starts its thread (the caller has
// stopped it before). No session: stays idle. False when the system could
// not start the thread.
bool startSessionWorker(KivaSessionWorker& worker, KivaGameSession* session, KivaSessionWorkerJobs jobs);

// Marks a job pending and wakes the thread; ignored while unbound or
// stopping. Call with the worker's lock held.
void markSessionWorkerJob(KivaSessionWorker& worker);

// Asks the thread to stop without waiting for it: it takes no job from now
// on, and a job it runs goes on to its reply. True while one runs; once
// false, a stop joins at once and the session stays.
bool askSessionWorkerToStop(KivaSessionWorker& worker);

// Stops and joins. `inFlight`, asked under the lock once `stopping` is set,
// tells whether a request is on the wire; a request still on the wire after
// `graceMs` is cut off so the join returns at once (which closes the session:
// the late reply could otherwise pair with the next request). `clearResult`
// runs under the lock after the join.
void stopSessionWorker(KivaSessionWorker& worker, const std::function<bool()>& inFlight,
                       const std::function<void()>& clearResult, int graceMs = 0);

/*
 * Runs jobs against a game session on one background thread. An owner records its wishes and
 * raises the pending mark; the thread then calls takeJob under the mutex and runJob outside it. A
 * stop wakes the thread, waits out the grace, aborts the session's I/O if a job is still in
 * flight, joins and only then clears the shared state.
 */
#include "net/session_worker.hpp"

#include "net/game_session.hpp"

#include <chrono>
#include <system_error>

namespace {

void sessionWorkerMain(KivaSessionWorker& worker, const KivaSessionWorkerJobs& jobs) {
    for (;;) {
        KivaGameSession* session = nullptr;
        {
            std::unique_lock<std::mutex> guard(worker.mutex);
            worker.wakeup.wait(guard, [&] { return worker.stopping.load() || worker.pending.load(); });
            if (worker.stopping.load()) return;
            jobs.takeJob();
            worker.pending = false;
            // Busy is raised before the stop test, so a stop either sees the
            // job in flight (and cuts it off) or the job sees the stop; and along
            // the pending flag, so a taken job always shows as pending or busy.
            worker.busy = true;
            worker.running = true;
            session = worker.session;
        }
        // A job dropped here was already taken; its owner settles it in clearResult.
        if (session == nullptr || worker.stopping.load()) {
            worker.busy = false;
            worker.running = false;
            continue;
        }
        // runJob must lower busy itself, as only `running` is lowered below.
        jobs.runJob(*session);
        worker.running = false;
    }
}

}  // namespace

bool startSessionWorker(KivaSessionWorker& worker, KivaGameSession* session, KivaSessionWorkerJobs jobs) {
    if (session == nullptr) return true;
    {
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.session = session;
        worker.stopping = false;
    }
    try {
        // An earlier thread must be joined before this assignment.
        worker.thread = std::thread([&worker, jobs = std::move(jobs)] { sessionWorkerMain(worker, jobs); });
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.session = nullptr;
        return false;
    }
    return true;
}

// Call with the mutex held, or the wake-up can fall between the thread's test and its sleep and be
// lost.
void markSessionWorkerJob(KivaSessionWorker& worker) {
    worker.pending = true;
    worker.wakeup.notify_one();
}

// Only asks: the thread still has to be joined by stopSessionWorker.
bool askSessionWorkerToStop(KivaSessionWorker& worker) {
    bool running = false;
    {
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.stopping = true;
        running = worker.running.load();
    }
    worker.wakeup.notify_all();
    return running;
}

void stopSessionWorker(KivaSessionWorker& worker, const std::function<bool()>& inFlight,
                       const std::function<void()>& clearResult, int graceMs) {
    KivaGameSession* session = nullptr;
    bool cutOff = false;
    {
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.stopping = true;
        session = worker.session;
        cutOff = inFlight();
    }
    worker.wakeup.notify_all();
    // A prompt server answers within the grace, and its connection stays.
    const auto graceEnd = std::chrono::steady_clock::now() + std::chrono::milliseconds(graceMs);
    // The lock is released between polls so the job can finish; a grace of 0 skips the wait.
    while (cutOff && std::chrono::steady_clock::now() < graceEnd) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        std::lock_guard<std::mutex> guard(worker.mutex);
        cutOff = inFlight();
    }
    if (worker.thread.joinable()) {
        if (cutOff && session != nullptr) session->abortIo();
        // Joined without the mutex, which a finishing job needs to store its results.
        worker.thread.join();
    }
    std::lock_guard<std::mutex> guard(worker.mutex);
    worker.session = nullptr;
    clearResult();
    worker.pending = false;
    worker.busy = false;
    worker.running = false;
}

/*
 * Runs the world request on the worker thread and keeps one result for the main loop.
 * requestVrPoll marks a job, the thread stores its reply in the worker, and takeVrPollResult moves
 * it out; the worker's mutex guards the result fields. A reply not yet taken is overwritten by the
 * next one.
 */
#include "net/vr_poll_worker.hpp"

#include "net/game_session.hpp"
#include "net/world_requests.hpp"

namespace {

KivaSessionWorkerJobs pollJobs(KivaVrPollWorker& worker) {
    KivaSessionWorkerJobs jobs;
    jobs.takeJob = [] {};
    jobs.runJob = [&worker](KivaGameSession& session) {
        const KivaWireReply reply = requestVrRaw(session, "VR", 2);
        // Locked only after the request, so the main loop does not wait out a slow server. Result
        // and `busy` change together under the lock.
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.resultText = reply.reply;
        worker.resultOk = reply.ok;
        worker.resultRejected = reply.rejected;
        worker.resultReady = true;
        worker.busy = false;
    };
    return jobs;
}

}  // namespace

// The stop has to happen here: the running job writes to result fields that are gone once the base
// is destroyed.
KivaVrPollWorker::~KivaVrPollWorker() { stopVrPollWorker(*this); }

bool startVrPollWorker(KivaVrPollWorker& worker, KivaGameSession* session) {
    stopVrPollWorker(worker);
    return startSessionWorker(worker, session, pollJobs(worker));
}

void requestVrPoll(KivaVrPollWorker& worker) {
    std::lock_guard<std::mutex> guard(worker.mutex);
    if (worker.session == nullptr || worker.stopping.load()) return;
    markSessionWorkerJob(worker);
}

KivaVrPollResult takeVrPollResult(KivaVrPollWorker& worker) {
    KivaVrPollResult result;
    std::lock_guard<std::mutex> guard(worker.mutex);
    if (!worker.resultReady) return result;
    result.text = std::move(worker.resultText);
    // A moved-from string has unspecified content, so it is emptied explicitly.
    worker.resultText.clear();
    result.ok = worker.resultOk;
    result.rejected = worker.resultRejected;
    worker.resultReady = false;
    result.valid = true;
    return result;
}

namespace {

void endVrPollWorker(KivaVrPollWorker& worker, int graceMs, bool keep) {
    stopSessionWorker(
        worker, [&worker] { return worker.busy.load(); },
        [&worker, keep] {
            if (keep && worker.resultReady) return;
            worker.resultText.clear();
            worker.resultOk = false;
            worker.resultRejected = false;
            worker.resultReady = false;
        },
        graceMs);
}

}  // namespace

void stopVrPollWorker(KivaVrPollWorker& worker, int graceMs) { endVrPollWorker(worker, graceMs, false); }

void pauseVrPollWorker(KivaVrPollWorker& worker) { endVrPollWorker(worker, 0, true); }

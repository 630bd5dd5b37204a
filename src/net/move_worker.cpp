#include "net/move_worker.hpp"

#include "net/game_session.hpp"
#include "net/move_requests.hpp"

#include <memory>

namespace {

KivaSessionWorkerJobs moveJobs(KivaMoveWorker& worker) {
    auto job = std::make_shared<KivaMoveResult>();
    KivaSessionWorkerJobs jobs;
    jobs.takeJob = [&worker, job] { *job = worker.posted; };
    jobs.runJob = [&worker, job](KivaGameSession& session) {
        if (job->phaseOnly >= 0) {
            KivaCommandAck ack = requestStopPhase(session, job->phaseOnly);
            job->ok = ack.ok;
            job->error = std::move(ack.error);
        } else {
            if (job->stopFirst) requestStopPhase(session, 1);
            // A stop asked after the stand-up leaves the step unsent, so a
            // quit waits for one reply at most; the step fails as one held
            // back for the quit does.
            if (worker.stopping.load()) {
                job->ok = false;
                job->error = leavingGameText();
            } else {
                KivaMoveReply step = requestMoveStep(session, job->direction);
                job->ok = step.ok;
                job->error = std::move(step.error);
                job->reply = std::move(step.reply);
            }
        }
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.result = std::move(*job);
        worker.resultReady = true;
    };
    return jobs;
}

}  // namespace

KivaMoveWorker::~KivaMoveWorker() { stopMoveWorker(*this); }

bool startMoveWorker(KivaMoveWorker& worker, KivaGameSession* session) {
    stopMoveWorker(worker);
    return startSessionWorker(worker, session, moveJobs(worker));
}

namespace {

// Takes `job` when the sender is free. Busy from the post on, so a second
// post is refused until the result has been taken.
void postJob(KivaMoveWorker& worker, const KivaMoveResult& job) {
    std::lock_guard<std::mutex> guard(worker.mutex);
    if (worker.session == nullptr || worker.stopping.load()) return;
    if (worker.busy.load() || worker.pending.load() || worker.resultReady) return;
    worker.posted = job;
    worker.busy = true;
    markSessionWorkerJob(worker);
}

}  // namespace

void postMoveJob(KivaMoveWorker& worker, int direction, int fromX, int fromY, int toX, int toY, bool stopFirst) {
    KivaMoveResult step;
    step.direction = direction;
    step.fromX = fromX;
    step.fromY = fromY;
    step.toX = toX;
    step.toY = toY;
    step.stopFirst = stopFirst;
    postJob(worker, step);
}

void postStopPhaseJob(KivaMoveWorker& worker, int phase, int phaseBefore) {
    KivaMoveResult stop;
    stop.phaseOnly = phase;
    stop.phaseBefore = phaseBefore;
    postJob(worker, stop);
}

KivaMoveResult takeMoveResult(KivaMoveWorker& worker) {
    std::lock_guard<std::mutex> guard(worker.mutex);
    if (!worker.resultReady) return KivaMoveResult{};
    KivaMoveResult taken = std::move(worker.result);
    taken.valid = true;
    worker.result.error.clear();
    worker.result.reply.clear();
    worker.resultReady = false;
    worker.busy = false;
    return taken;
}

namespace {

// A result kept on a pause is the server's answer to a step: the main loop
// takes it, so the tile it confirmed and the events it carried are not lost.
void endMoveWorker(KivaMoveWorker& worker, int graceMs, bool keep) {
    // Busy with the job taken and no result stored: a step is on the wire. A
    // job not yet taken is never sent once `stopping` is set.
    const auto inFlight = [&worker] { return worker.busy.load() && !worker.pending.load() && !worker.resultReady; };
    stopSessionWorker(
        worker, inFlight,
        [&worker, keep] {
            if (keep && worker.resultReady) return;
            worker.result = KivaMoveResult{};
            worker.resultReady = false;
        },
        graceMs);
}

}  // namespace

void stopMoveWorker(KivaMoveWorker& worker, int graceMs) { endMoveWorker(worker, graceMs, false); }

void pauseMoveWorker(KivaMoveWorker& worker) { endMoveWorker(worker, 0, true); }

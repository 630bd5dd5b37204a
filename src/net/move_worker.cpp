#include "net/move_worker.hpp"

#include "net/game_session.hpp"
#include "net/move_requests.hpp"

#include <system_error>

namespace {

void moveWorkerMain(KivaMoveWorker& worker) {
    for (;;) {
        KivaMoveResult job;
        KivaGameSession* session = nullptr;
        {
            std::unique_lock<std::mutex> guard(worker.mutex);
            worker.wakeup.wait(guard, [&] { return worker.stopping.load() || worker.pending.load(); });
            if (worker.stopping.load()) return;
            job.direction = worker.direction;
            job.fromX = worker.fromX;
            job.fromY = worker.fromY;
            job.toX = worker.toX;
            job.toY = worker.toY;
            job.stopFirst = worker.stopFirst;
            worker.pending = false;
            session = worker.session;
        }
        if (session == nullptr || worker.stopping.load()) {
            worker.busy = false;
            continue;
        }
        if (job.stopFirst) requestStopPhase(*session, 1);
        KivaMoveReply step = requestMoveStep(*session, job.direction);
        job.ok = step.ok;
        job.error = std::move(step.error);
        job.reply = std::move(step.reply);
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.result = std::move(job);
        worker.resultReady = true;
    }
}

}  // namespace

KivaMoveWorker::~KivaMoveWorker() {
    stopMoveWorker(*this);
}

bool startMoveWorker(KivaMoveWorker& worker, KivaGameSession* session) {
    stopMoveWorker(worker);
    if (session == nullptr) return true;
    {
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.session = session;
        worker.stopping = false;
    }
    try {
        worker.thread = std::thread(moveWorkerMain, std::ref(worker));
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.session = nullptr;
        return false;
    }
    return true;
}

void postMoveJob(KivaMoveWorker& worker, int direction, int fromX, int fromY, int toX, int toY, bool stopFirst) {
    std::lock_guard<std::mutex> guard(worker.mutex);
    if (worker.session == nullptr || worker.stopping.load()) return;
    if (worker.busy.load() || worker.pending.load() || worker.resultReady) return;
    worker.direction = direction;
    worker.fromX = fromX;
    worker.fromY = fromY;
    worker.toX = toX;
    worker.toY = toY;
    worker.stopFirst = stopFirst;
    worker.pending = true;
    worker.busy = true;
    worker.wakeup.notify_one();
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

void stopMoveWorker(KivaMoveWorker& worker) {
    KivaGameSession* session = nullptr;
    bool inFlight = false;
    {
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.stopping = true;
        session = worker.session;
        // Busy with the job taken and no result stored: a step is on the
        // wire. A job not yet taken is never sent once `stopping` is set.
        inFlight = worker.busy.load() && !worker.pending.load() && !worker.resultReady;
    }
    worker.wakeup.notify_all();
    if (worker.thread.joinable()) {
        if (inFlight && session != nullptr) session->abortIo();
        worker.thread.join();
    }
    std::lock_guard<std::mutex> guard(worker.mutex);
    worker.session = nullptr;
    worker.result = KivaMoveResult{};
    worker.resultReady = false;
    worker.pending = false;
    worker.busy = false;
}

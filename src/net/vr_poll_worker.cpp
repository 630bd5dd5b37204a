#include "net/vr_poll_worker.hpp"

#include "net/game_session.hpp"
#include "net/world_requests.hpp"

#include <system_error>

namespace {

void vrPollWorkerMain(KivaVrPollWorker& worker) {
    for (;;) {
        KivaGameSession* session = nullptr;
        {
            std::unique_lock<std::mutex> guard(worker.mutex);
            worker.wakeup.wait(guard, [&] { return worker.stopping.load() || worker.pending.load(); });
            if (worker.stopping.load()) return;
            worker.pending = false;
            session = worker.session;
        }
        // Busy is raised before the stop test, so a stop either sees the
        // poll in flight (and cuts it off) or the poll sees the stop.
        worker.busy = true;
        if (session == nullptr || worker.stopping.load()) {
            worker.busy = false;
            continue;
        }
        const KivaWireReply reply = requestVrRaw(*session, "VR", 2);
        {
            std::lock_guard<std::mutex> guard(worker.mutex);
            worker.resultText = reply.reply;
            worker.resultOk = reply.ok;
            worker.resultRejected = reply.rejected;
            worker.resultReady = true;
            worker.busy = false;
        }
    }
}

}  // namespace

KivaVrPollWorker::~KivaVrPollWorker() {
    stopVrPollWorker(*this);
}

bool startVrPollWorker(KivaVrPollWorker& worker, KivaGameSession* session) {
    stopVrPollWorker(worker);
    if (session == nullptr) return true;
    {
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.session = session;
        worker.stopping = false;
    }
    try {
        worker.thread = std::thread(vrPollWorkerMain, std::ref(worker));
    } catch (const std::system_error&) {
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.session = nullptr;
        return false;
    }
    return true;
}

void requestVrPoll(KivaVrPollWorker& worker) {
    std::lock_guard<std::mutex> guard(worker.mutex);
    if (worker.session == nullptr || worker.stopping.load()) return;
    worker.pending = true;
    if (!worker.busy.load()) worker.wakeup.notify_one();
}

KivaVrPollResult takeVrPollResult(KivaVrPollWorker& worker) {
    KivaVrPollResult result;
    std::lock_guard<std::mutex> guard(worker.mutex);
    if (!worker.resultReady) return result;
    result.text = std::move(worker.resultText);
    worker.resultText.clear();
    result.ok = worker.resultOk;
    result.rejected = worker.resultRejected;
    worker.resultReady = false;
    result.valid = true;
    return result;
}

void stopVrPollWorker(KivaVrPollWorker& worker) {
    KivaGameSession* session = nullptr;
    {
        std::lock_guard<std::mutex> guard(worker.mutex);
        worker.stopping = true;
        session = worker.session;
    }
    worker.wakeup.notify_all();
    if (worker.thread.joinable()) {
        if (worker.busy.load() && session != nullptr) session->abortIo();
        worker.thread.join();
    }
    std::lock_guard<std::mutex> guard(worker.mutex);
    worker.session = nullptr;
    worker.resultText.clear();
    worker.resultOk = false;
    worker.resultRejected = false;
    worker.resultReady = false;
    worker.pending = false;
    worker.busy = false;
}

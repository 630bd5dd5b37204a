#pragma once
// The world poller: a thread that sends the world request whenever the main
// loop asks, and keeps the latest reply until the main loop takes it.

#include "net/session_worker.hpp"

#include <string>

struct KivaVrPollResult {
    std::string text;
    bool ok = false;
    bool rejected = false;
    bool valid = false;  // a result was taken
};

struct KivaVrPollWorker : KivaSessionWorker {
    KivaVrPollWorker() = default;
    ~KivaVrPollWorker();

    std::string resultText;
    bool resultOk = false;
    bool resultRejected = false;
    bool resultReady = false;
};

// Stops a running poller, then starts one on `session` (none: stays idle).
// False when the system could not start the thread.
bool startVrPollWorker(KivaVrPollWorker& worker, KivaGameSession* session);
void requestVrPoll(KivaVrPollWorker& worker);
KivaVrPollResult takeVrPollResult(KivaVrPollWorker& worker);
// Stops and joins. A poll still waiting for the server after `graceMs` is
// cut off by ending the socket's traffic, which closes the session: its reply
// could otherwise arrive after the next request's line.
void stopVrPollWorker(KivaVrPollWorker& worker, int graceMs = 0);
// Stops and joins as above with no grace, keeping a reply already stored for
// takeVrPollResult.
void pauseVrPollWorker(KivaVrPollWorker& worker);

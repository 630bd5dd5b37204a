#pragma once
// The movement sender: a thread that sends one move step at a time
// (optionally after a stop phase) and holds its outcome for the main loop.

#include "net/session_worker.hpp"

#include <string>

struct KivaMoveResult {
    bool ok = false;
    std::string error;
    std::string reply;
    int direction = 0;
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    bool stopFirst = false;
    // A stop phase sent alone (no step): the phase, and the one the walk held before.
    int phaseOnly = -1;
    int phaseBefore = -1;
    bool valid = false;  // set when taken by the main loop
};

struct KivaMoveWorker : KivaSessionWorker {
    KivaMoveWorker() = default;
    ~KivaMoveWorker();

    KivaMoveResult posted;  // the step posted last: direction, cells and stop flag only
    KivaMoveResult result;
    bool resultReady = false;
};

bool startMoveWorker(KivaMoveWorker& worker, KivaGameSession* session);
// Accepted only when the sender is free (not busy, nothing pending, no result
// waiting); the caller reads `busy` afterwards to learn whether it was.
void postMoveJob(KivaMoveWorker& worker, int direction, int fromX, int fromY, int toX, int toY, bool stopFirst);
// A stop phase alone, off the main loop, accepted as a step is; its result
// comes back like a step's with `phaseOnly` set.
void postStopPhaseJob(KivaMoveWorker& worker, int phase, int phaseBefore);
KivaMoveResult takeMoveResult(KivaMoveWorker& worker);
// Stops and joins; a step still on the wire after `graceMs` is cut off
// (which closes the session).
void stopMoveWorker(KivaMoveWorker& worker, int graceMs = 0);
// Stops and joins as above with no grace, keeping a result already stored
// for takeMoveResult.
void pauseMoveWorker(KivaMoveWorker& worker);

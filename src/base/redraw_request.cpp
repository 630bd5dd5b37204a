/*
 * Keeps a pending frame as an asked flag plus an earliest due time, where dueMs 0 means no timer.
 * Drawing spends both together, so a timer that wants another frame must ask again after each
 * draw.
 */
#include "base/redraw_request.hpp"

#include <algorithm>

void askRedraw(KivaRedrawRequest& request) { request.asked = true; }

void askRedrawAt(KivaRedrawRequest& request, std::uint64_t dueMs) {
    // A time of 0 is stored as 1, because 0 would read as no timer.
    if (request.dueMs == 0 || dueMs < request.dueMs) request.dueMs = std::max<std::uint64_t>(dueMs, 1);
}

void noteShownState(KivaRedrawRequest& request, std::uint64_t digest) {
    if (digest != request.shownDigest) request.asked = true;
    request.shownDigest = digest;
}

bool takeRedraw(KivaRedrawRequest& request, std::uint64_t nowMs) {
    const bool due = request.dueMs != 0 && nowMs >= request.dueMs;
    if (!request.asked && !due) {
        ++request.skipped;
        return false;
    }
    // The frame shows everything up to now: timers ask again for their next turn.
    request.asked = false;
    request.dueMs = 0;
    ++request.drawn;
    return true;
}

std::uint64_t redrawWaitMs(const KivaRedrawRequest& request, std::uint64_t nowMs, std::uint64_t boundMs) {
    if (request.asked) return 0;
    if (request.dueMs == 0) return boundMs;
    return request.dueMs <= nowMs ? 0 : std::min(boundMs, request.dueMs - nowMs);
}

/*
 * Forwards the expiry call to the overload working on the magic-eye view.
 */
#include "game/events/magic_eye_timer.hpp"

#include "game/game.hpp"

void startMagicEyeMoveExpiry(KivaGame& game, std::uint64_t nowMs, int timeoutSeconds) {
    startMagicEyeMoveExpiry(game.magicEye, nowMs, timeoutSeconds);
}

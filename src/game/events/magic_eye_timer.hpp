#pragma once
// The magic-eye view closes a while after the player starts to move.

#include <cstdint>

struct KivaGame;

void startMagicEyeMoveExpiry(KivaGame& game, std::uint64_t nowMs, int timeoutSeconds);

#include "game/events/magic_eye_timer.hpp"

// Minimal until events and chat is built: no magic-eye view is shown.
void startMagicEyeMoveExpiry(KivaGame&, std::uint64_t, int) {}

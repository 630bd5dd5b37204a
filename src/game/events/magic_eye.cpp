#include "game/events/magic_eye.hpp"

// Minimal until the magic-eye view is built.
void onMagicEyeEvent(KivaServerEventSinks&, const KivaServerEvent&) {}

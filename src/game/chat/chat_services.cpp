/*
 * Hands the caller's clock reading to the game's own magic-eye state.
 */
#include "game/chat/chat_services.hpp"

#include "game/game.hpp"

void expireMagicEyeIfDue(KivaGame& game, std::uint64_t nowMs) { expireMagicEyeIfDue(game.magicEye, nowMs); }

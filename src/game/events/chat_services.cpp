/*
 * Looks up chat macro texts by index and passes the magic-eye expiry check on to the game's timer
 * state.
 */
#include "game/events/chat_services.hpp"

#include "game/game.hpp"

namespace {
// Returned by reference for an index outside the list, so it has to outlive the call.
const std::string kNoMacro;
}  // namespace

const std::string& chatMacroText(const KivaGame& game, int index) {
    if (index < 0 || index >= static_cast<int>(game.chatMacros.size())) return kNoMacro;
    return game.chatMacros[static_cast<std::size_t>(index)];
}

// Minimal until chat is built: no macros.
void loadChatMacros(KivaGame&, const std::filesystem::path&) {}

void expireMagicEyeIfDue(KivaGame& game, std::uint64_t nowMs) { expireMagicEyeIfDue(game.magicEye, nowMs); }

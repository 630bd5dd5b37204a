#include "game/events/chat_services.hpp"

#include <array>

namespace {
std::array<std::string, 12> gChatMacros;  // F1..F12
const std::string gNoMacro;
}  // namespace

const std::string& chatMacroText(int index) {
    if (index < 0 || index >= static_cast<int>(gChatMacros.size())) return gNoMacro;
    return gChatMacros[static_cast<std::size_t>(index)];
}

// Minimal until chat is built: no macros.
void loadChatMacros(const std::filesystem::path&) {}

// Minimal until the magic-eye view is built.
void expireMagicEyeIfDue(std::uint64_t) {}

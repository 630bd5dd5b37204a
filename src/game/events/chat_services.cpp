#include "game/events/chat_services.hpp"

// Minimal until chat is built: no macros.
void loadChatMacros(const std::filesystem::path&) {}

// Minimal until the magic-eye view is built.
void expireMagicEyeIfDue(std::uint64_t) {}

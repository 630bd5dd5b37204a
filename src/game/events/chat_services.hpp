#pragma once
// Chat settings read at start-up and the magic-eye timer of the frame loop.

#include <cstdint>
#include <filesystem>

void loadChatMacros(const std::filesystem::path& root);
void expireMagicEyeIfDue(std::uint64_t nowMs);

#pragma once
// Chat settings read at start-up and the magic-eye timer of the frame loop.

#include <cstdint>
#include <filesystem>
#include <string>

void loadChatMacros(const std::filesystem::path& root);
void expireMagicEyeIfDue(std::uint64_t nowMs);

// The chat macro text of key F1 + index (0..11); empty for any other index.
const std::string& chatMacroText(int index);

#pragma once
// Chat settings read at start-up and the magic-eye timer of the frame loop.

#include <cstdint>
#include <filesystem>
#include <string>

struct KivaGame;

void loadChatMacros(KivaGame& game, const std::filesystem::path& root);
void expireMagicEyeIfDue(KivaGame& game, std::uint64_t nowMs);

// The chat macro text of key F1 + index (0..11); empty for any other index.
const std::string& chatMacroText(const KivaGame& game, int index);

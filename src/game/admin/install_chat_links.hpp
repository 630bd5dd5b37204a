#pragma once
// The chat window's links to the rest of the game: combat mode, the chat
// macro keys and the administrator's actions of its context menu.

#include <filesystem>

struct KivaGame;

// `dataRoot` outlives the game.
void installChatLinks(KivaGame& game, const std::filesystem::path& dataRoot);

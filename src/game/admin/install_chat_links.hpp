#pragma once
// The chat window's links to the rest of the game: the chat
// macro keys and the administrator's actions of its context menu.

#include <filesystem>

struct KivaGame;

// The feature links the chat's speaker menu reaches the admin tools through.
void linkAdminToChat(KivaGame& game);
// `dataRoot` outlives the game.
void installChatLinks(KivaGame& game, const std::filesystem::path& dataRoot);

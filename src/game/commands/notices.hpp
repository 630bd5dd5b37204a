#pragma once
// Timed on-screen notices: every command handler reports through pushNotice,
// which queues the line in the game's notice feed.

#include <string_view>

struct KivaGame;

// Queues a notice; an empty text or a game without a feed drops it.
void pushNotice(KivaGame& game, std::string_view text);

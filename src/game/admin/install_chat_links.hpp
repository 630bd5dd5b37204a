#pragma once
// The chat window's links to the rest of the game: combat mode, the chat
// macro keys and the administrator's actions of its context menu.

#include <filesystem>

struct KivaGame;
struct KivaUiRuntime;
struct KivaUiFontSet;

// `fonts` and `dataRoot` outlive the game.
void installChatLinks(KivaGame& game, KivaUiRuntime& runtime, const KivaUiFontSet& fonts,
                      const std::filesystem::path& dataRoot);

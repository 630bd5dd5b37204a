#pragma once
// The interface runtime as the features reach it through the game's links.
// Each call does nothing (false) while no runtime is linked, as in a test
// without an interface, so the features need no checks of their own.

#include "ui/model/window_definition.hpp"
#include "world/item_instance.hpp"

#include <cstdint>
#include <optional>

struct KivaGame;

// The interface draws anew what depends on the category (3: the game's zones).
void markGameChanged(KivaGame& game, std::uint8_t category = 3);
bool isGameWindowOpen(const KivaGame& game, KivaUiWindowType type);
// Opens a window of the type showing the item; false when none opened.
bool openGameWindow(KivaGame& game, KivaUiWindowType type, std::optional<KivaItemInstance> item = std::nullopt);
void closeFirstGameWindow(KivaGame& game, KivaUiWindowType type);
// The toggle buttons' states are kept in the settings.
void persistGameToggles(KivaGame& game);
// The pressed zone that sent the command is forgotten.
void forgetCommandSource(KivaGame& game);

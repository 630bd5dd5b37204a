#pragma once
// The interface the client shows when no profile file exists, adapted to
// the screen size.

#include "ui/model/profile.hpp"

KivaUiProfile buildDefaultInterfaceProfile(unsigned screenWidth, unsigned screenHeight);
// Every window that is not modal and does not set `game_access` itself lets
// the walk keys and playfield presses through while it has the focus; its
// empty parts still take presses.
void letOrdinaryWindowsPassGameInput(KivaUiProfile& profile);

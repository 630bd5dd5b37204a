#pragma once
// The interface the client shows when no profile file exists, adapted to
// the screen size.

#include "ui/model/profile.hpp"

KivaUiProfile buildDefaultInterfaceProfile(unsigned screenWidth, unsigned screenHeight);

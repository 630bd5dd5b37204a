#pragma once
// The game commands' own state: set by the commands and the replies they
// ask for, read by the flag toggles and consumed by the frame loop.

struct KivaGameCommandState {
    bool layoutResetAllRequested = false;
    bool controlsResetRequested = false;
    int attackMode = 0;              // 0..2, as the server accepted it
    bool bagLoaded = false;          // the bag arrived in this session
    bool bagRefreshRunning = false;  // requestBagOnce's own refresh is asked for
    // Bags shown so far, and that count when the background sender was last
    // asked: a background reply is older than a bag shown after the asking.
    int bagShownCount = 0;
    int bagAskedAt = 0;
    int armedToolSlot = -1;  // a bag slot the next world click uses, -1 none
};

#pragma once
// Automatic fishing and mining: what the server reported, the player's
// filter masks and the four hotkeys.

#include "game/core/hotkey_conflict.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

struct KivaAutoActionState {
    bool fishingOn = false;
    bool miningOn = false;
    std::int32_t filterOn = 0;
    std::int32_t fishMask = 5;         // 2 bits per fish kind
    std::int32_t mineMetalDrop = 0;    // 1 bit per ore
    std::int32_t mineColor = 15;       // 1 bit per crystal colour
    std::int32_t mineSizeKeep = 4095;  // 3 bits per crystal colour
    std::string hotkeyFishPlain = "Alt+F";
    std::string hotkeyFishFilter = "Ctrl+F";
    std::string hotkeyMinePlain = "Alt+D";
    std::string hotkeyMineFilter = "Ctrl+D";
    std::int32_t captureSlot = -1;              // hotkey whose capture prompt is open
    std::function<void(bool)> runningListener;  // told whether any mode runs
    // The clashes of a combination for the hotkey prompt, leaving out the
    // binding the second text names.
    std::function<std::vector<KivaSpellHotkeyConflict>(std::string_view, std::string_view)> conflictSource;
};

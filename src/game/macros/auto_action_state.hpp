#pragma once
// Automatic fishing and mining: what the server reported, the player's
// filter masks and the four hotkeys.

#include "game/core/hotkey_conflict.hpp"
#include "widgets/list_box.hpp"
#include "widgets/modal_prompt.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

class KivaGameSession;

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
    // Told of every start and stop answer: fishing, started, code.
    std::function<void(bool, bool, int)> eventListener;
};

// The item ids that name the mask bits, read once at start-up.
struct KivaAutoActionItemIds {
    std::array<std::int32_t, 3> fish{310, 311, 312};
    std::array<std::int32_t, 7> ores{104, 105, 106, 108, 109, 110, 111};
    std::array<std::int32_t, 4> crystals{346, 349, 352, 355};  // base ids; sizes are base + 0..2
};

// What the auto actions keep beside the state for the running client.
struct KivaAutoActionContext {
    KivaGameSession* session = nullptr;  // published each frame; null while not connected
    std::filesystem::path rootFolder;
    std::string characterName;
    KivaAutoActionItemIds items;
    KivaListBox fishDropdown;
    int fishDropdownKind = -1;
    std::vector<std::string> fishOptionTexts;
    // The capture prompt of the four hotkeys; its request's slot is the
    // hotkey slot being captured.
    KivaModalPrompt prompt;
    // Called before a captured combination is stored (the spells give it up).
    std::function<void(std::string_view)> captureHook;
    bool registryListenerAdded = false;
    // The character's file is there but could not be read: it is never
    // written over with the defaults.
    bool fileKept = false;
};

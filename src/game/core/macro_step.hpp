#pragma once
// One game action as the macro recorder keeps it. Features that act record
// their steps through the game's feature links; the macros keep them.

#include <cstdint>
#include <string>

struct KivaMacroStep {
    std::uint64_t id = 0;
    int op = 0;  // 1 use_item, 2 arm_tool, 3 use_map, 4 open_ground, 5 drop_item, 6 pickup, 9 equip, 10 unequip, 19 forge_begin
    int slot = -1;
    int std = 0;  // catalog index
    std::string item;
    int x = 0;
    int y = 0;
    std::string words;       // spell words of a cast
    std::string window;      // window of open_window and close_window
    std::string targetName;  // target of the by-name target steps
    std::string au;          // auto-action text
    std::string kind;        // a tool's work: "ore", "forge", "fish", "tree", "crystal" or "other"
};

// What one replayed step came to: a failure with an empty message is
// skipped silently.
struct KivaMacroRunResult {
    bool ok = false;
    std::string message;
};

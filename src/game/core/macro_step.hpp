#pragma once
// One game action as the macro recorder keeps it. Features that act record
// their steps through the game's feature links; the macros keep them.

#include <cstdint>
#include <string>

struct KivaMacroStep {
    std::uint64_t id = 0;  // identity while the program runs; never stored
    int op = 0;            // KivaMacroOp: 1 use_item .. 22 auto_stop
    int slot = -1;
    int std = 0;  // catalog index
    std::string item;
    int x = 0;
    int y = 0;
    std::string kind;    // a tool's work: "ore", "forge", "fish", "tree", "crystal"; "fish" or "mine" of auto steps
    std::string words;   // spell words of a cast
    std::string window;  // window of open_window and close_window
    std::string windowTitle;
    std::string targetName;  // target of the by-name target steps
    std::string au;          // auto-action request body
    int hpPercent = 0;       // 0: no HP rule
    int repeat = 1;
    int pauseMs = 0;
    bool pending = false;  // an auto step waiting for the server's answer
};

// What one replayed step came to: a failure with an empty message is
// skipped silently.
struct KivaMacroRunResult {
    bool ok = false;
    std::string message;
};

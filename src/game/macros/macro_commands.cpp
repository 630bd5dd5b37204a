#include "game/macros/macro_commands.hpp"

#include <array>

// Minimal until macros are built: the macro commands are taken and do nothing.
bool dispatchMacroCommand(KivaGame&, std::string_view command) {
    static constexpr std::array<std::string_view, 11> kCommands = {
        "game:macro_save",         "game:macro_delete",       "game:macro_create", "game:macro_rename",
        "game:macro_record_start", "game:macro_record_stop",  "game:macro_run",    "game:macro_replace_step",
        "game:macro_delete_step",  "game:macro_clear_pauses", "game:macro_stop"};
    for (std::string_view known : kCommands)
        if (command == known) return true;
    return false;
}

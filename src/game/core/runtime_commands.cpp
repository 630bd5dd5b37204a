/*
 * Passes a command to the runtime's dispatcher; an unset dispatcher answers false.
 */
#include "game/core/runtime_commands.hpp"

#include "ui/runtime/runtime.hpp"

bool runRuntimeCommand(KivaUiRuntime& runtime, const std::string& command) {
    return runtime.commandDispatcher && runtime.commandDispatcher(command);
}

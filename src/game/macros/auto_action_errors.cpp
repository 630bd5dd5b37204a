#include "game/macros/auto_action_errors.hpp"

#include "game/macros/auto_action_state.hpp"

// Minimal until the auto actions are built.
std::string autoActionErrorText(KivaAutoActionState&, std::string_view) { return {}; }

#include "game/spells/spell_settings_input.hpp"

// Minimal until the settings page input is built.
bool handleDeleteConfirmEvent(KivaSpellHudRuntime&, const KivaInputEvent&, float, float, KivaSpellRuntimeContext&) {
    return false;
}

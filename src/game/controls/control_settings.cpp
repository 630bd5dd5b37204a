/*
 * Keeps combat mode and the target scheme, and moves the revision on each change made through
 * these functions.
 */
#include "game/controls/control_settings.hpp"

#include "game/controls/control_bindings.hpp"

#include <algorithm>

bool isCombatMode(const KivaControlBindings& controls) { return controls.combatMode; }

void toggleCombatMode(KivaControlBindings& controls) {
    controls.combatMode = !controls.combatMode;
    ++controls.revision;
}

std::uint64_t bindingsRevision(const KivaControlBindings& controls) { return controls.revision; }

void notifyBindingsChanged(KivaControlBindings& controls) {
    ++controls.revision;
    if (!controls.loading && controls.bindingsChanged) controls.bindingsChanged();
}

int getTargetScheme(const KivaControlBindings& controls) { return controls.targetScheme; }

void setTargetScheme(KivaControlBindings& controls, int scheme) {
    // Values outside the range go to the nearest end, so 5 becomes 2; the notice follows even if
    // the scheme stays the same.
    controls.targetScheme = std::clamp(scheme, 0, 2);
    notifyBindingsChanged(controls);
}

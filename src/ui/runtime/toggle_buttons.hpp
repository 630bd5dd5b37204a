#pragma once
// Toggle buttons: the flip of a press, radio groups and saved states.

#include "ui/runtime/runtime.hpp"

bool isFlagBoundToggle(const KivaUiRuntime& rt, const KivaUiZoneDefinition& zone);
void toggleButtonOnOff(KivaUiRuntime& rt, const KivaUiWindowDefinition& owner, const KivaUiZoneDefinition& zone);
void syncFlagToggleAfterPress(KivaUiRuntime& rt, const KivaUiWindowDefinition& owner, const KivaUiZoneDefinition& zone);
void syncToggleStates(KivaUiRuntime& rt);
inline void persistToggleStates(KivaUiRuntime& rt) { syncToggleStates(rt); }

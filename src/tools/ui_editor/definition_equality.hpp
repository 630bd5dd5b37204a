#pragma once
// Field-by-field equality of window and zone definitions: the unsaved-changes
// test of the window settings editor. Floats compare exactly (a NaN never
// equals anything), colours by set flag and red, green, blue only, lists
// element by element at the same index.

#include "base/localisation.hpp"
#include "ui/model/window_definition.hpp"

bool localizedTextEquals(const KivaLocalizedText& a, const KivaLocalizedText& b);
bool textStyleEquals(const KivaUiTextStyle& a, const KivaUiTextStyle& b);
// The state's look together with the click list that follows it.
bool stateStyleEquals(const KivaUiToggleState& a, const KivaUiToggleState& b);
bool enumStatesEqual(const KivaUiZoneDefinition& a, const KivaUiZoneDefinition& b);
bool tabHostEquals(const KivaUiZoneDefinition& a, const KivaUiZoneDefinition& b);
bool zoneDefEquals(const KivaUiZoneDefinition& a, const KivaUiZoneDefinition& b);
bool windowDefEquals(const KivaUiWindowDefinition& a, const KivaUiWindowDefinition& b);

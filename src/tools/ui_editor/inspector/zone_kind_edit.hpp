#pragma once
// A zone's kind changed in the window settings editor with the new kind's
// defaults, the click list and binding being edited, and the answers of the
// click-action sync dialog for two-state buttons.

#include "tools/ui_editor/window_settings_editor.hpp"

#include <string>

// Gives every valid selected zone `kind` with its presets; a zone already of
// that kind keeps all its settings.
void setZoneKind(KivaUiWindowSettingsEditor& editor, KivaUiZoneKind kind);
// Sets one flag of the zone record on every valid selected zone.
void setBoolOnSelectedZones(KivaUiWindowSettingsEditor& editor, bool KivaUiZoneDefinition::*field, bool value);

// The list being edited for the selected zone; null without one.
KivaUiClickList* editedClickList(KivaUiWindowSettingsEditor& editor);
// The binding being edited (an empty list first gets the default binding,
// an index outside the list becomes 0); null without a selected zone.
KivaUiClickBinding* editedClickBinding(KivaUiWindowSettingsEditor& editor);

// Equal in every field the user sets; the targets of set_entity_id and
// set_zone_id are not compared.
bool clickBindingMatches(const KivaUiClickBinding& a, const KivaUiClickBinding& b);
bool clickBindingAbsentFrom(const KivaUiClickBinding& binding, const KivaUiClickList& list);
// Some binding runs one of the quick inventory's scroll or row commands.
bool hasInventoryQuickCommand(const KivaUiClickList& list);

// ---- Click-action sync answers ------------------------------------------------

// The dialog closed and emptied.
void closeClickSyncDialog(KivaUiWindowSettingsEditor& editor);
// Links the binding `index` of one state with `otherIndex` of the other,
// dropping the links either had.
void linkClickBindings(KivaUiWindowSettingsEditor& editor, int zone, bool onState, int index, int otherIndex);
void forgetClickSyncChoice(KivaUiWindowSettingsEditor& editor, int zone, bool onState, int index);
const std::string& clickSyncStateName(bool on);
// The remembered choices and links of a zone follow a binding removed from
// one state's list: that index is forgotten and larger ones drop by one.
void dropClickSyncIndex(KivaUiWindowSettingsEditor& editor, int zone, bool onState, int index);
// Appends the changed binding to the other state's list and links the two.
void createClickOnOtherState(KivaUiWindowSettingsEditor& editor);
// Erases the matching binding of the other state (delete mode, confirmed).
void confirmClickDeleteSync(KivaUiWindowSettingsEditor& editor, bool confirmed);
// Puts the binding back as it was before the change.
void undoClickSyncChange(KivaUiWindowSettingsEditor& editor);

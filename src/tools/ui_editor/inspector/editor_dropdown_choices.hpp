#pragma once
// The choices of the window settings editor's drop-down fields: for every
// drop-down type (1..72) the texts in list order, the keys of the lists that
// store a name, and which choice the edited value picks; the opening of the
// one drop-down list and the index query of the keyboard stepping.

#include "tools/ui_editor/window_settings_editor.hpp"

#include <SFML/Graphics/Rect.hpp>

#include <string>
#include <vector>

// One list: texts, keys (only for the lists that store a key or an anchor)
// and the current index.
struct KivaEditorChoices {
    std::vector<std::string> keys;
    std::vector<std::string> texts;
    std::vector<KivaUiZoneAnchor> anchors;
    int current = 0;
};

// The choices of a type for the edited window or the selected zone; false
// when the type does not apply now (no selected zone, no edited binding, an
// empty list, a number outside 1..72).
bool buildEditorChoices(KivaUiWindowSettingsEditor& editor, int type, KivaEditorChoices& out);
// Builds the choices and opens the drop-down under the anchor; the open and
// focus types follow the list.
void editorEnumChoices(KivaUiWindowSettingsEditor& editor, int type, const sf::FloatRect& anchor);
// The count and current index of a type without opening anything.
bool editorEnumChoiceState(KivaUiWindowSettingsEditor& editor, int type, int& count, int& index);

// "(none)" and then the zones a window can focus: not archived, named,
// editable and bound to a value key.
KivaEditorChoices buildFocusZoneChoices(const KivaUiWindowSettingsEditor& editor);
// "(none)" and the zones a click binding can set: not archived, named, not
// the selected zone itself.
KivaEditorChoices buildSetZoneChoices(const KivaUiWindowSettingsEditor& editor);
// "(none)" and every two-state zone.
KivaEditorChoices buildToggleZoneChoices(const KivaUiWindowSettingsEditor& editor);
// "—" and the interface-default windows of the profile a window can follow.
KivaEditorChoices buildBandFollowChoices(const KivaUiWindowSettingsEditor& editor);
// The anchor choices of types 56..67 for the selected zone.
bool buildAnchorChoices(KivaUiWindowSettingsEditor& editor, int type, KivaEditorChoices& out);
// The text of the current anchor choice; empty when the list cannot be built.
std::string anchorChoiceName(KivaUiWindowSettingsEditor& editor, int type);
// The text of the choice whose key equals `key`; "(none)" when none has it.
std::string choiceTextForKey(const KivaEditorChoices& choices, const std::string& key);

// Value to list index helpers.
int windowTypeChoiceIndex(KivaUiWindowType type);
int reopenChoiceIndex(KivaUiReopenPolicy policy);
int placementChoiceIndex(KivaUiWindowPlacement placement);
int spriteKindChoiceIndex(int spriteKind);
// The preset font size nearest to a size (the lower one on a tie; 14 for
// a negative size or one 999 or more from every preset).
int nearestFontSizePreset(int size);
// The equipment slots, or the three tattoo slots for a tattoo slot zone.
std::vector<std::string> wearSlotChoices(KivaUiZoneKind kind);
// A wear slot held to the slots of the kind: 0..2 for a tattoo slot, else 0..8.
int clampWearSlotChoice(KivaUiZoneKind kind, int value);
// The shown name of an answer list style: 1 bullet, anything else plain.
std::string answerListStyleLabel(int style);
std::vector<std::string> clickActionChoices();
// The shown name of a standard action; numbers outside 1..4 are none.
std::string clickActionLabel(int action);

// The text block of the zone addressed by a font, size or alignment type
// (19..46 as listed); null for other types.
KivaUiTextStyle* textBlockOfType(KivaUiZoneDefinition& zone, int type);

// Anchor point and preset names, and the presets of a near and far anchor pair.
std::string anchorPointCaption(int point, bool vertical);
std::string anchorPresetCaption(int preset, bool vertical);
int detectAnchorPreset(const KivaUiZoneAnchor& nearAnchor, const KivaUiZoneAnchor& farAnchor);
void applyAnchorPreset(int preset, KivaUiZoneAnchor& nearAnchor, KivaUiZoneAnchor& farAnchor);
KivaUiZoneAnchor makeAnchorRef(int edge);

#pragma once
// The colour fields of the window settings editor, each named by a target
// number 1..53, opened in the colour picker and written back from it.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

#include <vector>

struct KivaInputEvent;

// The perks colours of targets 39..53; null for any other target.
KivaUiColor* perksColorField(KivaUiZoneDefinition& zone, int target);
// The field a target edits, null when it has none (no selected zone, no enum state).
KivaUiColor* colorTargetField(KivaUiWindowSettingsEditor& editor, int target);
// The distinct set colours of the profile and the edited window, then the fixed ones.
void collectUsedColors(const KivaUiWindowSettingsEditor& editor, std::vector<KivaPickedColor>& list);
void openColorTarget(KivaUiWindowSettingsEditor& editor, int target);
void applyColorPick(KivaUiWindowSettingsEditor& editor);
bool isColorPickerOpenFor(const KivaUiWindowSettingsEditor& editor, int target);
// The open picker inside the dialog's picker area; applies its result when it ends.
bool handleEditorColorPickerEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer,
                                  const sf::FloatRect& area, const sf::Font* font);
void drawEditorColorPicker(KivaUiWindowSettingsEditor& editor, sf::RenderTarget& target, const sf::FloatRect& area,
                           const KivaDrawTextFn& drawText, const sf::Font* font);

#pragma once
// The helpers of the window settings dialog's event routing that other parts
// of the dialog reuse.

#include "tools/ui_editor/window_settings_editor.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

// The small translation button at the right end of a field.
sf::FloatRect translationButtonRect(const sf::FloatRect& field);
// The part of such a field left of its button, where its text is shown and
// typed, so that a long text never runs under the button.
sf::FloatRect translatedTextBox(const sf::FloatRect& field);
// The active field's text part: its box, less a translation button.
sf::FloatRect activeFieldTextRect(KivaUiWindowSettingsEditor& editor);
// Hands the wheel to the perks panel under the pointer in the preview.
bool forwardWheelToPerksZones(KivaUiWindowSettingsEditor& editor, const sf::FloatRect& preview, sf::Vector2f pointer,
                              float delta);
// Scrolls the preview vertically, or horizontally with Shift or without a vertical bar.
bool scrollPreviewByWheel(KivaUiWindowSettingsEditor& editor, float delta, const sf::FloatRect& preview);
// The runtime's "default" font, or `fallback` without one.
const sf::Font* defaultFontOf(const KivaUiWindowSettingsEditor& editor, const sf::Font* fallback);

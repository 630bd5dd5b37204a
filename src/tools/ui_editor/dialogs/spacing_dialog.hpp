#pragma once
// The spacing dialog of the zones tab's alignment toolbar: asks for the gap
// in pixels before the selected zones are spaced vertically or horizontally.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>

struct KivaInputEvent;

struct KivaSpacingDialogLayout {
    sf::FloatRect dialog, field, ok, cancel;
};

KivaSpacingDialogLayout layoutSpacingDialog(const sf::FloatRect& area);
// Toolbar operation 13 spaces along y, 14 along x; the box offers the last gap.
void openSpacingDialog(KivaUiWindowSettingsEditor& editor, int op);
void drawSpacingDialog(KivaUiWindowSettingsEditor& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                       const sf::FloatRect& area, const sf::Font* font);
// Modal: false only while the dialog is closed.
bool handleSpacingDialogEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, float mouseX,
                              float mouseY, const sf::FloatRect& area, const sf::Font* font);

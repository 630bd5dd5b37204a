#pragma once
// What the game screen asks of the interface editor while it is open: one
// frame of the editor over the edited interface.

#include "tools/ui_editor/ui_editor_state.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>

namespace sf {
class RenderWindow;
}

// Toolbar, live interface, windows list, settings panel, menu, dialogs,
// profile page and language editors, in stacking order.
void drawUiEditor(KivaUiEditorState& editor, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                  const sf::Font* font);
// The settings panel, or the status line under the toolbar without it.
void drawWindowSettingsPanel(KivaUiEditorState& editor, sf::RenderWindow& window, const KivaDrawTextFn& drawText,
                             const sf::Font* font, sf::Vector2u screen);

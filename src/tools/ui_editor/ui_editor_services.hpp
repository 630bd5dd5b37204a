#pragma once
// What the game screen asks of the interface editor while it is open.

#include "widgets/draw_text_fn.hpp"

namespace sf {
class RenderWindow;
}
struct KivaUiFontSet;
struct KivaUiEditorState;

// Draws the editor's view over the game screen.
void drawUiEditor(KivaUiEditorState& editor, sf::RenderWindow& window, const KivaUiFontSet& fonts,
                  const KivaDrawTextFn& drawText);
// Shows the editor's cursor for the pointer; false when it chose none.
bool chooseUiEditorCursor(sf::RenderWindow& window);

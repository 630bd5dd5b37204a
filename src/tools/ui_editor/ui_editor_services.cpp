#include "tools/ui_editor/ui_editor_services.hpp"

#include "base/logical_screen.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"
#include "widgets/fonts.hpp"

#include <SFML/Graphics/RenderWindow.hpp>

// Minimal until the interface editor is built: only the language editors.
void drawUiEditor(KivaUiEditorState& editor, sf::RenderWindow& window, const KivaUiFontSet& fonts,
                  const KivaDrawTextFn& drawText) {
    const sf::Vector2u logical = logicalTargetSize(window);
    const sf::Vector2i pointer = logicalMousePosition(window);
    drawLanguageEditors(editor.languages, window,
                        sf::FloatRect(0.f, 0.f, static_cast<float>(logical.x), static_cast<float>(logical.y)), drawText,
                        defaultUiFont(fonts), sf::Vector2f(pointer));
}

// Minimal until the interface editor is built: it picks no cursor.
bool chooseUiEditorCursor(sf::RenderWindow&) { return false; }

#include "tools/ui_editor/ui_editor_input.hpp"

#include "platform/input_event.hpp"

#include <SFML/Window/Keyboard.hpp>

// Minimal until the interface editor is built: an open language editor takes
// every event; otherwise Escape leaves, so a user who opened it is never stuck.
bool handleUiEditorEvent(KivaUiEditorState& editor, const KivaInputEvent& event, sf::Vector2u logicalSize,
                         const KivaUiFontSet& fonts, sf::RenderWindow*) {
    if (handleLanguageEditorEvent(
            editor.languages, event, static_cast<float>(event.x), static_cast<float>(event.y),
            sf::FloatRect(0.f, 0.f, static_cast<float>(logicalSize.x), static_cast<float>(logicalSize.y)),
            defaultUiFont(fonts)))
        return true;
    if (event.kind != KivaInputKind::KeyPressed || event.key != sf::Keyboard::Escape) return false;
    if (editor.onLeave) editor.onLeave();
    return true;
}

#include "tools/ui_editor/ui_editor_input.hpp"

// Minimal until the interface editor is built: it uses no event.
bool handleUiEditorEvent(KivaUiEditorState&, const KivaInputEvent&, sf::Vector2u, const KivaUiFontSet&,
                         sf::RenderWindow*) {
    return false;
}

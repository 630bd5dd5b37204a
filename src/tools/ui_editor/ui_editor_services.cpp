#include "tools/ui_editor/ui_editor_services.hpp"

// Minimal until the interface editor is built.
void drawUiEditor(sf::RenderWindow&, const KivaUiFontSet&, const KivaDrawTextFn&) {}

// Minimal until the interface editor is built: it picks no cursor.
bool chooseUiEditorCursor(sf::RenderWindow&) { return false; }

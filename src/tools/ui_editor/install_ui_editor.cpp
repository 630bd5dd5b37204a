#include "tools/ui_editor/install_ui_editor.hpp"

// Minimal until the interface editor is built: it fills no slot yet.
void installUiEditor(KivaGame&, KivaUiRuntime&, KivaUiEditorState&) {}

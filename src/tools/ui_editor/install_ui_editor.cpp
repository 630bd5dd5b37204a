/*
 * Passes texture smoothing changes from the game to the editor, which must outlive the link.
 */
#include "tools/ui_editor/install_ui_editor.hpp"

#include "game/game.hpp"
#include "tools/ui_editor/ui_editor_state.hpp"

void installUiEditor(KivaGame& game, KivaUiRuntime&, KivaUiEditorState& editor) {
    game.links.textureSmoothingChanged = [&editor] { applyEditorTextureSmoothing(editor); };
}

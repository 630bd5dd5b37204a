#include "tools/ui_editor/ui_editor_state.hpp"

// Minimal until the interface editor is built: it opens and keeps the way
// back.
void initUiEditor(KivaUiEditorState& editor, KivaUiRuntime& runtime, const std::filesystem::path& root,
                  std::function<void()> onLeave) {
    editor.runtime = &runtime;
    editor.root = root;
    editor.onLeave = std::move(onLeave);
    setLanguageRoot(editor.languages, root);
    setLanguageRuntime(editor.languages, &runtime);
    loadClientCommands(root, editor.clientCommands);
    editor.open = true;
}

#include "tools/particle_editor/particle_editor_services.hpp"

// Minimal until the particle editor is built: the screen opens and keeps
// the way back.
void openParticleEditor(KivaParticleEditorState& editor, const std::filesystem::path& root,
                        std::function<void()> onLeave) {
    editor.root = root;
    editor.onLeave = std::move(onLeave);
    editor.open = true;
}

// Minimal until the particle editor is built.
void tickParticleEditorPreview(KivaParticleEditorState&, float) {}

// Minimal until the particle editor is built: nothing drawn.
void drawParticleEditor(KivaParticleEditorState&, sf::RenderWindow&) {}

// Minimal until the particle editor is built: it uses no event.
bool runParticleEditorFrame(KivaParticleEditorState&, const KivaInputEvent&, sf::Vector2u, const sf::Font*) {
    return false;
}

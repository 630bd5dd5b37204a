#include "tools/particle_editor/particle_editor_services.hpp"

#include "platform/input_event.hpp"

#include <SFML/Window/Keyboard.hpp>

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

// Minimal until the particle editor is built: Escape leaves it, so a user
// who opened it is never stuck; it uses no other event.
bool runParticleEditorFrame(KivaParticleEditorState& editor, const KivaInputEvent& event, sf::Vector2u,
                            const sf::Font*) {
    if (event.kind != KivaInputKind::KeyPressed || event.key != sf::Keyboard::Escape) return false;
    if (editor.onLeave) editor.onLeave();
    return true;
}

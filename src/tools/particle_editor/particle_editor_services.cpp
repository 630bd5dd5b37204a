#include "tools/particle_editor/particle_editor_services.hpp"

// Minimal until the particle editor is built.
void tickParticleEditorPreview(KivaParticleEditorState&, float) {}

// Minimal until the particle editor is built: nothing drawn.
void drawParticleEditor(KivaParticleEditorState&, sf::RenderWindow&) {}

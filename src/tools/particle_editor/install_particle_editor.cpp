#include "tools/particle_editor/install_particle_editor.hpp"

// Minimal until the particle editor is built: it fills no slot yet.
void installParticleEditor(KivaGame&, KivaUiRuntime&, KivaParticleEditorState&) {}

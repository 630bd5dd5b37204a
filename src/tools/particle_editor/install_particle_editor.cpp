/*
 * Stores the addresses of both effect sets in the editor state, so the sets must outlive its use
 * of them.
 */
#include "tools/particle_editor/install_particle_editor.hpp"

#include "tools/particle_editor/particle_editor_services.hpp"

void installParticleEditor(KivaGame&, KivaUiRuntime&, KivaParticleEditorState& editor, KivaCombatEffects& combatEffects,
                           KivaCastEffects& castEffects) {
    editor.combatEffects = &combatEffects;
    editor.castEffects = &castEffects;
}

/*
 * Draws one editor frame from the application's live records. The borrowed pointers are renewed on
 * each call, so a map or store replaced between frames is picked up; those taken from owning
 * pointers may be null.
 */
#include "app/particle_editor_frame.hpp"

#include "app/application.hpp"

void drawParticleEditorScreen(KivaApplication& app) {
    KivaParticleEditorState& editor = app.particleEditor;
    editor.map = app.world.map.get();
    editor.textures = app.textureStore.get();
    editor.walk = &app.world.walk;
    editor.camera = &app.world.camera;
    editor.figureFrames = app.playerFrames ? app.playerFrames->data() : nullptr;
    editor.world = &app.world.snapshot;
    editor.motion = &app.world.motion;
    editor.monsterFrames = app.monsterFrames ? app.monsterFrames->data() : nullptr;
    editor.layerCaches = app.layerCaches.get();
    editor.ambience = &app.ambience;
    // A held time replaces the running clock, keeping the animation at one moment.
    editor.clockSeconds = app.heldAnimationSeconds.value_or(app.sinceStart.getElapsedTime().asSeconds());
    drawParticleEditor(editor, *app.window, app.drawText, app.defaultFont);
}

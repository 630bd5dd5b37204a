#pragma once
// The particle editor as the frame loop sees it.

namespace sf {
class RenderWindow;
}

struct KivaParticleEditorState {
    bool open = false;
};

void tickParticleEditorPreview(KivaParticleEditorState& editor, float dt);
void drawParticleEditor(KivaParticleEditorState& editor, sf::RenderWindow& window);

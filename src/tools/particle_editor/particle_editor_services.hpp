#pragma once
// The particle editor as the frame loop sees it.

#include <SFML/System/Vector2.hpp>

namespace sf {
class Font;
class RenderWindow;
}
namespace tavri::platform {
struct KivaInputEvent;
}

struct KivaParticleEditorState {
    bool open = false;
};

void tickParticleEditorPreview(KivaParticleEditorState& editor, float dt);
void drawParticleEditor(KivaParticleEditorState& editor, sf::RenderWindow& window);
// The editor's input for one event; true when it used the event.
bool runParticleEditorFrame(KivaParticleEditorState& editor, const tavri::platform::KivaInputEvent& event,
                            sf::Vector2u logicalSize, const sf::Font* font);

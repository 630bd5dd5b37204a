#pragma once
// The particle editor as the frame loop sees it.

#include "widgets/color_picker.hpp"
#include "widgets/list_box.hpp"

#include <SFML/System/Clock.hpp>
#include <SFML/System/Vector2.hpp>

#include <array>
#include <filesystem>
#include <functional>
#include <string>

namespace sf {
class Font;
class RenderWindow;
}  // namespace sf
struct KivaInputEvent;

struct KivaParticleEditorState {
    bool open = false;
    int previewFigure = 2;
    int previewSheet = 1;
    int previewScale = 2;
    std::string presetName = "spell_cast";
    bool previewLooping = true;
    std::array<KivaListBox, 9> lists{};
    int selection = -1;
    sf::Clock frameClock;
    sf::Clock previewClock;
    KivaColorPicker colorPicker;
    bool dirty = false;
    bool showGrid = true;
    std::filesystem::path root;
    std::function<void()> onLeave;  // back to the title screen
};

// Opens the editor screen; leaving it calls `onLeave`.
void openParticleEditor(KivaParticleEditorState& editor, const std::filesystem::path& root,
                        std::function<void()> onLeave);
void tickParticleEditorPreview(KivaParticleEditorState& editor, float dt);
void drawParticleEditor(KivaParticleEditorState& editor, sf::RenderWindow& window);
// The editor's input for one event; true when it used the event.
bool runParticleEditorFrame(KivaParticleEditorState& editor, const KivaInputEvent& event, sf::Vector2u logicalSize,
                            const sf::Font* font);

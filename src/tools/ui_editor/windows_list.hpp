#pragma once
// The windows list panel: the edited profile's windows and the actions on
// the selected one.

#include "tools/ui_editor/ui_editor_state.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderTarget.hpp>
#include <SFML/System/Vector2.hpp>

namespace sf {
class Font;
}

struct KivaUiRuntime;
struct KivaUiWindowDefinition;

struct KivaWindowsListGeometry {
    sf::Vector2f origin;
    float panelHeight = 0.f;
    float listTop = 0.f;
    float listHeight = 0.f;  // unfloored
    float content = 0.f;
    bool scrollNeeded = false;
};

sf::Vector2f windowsListOrigin(sf::Vector2u screen, bool docked, sf::Vector2f stored);
sf::FloatRect windowsListScrollBarRect(float originX, float originY, float panelHeight);
KivaWindowsListGeometry windowsListGeometry(const KivaUiEditorState& editor, sf::Vector2u screen);
sf::FloatRect windowsListPanelRect(const KivaWindowsListGeometry& g);

void drawWindowsList(KivaUiEditorState& editor, sf::RenderTarget& target, const KivaDrawTextFn& drawText,
                     sf::Vector2u screen, const sf::Font* font);
// True when the press acted on the panel.
bool handleWindowsListPress(KivaUiEditorState& editor, float x, float y, sf::Vector2u screen);

void moveSelectedWindow(KivaUiEditorState& editor, int direction);
bool anyWindowOffDefault(const KivaUiRuntime& runtime);
bool canToggleWindowVisibility(const KivaUiRuntime& runtime, const KivaUiWindowDefinition& window);
// game_area and side_panel windows: never copied or deleted.
bool isStructuralWindow(const KivaUiWindowDefinition& window);

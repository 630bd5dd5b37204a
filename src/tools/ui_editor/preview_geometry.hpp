#pragma once
// The geometry the window settings dialog draws and hit-tests its preview
// with: the panel, its scroll mapping and bars, fields split in two, and the
// start of zone moves and frame resizes in the preview.

#include "tools/ui_editor/window_settings_editor.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

#include <vector>

struct KivaPreviewScrollArea {
    sf::FloatRect panel;
    sf::FloatRect viewport;
    sf::Vector2f origin;       // where the window's (0, 0) lies
    sf::Vector2f contentSize;  // the window with 8 px of margin on each side
    sf::Vector2f maxScroll;
    sf::Vector2f scroll;  // the offsets, clamped
    bool needH = false, needV = false;
};

sf::FloatRect previewPanelRect(const sf::FloatRect& dialog);
KivaPreviewScrollArea computePreviewScrollArea(const sf::FloatRect& panel, float contentWidth, float contentHeight,
                                               float scrollX, float scrollY);
// The preview's bars placed when needed, cleared otherwise, offsets clamped.
void updatePreviewScrollBars(KivaUiWindowSettingsEditor& editor, const sf::FloatRect& panel, float contentWidth,
                             float contentHeight);
// One 22-high field, or two side by side with 4 between.
std::vector<sf::FloatRect> splitRowRects(float x, float y, float width, bool split);

// While the window's frame is dragged the preview keeps the edges not dragged
// where the drag found them, so the dragged edge stays under the pointer
// instead of the window staying centred.
void holdFrameDragOrigin(const KivaUiWindowSettingsEditor& editor, KivaPreviewScrollArea& area);
// Starts resizing the window or a zone by a handle.
void beginPreviewDrag(KivaUiWindowSettingsEditor& editor, KivaPreviewResize target, sf::Vector2f pointer,
                      sf::Vector2f origin, int zone, int handle);
// Arms a move of the selection from a pressed zone.
void beginZoneMoveDrag(KivaUiWindowSettingsEditor& editor, sf::Vector2f pointer, sf::Vector2f origin, int zone);

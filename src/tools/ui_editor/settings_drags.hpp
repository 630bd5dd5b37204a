#pragma once
// The pointer drags of the window settings dialog once they have begun:
// column splitters, the preview's and the inspector's scroll bars, the grip
// resize of the preview, frame resizes by a handle, zone moves, the marquee
// and the zone list's reordering. Each returns whether it took the event.

#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"

#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

struct KivaInputEvent;

// The preview mapping of the page's preview column for the working window.
KivaPreviewScrollArea settingsPreviewArea(const KivaUiWindowSettingsEditor& editor, const sf::FloatRect& dialog);

bool handleSplitterDrag(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer,
                        const sf::FloatRect& page);
bool dragPreviewScrollBars(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event,
                           const sf::FloatRect& dialog);
bool dragInspectorScrollBar(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event,
                            const sf::FloatRect& inspector);
bool pressInspectorScrollBar(KivaUiWindowSettingsEditor& editor, sf::Vector2f pointer, const sf::FloatRect& inspector);
bool handleWindowResizeDrag(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer);
bool handleFrameResizeDrag(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer,
                           const sf::FloatRect& dialog);
bool handleZoneMoveDrag(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer,
                        const sf::FloatRect& dialog);
bool handleMarqueeDrag(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer,
                       const sf::FloatRect& dialog);
void updateMarqueeSelection(KivaUiWindowSettingsEditor& editor, const sf::FloatRect& dialog);
bool handleZoneListDrag(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer,
                        const sf::FloatRect& page);
int zoneListDropIndexAt(KivaUiWindowSettingsEditor& editor, sf::Vector2f pointer, const sf::FloatRect& list);
bool isNoOpZoneMove(int moved, int insertAt);
void updateZoneListScroll(KivaUiWindowSettingsEditor& editor, const sf::FloatRect& list);
// The selected zone's resize handle under the pointer in the zones tab's preview.
int selectedZoneHandleAt(const KivaUiWindowSettingsEditor& editor, sf::Vector2f pointer, const sf::FloatRect& dialog);

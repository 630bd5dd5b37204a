#pragma once
// Presses on the zones tab: the zone list and its buttons, the alignment
// toolbar, the depend-key strip, the preview and the inspector column; a
// right press opens the zones' context menu.

#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/System/Vector2.hpp>

struct KivaInputEvent;

// True when the press was used.
bool handleZonesTabClick(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event, sf::Vector2f pointer,
                         const sf::FloatRect& dialog, const sf::Font* font);
bool handleDependStripPress(KivaUiWindowSettingsEditor& editor, sf::Vector2f pointer,
                            const KivaSettingsColumns& columns, const sf::Font* font);

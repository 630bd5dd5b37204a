#pragma once
// The wheel over a perks zone of the window settings dialog's preview.

#include "tools/ui_editor/window_settings_editor.hpp"
#include "widgets/draw_text_fn.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <string>

struct KivaInputEvent;

// The wheel over a perks panel of the preview under its state key.
bool scrollPreviewPerksPanel(KivaUiWindowSettingsEditor& editor, const std::string& stateKey,
                             const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, float delta);

#pragma once
// Operations of the window settings dialog that later work fills: the
// preview's own input, the pickers and the
// sub-dialogs. Until then each does the least: nothing drawn, nothing taken,
// and an open modal dialog takes every event and closes on Escape.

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
// The modal pickers and sub-dialogs that have no drawing or input of their own yet.
bool handleOpenSubDialogEvent(KivaUiWindowSettingsEditor& editor, const KivaInputEvent& event);

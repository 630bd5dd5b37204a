#include "tools/ui_editor/settings_later_seams.hpp"

#include "platform/input_event.hpp"

#include <SFML/Window/Keyboard.hpp>

// Least behaviour until the perks panel takes the editor's wheel.
bool scrollPreviewPerksPanel(KivaUiWindowSettingsEditor&, const std::string&, const KivaUiZoneDefinition&,
                             const sf::FloatRect&, float) {
    return false;
}


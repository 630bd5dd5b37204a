#include "tools/ui_editor/settings_later_seams.hpp"

#include "platform/input_event.hpp"

#include <SFML/Window/Keyboard.hpp>

// Least behaviour until the pickers and sub-dialogs are built: modal, and
// Escape closes without storing.
bool handleOpenSubDialogEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event) {
    bool* flags[] = {&e.graphicDialogOpen, &e.colorPickerOpen};
    for (bool* open : flags) {
        if (!*open) continue;
        if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) *open = false;
        return true;
    }
    return false;
}

// Least behaviour until the perks panel takes the editor's wheel.
bool scrollPreviewPerksPanel(KivaUiWindowSettingsEditor&, const std::string&, const KivaUiZoneDefinition&,
                             const sf::FloatRect&, float) {
    return false;
}


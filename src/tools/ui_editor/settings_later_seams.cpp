#include "tools/ui_editor/settings_later_seams.hpp"

#include "platform/input_event.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"

#include <SFML/Window/Keyboard.hpp>

// Least behaviour until the zones tab is built.
void drawZonesTab(KivaUiWindowSettingsEditor&, sf::RenderWindow&, const sf::FloatRect&, const KivaDrawTextFn&,
                  const sf::Font*, float) {}

// Least behaviour until the zones tab input is built.
bool handleZonesTabClick(KivaUiWindowSettingsEditor&, const KivaInputEvent&, sf::Vector2f, const sf::FloatRect&,
                         const sf::Font*) {
    return false;
}

// Least behaviour until the preview input is built.
bool handlePreviewEvent(KivaUiWindowSettingsEditor&, const KivaInputEvent&, sf::Vector2f, const sf::FloatRect&,
                        const sf::Font*) {
    return false;
}

// Least behaviour until the pickers and sub-dialogs are built: modal, and
// Escape closes without storing.
bool handleOpenSubDialogEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event) {
    bool* flags[] = {&e.spacingDialogOpen, &e.clickSyncOpen, &e.graphicDialogOpen, &e.colorPickerOpen};
    for (bool* open : flags) {
        if (!*open) continue;
        if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) *open = false;
        return true;
    }
    return false;
}

// Least behaviour until the zone list is built.
void moveZoneTo(KivaUiWindowSettingsEditor&, int, int) {}

// Least behaviour until the perks panel takes the editor's wheel.
bool scrollPreviewPerksPanel(KivaUiWindowSettingsEditor&, const std::string&, const KivaUiZoneDefinition&,
                             const sf::FloatRect&, float) {
    return false;
}

// Minimal until tab page editing is built: the page merged back as saving builds it.
void closeTabPageEditing(KivaUiWindowSettingsEditor& e) {
    if (!e.tabPageEditing) return;
    e.workingWindow = buildWindowForSave(e);
    e.tabPageEditing = false;
    e.tabPageHostZone = e.tabPagePage = -1;
}

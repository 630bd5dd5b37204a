#include "tools/ui_editor/settings_later_seams.hpp"

#include "platform/input_event.hpp"
#include "tools/ui_editor/preview_input.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"

#include <SFML/Window/Keyboard.hpp>

// Least behaviour until the zones tab is built.
void drawZonesTab(KivaUiWindowSettingsEditor&, sf::RenderWindow&, const sf::FloatRect&, const KivaDrawTextFn&,
                  const sf::Font*, float) {}

// Minimal until the zones tab input is built: the back button of a tab page
// and a press on a table of the preview.
bool handleZonesTabClick(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                         const sf::FloatRect& dialog, const sf::Font*) {
    const sf::FloatRect preview = previewColumnRect(layoutSettingsColumns(e, previewPanelRect(dialog)));
    if (event.button == 0 && pressTabPageBackButton(e, p, preview)) return true;
    const KivaPreviewScrollArea a = settingsPreviewArea(e, dialog);
    const int zone = pickPreviewZoneAt(e, p, a);
    if (zone < 0 || (event.button != 0 && event.button != 1)) return false;
    const KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(zone)];
    return handleTablePreviewPress(e, p, zonePreviewRect(z, a.origin), zone, event.button);
}

// Least behaviour until the pickers and sub-dialogs are built: modal, and
// Escape closes without storing.
bool handleOpenSubDialogEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event) {
    bool* flags[] = {&e.spacingDialogOpen, &e.clickSyncOpen,   &e.graphicDialogOpen,
                     &e.colorPickerOpen,   &e.translationOpen, &e.hintDialogOpen};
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

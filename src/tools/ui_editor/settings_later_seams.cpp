#include "tools/ui_editor/settings_later_seams.hpp"

#include "platform/input_event.hpp"
#include "tools/ui_editor/click_sync_dialog.hpp"
#include "tools/ui_editor/preview_input.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>

// Minimal until the zone inspector is built.
void drawZoneInspector(KivaUiWindowSettingsEditor&, sf::RenderWindow&, const sf::FloatRect&, const sf::FloatRect&,
                       const KivaDrawTextFn&, const sf::Font*, bool, bool) {}

// Minimal until the zone inspector's input is built.
bool handleZoneInspectorClick(KivaUiWindowSettingsEditor&, const KivaInputEvent&, sf::Vector2f, const sf::FloatRect&,
                              const sf::FloatRect&, const sf::Font*) {
    return true;
}

// Minimal until the click-action sync dialog is built: no links kept.
void rebuildClickSyncLinks(KivaUiWindowSettingsEditor& e) { e.clickSyncLinks.clear(); }

// Minimal until the preview input is built: the topmost shown zone under the point.
int pickPreviewZoneAt(const KivaUiWindowSettingsEditor& e, float x, float y, const KivaPreviewScrollArea& a,
                      bool showArchived, const KivaItemInstance* item) {
    if (!a.viewport.contains(x, y)) return -1;
    const auto& zones = e.workingWindow.zones;
    for (int i = static_cast<int>(zones.size()) - 1; i >= 0; --i) {
        const KivaUiZoneDefinition& z = zones[static_cast<std::size_t>(i)];
        if (z.archived && !showArchived) continue;
        const bool selected = std::find(e.selectedZones.begin(), e.selectedZones.end(), i) != e.selectedZones.end();
        if (!selected && !isZoneVisibleInPreview(e, e.workingWindow, z, item)) continue;
        if (zonePreviewRect(z, a.origin).contains(x, y)) return i;
    }
    return -1;
}

// Minimal until the preview's tables take presses.
bool handleTablePreviewPress(KivaUiWindowSettingsEditor&, float, float, const sf::FloatRect&, int, int) {
    return false;
}

// Minimal until tab page editing is built: the page's zones go back into the host as they are.
void closeTabPageEditing(KivaUiWindowSettingsEditor& e) {
    if (!e.tabPageEditing) return;
    KivaUiWindowDefinition w = e.tabPageSavedWindow;
    const int host = e.tabPageHostZone, page = e.tabPagePage;
    const bool valid = host >= 0 && host < static_cast<int>(w.zones.size()) && page >= 0 &&
                       page < static_cast<int>(w.zones[static_cast<std::size_t>(host)].tab_pages.size());
    if (valid) w.zones[static_cast<std::size_t>(host)].tab_pages[static_cast<std::size_t>(page)].zones = e.workingWindow.zones;
    e.workingWindow = std::move(w);
    e.tabPageEditing = false;
    e.tabPageHostZone = e.tabPagePage = -1;
    selectSingleZone(e, valid ? host : -1);
}

// Least behaviour until the preview input is built.
bool handlePreviewEvent(KivaUiWindowSettingsEditor&, const KivaInputEvent&, sf::Vector2f, const sf::FloatRect&,
                        const sf::Font*) {
    return false;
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

// Least behaviour until the perks panel takes the editor's wheel.
bool scrollPreviewPerksPanel(KivaUiWindowSettingsEditor&, const std::string&, const KivaUiZoneDefinition&,
                             const sf::FloatRect&, float) {
    return false;
}

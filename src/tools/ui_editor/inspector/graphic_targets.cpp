/*
 * Links target numbers to the strings that hold graphic specs, and runs one graphic dialog over
 * whichever string is chosen. openGraphicDialogFor finds the string, ends the other edits in
 * progress and hands the dialog a request with a preview callback. While the dialog is up the
 * editor keeps the target number, not a pointer, and applyGraphicPick looks the string up again
 * when the dialog ends. The editor's graphicDialogOpen and the dialog's own open are separate
 * flags: the first staying set after the second drops is what tells the event handler that a
 * result waits.
 */
#include "tools/ui_editor/inspector/graphic_targets.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/colour_targets.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"
#include "widgets/graphic_draw.hpp"
#include "widgets/rect_draw.hpp"

#include <algorithm>
#include <cstdint>

namespace {

// Each side is raised on its own, so {0, 30} with a minimum of 4 becomes {4, 30}.
sf::Vector2f atLeast(sf::Vector2f size, float minimum) {
    return {std::max(size.x, minimum), std::max(size.y, minimum)};
}

// The size the edited graphic is previewed at.
sf::Vector2f graphicPreviewSize(const KivaUiWindowSettingsEditor& e, const KivaUiZoneDefinition* z, int target) {
    // The window's size also serves when no zone is given, which keeps z from being read while
    // null.
    if (target == 1 || !z) return {e.workingWindow.width, e.workingWindow.height};
    const sf::FloatRect design = zoneDesignRect(*z);
    switch (target) {
        // Targets 6 to 8 return the stored sizes without a minimum; targetPreview guards its own
        // divisions against a zero side.
        case 6:
            return {z->w, z->h};
        case 7:
        case 8:
            return {z->player_stats_value_btn_w, z->player_stats_value_btn_h};
        case 9:
        case 10:
        case 11:
            return atLeast({z->tab_w, z->tab_h}, 4.f);
        case 12:
            return atLeast({z->w, z->h}, 4.f);
        case 13:
        case 14:
            return atLeast({z->perks_checkbox, z->perks_checkbox}, 8.f);
        case 15:
        case 16:
            return atLeast({z->w, z->w}, 4.f);
        default:
            return atLeast({design.width, design.height}, 4.f);
    }
}

// The dialog's in-window preview: the target at its own size (shrunk to fit
// the box, never enlarged), centred, with the working graphic laid out by the
// game's own drawing: placement, offset, scale, tiles and slices as played.
KivaGraphicPreviewFn targetPreview(const KivaUiWindowSettingsEditor& e, int target, sf::Vector2f size) {
    const KivaUiWindowDefinition& w = e.workingWindow;
    sf::Color fill = sf::Color::Transparent;
    std::uint8_t alpha = 255;
    // Only the window target brings its own background and opacity. Zone targets keep the
    // transparent fill and alpha 255, as does a window's fill while bg_color is not set.
    if (target == 1) {
        if (w.bg_color.set)
            fill = sf::Color(w.bg_color.r, w.bg_color.g, w.bg_color.b,
                             static_cast<sf::Uint8>(std::clamp(windowOpacity(w, 235), 0, 255)));
        // Clamped before the narrowing cast, because 300 would otherwise wrap to 44 in eight bits.
        alpha = static_cast<std::uint8_t>(std::clamp(windowGraphicOpacity(w, 255), 0, 255));
    }
    // The callback holds copies of size, fill and alpha, so later changes to the window do not
    // reach an open preview. The store is held as a bare pointer and must outlive the callback.
    KivaTextureStore* store = e.textureStore;
    return [store, size, fill, alpha](sf::RenderTarget& t, const sf::FloatRect& box, std::string_view graphic,
                                      const KivaDrawTextFn&, const sf::Font*) {
        // An 800 x 600 target in a 200 x 200 box gives min(1, 0.25, 0.33) = 0.25, so it is shown
        // at 200 x 150 with 25 px above and below. A 40 x 40 target keeps factor 1.
        const float k = std::min({1.f, box.width / std::max(size.x, 1.f), box.height / std::max(size.y, 1.f)});
        const sf::Vector2f shown(size.x * k, size.y * k);
        const sf::FloatRect rect(box.left + (box.width - shown.x) / 2.f, box.top + (box.height - shown.y) / 2.f,
                                 shown.x, shown.y);
        drawRect(t, rect, fill, kivaColour("zone.frame"));
        // Laid out for the target's size, then shrunk with the box.
        drawGraphicShownFrom(t, graphic, rect, store, rect, alpha, size);
    };
}

}  // namespace

std::string* perksGraphicField(KivaUiZoneDefinition& z, int target) {
    switch (target) {
        case 13:
            return &z.perks_checkbox_graphic;
        case 14:
            return &z.perks_checkbox_on_graphic;
        case 15:
            return &z.perks_section_selected_graphic;
        case 16:
            return &z.perks_apply_graphic;
        default:
            return nullptr;
    }
}

// The pointer leads into the working window, one of its zones or an element of enum_states. Use it
// at once: a change to those containers can leave it dangling.
std::string* graphicTargetField(KivaUiWindowSettingsEditor& e, int target) {
    if (target < 1 || target > 16) return nullptr;
    if (target == 1) return &e.workingWindow.graphic;
    KivaUiZoneDefinition* zp = selectedZoneDef(e);
    if (!zp) return nullptr;
    KivaUiZoneDefinition& z = *zp;
    switch (target) {
        case 2:
            return &z.graphic;
        case 3:
            return &z.on.style.graphic;
        case 4:
            return &z.off.style.graphic;
        case 5:
            // A bad filter index is refused, not clamped, so a pick cannot land in a neighbouring
            // slot.
            if (e.graphicTargetIndex < 0 || e.graphicTargetIndex >= kFilterGraphicCount) return nullptr;
            return &z.filter_graphic[static_cast<std::size_t>(e.graphicTargetIndex)];
        case 6:
            if (z.enum_states.empty()) return nullptr;
            // The clamped choice is written back to the editor, so a mere lookup can move the
            // selection: 5 with three states becomes 2. The empty test must come first, as
            // std::clamp needs its upper bound not below the lower.
            e.selectedEnumState = std::clamp(e.selectedEnumState, 0, static_cast<int>(z.enum_states.size()) - 1);
            return &z.enum_states[static_cast<std::size_t>(e.selectedEnumState)].style.graphic;
        case 7:
            return &z.player_stats_dec_graphic;
        case 8:
            return &z.player_stats_inc_graphic;
        case 9:
            return &z.tab_graphic;
        case 10:
            return &z.tab_hover_graphic;
        case 11:
            return &z.tab_active_graphic;
        case 12:
            return &z.tab_content_graphic;
        default:
            return perksGraphicField(z, target);
    }
}

void openGraphicDialogFor(KivaUiWindowSettingsEditor& e, int target) {
    // Looked up before anything is closed, so a target without a string leaves the open pickers
    // and the active field alone.
    std::string* field = graphicTargetField(e, target);
    if (!field) return;
    closeListBox(e.dropdown);
    e.dropdownOpenType = e.dropdownFocusType = 0;
    e.refPickerOpen = false;
    e.refPickerType = 0;
    closeColorPicker(e.colorPicker);
    e.colorPickerOpen = false;
    e.colorTargetType = 0;
    closeGraphicDialog(e.graphicDialog);
    e.graphicDialogOpen = false;
    e.graphicTargetType = 0;
    // Clearing the id stores nothing; a caller that wants the typed text kept has to commit it
    // beforehand.
    e.activeFieldId = 0;
    // Drags end here because the dialog's handler reports events as taken while it is open, and a
    // running drag could miss its button release.
    e.zoneMoveActive = e.zoneDragPending = e.windowResizeDrag = e.marqueeActive = false;
    e.previewResizeMode = KivaPreviewResize::none;
    e.previewVScrollBar.dragging = e.previewHScrollBar.dragging = false;

    // Kept in a local so that the c_str pointer in the request stays valid through the
    // openGraphicDialog call.
    const std::string title = tr("ui.graphic.title", "Graphic settings");
    KivaGraphicDialogRequest request;
    request.title = title.c_str();
    request.specText = *field;
    const sf::Vector2f size = graphicPreviewSize(e, target == 1 ? nullptr : selectedZoneDef(e), target);
    request.targetRect = {0.f, 0.f, size.x, size.y};
    request.dataRoot = e.dataRoot;
    request.textureStore = e.textureStore;
    request.previewCallback = targetPreview(e, target, size);
    e.graphicTargetType = target;
    openGraphicDialog(e.graphicDialog, request);
    e.graphicDialogOpen = true;
}

// Result 1 stores the dialog's spec, 2 empties the string, and any other result leaves it
// untouched. The dialog is closed and the target reset in every case, even when the string can no
// longer be found.
void applyGraphicPick(KivaUiWindowSettingsEditor& e) {
    const int result = e.graphicDialog.result;
    std::string* field = graphicTargetField(e, e.graphicTargetType);
    if (field && (result == 1 || result == 2)) {
        *field = result == 2 ? std::string() : e.graphicDialog.resultSpec;
        KivaUiWindowDefinition& w = e.workingWindow;
        // Until holes_window has been set explicitly it follows the graphic: on when the window
        // gains one, off when it is emptied.
        if (e.graphicTargetType == 1 && !w.holes_window_set) w.holes_window = !w.graphic.empty();
    }
    closeGraphicDialog(e.graphicDialog);
    e.graphicDialogOpen = false;
    e.graphicTargetType = 0;
}

bool handleEditorGraphicDialogEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                                    const sf::FloatRect& area, const sf::Font* font) {
    if (!e.graphicDialogOpen) return false;
    if (e.graphicDialog.open) handleGraphicDialogEvent(e.graphicDialog, event, p.x, p.y, area, font);
    // Tested again after the event, so the event that ends the dialog also applies its result in
    // the same call and still counts as taken.
    if (!e.graphicDialog.open) applyGraphicPick(e);
    return true;
}

void drawEditorGraphicDialog(KivaUiWindowSettingsEditor& e, sf::RenderTarget& t, const sf::FloatRect& area,
                             const KivaDrawTextFn& drawText, const sf::Font* font) {
    // Both flags are needed: a dialog that has ended but not yet been applied is not drawn.
    if (e.graphicDialogOpen && e.graphicDialog.open) drawGraphicDialog(e.graphicDialog, t, area, drawText, font);
}

bool trackGraphicDialogPointer(KivaUiWindowSettingsEditor& e, sf::Window& window, sf::Vector2f p,
                               const sf::FloatRect& area) {
    return e.graphicDialogOpen && graphicDialogCursor(e.graphicDialog, window, p.x, p.y, area);
}

/*
 * Draws the zones tab: the zone list with its buttons, the inspector, the alignment toolbar with
 * the dependency strip, and the window preview. drawZonesTab computes the columns and the pointer
 * position once and hands them to the helpers, which refresh a scroll position before drawing
 * anything that depends on it. Places of rows and buttons come from separate layout functions, not
 * from the drawing code. Hints share one set of fields on the editor, so a later one replaces an
 * earlier one, except that a zone's own hint gives way to any hint already set.
 */
#include "tools/ui_editor/zones_tab_draw.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/clip.hpp"
#include "tools/ui_editor/align_icons.hpp"
#include "tools/ui_editor/depend_strip.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/preview_input.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"
#include "tools/ui_editor/zone_list_ops.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tabs/tab_state.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/styled_text.hpp"
#include "widgets/tab_strip.hpp"
#include "widgets/tooltip.hpp"
#include "widgets/utf8_fold.hpp"
#include "world/texture_store.hpp"

#include <algorithm>
#include <cmath>

namespace {

const sf::Color kDisabledFill = kivaColour("editor.button_off");

// Sets a plain hint. The styled flag must be dropped as well, or the text would be shown with the
// look left over from a zone's own hint.
void setPendingHint(KivaUiWindowSettingsEditor& e, std::string text, sf::Vector2f pointer) {
    if (e.hoverHintStyled) e.hoverHintStyle.text.clear();
    e.hoverHintStyled = false;
    e.hoverHintText = std::move(text);
    e.hoverHintPos = pointer;
}

// A toolbar button whose icon file is missing shows its glyph instead.
void drawMissingAlignIcons(const KivaTabStrip& bar, sf::RenderTarget& t, KivaTextureStore* store) {
    // Centres the icon area in the button: a 28 pixel button with a 20 pixel icon gets an inset of
    // 4.
    const float inset = (bar.tabSize - bar.iconSize) / 2.f;
    // Glyph rectangles are given on a square of kAlignIconSide units, so one factor fits both
    // their places and sizes to the icon.
    const float scale = bar.iconSize / static_cast<float>(kAlignIconSide);
    for (std::size_t i = 0; i < bar.tabs.size(); ++i) {
        const KivaTabStripTab& tab = bar.tabs[i];
        // Without a texture store no icon can be loaded, so every button gets its glyph.
        if (store && textureForPath(*store, tab.iconPath)) continue;
        const sf::FloatRect r = tabStripTabRect(bar, static_cast<int>(i));
        const sf::Color ink = tab.enabled ? kivaColour("editor.button_text") : kivaColour("editor.button_text_off");
        for (const sf::IntRect& b : alignToolGlyph(tab.id))
            drawRect(
                t,
                {r.left + inset + scale * static_cast<float>(b.left), r.top + inset + scale * static_cast<float>(b.top),
                 scale * static_cast<float>(b.width), scale * static_cast<float>(b.height)},
                ink, sf::Color::Transparent);
    }
}

// Draws the buttons below the list. The fill colour alone tells whether a command has a zone to
// act on; the conditions for Up and Down mirror the index checks in moveSelectedZone for a step of
// one.
void drawListButtons(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const KivaDrawTextFn& drawText,
                     const KivaSettingsColumns& c, sf::Vector2f p, const sf::Font* font) {
    const KivaZoneListButtons b = zoneListButtons(e, c);
    const int count = static_cast<int>(e.workingWindow.zones.size());
    const bool valid = zoneIndexValid(e, e.selectedZone);
    const auto button = [&](const sf::FloatRect& r, const char* key, const char* text, sf::Color fill,
                            const char* hint) {
        // A label longer than its button ends in an ellipsis; the hint says it in full.
        drawEditorButton(t, drawText, r, fitTextWithEllipsis(tr(key, text), r.width - 12.f, 12, font), fill, true);
        registerAreaHint(e, p, r, hint);
    };
    button(b.up, "ui.common.up", "Up", valid && e.selectedZone > 0 ? kivaColour("editor.move_button") : kDisabledFill,
           "ui.editor.zones.hint.move_up");
    button(b.down, "ui.common.down", "Down",
           valid && e.selectedZone < count - 1 ? kivaColour("editor.move_button") : kDisabledFill,
           "ui.editor.zones.hint.move_down");
    // A zero width is how zoneListButtons says that the window takes no close button.
    if (b.close.width > 0.f)
        button(b.close, "ui.editor.zones.auto_create_close", "создать btn_close автоматически",
               kivaColour("editor.zones.auto_close"), "ui.editor.zones.hint.auto_create_close");
    button(b.add, "ui.editor.zones.add", "+ Add", kivaColour("editor.zones.add"), "ui.editor.zones.hint.add");
    button(b.copy, "ui.editor.zones.copy", "+Copy", valid ? kivaColour("editor.zones.copy") : kDisabledFill,
           "ui.editor.zones.hint.copy");
    button(b.remove, "ui.common.delete", "Delete", valid ? kivaColour("editor.zones.delete") : kDisabledFill,
           "ui.editor.zones.hint.delete");
}

// The zone's own hint over the preview, in its own look.
void previewZoneHint(KivaUiWindowSettingsEditor& e, const sf::FloatRect& preview, sf::Vector2f p,
                     const sf::Font* font) {
    // Toolbar and strip hints are set earlier in the frame and win over the zone under the
    // pointer.
    if (!e.hoverHintText.empty() || !preview.contains(p)) return;
    const float w = e.workingWindow.width, h = e.workingWindow.height;
    // The scroll offsets have to be brought up to date before the scroll area is computed from
    // them, or the pick would use a stale origin.
    updatePreviewScrollBars(e, preview, w, h);
    const KivaPreviewScrollArea a =
        computePreviewScrollArea(preview, w, h, e.previewHScrollBar.offset, e.previewVScrollBar.offset);
    const int zone = pickPreviewZoneAt(e, p, a, e.previewArchived);
    if (zone < 0) return;
    const KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(zone)];
    const KivaUiTableHit hit = previewTableHitAt(e, p, zonePreviewRect(z, a.origin), zone);
    // A table's match toggle explains its own mode, which takes precedence over the hint of the
    // zone around it.
    if (hit.kind == KivaUiTablePart::matchToggle) {
        setPendingHint(e, matchModeTip(hit.matchMode), p);
        return;
    }
    // The text in the content language comes first, then whatever pickLanguageText chooses from
    // the Russian and English texts. If both are empty, no hint is shown.
    std::string text = localizedTextFor(z.hint.text, e.contentLanguage);
    if (text.empty()) text = pickLanguageText(z.hint.text.ru, z.hint.text.en);
    if (text.empty()) return;
    e.hoverHintText = text;
    e.hoverHintPos = p;
    // The styled flag tells that hoverHintStyle belongs to this text; setPendingHint takes both
    // back.
    e.hoverHintStyle = tooltipStyleFromHint(text, z.hint, font);
    e.hoverHintStyled = true;
}

void drawInspectorColumn(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const KivaDrawTextFn& drawText,
                         const KivaSettingsColumns& c, const sf::Font* font, sf::Vector2f p) {
    const sf::FloatRect panel = inspectorColumnRect(c);
    const float x = panel.left, y = c.page.top;
    // Without a valid primary zone the column shows only a prompt, and neither the rows nor the
    // scroll bar are drawn.
    if (!zoneIndexValid(e, e.selectedZone)) {
        if (drawText)
            drawText(tr("ui.editor.zones.select_hint", "Выберите зону"), x + 8.f, y + 12.f, 12,
                     kivaColour("editor.zones.select_hint"), nullptr);
        return;
    }
    const KivaUiZoneDefinition& zone = e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)];
    const bool changed = selectedZoneGeometryChanged(e);
    // The inspector's rows depend on the zone, so the scroll range is refreshed for this zone
    // before its rows are drawn.
    updateZoneListScrollBar(e, zone, panel);
    {
        // The clip is as high as the value column, and the braces end it before the revert button
        // and the scroll bar, which must not be cut off by it.
        const sf::FloatRect values = inspectorValueColumn(e, c);
        const KivaClipScope clip(t, {x, y, c.inspectorWidth, values.height}, logicalTargetSize(t));
        drawZoneInspector(e, t, panel, values, drawText, font, e.editingOnState,
                          zoneKindIs(zone.kind, KivaZoneKindTrait::toggle));
    }
    // The button appears only while the zone differs from its snapshot.
    if (changed) {
        const sf::FloatRect r = revertGeometryButtonRect(panel, font);
        drawEditorButton(t, drawText, r, tr("ui.editor.zones.control.revert_geometry", "Откатить геометрию"),
                         kivaColour("editor.zones.revert"), true);
        registerAreaHint(e, p, r, "ui.editor.zones.hint.revert_geometry");
    }
    drawScrollBar(e.inspectorScrollBar, t);
}

}  // namespace

// Lays the buttons out upwards from the bottom of the page. With the bottom at 500, Delete is at
// 472, Add and Copy are at 444, and Up and Down are at 416. When the close button is offered it
// takes 418, and Up and Down rise by 26 to 390.
KivaZoneListButtons zoneListButtons(const KivaUiWindowSettingsEditor& e, const KivaSettingsColumns& c) {
    const float x = c.page.left, bottom = c.page.top + c.page.height, list = c.zoneListWidth;
    const float close = canAddCloseButton(e.workingWindow) ? 26.f : 0.f;
    // Two equal halves with a gap of 4: a list 200 wide gives 98 each. The minimum of 24 keeps the
    // width positive in a very narrow list.
    const float half = std::max((list - 4.f) * 0.5f, 24.f);
    KivaZoneListButtons b;
    b.up = {x, bottom - 84.f - close, half, 24.f};
    b.down = {x + half + 4.f, bottom - 84.f - close, half, 24.f};
    if (close > 0.f) b.close = {x, bottom - 82.f, list, 24.f};
    b.add = {x, bottom - 56.f, half, 24.f};
    b.copy = {x + half + 4.f, bottom - 56.f, half, 24.f};
    b.remove = {x, bottom - 28.f, list, 24.f};
    return b;
}

// Rows are 20 high at a step of 22, shifted by the scroll offset. With the list at 100 and an
// offset of 10, row 3 starts at 100 + 4 - 10 + 66 = 160. The result may lie outside the list, so
// callers have to clip or skip it.
sf::FloatRect zoneListRowRect(const KivaUiWindowSettingsEditor& e, const sf::FloatRect& list, int row) {
    return {list.left + 4.f, list.top + 4.f - e.zoneListScroll.offset + 22.f * static_cast<float>(row),
            std::max(list.width - 8.f, 24.f), 20.f};
}

// The button hangs in the lower right corner of the inspector and grows to the left with its text.
// A text 130 wide gives a width of 142; without a font to measure with, 230 is used.
sf::FloatRect revertGeometryButtonRect(const sf::FloatRect& inspector, const sf::Font* font) {
    const std::string text = tr("ui.editor.zones.control.revert_geometry", "Откатить геометрию");
    const float w = font ? std::max(measureTextWidth(text, 12, font) + 12.f, 100.f) : 230.f;
    return {inspector.left + inspector.width - 8.f - w, inspector.top + inspector.height - 26.f, w, 24.f};
}

std::string zoneListLabel(const KivaUiWindowDefinition&, const KivaUiZoneDefinition& zone) {
    return zone.system_name + " (" + zoneKindName(zone.kind) + ")";
}

// Expects the caller to have refreshed the list's scroll and set the clip, since rows at the edges
// are drawn whole.
void drawZoneListRows(KivaUiWindowSettingsEditor& e, const sf::FloatRect& list, sf::RenderWindow& t,
                      const KivaDrawTextFn& drawText) {
    const auto& zones = e.workingWindow.zones;
    const int count = static_cast<int>(zones.size());
    // The primary zone gets its own colour only in a multiple selection; a single selected zone
    // uses the ordinary selected fill.
    const bool many = validSelectedZoneIndices(e).size() > 1;
    for (int i = 0; i < count; ++i) {
        const sf::FloatRect r = zoneListRowRect(e, list, i);
        // Skips rows entirely above or below the list; partly visible ones are still drawn.
        if (r.top + 20.f < list.top || r.top > list.top + list.height) continue;
        // The dragged row leaves its place empty, because drawZonesTab draws it as a ghost at the
        // pointer.
        if (e.listDragActive && i == e.listDragIndex) continue;
        const KivaUiZoneDefinition& z = zones[static_cast<std::size_t>(i)];
        const bool selected = isZoneSelected(e, i);
        // Selection outranks the archived look, so a selected archived zone keeps normal text and
        // the selected fill.
        const bool dim = z.archived && !selected;
        sf::Color fill = kivaColour("editor.list_row"), outline = kivaColour("editor.list_row_outline");
        if (many && i == e.selectedZone) {
            fill = kivaColour("editor.list_row_primary");
            outline = kivaColour("editor.list_row_primary_outline");
        } else if (selected) {
            fill = kivaColour("editor.list_row_selected");
        } else if (dim) {
            fill = kivaColour("editor.list_row_archived");
        }
        drawOutlinedRect(t, r, fill, outline);
        if (drawText)
            drawText(zoneListLabel(e.workingWindow, z), r.left + 4.f, r.top + 3.f, 11,
                     dim ? kivaColour("editor.list_text_archived") : kivaColour("editor.text"), nullptr);
    }
    if (!e.listDragActive || e.listDropIndex < 0) return;
    // The drop mark starts in the gap above the row at the drop index. Unscrolled with the list at
    // 100, index 3 gives 169, between row 2 ending at 168 and row 3 starting at 170. An index past
    // the end marks the place after the last row.
    float y =
        list.top + 4.f + static_cast<float>(std::min(e.listDropIndex, count)) * 22.f - e.zoneListScroll.offset - 1.f;
    // Keeps the 4 pixel mark inside the list. The inner max matters for a list lower than that,
    // because std::clamp requires its upper limit not to be below the lower one.
    y = std::clamp(y, list.top, std::max(list.top + list.height - 4.f, list.top));
    const float w = std::max(list.width - 8.f, 24.f);
    drawRect(t, {list.left + 4.f, y, w, 4.f}, kivaColour("editor.drop_mark_shadow"), sf::Color::Transparent);
    drawRect(t, {list.left + 4.f, y + 0.5f, w, 3.f}, kivaColour("editor.drop_mark"), sf::Color::Transparent);
}

// Finds the tab page that can be opened for editing. Both outputs are -1 whenever it returns
// false, so they are only meaningful after true.
bool selectedTabHostActivePage(const KivaUiWindowSettingsEditor& e, int& zone, int& page) {
    zone = page = -1;
    // While a tab page is already being edited, no further page can be opened from it.
    if (e.tabPageEditing || !zoneIndexValid(e, e.selectedZone)) return false;
    const KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)];
    if (!zoneKindIs(z.kind, KivaZoneKindTrait::tabHost) || z.tab_pages.empty()) return false;
    int active = 0;
    // The editor keeps its active tabs under a window name with its own prefix, apart from the
    // state stored under the plain window name.
    if (e.runtime) active = getActiveTab(e.runtime->tabStates, "editor:" + e.workingWindow.system_name, z.system_name);
    // A stored tab can point past the end after pages were removed; the first page is used then,
    // as it is without a runtime.
    if (active < 0 || active >= static_cast<int>(z.tab_pages.size())) active = 0;
    // Only a page whose content is held inline in the zone can be edited here.
    if (!z.tab_pages[static_cast<std::size_t>(active)].inline_page) return false;
    zone = e.selectedZone;
    page = active;
    return true;
}

sf::FloatRect layoutEditTabButton(KivaUiWindowSettingsEditor& e, const KivaSettingsColumns& c, const sf::Font* font) {
    // The button sits right after the toolbar, so the strip is rebuilt first; its origin and width
    // would otherwise be those of an earlier layout.
    buildAlignToolbar(e, c);
    const KivaTabStrip& bar = e.alignToolbar;
    const float x = std::round(bar.originX + tabStripWidth(bar) + 8.f);
    const std::string text = tr("ui.editor.tabs.edit_page", "Редактировать вкладку");
    float w = std::max(std::round(measureTextWidth(text, 12, font) + 16.f), 40.f);
    const sf::FloatRect preview = previewColumnRect(c);
    // The button ends at the preview's right edge at the latest, but keeps a width of 24. With x
    // at 700 and the edge at 760, a wanted width of 136 becomes 60; with the edge at 710 it
    // becomes 24.
    w = std::max(std::min(w, preview.left + preview.width - x), 24.f);
    return {x, std::round(c.page.top - 34.f), w, 28.f};
}

void drawDependPreviewStrip(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const KivaDrawTextFn& drawText,
                            const KivaSettingsColumns& c, const sf::Font* font, sf::Vector2f p) {
    const KivaDependKeyStrip s = buildDependPreviewStrip(c, e.workingWindow, font);
    if (s.keys.empty()) return;
    // Refreshes the scroll range for the current keys and column before the offset is read.
    updateDependPreviewScroll(e, c, font);
    const float offset = e.dependStripScroll.offset;
    if (s.overflow) {
        // Half a pixel of tolerance turns an arrow off at the end of the range despite rounding:
        // with a maximum of 80, an offset of 79.7 already counts as the right end.
        const bool leftOn = offset > 0.5f, rightOn = scrollRangeMaxOffset(e.dependStripScroll.content,
                                                                          e.dependStripScroll.view) > offset + 0.5f;
        const auto arrow = [&](const sf::FloatRect& r, bool on, const char* glyph, const char* key, const char* text) {
            drawOutlinedRect(t, r, on ? kivaColour("editor.arrow_fill") : kivaColour("editor.arrow_off_fill"),
                             on ? kivaColour("editor.arrow_outline") : kivaColour("editor.arrow_off_outline"));
            const float gw = measureTextWidth(glyph, 12, nullptr);
            if (drawText)
                drawText(glyph, r.left + std::max((22.f - gw) / 2.f, 4.f), r.top + 4.f, 12,
                         kivaColour("editor.button_text"), nullptr);
            if (r.contains(p)) setPendingHint(e, tr(key, text), p);
        };
        arrow(s.leftArrow, leftOn, "<", "ui.editor.zones.depend_preview.scroll_left", "Scroll left");
        arrow(s.rightArrow, rightOn, ">", "ui.editor.zones.depend_preview.scroll_right", "Scroll right");
    }
    {
        // Chips slide under the arrows when scrolled, so they are clipped to their own area.
        const KivaClipScope clip(t, s.chips, logicalTargetSize(t));
        float x = s.chips.left - offset;
        for (std::size_t j = 0; j < s.keys.size(); ++j) {
            // Looks the key up with find, since operator[] would add an entry just by drawing. A
            // key without an entry is shown as off.
            const auto it = e.dependPreviewKeys.find(s.keys[j]);
            drawToggleChip(t, drawText, font, {x, s.row.top, s.widths[j], s.row.height}, s.labels[j],
                           it != e.dependPreviewKeys.end() && it->second);
            x += s.widths[j] + 4.f;
        }
    }
    if (!s.chips.contains(p)) return;
    float x = s.chips.left - offset;
    for (std::size_t j = 0; j < s.keys.size(); ++j) {
        // Only the visible part of a chip reacts. With the area starting at 100 and an offset of
        // 30, a first chip 50 wide spans 70 to 120 but answers from 100 to 120. The gaps between
        // chips give no hint.
        const float left = std::max(x, s.chips.left), right = std::min(x + s.widths[j], s.chips.left + s.chips.width);
        if (p.x >= left && p.x < right) {
            setPendingHint(e, s.keys[j], p);
            return;
        }
        x += s.widths[j] + 4.f;
    }
}

// Draws from back to front, so the order of the calls decides what covers what and which hint
// remains.
void drawZonesTab(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const sf::FloatRect& page,
                  const KivaDrawTextFn& drawText, const sf::Font* font, float) {
    const KivaSettingsColumns c = layoutSettingsColumns(e, page);
    const sf::Vector2i m = logicalMousePosition(t);
    const sf::Vector2f p(static_cast<float>(m.x), static_cast<float>(m.y));
    const sf::FloatRect list = zoneListRect(e, c);
    drawOutlinedRect(t, list, kivaColour("editor.list"), kivaColour("inspector.box_idle"));
    // The row places use the scroll offset, so it is updated before the rows are drawn.
    updateZoneListScroll(e, list);
    {
        const KivaClipScope clip(t, list, logicalTargetSize(t));
        drawZoneListRows(e, list, t, drawText);
    }
    // The ghost is drawn outside the list's clip, so it stays whole at the list's edges. It is 20
    // high and centred on the drag position.
    if (e.listDragActive && zoneIndexValid(e, e.listDragIndex)) {
        const sf::FloatRect ghost(list.left + 4.f, e.listDragY - 10.f, std::max(list.width - 8.f, 24.f), 20.f);
        drawOutlinedRect(t, ghost, kivaColour("editor.drag_ghost"), kivaColour("editor.drag_ghost_outline"));
        if (drawText)
            drawText(zoneListLabel(e.workingWindow, e.workingWindow.zones[static_cast<std::size_t>(e.listDragIndex)]),
                     ghost.left + 4.f, ghost.top + 3.f, 11, kivaColour("editor.drag_ghost_text"), nullptr);
    }
    drawListButtons(e, t, drawText, c, p, font);
    // The inspector's background goes down here, well before drawInspectorColumn puts its content
    // on top.
    drawOutlinedRect(t, inspectorColumnRect(c), kivaColour("editor.column"), kivaColour("editor.column_outline"));

    buildAlignToolbar(e, c);
    drawDependPreviewStrip(e, t, drawText, c, font, p);
    KivaTextureStore* store = e.textureStore;
    // A missing texture yields null here, and drawMissingAlignIcons then fills exactly those
    // buttons using the same lookup.
    drawTabStrip(
        e.alignToolbar, t,
        [store](const std::string& path) -> const sf::Texture* {
            return store ? textureForPath(*store, path) : nullptr;
        },
        p.x, p.y);
    drawMissingAlignIcons(e.alignToolbar, t, store);
    int hostZone = -1, hostPage = -1;
    // Only the yes or no is used for drawing; the zone and page indices are required by the call.
    const bool canEditPage = selectedTabHostActivePage(e, hostZone, hostPage);
    drawEditorButton(t, drawText, layoutEditTabButton(e, c, font),
                     tr("ui.editor.tabs.edit_page", "Редактировать вкладку"),
                     canEditPage ? kivaColour("inspector.action") : kDisabledFill, canEditPage);
    std::string hintKey, hintText;
    if (tabStripTextAt(e.alignToolbar, p.x, p.y, hintKey, hintText)) setPendingHint(e, tr(hintKey, hintText), p);

    const sf::FloatRect preview = previewColumnRect(c);
    drawWindowPreview(e, t, preview, drawText, font);
    // Runs after the toolbar and strip have set their hints, because it backs off when one is
    // present.
    previewZoneHint(e, preview, p, font);
    if (e.marqueeActive) {
        // The marquee can be pulled in any direction, so the corner and size are normalised: from
        // (300, 200) to (250, 240) gives a corner at (250, 200) and a size of 50 by 40.
        const sf::FloatRect r(std::min(e.marqueeStart.x, e.marqueeEnd.x), std::min(e.marqueeStart.y, e.marqueeEnd.y),
                              std::abs(e.marqueeEnd.x - e.marqueeStart.x), std::abs(e.marqueeEnd.y - e.marqueeStart.y));
        drawOutlinedRect(t, r, kivaColour("editor.marquee"), kivaColour("editor.marquee_outline"));
    }
    drawInspectorColumn(e, t, drawText, c, font, p);
}

/*
 * Draws the preview of the window under edit: its frame and graphic, its zones with their content,
 * the selection marks and the resize grip. drawWindowPreview switches to the content language,
 * brings the scroll bars up to date, derives the scroll area from their offsets and draws the
 * content clipped to it, with the bars on top. Zones are painted by the runtime's drawZone through
 * a context whose toggle states, language and tab key come from the editor. Visibility also starts
 * from the editor's preview switches and then falls back on the runtime's own conditions.
 */
#include "tools/ui_editor/window_preview_draw.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "base/logical_screen.hpp"
#include "platform/clip.hpp"
#include "tools/ui_editor/editor_callbacks.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"
#include "ui/runtime/tabs/tabs_dialog.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/graphic_draw.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/scroll_bar.hpp"
#include "world/item_catalog.hpp"
#include "world/item_values.hpp"

#include <SFML/Window/Mouse.hpp>

#include <algorithm>

namespace {

// Restores the interface language on every way out.
struct LanguageScope {
    int previous;
    // The old language is read in the initialiser, before the body changes it; the other way round
    // the destructor would restore the new one.
    explicit LanguageScope(int language) : previous(getUiLanguage()) { setUiLanguage(language); }
    ~LanguageScope() { setUiLanguage(previous); }
};

bool isSelected(const KivaUiWindowSettingsEditor& e, int i) {
    return std::find(e.selectedZones.begin(), e.selectedZones.end(), i) != e.selectedZones.end();
}

// The size to draw while the frame is being dragged; the working window keeps its stored size. A
// 200 by 100 window dragged by (30, -95) is drawn 230 by 16, as neither side goes below 16.
// Offsets of at most half a unit on both axes do not count as a resize.
sf::Vector2f drawnSize(const KivaUiWindowSettingsEditor& e, bool& resized) {
    const float w = e.workingWindow.width, h = e.workingWindow.height;
    const sf::Vector2f d = e.windowResizeOffset;
    resized = e.windowResizeDrag && (std::abs(d.x) > 0.5f || std::abs(d.y) > 0.5f);
    if (!resized) return {w, h};
    return {std::max(w + d.x, 16.f), std::max(h + d.y, 16.f)};
}

// Dereferences the runtime without a test, so the caller must have checked it and its fonts.
void fillPreviewContext(KivaUiWindowSettingsEditor& e, KivaUiGameDrawContext& ctx, sf::RenderWindow& target,
                        const KivaDrawTextFn& drawText) {
    KivaUiRuntime& rt = *e.runtime;
    prepareEditorDrawContext(ctx, &target, rt, rt.fonts, drawText);
    // The shown item's keys and pictures come from the game's catalogue.
    bindGameDataToDrawContext(ctx, e.itemCatalog, nullptr, e.textureStore);
    ctx.textureStore = e.textureStore;
    ctx.languageOverride = e.contentLanguage;
    ctx.labelsHidden = !e.previewText;
    ctx.bordersForced = e.previewBorders;
    // The prefix gives the preview a tab key of its own, distinct from the bare window name.
    ctx.tabStateKey = "editor:" + e.workingWindow.system_name;
    const sf::Vector2i m = logicalMousePosition(target);
    ctx.pointerX = static_cast<float>(m.x);
    ctx.pointerY = static_cast<float>(m.y);
    ctx.pointerKnown = true;
    ctx.pointerPressed = sf::Mouse::isButtonPressed(sf::Mouse::Left);
    // Both callbacks keep this pointer, so the context must not outlive the editor;
    // drawPreviewContent holds it as a local for one frame.
    const KivaUiWindowSettingsEditor* editor = &e;
    ctx.flagProvider = [editor](std::string_view key) { return toggleStateByKey(*editor, key); };
    ctx.buttonState = [editor](const KivaUiWindowDefinition& w, const KivaUiZoneDefinition& z) {
        return previewToggleStateOf(*editor, w, z);
    };
}

// The override comes first: index -1 applies it to every zone, another index to that zone alone,
// and an empty override leaves the zone without a graphic. After that a toggle zone picks its on
// or off graphic: the selected one follows the state being edited, the others their preview state.
std::string zoneGraphicFor(const KivaUiWindowSettingsEditor& e, const KivaUiZoneDefinition& z, int i,
                           const KivaPreviewGraphicOverride& o) {
    if (o.zoneGraphic && (o.zoneIndex == -1 || o.zoneIndex == i)) return *o.zoneGraphic;
    if (!zoneKindIs(z.kind, KivaZoneKindTrait::toggle)) return z.graphic;
    const bool on = i == e.selectedZone ? e.editingOnState : previewToggleStateOf(e, z);
    return on ? z.on.style.graphic : z.off.style.graphic;
}

// The tab host of the page edited in place of the window; null when no page
// is open or its host is no longer a tab host.
const KivaUiZoneDefinition* editedTabPageHost(const KivaUiWindowSettingsEditor& e) {
    if (!e.tabPageEditing) return nullptr;
    // The host is sought in the saved window, because the working window holds the page while one
    // is edited. Its index is checked against that list before use.
    const auto& zones = e.tabPageSavedWindow.zones;
    const int i = e.tabPageHostZone;
    if (i < 0 || i >= static_cast<int>(zones.size())) return nullptr;
    const KivaUiZoneDefinition& host = zones[static_cast<std::size_t>(i)];
    return zoneKindIs(host.kind, KivaZoneKindTrait::tabHost) ? &host : nullptr;
}

// The owning window's graphic shifted so that the page shows the part of it
// that lies behind the page's content area.
void drawOwnerGraphicBehindPage(const KivaUiWindowSettingsEditor& e, sf::RenderWindow& t,
                                const KivaUiZoneDefinition& host, const sf::FloatRect& frame,
                                const sf::FloatRect& viewport) {
    const KivaUiWindowDefinition& owner = e.tabPageSavedWindow;
    if (owner.graphic.empty()) return;
    const sf::Font* font = nullptr;
    if (e.runtime && e.runtime->fonts)
        font = fontByNameStr(*e.runtime->fonts, host.font_id.empty() ? std::string("default") : host.font_id);
    const KivaUiTabStripLayout strip =
        layoutTabStrip(host, zoneDesignRect(host), tabMeasureWithFont(font), 0.f, e.contentLanguage, e.profileWindows);
    // Moves the owner's origin so that its content area lands on the page's corner. With content
    // at (10, 40) and the frame at (100, 200) the graphic starts at (90, 160), and its point (10,
    // 40) falls exactly on (100, 200).
    const sf::FloatRect drawn(frame.left - strip.content.left, frame.top - strip.content.top,
                              std::max(owner.width, 1.f), std::max(owner.height, 1.f));
    // The owner's graphic usually reaches past the page on several sides; the clip keeps it within
    // the page's frame.
    const sf::FloatRect clip = intersectRects(frame, viewport).value_or(frame);
    std::optional<sf::Vector2f> reference;
    if (owner.graphic_scale_with_window) reference = sf::Vector2f(owner.width, owner.height);
    drawGraphic(t, owner.graphic, drawn, e.textureStore, clip, 0.f,
                static_cast<std::uint8_t>(std::clamp(windowGraphicOpacity(owner, 255), 0, 255)), reference,
                std::nullopt);
}

// With several zones selected, the primary one gets its own colours and a second ring one unit
// outside its rectangle, to tell it from the rest.
void drawSelectionMark(sf::RenderTarget& t, const sf::FloatRect& r, bool primaryOfMany) {
    if (primaryOfMany) {
        drawOutlinedRect(t, r, kivaColour("editor.mark_primary"), kivaColour("editor.mark_primary_outline"));
        drawOutlinedRect(t, {r.left - 1.f, r.top - 1.f, r.width + 2.f, r.height + 2.f}, sf::Color::Transparent,
                         kivaColour("editor.mark_primary_ring"));
    } else {
        drawOutlinedRect(t, r, kivaColour("editor.mark"), kivaColour("editor.mark_outline"));
    }
}

void drawPreviewContent(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const KivaPreviewScrollArea& a,
                        const KivaDrawTextFn& drawText, const KivaPreviewGraphicOverride& o) {
    const KivaUiWindowDefinition& w = e.workingWindow;
    bool resized = false;
    const sf::Vector2f size = drawnSize(e, resized);
    const sf::FloatRect frame(a.origin.x, a.origin.y, size.x, size.y);
    // During a resize the stored size stays outlined, so the new frame can be compared with it.
    if (resized)
        drawOutlinedRect(t, {a.origin.x, a.origin.y, w.width, w.height}, sf::Color::Transparent,
                         kivaColour("editor.resized_frame"));
    // A window without a background colour gets no fill. The opacity is clamped before the cast,
    // since a value such as 300 would otherwise wrap to 44 in eight bits.
    const sf::Color fill = w.bg_color.set ? sf::Color(w.bg_color.r, w.bg_color.g, w.bg_color.b,
                                                      static_cast<sf::Uint8>(std::clamp(windowOpacity(w, 235), 0, 255)))
                                          : sf::Color::Transparent;
    drawRect(t, frame, fill, w.show_borders || e.previewBorders ? kivaColour("zone.frame") : sf::Color::Transparent);
    // An override can force graphics on when the preview switch is off, but a texture store is
    // needed in either case.
    const bool graphics = (e.previewGraphics || o.forceGraphics) && e.textureStore;
    const KivaUiZoneDefinition* host = editedTabPageHost(e);
    const std::string windowGraphic = o.windowGraphic ? *o.windowGraphic : w.graphic;
    // A page under edit shows the part of its owner's graphic that lies behind it, in place of the
    // window graphic and any override of it.
    if (graphics && host) {
        drawOwnerGraphicBehindPage(e, t, *host, frame, a.viewport);
    } else if (graphics && !windowGraphic.empty()) {
        std::optional<sf::Vector2f> reference;
        // The reference is the stored size even while the frame has the dragged one.
        if (w.graphic_scale_with_window) reference = sf::Vector2f(w.width, w.height);
        drawGraphic(t, windowGraphic, frame, e.textureStore, a.viewport, 0.f,
                    static_cast<std::uint8_t>(std::clamp(windowGraphicOpacity(w, 255), 0, 255)), reference,
                    std::nullopt);
    }
    // Without a runtime or its fonts there is no context: zones then show only their graphics and
    // marks, and the preview still works for selecting and moving.
    std::optional<KivaUiGameDrawContext> ctx;
    if (e.runtime && e.runtime->fonts) {
        ctx.emplace();
        fillPreviewContext(e, *ctx, t, drawText);
    }
    const std::optional<KivaItemInstance> item = previewItemOf(w);
    const int tabsDialogZone = e.tabPagesDialog.open ? e.tabPagesDialog.zoneIndex : -1;
    // Counts only indices that are still valid, so a stale entry in the selection does not bring
    // out the mark of a primary among many.
    const bool many = validSelectedZoneIndices(e).size() >= 2;
    for (std::size_t i = 0; i < w.zones.size(); ++i) {
        const KivaUiZoneDefinition& z = w.zones[i];
        const int index = static_cast<int>(i);
        if (z.archived && !e.previewArchived) continue;
        const bool visible = isZoneVisibleInPreview(e, w, z, item ? &*item : nullptr);
        const bool selected = isSelected(e, index);
        // A selected zone is drawn even when its conditions hide it, with a mark of its own, so
        // that it can still be found and moved. Archived zones were skipped above, selected or
        // not.
        if (!visible && !selected) continue;
        // While resizing, zones are placed by their anchors in the dragged size, which shows where
        // they would end up; otherwise their design rectangle applies. Both are relative to the
        // window, so the scrolled origin is added next.
        sf::FloatRect r = resized ? anchoredZoneRect({0.f, 0.f, size.x, size.y}, z, w) : zoneDesignRect(z);
        r = {r.left + a.origin.x, r.top + a.origin.y, std::max(r.width, 4.f), std::max(r.height, 4.f)};
        if (selected && !visible)
            drawOutlinedRect(t, r, kivaColour("editor.mark_hidden"), kivaColour("editor.mark_hidden_outline"));
        const std::string graphic = graphics ? zoneGraphicFor(e, z, index, o) : std::string();
        if (!graphic.empty())
            drawGraphic(t, graphic, r, e.textureStore, a.viewport, 0.f, 255, std::nullopt, std::nullopt);
        if (ctx) {
            // What a zone draws stays inside it, so a long label cannot run over its neighbours.
            const KivaClipScope zoneClip(t, r, logicalTargetSize(t));
            // Set anew for each zone because one context serves them all. It turns true only for a
            // selected zone that is hidden, as other hidden ones never get this far.
            ctx->drawHiddenZones = !visible;
            const std::string key = ctx->tabStateKey + ":" + z.system_name;
            const KivaItemInstance* shown = item ? &*item : nullptr;
            // The tab pages dialog's titles show as edited.
            if (zoneClip.visible() && index == tabsDialogZone)
                drawZone(*ctx, w, buildEditedTabHostZone(e.tabPagesDialog), r, shown, key);
            else if (zoneClip.visible())
                drawZone(*ctx, w, z, r, shown, key);
        }
        // Drawn after the zone's content and outside its clip, so the mark stays on top and the
        // ring around a primary zone is not cut off.
        if (selected) drawSelectionMark(t, r, many && index == e.selectedZone);
    }
    // The grip belongs to the zones tab alone. It sits one unit off the lower right corner of the
    // drawn size, so it follows the drag.
    if (e.activeTab == KivaSettingsTab::zones) {
        const sf::FloatRect grip(a.origin.x + size.x + 1.f, a.origin.y + size.y + 1.f, 10.f, 10.f);
        drawOutlinedRect(t, grip, e.windowResizeDrag ? kivaColour("editor.grip_dragged") : kivaColour("editor.grip"),
                         kivaColour("editor.grip_outline"));
    }
}

}  // namespace

// Keeps at least 4 units each way, so that a zone of zero size still has an area.
sf::FloatRect zonePreviewRect(const KivaUiZoneDefinition& z, sf::Vector2f origin) {
    return {origin.x + z.x, origin.y + z.y, std::max(z.w, 4.f), std::max(z.h, 4.f)};
}

// Negative sizes are turned round first: {10, 0, -10, 10} becomes {0, 0, 10, 10}, and with {5, 5,
// 10, 10} it gives {5, 5, 5, 5}. Rectangles that only touch share no area and give nothing.
std::optional<sf::FloatRect> intersectRects(const sf::FloatRect& a, const sf::FloatRect& b) {
    const auto norm = [](const sf::FloatRect& r) {
        return sf::FloatRect(std::min(r.left, r.left + r.width), std::min(r.top, r.top + r.height), std::abs(r.width),
                             std::abs(r.height));
    };
    const sf::FloatRect p = norm(a), q = norm(b);
    const float left = std::max(p.left, q.left), top = std::max(p.top, q.top);
    const float right = std::min(p.left + p.width, q.left + q.width);
    const float bottom = std::min(p.top + p.height, q.top + q.height);
    if (!(right > left && bottom > top)) return std::nullopt;
    return sf::FloatRect(left, top, right - left, bottom - top);
}

std::optional<KivaItemInstance> previewItemOf(const KivaUiWindowDefinition& w) {
    if (w.type != KivaUiWindowType::item_viewer) return std::nullopt;
    const KivaItemInstance made = makePreviewItemInstance(w.preview_std_id, w.preview_rarity);
    // Without a usable item the zones are drawn with none, and entity keys depend on the preview
    // switches alone.
    if (made.StdIdx <= 0) return std::nullopt;
    return made;
}

bool isZoneVisibleInPreview(const KivaUiWindowSettingsEditor& e, const KivaUiWindowDefinition& w,
                            const KivaUiZoneDefinition& z, const KivaItemInstance* item) {
    if (!z.depend_of_entity.empty()) {
        const auto it = e.dependPreviewKeys.find(z.depend_of_entity);
        // A key counts as set when its preview switch is on or, in an item viewer with a loaded
        // catalogue, when the shown item has the field. A switch that is off therefore does not
        // hide a field the item has.
        bool on = it != e.dependPreviewKeys.end() && it->second;
        const KivaItemCatalog* catalog = e.itemCatalog && e.itemCatalog->loaded ? e.itemCatalog : nullptr;
        if (!on && w.type == KivaUiWindowType::item_viewer && item && catalog)
            on = itemFieldIsSet(z.depend_of_entity, *item, *catalog);
        // Equal means hidden: an unset key hides a plain zone and a set key hides an inverted one.
        // With the key unset and invert on, the zone goes on to the other conditions.
        if (on == z.depend_of_entity_invert) return false;
    }
    KivaUiZoneConditionContext c;
    c.window = &w;
    c.zones = &w.zones;
    c.toggle_state_provider = [&e](const KivaUiZoneDefinition& zone) { return previewToggleStateOf(e, zone); };
    // Without a dependency the zone is passed as it is, saving a copy. Otherwise the copy drops
    // the key and its inversion, or the runtime would judge them again without the preview
    // switches.
    if (z.depend_of_entity.empty() && !z.depend_of_entity_invert) return isZoneVisible(z, c);
    KivaUiZoneDefinition rest = z;  // the runtime's other conditions without the depend key
    rest.depend_of_entity.clear();
    rest.depend_of_entity_invert = false;
    return isZoneVisible(rest, c);
}

void drawWindowPreview(KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const sf::FloatRect& p,
                       const KivaDrawTextFn& drawText, const sf::Font*, const KivaPreviewGraphicOverride& o) {
    // Content languages other than 1 are drawn as 0 here. The scope lasts to the end of the
    // function, so the back button's label is in the content language too.
    const LanguageScope language(e.contentLanguage == 1 ? 1 : 0);
    const float w = e.workingWindow.width, h = e.workingWindow.height;
    // The bars are updated first because the scroll area is computed from their offsets. The drag
    // origin is settled next, before anything is drawn from the area.
    updatePreviewScrollBars(e, p, w, h);
    KivaPreviewScrollArea a = computePreviewScrollArea(p, w, h, e.previewHScrollBar.offset, e.previewVScrollBar.offset);
    holdFrameDragOrigin(e, a);
    drawOutlinedRect(t, p, kivaColour("editor.preview"), kivaColour("editor.column_outline"));
    {
        const KivaClipScope clip(t, a.viewport, logicalTargetSize(t));
        if (clip.visible()) drawPreviewContent(e, t, a, drawText, o);
    }
    // The clip ended with the block above, so the button and the bars stay in place over the
    // content while it scrolls.
    if (e.tabPageEditing)
        drawEditorButton(t, drawText, tabPageBackButtonRect(p), tr("ui.editor.tabs.back", "К окну"),
                         kivaColour("editor.back_button"), true);
    drawScrollBar(e.previewVScrollBar, t);
    drawScrollBar(e.previewHScrollBar, t);
    // With both bars shown, neither covers the 10 by 10 square where they meet, so it is filled
    // separately.
    if (a.needH && a.needV)
        drawOutlinedRect(t, {p.left + p.width - 10.f, p.top + p.height - 10.f, 10.f, 10.f},
                         kivaColour("editor.scroll_corner"), kivaColour("editor.scroll_corner_outline"));
}

/*
 * Works out the rectangles, widths and row counts of the window settings dialog and draws its
 * simple boxes, chips and lines. layoutSettingsColumns turns the page and the stored column widths
 * into a KivaSettingsColumns, and the column rectangles and the splitter test all read that
 * result, so drawing and input agree when both start from the same page and editor state. The
 * inspector's content feeds back into the layout, because a scroll bar takes 10 pixels from the
 * preview. Only updateZoneListScrollBar and registerAreaHint write to the editor state; the rest
 * compute or draw.
 */
#include "tools/ui_editor/settings_dialog_frame.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_presets.hpp"
#include "widgets/rect_draw.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

using K = KivaUiZoneKind;

// A string shorter than the prefix is fine: substr stops at its end and the comparison fails.
bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so a Cyrillic word of six
// bytes gives 3.
std::size_t utf8Length(std::string_view s) {
    std::size_t n = 0;
    for (const char c : s)
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
    return n;
}

// Measures at size 12, the size the buttons and chips below draw with; the two have to change
// together.
float textWidth(std::string_view text, const sf::Font* font) {
    return measureTextWidth(text.data(), text.size(), 12, font);
}

// A dragged width, or the default for a negative or broken one.
float storedOr(float stored, float fallback) { return stored >= 0.f && std::isfinite(stored) ? stored : fallback; }

// Estimates 7 pixels a character plus 18 of padding, without a font. 20 characters give 158; the
// cap of 30 keeps one long translation from pushing the column past 228, and least holds it up for
// short ones.
float labelColumnWidth(const std::vector<std::pair<std::string_view, std::string_view>>& labels, float least) {
    const float chars = static_cast<float>(std::min<std::size_t>(maxLabelChars(labels), 30));
    return std::max(chars * 7.f + 8.f + 10.f, least);
}

// Counts the rows that depend on the zone's values, on top of the fixed number for its kind. It
// has to keep step with the conditions under which the inspector shows them: a count that is too
// high makes layoutSettingsColumns reserve the scroll strip even where the measured content fits.
int conditionalInspectorRows(const KivaUiZoneDefinition& z) {
    int n = 0;
    const K k = z.kind;
    if (zoneKindIs(k, KivaZoneKindTrait::windowTitle) && titleZoneHasCustomStyle(z)) n += 1;
    if (zoneShowsTeamLeaderRows(z)) n += 3;
    if (zoneKindIs(k, KivaZoneKindTrait::valueEditModes) && z.editable && z.entity_value_edit_mode == 1) n += 1;
    if (zoneShowsManualInputRows(z)) n += 2;
    if (zoneShowsRarityColorRow(z)) n += 1;
    if (isToggleWithMark(z)) n += 3;
    if (zoneHasAnchors(z)) n += 4;
    if (zoneKindIs(k, KivaZoneKindTrait::namedValue) && z.entity_value_layout == 2) n += 2;
    // The extra row is for tabs placed at the left or right, and the trapezoid style never gets
    // it.
    if (zoneKindIs(k, KivaZoneKindTrait::tabHost) && z.tab_style != KivaUiTabStyle::trapezoid &&
        (z.tab_placement == KivaUiTabPlacement::left || z.tab_placement == KivaUiTabPlacement::right))
        n += 1;
    return n;
}

// Serves only to find the widest label of the main tab. The list is built once, but it holds keys
// and fallbacks, and the translation is looked up at each measuring. The views point at literals,
// so they stay valid.
const std::vector<std::pair<std::string_view, std::string_view>>& mainTabLabels() {
    static const std::vector<std::pair<std::string_view, std::string_view>> kLabels = {
        {"ui.editor.settings.field.system_name", "1. system_name"},
        {"ui.editor.settings.field.display_name", "2. display_name"},
        {"ui.editor.settings.field.type", "3. type"},
        {"ui.editor.settings.field.reopen", "3a. reopen"},
        {"ui.editor.settings.field.max_copies", "3b. max_copies"},
        {"ui.editor.settings.field.preview_item", "3c. preview_item"},
        {"ui.editor.settings.field.preview_rarity", "3d. preview_rarity"},
        {"ui.editor.settings.field.modal", "4. modal"},
        {"ui.editor.settings.field.bg_color", "5. bg_color"},
        {"ui.editor.settings.field.graphic", "5a. graphic"},
        {"ui.editor.settings.field.show_borders", "5b. show_borders"},
        {"ui.editor.settings.field.chat_access", "6. chat_access"},
        {"ui.editor.settings.field.game_access", "7. game_access"},
        {"ui.editor.settings.field.click_through_empty", "7a. empty click-through"},
        {"ui.editor.settings.field.draggable", "8. draggable"},
        {"ui.editor.settings.field.resizable", "9. resizable"},
        {"ui.editor.settings.field.remember_pos", "10. remember_pos"},
        {"ui.editor.settings.field.placement", "11. placement"},
        {"ui.editor.settings.field.rel_full_window", "12. rel. full window"},
        {"ui.editor.settings.field.fixed_x", "13. fixed_x"},
        {"ui.editor.settings.field.fixed_y", "14. fixed_y"},
        {"ui.editor.settings.field.order", "15. order"},
        {"ui.editor.settings.field.archived", "16. archived"},
        {"ui.editor.settings.field.interface_default", "17. interface_default"},
        {"ui.editor.settings.field.window_open_command", "18. open_command"},
        {"ui.editor.settings.field.focus_zone", "18a. focus_zone"},
        {"ui.editor.settings.field.hotkey_policy", "19. hotkey_policy"},
        {"ui.editor.settings.field.default_hotkey", "20. default_hotkey"},
        {"ui.editor.settings.field.min_size", "21. min_w / min_h"},
        {"ui.editor.settings.field.max_size", "22. max_w / max_h"},
        {"ui.editor.settings.field.content_inset", "23. content_inset"},
        {"ui.editor.settings.field.graphic_scale_with_window", "5c. масштаб графики"},
        {"ui.editor.settings.field.resize_keep_aspect", "9a. с пропорциями"},
        {"ui.editor.fields.width", "width"},
        {"ui.editor.fields.height", "height"}};
    return kLabels;
}

// The same for the zone inspector. A label left out here is not measured, so it cannot widen the
// column.
const std::vector<std::pair<std::string_view, std::string_view>>& inspectorLabels() {
    static const std::vector<std::pair<std::string_view, std::string_view>> kLabels = {
        {"ui.editor.zones.field.system_name", "1. system_name"},
        {"ui.editor.zones.field.display_name", "2. display_name"},
        {"ui.editor.zones.field.archived", "2a. archived"},
        {"ui.editor.zones.field.kind", "3. kind"},
        {"ui.editor.zones.field.show_borders", "4. show_borders"},
        {"ui.editor.zones.field.toggle_state", "4a. toggle_state"},
        {"ui.editor.zones.field.label", "5. label"},
        {"ui.editor.zones.field.open_window", "6. open_window"},
        {"ui.editor.zones.field.entity", "7. entity"},
        {"ui.editor.zones.field.entity_max", "8. entity_max"},
        {"ui.editor.zones.field.depend_entity", "8a. depend_of_entity"},
        {"ui.editor.zones.field.depend_button_on_off", "8b. depend_of_button_on_off"},
        {"ui.editor.zones.field.client_cmd", "9. client_cmd"},
        {"ui.editor.zones.field.graphic", "10. graphic"},
        {"ui.editor.zones.field.font_id", "11. font_id"},
        {"ui.editor.zones.field.font_px", "12. font_px"},
        {"ui.editor.zones.field.color", "13. color #RRGGBB"},
        {"ui.editor.zones.field.hotkey", "14. hotkey"},
        {"ui.editor.zones.field.opacity", "15. opacity 0-255"},
        {"ui.editor.zones.field.x", "16. x"},
        {"ui.editor.zones.field.y", "17. y"},
        {"ui.editor.zones.field.w", "18. w"},
        {"ui.editor.zones.field.h", "19. h"},
        {"ui.editor.zones.field.max_chars", "20. max chars"},
        {"ui.editor.zones.field.inventory_cols", "21. cols"},
        {"ui.editor.zones.field.inventory_rows", "22. rows"},
        {"ui.editor.zones.field.wear_slot", "23. wear_slot"},
        {"ui.editor.zones.field.show_durability", "24. show_durability"},
        {"ui.editor.zones.field.show_description", "25. show_description"},
        {"ui.editor.zones.field.save_state", "26. save_state"},
        {"ui.editor.zones.field.button_mode", "26. button_mode"},
        {"ui.editor.zones.field.linked_zone", "27. linked_zone"},
        {"ui.editor.zones.field.revert_title_visuals", "restore defaults"},
        {"ui.editor.zones.field.anchor_h", "по горизонтали"},
        {"ui.editor.zones.field.anchor_t", "верхняя грань"},
        {"ui.editor.zones.field.limit_align", "прижать при пределе"},
        {"ui.editor.zones.field.keep_aspect", "сохранять пропорции"}};
    return kLabels;
}

}  // namespace

// The first tab spans 12 to 132 from the dialog's left edge and the second 136 to 304, which
// leaves a gap of 4. Drawing takes the rectangles from here, and a hit test should too.
sf::FloatRect settingsTabRect(const sf::FloatRect& d, KivaSettingsTab tab) {
    return tab == KivaSettingsTab::window ? sf::FloatRect(d.left + 12.f, d.top + 34.f, 120.f, 26.f)
                                          : sf::FloatRect(d.left + 136.f, d.top + 34.f, 168.f, 26.f);
}

// Compares the four numbers exactly, so the smallest edit counts as a change. Without a valid
// selection the answer is false; a zone past the end of the snapshots counts as changed.
bool selectedZoneGeometryChanged(const KivaUiWindowSettingsEditor& e) {
    if (!zoneIndexValid(e, e.selectedZone)) return false;
    const auto i = static_cast<std::size_t>(e.selectedZone);
    if (i >= e.geometrySnapshots.size()) return true;
    const KivaUiZoneDefinition& z = e.workingWindow.zones[i];
    const sf::FloatRect& s = e.geometrySnapshots[i];
    return z.x != s.left || z.y != s.top || z.w != s.width || z.h != s.height;
}

// On the zones tab the columns are list, inspector and preview, on the main tab only the settings
// column and the preview. The stored widths are wishes: they are raised to their minimums, then
// cut so that the preview keeps 120 pixels where the page allows it. The editor's stored values
// stay untouched, so a wider page brings the wished widths back.
KivaSettingsColumns layoutSettingsColumns(const KivaUiWindowSettingsEditor& e, const sf::FloatRect& page) {
    KivaSettingsColumns c;
    c.page = page;
    c.isMainTab = e.activeTab != KivaSettingsTab::zones;
    const float w = page.width;
    if (!c.isMainTab) {
        c.labelWidth = zoneLabelColumnWidth();
        // Room for the label column, a 170 field and 8 of padding, but at least 280: a label width
        // of 102 gives 280, and 228 gives 406.
        c.inspectorMinWidth = std::max(c.labelWidth + 170.f + 8.f, 280.f);
        c.inspectorWidth = std::max(storedOr(e.inspectorWidth, c.inspectorMinWidth), c.inspectorMinWidth);
        c.zoneListWidth = std::max(storedOr(e.zoneListWidth, 200.f), 200.f);
        if (zoneIndexValid(e, e.selectedZone)) {
            float available = page.height;
            // A changed geometry takes a strip of 28 pixels from the inspector's height.
            // updateZoneListScrollBar subtracts the same amount, and the two must match or the
            // reserved strip and the bar would disagree.
            if (selectedZoneGeometryChanged(e)) available = std::max(available - 28.f, 0.f);
            const auto& zone = e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)];
            // The counted rows usually decide; only when they fit is the walk measured.
            const float counted = static_cast<float>(inspectorRowCount(zone)) * 26.f + 8.f;
            // Half a pixel of slack keeps rounding from calling up a bar.
            c.inspectorHasScroll = counted > available + 0.5f || inspectorContentHeight(e, zone) > available + 0.5f;
        }
        const float least = std::max(c.inspectorMinWidth, 280.f);
        c.inspectorWidth = std::max(c.inspectorWidth, least);
        c.zoneListWidth = std::max(c.zoneListWidth, 200.f);
        // What is left for the preview; the 16 are the two gaps of 8 between the columns.
        const float d = w - c.zoneListWidth - (c.inspectorWidth + (c.inspectorHasScroll ? 10.f : 0.f)) - 16.f;
        if (d < 120.f) {
            // The inspector gives way first, then the list. Page 620, list 260, inspector 300 with
            // a minimum of 280 and no bar leave 44, so 76 are missing: the inspector yields 20,
            // the list 56 and ends at 204, and the preview gets 120. With both at their minimums
            // the preview stays narrower.
            float missing = 120.f - d;
            const float inspector = std::max(c.inspectorWidth - missing, least);
            missing -= c.inspectorWidth - inspector;
            c.inspectorWidth = inspector;
            c.zoneListWidth = std::max(c.zoneListWidth - missing, 200.f);
        }
        return c;
    }
    c.mainColumnWidth = std::max(storedOr(e.mainColumnWidth, 488.f), 320.f);
    // The widest the settings column may be beside the gap of 8 and a preview of 120: a page of
    // 1000 gives 872.
    const float d = w - 8.f - 120.f;
    // std::clamp needs its lower bound not above the upper one, so narrow pages are handled apart.
    // A page of 400 gives a column of 272, and a page of 150 stops at 80.
    if (!(d > 320.f))
        c.mainColumnWidth = std::max(d, 80.f);  // also holds a width that is not a number
    else
        c.mainColumnWidth = std::clamp(c.mainColumnWidth, 320.f, d);
    return c;
}

// Covers all that lies left of the preview, with the inspector's scroll strip but without the gap
// after it.
sf::FloatRect leftColumnsRect(const KivaSettingsColumns& c) {
    const float w = c.isMainTab ? c.mainColumnWidth
                                : c.zoneListWidth + 8.f + c.inspectorWidth + (c.inspectorHasScroll ? 10.f : 0.f);
    return {c.page.left, c.page.top, w, c.page.height};
}

// Keeps 84 pixels free below the list, and 26 more while a close button can be added: a page 600
// high gives a list of 516 or 490. It never gets lower than 40.
sf::FloatRect zoneListRect(const KivaUiWindowSettingsEditor& e, const KivaSettingsColumns& c) {
    const bool autoClose = canAddCloseButton(e.workingWindow);
    return {c.page.left, c.page.top, c.zoneListWidth, std::max(c.page.height - 84.f - (autoClose ? 26.f : 0.f), 40.f)};
}

bool canAddCloseButton(const KivaUiWindowDefinition& w) {
    if (w.interface_default) return false;
    return std::none_of(w.zones.begin(), w.zones.end(),
                        [](const KivaUiZoneDefinition& z) { return z.system_name == "btn_close"; });
}

// Includes the scroll strip, which updateZoneListScrollBar takes from the right end of the
// rectangle it is given.
sf::FloatRect inspectorColumnRect(const KivaSettingsColumns& c) {
    return {c.page.left + c.zoneListWidth + 8.f, c.page.top, c.inspectorWidth + (c.inspectorHasScroll ? 10.f : 0.f),
            c.page.height};
}

// The floor of 40 wins over the page: on a very narrow page the rectangle reaches past its right
// edge.
sf::FloatRect previewColumnRect(const KivaSettingsColumns& c) {
    if (c.isMainTab)
        return {c.page.left + c.mainColumnWidth + 8.f, c.page.top,
                std::max(c.page.width - c.mainColumnWidth - 8.f, 40.f), c.page.height};
    const float inspector = c.inspectorWidth + (c.inspectorHasScroll ? 10.f : 0.f);
    return {c.page.left + c.zoneListWidth + 8.f + inspector + 8.f, c.page.top,
            std::max(c.page.width - c.zoneListWidth - inspector - 16.f, 40.f), c.page.height};
}

// A splitter is caught from 3 pixels before the column's edge to 11 after it, which covers the gap
// of 8 with 3 on each side. An edge at 500 takes x from 497 up to, but not including, 511.
int hitColumnSplitter(sf::Vector2f p, const KivaSettingsColumns& c) {
    if (p.y < c.page.top || p.y >= c.page.top + c.page.height) return 0;
    const auto inBand = [&](float line) { return p.x >= line - 3.f && p.x < line - 3.f + 14.f; };
    if (c.isMainTab) return inBand(c.page.left + c.mainColumnWidth) ? 1 : 0;
    const float second = c.page.left + c.zoneListWidth + 8.f + c.inspectorWidth + (c.inspectorHasScroll ? 10.f : 0.f);
    if (inBand(second)) return 3;
    return inBand(c.page.left + c.zoneListWidth) ? 2 : 0;
}

// Counts 29 fixed rows of 26 pixels plus the conditional ones. The game area is tested first, so
// its 6 rows replace the 8 of a default interface window and never add to them. An item viewer
// that reopens as a copy and is an interface default has 29 + 2 + 1 + 8 = 40 rows, or 1040 pixels.
float mainTabContentHeight(const KivaUiWindowDefinition& w) {
    int rows = 29;
    if (w.type == KivaUiWindowType::item_viewer) rows += 2;
    if (w.reopen == KivaUiReopenPolicy::copy) rows += 1;
    if (w.type == KivaUiWindowType::game_area)
        rows += 6;
    else if (w.interface_default)
        rows += 8;
    return static_cast<float>(rows) * 26.f;
}

// The longest of the zone's action lists decides, not their sum: a toggle with 3 actions for on
// and 1 for off counts 3. At least 1 is returned, so an empty zone still has room for one card.
int clickActionRowCount(const KivaUiZoneDefinition& z) {
    std::size_t n = z.clicks.size();
    if (zoneKindIs(z.kind, KivaZoneKindTrait::toggle)) n = std::max({n, z.on.clicks.size(), z.off.clicks.size()});
    if (zoneKindIs(z.kind, KivaZoneKindTrait::enumStates))
        n = std::max({n, z.enum_next.size(), z.enum_prev.size(), z.enum_open.size()});
    return std::max(static_cast<int>(n), 1);
}

bool zoneShowsRarityColorRow(const KivaUiZoneDefinition& z) {
    if (zoneKindIs(z.kind, KivaZoneKindTrait::rarityColour)) return true;
    if (!zoneKindIs(z.kind, KivaZoneKindTrait::rarityForItemKey)) return false;
    // The dot is part of the test: "Item.x" qualifies, "Items.x" does not.
    return startsWith(z.entity_id, "Item.") || startsWith(z.entity_id, "ItemInstance.");
}

// A quick estimate from the zone alone, with no measuring; layoutSettingsColumns multiplies it by
// 26 pixels and measures the real height only when this fits.
int inspectorRowCount(const KivaUiZoneDefinition& z) {
    int rows = inspectorKindRows(z.kind).counted + conditionalInspectorRows(z);
    // An enum zone with enum_display 1 is counted like a kind without click bindings and gets the
    // flat 3 rows.
    if (zoneKindHasClickBindings(z.kind) &&
        !(zoneKindIs(z.kind, KivaZoneKindTrait::enumStates) && z.enum_display == 1)) {
        rows += zoneKindIs(z.kind, KivaZoneKindTrait::enumStates) ? 2 : 1;
        // A card takes 10 rows, or 12 for the tall kinds. Two ordinary actions on a zone that is
        // not an enum thus add 1 + 20 + 2 = 23 rows.
        rows += clickActionRowCount(z) * (zoneKindIs(z.kind, KivaZoneKindTrait::tallClickCards) ? 12 : 10);
        rows += 2;
    } else {
        rows += 3;
    }
    return rows;
}

// Goes by the measured height alone and not the row estimate. When the content fits, the bar is
// reset to its default state, which also drops the old scroll position.
void updateZoneListScrollBar(KivaUiWindowSettingsEditor& e, const KivaUiZoneDefinition& zone, const sf::FloatRect& r) {
    float visible = r.height;
    if (selectedZoneGeometryChanged(e)) visible = std::max(visible - 28.f, 0.f);
    const float content = inspectorContentHeight(e, zone);
    if (content > visible + 0.5f)
        configureScrollBar(e.inspectorScrollBar, false, {r.left + r.width - 10.f, r.top, 10.f, visible}, content,
                           visible);
    else
        e.inspectorScrollBar = {};
    // Comes after the sizing, because the allowed range depends on the content and visible heights
    // just set.
    clampScrollBar(e.inspectorScrollBar);
}

// Counts characters of the translated text, not bytes, as a Cyrillic letter takes two bytes in
// UTF-8 and would double the column. An empty list gives 0.
std::size_t maxLabelChars(const std::vector<std::pair<std::string_view, std::string_view>>& labels) {
    std::size_t most = 0;
    for (const auto& [key, fallback] : labels) most = std::max(most, utf8Length(tr(key, fallback)));
    return most;
}

float mainTabLabelWidth() { return labelColumnWidth(mainTabLabels(), 110.f); }

// The floor of 102 is what 12 characters need: 12 * 7 + 18.
float zoneLabelColumnWidth() { return labelColumnWidth(inspectorLabels(), 102.f); }

// The switches run rightwards from a fixed 216 and the three buttons are set against the right
// edge with a margin of 12; neither group looks at the other. Drawing and hitBottomBar both call
// this, and must pass the same font to get the same rectangles.
KivaBottomBarLayout layoutBottomBar(const sf::FloatRect& d, const sf::Font* font) {
    KivaBottomBarLayout b;
    const float y = d.top + d.height - 40.f;
    float x = d.left + 216.f;
    const char* switches[] = {"Отображать текст", "Отображать графику", "Отображать архивные", "Границы"};
    for (int i = 0; i < 4; ++i) {
        const float w = textWidth(switches[i], font) + 28.f;
        b.rects[static_cast<std::size_t>(i)] = {x, y, w, 30.f};
        x += w + 8.f;
    }
    const float save = textWidth("Сохранить", font) + 28.f;
    const float revert = textWidth("Отменить изменения", font) + 28.f;
    const float close = textWidth("Закрыть", font) + 28.f;
    // The 16 are the two gaps between the buttons. In a dialog 1200 wide at 0, widths of 100, 160
    // and 80 start at 832, 940 and 1108, and Close ends at 1188.
    const float left = d.left + d.width - 12.f - (save + revert + close + 16.f);
    b.rects[4] = {left, y, save, 30.f};
    b.rects[5] = {left + save + 8.f, y, revert, 30.f};
    b.rects[6] = {left + save + 8.f + revert + 8.f, y, close, 30.f};
    return b;
}

// The enabled flag changes only the outline and text colours. The fill is the caller's choice, and
// whether a click counts is decided in the hit test.
void drawEditorButton(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::FloatRect& r,
                      std::string_view label, sf::Color fill, bool enabled) {
    drawOutlinedRect(target, r, fill,
                     enabled ? kivaColour("editor.button_outline") : kivaColour("editor.button_outline_off"));
    // Without a text function only the box is drawn.
    if (drawText)
        drawText(label, r.left + 6.f, r.top + 5.f, 12,
                 enabled ? kivaColour("editor.button_text") : kivaColour("editor.button_text_off"), nullptr);
}

void drawToggleChip(sf::RenderTarget& target, const KivaDrawTextFn& drawText, const sf::Font* font,
                    const sf::FloatRect& r, std::string_view label, bool on) {
    drawOutlinedRect(target, r, on ? kivaColour("inspector.kind.mark_on_fill") : kivaColour("editor.page_tab"),
                     on ? kivaColour("inspector.box_active") : kivaColour("editor.column_outline"));
    if (!drawText) return;
    const float w = textWidth(label, font);
    // Centres the label but keeps it at least 6 from the left edge, so a caption wider than the
    // chip starts inside it and runs out on the right.
    drawText(label, r.left + std::max((r.width - w) / 2.f, 6.f), r.top + 5.f, 12,
             on ? kivaColour("editor.page_tab_text_on") : kivaColour("editor.page_tab_text"), nullptr);
}

// Takes the column's right edge as x. The line is 2 wide and starts 3 further on, which puts it in
// the middle of the gap of 8.
void drawColumnSeparator(sf::RenderTarget& target, const sf::FloatRect& page, float x) {
    drawRect(target, {x + 3.f, page.top + 4.f, 2.f, std::max(page.height - 8.f, 0.f)}, kivaColour("editor.page_line"),
             sf::Color::Transparent);
}

void registerAreaHint(KivaUiWindowSettingsEditor& e, sf::Vector2f p, const sf::FloatRect& r, std::string_view key) {
    // Since the first match is kept, areas that should win have to be registered earlier in the
    // frame.
    if (!e.hoverHintText.empty() || !r.contains(p)) return;
    const std::string& text = trOrEmpty(key);
    // A key without text leaves the hint free, so a later area under the pointer can still claim
    // it.
    if (text.empty()) return;
    e.hoverHintText = text;
    e.hoverHintPos = p;
}

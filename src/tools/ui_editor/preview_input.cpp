/*
 * Turns presses, moves and releases over the live preview into changes of the edited zone. A press
 * is hit-tested against the table and either acts at once or starts a gesture, whose state lives
 * in the editor and whose zone is remembered by index. Later events then go through
 * handlePreviewEvent, which offers them to an open column chooser first, then to a column resize,
 * then to a header press. The gestures look their zone up again at every event and do no work on
 * it once it is gone. Perks panels are passed on to the handlers of the zone kind table.
 */
#include "tools/ui_editor/preview_input.hpp"

#include "base/colour_table.hpp"
#include "base/localisation.hpp"
#include "game/commands/table_content_hooks.hpp"
#include "platform/input_event.hpp"
#include "tools/ui_editor/inspector/inspector_kind_rows.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"
#include "ui/model/zone_geometry.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/editor_preview_states.hpp"
#include "ui/runtime/focus_wheel.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/surface_press.hpp"
#include "ui/runtime/tables/table_content_layout.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/table_state_writers.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"
#include "ui/runtime/zone_kind_table.hpp"
#include "widgets/dialog_frame.hpp"
#include "widgets/widget_clock.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>

namespace {

constexpr std::int64_t kHeaderHoldNs = 350'000'000;  // a press held this long drags its column
constexpr float kClickSlop2 = 25.f;                  // 5 px, squared
// The narrowest a divider drag makes a column, and the width written for a column that has no
// known one.
constexpr float kMinColumnWidth = 32.f;

bool isSelected(const KivaUiWindowSettingsEditor& e, int i) {
    return std::find(e.selectedZones.begin(), e.selectedZones.end(), i) != e.selectedZones.end();
}

// Null for an index out of range or a zone of another kind. The pointer goes into the zones
// vector, so it must not be kept past a change to that vector; store the index instead.
KivaUiZoneDefinition* tableZone(KivaUiWindowSettingsEditor& e, int i) {
    if (!zoneIndexValid(e, i)) return nullptr;
    KivaUiZoneDefinition& z = e.workingWindow.zones[static_cast<std::size_t>(i)];
    return zoneKindIs(z.kind, KivaZoneKindTrait::tablePreview) ? &z : nullptr;
}

// The preview's own table state of a zone, made on first use.
KivaUiListZoneScrollState* previewTableState(KivaUiWindowSettingsEditor& e, const KivaUiZoneDefinition& zone) {
    // Without a runtime there is no state, and callers take the null as nothing to do. A state
    // that is not null therefore also proves that e.runtime is set.
    if (!e.runtime) return nullptr;
    return &listScrollStateFor(editorPreviewTableStates(*e.runtime), tableKeyOf(e.workingWindow, zone));
}

// A draw context as the preview's, for the table hit tests.
void preparePreviewTableContext(KivaUiWindowSettingsEditor& e, KivaUiGameDrawContext& ctx) {
    // Dereferences the runtime, so callers check it, or hold a table state, before coming here.
    prepareEditorDrawContext(ctx, nullptr, *e.runtime, e.runtime->fonts, {});
    bindGameDataToDrawContext(ctx, e.itemCatalog, nullptr, e.textureStore);
    ctx.languageOverride = e.contentLanguage;
}

// Left squared so that it compares with kClickSlop2 without a root.
float squaredDistance(sf::Vector2f a, sf::Vector2f b) {
    const sf::Vector2f d = a - b;
    return d.x * d.x + d.y * d.y;
}

bool headerPressHeld(const KivaUiWindowSettingsEditor& e) {
    return widgetNowNs() - e.headerPressTimeNs >= kHeaderHoldNs;
}

// Shared by drawing and pressing, so the buttons are hit where they are shown.
KivaButtonRow chooserButtons(const sf::FloatRect& p) {
    return layoutButtonRow(p, 8.f, p.top + p.height - 34.f, 24.f, false);
}

void closeChooser(KivaUiWindowSettingsEditor& e) { e.groupingChooserOpen = false; }

// Keeps the order of the chooser's rows. With keys a, b, c ticked 1, 0, 1, asking for the ticked
// gives a and c, and asking for the others gives b.
std::string joinTicked(const KivaUiWindowSettingsEditor& e, bool ticked) {
    std::vector<std::string> keys;
    for (std::size_t i = 0; i < e.groupingKeys.size(); ++i)
        if (i < e.groupingTicked.size() && (e.groupingTicked[i] != 0) == ticked) keys.push_back(e.groupingKeys[i]);
    return joinComma(keys);
}

// Ticks change only the editor's copy; the zone is written when the first button is pressed. The
// second button or a press outside the panel closes the chooser and drops the ticks.
void pressChooser(KivaUiWindowSettingsEditor& e, sf::Vector2f p, const sf::FloatRect& dialog) {
    const sf::FloatRect panel = tableColumnsChooserRect(e, dialog);
    const KivaButtonRow buttons = chooserButtons(panel);
    if (!panel.contains(p) || buttons.second.contains(p)) {
        closeChooser(e);
        return;
    }
    if (buttons.first.contains(p)) {
        KivaUiZoneDefinition* zone = tableZone(e, e.groupingChooserZone);
        if (!zone) return;  // the zone is gone: nothing to write, the chooser stays
        // Grouping stores the ticked keys, while the column list stores the unticked ones, because
        // the zone records what is hidden.
        if (e.groupingChooserGrouping)
            zone->table_content_group = joinTicked(e, true);
        else
            zone->table_content_hidden = joinTicked(e, false);
        closeChooser(e);
        return;
    }
    // Rows are 26 apart but 24 high, so a press in the 2 px between two rows changes nothing. The
    // offsets must match those in drawTableColumnsPanel.
    for (std::size_t i = 0; i < e.groupingTicked.size(); ++i) {
        if (!sf::FloatRect(panel.left, panel.top + 32.f + 26.f * static_cast<float>(i), panel.width, 24.f).contains(p))
            continue;
        if (e.groupingChooserGrouping)
            e.groupingTicked[i] = e.groupingTicked[i] ? 0 : 1;
        else
            flipColumnsMenuFlag(e.groupingTicked, static_cast<int>(i));  // the last shown column stays
        return;
    }
}

// While open, the chooser takes presses of any button, moves and Escape, so these do not reach the
// dialog behind it. Other events are reported as not used.
bool chooserEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                  const sf::FloatRect& dialog) {
    if (event.kind == KivaInputKind::MouseButtonPressed) {
        if (event.button == 0) pressChooser(e, p, dialog);
        return true;
    }
    if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape) {
        closeChooser(e);
        return true;
    }
    return event.kind == KivaInputKind::MouseMoved;
}

// Writes the widths of a divider drag into the zone: every column of the
// table's order keeps its saved width unless it is shown now.
void writeResizedWidths(KivaUiZoneDefinition& zone, const KivaUiListZoneScrollState& state,
                        const std::map<std::string, float>& saved, const std::vector<float>& widths) {
    std::map<std::string, float> byKey = saved;
    // Shown columns override the saved widths. With order a, b, c saved as 100, 80, 60, b hidden
    // and a and c now 120 and 40, the result is 120, 80, 40.
    for (std::size_t i = 0; i < state.visibleColumnKeys.size() && i < widths.size(); ++i)
        byKey[state.visibleColumnKeys[i]] = widths[i];
    // The order list can still be empty, and then the shown columns stand in for it.
    const std::vector<std::string>& order =
        state.columnOrderKeys.empty() ? state.visibleColumnKeys : state.columnOrderKeys;
    std::vector<float> out;
    out.reserve(order.size());
    for (const std::string& key : order) {
        const auto it = byKey.find(key);
        out.push_back(it == byKey.end() ? kMinColumnWidth : it->second);
    }
    // Widths are matched to columns by position, so the order is written along with them; changing
    // one without the other would give widths to the wrong columns.
    zone.table_content_column_order = joinComma(order);
    zone.table_content_col_widths = formatColumnWidthList(out);
}

bool resizeEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p) {
    KivaUiZoneDefinition* zone = tableZone(e, e.tableDragZone);
    KivaUiListZoneScrollState* state = zone ? previewTableState(e, *zone) : nullptr;
    if (event.kind == KivaInputKind::MouseMoved) {
        const int d = e.resizeDivider;
        const int n = static_cast<int>(e.resizeStartWidths.size());
        // A move is used up even when the zone is gone or the divider is out of range, so the drag
        // does not leak into the dialog.
        if (!state || d < 0 || d >= n) return true;
        const float dx = p.x - e.resizeStartX;
        // Each step starts from the widths at the press, not the last ones, so moving the pointer
        // back restores them even after a column hit its minimum.
        std::vector<float> widths = e.resizeStartWidths;
        const auto left = static_cast<std::size_t>(d);
        // Both sides are limited on their own. From 100 and 80, a drag of 60 gives 160 and 32, not
        // 20, so the pair then grows from 180 to 192 in total.
        widths[left] = std::max(e.resizeStartWidths[left] + dx, kMinColumnWidth);
        // The last divider has no neighbour to give to: only its column changes.
        if (d + 1 < n) widths[left + 1] = std::max(e.resizeStartWidths[left + 1] - dx, kMinColumnWidth);
        writeResizedWidths(*zone, *state, e.resizeSavedWidths, widths);
        state->resizing = true;
        return true;
    }
    if (event.kind == KivaInputKind::MouseButtonReleased && event.button == 0) {
        // Ends the drag before looking at the state, so a zone that vanished cannot leave the
        // resize active.
        e.columnResizeActive = false;
        if (state) state->resizing = false;
        return true;
    }
    return false;
}

// Clears both copies of the drag, in the editor and in the table state. The state may be null when
// the zone is gone; the editor's part is still reset.
void endHeaderPress(KivaUiWindowSettingsEditor& e, KivaUiListZoneScrollState* state) {
    if (state) {
        state->headerPressed = false;
        state->dropColumn = -1;
    }
    e.headerPressPending = e.headerPressCancelled = false;
    e.dropColumn = -1;
}

void trackHeaderDrag(KivaUiWindowSettingsEditor& e, KivaUiZoneDefinition& zone, KivaUiListZoneScrollState& state,
                     sf::Vector2f p, const sf::FloatRect& dialog) {
    if (!e.runtime) return;
    const KivaSettingsColumns c = layoutSettingsColumns(e, previewPanelRect(dialog));
    const sf::FloatRect preview = previewColumnRect(c);
    // The bars are updated before the mapping is computed, since this clamps the offsets the
    // mapping reads. The zone rectangle, and with it the drop place, depends on that origin.
    updatePreviewScrollBars(e, preview, e.workingWindow.width, e.workingWindow.height);
    const KivaPreviewScrollArea a = computePreviewScrollArea(preview, e.workingWindow.width, e.workingWindow.height,
                                                             e.previewHScrollBar.offset, e.previewVScrollBar.offset);
    KivaUiGameDrawContext ctx;
    preparePreviewTableContext(e, ctx);
    e.dropColumn = tableColumnDropIndex(ctx, e.workingWindow, zone, zonePreviewRect(zone, a.origin), p.x, &state);
    state.dropColumn = e.dropColumn;
    state.headerPressed = true;
}

// Time and distance decide together: a short press that stayed within 5 px sorts, and a held one
// that moved further reorders. A held press without movement does neither. A shift of (3, 4) gives
// 25, which is not above the limit and still counts as staying.
void releaseHeader(KivaUiWindowSettingsEditor& e, KivaUiZoneDefinition& zone, KivaUiListZoneScrollState& state,
                   sf::Vector2f p) {
    const bool moved = squaredDistance(p, e.headerPressPoint) > kClickSlop2;
    const bool held = headerPressHeld(e);
    const int column = e.pressedColumn;
    const bool columnValid = column >= 0 && column < static_cast<int>(state.visibleColumnKeys.size());
    if (!held && !moved) {
        if (columnValid) cycleZoneTableSort(zone, state.visibleColumnKeys[static_cast<std::size_t>(column)]);
    } else if (held && moved && e.dropColumn >= 0 && e.runtime) {
        // The pressed column and the drop place count shown columns, so the full order is passed
        // too, to keep the hidden ones in it.
        const std::vector<std::string> order =
            reorderVisibleColumns(state.columnOrderKeys, state.visibleColumnKeys, column, e.dropColumn);
        applyEditorColumnOrder(e.runtime->tableSources, zone, order);
    }
}

bool headerEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                 const sf::FloatRect& dialog) {
    KivaUiZoneDefinition* zone = tableZone(e, e.tableDragZone);
    KivaUiListZoneScrollState* state = zone ? previewTableState(e, *zone) : nullptr;
    if (event.kind == KivaInputKind::MouseMoved) {
        const bool held = headerPressHeld(e);
        // Moving away before the hold time is up cancels the press for good: waiting longer does
        // not revive it, and the release then neither sorts nor reorders.
        if (!held && squaredDistance(p, e.headerPressPoint) > kClickSlop2) e.headerPressCancelled = true;
        if (held && !e.headerPressCancelled && state) trackHeaderDrag(e, *zone, *state, p, dialog);
        return true;
    }
    if (event.kind == KivaInputKind::MouseButtonReleased && event.button == 0) {
        if (!e.headerPressCancelled && state) releaseHeader(e, *zone, *state, p);
        // Must follow releaseHeader, which still needs the drop column that this clears.
        endHeaderPress(e, state);
        return true;
    }
    return false;
}

// Takes the divider and the starting widths from the table state, so beginTableColumnResize must
// have accepted the same press first.
void beginColumnResize(KivaUiWindowSettingsEditor& e, KivaUiZoneDefinition& zone, int index,
                       KivaUiListZoneScrollState& state, sf::Vector2f p) {
    e.tableDragZone = index;
    e.columnResizeActive = true;
    e.resizeDivider = state.resizeDivider;
    e.resizeStartX = p.x;
    e.resizeStartWidths = state.resizeStartWidths;
    e.resizeSavedWidths.clear();
    const std::vector<float> widths = parseColumnWidthList(zone.table_content_col_widths);
    // Saved widths are paired with the column order by position, and a column past the end of the
    // list gets 0. With order a, b, c and a list of 100, 80, c is saved as 0.
    for (std::size_t k = 0; k < state.columnOrderKeys.size(); ++k)
        e.resizeSavedWidths[state.columnOrderKeys[k]] = k < widths.size() ? widths[k] : 0.f;
}

// Only arms the press. Whether it becomes a sort, a reorder or nothing is settled by the later
// moves and the release, measured from the time and point stored here.
void beginHeaderPress(KivaUiWindowSettingsEditor& e, int index, int column, KivaUiListZoneScrollState& state,
                      sf::Vector2f p) {
    e.tableDragZone = index;
    e.headerPressPoint = p;
    e.headerPressPending = true;
    e.headerPressCancelled = false;
    e.pressedColumn = column;
    e.headerPressTimeNs = widgetNowNs();
    e.dropColumn = -1;
    state.headerPressed = true;
    state.dropColumn = -1;
}

}  // namespace

int pickPreviewZoneAt(const KivaUiWindowSettingsEditor& e, sf::Vector2f p, const KivaPreviewScrollArea& a,
                      bool showArchived, const KivaItemInstance* previewItem) {
    // Parts of zones scrolled out of the viewport cannot be picked, even where their rectangles
    // reach under the bars.
    if (!a.viewport.contains(p)) return -1;
    const auto& zones = e.workingWindow.zones;
    // Goes from the last zone to the first, so that where zones overlap the later one wins.
    for (int i = static_cast<int>(zones.size()) - 1; i >= 0; --i) {
        const KivaUiZoneDefinition& z = zones[static_cast<std::size_t>(i)];
        if (z.archived && !showArchived) continue;
        if (!isSelected(e, i) && !isZoneVisibleInPreview(e, e.workingWindow, z, previewItem)) continue;
        const sf::FloatRect d = zoneDesignRect(z);
        // At least 4 px each way, so a very thin or empty zone can still be hit.
        const sf::FloatRect r(a.origin.x + d.left, a.origin.y + d.top, std::max(d.width, 4.f), std::max(d.height, 4.f));
        if (r.contains(p)) return i;
    }
    return -1;
}

KivaUiTableHit previewTableHitAt(KivaUiWindowSettingsEditor& e, sf::Vector2f p, const sf::FloatRect& rect, int index) {
    KivaUiZoneDefinition* zone = tableZone(e, index);
    KivaUiListZoneScrollState* state = zone ? previewTableState(e, *zone) : nullptr;
    // The default hit stands for a zone that has no table or an editor without a runtime.
    if (!state) return {};
    KivaUiGameDrawContext ctx;
    preparePreviewTableContext(e, ctx);
    return hitTestTableContent(ctx, e.workingWindow, *zone, rect, p.x, p.y, state);
}

bool previewTableDividerAt(KivaUiWindowSettingsEditor& e, sf::Vector2f p, const KivaPreviewScrollArea& a) {
    if (!a.viewport.contains(p) || !e.runtime) return false;
    KivaUiGameDrawContext ctx;
    bool prepared = false;
    for (int i = 0; i < static_cast<int>(e.workingWindow.zones.size()); ++i) {
        const KivaUiZoneDefinition* zone = tableZone(e, i);
        if (!zone) continue;
        // The context is built once, at the first table zone found, and reused for the rest; a
        // window without tables does not need it.
        if (!prepared) preparePreviewTableContext(e, ctx);
        prepared = true;
        if (isOverTableColumnDivider(ctx, e.workingWindow, *zone, zonePreviewRect(*zone, a.origin), p.x, p.y))
            return true;
    }
    return false;
}

// Returns false when no table part was hit, which leaves the press to the caller. A press on a
// part is used up even if that part has no action or refuses the drag.
bool handleTablePreviewPress(KivaUiWindowSettingsEditor& e, sf::Vector2f p, const sf::FloatRect& rect, int index,
                             int button) {
    KivaUiZoneDefinition* zone = tableZone(e, index);
    KivaUiListZoneScrollState* state = zone ? previewTableState(e, *zone) : nullptr;
    if (!state) return false;
    KivaUiGameDrawContext ctx;
    preparePreviewTableContext(e, ctx);
    const KivaUiTableHit hit = hitTestTableContent(ctx, e.workingWindow, *zone, rect, p.x, p.y, state);
    // Done before the early return below, so a press on an empty spot of the zone also ends typing
    // in a filter.
    if (hit.kind != KivaUiTablePart::filterField) state->filterEditing = false;
    if (hit.kind == KivaUiTablePart::none) return false;
    if (button == 1) {
        // Any value other than 1 becomes 1, and 1 goes back to 0.
        if (hit.kind == KivaUiTablePart::filterToggle)
            zone->table_content_filter_layout = zone->table_content_filter_layout == 1 ? 0 : 1;
        if (hit.kind == KivaUiTablePart::headerCell) {
            // The ticks follow the full column order, so hidden columns appear in the chooser as
            // unticked rows and can be shown again.
            std::vector<std::uint8_t> ticked;
            for (const std::string& key : state->columnOrderKeys)
                ticked.push_back(std::find(state->visibleColumnKeys.begin(), state->visibleColumnKeys.end(), key) !=
                                         state->visibleColumnKeys.end()
                                     ? 1
                                     : 0);
            openTableColumnsChooser(e, index, false, state->columnOrderKeys, state->columnLabels, std::move(ticked));
        }
        return true;
    }
    switch (hit.kind) {
        case KivaUiTablePart::columnDivider:
            if (beginTableColumnResize(ctx, e.workingWindow, *zone, rect, p.x, p.y, *state))
                beginColumnResize(e, *zone, index, *state, p);
            break;
        case KivaUiTablePart::filterToggle:
            // Opening the filter changes only the preview's table state, unlike the match mode
            // below, which is written into the zone.
            state->previewFilterOpen = !state->previewFilterOpen;
            break;
        case KivaUiTablePart::matchToggle:
            zone->table_content_match = zone->table_content_match == 0 ? 1 : 0;
            break;
        case KivaUiTablePart::headerCell:
            // Checked here because the column later indexes the visible keys.
            if (hit.column >= 0 && hit.column < static_cast<int>(state->visibleColumnKeys.size()))
                beginHeaderPress(e, index, hit.column, *state, p);
            break;
        case KivaUiTablePart::filterField:
            state->filterEditing = true;
            state->activeFilterColumn = hit.column;
            break;
        default:
            break;
    }
    return true;
}

bool handlePreviewEvent(KivaUiWindowSettingsEditor& e, const KivaInputEvent& event, sf::Vector2f p,
                        const sf::FloatRect& dialog, const sf::Font*) {
    // An open chooser decides alone: what it does not use is not offered to a resize or a header
    // press.
    if (e.groupingChooserOpen) return chooserEvent(e, event, p, dialog);
    if (e.columnResizeActive && resizeEvent(e, event, p)) return true;
    if (!e.headerPressPending) return false;
    return headerEvent(e, event, p, dialog);
}

sf::FloatRect tableColumnsChooserRect(const KivaUiWindowSettingsEditor& e, const sf::FloatRect& d) {
    // 32 px above the rows for the title and 64 below them for the buttons, so five columns give
    // 130 + 96 = 226.
    const float height = 26.f * static_cast<float>(e.groupingKeys.size()) + 96.f;
    return {d.left + (d.width - 280.f) * 0.5f, d.top + 48.f, 280.f, height};
}

// The three lists run in parallel: position i is the key, label and tick of one column. They
// replace those of a chooser that was open before.
void openTableColumnsChooser(KivaUiWindowSettingsEditor& e, int zone, bool grouping, std::vector<std::string> keys,
                             std::vector<std::string> labels, std::vector<std::uint8_t> ticked) {
    e.groupingChooserOpen = true;
    e.groupingChooserGrouping = grouping;
    e.groupingChooserZone = zone;
    e.groupingKeys = std::move(keys);
    e.groupingLabels = std::move(labels);
    e.groupingTicked = std::move(ticked);
}

void drawTableColumnsPanel(const KivaUiWindowSettingsEditor& e, sf::RenderWindow& t, const KivaDrawTextFn& drawText,
                           const sf::Font* font, const sf::FloatRect& dialog) {
    if (!e.groupingChooserOpen || !drawText) return;
    const sf::FloatRect p = tableColumnsChooserRect(e, dialog);
    // The modal background covers the whole render target, while the panel is placed by the
    // dialog.
    const sf::Vector2f screen(static_cast<float>(t.getSize().x), static_cast<float>(t.getSize().y));
    KivaDialogStyle style;
    style.dimAlpha = 140;
    style.okMode = true;
    const std::string title = e.groupingChooserGrouping ? tr("ui.editor.zones.field.table_content_group", "Grouping")
                                                        : tr("game.table_content.columns", "Columns");
    drawModalDialog(t, drawText, {0.f, 0.f, screen.x, screen.y}, p, title, chooserButtons(p), style);
    // Stops at the shorter list, so lists of unequal length are not read past their end.
    const std::size_t n = std::min(e.groupingLabels.size(), e.groupingTicked.size());
    for (std::size_t i = 0; i < n; ++i) {
        const float y = p.top + 32.f + 26.f * static_cast<float>(i);
        drawCheckbox(t, font, {p.left + 12.f, y + 2.f, 16.f, 16.f}, e.groupingTicked[i] != 0, 0,
                     kivaColour("editor.filter_fill"), kivaColour("editor.filter_outline"),
                     kivaColour("editor.filter_text"));
        drawText(e.groupingLabels[i], p.left + 36.f, y + 2.f, 13, kivaColour("hint.text"), "default");
    }
}

// The zone's kind is not checked here, unlike in handlePerksPanelPress, so the caller must pass a
// perks zone. Without a runtime or a wheel handler the event is reported as not used.
bool scrollPreviewPerksPanel(KivaUiWindowSettingsEditor& e, const std::string& stateKey,
                             const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, sf::Vector2f point,
                             float delta) {
    if (!e.runtime) return false;
    const KivaUiZoneKindRow& row = zoneKindRow(e.runtime->zoneKinds, KivaUiZoneKind::perks);
    if (!row.wheel) return false;
    KivaUiZoneWheel wheel;
    wheel.runtime = e.runtime;
    wheel.zone = &zone;
    wheel.owner = &e.workingWindow;
    wheel.zoneRect = rect;
    wheel.point = point;
    wheel.delta = delta;
    wheel.fonts = e.runtime->fonts;
    wheel.stateKey = stateKey;
    // A handler that returns no value counts as not having taken the wheel.
    return row.wheel(wheel).value_or(false);
}

// Uses the press handler of the perks kind. The state key should be the one given to
// scrollPreviewPerksPanel, so that scrolling and picking act on the same panel state.
bool handlePerksPanelPress(KivaUiWindowSettingsEditor& e, const KivaUiZoneDefinition& zone, const sf::FloatRect& rect,
                           sf::Vector2f point, const std::string& stateKey) {
    if (!e.runtime || !zoneKindIs(zone.kind, KivaZoneKindTrait::perksPreview)) return false;
    const KivaUiZoneKindRow& row = zoneKindRow(e.runtime->zoneKinds, KivaUiZoneKind::perks);
    if (!row.press) return false;
    KivaUiZonePress press;
    press.runtime = e.runtime;
    press.zone = &zone;
    press.owner = &e.workingWindow;
    press.zoneRect = rect;
    press.x = point.x;
    press.y = point.y;
    press.fonts = e.runtime->fonts;
    press.stateKey = stateKey;
    return row.press(press);
}

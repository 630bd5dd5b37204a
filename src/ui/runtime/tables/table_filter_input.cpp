/*
 * Finds the table filter field being edited and feeds it input events and per-frame ticks. Both
 * entry points resolve the field anew on each call, from the focused zone key or else from a scan
 * of the scroll states, and then bind it to the text field widget. Event handling also moves the
 * rectangle onto a column's cell and past the match toggle before binding; the tick binds the
 * rectangle as resolved. The scroll state's filterEditing flag decides whether there is a field at
 * all.
 */
#include "ui/runtime/tables/table_filter_input.hpp"

#include "base/logical_screen.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/ui_table_view.hpp"
#include "widgets/text_field_view.hpp"

#include <SFML/Window/Keyboard.hpp>

#include <algorithm>

namespace {

// With neither a row height nor a font size set, this gives 14 + 4 = 18.
float filterRowHeight(const KivaUiZoneDefinition& zone) {
    if (zone.list_row_height > 0) return static_cast<float>(zone.list_row_height);
    return static_cast<float>(zone.font_px == 0 ? 14 : zone.font_px) + 4.f;
}

KivaTextField& activeField(KivaUiListZoneScrollState& state) {
    // An index outside the column fields, such as -1, or 2 when there are two fields, selects the
    // single field. The reference points into the state, so it must not be held across a resize of
    // columnFilterFields.
    const int c = state.activeFilterColumn;
    if (c >= 0 && c < static_cast<int>(state.columnFilterFields.size()))
        return state.columnFilterFields[static_cast<std::size_t>(c)];
    return state.filterField;
}

KivaTextFieldBinding bindingFor(const KivaUiActiveTableFilter& f, const KivaUiFontSet* fonts) {
    KivaTextFieldBinding b;
    b.field = &activeField(*f.state);
    b.x = f.fieldRect.left;
    b.y = f.fieldRect.top;
    b.w = f.fieldRect.width;
    b.h = f.fieldRect.height;
    // Clamping before the cast keeps a negative font size from turning into a huge unsigned one.
    b.fontSize = static_cast<unsigned>(f.zone->font_px == 0 ? 14 : std::clamp(f.zone->font_px, 1, 512));
    b.font =
        fonts ? fontByNameStr(*fonts, f.zone->font_id.empty() ? std::string("default") : f.zone->font_id) : nullptr;
    return b;
}

// A per-column field sits in its column's filter cell, which only a freshly
// built table knows; the single field keeps the filter row.
void placeColumnField(KivaUiRuntime& rt, KivaUiActiveTableFilter& f) {
    // On each early return the rectangle from resolving stays in place.
    if (f.zone->kind != KivaUiZoneKind::table_content || f.state->activeFilterColumn < 0 ||
        !rt.gameHooks.tableFilterRectForZone)
        return;
    const auto slash = f.key.find('/');
    const std::string_view windowName = std::string_view(f.key).substr(0, slash);
    const KivaUiWindowDefinition* window = findWindowDefinition(rt, windowName);
    const auto zoneRect = findZoneRect(rt, windowName, f.zone->system_name);
    if (!window || !zoneRect) return;
    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    ctx.runtime = &rt;
    ctx.fonts = rt.fonts;
    ctx.itemCatalog = rt.itemCatalog;
    if (KivaUiListScrollStateMap* map = rt.listScrollStates)
        ctx.listScrollStateFor = [map](std::string_view key) -> KivaUiListZoneScrollState& {
            return listScrollStateFor(*map, std::string(key));
        };
    const sf::FloatRect cell =
        rt.gameHooks.tableFilterRectForZone(ctx, *window, *f.zone, *zoneRect, f.state, f.state->activeFilterColumn);
    // A cell one pixel thin or less is ignored and the filter row rectangle is kept.
    if (cell.width > 1.f && cell.height > 1.f) f.fieldRect = cell;
}

}  // namespace

// The result is marked found only at the very end, so every early return means there is no field
// to serve. Resolving can also change state, since it ends the editing of a table_content zone
// whose filter row is closed.
KivaUiActiveTableFilter resolveActiveTableFilter(KivaUiRuntime& rt, KivaUiListScrollStateMap* map,
                                                 const std::string& focusedKey) {
    KivaUiActiveTableFilter out;
    if (!map) return out;
    std::string key = focusedKey;
    // Without a focused key, the first state in map order that is being edited is taken.
    if (key.empty())
        for (const auto& [k, s] : *map)
            if (s.filterEditing) {
                key = k;
                break;
            }
    if (key.empty()) return out;
    const auto slash = key.find('/');
    if (slash == std::string::npos) return out;
    sf::FloatRect rect;
    const auto* zone =
        findZoneByName(rt, std::string_view(key).substr(0, slash), std::string_view(key).substr(slash + 1), &rect);
    if (!zone) return out;
    auto& state = listScrollStateFor(*map, key);
    if (!state.filterEditing) return out;
    if (zone->kind == KivaUiZoneKind::table_content) {
        // Editing a table_content filter needs a stored view state that says the filter row is
        // open; otherwise the flag is dropped here, so later calls no longer pick this zone up.
        const auto* stored = findTableViewState(rt, key);
        if (!stored || !stored->has_filter_open || !stored->filter_open) {
            state.filterEditing = false;
            return out;
        }
    }
    // Written as a negation so that a NaN size is rejected too.
    if (!(rect.width > 0.f && rect.height > 0.f)) return out;
    // A table_content field is inset by 2 on the left, top and right: a zone 200 wide gives 196,
    // and the width never drops below 8. Zones of other kinds leave with found still false.
    if (zone->kind == KivaUiZoneKind::table_content)
        out.fieldRect = {rect.left + 2.f, rect.top + 2.f, std::max(rect.width - 4.f, 8.f), filterRowHeight(*zone)};
    else if (zone->kind == KivaUiZoneKind::autoloot_item_table)
        out.fieldRect = {rect.left, rect.top, rect.width, filterRowHeight(*zone) + 4.f};
    else
        return out;
    out.found = true;
    out.key = std::move(key);
    out.state = &state;
    out.zone = zone;
    return out;
}

bool handleTableFilterInput(KivaUiRuntime& rt, const KivaInputEvent& event, const sf::RenderWindow* window,
                            const KivaUiFontSet* fonts) {
    // Stored before placeColumnField runs, because that copies rt.fonts into its draw context.
    rt.fonts = fonts;
    auto f = resolveActiveTableFilter(rt, rt.listScrollStates, rt.focusedTableFilterKey);
    if (!f.found) return false;
    placeColumnField(rt, f);
    // This has to follow the column placement, which would otherwise overwrite the rectangle with
    // the whole cell, toggle included.
    if (f.zone->kind == KivaUiZoneKind::table_content && f.zone->table_content_match_ui == 1)
        f.fieldRect = rectAfterMatchModeToggle(f.fieldRect);
    // Escape is consumed before the text field sees it. It ends editing and closes the menu of
    // every field, and leaves the typed text as it is.
    if (event.kind == KivaInputKind::KeyPressed && event.key == sf::Keyboard::Escape && f.state->filterEditing) {
        f.state->filterEditing = false;
        rt.focusedTableFilterKey.clear();
        closeTextFieldMenu(f.state->filterField);
        for (auto& field : f.state->columnFilterFields) closeTextFieldMenu(field);
        return true;
    }
    // Without a window the pointer is taken as the origin of a 1 by 1 screen, so the size is never
    // zero.
    sf::Vector2i pointer{0, 0};
    sf::Vector2u size{1, 1};
    if (window) {
        pointer = logicalMousePosition(*window);
        size = logicalWindowSize(*window);
    }
    const auto binding = bindingFor(f, fonts);
    return handleTextFieldBindingEvent(
        binding, &f.state->filterEditing, event, static_cast<float>(pointer.x), static_cast<float>(pointer.y), size.x,
        size.y, [] {}, true, true, true, true);
}

void tickTableFilterInput(KivaUiRuntime& rt, const KivaUiFontSet* fonts) {
    const auto f = resolveActiveTableFilter(rt, rt.listScrollStates, rt.focusedTableFilterKey);
    if (!f.found) return;
    tickTextFieldBinding(bindingFor(f, fonts));
}

/*
 * Draws a table zone in layers and condenses what it shows into one number. The drawer paints the
 * frame, takes the layout kept for the zone, then puts the filter fields, the table, the empty
 * text and the scroll bars on the target in that order. Drawer and digest look up the same scroll
 * state by the zone's table key, so filter texts, scroll offsets and column drags reach both
 * through one object. Installing the zone hangs the two functions on a single zone-kind row.
 */
#include "game/commands/table_content_zone.hpp"

#include "base/language_scope.hpp"
#include "base/localisation.hpp"
#include "game/core/zone_kind_rows.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/tables/kept_table_layout.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"
#include "ui/runtime/tables/ui_table_draw.hpp"
#include "ui/runtime/zone_draw_basics.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/fonts.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/text_field.hpp"
#include "widgets/text_field_view.hpp"

#include <cstring>
#include <string>
#include <utility>

namespace {

const sf::Color kEmptyTextColour(200, 200, 210, 255);

struct TableZoneText {
    unsigned size = 12;
    const sf::Font* font = nullptr;
    std::string fontId;
};

// A pixel size of zero or less falls back to 12 and an empty font id to "default". Both forms of
// the font are kept because the callees differ: drawText takes the id, while the filter fields and
// the table view take the font pointer.
TableZoneText tableZoneText(const KivaUiGameDrawContext& ctx, const KivaUiZoneDefinition& zone) {
    TableZoneText t;
    t.size = zone.font_px > 0 ? static_cast<unsigned>(zone.font_px) : 12u;
    t.fontId = zone.font_id.empty() ? std::string("default") : zone.font_id;
    t.font = tableZoneFont(ctx, zone);
    return t;
}

// The context's text function can be unset, so this test has to pass before the empty texts call
// it.
bool showsEmptyTexts(const KivaUiGameDrawContext& ctx) { return ctx.drawText && !ctx.labelsHidden; }

// Draws either one field for the whole table or one per column. A negative activeFilterColumn
// stands for the single field, so the focus test differs between the two branches.
void drawFilterFields(const KivaUiGameDrawContext& ctx, sf::RenderTarget& target, KivaUiTableLayout& layout,
                      KivaUiListZoneScrollState& state, const TableZoneText& text) {
    const std::string placeholder = tr("game.table_content.filter", "Filter");
    if (!layout.columnFilters) {
        drawTableFilterField(target, tableUnifiedFilterRect(layout.view, layout.innerRect), state.filterField,
                             state.filterEditing && state.activeFilterColumn < 0, text.size, text.font, ctx.drawText,
                             placeholder, layout.matchMode, layout.matchChooser);
        return;
    }
    // The index of a field is also its column number: it picks the cell rectangle, the match mode
    // and the focus.
    for (std::size_t i = 0; i < state.columnFilterFields.size(); ++i) {
        const int column = static_cast<int>(i);
        const sf::FloatRect cell = tableFilterCellRect(layout.view, layout.innerRect, column);
        if (cell.width <= 1.f || cell.height <= 1.f) continue;  // a hidden column
        // A column past the end of the stored modes uses the table's own mode. With two modes
        // stored, columns 0 and 1 read theirs and column 2 takes layout.matchMode.
        const int mode = i < layout.columnMatchModes.size() ? layout.columnMatchModes[i] : layout.matchMode;
        drawTableFilterField(target, cell, state.columnFilterFields[i],
                             state.filterEditing && state.activeFilterColumn == column, text.size, text.font,
                             ctx.drawText, placeholder, mode, layout.matchChooser);
    }
}

// The row under the pointer, while nothing else holds the pointer.
int hoveredTableRow(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                    const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, KivaUiTableLayout& layout) {
    if (!ctx.runtime || !isZoneUnderPointer(ctx, window, zone, rect)) return -1;
    // The overlay hook is optional; when it is unset, the pointer counts as free.
    if (ctx.gameOverlayHoldsPointer && ctx.gameOverlayHoldsPointer()) return -1;
    return tableRowAtPoint(layout.view, layout.tableRect, ctx.pointerX, ctx.pointerY);
}

// The returned function keeps a reference to ctx, so it must not outlive the context; here it is
// made for one drawTableView call. An item index below 1, a missing sprite lookup or a sprite
// number of 0 or less leaves the cell blank.
KivaDrawIconFn tableIconDrawer(const KivaUiGameDrawContext& ctx) {
    return [&ctx](const sf::FloatRect& cell, int itemIndex) {
        if (itemIndex < 1 || !ctx.itemSpriteIndexFor) return;
        if (const int sprite = ctx.itemSpriteIndexFor(itemIndex); sprite > 0)
            drawItemSpriteInRect(ctx, cell, sprite, 1, 1.f);
    };
}

void drawTableScrollBars(const KivaUiListZoneScrollState& state, sf::RenderTarget& target) {
    if (scrollBarCanScroll(state.verticalBar)) drawScrollBar(state.verticalBar, target);
    if (scrollBarCanScroll(state.horizontalBar)) drawScrollBar(state.horizontalBar, target);
}

}  // namespace

void drawTableFilterField(sf::RenderTarget& target, const sf::FloatRect& rect, KivaTextField& field, bool focused,
                          unsigned fontSize, const sf::Font* font, const KivaDrawTextFn& drawText,
                          std::string_view placeholder, int matchMode, bool showMatchButton) {
    // The field belongs to the caller and lives on between frames, so the single-line settings are
    // put back on it at every draw, before the text is laid out.
    field.multiline = false;
    field.wrap = false;
    sf::FloatRect textRect = rect;
    bool box = true;
    if (showMatchButton) {
        const KivaUiMatchToggleDraw toggle = drawMatchModeToggle(target, rect, matchMode, true, focused);
        // Only a strip that was really drawn narrows the text and drops the box. Otherwise the
        // field keeps the full rectangle and draws its own box, as it does without the match
        // button.
        if (toggle.drawn) {
            textRect = toggle.fieldRect;
            box = false;
        }
    }
    drawTextField(field, target, textRect, focused, fontSize, font, drawText, 0.f, box, placeholder,
                  sf::Color(150, 160, 175, 255));
}

// Two early exits bound the work: without a render target only the frame call is made, and a
// layout that could not be built ends with the "No data" text.
void drawTableContentZone(const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                          const KivaUiZoneDefinition& zone, const sf::FloatRect& rect) {
    drawZoneFrame(ctx, rect, zone, window, sf::Color(90, 70, 110, 255));
    sf::RenderTarget* target = drawContextTarget(ctx);
    if (!target) return;
    const TableZoneText text = tableZoneText(ctx, zone);
    // Without a state lookup this stays null. Filter fields and the state's scroll bars are then
    // skipped, and the view keeps the bars it already has.
    KivaUiListZoneScrollState* state =
        ctx.listScrollStateFor ? &ctx.listScrollStateFor(tableKeyOf(window, zone)) : nullptr;
    // The layout comes back as a reference and spare is handed in for it, so spare has to live in
    // this scope until the last use of layout.
    KivaUiTableLayout spare;
    KivaUiTableLayout& layout = keptTableContentLayout(spare, ctx, window, zone, rect, state);
    if (!layout.built) {
        if (showsEmptyTexts(ctx))
            ctx.drawText(tr("game.table_content.empty", "No data"), rect.left + 6.f, rect.top + 6.f, text.size,
                         kEmptyTextColour, text.fontId.c_str());
        return;
    }
    if (layout.filterShown && state && ctx.drawText) drawFilterFields(ctx, *target, layout, *state, text);
    const int hovered = hoveredTableRow(ctx, window, zone, rect, layout);
    // The sync receives the view while its own bars are still set. Blanking them first would hand
    // it empty bars.
    syncTableScrollBars(layout.view, layout.tableRect, state);
    // The state's bars (a held one keeps its own offset) are drawn last, all
    // opaque over the same tracks: the view's own would never show.
    if (state) {
        layout.view.verticalBar = KivaScrollBar{};
        layout.view.horizontalBar = KivaScrollBar{};
    }
    drawTableView(layout.view, *target, layout.tableRect, ctx.drawText, text.font, hovered, tableIconDrawer(ctx), false,
                  ctx.labelsHidden, ctx.fonts ? defaultUiFont(*ctx.fonts) : nullptr);
    // This covers a table that was built but has no rows, with the text its source supplied. It is
    // placed inside the body rectangle, so it stays clear of the area above the rows.
    if (layout.view.rows.empty() && !layout.emptyText.empty() && showsEmptyTexts(ctx)) {
        const sf::FloatRect body = tableBodyRect(layout.view, layout.tableRect);
        ctx.drawText(layout.emptyText, body.left + 6.f, body.top + 4.f, text.size, kEmptyTextColour,
                     text.fontId.c_str());
    }
    if (state) drawTableScrollBars(*state, *target);
}

// Appends each value to one byte string in a fixed order and hashes the result with 64-bit FNV-1a.
// The state part is left out when the context has no state lookup.
std::uint64_t tableContentDigest(const KivaUiRuntime& runtime, const KivaUiGameDrawContext& ctx,
                                 const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone) {
    std::string bytes;
    // The length prefix keeps neighbouring texts apart: "ab" then "c" gives 2:ab1:c, while "a"
    // then "bc" gives 1:a2:bc. Without it both would add the same bytes.
    const auto text = [&bytes](std::string_view t) {
        bytes += std::to_string(t.size());
        bytes += ':';
        bytes += t;
    };
    // Copies the raw bytes of the value, so pass plain scalars only: padding or pointers inside a
    // struct would make equal contents differ. The bytes depend on type size and byte order.
    const auto number = [&bytes](auto v) {
        char raw[sizeof(v)];
        std::memcpy(raw, &v, sizeof(v));
        bytes.append(raw, sizeof(v));
    };
    // Opened before the fetch and alive to the end of the function, so the source is read under
    // the context's language override.
    LanguageScope language(ctx.languageOverride);
    const KivaUiTableSourceData data = fetchTableSource(runtime.tableSources, ctx, window, zone.table_content_source);
    text(data.emptyText);
    for (const KivaUiTableColumn& column : data.columns) {
        text(column.key);
        text(column.title);
    }
    number(data.rows.size());
    for (const KivaUiTableRow& row : data.rows) {
        text(row.key);
        number(row.isGroup);
        text(row.groupLabel);
        for (const KivaUiTableCell& cell : row.cells) {
            number(cell.kind);
            number(cell.itemIndex);
            number(cell.dimmed);
            text(cell.text);
        }
    }
    if (ctx.listScrollStateFor) {
        const KivaUiListZoneScrollState& state = ctx.listScrollStateFor(tableKeyOf(window, zone));
        number(state.verticalRange.offset);
        number(state.horizontalRange.offset);
        number(state.filterEditing);
        text(state.filterField.text);
        for (const KivaTextField& field : state.columnFilterFields) text(field.text);
        text(state.selectedRowKey);
        number(state.resizing);
        // The dragged widths are hashed one by one, so a column being resized changes the digest
        // at each new width, not just when the drag starts or ends.
        for (const float width : state.dragWidths) number(width);
    }
    return fnv1a64(bytes);
}

void installTableContentZone(KivaUiRuntime& runtime) {
    KivaUiZoneKindRow row;
    row.digest = tableContentDigest;
    row.draw = [](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                  const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                  const std::string&) { drawTableContentZone(ctx, window, zone, rect); };
    fillGameZoneKindRow(runtime, KivaUiZoneKind::table_content, "commands", std::move(row));
}

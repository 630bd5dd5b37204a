/*
 * Returns a table zone's layout and rebuilds it only when something it was built from has changed.
 * Each call gathers the font, the source key, the stored state and the live input and compares
 * them with the values kept beside the last build. A match restores the unarranged copy; a
 * difference assembles a new one and records its inputs. Both paths then arrange the table at the
 * current scroll offsets and hand the output to the state. Uses with and without a live state have
 * separate records, so they do not displace each other.
 */
#include "ui/runtime/tables/kept_table_layout.hpp"

#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"

#include <utility>

namespace {

// Without a digest of its rows the source is asked for them now; they
// become the key.
KivaUiTableSourceKey tableSourceKey(const KivaUiTableSources& sources, const KivaUiGameDrawContext& ctx,
                                    const KivaUiWindowDefinition& window, int source) {
    KivaUiTableSourceKey key;
    key.source = source;
    key.preview = ctx.previewMode;
    // The preview may show sample rows in place of the source's.
    const KivaUiTableSourceRow* row = findTableSourceRow(sources, source);
    // An empty digest falls through to fetching the rows, so a source that cannot give one is
    // compared row by row instead.
    if (row && row->rowsDigest && !ctx.previewMode) key.rowsDigest = row->rowsDigest(ctx);
    if (key.rowsDigest) {
        key.columns = defaultTableColumns(sources, source);
        return key;
    }
    KivaUiTableSourceData data = fetchTableSource(sources, ctx, window, source);
    key.columns = std::move(data.columns);
    key.rows = std::move(data.rows);
    key.emptyText = std::move(data.emptyText);
    return key;
}

KivaUiTableSourceData sourceDataFor(const KivaUiTableSourceKey& key, const KivaUiTableSources& sources,
                                    const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window) {
    // A key with a digest carries no rows, so they are fetched here, which happens only on a
    // rebuild. Otherwise the rows already fetched for the key are copied and the source is not
    // asked twice.
    if (key.rowsDigest) return fetchTableSource(sources, ctx, window, key.source);
    KivaUiTableSourceData data;
    data.source = key.source;
    data.preview = key.preview;
    data.columns = key.columns;
    data.rows = key.rows;
    data.emptyText = key.emptyText;
    return data;
}

bool sameStored(const std::optional<KivaUiTableViewState>& kept, const KivaUiTableViewState* now) {
    // With nothing stored now, the kept copy must be empty as well. The record holds a copy and
    // not the pointer, so a state edited in place still compares as changed.
    return now ? kept && *kept == *now : !kept;
}

// The layout as built, without its rows.
void keepUnarranged(KivaUiKeptTableLayout& kept) {
    // The rows are moved aside first so that copying the layout does not copy them.
    std::vector<KivaUiTableRow> rows = std::move(kept.layout.view.rows);
    kept.layout.view.rows.clear();
    kept.unarranged = kept.layout;
    kept.layout.view.rows = std::move(rows);
}

// The layout as built again, with the rows it kept.
void restoreUnarranged(KivaUiKeptTableLayout& kept) {
    std::vector<KivaUiTableRow> rows = std::move(kept.layout.view.rows);
    kept.layout = kept.unarranged;
    kept.layout.view.rows = std::move(rows);
}

}  // namespace

KivaUiTableLayout& keptTableContentLayout(KivaUiTableLayout& spare, const KivaUiGameDrawContext& ctx,
                                          const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                          const sf::FloatRect& zoneRect, KivaUiListZoneScrollState* state) {
    if (!ctx.runtime) return buildTableContentLayout(spare, ctx, window, zone, zoneRect, state);
    KivaUiRuntime& rt = *ctx.runtime;
    KivaUiKeptTable& table = rt.keptTables[tableKeyOf(window, zone)];
    KivaUiKeptTableLayout& kept = state ? table.withState : table.withoutState;

    const sf::Font* font = tableZoneFont(ctx, zone);
    KivaUiTableSourceKey source = tableSourceKey(rt.tableSources, ctx, window, zone.table_content_source);
    const KivaUiTableViewState* stored = storedTableViewState(&rt, window, zone, ctx.previewMode);
    KivaUiTableLiveInput live = tableLiveInput(state);
    const bool same = kept.kept && kept.font == font && kept.zoneRect == zoneRect && kept.live == live &&
                      sameStored(kept.stored, stored) && kept.source == source && kept.zone == zone;
    if (same) {
        restoreUnarranged(kept);
    } else {
        kept.out = KivaUiTableLiveOutput{};
        assembleUnarrangedTableContentLayout(kept.layout, zone, zoneRect,
                                             sourceDataFor(source, rt.tableSources, ctx, window), stored,
                                             state ? &live : nullptr, state ? &kept.out : nullptr, font);
        keepUnarranged(kept);
        kept.zone = zone;
        kept.zoneRect = zoneRect;
        kept.font = font;
        kept.stored = stored ? std::optional<KivaUiTableViewState>(*stored) : std::nullopt;
        // The moves come last because the assembly reads `live` through a pointer and the source
        // data is made from `source`.
        kept.live = std::move(live);
        kept.source = std::move(source);
        kept.kept = true;
    }
    KivaUiTableLayout& layout = kept.layout;
    // Without a state the table is arranged at offset 0 both ways.
    if (layout.built)
        arrangeTableContentLayout(layout, state ? state->verticalRange.offset : 0.f,
                                  state ? state->horizontalRange.offset : 0.f);
    handTableLayoutToState(layout, kept.out, state);
    return layout;
}

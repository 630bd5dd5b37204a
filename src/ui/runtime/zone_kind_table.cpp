/*
 * Builds and reads the table that holds a row of optional handlers and flags for each zone kind.
 * fillZoneKindRow checks all new entries against the row before it moves in the first, so a
 * refused fill changes nothing. runtimeZoneKindTable makes a fresh table by running the runtime's
 * fill functions in turn, while builtInZoneKindTable keeps a single shared one.
 */
#include "ui/runtime/zone_kind_table.hpp"

#include <utility>

namespace {
constexpr std::size_t kEntries = static_cast<std::size_t>(KivaUiZoneKindEntry::count);

// Whether each entry of the row is filled, by KivaUiZoneKindEntry.
std::array<bool, kEntries> filledEntries(const KivaUiZoneKindRow& row) {
    // The order must match KivaUiZoneKindEntry, because these positions also index the row's
    // owners.
    return {static_cast<bool>(row.draw),    static_cast<bool>(row.press),       static_cast<bool>(row.wheel),
            static_cast<bool>(row.hitTest), static_cast<bool>(row.contentSize), static_cast<bool>(row.digest),
            static_cast<bool>(row.click),   static_cast<bool>(row.holdsInput)};
}
}  // namespace

const KivaUiZoneKindRow& zoneKindRow(const KivaUiZoneKindTable& table, KivaUiZoneKind kind) {
    // Static, so the returned reference stays valid after the call.
    static const KivaUiZoneKindRow kNoRow;
    const auto index = static_cast<std::size_t>(kind);
    return index < table.rows.size() ? table.rows[index] : kNoRow;
}

std::optional<std::string> fillZoneKindRow(KivaUiZoneKindTable& table, KivaUiZoneKind kind, std::string_view owner,
                                           KivaUiZoneKindRow entries) {
    const auto index = static_cast<std::size_t>(kind);
    // An empty text is still a refusal, one without an owner to name; only nullopt means the fill
    // was taken.
    if (index >= table.rows.size()) return std::string();
    KivaUiZoneKindRow& row = table.rows[index];
    const auto wanted = filledEntries(entries);
    const auto held = filledEntries(row);
    // Only whether an entry is held counts, so an owner filling its own entry again is refused
    // too. If draw is held, a fill with draw and press adds neither.
    for (std::size_t e = 0; e < kEntries; ++e)
        if (wanted[e] && held[e]) return row.owners[e];
    if (entries.draw) row.draw = std::move(entries.draw);
    if (entries.press) row.press = std::move(entries.press);
    if (entries.wheel) row.wheel = std::move(entries.wheel);
    if (entries.hitTest) row.hitTest = std::move(entries.hitTest);
    if (entries.contentSize) row.contentSize = std::move(entries.contentSize);
    if (entries.digest) row.digest = std::move(entries.digest);
    if (entries.click) row.click = std::move(entries.click);
    if (entries.holdsInput) row.holdsInput = std::move(entries.holdsInput);
    // A flag a feature sets only adds to what the runtime set.
    if (!entries.cacheable) row.cacheable = false;
    if (entries.hoverFill) row.hoverFill = true;
    if (entries.hoverRedraw) row.hoverRedraw = true;
    if (entries.digestWhole) row.digestWhole = true;
    // Uses the list taken before the moves, since a moved-from function no longer tells whether it
    // was set.
    for (std::size_t e = 0; e < kEntries; ++e)
        if (wanted[e]) row.owners[e] = std::string(owner);
    return std::nullopt;
}

KivaUiZoneKindTable runtimeZoneKindTable() {
    KivaUiZoneKindTable table;
    fillZoneRendererRows(table);
    fillItemZoneRows(table);
    fillValueZoneRows(table);
    fillSurfacePressRows(table);
    fillListPressRows(table);
    fillWheelRows(table);
    fillSurfaceCacheRows(table);
    fillHitTestRows(table);
    return table;
}

const KivaUiZoneKindTable& builtInZoneKindTable() {
    static const KivaUiZoneKindTable kTable = runtimeZoneKindTable();
    return kTable;
}

bool windowZonesCacheable(const KivaUiZoneKindTable& table, const KivaUiWindowDefinition& window) {
    // Archived zones do not count, and a window without zones is cacheable.
    for (const auto& zone : window.zones)
        if (!zone.archived && !zoneKindRow(table, zone.kind).cacheable) return false;
    return true;
}

void fillPlainDrawRows(KivaUiZoneKindTable& table, std::string_view owner,
                       std::initializer_list<std::pair<KivaUiZoneKind, KivaUiPlainZoneDraw>> drawers) {
    for (const auto& [kind, fn] : drawers) {
        KivaUiZoneKindRow row;
        // The function pointer is copied into the closure, which outlives the drawers list.
        row.draw = [fn = fn](const KivaUiGameDrawContext& ctx, const KivaUiWindowDefinition& window,
                             const KivaUiZoneDefinition& zone, const sf::FloatRect& rect, const KivaItemInstance*,
                             const std::string&) { fn(ctx, window, zone, rect); };
        (void)fillZoneKindRow(table, kind, owner, std::move(row));
    }
}

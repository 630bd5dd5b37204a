#pragma once
// A table_content zone's table kept between uses: a frame's draw, its hit
// tests and the frames after share one build until something it was built
// from changes. The scroll offsets are not among those: each use lays the
// kept table out at the state's offsets again.

#include "ui/model/layout_overrides.hpp"
#include "ui/model/zone_definition.hpp"
#include "ui/runtime/tables/table_content_layout.hpp"

#include <SFML/Graphics/Font.hpp>
#include <SFML/Graphics/Rect.hpp>

#include <cstdint>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

struct KivaUiGameDrawContext;
struct KivaUiListZoneScrollState;
struct KivaUiWindowDefinition;

// What a table's rows come from, as cheaply as its source can tell: its
// columns and the source's digest of its rows, or else the rows themselves.
struct KivaUiTableSourceKey {
    int source = -1;
    bool preview = false;
    std::vector<KivaUiTableColumn> columns;
    std::optional<std::uint64_t> rowsDigest;
    std::vector<KivaUiTableRow> rows;  // without a digest only
    std::string emptyText;             // without a digest only

    bool operator==(const KivaUiTableSourceKey&) const = default;
};

// One kept build and everything it was built from.
struct KivaUiKeptTableLayout {
    bool kept = false;
    KivaUiZoneDefinition zone;
    sf::FloatRect zoneRect{};
    const sf::Font* font = nullptr;
    std::optional<KivaUiTableViewState> stored;
    KivaUiTableLiveInput live;
    KivaUiTableSourceKey source;
    KivaUiTableLayout layout;
    // The layout before it was laid out at any offsets, without its rows:
    // each use starts again from it, whatever the last use changed.
    KivaUiTableLayout unarranged;
    KivaUiTableLiveOutput out;
};

// A table key's builds with the zone's live state and without one.
struct KivaUiKeptTable {
    KivaUiKeptTableLayout withState;
    KivaUiKeptTableLayout withoutState;
};

using KivaUiKeptTableLayouts = std::unordered_map<std::string, KivaUiKeptTable>;

// The zone's table as buildTableContentLayout builds it, kept in the
// context's runtime; without a runtime it is built into `spare`. The state
// (may be null) is told what a build tells it, each time. The next use of
// the zone's table lays the same record out again.
KivaUiTableLayout& keptTableContentLayout(KivaUiTableLayout& spare, const KivaUiGameDrawContext& ctx,
                                          const KivaUiWindowDefinition& window, const KivaUiZoneDefinition& zone,
                                          const sf::FloatRect& zoneRect, KivaUiListZoneScrollState* state);

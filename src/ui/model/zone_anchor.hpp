#pragma once
// How one edge of a zone follows its window or another zone when the window
// is shown at a size other than its design size.

#include <cstdint>
#include <string>
#include <string_view>

enum class KivaUiAnchorKind : std::uint8_t { none = 0, win = 1, pct = 2, zone = 3 };
enum class KivaUiAnchorEdge : std::uint8_t { start = 0, center = 1, end = 2 };

struct KivaUiZoneAnchor {
    KivaUiAnchorKind kind = KivaUiAnchorKind::none;
    KivaUiAnchorEdge edge = KivaUiAnchorEdge::start;
    std::string zone;
    bool zone_pct = false;

    bool operator==(const KivaUiZoneAnchor&) const = default;
};

KivaUiZoneAnchor parseAnchorRef(std::string_view text);
KivaUiAnchorEdge parseAnchorEdge(std::string_view text);
std::string formatAnchorRef(const KivaUiZoneAnchor& anchor, bool vertical);
const char* anchorEdgeName(KivaUiAnchorEdge edge, bool vertical);

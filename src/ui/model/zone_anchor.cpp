/*
 * Turns the text form of one zone edge's anchor into a KivaUiZoneAnchor and back. The forms are
 * pct, win:edge, and zone:name with an optional last part that is an edge or pct. parseAnchorRef
 * reads them and hands edge words to parseAnchorEdge, while formatAnchorRef builds them with
 * anchorEdgeName. Words must match in lower case, and text that fits no form gives the none kind,
 * which formats as an empty string.
 */
#include "ui/model/zone_anchor.hpp"

#include "ui/model/profile_values.hpp"
#include "platform/text_trim.hpp"

KivaUiAnchorEdge parseAnchorEdge(std::string_view text) {
    const std::string_view t = trimmedView(text, kBlanks, kBlanksCr);
    if (t == "center" || t == "middle") return KivaUiAnchorEdge::center;
    if (t == "right" || t == "bottom" || t == "end") return KivaUiAnchorEdge::end;
    // Besides left and top, an empty text and unknown words end here.
    return KivaUiAnchorEdge::start;
}

KivaUiZoneAnchor parseAnchorRef(std::string_view text) {
    KivaUiZoneAnchor a;
    const std::string_view t = trimmedView(text, kBlanks, kBlanksCr);
    if (t == "pct") {
        a.kind = KivaUiAnchorKind::pct;
        return a;
    }
    if (t.substr(0, 4) == "win:") {
        a.kind = KivaUiAnchorKind::win;
        a.edge = parseAnchorEdge(t.substr(4));
        return a;
    }
    if (t.substr(0, 5) == "zone:") {
        const std::string_view rest = t.substr(5);
        // Splits at the last colon, so a name may hold colons itself: zone:a:b:right gives the
        // name a:b and the end edge. Without a suffix such a name would lose its last part, which
        // is why formatAnchorRef writes one for every zone anchor.
        const std::size_t colon = rest.rfind(':');
        std::string_view name = rest;
        std::string_view suffix;
        bool hasSuffix = false;
        if (colon != std::string_view::npos) {
            name = rest.substr(0, colon);
            suffix = rest.substr(colon + 1);
            hasSuffix = true;
        }
        name = trimmedView(name, kBlanks, kBlanksCr);
        if (name.empty()) return a;
        a.kind = KivaUiAnchorKind::zone;
        a.zone = std::string(name);
        if (hasSuffix) {
            if (trimmedView(suffix, kBlanks, kBlanksCr) == "pct")
                a.zone_pct = true;
            else
                a.edge = parseAnchorEdge(suffix);
        }
        return a;
    }
    return a;
}

const char* anchorEdgeName(KivaUiAnchorEdge edge, bool vertical) {
    switch (edge) {
        case KivaUiAnchorEdge::center:
            return vertical ? "middle" : "center";
        case KivaUiAnchorEdge::end:
            return vertical ? "bottom" : "right";
        default:
            return vertical ? "top" : "left";
    }
}

std::string formatAnchorRef(const KivaUiZoneAnchor& anchor, bool vertical) {
    switch (anchor.kind) {
        case KivaUiAnchorKind::win:
            return std::string("win:") + anchorEdgeName(anchor.edge, vertical);
        case KivaUiAnchorKind::pct:
            return "pct";
        case KivaUiAnchorKind::zone:
            if (anchor.zone.empty()) return {};
            if (anchor.zone_pct) return "zone:" + anchor.zone + ":pct";
            return "zone:" + anchor.zone + ":" + anchorEdgeName(anchor.edge, vertical);
        default:
            return {};
    }
}

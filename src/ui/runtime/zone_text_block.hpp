#pragma once
// Text settings of zones that lay out more than a label: a text block's
// style over the zone's, and the spacing of text set in paragraphs.

#include "ui/model/zone_definition.hpp"
#include "widgets/styled_text.hpp"

// The zone's text style with the block's set values over it, anchored top left.
KivaTextStyle zoneTextBlockStyle(const KivaUiTextStyle& block, const KivaUiZoneDefinition& zone);

struct KivaUiZoneTextSpacing {
    int lineHeight = 0;
    int wrapGap = 0;
    int paragraphGap = 0;
    int headerGap = 0;
    int itemGap = 0;
};
KivaUiZoneTextSpacing zoneTextSpacing(const KivaUiZoneDefinition& zone, int fontSize);

/*
 * Works out text settings from a zone definition: one function lays a block's set values over the
 * zone's style, the other turns stored gaps into pixel spacing.
 */
#include "ui/runtime/zone_text_block.hpp"

#include <algorithm>

KivaTextStyle zoneTextBlockStyle(const KivaUiTextStyle& block, const KivaUiZoneDefinition& zone) {
    KivaTextStyle style = textStyleFromZone(zone);
    // Zero keeps the zone's size; a negative size becomes 1.
    if (block.font_px != 0) style.size = static_cast<unsigned>(std::clamp(block.font_px, 1, 512));
    if (!block.font_id.empty()) style.fontId = block.font_id.c_str();
    if (block.text_color.set) {
        style.color = block.text_color;
        style.alpha = block.text_color.a;
        style.alphaSet = 1;
    }
    // These three come from the block even when false.
    style.bold = block.bold;
    style.italic = block.italic;
    style.underline = block.underline;
    style.anchor = 0;
    return style;
}

KivaUiZoneTextSpacing zoneTextSpacing(const KivaUiZoneDefinition& zone, int fontSize) {
    auto stored = [](int v) { return v < 1 ? 0 : v; };
    return {fontSize + 2, stored(zone.punishment_text_wrap_gap), stored(zone.punishment_text_paragraph_gap),
            stored(zone.punishment_text_header_gap), stored(zone.answer_item_gap)};
}

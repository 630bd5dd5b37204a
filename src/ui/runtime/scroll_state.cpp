/*
 * Keeps a list zone's scroll range and its bar in step, in state looked up by key.
 */
#include "ui/runtime/scroll_state.hpp"

KivaUiListZoneScrollState& listScrollStateFor(KivaUiListScrollStateMap& map, const std::string& key) {
    return map[key];
}

KivaScrollBar* syncListVerticalBar(KivaUiListZoneScrollState& state, const sf::FloatRect& area, float content,
                                   bool allowed, float barWidth) {
    resizeScrollRange(state.verticalRange, content, area.height);
    // Half a pixel of overflow is let pass: content 100.4 high in an area of 100 gets no bar.
    if (!allowed || content <= area.height + 0.5f) {
        state.verticalBar = KivaScrollBar{};
        return nullptr;
    }
    configureScrollBar(state.verticalBar, false, {area.left + area.width - barWidth, area.top, barWidth, area.height},
                       content, area.height);
    // The bar takes the range's offset, is clamped, and hands the result back, so both end equal.
    state.verticalBar.offset = state.verticalRange.offset;
    clampScrollBar(state.verticalBar);
    state.verticalRange.offset = state.verticalBar.offset;
    return &state.verticalBar;
}

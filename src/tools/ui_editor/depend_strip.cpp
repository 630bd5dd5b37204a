/*
 * Collects the distinct depend keys of a window's zones as a row of chips above the preview, and
 * keeps the editor's scroll range in step with that row.
 */
#include "tools/ui_editor/depend_strip.hpp"

#include "tools/ui_editor/editor_callbacks.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/styled_text.hpp"

#include <algorithm>

KivaDependKeyStrip buildDependPreviewStrip(const KivaSettingsColumns& c, const KivaUiWindowDefinition& w,
                                           const sf::Font* font) {
    KivaDependKeyStrip s;
    const sf::FloatRect preview = previewColumnRect(c);
    s.row = {preview.left, c.page.top - 62.f, std::max(preview.width, 40.f), 24.f};
    for (const KivaUiZoneDefinition& z : w.zones) {
        const std::string& key = z.depend_of_entity;
        // Chips follow the first zone that uses each key; later repeats add nothing.
        if (key.empty() || std::find(s.keys.begin(), s.keys.end(), key) != s.keys.end()) continue;
        s.keys.push_back(key);
        s.labels.push_back(entityKeyLabel(key));
        const std::string& label = s.labels.back();
        s.widths.push_back(std::max(measureTextWidth(label.data(), label.size(), 12, font) + 16.f, 28.f));
    }
    // The 4 px gap precedes all chips but the first, so widths 50 and 60 total 114.
    for (std::size_t i = 0; i < s.widths.size(); ++i) s.total += s.widths[i] + (i > 0 ? 4.f : 0.f);
    s.overflow = s.total > s.row.width + 0.5f;
    s.chips = s.row;
    if (s.overflow) {
        s.leftArrow = {s.row.left, s.row.top, 22.f, 24.f};
        s.rightArrow = {s.row.left + s.row.width - 22.f, s.row.top, 22.f, 24.f};
        // Each arrow takes 22 px and a 4 px gap, so a 300 px row leaves 248 for chips.
        s.chips = {s.row.left + 26.f, s.row.top, std::max(s.row.width - 52.f, 8.f), 24.f};
    }
    return s;
}

void updateDependPreviewScroll(KivaUiWindowSettingsEditor& e, const KivaSettingsColumns& c, const sf::Font* font) {
    const KivaDependKeyStrip s = buildDependPreviewStrip(c, e.workingWindow, font);
    if (s.keys.empty())
        resizeScrollRange(e.dependStripScroll, 0.f, 0.f);
    else
        resizeScrollRange(e.dependStripScroll, s.total, s.chips.width);
    // Clamped after resizing, since fewer keys or a wider preview can leave the old offset beyond
    // the end.
    clampScrollRange(e.dependStripScroll);
}

// The window settings dialog's layout: columns for narrow, tiny and huge
// pages, the inspector's row count, the main tab's row count, band sides,
// hint keys and the preview's bars.
#include "tools/ui_editor/depend_strip.hpp"
#include "tools/ui_editor/editor_callbacks.hpp"
#include "tools/ui_editor/main_tab.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"
#include "tools/ui_editor/preview_geometry.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace {

KivaUiWindowSettingsEditor editorOn(KivaUiWindowDefinition window) {
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, window, false, false);
    return e;
}

bool finiteAndNonNegative(const sf::FloatRect& r) {
    // Checking the sign alone would let an infinite width pass, so each part must be finite first.
    return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.width) && std::isfinite(r.height) &&
           r.width >= 0.f && r.height >= 0.f;
}

TEST(SettingsDialogLayout, MainColumnSqueezesOnNarrowPages) {
    KivaUiWindowSettingsEditor e = editorOn({});
    struct Case {
        float pageWidth, stored, expected;
    };
    // A stored -1 means no width was chosen and gives 488. The upper limit is the page width less
    // 128: 440 gives 312 and 1200 gives 1072. A stored 100 is raised to 320, but lack of room wins
    // over that minimum, as 447 gives 319. The last floor is 80, since 150 would leave just 22.
    for (const Case c : {Case{1200, -1, 488}, Case{440, -1, 312}, Case{447, -1, 319}, Case{150, -1, 80},
                         Case{1200, 100, 320}, Case{1200, 5000, 1072}}) {
        e.mainColumnWidth = c.stored;
        const KivaSettingsColumns cols = layoutSettingsColumns(e, {0, 0, c.pageWidth, 600});
        EXPECT_EQ(cols.mainColumnWidth, c.expected) << c.pageWidth << " " << c.stored;
    }
}

TEST(SettingsDialogLayout, TinyDialogsHugeWidthsAndHugeWindowsStayFinite) {
    KivaUiWindowDefinition big;
    big.width = big.height = 8192;
    KivaUiWindowSettingsEditor e = editorOn(big);
    // NaN is the awkward one: its ordering comparisons are false, so a simple clamp can let it
    // through into the layout.
    for (const float stored : {-1.f, 1e9f, NAN, INFINITY}) {
        e.mainColumnWidth = e.zoneListWidth = e.inspectorWidth = stored;
        for (const sf::FloatRect page :
             {sf::FloatRect{0, 0, 10, 10}, sf::FloatRect{0, 0, 0, 0}, sf::FloatRect{0, 0, 1600, 900}}) {
            for (const KivaSettingsTab tab : {KivaSettingsTab::window, KivaSettingsTab::zones}) {
                e.activeTab = tab;
                const KivaSettingsColumns c = layoutSettingsColumns(e, page);
                EXPECT_TRUE(finiteAndNonNegative(leftColumnsRect(c))) << stored;
                EXPECT_TRUE(finiteAndNonNegative(previewColumnRect(c))) << stored;
                // The minimum widths hold even on a page of zero size, so the columns may then
                // reach past the page's edge.
                EXPECT_GE(previewColumnRect(c).width, 40.f);
                EXPECT_GE(tab == KivaSettingsTab::window ? c.mainColumnWidth : c.zoneListWidth,
                          tab == KivaSettingsTab::window ? 80.f : 200.f);
                const KivaPreviewScrollArea a = computePreviewScrollArea(previewColumnRect(c), 8192, 8192, 0, 0);
                EXPECT_TRUE(finiteAndNonNegative(a.viewport));
            }
        }
    }
}

TEST(SettingsDialogLayout, ZonesTabShrinksTheInspectorBeforeTheList) {
    KivaUiWindowSettingsEditor e = editorOn({});
    e.activeTab = KivaSettingsTab::zones;
    e.zoneListWidth = 260;
    e.inspectorWidth = 500;
    const KivaSettingsColumns wide = layoutSettingsColumns(e, {0, 0, 2000, 700});
    EXPECT_EQ(wide.inspectorWidth, 500.f);
    const KivaSettingsColumns narrow = layoutSettingsColumns(e, {0, 0, 700, 700});
    // At 700 wide the stored 260 and 500 no longer fit, and both columns end at their minimum: the
    // inspector at its own, the list at 200.
    EXPECT_EQ(narrow.inspectorWidth, narrow.inspectorMinWidth);
    EXPECT_EQ(narrow.zoneListWidth, 200.f);
    // Splitter 2 begins at the list's right edge and is 8 wide. The inspector follows it, and
    // splitter 3 begins where the inspector ends. A point at y 710 is below the 700 high page and
    // hits nothing.
    EXPECT_EQ(hitColumnSplitter({narrow.zoneListWidth + 2.f, 10}, narrow), 2);
    EXPECT_EQ(hitColumnSplitter({narrow.zoneListWidth + 8.f + narrow.inspectorWidth, 10}, narrow), 3);
    EXPECT_EQ(hitColumnSplitter({narrow.zoneListWidth + 2.f, 710}, narrow), 0);
}

TEST(SettingsDialogLayout, InspectorRowCounts) {
    KivaUiZoneDefinition button;
    button.kind = KivaUiZoneKind::button;
    button.clicks.push_back({});
    EXPECT_EQ(inspectorRowCount(button), 38);
    // Rows are 26 pixels high with 8 added once: 38 * 26 + 8 = 996.
    EXPECT_EQ(inspectorRowCount(button) * 26 + 8, 996);
    KivaUiZoneDefinition label;
    label.kind = KivaUiZoneKind::label;
    EXPECT_EQ(inspectorRowCount(label), 28);
    KivaUiZoneDefinition text;
    text.kind = KivaUiZoneKind::text_line;
    // The key decides whether the rarity colour row appears: an "Item." key shows it, a "Player."
    // key does not.
    text.entity_id = "Item.Name";
    EXPECT_TRUE(zoneShowsRarityColorRow(text));
    text.entity_id = "Player.Name";
    EXPECT_FALSE(zoneShowsRarityColorRow(text));
}

TEST(SettingsDialogLayout, MainTabRowCountsAndBandSides) {
    KivaUiWindowDefinition w;
    w.type = KivaUiWindowType::game_area;
    // Dividing by the row height turns the content height into rows. The expected heights are
    // whole multiples of 26, so the exact float comparison holds.
    EXPECT_EQ(mainTabContentHeight(w) / 26.f, 35.f);
    w.type = KivaUiWindowType::item_viewer;
    w.reopen = KivaUiReopenPolicy::copy;
    EXPECT_EQ(mainTabContentHeight(w) / 26.f, 32.f);
    w.interface_default = true;
    EXPECT_EQ(mainTabContentHeight(w) / 26.f, 40.f);

    KivaUiWindowDefinition band;
    toggleBandSide(band, 1);  // no list yet: all four, then top off
    EXPECT_TRUE(band.band_allow_set);
    EXPECT_TRUE(band.band_allow_left && band.band_allow_right && band.band_allow_bottom);
    EXPECT_FALSE(band.band_allow_top);
    // Left and right go off here, leaving just the bottom. The next toggle is ignored, so a band
    // cannot end up with no allowed side.
    toggleBandSide(band, 0);
    toggleBandSide(band, 2);
    toggleBandSide(band, 3);  // the last allowed side stays
    EXPECT_TRUE(band.band_allow_bottom);

    // The ".field." part becomes ".hint."; a key without that part has no hint and gives an empty
    // string.
    EXPECT_EQ(hintKeyOf("ui.editor.settings.field.order"), "ui.editor.settings.hint.order");
    EXPECT_EQ(hintKeyOf("ui.editor.settings.order"), "");
}

TEST(SettingsDialogLayout, LanguageCodesAndPreviewBars) {
    std::vector<std::string> codes = {"de", "ru", "en", "fr"};
    std::sort(codes.begin(), codes.end(),
              [](const std::string& a, const std::string& b) { return languageCodeLess(a, b); });
    // English and Russian lead, and the other codes follow in alphabetical order.
    EXPECT_EQ(codes, (std::vector<std::string>{"en", "ru", "de", "fr"}));

    KivaUiWindowSettingsEditor e = editorOn({});
    const sf::FloatRect panel{0, 0, 400, 300};
    // The panel leaves 16 pixels less than its own size for the window, so 384 by 284 fits exactly
    // and one more pixel of height makes it scroll.
    updatePreviewScrollBars(e, panel, 384, 284);
    EXPECT_FALSE(scrollBarCanScroll(e.previewVScrollBar));
    updatePreviewScrollBars(e, panel, 384, 285);
    EXPECT_TRUE(scrollBarCanScroll(e.previewVScrollBar));
}

TEST(SettingsDialogLayout, DependStripChipsAndScrollRange) {
    KivaUiWindowDefinition w;
    // The empty key and the repeated one must not produce chips, so four zones give two.
    for (const char* key : {"Probe.KeyOne", "", "Probe.KeyOne", "Probe.KeyTwo"}) {
        KivaUiZoneDefinition z;
        z.depend_of_entity = key;
        w.zones.push_back(z);
    }
    KivaUiWindowSettingsEditor e = editorOn(w);
    e.activeTab = KivaSettingsTab::zones;
    const KivaSettingsColumns c = layoutSettingsColumns(e, {0, 100, 1200, 600});
    const KivaDependKeyStrip strip = buildDependPreviewStrip(c, e.workingWindow, nullptr);
    EXPECT_EQ(strip.keys, (std::vector<std::string>{"Probe.KeyOne", "Probe.KeyTwo"}));
    EXPECT_EQ(strip.labels[0], "Probe.KeyOne");  // not in the registry: the key itself
    // The strip lies above the page: 62 pixels higher than the page's top at 100.
    EXPECT_EQ(strip.row.top, 38.f);
    EXPECT_EQ(strip.total, strip.widths[0] + 4.f + strip.widths[1]);
    EXPECT_FALSE(strip.overflow);
    updateDependPreviewScroll(e, c, nullptr);
    EXPECT_FALSE(scrollRangeCanScroll(e.dependStripScroll));
    const KivaSettingsColumns narrow = layoutSettingsColumns(e, {0, 100, 560, 600});
    const KivaDependKeyStrip tight = buildDependPreviewStrip(narrow, e.workingWindow, nullptr);
    EXPECT_TRUE(tight.overflow);
    // When the chips do not fit, they start 26 pixels inside the row.
    EXPECT_EQ(tight.chips.left, tight.row.left + 26.f);
    updateDependPreviewScroll(e, narrow, nullptr);
    EXPECT_TRUE(scrollRangeCanScroll(e.dependStripScroll));

    // The scroll still holds the range of the narrow strip; updating without any keys must set it
    // back to 0.
    e.workingWindow.zones.clear();
    updateDependPreviewScroll(e, c, nullptr);
    EXPECT_EQ(e.dependStripScroll.content, 0.f);
}

TEST(SettingsDialogLayout, PreviewVisibilityFollowsDependChipsAndOverlaps) {
    KivaUiWindowDefinition w;
    KivaUiZoneDefinition z;
    z.system_name = "hidden_until";
    z.depend_of_entity = "Probe.Flag";
    w.zones.push_back(z);
    KivaUiWindowSettingsEditor e = editorOn(w);
    // Nothing has switched the key on yet, so a zone that depends on it is hidden. Inverting the
    // dependence below swaps the two outcomes.
    EXPECT_FALSE(isZoneVisibleInPreview(e, e.workingWindow, e.workingWindow.zones[0]));
    e.dependPreviewKeys["Probe.Flag"] = true;
    EXPECT_TRUE(isZoneVisibleInPreview(e, e.workingWindow, e.workingWindow.zones[0]));
    e.workingWindow.zones[0].depend_of_entity_invert = true;
    EXPECT_FALSE(isZoneVisibleInPreview(e, e.workingWindow, e.workingWindow.zones[0]));

    EXPECT_FALSE(intersectRects({0, 0, 10, 10}, {10, 0, 5, 5}).has_value());  // touching edges
    // A negative size means that the corners are given the other way round: this one covers 0 to
    // 10 and shares 5 to 10 with the second.
    const auto overlap = intersectRects({10, 10, -10, -10}, {5, 5, 10, 10});  // either corner order
    ASSERT_TRUE(overlap.has_value());
    EXPECT_EQ(*overlap, sf::FloatRect(5, 5, 5, 5));
}

}  // namespace

// Table autofit measured with a real font (glyphs need a display).
#include "ui/runtime/table_content_layout.hpp"

#include <gtest/gtest.h>

namespace {

KivaUiTableColumn col(const std::string& key) {
    KivaUiTableColumn c;
    c.key = key;
    c.title = key;
    return c;
}

KivaUiTableRow row(const std::string& key, std::vector<std::string> texts) {
    KivaUiTableRow r;
    r.key = key;
    for (auto& t : texts) r.cells.push_back({0, std::move(t), 0, false});
    return r;
}

KivaUiZoneDefinition tableZone() {
    KivaUiZoneDefinition z;
    z.system_name = "t";
    z.kind = KivaUiZoneKind::table_content;
    return z;
}

}  // namespace

TEST(TableLayout, AutofitWrapsIntoMaxLinesWhenTight) {
    sf::Font font;
    ASSERT_TRUE(font.loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    auto z = tableZone();
    z.table_content_source = 4;
    z.table_content_autofit = true;
    z.table_content_max_lines = 3;
    z.font_px = 12;
    KivaUiTableSourceData d;
    d.source = 4;
    d.columns = {col("name"), col("steps")};
    d.rows = {row("m", {"a long macro name with many words in it that will not fit", "another long text of words"})};
    KivaUiTableLayout l;
    assembleTableContentLayout(l, z, {0, 0, 160, 200}, d, nullptr, nullptr, nullptr, &font);
    EXPECT_EQ(l.view.style.linesPerRow, 3);
    EXPECT_FLOAT_EQ(l.view.style.rowHeight, 14.f * 3 + 4);
    EXPECT_EQ(l.view.widthMode, 1);
    float sum = 0;
    for (float w : l.view.widths) sum += w;
    EXPECT_LE(sum, 160.f);

    // Wide enough: one line per row.
    assembleTableContentLayout(l, z, {0, 0, 2000, 200}, d, nullptr, nullptr, nullptr, &font);
    EXPECT_EQ(l.view.style.linesPerRow, 1);

    // A divider drag turns autofit off and keeps the dragged widths.
    KivaUiTableLiveInput live;
    live.hasScrollState = true;
    live.resizing = true;
    live.dragWidths = {50, 70};
    assembleTableContentLayout(l, z, {0, 0, 400, 200}, d, nullptr, &live, nullptr, &font);
    EXPECT_EQ(l.view.widthMode, 2);
    EXPECT_EQ(l.view.widths, (std::vector<float>{50, 70}));
}


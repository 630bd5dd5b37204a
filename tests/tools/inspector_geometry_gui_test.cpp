// The zone inspector's geometry, anchor, text and font rows drawn: position
// values truncated and "—" where the selected zones disagree, the rows an
// anchor adds, the display and mark drop-downs of a two-state zone, font size
// presets, and the state-aware rows of a two-state zone.
#include "tools/ui_editor/inspector/zone_row_walk.hpp"

#include "base/localisation.hpp"
#include "support/text_recorder.hpp"

#include "inspector_geometry_walk.hpp"

#include <SFML/Graphics/RenderTexture.hpp>
#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using K = KivaUiZoneKind;
using Z = KivaUiZoneDefinition;

// Has to equal the top that placedWalk gives the first row, because Drawn turns text heights back
// into row numbers with it.
constexpr float kTop = kRowsTop;

// A row's label as the running languages show it.
std::string labelOf(const char* field, const char* fallback) {
    // The expected label is looked up through tr by key, so the comparisons do not depend on which
    // language is active.
    return tr(std::string("ui.editor.zones.field.") + field, fallback);
}

KivaUiZoneDefinition zoneOf(K kind, float x = 10.f) { return probeInspectorZone(kind, x); }

// The outcome of one drawing walk, kept as texts with their positions. Rows are not recorded as
// such but recovered from each text's y.
struct Drawn {
    TextRecorder texts;
    // The texts drawn on row `row` (their top within the row).
    std::vector<std::string> onRow(int row) const {
        std::vector<std::string> out;
        // Row r covers y from 8 + 26r up to 22 px further, so row 10 is 268 to 290 with the end
        // left out. A text in the 4 px gap between two rows belongs to neither.
        const float top = kTop + 26.f * static_cast<float>(row);
        for (const DrawnText& d : texts.texts)
            if (d.y >= top && d.y < top + 22.f) out.push_back(d.text);
        return out;
    }
    bool rowHas(int row, const std::string& text) const {
        for (const std::string& t : onRow(row))
            if (t == text) return true;
        return false;
    }
    // The row whose texts include `text`, or -1.
    int rowOf(const std::string& text) const {
        // The topmost match wins, so a text that appears twice is reported at its upper row. Forty
        // rows end at 1048 px, within the 1200 px that drawSection gives the walk.
        for (int row = 0; row < 40; ++row)
            if (rowHas(row, text)) return row;
        return -1;
    }
};

// Draws the section for the first zone with every zone selected.
Drawn drawSection(std::vector<KivaUiZoneDefinition> zones, bool onState = true) {
    KivaUiWindowSettingsEditor e;
    openOnZones(e, std::move(zones));
    e.selectedZones.clear();
    for (int i = 0; i < static_cast<int>(e.workingWindow.zones.size()); ++i) e.selectedZones.push_back(i);
    // Must be set before placedWalk, which picks the on or off style from it when it builds the
    // walk.
    e.editingOnState = onState;
    sf::RenderTexture target;
    // As tall as the walk's view, so even the longest section is drawn without scrolling.
    EXPECT_TRUE(target.create(420, 1200));
    Drawn out;
    KivaInspectorWalk w = placedWalk(e, KivaInspectorMode::Draw, 1200.f);
    w.target = &target;
    // Texts go to the recorder, which is why the walk is given no font.
    w.drawText = out.texts.fn();
    walkGeometryRows(w);
    return out;
}

TEST(InspectorGeometryDrawing, PositionShowsTheTruncatedValueOrMixed) {
    struct Case {
        float first, second;
        const char* shown;
    };
    const Case cases[] = {{10.004f, 10.f, "10"}, {10.02f, 10.f, "—"}, {-3.7f, -3.7f, "-3"}};
    for (const Case& c : cases) {
        Z second = zoneOf(K::label, c.second);
        // The probe zones all start with the same system name, so the second one gets its own.
        second.system_name = "probe_other";
        const Drawn d = drawSection({zoneOf(K::label, c.first), second});
        EXPECT_TRUE(d.rowHas(0, c.shown)) << c.first << " and " << c.second;
    }
}

TEST(InspectorGeometryDrawing, OneAnchorAddsFourRowsAndPushesTheRestDown) {
    Z plain = zoneOf(K::text_line);
    Z anchored = plain;
    // One anchored side is enough to bring the limit rows: zone_min at 10, zone_max at 11,
    // limit_align at 12 and keep_aspect at 13. The label therefore moves from 10 to 14.
    anchored.anchor_t.kind = KivaUiAnchorKind::win;
    const Drawn before = drawSection({plain});
    const Drawn after = drawSection({anchored});
    EXPECT_EQ(before.rowOf(labelOf("label", "label")), 10);
    EXPECT_EQ(after.rowOf(labelOf("label", "label")), 14);
    EXPECT_EQ(before.rowOf(labelOf("max_chars", "max_chars")), 11);
    EXPECT_EQ(after.rowOf(labelOf("max_chars", "max_chars")), 15);
    EXPECT_EQ(after.rowOf(labelOf("zone_min", "мин. размер")), 10);
    EXPECT_EQ(after.rowOf(labelOf("limit_align", "прижать при пределе")), 12);
    EXPECT_EQ(before.rowOf(labelOf("zone_min", "мин. размер")), -1);
}

TEST(InspectorGeometryDrawing, TwoStateDisplayRowAndMarkRows) {
    struct Case {
        int display;
        std::vector<std::string> shown;
        bool markRows;
    };
    const Case cases[] = {{0, {"button"}, false},
                          {1, {"checkbox", "cross"}, true},
                          {2, {"radio"}, true},
                          {7, {"button"}, true}};  // shown as a button, yet not 0: mark rows
    for (const Case& c : cases) {
        Z z = zoneOf(K::button_on_off);
        z.button_on_off_display = c.display;
        // Mark 1 is the one drawn as "cross". It is set in every case, so its absence for the
        // other displays shows that they hide the mark choice rather than lack a value.
        z.button_on_off_checkbox_mark = 1;
        const Drawn d = drawSection({z});
        const int row = d.rowOf(labelOf("button_on_off_display", "button_on_off_display"));
        // The label, save_state and the group take rows 10 to 12 before this one. The checks below
        // index by this row, so a miss ends the test.
        ASSERT_EQ(row, 13) << c.display;
        for (const std::string& text : c.shown) EXPECT_TRUE(d.rowHas(row, text)) << c.display << " " << text;
        EXPECT_EQ(d.rowHas(row, "cross"), c.display == 1) << c.display;
        EXPECT_EQ(d.rowOf(labelOf("mark_size", "mark_size")) == 14, c.markRows) << c.display;
        // The two mark rows, size and offset, fill 14 and 15 and push the font row from 14 to 16.
        EXPECT_EQ(d.rowOf(labelOf("font_id", "font_id")), c.markRows ? 16 : 14) << c.display;
    }
}

TEST(InspectorGeometryDrawing, FontSizeRowShowsTheNearestPreset) {
    // 17 lies as close to 18 as to 16 and shows the lower one. A size of 0 shows 14 although
    // nearestFontSizePreset(0) gives 10, so the row does not simply pass a zero on to that
    // function.
    const std::pair<int, const char*> cases[] = {{17, "16"}, {40, "32"}, {-3, "14"}, {0, "14"}, {13, "13"}};
    for (const auto& [size, shown] : cases) {
        Z z = zoneOf(K::label);
        z.font_px = size;
        const Drawn d = drawSection({z});
        const int fontRow = d.rowOf(labelOf("font_id", "font_id"));
        ASSERT_GT(fontRow, 0);
        // The size sits on the row directly below font_id.
        EXPECT_TRUE(d.rowHas(fontRow + 1, shown)) << size;
    }
}

TEST(InspectorGeometryDrawing, TwoStateZoneShowsTheEditedStateLook) {
    // The zone's own label and size differ from both states' values, so a row reading the wrong
    // source shows up as a wrong text.
    Z z = zoneOf(K::button_on_off);
    z.label = "zone own";
    z.font_px = 12;
    z.on.style.label = "ON text";
    z.on.style.font_px = 20;
    z.off.style.label = "OFF text";
    z.off.style.font_px = 28;
    for (const bool on : {true, false}) {
        const Drawn d = drawSection({z}, on);
        EXPECT_TRUE(d.rowHas(10, on ? "ON text" : "OFF text")) << on;
        EXPECT_FALSE(d.texts.has("zone own")) << on;
        const int fontRow = d.rowOf(labelOf("font_id", "font_id"));
        ASSERT_GT(fontRow, 0);
        EXPECT_TRUE(d.rowHas(fontRow + 1, on ? "20" : "28")) << on;
    }
}

}  // namespace

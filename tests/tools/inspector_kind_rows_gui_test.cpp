// The inspector's rows of every zone kind, checked against a table written
// once from a reviewed run: the counted rows, the kind's row switches and
// the labels of every row the walk draws, in order. A change to what a kind
// shows must show up here. Set TAVRI_WRITE_GOLDEN=1 to write a missing table
// (review it before committing); without it a missing or different table
// fails the test.
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"

#include "widgets/gui_fixture.hpp"

#include "inspector_geometry_walk.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using K = KivaUiZoneKind;

std::filesystem::path goldenFile() {
    return std::filesystem::path(TAVRI_SOURCE_DIR_BUILT_IN) / "tests" / "tools" / "inspector_kind_rows.txt";
}

std::string switches(K k) {
    const struct {
        const char* name;
        KivaInspectorRow row;
    } rows[] = {{"bg_color", KivaInspectorRow::bgColor},
                {"editable", KivaInspectorRow::editable},
                {"entity_id", KivaInspectorRow::entityId},
                {"fill_color", KivaInspectorRow::fillColor},
                {"graphic", KivaInspectorRow::graphic},
                {"grid", KivaInspectorRow::grid},
                {"inventory_source", KivaInspectorRow::inventorySource},
                {"label", KivaInspectorRow::label},
                {"linked_zone", KivaInspectorRow::linkedZone},
                {"system_messages", KivaInspectorRow::systemMessages},
                {"max_chars", KivaInspectorRow::maxChars},
                {"font", KivaInspectorRow::font},
                {"wear_slot", KivaInspectorRow::wearSlot},
                {"hover_pressed", KivaInspectorRow::hoverPressed}};
    std::string out;
    for (const auto& r : rows)
        if (zoneKindShows(k, r.row)) out += std::string(out.empty() ? "" : " ") + r.name;
    return out;
}

class InspectorKindRowsTest : public GuiTest {
protected:
    // The labels the walk draws for a zone of kind `k` with one click
    // binding in each list, one per line.
    std::string labelsOf(K k) {
        KivaUiWindowSettingsEditor e;
        KivaUiZoneDefinition z = probeInspectorZone(k);
        z.clicks.push_back({});
        z.on.clicks.push_back({});
        z.off.clicks.push_back({});
        openOnZones(e, {z});
        std::vector<std::string> all;
        std::string labels;
        KivaInspectorWalk w = recordingDrawWalk(e, rt, font, drawText, all);
        const KivaDrawTextFn record = w.drawText;
        w.drawText = [&](std::string_view t, float x, float y, unsigned size, sf::Color c, const char* f) {
            if (x == 8.f) labels += "  " + std::string(t) + "\n";
            record(t, x, y, size, c, f);
        };
        w.view = {0.f, 0.f, 420.f, 100000.f};
        w.contentBottom = 100000.f;
        w.labelX = 0.f;
        w.fieldX = kRowsFieldX;
        w.fieldWidth = kRowsFieldWidth;
        w.y = kRowsTop;
        if (z.kind == K::button_on_off) w.stateStyle = &e.workingWindow.zones[0].on.style;
        walkZoneInspector(w);
        return labels;
    }
};

TEST_F(InspectorKindRowsTest, EveryKindShowsTheRowsOfTheTable) {
    std::ostringstream got;
    for (int i = 0; i <= static_cast<int>(K::perks); ++i) {
        const K k = static_cast<K>(i);
        KivaUiZoneDefinition plain = probeInspectorZone(k);
        got << "[" << zoneKindName(k) << "]\n";
        got << "counted " << inspectorRowCount(plain) << "\n";
        got << "switches " << switches(k) << "\n";
        got << labelsOf(k);
    }
    const std::filesystem::path file = goldenFile();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        const char* write = std::getenv("TAVRI_WRITE_GOLDEN");
        if (write && std::string(write) == "1") {
            std::ofstream(file, std::ios::binary) << got.str();
            std::printf("wrote %s\n", file.string().c_str());
            return;
        }
        FAIL() << "missing table " << file << "; this run gives:\n" << got.str();
    }
    std::stringstream want;
    want << in.rdbuf();
    EXPECT_EQ(want.str(), got.str()) << "table " << file;
}

}  // namespace

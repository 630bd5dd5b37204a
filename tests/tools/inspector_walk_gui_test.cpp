// The zone inspector's row widgets drawn off-screen: the fills that carry an
// ON/OFF button's state and a missing translation, the mixed text of a
// disagreeing selection, and rows outside the view left undrawn.
#include "tools/ui_editor/inspector/zone_row_walk.hpp"

#include "base/localisation.hpp"

#include "widgets/gui_fixture.hpp"

#include "inspector_geometry_walk.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using K = KivaUiZoneKind;

class InspectorRowsTest : public GuiTest {
protected:
    KivaUiWindowSettingsEditor e;
    std::vector<std::string> texts;

    void open(std::vector<KivaUiZoneDefinition> zones) {
        KivaUiWindowDefinition w;
        w.system_name = "bag";
        w.zones = std::move(zones);
        openWindowSettingsEditor(e, w, false, false);
        selectSingleZone(e, 0);
    }

    // A drawing walk of the primary zone, first row at y 20, view 20..300.
    KivaInspectorWalk walk() {
        KivaInspectorWalk w = recordingDrawWalk(e, rt, font, drawText, texts);
        w.view = {0.f, 20.f, 400.f, 280.f};
        w.contentBottom = 300.f;
        w.labelX = 0.f;
        w.fieldX = 120.f;
        w.fieldWidth = 250.f;
        w.y = 20.f;
        return w;
    }

    bool shown(const std::string& t) const { return std::find(texts.begin(), texts.end(), t) != texts.end(); }
};

KivaUiZoneDefinition zone(const std::string& name, bool archived) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.kind = K::button;
    z.archived = archived;
    return z;
}

TEST_F(InspectorRowsTest, OnOffAndMixedButtonsCarryTheirFills) {
    struct Case {
        bool first, second;
        sf::Color fill;
        std::string text;
    } cases[] = {{true, true, sf::Color(60, 100, 70), tr("ui.common.on", "ON")},
                 {false, false, sf::Color(70, 55, 55), tr("ui.common.off", "OFF")},
                 {true, false, sf::Color(45, 48, 56), tr("ui.editor.zones.space.mixed", "—")}};
    for (const Case& c : cases) {
        open({zone("a", c.first), zone("b", c.second)});
        e.selectedZones = {0, 1};
        texts.clear();
        rt.clear(sf::Color::Black);
        KivaInspectorWalk w = walk();
        inspectorToggleRowAll(w, "ui.editor.zones.field.archived", "archived", &KivaUiZoneDefinition::archived);
        capture("inspector_toggle_" + std::to_string(c.fill.r));
        // Right of the text, inside the 72 x 22 button at (120, 20).
        EXPECT_TRUE(near(at(185, 31), c.fill)) << c.text;
        EXPECT_TRUE(near(at(200, 31), sf::Color::Black)) << c.text;  // nothing past 72 px
        EXPECT_TRUE(shown(c.text)) << c.text;
    }
}

TEST_F(InspectorRowsTest, TheTranslationButtonTurnsReddishWhileALanguageLacksTheText) {
    e.interfaceLanguages = {{"ru", "Русский"}, {"en", "English"}};
    for (const bool complete : {false, true}) {
        KivaUiZoneDefinition z = zone("a", false);
        z.display_name_texts.ru = "Сумка";
        if (complete) z.display_name_texts.en = "Bag";
        open({z});
        e.interfaceLanguages = {{"ru", "Русский"}, {"en", "English"}};
        rt.clear(sf::Color::Black);
        KivaInspectorWalk w = walk();
        inspectorTextRow(w, "ui.editor.zones.field.display_name", "display_name", "Сумка", 15);
        capture(complete ? "inspector_tr_normal" : "inspector_tr_missing");
        // The button is (box right - 26, y + 1, 24, 20): x 344..368, y 21..41.
        const sf::Color fill = complete ? sf::Color(55, 75, 110) : sf::Color(120, 70, 55);
        EXPECT_TRUE(near(at(365, 38), fill)) << complete;
        EXPECT_TRUE(near(at(300, 38), sf::Color(38, 43, 54))) << complete;  // the value box (42, 48, 60, 230) beside it
    }
}

TEST_F(InspectorRowsTest, DisagreeingGeometryShowsTheMixedTextEvenWhileTyped) {
    KivaUiZoneDefinition a = zone("a", false), b = zone("b", false);
    a.x = 10.f;
    b.x = 10.02f;
    open({a, b});
    e.selectedZones = {0, 1};
    e.activeFieldId = 17;
    KivaInspectorWalk w = walk();
    w.font = nullptr;  // box texts then go through the recorded text function
    inspectorTextRowPlain(w, "x", "10", 17);
    capture("inspector_mixed_x");
    EXPECT_TRUE(shown(tr("ui.editor.zones.space.mixed", "—")));
    EXPECT_FALSE(shown("10"));
    // Not outlined as the active box (140, 170, 220) but as an idle one.
    EXPECT_TRUE(near(at(200, 19), sf::Color(90, 100, 120)));  // the outline lies outside the box
}

TEST_F(InspectorRowsTest, RowsOutsideTheViewAreNotDrawnButKeepTheirPlaces) {
    open({zone("a", false)});
    KivaInspectorWalk w = walk();
    w.y = -10.f;  // bottom at 12, above the view top 20
    inspectorToggleRowAll(w, "ui.editor.zones.field.archived", "archived", &KivaUiZoneDefinition::archived);
    inspectorToggleRowAll(w, "ui.editor.zones.field.archived", "archived", &KivaUiZoneDefinition::archived);
    w.y = 301.f;
    inspectorToggleRowAll(w, "ui.editor.zones.field.archived", "archived", &KivaUiZoneDefinition::archived);
    EXPECT_FLOAT_EQ(w.y, 327.f);
    capture("inspector_outside_view");
    EXPECT_EQ(std::count(texts.begin(), texts.end(), tr("ui.common.off", "OFF")), 1);
    EXPECT_TRUE(near(at(185, 16 + 11), sf::Color(70, 55, 55)));  // the row at 16 reaches into the view
    EXPECT_TRUE(near(at(185, 310), sf::Color::Black));
}

}  // namespace

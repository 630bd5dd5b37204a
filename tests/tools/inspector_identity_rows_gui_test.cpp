// The inspector's identity, tab host, binding and enum state rows drawn on a
// render texture: the texts each row shows, row by row, and the fills that
// carry the state and editable rows' meaning.
#include "base/localisation.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"

#include "support/text_recorder.hpp"

#include <SFML/Graphics/RenderTexture.hpp>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using K = KivaUiZoneKind;
using Z = KivaUiZoneDefinition;
using tavri::test::DrawnText;
using tavri::test::TextRecorder;

// Left edge of the value column. The walk gets it as fieldX and pixel() adds its dx to it, so a
// probe with dx 4 reads the texture at x 124.
constexpr float kFieldX = 120.f;
// Top of row 0. Rows follow every 26 pixels and the tests take 22 of them as the row itself, so
// row 5 starts at 8 + 130 = 138.
constexpr float kTop = 8.f;

Z zoneOf(K kind, const std::string& key = {}) {
    Z z;
    z.system_name = "probe";
    z.kind = kind;
    z.entity_id = key;
    return z;
}

// Texts as the running interface language gives them (another test may
// have loaded the demo languages).
std::string text(std::string_view key, std::string_view fallback) { return tr(key, fallback); }

// The identity section of `zone` drawn on a texture; texts by row.
struct Drawn {
    // Kept as a member so that a test can read the editor after the walk, such as the enum state
    // it settled on or the zone it was meant to leave alone.
    KivaUiWindowSettingsEditor e;
    sf::RenderTexture texture;
    TextRecorder texts;

    // Does all the drawing on construction, in a fixed order: open the editor, select the zone,
    // set the enum state, walk the rows. The tests then just read the recorded texts and the
    // pixels.
    explicit Drawn(const Z& zone, int enumState = 0) {
        KivaUiWindowDefinition w;
        w.system_name = "probe";
        w.zones = {zone};
        openWindowSettingsEditor(e, w, false, false);
        selectSingleZone(e, 0);
        // Set after the editor is opened and the zone selected, so the walk starts from the asked
        // state whatever those two calls left here. It may lie past the end on purpose.
        e.selectedEnumState = enumState;
        // An EXPECT, because the ASSERT macros return from the function and do not compile in a
        // constructor.
        EXPECT_TRUE(texture.create(400, 900));
        texture.clear(sf::Color::Black);
        KivaInspectorWalk walk(e, e.workingWindow.zones[0]);
        walk.mode = KivaInspectorMode::Draw;
        walk.zoneIndex = 0;
        walk.target = &texture;
        walk.drawText = texts.fn();
        // The view covers the whole texture. Its 900 pixels hold 34 rows of 26 below kTop, more
        // than the zones drawn here need.
        walk.view = {0.f, 0.f, 400.f, 900.f};
        walk.contentBottom = 900.f;
        walk.fieldX = kFieldX;
        walk.fieldWidth = 240.f;
        walk.y = kTop;
        // Outside the view, so no row lies under the mouse and the fills that pixel() reads are
        // the plain ones.
        walk.mouse = {-100.f, -100.f};
        walkIdentityRows(walk);
        // A render texture's contents are ready for reading only after display(), and pixel()
        // depends on that.
        texture.display();
    }

    // Texts drawn inside row `row`, labels and values alike.
    std::vector<DrawnText> row(int row) const {
        std::vector<DrawnText> out;
        // Row 5 takes texts with y from 138 up to but not including 160. The 4 pixels before row 6
        // at 164 belong to no row, so a text placed there is found by neither.
        const float top = kTop + 26.f * static_cast<float>(row);
        for (const DrawnText& t : texts.texts)
            if (t.y >= top && t.y < top + 22.f) out.push_back(t);
        return out;
    }
    // Compares the whole text, so a value drawn with a suffix or cut short does not match. It does
    // not tell a label from a value.
    bool rowHas(int r, const std::string& text) const {
        for (const DrawnText& t : row(r))
            if (t.text == text) return true;
        return false;
    }
    // Reads one pixel at the row's middle height: dx 84 in row 6 is x 204, y 8 + 156 + 11 = 175.
    // The probe must hit the fill and not a letter, hence the small dx near a button's left edge.
    sf::Color pixel(float dx, int row) const {
        const sf::Image shot = texture.getTexture().copyToImage();
        return shot.getPixel(static_cast<unsigned>(kFieldX + dx), static_cast<unsigned>(kTop + 26.f * row + 11.f));
    }
};

// Compares each colour channel with a tolerance of 3 and ignores alpha. The channels are promoted
// to int before the subtraction, so a negative difference does not wrap.
bool near(sf::Color a, sf::Color b) {
    return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

Z tabs(KivaUiTabStyle style, KivaUiTabPlacement side, int lines) {
    Z z = zoneOf(K::tabs);
    z.tab_style = style;
    z.tab_placement = side;
    z.tab_lines = lines;
    // A fraction on purpose: the width row has to show it rounded to 80, where cutting it off
    // would give 79.
    z.tab_w = 79.6f;
    return z;
}

TEST(InspectorIdentityRowsDrawn, TabHostRowsShowPlacementRotateAndLines) {
    // Trapezoid tabs sit on top: placement text("ui.editor.tabs.side.top", "Сверху") without its "▼", no rotate row.
    const Drawn trapezoid(tabs(KivaUiTabStyle::trapezoid, KivaUiTabPlacement::left, 0));
    EXPECT_TRUE(trapezoid.rowHas(4, text("ui.editor.tabs.style.trapezoid", "Трапеции")));
    EXPECT_TRUE(trapezoid.rowHas(5, text("ui.editor.tabs.side.top", "Сверху")));
    // The zone asks for the left side, yet the row shows the top and has no list arrow, because
    // this style leaves no placement to choose. The style row above keeps its arrow.
    EXPECT_FALSE(trapezoid.rowHas(5, "▼"));
    EXPECT_TRUE(trapezoid.rowHas(4, "▼"));
    EXPECT_TRUE(trapezoid.rowHas(6, text("ui.editor.tabs.lines", "Строк")));
    // The zone stores 0 lines and the row shows 1, the least a tab host can have.
    EXPECT_TRUE(trapezoid.rowHas(6, "1"));
    // Searched over all texts, since a rotate row in any place would be wrong here.
    EXPECT_FALSE(trapezoid.texts.has(text("ui.editor.tabs.rotate_label", "Поворот")));
    EXPECT_TRUE(trapezoid.rowHas(7, "80"));

    // Pills at the left add the rotate row at 6, which pushes the lines row from 6 to 7.
    const Drawn left(tabs(KivaUiTabStyle::pills, KivaUiTabPlacement::left, 1));
    EXPECT_TRUE(left.rowHas(5, text("ui.editor.tabs.side.left", "Слева")));
    EXPECT_TRUE(left.rowHas(5, "▼"));
    EXPECT_TRUE(left.rowHas(6, text("ui.editor.tabs.rotate_label", "Поворот")));
    EXPECT_TRUE(left.rowHas(7, text("ui.editor.tabs.lines", "Строк")));
    EXPECT_TRUE(left.rowHas(7, "1"));
    EXPECT_TRUE(left.texts.has(text("ui.editor.tabs.open", "Вкладки…")));

    // Placement at the bottom has no rotate row, so the lines row is back at 6.
    const Drawn three(tabs(KivaUiTabStyle::buttons, KivaUiTabPlacement::bottom, 3));
    EXPECT_TRUE(three.rowHas(5, text("ui.editor.tabs.side.bottom", "Снизу")));
    EXPECT_TRUE(three.rowHas(6, "3"));
}

TEST(InspectorIdentityRowsDrawn, BindingRowsFollowTheBoundKey) {
    struct Case {
        const char* what;
        Z zone;
        int row;
        std::string text;
        bool shown;
    };
    const std::string prefix = text("ui.editor.zones.field.team_leader_prefix", "team_leader_prefix");
    const std::string rarity = text("ui.editor.zones.field.color_from_rarity", "color_from_rarity");
    Z team17 = zoneOf(K::text_area, "Team.Members");
    // No leader size is set, so the row derives one from the zone's own size: 17 gives 16.
    team17.font_px = 17;
    // Without a block of the kind's own above them, show_borders and hint are rows 4 and 5 and the
    // binding rows start at 6. A case that expects no text names the row where that text would
    // stand if the key allowed it.
    const std::vector<Case> cases = {
        {"leader rows", zoneOf(K::text_area, "Team.Members"), 7, prefix, true},
        {"leader font", zoneOf(K::text_area, "Team.Members"), 8,
         text("ui.editor.zones.field.team_leader_font", "leader_font"), true},
        {"leader size of the zone's 17", team17, 9, "16", true},
        {"no leader rows on a longer key", zoneOf(K::text_area, "Team.Members.Count"), 7, prefix, false},
        {"rarity on an item instance key", zoneOf(K::text_line, "ItemInstance.Name"), 8, rarity, true},
        {"rarity on an item key", zoneOf(K::number, "Item.Weight"), 8, rarity, true},
        {"no rarity elsewhere", zoneOf(K::text_line, "Player.Name"), 8, rarity, false},
        {"rarity always on item params", zoneOf(K::text_area_item_param), 6, rarity, true},
        {"empty hint", zoneOf(K::button), 5, text("ui.editor.zones.hint.empty", "(нет)"), true},
        {"step direction", zoneOf(K::value_change_step), 7, "increment", true},
        {"sprite kind", zoneOf(K::item_graphic), 7, "inventory (средняя)", true},
        {"inventory source", zoneOf(K::inventory_full), 6, "own", true},
        {"kind", zoneOf(K::entity_value), 3, "entity_value", true},
    };
    // Each case draws its own editor and texture, so no state passes from one to the next.
    for (const Case& c : cases) EXPECT_EQ(Drawn(c.zone).rowHas(c.row, c.text), c.shown) << c.what;
}

TEST(InspectorIdentityRowsDrawn, HintShowsItsFirstLineAndEnumStatesTheShownState) {
    Z hinted = zoneOf(K::button);
    // Two lines in one hint: the row has space for one, so the second must not be drawn in any
    // row.
    hinted.hint.text.ru = "первая\nвторая";
    const Drawn hint(hinted);
    EXPECT_TRUE(hint.rowHas(5, "первая"));
    EXPECT_FALSE(hint.texts.hasPrefix("вторая"));

    Z decrement = zoneOf(K::value_change_step);
    decrement.step_direction = 1;
    EXPECT_TRUE(Drawn(decrement).rowHas(7, "decrement"));

    Z states = zoneOf(K::button_enum);
    // The values 5 and 6 differ from the indexes 0 and 1, so a row that showed the index instead
    // of the value would fail. The plain label and the localised one differ too, which shows that
    // the localised one wins.
    for (int v : {5, 6}) {
        KivaUiEnumState s;
        s.value = v;
        s.style.label = "plain " + std::to_string(v);
        s.style.label_texts.ru = "метка " + std::to_string(v);
        states.enum_states.push_back(s);
    }
    const Drawn past(states, 9);  // past the end shows the last state
    EXPECT_TRUE(past.rowHas(8, "6"));
    EXPECT_TRUE(past.rowHas(9, "метка 6"));
    // The walk writes the clamped index back to the editor: 9 with two states becomes 1.
    EXPECT_EQ(past.e.selectedEnumState, 1);

    states.enum_states.clear();
    const Drawn none(states);
    EXPECT_TRUE(none.rowHas(8, "—"));
    EXPECT_TRUE(none.rowHas(9, text("ui.editor.zones.hint.enum_select_state", "select a state")));
    // Rows 10 to 14 belong to the shown state. Without states they stay blank but keep their
    // height, as the row counts in the press tests confirm.
    for (int r = 10; r < 15; ++r) EXPECT_TRUE(none.row(r).empty()) << r;
}

TEST(InspectorIdentityRowsDrawn, StateAndEditableRowsCarryTheirMeaningInTheirFills) {
    // A toggle saved OFF is selected with its OFF state edited.
    const Drawn off(zoneOf(K::button_on_off));
    EXPECT_FALSE(off.e.editingOnState);
    // Row 6 holds two buttons side by side, ON at dx 4 and OFF at dx 84. The green fill marks the
    // one whose state is being edited.
    EXPECT_TRUE(near(off.pixel(4, 6), {55, 60, 70})) << "ON not edited";
    EXPECT_TRUE(near(off.pixel(84, 6), {60, 100, 70})) << "OFF edited";

    Z fixed = zoneOf(K::text_line, "Player.Name");
    // The flag is set on a key that cannot be edited, so the row has to be drawn grey in spite of
    // it.
    fixed.editable = true;
    const Drawn grey(fixed);
    EXPECT_TRUE(near(grey.pixel(4, 7), {50, 52, 58}));
    for (const DrawnText& t : grey.row(7))
        if (t.text == text("ui.editor.zones.field.editable", "editable")) {
            EXPECT_TRUE(near(t.color, {100, 105, 115}));
        }
    // A press walk clears the flag on such a key, a draw walk must not. Drawing happens without
    // any action of the user and may not alter the zone.
    EXPECT_TRUE(grey.e.workingWindow.zones[0].editable) << "drawing changes no zone";

    Z editable = zoneOf(K::entity_value, "Item.StackSplit.Move");
    editable.editable = true;
    // With an editable key the same row turns green and offers the edit mode. The rows for the
    // character limit and the offset follow at 8 and 9.
    const Drawn split(editable);
    EXPECT_TRUE(near(split.pixel(4, 7), {60, 100, 70}));
    EXPECT_TRUE(split.rowHas(7, text("ui.editor.zones.field.entity_value_edit_mode.manual", "manual input")));
    EXPECT_TRUE(split.rowHas(9, text("ui.editor.zones.field.entity_value_edit_offset", "edit offset")));
}

}  // namespace

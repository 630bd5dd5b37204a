// The zone inspector's geometry, anchor, text and font rows taking presses:
// each row reaches its text field, drop-down, colour target or switch, rows
// that only anchored zones or some kinds have come and go, and the rows
// below them move with them.
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/zone_row_walk.hpp"

#include "inspector_geometry_walk.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace tavri::test;

namespace {

using K = KivaUiZoneKind;
using Z = KivaUiZoneDefinition;

// These three repeat the placement placedWalk uses. The pointer positions are computed from them,
// so they must stay tied to the shared constants.
constexpr float kTop = kRowsTop;
constexpr float kFieldX = kRowsFieldX;
constexpr float kFieldWidth = kRowsFieldWidth;

KivaUiZoneDefinition zoneOf(K kind, float x = 10.f) { return probeInspectorZone(kind, x); }

// Owns the editor across presses. Every press builds a new walk over it, so whatever carries over
// from one press to the next lives in the editor.
struct Fixture {
    KivaUiWindowSettingsEditor e;

    explicit Fixture(std::vector<KivaUiZoneDefinition> zones) { openOnZones(e, std::move(zones)); }

    // The reference points into the working window's vector, so it must not be kept across
    // anything that adds or removes zones. The selected index must be valid, as openOnZones leaves
    // it.
    Z& zone() { return e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)]; }
    // The first zone stays the inspected one.
    void selectBoth() { e.selectedZones = {0, 1}; }

    // One press walk over the section at `pointer`; whether a row took it.
    bool pressAt(sf::Vector2f pointer) {
        // The view is 2000 px tall, so the press is not lost to a row lying below the visible
        // part. Only the geometry rows are walked: row 0 is x, with no identity rows above it.
        KivaInspectorWalk w = placedWalk(e, KivaInspectorMode::Press, 2000.f);
        w.pointer = pointer;
        w.dialog = {0.f, 0.f, 1200.f, 800.f};
        w.screen = {1600, 900};
        walkGeometryRows(w);
        return w.taken;
    }

    // A press `dx` into the field column of row `row`.
    bool pressRow(int row, float dx = 10.f) { return pressAt({kFieldX + dx, kTop + 26.f * row + 11.f}); }
};

// What a press changed: the text field begun, the drop-down or colour
// target opened, or the switch flipped.
std::string outcome(Fixture& f, const Z& before) {
    // The first change found in this order is the one reported, so each case needs a fresh
    // fixture: a field left active by an earlier press would hide a drop-down opened later.
    const KivaUiWindowSettingsEditor& e = f.e;
    if (e.activeFieldId != 0) return "text " + std::to_string(e.activeFieldId);
    if (e.dropdown.open) return "choice " + std::to_string(e.dropdownOpenType);
    if (e.colorPickerOpen) return "colour " + std::to_string(e.colorTargetType);
    const Z& z = f.zone();
    struct Flag {
        const char* name;
        bool Z::*field;
    };
    // A switch is noticed only if it is listed here. One that is missing is reported as "nothing",
    // so a new switch row needs its field added along with its case.
    static const Flag kFlags[] = {{"keep_aspect", &Z::keep_aspect},
                                  {"fit_content", &Z::fit_content},
                                  {"text_scroll", &Z::text_scroll},
                                  {"text_allow_copy", &Z::text_allow_copy},
                                  {"show_durability", &Z::show_durability},
                                  {"show_description", &Z::show_description},
                                  {"save_state", &Z::save_state},
                                  {"label_without_graphic", &Z::label_without_graphic},
                                  {"text_bold", &Z::text_bold},
                                  {"text_underline", &Z::text_underline}};
    for (const Flag& flag : kFlags)
        if (z.*flag.field != before.*flag.field) return std::string("flip ") + flag.name;
    return "nothing";
}

// One press and its expected result. setup alters the zone before the editor opens on it, dx is
// the distance into the field column, and expected is compared with the text outcome builds.
struct Case {
    const char* what;
    K kind;
    void (*setup)(Z&);
    int row;
    float dx;
    const char* expected;
};

void plain(Z&) {}
// A window anchor on the left side does two things: it brings the limit rows, and it gives the
// anchor_l row its edge drop-down.
void anchored(Z& z) { z.anchor_l.kind = KivaUiAnchorKind::win; }
void checkbox(Z& z) { z.button_on_off_display = 1; }
void radio(Z& z) { z.button_on_off_display = 2; }

TEST(InspectorGeometryRows, EachRowTakesThePressToItsAction) {
    // Two boxes share the row with 8 px between them: (242 - 8) / 2 = 117, so the second half
    // starts at 125. The box itself begins 18 px into its half, which is why the h presses go to
    // half + 26 + 5 = 148.
    const float half = (kFieldWidth - 8.f) / 2.f;
    // Rows 0 to 9 are the same for every kind tested here; from row 10 on they depend on the kind,
    // the anchors and the display. Row 15 of a text_line holds five controls side by side, told
    // apart by dx alone: size at 10, bold at 71, underline at 123 and colour at 149.
    const Case cases[] = {
        {"x", K::text_line, plain, 0, 10, "text 17"},
        {"y", K::text_line, plain, 1, 10, "text 18"},
        {"w", K::text_line, plain, 2, 10, "text 19"},
        {"h", K::text_line, plain, 3, 10, "text 20"},
        {"anchor_h", K::text_line, plain, 4, 10, "choice 56"},
        {"anchor_v", K::text_line, plain, 5, 10, "choice 57"},
        {"anchor_l", K::text_line, plain, 6, 10, "choice 58"},
        {"anchor_r", K::text_line, plain, 7, 10, "choice 59"},
        {"anchor_t", K::text_line, plain, 8, 10, "choice 60"},
        {"anchor_b", K::text_line, plain, 9, 10, "choice 61"},
        {"anchor_l edge of a window anchor", K::text_line, anchored, 6, kFieldWidth - 10, "choice 64"},
        {"anchor_r edge without an anchor", K::text_line, anchored, 7, kFieldWidth - 10, "nothing"},
        {"label", K::text_line, plain, 10, 10, "text 16"},
        {"max_chars", K::text_line, plain, 11, 10, "text 21"},
        {"text_scroll", K::text_line, plain, 12, 10, "flip text_scroll"},
        {"text_allow_copy", K::text_line, plain, 13, 10, "flip text_allow_copy"},
        {"font_id", K::text_line, plain, 14, 10, "choice 9"},
        {"font size", K::text_line, plain, 15, 10, "choice 10"},
        {"bold", K::text_line, plain, 15, 60 + 11, "flip text_bold"},
        {"underline", K::text_line, plain, 15, 112 + 11, "flip text_underline"},
        {"text colour", K::text_line, plain, 15, 138 + 11, "colour 3"},
        {"align", K::text_line, plain, 16, 10, "choice 11"},
        // Anchored: the size limits, their alignment and keep_aspect follow anchor_b.
        {"zone_min w", K::text_line, anchored, 10, 18 + 5, "text 92"},
        {"zone_min h", K::text_line, anchored, 10, half + 26 + 5, "text 93"},
        {"zone_max w", K::text_line, anchored, 11, 18 + 5, "text 94"},
        {"zone_max h", K::text_line, anchored, 11, half + 26 + 5, "text 95"},
        {"limit_align h", K::text_line, anchored, 12, 10, "choice 62"},
        {"limit_align v", K::text_line, anchored, 12, half + 8 + 5, "choice 63"},
        {"keep_aspect", K::text_line, anchored, 13, 10, "flip keep_aspect"},
        {"label below the limits", K::text_line, anchored, 14, 10, "text 16"},
        // Kinds: a number has no label or text_allow_copy, and no font rows.
        {"number max_chars", K::number, plain, 10, 10, "text 21"},
        {"number text_scroll", K::number, plain, 11, 10, "flip text_scroll"},
        {"number past its rows", K::number, plain, 12, 10, "nothing"},
        {"item text show_durability", K::text_area_item_param, plain, 13, 10, "flip show_durability"},
        {"item text show_description", K::text_area_item_param, plain, 14, 10, "flip show_description"},
        {"item text font_id", K::text_area_item_param, plain, 15, 10, "choice 9"},
        {"hud fit_content", K::auto_action_hud, plain, 10, 10, "flip fit_content"},
        {"hud past its rows", K::auto_action_hud, plain, 11, 10, "nothing"},
        {"button label mark", K::button, plain, 10, 11, "flip label_without_graphic"},
        {"button label box", K::button, plain, 10, 26 + 10, "text 16"},
        {"button font_id", K::button, plain, 11, 10, "choice 9"},
        // A two-state zone: its switch options; the mark rows only for a checkbox or radio.
        {"save_state", K::button_on_off, plain, 11, 10, "flip save_state"},
        {"button_on_off_group", K::button_on_off, plain, 12, 10, "text 41"},
        {"display as button", K::button_on_off, plain, 13, kFieldWidth - 10, "choice 49"},
        {"button: font rows follow", K::button_on_off, plain, 14, 10, "choice 9"},
        {"display as checkbox", K::button_on_off, checkbox, 13, 10, "choice 49"},
        {"checkbox mark", K::button_on_off, checkbox, 13, kFieldWidth - 10, "choice 50"},
        {"mark_size", K::button_on_off, checkbox, 14, 10, "text 42"},
        {"mark_offset_x", K::button_on_off, checkbox, 15, 10, "text 43"},
        {"checkbox: font rows follow", K::button_on_off, checkbox, 16, 10, "choice 9"},
        {"display as radio", K::button_on_off, radio, 13, kFieldWidth - 10, "choice 49"},
        {"radio mark_size", K::button_on_off, radio, 14, 10, "text 42"},
    };
    for (const Case& c : cases) {
        Z zone = zoneOf(c.kind);
        c.setup(zone);
        Fixture f({zone});
        // A copy taken after the editor has opened, so the flags are compared with the state just
        // before the press.
        const Z before = f.zone();
        const bool taken = f.pressRow(c.row, c.dx);
        EXPECT_EQ(outcome(f, before), c.expected) << c.what;
        // For "nothing" the taken result is left unchecked, since a row may take a press and still
        // change nothing, as a mixed x does.
        if (std::string(c.expected) != "nothing") {
            EXPECT_TRUE(taken) << c.what;
        }
    }
}

TEST(InspectorGeometryRows, ClearingTheLastAnchorTakesTheLimitRowsAway) {
    Z zone = zoneOf(K::label);
    // A percentage anchor on the bottom side, so the limit rows are shown not to depend on the
    // left side or on the window kind.
    zone.anchor_b.kind = KivaUiAnchorKind::pct;
    Fixture f({zone});
    ASSERT_TRUE(f.pressRow(13));
    EXPECT_TRUE(f.zone().keep_aspect);
    // Back to a default anchor, which counts as none. The limit rows are decided anew on each
    // walk, so nothing else has to be refreshed.
    f.zone().anchor_b = {};
    // While the anchor was set, row 10 was zone_min. The same press now has to reach the label.
    f.pressRow(10);
    EXPECT_EQ(f.e.activeFieldId, 16);  // the label row is back under anchor_b
}

TEST(InspectorGeometryRows, PositionRowsBeginOnlyWhileTheSelectedZonesAgree) {
    struct Agreement {
        float first, second;
        int active;
        const char* text;
    };
    // The first pair is 0.004 apart and agrees, the second 0.02 apart and does not. -3.7 begins as
    // "-3" because the value is cut toward zero.
    const Agreement cases[] = {{10.004f, 10.f, 17, "10"}, {10.02f, 10.f, 0, ""}, {-3.7f, -3.7f, 17, "-3"}};
    for (const Agreement& c : cases) {
        Z second = zoneOf(K::label, c.second);
        second.system_name = "probe_other";
        Fixture f({zoneOf(K::label, c.first), second});
        f.selectBoth();
        // If only one zone counted as selected, the values would agree trivially and the mixed
        // case would prove nothing.
        ASSERT_EQ(validSelectedZoneIndices(f.e).size(), 2u);
        EXPECT_TRUE(f.pressRow(0)) << c.first;  // the press is taken either way
        EXPECT_EQ(f.e.activeFieldId, c.active) << c.first;
        if (c.active != 0) {
            EXPECT_EQ(f.e.fieldEditor.text, c.text) << c.first;
        }
    }
}

TEST(InspectorGeometryRows, KeepAspectFlipsEverySelectedZoneOnlyWhenTheyAgree) {
    Z first = zoneOf(K::label), second = zoneOf(K::label);
    first.anchor_l.kind = second.anchor_l.kind = KivaUiAnchorKind::win;
    second.system_name = "probe_other";
    for (const bool disagree : {false, true}) {
        second.keep_aspect = disagree;
        Fixture f({first, second});
        f.selectBoth();
        ASSERT_TRUE(f.pressRow(13));
        const auto& zones = f.e.workingWindow.zones;
        // When both start off, one press turns both on. When the second starts on, the press is
        // taken but leaves the first off and the second on, so the second is expected on either
        // way.
        EXPECT_EQ(zones[0].keep_aspect, !disagree) << disagree;
        EXPECT_EQ(zones[1].keep_aspect, true) << disagree;
    }
}

TEST(InspectorGeometryRows, FontSizePresets) {
    // 17 is tied between 16 and 18 and takes the lower. The last pair marks the far limit: 1030 is
    // 998 away from 32 and still snaps to it, 1031 is 999 away and falls back to 14. A negative
    // size gives 14 too, while 0 goes to the smallest nearby preset, 10.
    const std::pair<int, int> cases[] = {{17, 16}, {0, 10},  {40, 32},   {-3, 14},
                                         {14, 14}, {19, 18}, {1030, 32}, {1031, 14}};
    for (const auto& [size, preset] : cases) EXPECT_EQ(nearestFontSizePreset(size), preset) << size;
}

}  // namespace

// The zone inspector's walk on editors made here: which rows are drawn and
// which may take a press at the inspector's edges, the families' presses,
// agreement across a multi-selection, the commit before a row acts, the row
// predicates by kind and the display texts and rectangles of the rows.
#include "tools/ui_editor/inspector/zone_row_walk.hpp"

#include "base/localisation.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "platform/input_event.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

using K = KivaUiZoneKind;

// Reaches from x 8 to 1208 and from y 48 to 848, so the view below lies wholly inside it. The
// press at y 880 in a later test falls under its bottom edge.
const sf::FloatRect kDialog{8.f, 48.f, 1200.f, 800.f};
// Spans x 300 to 600 and y 100 to 400. The edge cases below are picked against these two y values,
// so moving the view means working out their numbers again.
const sf::FloatRect kView{300.f, 100.f, 300.f, 300.f};  // content bottom 400

// Fields not set here keep their defaults, and tests lean on them: archived starts off, while
// label_without_graphic starts on.
KivaUiZoneDefinition makeZone(const std::string& name, K kind, float x = 10.f) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.kind = kind;
    z.x = x;
    return z;
}

// The list needs at least one zone, because index 0 is selected at once. Tests must read and
// change e.workingWindow, since the local w is gone when this returns.
KivaUiWindowSettingsEditor editorOn(std::vector<KivaUiZoneDefinition> zones) {
    KivaUiWindowSettingsEditor e;
    KivaUiWindowDefinition w;
    w.system_name = "bag";
    w.zones = std::move(zones);
    openWindowSettingsEditor(e, w, false, false);
    selectSingleZone(e, 0);
    return e;
}

// Needs two zones. selectSingleZone runs first so that zone 0 is the primary one that pressWalk
// builds on; the list is then widened by hand, which leaves selectedZone where it was.
void selectBoth(KivaUiWindowSettingsEditor& e) {
    selectSingleZone(e, 0);
    e.selectedZones = {0, 1};
}

// A press walk over the primary zone with its first row at `y`.
KivaInspectorWalk pressWalk(KivaUiWindowSettingsEditor& e, float y, sf::Vector2f pointer) {
    // selectedZone must be a valid index here. The walk acts on e itself, so tests read the
    // outcome from e, and e has to outlive the walk.
    KivaInspectorWalk w(e, e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)]);
    w.mode = KivaInspectorMode::Press;
    w.view = kView;
    w.contentBottom = kView.top + kView.height;
    w.labelX = kView.left;
    // Fields run from x 400 to 592, inside the view's right edge at 600. Pointer positions such as
    // 410 and 430 in the tests are counted from this start.
    w.fieldX = kView.left + 100.f;
    w.fieldWidth = 192.f;
    w.y = y;
    w.pointer = w.mouse = pointer;
    w.dialog = kDialog;
    return w;
}

// A row is 22 high, and touching an edge counts as drawn. At y 77 its bottom is 99, above the
// view's top of 100, so it is left out; at 78 the bottom is exactly 100 and it is drawn. A row
// starting at 400 still touches the lower edge, one at 400.5 does not.
TEST(InspectorWalk, RowsAreDrawnFromTheirBottomAtTheTopToTheirTopAtTheBottom) {
    auto e = editorOn({makeZone("a", K::button)});
    struct Case {
        float y;
        bool drawn;
    } cases[] = {{77.f, false}, {78.f, true}, {250.f, true}, {400.f, true}, {400.5f, false}};
    for (const Case& c : cases) {
        KivaInspectorWalk w = pressWalk(e, c.y, {});
        EXPECT_EQ(inspectorRowDrawn(w), c.drawn) << c.y;
    }
}

// The families differ in how they treat a row cut by an edge. Whole and TwoField want the bottom
// within the view: 378 + 22 = 400 passes, 379 gives 401 and fails. Drawn accepts a cut row, so 389
// passes. At the top, TwoField takes a row whose bottom just touches 100 (y 78), whereas Tabs
// needs it to reach past 100 (y 79).
TEST(InspectorWalk, EachHitFamilyTestsItsOwnEdges) {
    auto e = editorOn({makeZone("a", K::button)});
    struct Case {
        KivaInspectorHit hit;
        float y;
        bool takes;
    } cases[] = {
        {KivaInspectorHit::Whole, 378.f, true},     {KivaInspectorHit::Whole, 379.f, false},  // half under the bottom
        {KivaInspectorHit::Whole, 60.f, true},  // the top is bounded by the inspector rectangle
        {KivaInspectorHit::Drawn, 389.f, true},     {KivaInspectorHit::Drawn, 77.f, false},
        {KivaInspectorHit::TwoField, 78.f, true},   {KivaInspectorHit::TwoField, 77.f, false},
        {KivaInspectorHit::TwoField, 379.f, false}, {KivaInspectorHit::Tabs, 78.f, false},
        {KivaInspectorHit::Tabs, 79.f, true},       {KivaInspectorHit::Tabs, 378.f, true},
    };
    for (const Case& c : cases) {
        // The pointer sits 5 below the row's top and so is always inside the row's rectangle. What
        // decides each case is therefore the row's place against the view and not a missed press.
        KivaInspectorWalk w = pressWalk(e, c.y, {450.f, c.y + 5.f});
        const bool took = inspectorPressIn(w, {300.f, c.y, 300.f, 22.f}, c.hit);
        EXPECT_EQ(took, c.takes) << static_cast<int>(c.hit) << " at " << c.y;
        // The flag has to match the returned value, because later rows of the same walk rely on
        // taken to know that the press is spent.
        EXPECT_EQ(w.taken, c.takes);
    }
}

// The calls together move y on by seven rows of 26, from 108 to 290. If a row that acts, or one
// that is passed over, moved on by another amount, the rows after it would be drawn in one place
// and pressed in another.
TEST(InspectorWalk, EveryRowMovesOnBy26WhetherItActsOrNot) {
    auto e = editorOn({makeZone("a", K::button)});
    KivaInspectorWalk w = pressWalk(e, 108.f, {410.f, 112.f});
    inspectorTextRow(w, "ui.editor.zones.field.system_name", "system_name", "a", 14);
    EXPECT_TRUE(w.taken);
    // The last argument of a text row is the id of the field that a press starts to edit. Id 14
    // stands for system_name, as the commit test further down shows.
    EXPECT_EQ(e.activeFieldId, 14);
    inspectorToggleRowAll(w, "ui.editor.zones.field.archived", "archived", &KivaUiZoneDefinition::archived);
    inspectorFontRows(w, "ui.editor.zones.field.font", "font", nullptr, 9, 10, 3, 11);
    // Adds nothing to the sum: a number box is placed by the rectangle it is given and leaves w.y
    // alone, so several can share a row.
    inspectorNumberBox(w, {410.f, w.y, 44.f, 22.f}, 78, 450, true);
    inspectorSkipRows(w, 2);
    EXPECT_FLOAT_EQ(w.y, 108.f + 26.f * 7.f);
    EXPECT_FALSE(e.workingWindow.zones[0].archived);  // the walk took the first press only
}

// The row covers 390 to 412 and the view ends at 400. The pointer at 395 is inside both, so the
// refusal comes from the row not fitting whole, the rule traced for the Whole family above.
TEST(InspectorWalk, ARowHalfUnderTheBottomEdgeIgnoresPresses) {
    auto e = editorOn({makeZone("a", K::button)});
    KivaInspectorWalk w = pressWalk(e, 390.f, {410.f, 395.f});
    inspectorTextRow(w, "ui.editor.zones.field.system_name", "system_name", "a", 14);
    EXPECT_FALSE(w.taken);
    EXPECT_EQ(e.activeFieldId, 0);
}

// Zone 0 has x = 10. A second x of 10.0099 still counts as equal and 10.02 does not, so the
// tolerance lies between those differences; 9.98 checks that it works in both directions. Field 17
// is x, the one value in which the two zones differ.
TEST(InspectorWalk, GeometryRowsEditOnlyWhileTheSelectedZonesAgree) {
    struct Case {
        float second;
        bool agree;
    } cases[] = {{10.004f, true}, {10.0099f, true}, {10.02f, false}, {9.98f, false}};
    for (const Case& c : cases) {
        auto e = editorOn({makeZone("a", K::button, 10.f), makeZone("b", K::button, c.second)});
        selectBoth(e);
        EXPECT_EQ(selectedZonesShareFloat(e, 17), c.agree) << c.second;
        KivaInspectorWalk w = pressWalk(e, 108.f, {410.f, 112.f});
        inspectorTextRowPlain(w, "x", "10", 17);
        EXPECT_TRUE(w.taken);  // consumed either way
        // When the zones disagree the press is spent but no edit begins, since a typed value would
        // otherwise overwrite two different positions.
        EXPECT_EQ(e.activeFieldId, c.agree ? 17 : 0) << c.second;
    }
}

// With both zones off, the press turns both on. With zone 0 off and zone 1 on they disagree, and
// the press is taken but changes neither.
TEST(InspectorWalk, AnOnOffRowOverTheSelectionFlipsAllOnlyWhenTheyAgree) {
    for (const bool secondArchived : {false, true}) {
        auto e = editorOn({makeZone("a", K::button), makeZone("b", K::button), makeZone("c", K::button)});
        e.workingWindow.zones[1].archived = secondArchived;
        selectBoth(e);
        // The pointer is 60 right of the field's start, which the next line moves to 350. The two
        // have to be changed together or the press misses the box.
        KivaInspectorWalk w = pressWalk(e, 108.f, {350.f + 60.f, 112.f});
        w.fieldX = 350.f;
        inspectorToggleRowAll(w, "ui.editor.zones.field.archived", "archived", &KivaUiZoneDefinition::archived);
        EXPECT_TRUE(w.taken);
        const bool agreed = !secondArchived;
        EXPECT_EQ(e.workingWindow.zones[0].archived, agreed);
        // True in both rounds, for different reasons: in the first the zone was flipped from off
        // to on, in the second it was on already and was left alone.
        EXPECT_EQ(e.workingWindow.zones[1].archived, agreed || secondArchived);
        EXPECT_FALSE(e.workingWindow.zones[2].archived);  // not selected
    }
}

// Indices outside the zone list are skipped. In {0, 7, -2} just zone 0 remains and agrees with
// itself, while {5} leaves nothing to compare and gives false, so a row cannot act on an empty
// selection.
TEST(InspectorWalk, SelectionAgreementIgnoresStaleEntriesAndNeedsASelection) {
    auto e = editorOn({makeZone("a", K::button), makeZone("b", K::label)});
    e.workingWindow.zones[1].archived = true;
    e.selectedZones = {0, 7, -2};
    EXPECT_TRUE(selectedZonesShareBool(e, &KivaUiZoneDefinition::archived));
    e.selectedZones = {0, 1};
    EXPECT_FALSE(selectedZonesShareBool(e, &KivaUiZoneDefinition::archived));
    // Neither zone has interactive changed, so both hold the default and agree. It shows that the
    // answer depends on the member asked about and not on the pair of zones.
    EXPECT_TRUE(selectedZonesShareBool(e, &KivaUiZoneDefinition::interactive));
    e.selectedZones = {5};
    EXPECT_FALSE(selectedZonesShareBool(e, &KivaUiZoneDefinition::interactive));
}

// The typed text lives in fieldEditor until it is committed. The toggle row has to commit it
// before flipping its own flag, or the new name would be lost or land after the change; the test
// checks that both results are in the zone and that no field is left active.
TEST(InspectorWalk, AnActingRowFirstCommitsThePendingField) {
    auto e = editorOn({makeZone("a", K::button)});
    // Must succeed, because the text set on the next line belongs to this open edit. Without one
    // there would be nothing for the row to commit.
    ASSERT_TRUE(beginTextFieldEdit(e, 14, {400.f, 108.f, 192.f, 22.f}, {410.f, 112.f}, nullptr, 0, {1600, 900}));
    setTextFieldText(e.fieldEditor, "renamed");
    KivaInspectorWalk w = pressWalk(e, 108.f, {420.f, 120.f});
    w.fieldX = 400.f;
    inspectorToggleRowAll(w, "ui.editor.zones.field.archived", "archived", &KivaUiZoneDefinition::archived);
    EXPECT_EQ(e.activeFieldId, 0);
    EXPECT_EQ(e.workingWindow.zones[0].system_name, "renamed");
    EXPECT_TRUE(e.workingWindow.zones[0].archived);
}

// The pointer is at x 582, 10 inside the field's right end at 592, where the button lies over the
// text box. The button has to be tested before the box, or the same press would start editing
// field 15.
TEST(InspectorWalk, TheTranslationButtonOpensTheDialogWithoutAnEdit) {
    auto e = editorOn({makeZone("a", K::button)});
    KivaInspectorWalk w = pressWalk(e, 108.f, {400.f + 192.f - 10.f, 112.f});
    w.fieldX = 400.f;
    inspectorTextRow(w, "ui.editor.zones.field.display_name", "display_name", "", 15);
    EXPECT_TRUE(e.translationOpen);
    EXPECT_EQ(e.translationField, 2);
    EXPECT_EQ(e.activeFieldId, 0);
}

// On both button kinds x 410 hits the mark and x 430 the text box to its right. A label has no
// mark, so its box begins at the field's start and the same 410 starts editing field 16.
TEST(InspectorWalk, TheLabelRowOfButtonsHasItsMarkBeforeANarrowerBox) {
    struct Case {
        K kind;
        float pointerX;
        int field;
        bool markFlipped;
    } cases[] = {
        {K::button, 410.f, 0, true},
        {K::button, 430.f, 16, false},
        {K::button_on_off, 410.f, 0, true},
        {K::label, 410.f, 16, false},
    };
    for (const Case& c : cases) {
        auto e = editorOn({makeZone("a", c.kind)});
        e.workingWindow.zones[0].entity_id.clear();
        KivaInspectorWalk w = pressWalk(e, 108.f, {c.pointerX, 112.f});
        w.fieldX = 400.f;
        inspectorTextRow(w, "ui.editor.zones.field.label", "label", "", 16);
        EXPECT_EQ(e.activeFieldId, c.field) << static_cast<int>(c.kind);
        // label_without_graphic is on by default, so a press on the mark turns it off. The
        // negation therefore reads as "was flipped"; a changed default would turn the meaning of
        // this line around.
        EXPECT_EQ(!e.workingWindow.zones[0].label_without_graphic, c.markFlipped) << static_cast<int>(c.kind);
    }
}

// The zones differ in kind, so the caller passes false for agreement: the press is taken, yet no
// picker opens. With zone 0 alone selected the same press opens it.
TEST(InspectorWalk, PickerRowsOpenOnlyWhileTheSelectionAgrees) {
    auto e = editorOn({makeZone("a", K::button), makeZone("b", K::label)});
    selectBoth(e);
    KivaInspectorWalk w = pressWalk(e, 108.f, {410.f, 112.f});
    w.fieldX = 400.f;
    inspectorPickerRow(w, "ui.editor.zones.field.kind", "kind", "button", 3, selectedZonesShareKind(e));
    EXPECT_TRUE(w.taken);
    EXPECT_FALSE(e.refPickerOpen);
    selectSingleZone(e, 0);
    // A fresh walk is needed, since the first one has already taken its press and moved on past
    // the row.
    KivaInspectorWalk again = pressWalk(e, 108.f, {410.f, 112.f});
    again.fieldX = 400.f;
    inspectorPickerRow(again, "ui.editor.zones.field.kind", "kind", "button", 3, selectedZonesShareKind(e));
    EXPECT_TRUE(e.refPickerOpen);
    // The 3 is the number handed to the row, which passes it on as the type of the picker.
    EXPECT_EQ(e.refPickerType, 3);
}

// One press per walk. With a null style the rows write to the zone's own text fields; with a style
// such as team_leader they write there and leave the zone's own alone, which the two underline
// checks tell apart.
TEST(InspectorWalk, FontRowsPressTheirDropDownsStyleBoxesAndSwatch) {
    auto e = editorOn({makeZone("a", K::button)});
    // A reference into the zones vector. It stays valid because nothing here adds or removes a
    // zone.
    KivaUiZoneDefinition& z = e.workingWindow.zones[0];
    // Row two: size drop-down at 400, style boxes at 460, 486, 512, swatch at 538.
    const float row2 = 108.f + 26.f + 5.f;
    // The second row starts at 134, so row2 = 139 lies inside it. The boxes are 22 wide and 26
    // apart: x 470 falls in the one from 460 to 482, and 520 further down in the one from 512 to
    // 534.
    KivaInspectorWalk bold = pressWalk(e, 108.f, {470.f, row2});
    bold.fieldX = 400.f;
    inspectorFontRows(bold, "ui.editor.zones.field.font", "font", nullptr, 9, 10, 3, 11);
    EXPECT_TRUE(z.text_bold);
    KivaInspectorWalk underline = pressWalk(e, 108.f, {520.f, row2});
    underline.fieldX = 400.f;
    inspectorFontRows(underline, "ui.editor.zones.field.font", "font", &z.team_leader, 23, 29, 20, 11);
    EXPECT_TRUE(z.team_leader.underline);
    EXPECT_FALSE(z.text_underline);
    KivaInspectorWalk swatch = pressWalk(e, 108.f, {545.f, row2});
    swatch.fieldX = 400.f;
    inspectorFontRows(swatch, "ui.editor.zones.field.font", "font", nullptr, 9, 10, 3, 11);
    EXPECT_TRUE(e.colorPickerOpen);
    // The seventh argument of inspectorFontRows comes out here as the colour target. It tells the
    // colour picker which colour to change, so each caller passes its own number: 3 here and 20
    // for the team leader.
    EXPECT_EQ(e.colorTargetType, 3);
}

// Although the style argument is null, stateStyle takes precedence over the zone's own text
// fields. The pointer at x 495 is in the box from 486 to 508, which is italic, and the mark must
// land in the off state alone.
TEST(InspectorWalk, AStateStyleTakesTheFontRowsOfATwoStateZone) {
    auto e = editorOn({makeZone("a", K::button_on_off)});
    KivaUiZoneDefinition& z = e.workingWindow.zones[0];
    KivaInspectorWalk w = pressWalk(e, 108.f, {495.f, 108.f + 26.f + 5.f});
    w.fieldX = 400.f;
    w.stateStyle = &z.off.style;
    inspectorFontRows(w, "ui.editor.zones.field.font", "font", nullptr, 9, 10, 3, 11);
    EXPECT_TRUE(z.off.style.text_italic);
    EXPECT_FALSE(z.on.style.text_italic);
    EXPECT_FALSE(z.text_italic);
}

// The box at 200 lies inside the view. Enabled, it starts editing field 78; disabled, it still
// takes the press but opens nothing. The box at 390 ends at 412, under the view's bottom, and lets
// the press go although the pointer at 395 is on it.
TEST(InspectorWalk, NumberBoxesTakePressesInsideTheViewAndEditWhenEnabled) {
    struct Case {
        float top;
        bool enabled;
        bool taken;
        int field;
    } cases[] = {{200.f, true, true, 78}, {200.f, false, true, 0}, {390.f, true, false, 0}};
    for (const Case& c : cases) {
        auto e = editorOn({makeZone("a", K::button)});
        e.workingWindow.zones[0].clicks.push_back({});
        KivaInspectorWalk w = pressWalk(e, 108.f, {420.f, c.top + 5.f});
        inspectorNumberBox(w, {400.f, c.top, 44.f, 22.f}, 78, 450, c.enabled);
        EXPECT_EQ(w.taken, c.taken) << c.top;
        EXPECT_EQ(e.activeFieldId, c.field) << c.top;
        EXPECT_FLOAT_EQ(w.y, 108.f);
    }
}

// The inspector's rectangle ends at 890 and the press at 880 is inside it but on no row. The
// handler still returns true, so the press does not go on to whatever else would handle it.
TEST(InspectorWalk, APressNoRowTakesIsConsumed) {
    auto e = editorOn({makeZone("a", K::button)});
    KivaInputEvent press;
    press.kind = KivaInputKind::MouseButtonPressed;
    press.button = 0;
    // A copy and not a reference, so that it keeps the name as it was before the press.
    const KivaUiWindowDefinition before = e.workingWindow;
    EXPECT_TRUE(handleZoneInspectorClick(e, press, {500.f, 880.f}, {300.f, 100.f, 300.f, 790.f}, kDialog, nullptr));
    EXPECT_EQ(e.workingWindow.zones[0].system_name, before.zones[0].system_name);
    EXPECT_EQ(e.activeFieldId, 0);
}

// The left and top edges belong to the rectangle, the right and bottom ones do not: it covers x
// 400 up to 422 and y 108 up to 130, so (421.9, 129.9) shows the hint and x 422 or y 130 does not.
TEST(InspectorWalk, ASmallControlsHintCoversItsRectangleAndReplacesAnEarlierOne) {
    auto e = editorOn({makeZone("a", K::button)});
    struct Case {
        sf::Vector2f pointer;
        bool shown;
    } cases[] = {{{400.f, 108.f}, true}, {{421.9f, 129.9f}, true}, {{422.f, 110.f}, false}, {{410.f, 130.f}, false}};
    for (const Case& c : cases) {
        // Set anew for each case. Outside the rectangle the earlier text must survive, since a
        // later control may not wipe the hint of the one under the pointer.
        e.hoverHintText = "earlier";
        KivaInspectorWalk w = pressWalk(e, 108.f, c.pointer);
        registerInspectorTextHint(w, {400.f, 108.f, 22.f, 22.f}, "ui.editor.zones.hint.label_without_graphic",
                                  "mark hint");
        EXPECT_EQ(e.hoverHintText,
                  c.shown ? tr("ui.editor.zones.hint.label_without_graphic", "mark hint") : std::string("earlier"))
            << c.pointer.x << "," << c.pointer.y;
        if (c.shown) {
            EXPECT_EQ(e.hoverHintPos, c.pointer);
        }
    }
}

// Such a value can be held by the enum without being one of its named kinds, so the lookups must
// not use it as an index unchecked. The fallback is a row set with the single background bit.
TEST(InspectorPredicates, KindsOutsideTheKnownRangeHaveOnlyTheBackgroundRow) {
    for (const int raw : {-1, 51, 1000}) {
        const K k = static_cast<K>(raw);
        EXPECT_TRUE(zoneKindShows(k, KivaInspectorRow::bgColor)) << raw;
        EXPECT_EQ(inspectorKindRows(k).rows.bits, static_cast<std::uint32_t>(KivaInspectorRow::bgColor))
            << "no other kind row, " << raw;
        KivaUiZoneDefinition z = makeZone("odd", k);
        // The key that brings up the team leader rows on a text_area. Setting it here shows that
        // the odd kind and not a missing key keeps them hidden.
        z.entity_id = "Team.Members";
        EXPECT_TRUE(zoneTextIsStatic(z));
        EXPECT_FALSE(zoneShowsTeamLeaderRows(z));
        EXPECT_FALSE(isToggleWithMark(z));
    }
}

// A bound key makes the text of text_line and text_area dynamic, while the other kinds listed stay
// static with one. The team leader rows need a text_area whose key is exactly Team.Members; a
// longer key does not count. Manual input needs an entity_value that has a key, is editable and is
// in mode 0. The mark needs display 1.
TEST(InspectorPredicates, ZoneConditionsFollowTheBoundKeyAndSwitches) {
    struct Case {
        K kind;
        std::string key;
        bool editable;
        int mode;
        int display;
        bool staticText, teamLeader, manualInput, mark;
    } cases[] = {
        {K::text_line, "", false, 0, 0, true, false, false, false},
        {K::text_line, "Player.Name", false, 0, 0, false, false, false, false},
        {K::label, "Player.Name", false, 0, 0, true, false, false, false},  // no entity_id row
        {K::button_on_off, "Some.Key", false, 0, 1, true, false, false, true},
        {K::button_on_off, "", false, 0, 0, true, false, false, false},
        {K::entity_value, "Some.Key", true, 0, 0, true, false, true, false},
        {K::entity_value, "Some.Key", true, 1, 0, true, false, false, false},
        {K::entity_value, "", true, 0, 0, true, false, false, false},
        {K::text_area, "Team.Members", false, 0, 0, false, true, false, false},
        {K::text_area, "Team.Members.Count", false, 0, 0, false, false, false, false},
        {K::text_line, "Team.Members", false, 0, 0, false, false, false, false},
    };
    for (const Case& c : cases) {
        KivaUiZoneDefinition z = makeZone("z", c.kind);
        z.entity_id = c.key;
        z.editable = c.editable;
        z.entity_value_edit_mode = c.mode;
        z.button_on_off_display = c.display;
        const std::string what = std::to_string(static_cast<int>(c.kind)) + " " + c.key;
        EXPECT_EQ(zoneTextIsStatic(z), c.staticText) << what;
        EXPECT_EQ(zoneShowsTeamLeaderRows(z), c.teamLeader) << what;
        EXPECT_EQ(zoneShowsManualInputRows(z), c.manualInput) << what;
        EXPECT_EQ(isToggleWithMark(z), c.mark) << what;
    }
}

// Values out of range still give a usable text. Tab styles, tab sides, sprite kinds and mouse
// buttons fall back to a fixed entry, so button 9 reads "left". Slots are clamped: tattoo 5
// becomes 2, equipment -1 becomes 0 and 12 becomes 8. Rounding goes to the nearest whole number,
// gives "0" without a minus sign for -0.4 and also "0" for NaN.
TEST(InspectorTexts, SingleValuesShowTheirFixedTexts) {
    struct Case {
        std::string shown, expected;
    } cases[] = {
        {tabStyleLabel(5), "Трапеции"},
        {tabStyleLabel(0), "Кнопки"},
        {tabStyleLabel(-7), "Кнопки"},
        {tabSideLabel(2), "Слева"},
        {tabSideLabel(9), "Сверху"},
        {spriteKindLabel(0), "big / preview (0,0)"},
        {spriteKindLabel(2), "ground (на земле)"},
        {spriteKindLabel(7), "inventory (средняя)"},
        {wearSlotLabel(K::tattoo_slot, 5), "2 — tattoo 2"},
        {wearSlotLabel(K::tattoo_slot, 1), "1 — tattoo 1"},
        {wearSlotLabel(K::equip_slot, -1), "0 LEG — поножи"},
        {wearSlotLabel(K::equip_slot, 12), "8 AMULET — амулет"},
        {wearSlotLabel(K::equip_slot, 3), "3 SHIELD — щит"},
        {mouseButtonName(1), "dbl"},
        {mouseButtonName(3), "mid"},
        {mouseButtonName(9), "left"},
        {roundedIntText(-3.7f), "-4"},
        {roundedIntText(3.6f), "4"},
        {roundedIntText(-0.4f), "0"},
        {roundedIntText(80.f), "80"},
        {roundedIntText(std::numeric_limits<float>::quiet_NaN()), "0"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.shown, c.expected);
}

// Language 0 is Russian and 1 English. An empty text falls back to the other language, and with
// both empty the result is empty. The carriage return before a line break is cut off too, so text
// with Windows line ends gives the same preview.
TEST(InspectorTexts, AHintPreviewIsTheFirstLineOfTheBestLanguage) {
    KivaLocalizedText text;
    text.ru = "первая\nвторая";
    EXPECT_EQ(hintPreviewText(text, 1), "первая");  // no English: the other language
    text.en = "first line\r\nsecond";
    EXPECT_EQ(hintPreviewText(text, 1), "first line");
    EXPECT_EQ(hintPreviewText(text, 0), "первая");
    EXPECT_EQ(hintPreviewText(KivaLocalizedText{}, 0), "");
}

TEST(InspectorRects, SmallButtonsFourButtonsAndTheStepperRow) {
    // Small buttons start 60 right of x and are 26 apart: 100 + 60 + 2 * 26 = 212. The fourth
    // continues the series at 238. These are the offsets of the style boxes and swatch in the font
    // rows.
    EXPECT_EQ(smallButtonRect(100.f, 50.f, 2), sf::FloatRect(212.f, 50.f, 22.f, 22.f));
    EXPECT_EQ(fourthSmallButtonRect(100.f, 50.f), sf::FloatRect(238.f, 50.f, 22.f, 22.f));
    // Three gaps of 4 leave (100 - 12) / 4 = 22 for each button, which is raised to 28. The last
    // then starts at 3 * 32 = 96 and ends at 124, past the given width. At width 212 each gets
    // (212 - 12) / 4 = 50.
    const auto narrow = layoutFourButtons(0.f, 5.f, 100.f);
    EXPECT_EQ(narrow[3], sf::FloatRect(96.f, 5.f, 28.f, 22.f));  // never below 28
    const auto wide = layoutFourButtons(10.f, 5.f, 212.f);
    EXPECT_EQ(wide[1], sf::FloatRect(64.f, 5.f, 50.f, 22.f));
    // Laid out from the right edge at 400 leftwards: box B is 44 wide, then come a gap of 2, a
    // caption of 12, a gap of 8, box A and its caption in the same way, and a gap of 6. The lead
    // gets what is left, 270 - 100 = 170.
    const KivaStepperRow s = layoutStepperRow(100.f, 7.f, 300.f);
    EXPECT_EQ(s.boxB, sf::FloatRect(356.f, 7.f, 44.f, 22.f));
    EXPECT_EQ(s.captionB, sf::FloatRect(342.f, 7.f, 12.f, 22.f));
    EXPECT_EQ(s.boxA, sf::FloatRect(290.f, 7.f, 44.f, 22.f));
    EXPECT_EQ(s.captionA, sf::FloatRect(276.f, 7.f, 12.f, 22.f));
    EXPECT_EQ(s.lead, sf::FloatRect(100.f, 7.f, 170.f, 22.f));
    // At width 60 the boxes and captions alone need more than there is, so the lead's width would
    // come out negative. It is held at 36 instead.
    EXPECT_FLOAT_EQ(layoutStepperRow(100.f, 0.f, 60.f).lead.width, 36.f);
}

}  // namespace

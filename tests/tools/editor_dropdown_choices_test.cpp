// The window settings editor's drop-down lists: every type preselects the
// stored value and writes it back unchanged, and the rules a choice follows.
#include "tools/ui_editor/definition_equality.hpp"
#include "tools/ui_editor/inspector/editor_dropdown_choices.hpp"
#include "tools/ui_editor/inspector/picker_results.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Checks the drop-down lists of the window settings editor by calling its functions directly on an
// editor state, with no window drawn. Each test builds a Fixture holding a small profile and an
// editor opened on its "probe" window, and addresses a list by its type number. applyReferencePick
// writes a row into the working window, and editorEnumChoiceState reads back the row count and
// preselected row. The round trip also opens the list and finishes a selection, while the later
// tests pin the rules of single types, mostly by fixed row numbers, so reordering a list's rows
// can break them.
KivaUiZoneDefinition zoneNamed(const std::string& name, KivaUiZoneKind kind, float y) {
    KivaUiZoneDefinition z;
    z.system_name = name;
    z.kind = kind;
    z.x = 10;
    z.y = y;
    z.w = 80;
    z.h = 20;
    return z;
}

// The editor keeps a pointer to the fixture's own profile vector. Pass a Fixture by reference: the
// editor in a copy would still point at the original's profile. Zone 0 is selected from the start,
// so zone types work without further setup.
struct Fixture {
    std::vector<KivaUiWindowDefinition> profile;
    KivaUiWindowSettingsEditor e;

    explicit Fixture(KivaUiZoneKind kind = KivaUiZoneKind::label) {
        KivaUiWindowDefinition follow;
        follow.system_name = "side_panel";
        follow.interface_default = true;
        profile.push_back(follow);
        KivaUiWindowDefinition w;
        w.system_name = "probe";
        w.width = 300;
        w.height = 200;
        KivaUiZoneDefinition edit = zoneNamed("probe_edit", kind, 10);
        edit.editable = true;
        edit.entity_id = "PlayerStats.Hp";
        w.zones = {edit, zoneNamed("probe_toggle", KivaUiZoneKind::button_on_off, 40),
                   zoneNamed("probe_other", KivaUiZoneKind::label, 70)};
        profile.push_back(w);
        openWindowSettingsEditor(e, w, false, false);
        e.profileWindows = &profile;
        e.popupBottomLimit = 2000;
        selectSingleZone(e, 0);
    }
};

// The list opened on a field shows the stored value; choosing that row
// leaves the window as it was.
void expectRoundTrip(Fixture& f, int type, const std::string& what) {
    int count = 0, index = 0;
    ASSERT_TRUE(editorEnumChoiceState(f.e, type, count, index)) << what;
    // With one row, count - 1 would be row 0, and a list that always preselects its first row
    // would pass unnoticed.
    ASSERT_GT(count, 1) << what;
    // Put a value of the list other than the first into the field.
    applyReferencePick(f.e, type, count - 1);
    const KivaUiWindowDefinition stored = f.e.workingWindow;
    // The row is read again after the pick instead of being assumed to be count - 1; -1 is no
    // valid row, so a value left unset shows up.
    int stepped = -1;
    ASSERT_TRUE(editorEnumChoiceState(f.e, type, count, stepped)) << what;
    editorEnumChoices(f.e, type, {100, 100, 200, 22});
    ASSERT_TRUE(f.e.dropdown.open) << what;
    EXPECT_EQ(f.e.dropdownOpenType, type) << what;
    EXPECT_EQ(f.e.dropdown.selected, stepped) << what;
    finishPickerSelection(f.e, f.e.dropdown.selected);
    EXPECT_FALSE(f.e.dropdown.open);
    EXPECT_EQ(f.e.dropdownOpenType, 0);
    EXPECT_EQ(f.e.dropdownFocusType, type) << what;
    EXPECT_TRUE(windowDefEquals(f.e.workingWindow, stored)) << what;
}

TEST(EditorDropdownChoices, EveryTypeWritesBackThePreselectedValue) {
    struct Case {
        int type;
        KivaUiZoneKind kind;
    };
    std::vector<Case> cases;
    // Type 5 has no choice state at all, and 51 and 52 need the hint dialog open, so they get
    // their own loop below. That leaves 69 of the 72 types here.
    for (int type = 1; type <= 72; ++type) {
        if (type == 5 || type == 51 || type == 52) continue;
        cases.push_back({type, KivaUiZoneKind::label});
    }
    // The two-state and the enum zones keep their text look per state.
    for (int type : {9, 10, 11}) {
        cases.push_back({type, KivaUiZoneKind::button_on_off});
        cases.push_back({type, KivaUiZoneKind::button_enum});
    }
    cases.push_back({12, KivaUiZoneKind::tattoo_slot});
    for (const Case& c : cases) {
        // A new fixture for each case keeps one type's pick from changing what the next type
        // starts with.
        Fixture f(c.kind);
        if (c.kind == KivaUiZoneKind::button_enum) f.e.workingWindow.zones[0].enum_states.resize(2);
        // A failed ASSERT leaves only expectRoundTrip, so the remaining cases still run; the text
        // names the type and kind that failed.
        expectRoundTrip(f, c.type, "type " + std::to_string(c.type) + " kind " + zoneKindName(c.kind));
    }
    // The hint dialog's font rows while it is open.
    for (int type : {51, 52}) {
        Fixture f;
        f.e.hintDialogOpen = true;
        expectRoundTrip(f, type, "type " + std::to_string(type));
    }
}

TEST(EditorDropdownChoices, ZoneTypesNeedASelectedZoneAndWindowTypesDoNot) {
    Fixture f;
    // Undoes the fixture's selection: type 10 belongs to a zone and must now refuse, while type 1
    // belongs to the window and still answers.
    resetZoneSelection(f.e);
    int count = 0, index = 0;
    EXPECT_FALSE(editorEnumChoiceState(f.e, 10, count, index));
    editorEnumChoices(f.e, 10, {0, 0, 100, 22});
    EXPECT_FALSE(f.e.dropdown.open);
    EXPECT_EQ(f.e.dropdownOpenType, 0);
    EXPECT_TRUE(editorEnumChoiceState(f.e, 1, count, index));
    EXPECT_EQ(count, 26);
    // 0 is also the value of dropdownOpenType when no list is open, and 73 is one past the last
    // type.
    for (int bad : {0, 5, 73, -1}) EXPECT_FALSE(editorEnumChoiceState(f.e, bad, count, index)) << bad;
}

TEST(EditorDropdownChoices, WindowRulesOfTheChoices) {
    Fixture f;
    KivaUiWindowDefinition& w = f.e.workingWindow;
    w.resizable = true;
    w.modal = false;
    applyReferencePick(f.e, 1, 11);
    EXPECT_TRUE(w.modal);
    EXPECT_FALSE(w.resizable);
    // Set again by hand, because the pick of row 11 cleared it. Row 3 must then leave both flags
    // alone, modal staying true from the earlier pick.
    w.resizable = true;
    applyReferencePick(f.e, 1, 3);
    EXPECT_TRUE(w.resizable);
    EXPECT_TRUE(w.modal);
    // Row 2 accepts the stored 0 as it is, whereas row 0 replaces it with 1.
    w.max_copies = 0;
    applyReferencePick(f.e, 2, 2);
    EXPECT_EQ(w.max_copies, 0);
    applyReferencePick(f.e, 2, 0);
    EXPECT_EQ(w.max_copies, 1);
    int count = 0, index = 0;
    ASSERT_TRUE(editorEnumChoiceState(f.e, 2, count, index));
    EXPECT_EQ(index, 0);
    // Font sizes of 0 preselect 14, and 11 for the hint font.
    ASSERT_TRUE(editorEnumChoiceState(f.e, 10, count, index));
    f.e.workingWindow.zones[0].font_px = 0;
    ASSERT_TRUE(editorEnumChoiceState(f.e, 10, count, index));
    EXPECT_EQ(index, 4);
    // A size without a row of its own still preselects one: 17 gives row 6, two rows after the 14
    // that a size of 0 gives.
    f.e.workingWindow.zones[0].font_px = 17;
    ASSERT_TRUE(editorEnumChoiceState(f.e, 10, count, index));
    EXPECT_EQ(index, 6) << "16, the nearest preset";
    f.e.hintDialogOpen = true;
    f.e.hintWorking.font_px = 0;
    ASSERT_TRUE(editorEnumChoiceState(f.e, 52, count, index));
    EXPECT_EQ(index, 1);
}

TEST(EditorDropdownChoices, BandFollowSkipsArchivedWindowsAndItself) {
    Fixture f;
    f.profile[0].archived = true;
    // The stored name matches only the archived window, so the list shrinks to its "—" row and the
    // preselection falls back to row 0. Unlike the anchor lists, no row is kept for the lost name.
    f.e.workingWindow.band_follow = "side_panel";
    KivaEditorChoices c = buildBandFollowChoices(f.e);
    ASSERT_EQ(c.texts.size(), 1u);
    EXPECT_EQ(c.texts[0], "—");
    EXPECT_EQ(c.current, 0);
    f.profile[0].archived = false;
    // Gives the edited window the same flag as side_panel, so a missing flag can't be what keeps
    // it out of the list.
    f.profile[1].interface_default = true;
    c = buildBandFollowChoices(f.e);
    ASSERT_EQ(c.keys.size(), 2u) << "the edited window itself is not offered";
    EXPECT_EQ(c.keys[1], "side_panel");
    EXPECT_EQ(c.current, 1);
}

TEST(EditorDropdownChoices, AnchorReferencesSkipTheZoneItselfAndKeepLostZones) {
    Fixture f;
    KivaUiWindowDefinition& w = f.e.workingWindow;
    w.zones[0].anchor_l.kind = KivaUiAnchorKind::zone;
    w.zones[0].anchor_l.zone = "gone";
    KivaEditorChoices c;
    ASSERT_TRUE(buildAnchorChoices(f.e, 58, c));
    // none, window, fraction, the two other zones, the lost reference.
    ASSERT_EQ(c.texts.size(), 6u);
    EXPECT_EQ(c.current, 5);
    // rfind with position 0 tests for a prefix: the row of a lost zone starts with "? ".
    EXPECT_EQ(c.texts[5].rfind("? ", 0), 0u);
    // Two zones selected: choosing the second one anchors the first to it and
    // leaves the second as it was.
    f.e.selectedZones = {0, 2};
    f.e.selectedZone = 0;
    const KivaUiZoneAnchor before = w.zones[2].anchor_l;
    applyReferencePick(f.e, 58, 4);
    EXPECT_EQ(w.zones[0].anchor_l.kind, KivaUiAnchorKind::zone);
    EXPECT_EQ(w.zones[0].anchor_l.zone, "probe_other");
    EXPECT_EQ(w.zones[2].anchor_l.kind, before.kind);
    EXPECT_EQ(w.zones[2].anchor_l.zone, before.zone);
    // A window edge keeps the right side's far edge.
    applyReferencePick(f.e, 59, 1);
    EXPECT_EQ(w.zones[0].anchor_r.kind, KivaUiAnchorKind::win);
    EXPECT_EQ(w.zones[0].anchor_r.edge, KivaUiAnchorEdge::end);
    // Presets: stretch, then detected back.
    applyReferencePick(f.e, 56, 3);
    EXPECT_EQ(detectAnchorPreset(w.zones[0].anchor_l, w.zones[0].anchor_r), 3);
}

TEST(EditorDropdownChoices, TrapezoidTabsSitOnTop) {
    Fixture f;
    KivaUiZoneDefinition& z = f.e.workingWindow.zones[0];
    z.tab_placement = KivaUiTabPlacement::bottom;
    // Focus starts on the placement list, so the 0 checked below shows that the trapezoid pick
    // took it away.
    f.e.dropdownFocusType = 71;
    applyReferencePick(f.e, 72, 5);
    EXPECT_EQ(z.tab_placement, KivaUiTabPlacement::top);
    EXPECT_EQ(f.e.dropdownFocusType, 0);
    // With the trapezoid look still set, a pick in the placement list has no effect either.
    applyReferencePick(f.e, 71, 1);
    EXPECT_EQ(z.tab_placement, KivaUiTabPlacement::top);
}

}  // namespace

// The inspector's identity, tab host, binding and enum state rows, walked in
// press mode at a row's place: what each row opens or changes, which rows a
// zone has, and the rules of the state, editable and revert rows.
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "ui/model/zone_presets.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using K = KivaUiZoneKind;
using Z = KivaUiZoneDefinition;

// The same geometry as in the drawing tests, so a row number means the same row in both.
constexpr float kFieldX = 120.f;
constexpr float kTop = 8.f;

Z zoneOf(const std::string& name, K kind) {
    Z z;
    z.system_name = name;
    z.kind = kind;
    return z;
}

// An editor on a window of `zones`, the first `selected` of them selected.
struct Inspector {
    KivaUiWindowSettingsEditor e;

    // Selects zone 0 as the primary zone and adds 1 to selected - 1 behind it. `selected` must not
    // exceed the number of zones, as the indexes are pushed unchecked.
    explicit Inspector(std::vector<Z> zones, int selected = 1) {
        KivaUiWindowDefinition w;
        w.system_name = "probe";
        w.width = 300;
        w.height = 200;
        w.zones = std::move(zones);
        openWindowSettingsEditor(e, w, false, false);
        // Far below the last row, so that a list opened from a low row has space under it.
        e.popupBottomLimit = 2000.f;
        selectSingleZone(e, 0);
        // Pushed straight into the list, which leaves selectedZone at 0. The walk is therefore
        // built on zone 0 while the switches see the whole selection.
        for (int i = 1; i < selected; ++i) e.selectedZones.push_back(i);
    }

    // Refers into the working window's vector. A press that adds a zone may move the elements, so
    // call this again after a press and do not keep the reference.
    Z& zone(int i = 0) { return e.workingWindow.zones[static_cast<std::size_t>(i)]; }

    // Builds a fresh walk for each use, because y moves down as rows are passed and `taken`
    // records the press.
    KivaInspectorWalk walk(KivaInspectorMode mode) {
        KivaInspectorWalk w(e, zone(e.selectedZone));
        w.mode = mode;
        w.zoneIndex = e.selectedZone;
        w.view = {0.f, 0.f, 400.f, 2000.f};
        w.contentBottom = 2000.f;
        w.labelX = 0.f;
        w.fieldX = kFieldX;
        w.fieldWidth = 240.f;
        w.y = kTop;
        w.dialog = {0.f, 0.f, 1200.f, 800.f};
        w.screen = {1600, 900};
        return w;
    }

    // A press `dx` into the value column of row `row`; true when a row took it.
    bool press(int row, float dx = 4.f) {
        KivaInspectorWalk w = walk(KivaInspectorMode::Press);
        // Aims at the middle of the row: row 8 gives y = 8 + 208 + 11 = 227. The pointer and the
        // mouse get the same point.
        w.pointer = w.mouse = {kFieldX + dx, kTop + 26.f * static_cast<float>(row) + 11.f};
        walkIdentityRows(w);
        return w.taken;
    }

    // The section's height in rows.
    int rows() {
        // A draw walk without a target or a text function, used for measuring: each row moves y
        // down by 26, so an end at 554 means (554 - 8) / 26 = 21 rows. It still clamps the shown
        // enum state as a real draw does.
        KivaInspectorWalk w = walk(KivaInspectorMode::Draw);
        walkIdentityRows(w);
        return static_cast<int>((w.y - kTop) / 26.f);
    }
};

// Rows of every zone: system_name, display_name, archived, kind; then after
// the kind's own blocks show_borders and hint.
constexpr int kKindRow = 3;

Z tabsZone(KivaUiTabStyle style, KivaUiTabPlacement side) {
    Z z = zoneOf("tabs", K::tabs);
    z.tab_style = style;
    z.tab_placement = side;
    return z;
}

// The values are 10, 20, 30 and so on, so they cannot be confused with the state's index.
Z enumZone(int states) {
    Z z = zoneOf("enum", K::button_enum);
    for (int i = 0; i < states; ++i) {
        KivaUiEnumState s;
        s.value = 10 * (i + 1);
        s.style.label = "state " + std::to_string(i);
        z.enum_states.push_back(s);
    }
    return z;
}

// The mode matters while the key and the flag make the zone editable: 0 is manual input with its
// limit and offset rows, 1 brings the dropdown reference row instead.
Z boundZone(K kind, const std::string& key, bool editable = false, int mode = 0) {
    Z z = zoneOf("bound", kind);
    z.entity_id = key;
    z.editable = editable;
    z.entity_value_edit_mode = mode;
    return z;
}

// Chooses which part of the editor a case checks. PressCase::number is then compared with that
// part's own id, so the same number can stand for different things: 11 is both a picker and a
// dropdown.
enum class Opens { Text, Dropdown, Picker, Colour, Graphic };

struct PressCase {
    const char* what;
    Z zone;
    int row;
    // Offset into the value column, needed where a row holds several controls. Row 9 of the team
    // list has the size at dx 4 and the colour at dx 140.
    float dx;
    Opens opens;
    int number;
};

TEST(InspectorIdentityRows, EachRowOpensItsFieldListPickerOrTarget) {
    const Z leader = boundZone(K::text_area, "Team.Members");
    const Z manual = boundZone(K::entity_value, "Item.StackSplit.Move", true, 0);
    // The tab rows stand between kind and show_borders, so they start at 4. With tabs at the left
    // the rotate row takes 6 and the lines field moves to 7, with the same field id 34.
    const std::vector<PressCase> cases = {
        {"system_name", zoneOf("b", K::button), 0, 4, Opens::Text, 14},
        {"display_name", zoneOf("b", K::button), 1, 4, Opens::Text, 15},
        {"kind", zoneOf("b", K::button), kKindRow, 4, Opens::Picker, 3},
        {"tab style", tabsZone(KivaUiTabStyle::buttons, KivaUiTabPlacement::top), 4, 4, Opens::Dropdown, 72},
        {"tab placement", tabsZone(KivaUiTabStyle::buttons, KivaUiTabPlacement::top), 5, 4, Opens::Dropdown, 71},
        {"tab lines", tabsZone(KivaUiTabStyle::buttons, KivaUiTabPlacement::top), 6, 4, Opens::Text, 34},
        {"tab lines after rotate", tabsZone(KivaUiTabStyle::buttons, KivaUiTabPlacement::left), 7, 4, Opens::Text, 34},
        {"tab gap", tabsZone(KivaUiTabStyle::buttons, KivaUiTabPlacement::top), 9, 4, Opens::Text, 37},
        {"tab graphic", tabsZone(KivaUiTabStyle::buttons, KivaUiTabPlacement::top), 12, 4, Opens::Graphic, 9},
        {"content graphic", tabsZone(KivaUiTabStyle::buttons, KivaUiTabPlacement::top), 15, 4, Opens::Graphic, 12},
        {"active text", tabsZone(KivaUiTabStyle::buttons, KivaUiTabPlacement::top), 17, 4, Opens::Colour, 38},
        {"enum_display", enumZone(2), 4, 4, Opens::Dropdown, 48},
        {"inventory_source", zoneOf("q", K::inventory_quick), 6, 4, Opens::Dropdown, 6},
        {"entity_id", zoneOf("t", K::text_line), 6, 4, Opens::Picker, 7},
        {"leader prefix", leader, 7, 4, Opens::Text, 44},
        {"leader font", leader, 8, 4, Opens::Dropdown, 23},
        {"leader size", leader, 9, 4, Opens::Dropdown, 29},
        {"leader colour", leader, 9, 140, Opens::Colour, 20},
        {"enum_states", enumZone(2), 8, 4, Opens::Picker, 11},
        {"state label", enumZone(2), 10, 4, Opens::Text, 80},
        {"state font_px", enumZone(2), 11, 4, Opens::Text, 81},
        {"state align", enumZone(2), 12, 4, Opens::Dropdown, 11},
        {"state graphic", enumZone(2), 13, 4, Opens::Graphic, 6},
        {"state bg_color", enumZone(2), 14, 4, Opens::Colour, 25},
        {"edit mode", manual, 7, 60, Opens::Dropdown, 18},
        {"max input characters", manual, 8, 4, Opens::Text, 74},
        {"offset x", manual, 9, 30, Opens::Text, 75},
        {"offset y", manual, 9, 150, Opens::Text, 76},
        {"dropdown to ref", boundZone(K::graphic, "Item.StackSplit.Move", true, 1), 8, 4, Opens::Text, 73},
        {"step_direction", zoneOf("s", K::value_change_step), 7, 4, Opens::Dropdown, 47},
        {"step_amount", zoneOf("s", K::value_change_step), 8, 4, Opens::Text, 77},
        {"entity_max_id", zoneOf("p", K::progress_bar), 7, 4, Opens::Picker, 8},
        {"sprite_kind", zoneOf("i", K::item_graphic), 7, 4, Opens::Dropdown, 7},
    };
    for (const PressCase& c : cases) {
        // A new editor for each case, so that a list or dialog opened by one press can neither
        // catch the next press nor satisfy its checks.
        Inspector in({c.zone});
        EXPECT_TRUE(in.press(c.row, c.dx)) << c.what;
        const KivaUiWindowSettingsEditor& e = in.e;
        switch (c.opens) {
            case Opens::Text:
                EXPECT_EQ(e.activeFieldId, c.number) << c.what;
                break;
            case Opens::Dropdown:
                EXPECT_TRUE(e.dropdown.open) << c.what;
                EXPECT_EQ(e.dropdownOpenType, c.number) << c.what;
                break;
            case Opens::Picker:
                EXPECT_TRUE(e.refPickerOpen) << c.what;
                EXPECT_EQ(e.refPickerType, c.number) << c.what;
                break;
            case Opens::Colour:
                EXPECT_TRUE(e.colorPickerOpen) << c.what;
                EXPECT_EQ(e.colorTargetType, c.number) << c.what;
                break;
            case Opens::Graphic:
                EXPECT_TRUE(e.graphicDialogOpen) << c.what;
                EXPECT_EQ(e.graphicTargetType, c.number) << c.what;
                break;
        }
    }
}

TEST(InspectorIdentityRows, RowsFollowTheKindAndItsSettings) {
    struct Case {
        const char* what;
        Z zone;
        int rows;
    };
    // Each sum starts with the 6 rows of a plain button and adds the kind's blocks. An enum gives
    // 6 + 1 + 1 + 2 + 5 = 15, so its last row is 14. A change in a count here shifts the row
    // numbers used by the press tests.
    const std::vector<Case> cases = {
        {"button", zoneOf("b", K::button), 6},
        {"tabs on top", tabsZone(KivaUiTabStyle::buttons, KivaUiTabPlacement::top), 6 + 15},
        {"tabs at the left rotate", tabsZone(KivaUiTabStyle::folder, KivaUiTabPlacement::left), 6 + 16},
        {"trapezoid tabs never rotate", tabsZone(KivaUiTabStyle::trapezoid, KivaUiTabPlacement::right), 6 + 15},
        {"enum with states", enumZone(3), 6 + 1 + 1 + 2 + 5},
        {"enum without states keeps the five rows", enumZone(0), 6 + 1 + 1 + 2 + 5},
        {"team list", boundZone(K::text_area, "Team.Members"), 6 + 1 + 3},
        {"longer team key", boundZone(K::text_area, "Team.Members.Count"), 6 + 1},
        {"item instance text", boundZone(K::text_line, "ItemInstance.Name"), 6 + 1 + 1 + 1},
        {"other text", boundZone(K::text_line, "Player.Name"), 6 + 1 + 1},
        {"item param text", zoneOf("p", K::text_area_item_param), 6 + 1},
        {"toggle", zoneOf("t", K::button_on_off), 6 + 1 + 1},
        {"manual entity value", boundZone(K::entity_value, "Item.StackSplit.Move", true, 0), 6 + 1 + 1 + 2},
        {"entity value without key", boundZone(K::entity_value, "", true, 0), 6 + 1 + 1},
        {"inventory", zoneOf("f", K::inventory_full), 6 + 1},
        {"kind outside the list", zoneOf("x", static_cast<K>(77)), 6},
    };
    for (const Case& c : cases) {
        Inspector in({c.zone});
        EXPECT_EQ(in.rows(), c.rows) << c.what;
    }
}

TEST(InspectorIdentityRows, SwitchesActOnAllSelectedZonesOnlyWhileTheyAgree) {
    Z a = zoneOf("a", K::button), b = zoneOf("b", K::button);
    b.archived = true;
    Inspector mixed({a, b}, 2);
    // The row takes the press although it changes nothing. Otherwise the press would count as
    // falling on empty space.
    EXPECT_TRUE(mixed.press(2));
    EXPECT_FALSE(mixed.zone(0).archived);
    EXPECT_TRUE(mixed.zone(1).archived);

    Inspector agreeing({a, zoneOf("b", K::button)}, 2);
    // Here both zones start unarchived, so one press archives the two together.
    EXPECT_TRUE(agreeing.press(2));
    EXPECT_TRUE(agreeing.zone(0).archived && agreeing.zone(1).archived);
    // show_borders: the mark flips border_without_graphic, the button show_borders.
    EXPECT_TRUE(agreeing.press(4, 4));
    // The mark and the button share row 4: dx 4 hits the mark and dx 40 the button. The first
    // press must leave show_borders as it was.
    EXPECT_FALSE(agreeing.zone(0).border_without_graphic || agreeing.zone(1).border_without_graphic);
    EXPECT_TRUE(agreeing.zone(0).show_borders);
    EXPECT_TRUE(agreeing.press(4, 40));
    EXPECT_FALSE(agreeing.zone(0).show_borders || agreeing.zone(1).show_borders);

    // The rarity switch shows no mixed state but acts only while the zones agree.
    Z item = boundZone(K::text_line, "ItemInstance.Name"), other = boundZone(K::text_line, "ItemInstance.Name");
    other.color_from_rarity = true;
    Inspector rarity({item, other}, 2);
    // The zones disagree, so the press is taken and neither flag changes.
    EXPECT_TRUE(rarity.press(8));
    EXPECT_FALSE(rarity.zone(0).color_from_rarity);
    // Brings the zones into agreement by hand, after which the same press switches both on.
    rarity.zone(1).color_from_rarity = false;
    EXPECT_TRUE(rarity.press(8));
    EXPECT_TRUE(rarity.zone(0).color_from_rarity && rarity.zone(1).color_from_rarity);

    // The kind picker needs one kind over the selection.
    Inspector kinds({zoneOf("a", K::button), zoneOf("b", K::label)}, 2);
    // A button and a label are selected, so the row takes the press without opening the picker.
    EXPECT_TRUE(kinds.press(kKindRow));
    EXPECT_FALSE(kinds.e.refPickerOpen);
}

TEST(InspectorIdentityRows, EditableFollowsTheKeyAndTurnsInteractiveOn) {
    Z a = boundZone(K::text_line, "Item.StackSplit.Move"), b = boundZone(K::text_line, "Item.StackSplit.Move");
    // Switched off first, so that a true value after the press can come only from the editable
    // row.
    a.interactive = b.interactive = false;
    Inspector two({a, b}, 2);
    EXPECT_TRUE(two.press(7));
    EXPECT_TRUE(two.zone(0).editable && two.zone(1).editable);
    EXPECT_TRUE(two.zone(0).interactive && two.zone(1).interactive);
    // Cleared by hand so that the second press shows the link works one way: switching editable
    // off leaves interactive alone.
    two.zone(0).interactive = two.zone(1).interactive = false;
    EXPECT_TRUE(two.press(7));
    EXPECT_FALSE(two.zone(0).editable || two.zone(1).editable);
    EXPECT_FALSE(two.zone(0).interactive || two.zone(1).interactive);

    // A key that cannot be edited: the flag is cleared and the row takes nothing.
    Inspector fixed({boundZone(K::text_line, "Player.Name", true)});
    // The press reports false, yet the walk has cleared the flag. The clearing comes from passing
    // the row in press mode and not from the row taking the press.
    EXPECT_FALSE(fixed.press(7));
    EXPECT_FALSE(fixed.zone().editable);
}

TEST(InspectorIdentityRows, StateOnSwitchesTheGroupsOtherTogglesOff) {
    Z t = zoneOf("t", K::button_on_off), u = zoneOf("u", K::button_on_off), v = zoneOf("v", K::button_on_off);
    // t and u share a group while v keeps its default, so v shows whether the switching stays
    // inside the group.
    t.button_on_off_group = u.button_on_off_group = "g";
    // With a key bound, the toggle's state must also reach the preview keys that other zones
    // depend on.
    t.entity_id = "Client.Flag";
    Inspector in({t, u, v});
    in.e.editingOnState = true;
    // The preview states are keyed by zone name. All start on, so each one switched off later is
    // the result of a press.
    in.e.previewToggleStates = {{"t", true}, {"u", true}, {"v", true}};
    EXPECT_TRUE(in.press(6, 84));  // OFF
    EXPECT_FALSE(in.e.editingOnState);
    EXPECT_FALSE(in.e.previewToggleStates["t"]);
    // operator[] adds a missing key as false, so this check passes for a key that was never
    // written. The check for true after the ON press is the one that shows the write.
    EXPECT_FALSE(in.e.dependPreviewKeys["Client.Flag"]);
    EXPECT_TRUE(in.e.previewToggleStates["u"]) << "OFF leaves the group";
    EXPECT_TRUE(in.press(6, 4));  // ON
    EXPECT_TRUE(in.e.editingOnState);
    EXPECT_TRUE(in.e.previewToggleStates["t"]);
    EXPECT_TRUE(in.e.dependPreviewKeys["Client.Flag"]);
    // Switching t on turns its group partner off, so at most one toggle of the group is on after
    // such a press.
    EXPECT_FALSE(in.e.previewToggleStates["u"]);
    EXPECT_TRUE(in.e.previewToggleStates["v"]) << "not in the group";
}

TEST(InspectorIdentityRows, ShownEnumStateIsClampedEveryWalk) {
    Inspector in({enumZone(3)});
    // The index is held between 0 and the last state: with three states 7 becomes 2, -4 becomes 0
    // and 1 stays.
    for (const auto& [asked, shown] : std::vector<std::pair<int, int>>{{7, 2}, {-4, 0}, {1, 1}}) {
        in.e.selectedEnumState = asked;
        in.rows();
        EXPECT_EQ(in.e.selectedEnumState, shown) << asked;
    }
    // Removes states behind the editor's back, which leaves index 2 pointing past the end. The
    // press walk must clamp it before it reads the state.
    in.zone().enum_states.resize(1);
    in.e.selectedEnumState = 2;
    EXPECT_TRUE(in.press(12));  // the state's align row shows the remaining state
    EXPECT_EQ(in.e.selectedEnumState, 0);
    EXPECT_EQ(in.e.dropdownOpenType, 11);
    // Without states the five rows are empty space: nothing there takes a press.
    Inspector empty({enumZone(0)});
    // The five rows keep their height without states, but they have no state to edit and so take
    // no press.
    EXPECT_FALSE(empty.press(12));
    EXPECT_FALSE(empty.e.dropdown.open);
}

TEST(InspectorIdentityRows, RevertTitleRestoresTheStyleTitleBarAndCloseButton) {
    Z title = makeTitleZone(300);
    // Two departures from the preset, a style value and the width, so the revert row appears and
    // has both to restore.
    title.font_px = 30;
    title.w = 120;
    Inspector in({title});
    // The revert adds the close button to this vector. Without spare room the vector would
    // reallocate and invalidate the zone reference the walk was built from.
    in.e.workingWindow.zones.reserve(4);  // the press walk keeps room for a new zone
    // Six common rows and the revert row, which is therefore row 6.
    EXPECT_EQ(in.rows(), 7);
    EXPECT_TRUE(in.press(6));
    EXPECT_FALSE(titleZoneHasCustomStyle(in.zone()));
    EXPECT_EQ(in.zone().w, 300.f);
    // An ASSERT, because the next line reads zone 1 and would run past the end if no zone had been
    // added.
    ASSERT_EQ(in.e.workingWindow.zones.size(), 2u);
    EXPECT_EQ(in.zone(1).system_name, "btn_close");
    EXPECT_EQ(in.rows(), 6) << "nothing left to revert";
}

TEST(InspectorIdentityRows, TabPagesButtonOpensTheDialogOnTheZone) {
    Z tabs = tabsZone(KivaUiTabStyle::buttons, KivaUiTabPlacement::top);
    tabs.tab_pages.resize(2);
    Inspector in({zoneOf("a", K::label), tabs});
    // The tab host is zone 1, so a dialog that always took the first zone would fail the index
    // check below.
    selectSingleZone(in.e, 1);
    // The tab host's 15 rows fill 4 to 18, and the button for the pages is the last of them.
    EXPECT_TRUE(in.press(18));
    EXPECT_TRUE(in.e.tabPagesDialog.open);
    EXPECT_EQ(in.e.tabPagesDialog.zoneIndex, 1);
    // The dialog edits a zone of its own, which has to start with the two pages of the selected
    // one.
    EXPECT_EQ(in.e.tabPagesDialog.editedZone.tab_pages.size(), 2u);
    EXPECT_FALSE(in.e.interfaceLanguages.empty());
}

TEST(InspectorIdentityRows, HintRowOpensTheHintDialogOnTheZonesHint) {
    Z z = zoneOf("b", K::button);
    z.hint.text.ru = "подсказка";
    // Beyond the range of a colour channel on purpose: the dialog's field must show it limited to
    // 255.
    z.hint.bg_opacity = 900;
    Inspector in({z});
    EXPECT_TRUE(in.press(5));
    EXPECT_TRUE(in.e.hintDialogOpen);
    EXPECT_EQ(in.e.hintRuField.text, "подсказка");
    EXPECT_EQ(in.e.hintOpacityField.text, "255");
    EXPECT_EQ(in.e.hintFocus, 1);
}

}  // namespace

// The inspector's click rows pressed through the row walk on small windows
// made here: the dependency rows, the enum list choice, interactive and
// "+ вариант", every row of a click binding card and the card's side buttons.
#include "tools/ui_editor/inspector/zone_row_walk.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "ui/model/zone_presets.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Kind = KivaUiZoneKind;

// The section's place: rows from y 10, the value column at x 520, 172 wide.
constexpr float kTop = 10.f;
constexpr float kFieldX = 520.f;
constexpr float kFieldWidth = 172.f;

// The command doubles as a name: tests recognise a binding by it after moves, removals and copies.
KivaUiClickBinding binding(const std::string& command, KivaUiMouseButton mouse = KivaUiMouseButton::left) {
    KivaUiClickBinding b;
    b.act.client_cmd = command;
    b.mouse = mouse;
    return b;
}

// A window of a button, a two-state button, a string list, an enum button
// and a label; the zone `selected` is selected alone.
KivaUiWindowSettingsEditor editorOn(int selected) {
    KivaUiWindowDefinition w;
    w.system_name = "probe";
    w.width = 400;
    w.height = 300;
    // Tests address these zones by position: 0 button, 1 two-state button, 2 string list, 3 enum
    // button, 4 label. A new zone belongs at the end, or the numbers shift.
    w.zones = {makeZone("btn", 0, 0, 40, 20, Kind::button), makeZone("tgl", 0, 30, 40, 20, Kind::button_on_off),
               makeZone("list", 0, 60, 80, 60, Kind::string_list), makeZone("enum", 0, 130, 40, 20, Kind::button_enum),
               makeZone("lbl", 0, 160, 40, 20, Kind::label)};
    // The list lengths decide how many cards the walk lays out, and the expected section heights
    // below count on them.
    w.zones[0].clicks = {binding("a"), binding("b"), binding("c")};
    w.zones[1].on.clicks = {binding("on0"), binding("on1")};
    w.zones[1].off.clicks = {binding("off0")};
    w.zones[2].clicks = {binding("s0")};
    w.zones[3].enum_next = {binding("n0")};
    w.zones[3].enum_prev = {binding("p0"), binding("p1")};
    w.zones[4].display_name = "Label shown";
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, w, false, false);
    selectSingleZone(e, selected);
    // Set after the selection so that each test starts from the ON lists with the first binding as
    // the edited one.
    e.editingOnState = true;
    e.editedClickIndex = 0;
    return e;
}

// `taken` says whether a row used the press. `end` is the y where the walk stopped, which lets a
// test measure the section's height without looking at single rows.
struct WalkResult {
    bool taken = false;
    float end = 0.f;
};

// Runs one complete walk in press mode. The walk object is new for each call, so whatever lasts
// from press to press lives in the editor. selectedZone must be a valid index, because it is used
// unchecked. The default bottom of 4000 is far below the rows: three nine-row cards end at y 802.
WalkResult pressAt(KivaUiWindowSettingsEditor& e, sf::Vector2f p, float contentBottom = 4000.f) {
    KivaInspectorWalk w(e, e.workingWindow.zones[static_cast<std::size_t>(e.selectedZone)]);
    w.mode = KivaInspectorMode::Press;
    w.zoneIndex = e.selectedZone;
    // The view starts at y 0, so its height equals the content bottom and both limits cut at the
    // same place.
    w.view = {400.f, 0.f, 300.f, contentBottom};
    w.contentBottom = contentBottom;
    w.labelX = 400.f;
    w.fieldX = kFieldX;
    w.fieldWidth = kFieldWidth;
    w.y = kTop;
    w.pointer = p;
    w.mouse = p;
    w.dialog = {0.f, 0.f, 1400.f, 800.f};
    w.screen = {1600, 900};
    walkClickRows(w);
    return {w.taken, w.y};
}

// Row r of the section (before the cards), pressed at dx into the field.
sf::Vector2f rowPoint(int r, float dx = 10.f) { return {kFieldX + dx, kTop + 26.f * static_cast<float>(r) + 11.f}; }

// The cards follow the section's first `lead` rows; each is `rows` rows with
// 6 px between cards.
struct Cards {
    // The defaults fit a button: three rows before the cards and nine rows in each. String lists
    // need {3, 11} and enum buttons {4, 9}.
    int lead = 3;
    int rows = 9;
    // Top edge of card c. With the defaults a card is 234 high and the next starts 240 lower:
    // top(0) is 88, top(1) is 328. For a section of n cards, top(n) - 6 is where it ends, because
    // no gap follows the last card.
    float top(int c) const {
        return kTop + 26.f * static_cast<float>(lead) + static_cast<float>(c) * (26.f * static_cast<float>(rows) + 6.f);
    }
    // A point 11 px into the 26 px row, clear of its edges. With the defaults at(1, 5) has y 328 +
    // 130 + 11 = 469.
    sf::Vector2f at(int c, int r, float dx = 10.f) const {
        return {kFieldX + dx, top(c) + 26.f * static_cast<float>(r) + 11.f};
    }
};

// Refers to the list inside the working window, so checks see what a press changed. The pointer is
// not tested, so call this only while the selected zone has a click list.
KivaUiClickList& listOf(KivaUiWindowSettingsEditor& e) { return *editedClickList(e); }

TEST(InspectorClickRows, DependencyRowsFlipTheirMarksAndOpenTheirChoosers) {
    KivaUiWindowSettingsEditor e = editorOn(0);
    KivaUiZoneDefinition& z = e.workingWindow.zones[0];
    // One row holds two targets: the invert mark at the left edge, and from 26 px on the box that
    // opens the chooser. Offset 5 hits the mark and 30 hits the box.
    pressAt(e, rowPoint(0, 5.f));
    EXPECT_TRUE(z.depend_of_entity_invert);
    EXPECT_FALSE(e.refPickerOpen);
    pressAt(e, rowPoint(0, 30.f));
    EXPECT_TRUE(e.refPickerOpen);
    EXPECT_EQ(e.refPickerType, 9);
    // Closed by hand, since no event closes it here, so that the next row starts with no chooser
    // open.
    e.refPickerOpen = false;

    pressAt(e, rowPoint(1, 5.f));
    EXPECT_TRUE(z.depend_of_button_on_off_invert);
    EXPECT_EQ(e.dropdownOpenType, 0);
    pressAt(e, rowPoint(1, 30.f));
    EXPECT_EQ(e.dropdownOpenType, 15);
    // The list hangs on the box without the mark: it starts at 546 and is 146 wide.
    EXPECT_NEAR(e.dropdown.anchorRect.left, kFieldX + 26.f, 0.01f);
    EXPECT_NEAR(e.dropdown.anchorRect.width, kFieldWidth - 26.f, 0.01f);
    // The marks act on this zone only.
    EXPECT_FALSE(e.workingWindow.zones[1].depend_of_entity_invert);
}

TEST(InspectorClickRows, CardsAreNineRowsElevenForAStringList) {
    const struct {
        int zone;
        int lead, cards, rows;
    } cases[] = {{0, 3, 3, 9}, {1, 3, 2, 9}, {2, 3, 1, 11}, {3, 4, 1, 9}};
    // Zone 3 has a fourth leading row, the choice of the enum list. Worked through for zone 0: 10
    // + 78 for the leading rows, 702 for three cards and 12 for two gaps give 802.
    for (const auto& c : cases) {
        KivaUiWindowSettingsEditor e = editorOn(c.zone);
        // The point (0, 0) lies left of the view, which starts at x 400, so this walk presses
        // nothing and only measures.
        const WalkResult r = pressAt(e, {0.f, 0.f});
        EXPECT_FALSE(r.taken) << c.zone;
        const float cards =
            static_cast<float>(c.cards) * 26.f * static_cast<float>(c.rows) + static_cast<float>(c.cards - 1) * 6.f;
        EXPECT_FLOAT_EQ(r.end, kTop + 26.f * static_cast<float>(c.lead) + cards) << c.zone;
    }
    // A kind without click bindings ends after the interactive row.
    KivaUiWindowSettingsEditor e = editorOn(4);
    EXPECT_FLOAT_EQ(pressAt(e, {0.f, 0.f}).end, kTop + 26.f * 3.f);
}

TEST(InspectorClickRows, EachCardRowActsOnItsOwnBinding) {
    struct Case {
        const char* what;
        int row;
        float dx;
        std::function<void(KivaUiWindowSettingsEditor&)> check;
    };
    const Cards cards;
    // The row numbers follow a nine-row card from top to bottom. All presses go to card 1, the
    // middle one of three, so that an action landing on a neighbour would show.
    const std::vector<Case> table = {
        {"mouse right", 0, 100.f, [](auto& e) { EXPECT_EQ(listOf(e)[1].mouse, KivaUiMouseButton::right); }},
        {"mouse mid", 0, 140.f, [](auto& e) { EXPECT_EQ(listOf(e)[1].mouse, KivaUiMouseButton::middle); }},
        {"shift", 1, 130.f, [](auto& e) { EXPECT_TRUE(listOf(e)[1].shift); }},
        {"ctrl", 1, 5.f, [](auto& e) { EXPECT_TRUE(listOf(e)[1].ctrl); }},
        {"open_window", 2, 30.f,
         [](auto& e) {
             EXPECT_TRUE(e.refPickerOpen);
             EXPECT_EQ(e.refPickerType, 4);
         }},
        {"client_cmd", 3, 30.f, [](auto& e) { EXPECT_EQ(e.refPickerType, 5); }},
        {"action", 4, 30.f, [](auto& e) { EXPECT_EQ(e.dropdownOpenType, 13); }},
        {"close_after", 5, 30.f, [](auto& e) { EXPECT_TRUE(listOf(e)[1].act.close_after); }},
        {"repeat_hold", 6, 10.f, [](auto& e) { EXPECT_TRUE(listOf(e)[1].repeat_hold); }},
        {"click_sound", 7, 30.f, [](auto& e) { EXPECT_TRUE(listOf(e)[1].click_sound); }},
        {"hotkey", 8, 30.f,
         [](auto& e) {
             EXPECT_EQ(e.activeFieldId, 30);
             EXPECT_EQ(e.fieldEditor.text, "F5");
         }},
    };
    for (const Case& c : table) {
        // A fresh editor per case keeps a chooser or flag left by one row from satisfying the
        // check of the next.
        KivaUiWindowSettingsEditor e = editorOn(0);
        // Gives the hotkey row something to load: opening its field must bring in this binding's
        // text.
        listOf(e)[1].hotkey = "F5";
        const WalkResult r = pressAt(e, cards.at(1, c.row, c.dx));
        EXPECT_TRUE(r.taken) << c.what;
        c.check(e);
        // Rows below the modifiers make their card the edited one.
        EXPECT_EQ(e.editedClickIndex, c.row >= 2 ? 1 : 0) << c.what;
        // The first binding must stay as it was, whichever row of the second card was pressed.
        EXPECT_EQ(listOf(e)[0].act.client_cmd, "a");
        EXPECT_FALSE(listOf(e)[0].shift || listOf(e)[0].act.close_after || listOf(e)[0].repeat_hold) << c.what;
    }
}

TEST(InspectorClickRows, StringListCardsCarryTargetRows) {
    // A string list's card has two more rows, the targets at 4 and 5. They push the action row
    // from 4 down to 6, which is why drop-down 13 is expected there.
    const Cards cards{3, 11};
    KivaUiWindowSettingsEditor e = editorOn(2);
    pressAt(e, cards.at(0, 4, 30.f));
    EXPECT_TRUE(e.refPickerOpen);
    EXPECT_EQ(e.refPickerType, 6);
    e.refPickerOpen = false;
    pressAt(e, cards.at(0, 5, 30.f));
    EXPECT_EQ(e.dropdownOpenType, 14);
    pressAt(e, cards.at(0, 6, 30.f));
    EXPECT_EQ(e.dropdownOpenType, 13);
}

TEST(InspectorClickRows, RepeatRowSetsDefaultsAndItsBoxesEditOnlyWhileOn) {
    const Cards cards;
    KivaUiWindowSettingsEditor e = editorOn(0);
    // Zero delays make the defaults visible: switching repeat on has to replace them with 450 and
    // 90.
    listOf(e)[0].repeat_initial_ms = 0;
    listOf(e)[0].repeat_interval_ms = 0;
    // Box A spans 582..626 and box B 648..692 over this value column.
    pressAt(e, cards.at(0, 6, 70.f));
    // Offset 70 is x 590, inside box A, so the press does hit the box and is refused only because
    // repeat is off.
    EXPECT_EQ(e.activeFieldId, 0) << "the delays are not edited while repeat is off";
    pressAt(e, cards.at(0, 6, 10.f));
    EXPECT_TRUE(listOf(e)[0].repeat_hold);
    EXPECT_EQ(listOf(e)[0].repeat_initial_ms, 450);
    EXPECT_EQ(listOf(e)[0].repeat_interval_ms, 90);
    // The same point as before now opens the field, since repeat is on. Offset 140 below is x 660,
    // inside box B.
    pressAt(e, cards.at(0, 6, 70.f));
    EXPECT_EQ(e.activeFieldId, 78);
    pressAt(e, cards.at(0, 6, 140.f));
    EXPECT_EQ(e.activeFieldId, 79);
    EXPECT_EQ(e.fieldEditor.text, "90");
}

TEST(InspectorClickRows, InteractiveAndAddVariant) {
    KivaUiWindowSettingsEditor e = editorOn(0);
    KivaUiZoneDefinition& z = e.workingWindow.zones[0];
    // This row also has two targets: the interactive switch at the left and the add button at the
    // right end. The switch is turned off first to show that adding a variant turns it on again.
    pressAt(e, rowPoint(2, 10.f));
    EXPECT_FALSE(z.interactive);
    pressAt(e, rowPoint(2, kFieldWidth - 10.f));
    ASSERT_EQ(z.clicks.size(), 4u);
    EXPECT_TRUE(z.interactive);
    EXPECT_EQ(e.editedClickIndex, 3);
    // Refers into the vector, so it must not be used after the resize below, which may move the
    // elements.
    const KivaUiClickBinding& added = z.clicks[3];
    EXPECT_EQ(added.mouse, KivaUiMouseButton::left);
    EXPECT_FALSE(added.ctrl || added.alt || added.shift || added.repeat_hold);
    EXPECT_EQ(added.act.action, KivaUiStandardAction::none);
    EXPECT_EQ(added.repeat_initial_ms, 450);
    EXPECT_EQ(added.repeat_interval_ms, 90);
    // A list never grows past what the profile reader keeps.
    z.clicks.resize(kMaxClickBindingsPerList);
    // The list is at its limit, so the same press that added a binding before must now leave the
    // size alone.
    pressAt(e, rowPoint(2, kFieldWidth - 10.f));
    EXPECT_EQ(static_cast<int>(z.clicks.size()), kMaxClickBindingsPerList);
}

TEST(InspectorClickRows, TwoSelectedZonesShowNoCards) {
    KivaUiWindowSettingsEditor e = editorOn(0);
    e.selectedZones = {0, 2};
    // Makes the two selected zones disagree about interactive, which is what should block the
    // switch.
    e.workingWindow.zones[2].interactive = false;
    const KivaUiWindowDefinition before = e.workingWindow;
    // The point where the first card's mouse row would be with one zone selected. Nothing may take
    // it, and the section ends after its three leading rows at 88.
    const WalkResult r = pressAt(e, {kFieldX + 10.f, kTop + 26.f * 3.f + 11.f});
    EXPECT_FALSE(r.taken);
    EXPECT_FLOAT_EQ(r.end, kTop + 26.f * 3.f);
    // The add button is gone and interactive disagrees: neither press changes anything.
    pressAt(e, rowPoint(2, kFieldWidth - 10.f));
    pressAt(e, rowPoint(2, 10.f));
    EXPECT_EQ(e.workingWindow.zones[0].clicks.size(), before.zones[0].clicks.size());
    EXPECT_TRUE(e.workingWindow.zones[0].interactive);
    EXPECT_FALSE(e.workingWindow.zones[2].interactive);
}

TEST(InspectorClickRows, EnumClickListsAndTheDropdownDisplay) {
    KivaUiWindowSettingsEditor e = editorOn(3);
    KivaUiZoneDefinition& z = e.workingWindow.zones[3];
    // Starts away from 0 so that the reset on switching lists can be seen: an index into one list
    // means nothing in another.
    e.editedClickIndex = 1;
    // The three buttons are (172 - 8) / 3 wide, 4 px apart.
    pressAt(e, rowPoint(2, 80.f));
    // Each button is about 54.7 wide, so the second spans offsets 58.7 to 113.3 and 80 falls
    // inside it. List 1 is enum_prev, as the card presses below confirm.
    EXPECT_EQ(e.editedEnumClickList, 1);
    EXPECT_EQ(e.editedClickIndex, 0);
    EXPECT_FLOAT_EQ(pressAt(e, {0.f, 0.f}).end, kTop + 26.f * 4.f + 2.f * 26.f * 9.f + 6.f) << "two prev cards";
    const Cards cards{4, 9};
    pressAt(e, cards.at(1, 0, 100.f));
    EXPECT_EQ(z.enum_prev[1].mouse, KivaUiMouseButton::right);
    EXPECT_EQ(z.enum_next[0].mouse, KivaUiMouseButton::left);
    // A list number out of range shows the next list.
    e.editedEnumClickList = 7;
    // Only one card is counted, which fits enum_next; enum_prev would give two.
    EXPECT_FLOAT_EQ(pressAt(e, {0.f, 0.f}).end, kTop + 26.f * 4.f + 26.f * 9.f);
    // As a drop-down the zone has no click rows.
    z.enum_display = 1;
    EXPECT_FLOAT_EQ(pressAt(e, {0.f, 0.f}).end, kTop + 26.f * 3.f);
}

TEST(InspectorClickRows, EditingStateSwitchesTheCardsBetweenOnAndOffLists) {
    const Cards cards;
    KivaUiWindowSettingsEditor e = editorOn(1);
    KivaUiZoneDefinition& z = e.workingWindow.zones[1];
    // Two ON bindings end at 562 and the single OFF binding at 322, so the height alone tells
    // which list is shown.
    EXPECT_FLOAT_EQ(pressAt(e, {0.f, 0.f}).end, cards.top(2) - 6.f);
    e.editingOnState = false;
    EXPECT_FLOAT_EQ(pressAt(e, {0.f, 0.f}).end, cards.top(1) - 6.f);
    pressAt(e, cards.at(0, 1, 5.f));
    // The same card position now edits the OFF binding, and its ON counterpart must not change
    // with it.
    EXPECT_TRUE(z.off.clicks[0].ctrl);
    EXPECT_FALSE(z.on.clicks[0].ctrl);
}

TEST(InspectorClickRows, ChangesOnATwoStateButtonOfferTheSync) {
    const Cards cards;
    const struct {
        const char* what;
        int row;
        float dx;
    } changes[] = {{"mouse", 0, 100.f},
                   {"modifier", 1, 70.f},
                   {"close_after", 5, 30.f},
                   {"repeat", 6, 10.f},
                   {"click_sound", 7, 30.f}};
    for (const auto& c : changes) {
        KivaUiWindowSettingsEditor e = editorOn(1);
        // Uses the second ON binding so that the source index of 1 differs from a default of 0.
        pressAt(e, cards.at(1, c.row, c.dx));
        EXPECT_TRUE(e.clickSyncOpen) << c.what;
        EXPECT_EQ(e.clickSyncMode, KivaClickSyncMode::sync) << c.what;
        EXPECT_EQ(e.clickSyncSourceIndex, 1) << c.what;
        // The offer keeps the binding as it was before the change, recognised here by its command.
        EXPECT_EQ(e.clickSyncOld.act.client_cmd, "on1") << c.what;
    }
    // A press that only opens a chooser offers nothing.
    KivaUiWindowSettingsEditor e = editorOn(1);
    // Row 3 opens the command picker. The binding itself has not changed yet, so there is nothing
    // to carry over to the other state.
    pressAt(e, cards.at(1, 3, 30.f));
    EXPECT_FALSE(e.clickSyncOpen);
}

TEST(InspectorClickRows, CardButtonsRemoveMoveAndCopy) {
    const Cards cards;
    // Half the height of a nine-row card, 117. The arrows sit 10 px above and below this middle,
    // while remove and copy are measured from the card's top.
    const float mid = 26.f * 9.f / 2.f;
    // All four buttons lie left of the value column: remove and copy at x 511, the arrows at 505.
    const auto removeAt = [&](int c) { return sf::Vector2f{kFieldX - 9.f, cards.top(c) + 3.f}; };
    const auto upAt = [&](int c) { return sf::Vector2f{kFieldX - 15.f, cards.top(c) + mid - 10.f}; };
    const auto downAt = [&](int c) { return sf::Vector2f{kFieldX - 15.f, cards.top(c) + mid + 10.f}; };
    const auto copyAt = [&](int c) { return sf::Vector2f{kFieldX - 9.f, cards.top(c) + 25.f}; };
    // Joins the commands in list order with a space after each one, so the expected strings end in
    // a space too.
    const auto commands = [](const KivaUiClickList& l) {
        std::string s;
        for (const auto& b : l) s += b.act.client_cmd + " ";
        return s;
    };

    KivaUiWindowSettingsEditor e = editorOn(0);
    pressAt(e, upAt(0));
    pressAt(e, downAt(2));
    EXPECT_EQ(commands(listOf(e)), "a b c ") << "the first up and the last down arrows do nothing";
    // Moving "a" down swaps it with "b", and the edited index follows the moved binding to 1.
    pressAt(e, downAt(0));
    EXPECT_EQ(commands(listOf(e)), "b a c ");
    EXPECT_EQ(e.editedClickIndex, 1);
    pressAt(e, upAt(2));
    EXPECT_EQ(commands(listOf(e)), "b c a ");
    EXPECT_EQ(e.editedClickIndex, 1);
    // Points at the last card, which is then removed. The index would be past the end of the two
    // left, so it must drop to 1.
    e.editedClickIndex = 2;
    pressAt(e, removeAt(2));
    EXPECT_EQ(commands(listOf(e)), "b c ");
    EXPECT_EQ(e.editedClickIndex, 1);
    EXPECT_FALSE(e.clickSyncOpen) << "no copy button on a plain button";
    // A plain button has no other state to copy to, so this spot beside the card holds no button.
    pressAt(e, copyAt(0));
    EXPECT_FALSE(e.clickSyncOpen);

    // A two-state button: the copy button only where the other state lacks a match.
    KivaUiWindowSettingsEditor t = editorOn(1);
    KivaUiZoneDefinition& z = t.workingWindow.zones[1];
    // The OFF list now matches only "on1", so of the two ON cards just the "on0" one should offer
    // a copy.
    z.off.clicks = {binding("on1")};
    pressAt(t, copyAt(1));
    EXPECT_FALSE(t.clickSyncOpen) << "on1 already has its match";
    pressAt(t, copyAt(0));
    EXPECT_TRUE(t.clickSyncOpen);
    EXPECT_EQ(t.clickSyncSource.act.client_cmd, "on0");
    // A copy adds a binding that the other state lacks, so unlike an edit it has no earlier
    // version to look for.
    EXPECT_FALSE(t.clickSyncHasOld);
    EXPECT_EQ(t.editedClickIndex, 0);

    // Removing offers to delete the other state's match.
    KivaUiWindowSettingsEditor d = editorOn(1);
    // The removal is offered for the other list only when a match exists there, so one is put in
    // place first.
    d.workingWindow.zones[1].off.clicks = {binding("on1")};
    pressAt(d, removeAt(1));
    // The ON binding goes at once; the dialog opened by the same press is about its OFF match.
    EXPECT_EQ(commands(d.workingWindow.zones[1].on.clicks), "on0 ");
    EXPECT_TRUE(d.clickSyncOpen);
    EXPECT_EQ(d.clickSyncMode, KivaClickSyncMode::remove);
    EXPECT_EQ(d.clickSyncTarget.act.client_cmd, "on1");
}

TEST(InspectorClickRows, APressNoRowTakesKeepsTheEditedBinding) {
    const Cards cards;
    KivaUiWindowSettingsEditor e = editorOn(0);
    e.editedClickIndex = 0;
    // Three points that hit no control: the label column beside the third card, 50 px below where
    // a fourth card would start, and the gap between the first two cards, y 325 between 322 and
    // 328. The first point is level with row 3, where a press in the field would select that card.
    for (const sf::Vector2f p :
         {sf::Vector2f{410.f, cards.at(2, 3).y}, sf::Vector2f{kFieldX + 10.f, cards.top(3) + 50.f},
          sf::Vector2f{kFieldX + 10.f, cards.top(1) - 3.f}}) {
        EXPECT_FALSE(pressAt(e, p).taken);
        EXPECT_EQ(e.editedClickIndex, 0);
    }
}

TEST(InspectorClickRows, BadIndexesStaleSelectionAndHiddenRowsChangeNothing) {
    const Cards cards;
    KivaUiWindowSettingsEditor e = editorOn(0);
    // Only 0 is a real index: 57 is past the end and -3 is negative. Both must be ignored, not
    // counted as a multiple selection, which would hide the cards.
    e.selectedZones = {0, 57, -3};
    e.editedClickIndex = 99;
    const KivaUiWindowDefinition before = e.workingWindow;
    // Stale entries leave one valid zone: its cards still show and act.
    EXPECT_FLOAT_EQ(pressAt(e, {0.f, 0.f}).end, cards.top(3) - 6.f);
    EXPECT_EQ(e.workingWindow.zones[0].clicks.size(), before.zones[0].clicks.size());
    pressAt(e, cards.at(0, 0, 100.f));
    EXPECT_EQ(listOf(e)[0].mouse, KivaUiMouseButton::right);
    // A removal with the edited index past the end leaves it on the last card.
    pressAt(e, {kFieldX - 9.f, cards.top(0) + 3.f});
    EXPECT_EQ(listOf(e).size(), 2u);
    // Two bindings are left, so the edited index of 99 has to come down to 1.
    EXPECT_EQ(e.editedClickIndex, 1);
    // A row reaching under the content bottom takes no press.
    const float bottom = cards.top(1) + 26.f * 5.f + 20.f;
    // The bottom is at 328 + 130 + 20 = 478, while row 5 of the second card spans 458 to 484. The
    // press at 469 is above the bottom, yet it is refused because the row is not whole. Row 4 ends
    // at 458 and still works.
    const WalkResult r = pressAt(e, cards.at(1, 5, 30.f), bottom);
    EXPECT_FALSE(r.taken);
    EXPECT_FALSE(listOf(e)[1].act.close_after);
    EXPECT_TRUE(pressAt(e, cards.at(1, 4, 30.f), bottom).taken) << "the row above it is whole";
}

}  // namespace

// The click-action sync dialog of two-state buttons on small windows made
// here: the offer and its candidates, remembered answers, the delete offer,
// moving bindings with their mirrors, the links and their texts; and the
// spacing dialog's box and answer.
#include "platform/input_event.hpp"
#include "tools/ui_editor/dialogs/click_sync_dialog.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/dialogs/spacing_dialog.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "tools/ui_editor/zone_copies.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "ui/model/zone_presets.hpp"

#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Drives the click-action sync and spacing dialogs straight through their state and event
// functions, with no running client. A helper builds an editor over a small window; a test then
// commits a field, or calls the offer and open functions, and feeds presses and keys to the
// dialog's handler. Answers change the working window's ON and OFF lists, and the links and
// remembered choices kept beside them, so later steps of a test depend on earlier ones. Press
// positions come from the same layout functions and this one area, which must therefore match
// between layout and event.
const sf::FloatRect kArea{0.f, 0.f, 1400.f, 800.f};

KivaUiClickBinding cmd(const std::string& command, KivaUiMouseButton mouse = KivaUiMouseButton::left) {
    KivaUiClickBinding b;
    b.act.client_cmd = command;
    b.mouse = mouse;
    return b;
}

// A window of a label and a two-state button (zone 1) with these lists,
// the button selected and its ON list edited.
KivaUiWindowSettingsEditor editorWith(KivaUiClickList on, KivaUiClickList off) {
    // Both lists are in the window before it is opened, because opening is what pairs equal ON and
    // OFF bindings into links. A list changed afterwards leaves those links as they were until
    // something rebuilds or renumbers them.
    KivaUiWindowDefinition w;
    w.system_name = "bag";
    w.width = 300;
    w.height = 200;
    w.zones = {makeZone("lbl", 0, 0, 40, 20, KivaUiZoneKind::label),
               makeZone("tgl", 0, 30, 40, 20, KivaUiZoneKind::button_on_off)};
    w.zones[1].on.clicks = std::move(on);
    w.zones[1].off.clicks = std::move(off);
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, w, false, false);
    // Offers act on the selected zone and the side being edited, so both are set here: zone 1, ON
    // side, binding 0. Tests that need another zone or binding change these fields themselves.
    selectSingleZone(e, 1);
    e.editingOnState = true;
    e.editedClickIndex = 0;
    return e;
}

// Returns a reference into the working window, so writes through it change the editor's lists
// directly, without any offer, link or choice being updated. It holds for index 1 only; a test
// that inserts or deletes zones must not use it afterwards.
KivaUiZoneDefinition& toggle(KivaUiWindowSettingsEditor& e) { return e.workingWindow.zones[1]; }

// The ON binding `index` edited through the client_cmd field, as the
// inspector's text row commits it.
void editCommand(KivaUiWindowSettingsEditor& e, int index, const std::string& text) {
    // The index has to be set before the commit, since the commit writes to the binding being
    // edited. Field 29 is the client_cmd row; committing it compares the old and new binding and
    // may open the sync dialog or copy silently.
    e.editedClickIndex = index;
    e.activeFieldId = 29;
    e.fieldEditor.text = text;
    commitEditorTextField(e);
}

KivaInputEvent pressEvent() {
    KivaInputEvent ev;
    ev.kind = KivaInputKind::MouseButtonPressed;
    ev.button = sf::Mouse::Left;
    return ev;
}

// Presses 3 px inside the rectangle's top left corner, so even a 1 by 1 rectangle can serve as a
// bare position, as the candidate row presses do.
void pressIn(KivaUiWindowSettingsEditor& e, const sf::FloatRect& r) {
    handleClickSyncDialogEvent(e, pressEvent(), r.left + 3.f, r.top + 3.f, kArea);
}

KivaInputEvent keyEvent(sf::Keyboard::Key key) {
    KivaInputEvent ev;
    ev.kind = KivaInputKind::KeyPressed;
    ev.key = key;
    return ev;
}

// The layout depends on whether an old value exists, which side is edited and how many candidates
// there are. Take it while the dialog is open, after the candidates are filled in; a layout from
// an earlier dialog may have its buttons elsewhere.
KivaClickSyncLayout layoutOf(const KivaUiWindowSettingsEditor& e) {
    return layoutClickSyncDialog(kArea, e.clickSyncHasOld, !e.editingOnState,
                                 static_cast<int>(e.clickSyncCandidates.size()));
}

TEST(ClickSyncOffer, OnlyAChangeOfACompareFieldOnATwoStateZoneOpensTheDialog) {
    KivaUiWindowSettingsEditor e = editorWith({cmd("game:a")}, {cmd("game:a")});
    KivaUiClickBinding before = cmd("game:a"), after = before;
    // set_entity_id is not one of the compared fields, so a change of it alone gives the two sides
    // nothing to sync and no dialog opens.
    after.act.set_entity_id = "hp";
    offerClickActionSync(e, 0, before, after);
    EXPECT_FALSE(e.clickSyncOpen);

    selectSingleZone(e, 0);  // the label: not a two-state zone
    offerClickActionSync(e, 0, before, cmd("game:b"));
    EXPECT_FALSE(e.clickSyncOpen);

    selectSingleZone(e, 1);
    editCommand(e, 0, "game:b");
    // An assertion rather than an expectation, since the lines below read the dialog's old value,
    // source and candidates, which mean nothing when it did not open.
    ASSERT_TRUE(e.clickSyncOpen);
    EXPECT_EQ(e.clickSyncMode, KivaClickSyncMode::sync);
    EXPECT_TRUE(e.clickSyncHasOld);
    EXPECT_EQ(e.clickSyncOld.act.client_cmd, "game:a");
    EXPECT_EQ(e.clickSyncSource.act.client_cmd, "game:b");
    EXPECT_EQ(e.clickSyncSourceIndex, 0);
    // The opened window linked the two equal bindings: the OFF one ranks first.
    ASSERT_FALSE(e.clickSyncCandidates.empty());
    EXPECT_EQ(e.clickSyncCandidates[0].index, 0);
    // Bit 1 marks a candidate linked to the source. The link survives the commit, so OFF 0 is
    // still recognised as the mirror although ON 0 now says game:b and OFF 0 game:a.
    EXPECT_TRUE(e.clickSyncCandidates[0].matchFlags & 1);
    EXPECT_EQ(e.clickSyncSelected, 0);

    // Escape with an old value undoes the change.
    handleClickSyncDialogEvent(e, keyEvent(sf::Keyboard::Escape), 0, 0, kArea);
    EXPECT_FALSE(e.clickSyncOpen);
    EXPECT_EQ(toggle(e).on.clicks[0].act.client_cmd, "game:a");
}

TEST(ClickSyncOffer, CandidatesAreRankedAndMirrorsOfOtherBindingsLeftOut) {
    // OFF: 0 mirrors ON 1 (left out); 1 same command; 2 same gesture only;
    // 3 equal to the source already; 4 right button, other command (no match).
    KivaUiWindowSettingsEditor e = editorWith({cmd("game:x"), cmd("game:y")},
                                              {cmd("game:y"), cmd("game:new", KivaUiMouseButton::right), cmd("game:z"),
                                               cmd("game:new"), cmd("game:q", KivaUiMouseButton::right)});
    // With no links stored, bit 1 appears in no row below, and OFF 0 has to be left out because it
    // equals ON 1, not because a link says so.
    e.clickSyncLinks.clear();
    // The null pointer stands for "no old value". The source is passed in and differs from what ON
    // 0 holds (game:x), so ranking follows the source given here and not the list.
    openClickSyncDialog(e, 0, cmd("game:new"), nullptr);
    ASSERT_TRUE(e.clickSyncOpen);
    struct Row {
        int index, flags;
        bool equal;
    };
    // Bit 2 means the same command, bit 4 the same gesture. OFF 3 has both (6) yet follows OFF 1
    // with only the command (2), so a gesture match does not lift a row above another command
    // match. OFF 2, with the gesture alone, comes last.
    const std::vector<Row> expected = {{1, 2, false}, {3, 2 | 4, true}, {2, 4, false}};
    ASSERT_EQ(e.clickSyncCandidates.size(), expected.size());
    for (std::size_t r = 0; r < expected.size(); ++r) {
        EXPECT_EQ(e.clickSyncCandidates[r].index, expected[r].index) << r;
        EXPECT_EQ(e.clickSyncCandidates[r].matchFlags, expected[r].flags) << r;
        EXPECT_EQ(e.clickSyncCandidates[r].alreadyEqual, expected[r].equal) << r;
    }
    // The selection is a row of the candidate list, not an index into the OFF list: row 0 here is
    // OFF 1.
    EXPECT_EQ(e.clickSyncSelected, 0);
    // An already equal row cannot be selected; another can.
    const KivaClickSyncLayout l = layoutOf(e);
    // Rows are one pitch apart from the top of the list, so 1 x pitch is the second row, the
    // already equal OFF 3. The press is taken but the selection stays on row 0.
    pressIn(e, {l.list.left + 40.f, l.list.top + l.pitch * 1.f, 1.f, 1.f});
    EXPECT_EQ(e.clickSyncSelected, 0);
    pressIn(e, {l.list.left + 40.f, l.list.top + l.pitch * 2.f, 1.f, 1.f});
    EXPECT_EQ(e.clickSyncSelected, 2);
    // Update copies the source over the selected binding and links the two.
    pressIn(e, l.update);
    EXPECT_FALSE(e.clickSyncOpen);
    EXPECT_EQ(toggle(e).off.clicks[2].act.client_cmd, "game:new");
    // Just the new pair ON 0 and OFF 2. The pair ON 1 and OFF 0, cleared above, is not back, so
    // Update adds a link without rebuilding the whole set.
    ASSERT_EQ(e.clickSyncLinks.size(), 1u);
    EXPECT_EQ(e.clickSyncLinks[0].onIndex, 0);
    EXPECT_EQ(e.clickSyncLinks[0].offIndex, 2);
}

TEST(ClickSyncOffer, WithoutCandidatesOrOldValueTheRememberBoxIsOffAndUpdateAbsent) {
    // The OFF binding differs in both command and mouse button and was not linked on opening, so
    // no match bit can be set and the candidate list stays empty.
    KivaUiWindowSettingsEditor e = editorWith({cmd("game:a")}, {cmd("game:b", KivaUiMouseButton::right)});
    openClickSyncDialog(e, 0, cmd("game:a"), nullptr);
    ASSERT_TRUE(e.clickSyncOpen);
    EXPECT_TRUE(e.clickSyncCandidates.empty());
    const KivaClickSyncLayout l = layoutOf(e);
    // An absent button is laid out with almost no width instead of being flagged, so its width is
    // what tells that Update is not offered.
    EXPECT_LE(l.update.width, 1.f);
    pressIn(e, l.remember);
    EXPECT_FALSE(e.clickSyncRemember);
    // Without an old value the withoutSync rectangle acts as Cancel: it closes the dialog and the
    // OFF list keeps its single binding.
    pressIn(e, l.withoutSync);  // Cancel
    EXPECT_FALSE(e.clickSyncOpen);
    EXPECT_EQ(toggle(e).off.clicks.size(), 1u);
}

TEST(ClickSyncOffer, EveryCandidateAlreadyEqualLeavesUpdateInactive) {
    KivaUiWindowSettingsEditor e = editorWith({cmd("game:a")}, {cmd("game:b")});
    openClickSyncDialog(e, 0, cmd("game:b"), nullptr);
    ASSERT_EQ(e.clickSyncCandidates.size(), 1u);
    // The only candidate, OFF 0, already says game:b like the source, so no row can be preselected
    // and -1 stands for no selection. Update has nothing to copy and must not close the dialog.
    EXPECT_EQ(e.clickSyncSelected, -1);
    pressIn(e, layoutOf(e).update);
    EXPECT_TRUE(e.clickSyncOpen);  // swallowed
}

TEST(ClickSyncRemember, WithoutSyncSilencesLaterChangesOfThatBindingUntilSave) {
    KivaUiWindowSettingsEditor e = editorWith({cmd("game:a"), cmd("game:c")}, {cmd("game:a"), cmd("game:c")});
    editCommand(e, 0, "game:b");
    ASSERT_TRUE(e.clickSyncOpen);
    // One layout serves both presses, as ticking the box changes neither the candidate count, the
    // side nor the old value it is computed from.
    KivaClickSyncLayout l = layoutOf(e);
    pressIn(e, l.remember);
    EXPECT_TRUE(e.clickSyncRemember);
    pressIn(e, l.withoutSync);
    EXPECT_FALSE(e.clickSyncOpen);
    // The remembered answer belongs to ON 0, so this commit goes through with no dialog: ON 0
    // becomes game:b2 while OFF 0 keeps game:a from the start.
    editCommand(e, 0, "game:b2");
    EXPECT_FALSE(e.clickSyncOpen);
    EXPECT_EQ(toggle(e).on.clicks[0].act.client_cmd, "game:b2");
    EXPECT_EQ(toggle(e).off.clicks[0].act.client_cmd, "game:a");
    // Another binding still asks.
    editCommand(e, 1, "game:d");
    EXPECT_TRUE(e.clickSyncOpen);
    // Closed by hand so that the dialog opened for ON 1 cannot be mistaken for the one expected
    // after the save.
    closeClickSyncDialog(e);
    // Saving forgets the choice.
    acceptSavedWindow(e, e.workingWindow);
    editCommand(e, 0, "game:b3");
    EXPECT_TRUE(e.clickSyncOpen);
}

TEST(ClickSyncRemember, UpdateRememberedCopiesSilentlyUntilItsTargetIsGone) {
    KivaUiWindowSettingsEditor e = editorWith({cmd("game:a")}, {cmd("game:a")});
    editCommand(e, 0, "game:b");
    ASSERT_TRUE(e.clickSyncOpen);
    // Remember has to be pressed before Update, because Update closes the dialog and stores the
    // answer along with its target, OFF 0.
    const KivaClickSyncLayout l = layoutOf(e);
    pressIn(e, l.remember);
    pressIn(e, l.update);
    EXPECT_FALSE(e.clickSyncOpen);
    EXPECT_EQ(toggle(e).off.clicks[0].act.client_cmd, "game:b");
    // No dialog and no press this time: the commit itself applies the remembered copy, so game:c
    // reaches OFF 0 in the same step.
    editCommand(e, 0, "game:c");
    EXPECT_FALSE(e.clickSyncOpen);
    EXPECT_EQ(toggle(e).off.clicks[0].act.client_cmd, "game:c");
    toggle(e).off.clicks.clear();  // the target no longer exists
    editCommand(e, 0, "game:d");
    EXPECT_TRUE(e.clickSyncOpen);
    // The choice pointed at OFF 0, which the emptied list no longer has. It is dropped on use
    // rather than kept, so a binding added there later is not overwritten silently.
    EXPECT_TRUE(e.clickSyncChoices.empty());
}

TEST(ClickSyncDelete, AMatchIsOfferedAndEnterDeletesItEscapeKeepsIt) {
    for (const bool confirm : {true, false}) {
        // The lists are crossed, so the links are ON 0 with OFF 1 and ON 1 with OFF 0. Removing ON
        // 0 then has to find its mirror at another index, which equal positions would not show.
        KivaUiWindowSettingsEditor e = editorWith({cmd("game:a"), cmd("game:b")}, {cmd("game:b"), cmd("game:a")});
        ASSERT_EQ(e.clickSyncLinks.size(), 2u);
        // The zones-tab input removes ON 0 and renumbers the lists first.
        const KivaUiClickBinding removed = toggle(e).on.clicks[0];
        toggle(e).on.clicks.erase(toggle(e).on.clicks.begin());
        // Must follow the erase and precede the offer. It drops the link of the removed ON 0 and
        // moves the other from ON 1 to ON 0, so links and lists agree again when the offer is
        // made.
        dropClickSyncIndex(e, 1, true, 0);
        offerClickDeleteSync(e, removed);
        ASSERT_TRUE(e.clickSyncOpen);
        EXPECT_EQ(e.clickSyncMode, KivaClickSyncMode::remove);
        EXPECT_EQ(e.clickSyncTargetIndex, 1);
        // The question names the side that would lose its binding, then a blank line and the start
        // of the binding's summary.
        EXPECT_NE(e.clickSyncMessage.find("OFF?\n\nmouse=left\n"), std::string::npos) << e.clickSyncMessage;
        handleClickSyncDialogEvent(e, pressEvent(), 5.f, 5.f, kArea);  // elsewhere: swallowed
        EXPECT_TRUE(e.clickSyncOpen);
        handleClickSyncDialogEvent(e, keyEvent(confirm ? sf::Keyboard::Enter : sf::Keyboard::Escape), 0, 0, kArea);
        EXPECT_FALSE(e.clickSyncOpen);
        // Enter removes OFF 1 and leaves one binding, Escape leaves two. OFF 0 is game:b in both
        // cases, as the deleted entry stood after it.
        ASSERT_EQ(toggle(e).off.clicks.size(), confirm ? 1u : 2u);
        EXPECT_EQ(toggle(e).off.clicks[0].act.client_cmd, "game:b");
        // The remaining pair stays linked under its new indices.
        ASSERT_EQ(e.clickSyncLinks.size(), 1u);
        EXPECT_EQ(e.clickSyncLinks[0].onIndex, 0);
        EXPECT_EQ(e.clickSyncLinks[0].offIndex, 0);
    }
    KivaUiWindowSettingsEditor e = editorWith({cmd("game:a")}, {cmd("game:b")});
    // Both bindings use the left button, yet nothing is offered: a shared gesture makes a sync
    // candidate but is not enough to propose a deletion.
    offerClickDeleteSync(e, cmd("game:a"));
    EXPECT_FALSE(e.clickSyncOpen);
}

TEST(ClickSyncMove, TheMirrorMovesAlongUnlessItWouldLeaveItsList) {
    KivaUiWindowSettingsEditor e =
        editorWith({cmd("game:a"), cmd("game:b"), cmd("game:c")}, {cmd("game:a"), cmd("game:b")});
    // Zone 1, ON side, binding 1, with -1 for no target. It is stored only to see whether the
    // choice follows its binding when that moves.
    rememberClickSyncChoice(e, 1, true, 1, 1, -1);
    // The function returns the binding's new index. ON becomes b, a, c and the linked OFF 1 moves
    // up as well, giving b, a; the stored choice goes from index 1 to 0 with its binding.
    EXPECT_EQ(moveEditedClickBinding(e, 1, -1), 0);
    EXPECT_EQ(toggle(e).on.clicks[0].act.client_cmd, "game:b");
    EXPECT_EQ(toggle(e).off.clicks[0].act.client_cmd, "game:b");
    EXPECT_EQ(e.editedClickIndex, 0);
    ASSERT_EQ(e.clickSyncChoices.size(), 1u);
    EXPECT_EQ(e.clickSyncChoices[0].index, 0);
    // game:a (now ON 1, OFF 1) down: its mirror would pass the OFF list's end.
    EXPECT_EQ(moveEditedClickBinding(e, 1, 1), 2);
    EXPECT_EQ(toggle(e).on.clicks[2].act.client_cmd, "game:a");
    EXPECT_EQ(toggle(e).off.clicks[1].act.client_cmd, "game:a");
    // Outside the list nothing moves.
    EXPECT_EQ(moveEditedClickBinding(e, 2, 1), 2);
    EXPECT_EQ(toggle(e).on.clicks[2].act.client_cmd, "game:a");
}

TEST(ClickSyncLinks, MatchingBindingsPairInOrderEachOnce) {
    KivaUiClickBinding dbl = cmd("game:a", KivaUiMouseButton::left);
    KivaUiWindowSettingsEditor e = editorWith({dbl, dbl}, {dbl, dbl});
    // Differs only in a field outside the comparison, so OFF 0 must still pair with ON 0. All four
    // bindings are otherwise equal; without the rule of one partner each, ON 1 would pair with OFF
    // 0 too.
    toggle(e).off.clicks[0].act.set_zone_id = "z";  // not compared
    rebuildClickSyncLinks(e);
    ASSERT_EQ(e.clickSyncLinks.size(), 2u);
    EXPECT_EQ(e.clickSyncLinks[0].zone, 1);
    EXPECT_EQ(e.clickSyncLinks[0].onIndex, 0);
    EXPECT_EQ(e.clickSyncLinks[0].offIndex, 0);
    EXPECT_EQ(e.clickSyncLinks[1].onIndex, 1);
    EXPECT_EQ(e.clickSyncLinks[1].offIndex, 1);
    // Pairs are found by content, not position: ON 0 skips OFF 0 (game:b) and takes OFF 1.
    toggle(e).on.clicks = {cmd("game:a")};
    toggle(e).off.clicks = {cmd("game:b"), cmd("game:a")};
    rebuildClickSyncLinks(e);
    ASSERT_EQ(e.clickSyncLinks.size(), 1u);
    EXPECT_EQ(e.clickSyncLinks[0].offIndex, 1);
}

// Choices and links name zones by index: a zone inserted or deleted before
// the button must not leave them pointing at another zone.
TEST(ClickSyncLinks, ZoneListChangesDropChoicesAndRebuildLinks) {
    KivaUiWindowSettingsEditor e = editorWith({cmd("game:a")}, {cmd("game:a")});
    // A remembered copy from ON 0 to OFF 0 of zone 1. If it outlived the index shift, the later
    // commit could act silently on whichever zone has that index.
    rememberClickSyncChoice(e, 1, true, 0, 2, 0);
    ASSERT_EQ(e.clickSyncLinks.size(), 1u);
    // The returned 1 is the place of the label's copy, directly after the original, which pushes
    // the button from 1 to 2. The link is rebuilt for the new index, while the choice is
    // discarded.
    EXPECT_EQ(duplicateZone(e, 0, false), 1);  // the button moves to 2
    EXPECT_TRUE(e.clickSyncChoices.empty());
    ASSERT_EQ(e.clickSyncLinks.size(), 1u);
    EXPECT_EQ(e.clickSyncLinks[0].zone, 2);
    // The button, now zone 2, asks again: the answer given for index 1 is gone.
    selectSingleZone(e, 2);
    editCommand(e, 0, "game:b");
    EXPECT_TRUE(e.clickSyncOpen);  // asked, not copied silently
    closeClickSyncDialog(e);
    // Leaves only the button, now zone 0. Closing the dialog did not undo game:b, so the rebuild
    // finds no equal pair and the link count falls to zero.
    deleteZones(e, {0, 1});
    ASSERT_EQ(e.clickSyncLinks.size(), 0u);  // ON game:b and OFF game:a no longer match
    EXPECT_EQ(e.workingWindow.zones.size(), 1u);
}

TEST(ClickSyncTexts, ModifiersSummaryAndTails) {
    KivaUiClickBinding b = cmd("game:run");
    // No modifiers gives a dash and not an empty text, so the summary's line is never blank after
    // its equals sign.
    EXPECT_EQ(clickModifiersText(b), "-");
    b.ctrl = b.shift = true;
    b.mouse = KivaUiMouseButton::middle;
    b.repeat_hold = true;
    b.act.action = KivaUiStandardAction::close;
    EXPECT_EQ(clickModifiersText(b), "ctrl+shift");
    // The test sets only repeat_hold, so the delay of 450 and the interval of 90 are what a new
    // binding starts with. Unset window and hotkey show as dashes.
    EXPECT_EQ(clickActionSummary(b),
              "mouse=mid\nmods=ctrl+shift\nopen_window=-\nclient_cmd=game:run\naction=close\nclose_after=0\n"
              "repeat=1 (d=450, r=90)\nsound=0\nhotkey=-");
    // Without a font every ASCII character is 5.5 px at size 10.
    EXPECT_EQ(fitTextTail("abcdef", 40.f, 10, nullptr), "abcdef");
    EXPECT_EQ(fitTextTail("abcdefghij", 40.f, 10, nullptr), "...ghij");
    EXPECT_EQ(fitTextTail("abcdef", 10.f, 10, nullptr), "...");
    EXPECT_EQ(fitTextTail("abc", 0.f, 10, nullptr), "");
    // A tail never splits a character.
    const std::string tail = fitTextTail("ab\xD0\xB6\xD0\xB6\xD0\xB6", 30.f, 10, nullptr);
    EXPECT_EQ(tail.substr(0, 3), "...");
    EXPECT_EQ((tail.size() - 3) % 2, 0u);
}

// ---- Spacing ------------------------------------------------------------------

KivaUiWindowSettingsEditor spacingEditor() {
    KivaUiWindowDefinition w;
    w.system_name = "bag";
    w.width = 300;
    w.height = 300;
    // The zones are 20 high at y 10, 40 and 80, so the gaps start uneven, 10 and 20. Any equal
    // spacing therefore has to move something, and the expected positions can be worked out from
    // the first zone.
    w.zones = {makeZone("a", 10, 10, 40, 20, KivaUiZoneKind::label),
               makeZone("b", 10, 40, 40, 20, KivaUiZoneKind::label),
               makeZone("c", 10, 80, 40, 20, KivaUiZoneKind::label)};
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, w, false, false);
    // The selection is written directly, both the set and the primary zone, because spacing works
    // on the set.
    e.selectedZones = {0, 1, 2};
    e.selectedZone = 0;
    return e;
}

KivaInputEvent textEvent(std::uint32_t c) {
    KivaInputEvent ev;
    ev.kind = KivaInputKind::TextEntered;
    ev.unicode = c;
    return ev;
}

TEST(SpacingDialog, TheBoxTakesDigitsAndAFullStopOnly) {
    KivaUiWindowSettingsEditor e = spacingEditor();
    e.spacingValue = 7.6f;
    // Action 13 opens the dialog for vertical spacing, 14 for horizontal. The box shows 7.6
    // rounded to "8", but opening must not round the stored value, which stays the fallback gap.
    openSpacingDialog(e, 13);
    ASSERT_TRUE(e.spacingDialogOpen);
    EXPECT_TRUE(e.spacingVertical);
    EXPECT_EQ(e.spacingField.text, "8");
    EXPECT_FLOAT_EQ(e.spacingValue, 7.6f);
    // Emptied first, so the expected "1.5" consists of the characters accepted in the loop and
    // nothing of the proposed "8".
    setTextFieldText(e.spacingField, "");
    for (const std::uint32_t c : {U'-', U'a', U'1', U'.', U'5', U'\u0436'})
        handleSpacingDialogEvent(e, textEvent(c), 0, 0, kArea, nullptr);
    EXPECT_EQ(e.spacingField.text, "1.5");
    EXPECT_TRUE(e.spacingDialogOpen);
}

TEST(SpacingDialog, EnterSpacesWithTheTypedGapOrThePreviousOne) {
    struct Case {
        const char* text;
        float gap;
    };
    // An empty box and a lone full stop hold no number, and the run of nines is more than a float
    // can hold. All three must keep the previous gap of 4 without an exception leaving the
    // handler.
    for (const Case c :
         {Case{"6", 6.f}, Case{"", 4.f}, Case{".", 4.f}, Case{"99999999999999999999999999999999999999999", 4.f}}) {
        KivaUiWindowSettingsEditor e = spacingEditor();
        e.spacingValue = 4.f;
        openSpacingDialog(e, 13);
        setTextFieldText(e.spacingField, c.text);
        EXPECT_NO_THROW(handleSpacingDialogEvent(e, keyEvent(sf::Keyboard::Enter), 0, 0, kArea, nullptr));
        EXPECT_FALSE(e.spacingDialogOpen);
        EXPECT_GE(e.spacingValue, 0.f) << c.text;
        EXPECT_FLOAT_EQ(e.spacingValue, c.gap) << c.text;
        // The first zone stays at y 10 with height 20, so the second goes to 30 + gap and the
        // third to 50 + 2 x gap: 36 and 62 for a gap of 6, 34 and 58 for 4. The x of a vertical
        // run is untouched.
        EXPECT_FLOAT_EQ(e.workingWindow.zones[1].y, 30.f + c.gap) << c.text;
        EXPECT_FLOAT_EQ(e.workingWindow.zones[2].y, 50.f + 2.f * c.gap) << c.text;
        EXPECT_FLOAT_EQ(e.workingWindow.zones[2].x, 10.f);
    }
}

TEST(SpacingDialog, CancelEscapeAndFewZonesMoveNothing) {
    KivaUiWindowSettingsEditor e = spacingEditor();
    const KivaUiWindowDefinition before = e.workingWindow;
    openSpacingDialog(e, 14);
    EXPECT_FALSE(e.spacingVertical);
    setTextFieldText(e.spacingField, "20");
    handleSpacingDialogEvent(e, keyEvent(sf::Keyboard::Escape), 0, 0, kArea, nullptr);
    EXPECT_FALSE(e.spacingDialogOpen);
    // The typed 20 is read only on confirmation, so after Escape the stored gap is still the zero
    // it began with.
    EXPECT_FLOAT_EQ(e.spacingValue, 0.f);
    openSpacingDialog(e, 14);
    setTextFieldText(e.spacingField, "20");
    // Computed from the area alone, so the same layout stays valid for the reopened dialog below.
    const KivaSpacingDialogLayout l = layoutSpacingDialog(kArea);
    EXPECT_TRUE(handleSpacingDialogEvent(e, pressEvent(), l.cancel.left + 2.f, l.cancel.top + 2.f, kArea, nullptr));
    EXPECT_FALSE(e.spacingDialogOpen);
    // One zone has no neighbour to be spaced from: OK closes the dialog as usual and moves
    // nothing.
    e.selectedZones = {1};
    e.selectedZone = 1;
    openSpacingDialog(e, 14);
    handleSpacingDialogEvent(e, pressEvent(), l.ok.left + 2.f, l.ok.top + 2.f, kArea, nullptr);
    EXPECT_FALSE(e.spacingDialogOpen);
    for (std::size_t i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(e.workingWindow.zones[i].x, before.zones[i].x);
    // With the dialog closed the handler returns false, leaving the key to whoever comes next;
    // while open it returned true even for the press that closed it.
    EXPECT_FALSE(handleSpacingDialogEvent(e, keyEvent(sf::Keyboard::A), 0, 0, kArea, nullptr));
}

}  // namespace

// The zones tab's list operations on small windows made here: adding,
// copying, deleting and reordering zones with their geometry snapshots, the
// selection toggle, the alignment toolbar, tab pages and the context menu.
#include "tools/ui_editor/zone_list_ops.hpp"

#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "tools/ui_editor/zone_copies.hpp"
#include "ui/model/zone_presets.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Zone i gets x 10 * i, y 5, width 20 + i, height 10 and order i. window(3) thus has x values 0,
// 10, 20 and widths 20, 21, 22, so a zone or its snapshot can be recognised by its numbers after
// the list is reordered.
KivaUiWindowDefinition window(int zones, float width = 300, float height = 200) {
    KivaUiWindowDefinition w;
    w.system_name = "bag";
    w.width = width;
    w.height = height;
    for (int i = 0; i < zones; ++i) {
        w.zones.push_back(makeZone("z" + std::to_string(i), 10.f * static_cast<float>(i), 5.f,
                                   20.f + static_cast<float>(i), 10.f, KivaUiZoneKind::label));
        w.zones.back().order = i;
    }
    return w;
}

// Opening also fills the geometry snapshots, one for each zone, which the list operations must
// then keep in step with the zones.
KivaUiWindowSettingsEditor opened(const KivaUiWindowDefinition& w) {
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, w, false, false);
    return e;
}

std::vector<std::string> names(const KivaUiWindowSettingsEditor& e) {
    std::vector<std::string> out;
    for (const auto& z : e.workingWindow.zones) out.push_back(z.system_name);
    return out;
}

// Since the helper window gives every zone its own x, these values tell which zone's snapshot
// stands at each index.
std::vector<float> snapshotXs(const KivaUiWindowSettingsEditor& e) {
    std::vector<float> out;
    for (const auto& r : e.geometrySnapshots) out.push_back(r.left);
    return out;
}

// Two sources for a new zone: built-in defaults of 50 by 50 when the list is empty, otherwise a
// copy of the last zone with its position, shown names and anchors reset.
TEST(ZoneListOps, AddMakesADefaultZoneOrCopiesTheLastAtTheOrigin) {
    KivaUiWindowSettingsEditor empty = opened(window(0));
    EXPECT_EQ(addZoneToList(empty), 0);
    const KivaUiZoneDefinition& first = empty.workingWindow.zones.at(0);
    EXPECT_EQ(first.system_name, "zone_0");
    EXPECT_EQ(first.w, 50.f);
    EXPECT_EQ(first.h, 50.f);
    EXPECT_EQ(first.font_id, "default");
    EXPECT_EQ(first.font_px, 14);
    EXPECT_EQ(empty.selectedZones, std::vector<int>{0});

    KivaUiWindowDefinition three = window(3);
    three.zones[2].system_name = "zone_3";  // the name is given even when taken
    three.zones[2].display_name = "Shown";
    three.zones[2].display_name_texts.en = "Shown";
    // Display name, its text and an anchor are set on the source only so that the checks below can
    // see them dropped from the copy.
    three.zones[2].anchor_l.kind = KivaUiAnchorKind::win;
    KivaUiWindowSettingsEditor e = opened(three);
    EXPECT_EQ(addZoneToList(e), 3);
    const KivaUiZoneDefinition& added = e.workingWindow.zones.at(3);
    EXPECT_EQ(added.system_name, "zone_3");
    EXPECT_EQ(added.x, 0.f);
    EXPECT_EQ(added.y, 0.f);
    // The size is inherited from the last zone: 20 + 2 wide and 10 high.
    EXPECT_EQ(added.w, 22.f);
    EXPECT_EQ(added.h, 10.f);
    EXPECT_TRUE(added.display_name.empty());
    EXPECT_TRUE(added.display_name_texts.en.empty());
    EXPECT_EQ(added.anchor_l.kind, KivaUiAnchorKind::none);
    EXPECT_EQ(added.order, 3);
    EXPECT_EQ(e.selectedZone, 3);
    // Asserted, because reading index 3 of a shorter list would be out of bounds.
    ASSERT_EQ(e.geometrySnapshots.size(), 4u);
    EXPECT_EQ(e.geometrySnapshots[3], sf::FloatRect(0, 0, 22, 10));
}

// The copy of zone 2 goes in at index 3, and the later snapshots move up by one: z3's 30 is found
// at index 4, behind the copy's own 0.
TEST(ZoneListOps, CopyInsertsAfterThePrimaryAndShiftsTheSnapshots) {
    KivaUiWindowSettingsEditor e = opened(window(5));
    selectSingleZone(e, 2);
    EXPECT_EQ(copySelectedZone(e), 3);
    EXPECT_EQ(names(e), (std::vector<std::string>{"z0", "z1", "z2", "z2_copy", "z3", "z4"}));
    EXPECT_EQ(e.workingWindow.zones[3].x, 0.f);
    EXPECT_EQ(e.workingWindow.zones[3].y, 0.f);
    EXPECT_EQ(e.selectedZones, std::vector<int>{3});
    EXPECT_EQ(snapshotXs(e), (std::vector<float>{0, 10, 20, 0, 30, 40}));

    // With no primary zone the call returns -1 and leaves the list at six zones.
    resetZoneSelection(e);
    EXPECT_EQ(copySelectedZone(e), -1);
    EXPECT_EQ(e.workingWindow.zones.size(), 6u);
}

TEST(ZoneListOps, DeleteTakesThePrimaryAloneAndSelectsItsSuccessor) {
    KivaUiWindowSettingsEditor e = opened(window(3));
    // Two zones are selected but only the primary, zone 2, is deleted. Index 2 then lies past the
    // end, so the selection falls back to 1.
    e.selectedZones = {0, 2};
    e.selectedZone = 2;
    deleteSelectedZone(e);
    EXPECT_EQ(names(e), (std::vector<std::string>{"z0", "z1"}));
    EXPECT_EQ(e.selectedZones, std::vector<int>{1});  // the new last zone
    EXPECT_EQ(snapshotXs(e), (std::vector<float>{0, 10}));
    // Here the successor slides into the freed place: z1 moves to index 0, and the selected index
    // stays 0.
    selectSingleZone(e, 0);
    deleteSelectedZone(e);
    EXPECT_EQ(e.selectedZone, 0);
    EXPECT_EQ(names(e), std::vector<std::string>{"z1"});
    deleteSelectedZone(e);
    EXPECT_TRUE(e.workingWindow.zones.empty());
    // An emptied list has primary -1 and an empty selection, the same state as after a reset.
    EXPECT_EQ(e.selectedZone, -1);
    EXPECT_TRUE(e.selectedZones.empty());
    deleteSelectedZone(e);  // nothing left: no change
    EXPECT_TRUE(e.geometrySnapshots.empty());
}

TEST(ZoneListOps, ControlToggleOfTheOnlySelectedZoneEmptiesTheSelection) {
    KivaUiWindowSettingsEditor e = opened(window(4));
    selectSingleZone(e, 1);
    toggleZoneInSelection(e, 1);
    EXPECT_TRUE(e.selectedZones.empty());
    EXPECT_EQ(e.selectedZone, -1);
    // The anchor stays on the toggled zone even though nothing is selected any more.
    EXPECT_EQ(e.selectionAnchor, 1);
    toggleZoneInSelection(e, 3);
    toggleZoneInSelection(e, 0);
    // The selection is kept in ascending order although 3 was toggled before 0, while the zone
    // toggled last becomes the primary.
    EXPECT_EQ(e.selectedZones, (std::vector<int>{0, 3}));
    EXPECT_EQ(e.selectedZone, 0);
    toggleZoneInSelection(e, 0);  // the primary leaves: the last remaining takes over
    EXPECT_EQ(e.selectedZone, 3);
    // Index 9 is outside the four zones, so the toggle is ignored.
    toggleZoneInSelection(e, 9);
    EXPECT_EQ(e.selectedZones, std::vector<int>{3});
    // Normalising drops 7 and -1 as out of range and merges the repeated 2. Primary 5 isn't in
    // what remains, so 2 takes its place.
    e.selectedZones = {7, 2, 2, -1};
    e.selectedZone = 5;
    normalizeZoneSelection(e);
    EXPECT_EQ(e.selectedZones, std::vector<int>{2});
    EXPECT_EQ(e.selectedZone, 2);
}

TEST(ZoneListOps, UpAndDownSwapNeighboursWithSelectionAndSnapshots) {
    KivaUiWindowSettingsEditor e = opened(window(3));
    // Only the primary moves, even with two zones selected. The zone it swaps with gets a new
    // index too, so selection, anchor and snapshots must all be renumbered with it.
    e.selectedZones = {0, 1};
    e.selectedZone = 1;
    e.selectionAnchor = 0;
    moveSelectedZone(e, -1);
    EXPECT_EQ(names(e), (std::vector<std::string>{"z1", "z0", "z2"}));
    EXPECT_EQ(e.selectedZone, 0);
    // Each entry is mapped in place, 0 to 1 and 1 to 0, so the list isn't sorted after a move.
    EXPECT_EQ(e.selectedZones, (std::vector<int>{1, 0}));
    EXPECT_EQ(e.selectionAnchor, 1);
    EXPECT_EQ(snapshotXs(e), (std::vector<float>{10, 0, 20}));
    // The order field is renumbered by position: z1 came with 1 and now holds 0.
    EXPECT_EQ(e.workingWindow.zones[0].order, 0);
    moveSelectedZone(e, -1);  // already first
    EXPECT_EQ(names(e), (std::vector<std::string>{"z1", "z0", "z2"}));
}

// The target counts the gaps of the list before the zone is taken out, so with four zones it runs
// from 0 to 4. Moving 0 to 4 puts z0 last, at index 3, and moving 1 to 3 lands it at 2.
TEST(ZoneListOps, MoveToTakesInsertionIndices) {
    struct Case {
        int from, to;
        std::vector<std::string> order;
        int selected;
    };
    // Targets equal to the source or one above it name the zone's own place and change nothing. A
    // source of 4 or a target of 5 is out of range and is refused.
    const std::vector<Case> cases = {{0, 4, {"z1", "z2", "z3", "z0"}, 3}, {3, 0, {"z3", "z0", "z1", "z2"}, 0},
                                     {1, 3, {"z0", "z2", "z1", "z3"}, 2}, {1, 2, {"z0", "z1", "z2", "z3"}, 1},
                                     {1, 1, {"z0", "z1", "z2", "z3"}, 1}, {4, 0, {"z0", "z1", "z2", "z3"}, 1},
                                     {0, 5, {"z0", "z1", "z2", "z3"}, 1}};
    for (const Case& c : cases) {
        KivaUiWindowSettingsEditor e = opened(window(4));
        selectSingleZone(e, 1);  // a move that changes nothing keeps it
        moveZoneTo(e, c.from, c.to);
        EXPECT_EQ(names(e), c.order) << c.from << " -> " << c.to;
        // A real move selects the moved zone at its new index, whatever was selected before.
        EXPECT_EQ(e.selectedZone, c.selected) << c.from << " -> " << c.to;
        // No geometry was edited, so each snapshot must still equal the zone at the same index; a
        // snapshot left behind by the move would show here.
        for (std::size_t i = 0; i < e.workingWindow.zones.size(); ++i)
            EXPECT_EQ(e.geometrySnapshots[i].left, e.workingWindow.zones[i].x) << c.from << " -> " << c.to;
    }
}

TEST(ZoneListOps, ChangingTheListDropsRememberedClickSyncChoicesAndStaleLinks) {
    const std::vector<std::function<void(KivaUiWindowSettingsEditor&)>> changes = {
        [](KivaUiWindowSettingsEditor& e) { moveSelectedZone(e, 1); },
        [](KivaUiWindowSettingsEditor& e) { moveZoneTo(e, 0, 3); },
        [](KivaUiWindowSettingsEditor& e) { addZoneToList(e); },
        [](KivaUiWindowSettingsEditor& e) { copySelectedZone(e); },
        [](KivaUiWindowSettingsEditor& e) { deleteSelectedZone(e); }};
    // Every operation gets a fresh editor with one remembered choice and one link, so no change
    // can profit from an earlier one. The index in the message tells which operation failed.
    for (std::size_t i = 0; i < changes.size(); ++i) {
        KivaUiWindowSettingsEditor e = opened(window(3));
        selectSingleZone(e, 0);
        e.clickSyncChoices.push_back({0, true, 0, 2, 0});
        e.clickSyncLinks.push_back({0, 0, 0});  // zone 0 holds no ON/OFF bindings
        changes[i](e);
        EXPECT_TRUE(e.clickSyncChoices.empty()) << i;
        EXPECT_TRUE(e.clickSyncLinks.empty()) << i;
    }
}

TEST(ZoneListOps, ToolbarButtonsNeedTwoOrThreeSelectedZones) {
    KivaUiWindowSettingsEditor e = opened(window(3));
    e.activeTab = KivaSettingsTab::zones;
    const KivaSettingsColumns c = layoutSettingsColumns(e, {8, 116, 1584, 736});
    // Reads the toolbar as it was last built, so buildAlignToolbar must run again after each
    // change of the selection.
    const auto enabled = [&e] {
        std::vector<int> ids;
        for (const auto& t : e.alignToolbar.tabs)
            if (t.enabled) ids.push_back(t.id);
        return ids;
    };
    selectSingleZone(e, 0);
    buildAlignToolbar(e, c);
    // Asserted because the first button is read by index below.
    ASSERT_EQ(e.alignToolbar.tabs.size(), 14u);
    EXPECT_TRUE(enabled().empty());
    EXPECT_EQ(e.alignToolbar.tabs[0].iconPath, "tga/menuimg/interface/editor/align_left.png");
    EXPECT_EQ(e.alignToolbar.originY, 80.f);
    const sf::FloatRect inspector = inspectorColumnRect(c);
    EXPECT_EQ(e.alignToolbar.originX, 8.f + inspector.left + inspector.width);
    e.selectedZones = {0, 1};
    buildAlignToolbar(e, c);
    // Buttons 9 and 10 are the ones still missing with two zones; a third zone enables them.
    EXPECT_EQ(enabled(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8, 11, 12, 13, 14}));
    e.selectedZones = {0, 1, 2};
    buildAlignToolbar(e, c);
    EXPECT_EQ(enabled().size(), 14u);

    // 6.6 appears as 7, so the field shows the value rounded and not cut off to 6.
    e.spacingValue = 6.6f;
    runAlignToolbarButton(e, 14);
    EXPECT_TRUE(e.spacingDialogOpen);
    EXPECT_FALSE(e.spacingVertical);
    EXPECT_EQ(e.spacingField.text, "7");
    // Zone 2 starts at x 20 and takes the x 0 of the primary.
    runAlignToolbarButton(e, 1);  // align left to the primary zone 0
    EXPECT_EQ(e.workingWindow.zones[2].x, 0.f);
}

TEST(ZoneListOps, TabPageEditorOpensInlinePagesOnly) {
    KivaUiWindowDefinition w = window(2);
    KivaUiZoneDefinition host = makeZone("host", 0, 0, 200, 150, KivaUiZoneKind::tabs);
    KivaUiTabPage linked;
    linked.inline_page = false;
    KivaUiTabPage page;
    page.inline_page = true;
    page.zones.push_back(makeZone("inner", 1, 2, 30, 20, KivaUiZoneKind::label));
    // Page 0 isn't inline and page 1 is, so the same host can show both the refusal and the
    // opening.
    host.tab_pages = {linked, page};
    host.order = 2;
    w.zones.push_back(host);
    KivaUiWindowSettingsEditor e = opened(w);
    selectSingleZone(e, 2);
    openTabPageEditor(e, 2, 0);
    EXPECT_FALSE(e.tabPageEditing);
    openTabPageEditor(e, 0, 1);  // not a tab host
    EXPECT_FALSE(e.tabPageEditing);
    openTabPageEditor(e, 2, 1);
    ASSERT_TRUE(e.tabPageEditing);
    EXPECT_EQ(names(e), std::vector<std::string>{"inner"});
    EXPECT_EQ(e.tabPageHostZone, 2);
    EXPECT_EQ(e.tabPagePage, 1);
    // While a page is edited, the working window holds the page's zones, and the whole window with
    // its three zones is set aside here.
    EXPECT_EQ(e.tabPageSavedWindow.zones.size(), 3u);
    EXPECT_GE(e.workingWindow.width, 40.f);
    EXPECT_LE(e.workingWindow.width, 200.f);
    // The old selection pointed at the host's index, which means nothing in the page's list, so it
    // is cleared.
    EXPECT_EQ(e.selectedZone, -1);
    openTabPageEditor(e, 2, 1);  // already open: the page's zones stay
    EXPECT_EQ(names(e), std::vector<std::string>{"inner"});
}

TEST(ZoneListOps, RevertGeometryRestoresTheCreationGeometryOfANewZone) {
    KivaUiWindowSettingsEditor e = opened(window(1));
    addZoneToList(e);
    // Taken after the zone is added, since growing the vector may move its elements and leave an
    // earlier reference dangling. Nothing below changes the list.
    KivaUiZoneDefinition& z = e.workingWindow.zones[1];
    // Adding has selected the new zone, so the calls on the selected zone act on index 1.
    EXPECT_FALSE(selectedZoneGeometryChanged(e));
    z.x = 40;
    z.h = 70;
    EXPECT_TRUE(selectedZoneGeometryChanged(e));
    // The zone goes back to the snapshot made when it was added: x 40 returns to 0, and h 70 to
    // the 10 copied from z0.
    revertSelectedZoneGeometry(e);
    EXPECT_EQ(z.x, 0.f);
    EXPECT_EQ(z.h, 10.f);
    EXPECT_FALSE(selectedZoneGeometryChanged(e));
}

TEST(ZoneListOps, ContextMenuItemsAndPasteLabel) {
    KivaUiWindowSettingsEditor e = opened(window(3));
    // Opened on list row 1, the menu has four items. Pasting is listed but disabled, because the
    // clipboard is still empty.
    zoneContextMenu(e, 100, 100, 0, 1, 0, 0);
    ASSERT_TRUE(e.contextMenu.open);
    ASSERT_EQ(e.contextMenu.items.size(), 4u);
    EXPECT_EQ(e.contextMenu.items[2].label, "Вставить");
    EXPECT_FALSE(e.contextMenu.items[2].enabled);
    EXPECT_EQ(e.contextMenuListIndex, 1);
    EXPECT_EQ(e.contextMenuZone, 1);

    e.zoneClipboard = {makeZone("btn_ok", 0, 0, 10, 10, KivaUiZoneKind::button)};
    EXPECT_EQ(pasteMenuLabel(e), "Вставить btn_ok");
    // One zone is named in the label, while several are only counted, so the default zones added
    // by resize are enough.
    e.zoneClipboard.resize(3);
    EXPECT_EQ(pasteMenuLabel(e), "Вставить зон: 3");
    // Without a list row the menu holds only the paste item, now enabled by the filled clipboard,
    // and the given point (12, 30) is stored with it.
    zoneContextMenu(e, 100, 100, 2, -1, 12, 30);
    ASSERT_EQ(e.contextMenu.items.size(), 1u);
    EXPECT_EQ(e.contextMenu.items[0].id, 2);
    EXPECT_TRUE(e.contextMenu.items[0].enabled);
    EXPECT_EQ(e.contextMenuListIndex, -1);
    EXPECT_EQ(e.contextMenuPoint, sf::Vector2f(12, 30));
    EXPECT_EQ(e.contextMenu.minWidth, 188.f);
}

}  // namespace

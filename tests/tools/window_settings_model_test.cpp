// The window settings editor's model on small windows made here and on the
// default profile: equality, opening and reverting, the text-field ids,
// layout operations, zone copies and the clipboard, kinds and bindings.
#include "tools/ui_editor/definition_equality.hpp"
#include "tools/ui_editor/inspector/editor_text_fields.hpp"
#include "tools/ui_editor/layout_geometry.hpp"
#include "tools/ui_editor/window_settings_editor.hpp"
#include "tools/ui_editor/zone_copies.hpp"
#include "tools/ui_editor/inspector/zone_kind_edit.hpp"
#include "tools/ui_editor/zone_layout_ops.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/window_fields.hpp"
#include "ui/model/zone_fields.hpp"
#include "ui/model/zone_presets.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <variant>
#include <vector>

namespace {

KivaUiZoneDefinition zone(const std::string& name, float x, float y, float w, float h,
                          KivaUiZoneKind kind = KivaUiZoneKind::label) {
    return makeZone(name, x, y, w, h, kind);
}

// Orders are set to the list positions, so the sort done on opening leaves the zones where the
// test put them and z(e, i) finds the i-th zone passed in. Tests of sorting overwrite the orders
// afterwards.
KivaUiWindowDefinition window(std::vector<KivaUiZoneDefinition> zones, float width = 300, float height = 200) {
    KivaUiWindowDefinition w;
    w.system_name = "bag";
    w.display_name = "Bag";
    w.width = width;
    w.height = height;
    w.zones = std::move(zones);
    for (std::size_t i = 0; i < w.zones.size(); ++i) w.zones[i].order = static_cast<int>(i);
    return w;
}

KivaUiTabPage inlinePage(std::vector<KivaUiZoneDefinition> zones) {
    KivaUiTabPage page;
    page.inline_page = true;
    page.zones = std::move(zones);
    return page;
}

// Tests start from what opening makes of a window and not from the raw definition: zones sorted
// and renumbered, empty Russian texts filled, and zone 0 selected if there is one. Many cases
// below rely on that selection without setting it.
KivaUiWindowSettingsEditor opened(const KivaUiWindowDefinition& w) {
    KivaUiWindowSettingsEditor e;
    openWindowSettingsEditor(e, w, false, false);
    return e;
}

// Writes the selection fields directly, with no check against the zones or between the two
// arguments. This lets a test build states such as a primary zone outside the selection.
void select(KivaUiWindowSettingsEditor& e, std::vector<int> zones, int primary) {
    e.selectedZones = std::move(zones);
    e.selectedZone = e.selectionAnchor = primary;
}

// Types the text into an id and commits it.
void type(KivaUiWindowSettingsEditor& e, int id, const std::string& text) {
    // ASSERT_TRUE leaves this helper and not the calling test, so after a refused start the caller
    // goes on to its own checks with the failure recorded. The id is printed because many calls
    // share this line.
    ASSERT_TRUE(beginTextFieldEdit(e, id, {0, 0, 100, 20}, {1, 1}, nullptr, 0, {1600, 900})) << id;
    setTextFieldText(e.fieldEditor, text);
    commitEditorTextField(e);
    // 0 stands for no active field, so a commit has to end the edit as well as store the value.
    EXPECT_EQ(e.activeFieldId, 0);
}

// There is no bounds check, and the reference points into the zones vector: adding or removing
// zones can invalidate it, so fetch it again after such a step.
KivaUiZoneDefinition& z(KivaUiWindowSettingsEditor& e, int i) {
    return e.workingWindow.zones[static_cast<std::size_t>(i)];
}

// Changes the member a field row names, whatever its type.
template <class Record>
bool perturb(const KivaUiDefinitionField<Record>& row, Record& r) {
    // The row holds a variant of member pointers, and the visit picks the change by the member's
    // type. The result tells the caller whether the row could be changed, so that rows without a
    // usable member are skipped and not counted.
    return std::visit(
        [&](auto member) -> bool {
            using M = decltype(member);
            // This has to be a compile-time branch: a monostate is no member pointer, so r.*member
            // in the other branch would not compile for it.
            if constexpr (std::is_same_v<M, std::monostate>) {
                return false;
            } else {
                // A row can hold a typed pointer that is null, and reading through it would be
                // undefined.
                if (!member) return false;
                auto& v = r.*member;
                using T = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<T, bool>)
                    v = !v;
                else if constexpr (std::is_same_v<T, int>)
                    v += 1;
                else if constexpr (std::is_same_v<T, float>)
                    v += 1.5f;
                else if constexpr (std::is_same_v<T, std::string>)
                    v += "x";
                else if constexpr (std::is_same_v<T, KivaUiColor>)
                    v.set = !v.set;
                else if constexpr (std::is_same_v<T, KivaLocalizedText>)
                    v.extra.emplace_back("de", "x");
                else if constexpr (std::is_same_v<T, KivaUiTextStyle>)
                    v.font_px += 1;
                else if constexpr (std::is_same_v<T, KivaUiClickList>)
                    v.emplace_back().act.client_cmd = "x";  // an empty binding is dropped on save: no change
                // A type with no branch above leaves the value as it was but still returns true.
                // The equality tests then see two equal records and fail, so a new field type in
                // the tables shows up here until it gets a branch.
                return true;
            }
        },
        row.member);
}

TEST(DefinitionEquality, EveryFieldOfTheFileTablesCountsAsAChange) {
    int zoneRows = 0, windowRows = 0;
    for (const auto& row : zoneFieldTable().rows) {
        // Both records start as copies and b alone is changed. The zone is compared by itself and
        // again through its window, so a window comparison that skipped zone contents would fail
        // too.
        KivaUiWindowDefinition a = window({zone("z", 0, 0, 10, 10)}), b = a;
        if (!perturb(row, b.zones[0])) continue;
        ++zoneRows;
        EXPECT_FALSE(zoneDefEquals(a.zones[0], b.zones[0])) << row.key;
        EXPECT_FALSE(windowDefEquals(a, b)) << row.key;
    }
    for (const auto& row : windowFieldTable().rows) {
        KivaUiWindowDefinition a = window({}), b = a;
        if (!perturb(row, b)) continue;
        ++windowRows;
        EXPECT_FALSE(windowDefEquals(a, b)) << row.key;
    }
    // If the tables were empty or each row were skipped, the loops would pass without checking
    // anything. These counts turn that into a failure.
    EXPECT_GT(zoneRows, 0);
    EXPECT_GT(windowRows, 0);
}

TEST(DefinitionEquality, ValueRulesOfTheComparison) {
    struct Case {
        const char* what;
        std::function<void(KivaUiWindowDefinition&)> change;
        bool equal;
    };
    // The changes index into the base window built below: zone 0 has one enum state and zone 1 is
    // the tab host. The rules they fix are that zone order and sub-pixel moves count, red counts
    // but alpha alone does not, and the holes marker is ignored. NaN compares unequal to any
    // number, so a zone with NaN differs from the base.
    const std::vector<Case> cases = {
        {"nothing", [](auto&) {}, true},
        {"swapped zones", [](auto& w) { std::swap(w.zones[0], w.zones[1]); }, false},
        {"NaN in a zone", [](auto& w) { w.zones[0].x = std::numeric_limits<float>::quiet_NaN(); }, false},
        {"sub-pixel move", [](auto& w) { w.zones[0].x += 0.25f; }, false},
        {"unset colour's red", [](auto& w) { w.bg_color.r = 9; }, false},
        {"colour alpha only", [](auto& w) { w.zones[0].text_color.a = 3; }, true},
        {"third language added and removed",
         [](auto& w) {
             // The entry is added and taken off again, so the contents match the base though the
             // vector may have kept its storage. The comparison must go by contents.
             w.display_name_texts.extra.emplace_back("de", "Tasche");
             w.display_name_texts.extra.pop_back();
         },
         true},
        {"holes marker", [](auto& w) { w.holes_window_set = !w.holes_window_set; }, true},
        {"zone inside a nested page",
         [](auto& w) { w.zones[1].tab_pages[0].zones[0].tab_pages[0].zones[0].label = "deep"; }, false},
        {"enum state label translation", [](auto& w) { w.zones[0].enum_states.at(0).style.label_texts.en = "On"; },
         false},
    };
    KivaUiZoneDefinition host = zone("host", 0, 0, 50, 50, KivaUiZoneKind::tabs);
    KivaUiZoneDefinition inner = zone("inner", 0, 0, 20, 20, KivaUiZoneKind::tabs);
    // Two levels of pages, host then inner then leaf, so the nested-page case fails if the
    // comparison stops after the first level.
    inner.tab_pages.push_back(inlinePage({zone("leaf", 0, 0, 5, 5)}));
    host.tab_pages.push_back(inlinePage({inner}));
    KivaUiWindowDefinition base = window({zone("a", 0, 0, 10, 10), host});
    // The last case reads enum_states.at(0), which throws on an empty list.
    base.zones[0].enum_states.push_back({});
    for (const Case& c : cases) {
        KivaUiWindowDefinition changed = base;
        c.change(changed);
        EXPECT_EQ(windowDefEquals(base, changed), c.equal) << c.what;
    }
}

TEST(DefinitionEquality, DefaultProfileWindowsWrittenAndReadBackCompareEqual) {
    // Read once, so the reader's own spellings (an empty font id reads as
    // "default") are in place before the comparison.
    KivaUiProfile profile;
    readInterfaceProfileText(interfaceProfileText(buildDefaultInterfaceProfile(1600, 900)), profile);
    ASSERT_FALSE(profile.windows.empty());
    // An edit of each window through the model, in forms the file keeps.
    for (KivaUiWindowDefinition& w : profile.windows) {
        KivaUiWindowSettingsEditor e = opened(w);
        // 200 lies inside the 0 to 255 range of the opacity field, so it is stored as typed and
        // the comparison tests the file and not the clamp. The next edit needs a zone and uses the
        // one selected by opening, hence its guard.
        type(e, 3, "200");
        if (!e.workingWindow.zones.empty()) type(e, 15, "Zone");
        w = e.workingWindow;
    }
    KivaUiProfile back;
    readInterfaceProfileText(interfaceProfileText(profile), back);
    for (const KivaUiWindowDefinition& w : profile.windows) {
        // Windows are matched by system name, so the test does not depend on their order in the
        // file. The check below must stop the test before the iterator is dereferenced.
        const auto read = std::find_if(back.windows.begin(), back.windows.end(),
                                       [&](const auto& b) { return b.system_name == w.system_name; });
        ASSERT_NE(read, back.windows.end()) << w.system_name;
        KivaUiWindowSettingsEditor again = opened(*read);  // Russian forms filled as opening does
        EXPECT_TRUE(windowDefEquals(w, again.workingWindow)) << w.system_name;
    }
}

TEST(WindowSettingsLifecycle, OpeningSortsFillsTranslationsAndSelects) {
    KivaUiWindowDefinition w = window({zone("b", 0, 0, 10, 10), zone("a", 0, 0, 10, 10), zone("c", 0, 0, 10, 10)});
    // With orders 5, 1, 5 zone a comes first, and b and c tie and keep their list order.
    // Afterwards the orders are 0, 1, 2, so the ties are gone.
    w.zones[0].order = 5;
    w.zones[1].order = 1;
    w.zones[2].order = 5;
    w.zones[0].display_name_texts.ru = "Б";
    // Zone a has a plain name and no Russian text, so opening copies it over. Zone b already has a
    // Russian text, which must survive.
    w.zones[1].display_name = "plain";
    KivaUiWindowSettingsEditor e = opened(w);
    ASSERT_EQ(e.workingWindow.zones.size(), 3u);
    EXPECT_EQ(z(e, 0).system_name, "a");
    EXPECT_EQ(z(e, 1).system_name, "b");
    EXPECT_EQ(z(e, 2).system_name, "c");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(z(e, i).order, i);
    EXPECT_EQ(z(e, 0).display_name_texts.ru, "plain");
    EXPECT_EQ(z(e, 1).display_name_texts.ru, "Б");
    EXPECT_EQ(e.workingWindow.display_name_texts.ru, "Bag");
    EXPECT_EQ(e.selectedZone, 0);
    EXPECT_EQ(e.selectedZones, std::vector<int>{0});
    // Sorting, renumbering and filling texts changed the window on opening, yet none of it may
    // count as an edit, or an untouched window would ask to be saved.
    EXPECT_FALSE(isDirty(e));
    EXPECT_FALSE(hasUnsavedChanges(e));

    e.activeTab = KivaSettingsTab::zones;
    // No closeOverlays call comes before this opening, so the editor counts as still open and
    // keeps its tab. Further down, closing first makes the next opening start on the window tab.
    // An empty window also has to drop the old selection and use -1.
    openWindowSettingsEditor(e, window({}), false, true);
    EXPECT_EQ(e.activeTab, KivaSettingsTab::zones);  // reopened while open
    EXPECT_EQ(e.selectedZone, -1);
    EXPECT_TRUE(e.selectedZones.empty());
    EXPECT_TRUE(e.isSystemLocked);
    closeOverlays(e);
    openWindowSettingsEditor(e, w, false, false);
    EXPECT_EQ(e.activeTab, KivaSettingsTab::window);
}

TEST(WindowSettingsLifecycle, RevertAfterRenamingTheSelectedZoneSelectsZoneZero) {
    KivaUiWindowSettingsEditor e = opened(window({zone("a", 0, 0, 10, 10), zone("b", 0, 0, 10, 10)}));
    select(e, {1}, 1);
    // Field 14 changes the system name. The revert looks the selected zones up by name, and
    // renamed does not exist in the restored window, so the selection falls back to zone 0.
    type(e, 14, "renamed");
    EXPECT_TRUE(hasUnsavedChanges(e));
    revertEditedWindow(e);
    EXPECT_EQ(z(e, 1).system_name, "b");
    EXPECT_EQ(e.selectedZone, 0);
    EXPECT_EQ(e.selectedZones, std::vector<int>{0});
    EXPECT_FALSE(isDirty(e));

    select(e, {0, 1}, 1);
    type(e, 17, "5");
    revertEditedWindow(e);  // both names still there: the selection stays
    EXPECT_EQ(e.selectedZone, 1);
    EXPECT_EQ(e.selectedZones, (std::vector<int>{0, 1}));
}

TEST(WindowSettingsLifecycle, ATabPageIsSavedIntoItsHostWithoutTabHosts) {
    KivaUiZoneDefinition host = zone("host", 0, 0, 100, 100, KivaUiZoneKind::tabs);
    host.tab_pages.push_back(inlinePage({zone("p", 0, 0, 10, 10)}));
    KivaUiWindowSettingsEditor e = opened(window({host}));
    e.tabPageSavedWindow = e.workingWindow;
    // While a page is open, the working window holds the page's zones and tabPageSavedWindow holds
    // the window around them. The moved p must reach the page, and the tab host beside it must be
    // left out, since a page is saved without hosts of its own.
    e.workingWindow.zones = {zone("p", 4, 4, 10, 10), zone("nested", 0, 0, 10, 10, KivaUiZoneKind::tabs)};
    e.tabPageEditing = true;
    e.tabPageHostZone = 0;
    e.tabPagePage = 0;
    const KivaUiWindowDefinition saved = buildWindowForSave(e);
    ASSERT_EQ(saved.zones.size(), 1u);
    ASSERT_EQ(saved.zones[0].tab_pages[0].zones.size(), 1u);
    EXPECT_EQ(saved.zones[0].tab_pages[0].zones[0].x, 4.f);
    EXPECT_TRUE(isDirty(e));
    // The working window still holds the page's zones, so a clean result here shows that isDirty
    // compares the merged window and not the working one. With no page 3 to merge into, that is
    // the saved window unchanged.
    e.tabPagePage = 3;  // no such page: the saved window unchanged
    EXPECT_FALSE(isDirty(e));
}

TEST(WindowSettingsLifecycle, TitleBarAndCloseButtonKeepTheirPlaces) {
    // The title zone is made for a width of 100 but the window is 20 wide, so the call has to
    // shrink it to 20.
    KivaUiWindowDefinition w = window({makeTitleZone(100)}, 20, 100);
    ensureTitleBarAndClose(w, false);
    ASSERT_EQ(w.zones.size(), 1u);
    EXPECT_EQ(w.zones[0].w, 20.f);
    // With true a missing close button is added. Its place is the width minus 30, which is -10
    // here, so the lower limit of 4 applies.
    ensureTitleBarAndClose(w, true);
    ASSERT_EQ(w.zones.size(), 2u);
    EXPECT_EQ(w.zones[1].x, 4.f);
    // With its click list emptied, the existing button must get its close action back even when
    // the flag is false, and move to 200 - 30 = 170.
    w.zones[1].clicks.clear();
    w.width = 200;
    ensureTitleBarAndClose(w, false);
    EXPECT_EQ(w.zones[1].x, 170.f);
    EXPECT_EQ(primaryClickAction(w.zones[1]), KivaUiStandardAction::close);
}

TEST(WindowSettingsLifecycle, MarqueePicksNearerZonesFirstThenByIndex) {
    KivaUiWindowSettingsEditor e =
        opened(window({zone("far", 100, 0, 10, 10), zone("a", 0, 0, 10, 10), zone("b", 0, 0, 10, 10)}));
    e.marqueeStart = {0, 0};
    // Zones a and b lie at the start point and far is 100 away, so distance decides first. Between
    // a and b it is a tie and the lower index wins. The reversed call must be false, as a
    // less-than that held both ways would not be a valid sort order.
    EXPECT_TRUE(zonePickOrderLess({0, 0}, e, 1, 0));
    EXPECT_TRUE(zonePickOrderLess({0, 0}, e, 1, 2));
    EXPECT_FALSE(zonePickOrderLess({0, 0}, e, 2, 1));
}

struct FieldCase {
    const char* what;
    int id;
    std::string text;
    // Runs after opening and before the text is typed, so opening neither sorts nor fills what it
    // sets. The check then runs on the committed state.
    std::function<void(KivaUiWindowSettingsEditor&)> setup;
    std::function<void(KivaUiWindowSettingsEditor&)> check;
};

TEST(EditorTextFields, CommitsParseBoundAndStoreByTheirIds) {
    using K = KivaUiZoneKind;
    // The inner lambda takes k by value because it is kept in the table after this call has
    // returned, when a reference would dangle.
    const auto kind = [](K k) { return [k](KivaUiWindowSettingsEditor& e) { z(e, 0).kind = k; }; };
    const auto none = [](KivaUiWindowSettingsEditor&) {};
    // Zones 0 and 1 are the title and close button, 2 to 4 are a, b and c, and zone 0 is selected
    // unless a setup says otherwise. Text without a number has no single rule: width and opacity
    // keep their value, the perks fraction goes to 0.42 and the message duration to 4. For the
    // column limits an empty text differs from a wrong one: empty resets to 1 or 0, while letters
    // keep the old value. Numbers too large for an int are capped and do not wrap.
    const std::vector<FieldCase> cases = {
        {"width 30", 7, "30", none,
         [](auto& e) {
             EXPECT_EQ(e.workingWindow.width, 40.f);
             EXPECT_EQ(z(e, 1).x, 10.f);  // btn_close at max(40 - 30, 4)
             EXPECT_EQ(z(e, 0).w, 40.f);  // title bar stretched
         }},
        {"width without a number", 7, "wide", none, [](auto& e) { EXPECT_EQ(e.workingWindow.width, 300.f); }},
        {"width capped", 7, "1e9", none, [](auto& e) { EXPECT_EQ(e.workingWindow.width, 8192.f); }},
        {"height capped", 8, "99999", none, [](auto& e) { EXPECT_EQ(e.workingWindow.height, 8192.f); }},
        {"height 0", 8, "0", none, [](auto& e) { EXPECT_EQ(e.workingWindow.height, 24.f); }},
        {"NaN height", 8, "nan", none, [](auto& e) { EXPECT_EQ(e.workingWindow.height, 200.f); }},
        {"infinite x", 5, "inf", none, [](auto& e) { EXPECT_EQ(e.workingWindow.fixed_x, 0.f); }},
        {"opacity 300", 3, "300", none, [](auto& e) { EXPECT_EQ(e.workingWindow.opacity, 255); }},
        {"opacity -5", 3, "-5", none, [](auto& e) { EXPECT_EQ(e.workingWindow.opacity, 0); }},
        {"opacity 12px is refused", 3, "12px", none, [](auto& e) { EXPECT_EQ(e.workingWindow.opacity, 235); }},
        {"opacity past 32 bits", 3, "99999999999", none, [](auto& e) { EXPECT_EQ(e.workingWindow.opacity, 255); }},
        {"max copies 0", 13, "0", none, [](auto& e) { EXPECT_EQ(e.workingWindow.max_copies, 1); }},
        {"inset 4,,8", 91, "4,,8", none,
         [](auto& e) {
             // The four parts are left, top, right and bottom. An empty part and a part that was
             // not typed both read as 0, so 4,,8 gives 4, 0, 8, 0.
             const KivaUiEdges& i = e.workingWindow.content_inset;
             EXPECT_EQ(std::vector<float>({i.left, i.top, i.right, i.bottom}), std::vector<float>({4, 0, 8, 0}));
         }},
        {"inset -2,5", 91, "-2,5", none,
         [](auto& e) {
             // A negative part becomes 0 without shifting the others, so -2,5 gives 0, 5, 0, 0,
             // and the field then shows the stored edges and not the typed text.
             const KivaUiEdges& i = e.workingWindow.content_inset;
             EXPECT_EQ(std::vector<float>({i.left, i.top, i.right, i.bottom}), std::vector<float>({0, 5, 0, 0}));
             EXPECT_EQ(editorFieldText(e, 91), "0,5,0,0");
         }},
        {"game pad bottom", 100, "-3", none, [](auto& e) { EXPECT_EQ(e.workingWindow.game_pad.bottom, 0.f); }},
        {"zone w 2", 19, "2", [](auto& e) { select(e, {2}, 2); }, [](auto& e) { EXPECT_EQ(z(e, 2).w, 4.f); }},
        {"x typed over three zones", 17, "50",
         [](auto& e) {
             // The x field refuses to open on a selection with differing positions, so the other
             // two zones are first moved to zone 2's x of 10.
             select(e, {2, 3, 4}, 2);
             z(e, 3).x = z(e, 4).x = 10;
         },
         [](auto& e) {
             // The typed number is stored as the position of each selected zone, not as an offset
             // from the primary one.
             for (int i : {2, 3, 4}) EXPECT_EQ(z(e, i).x, 50.f) << i;
         }},
        {"x past the window is clamped", 17, "1000", [](auto& e) { select(e, {2}, 2); },
         [](auto& e) { EXPECT_EQ(z(e, 2).x + z(e, 2).w, 300.f); }},
        {"cols 4 on quick inventory", 31, "4", kind(K::inventory_quick),
         [](auto& e) { EXPECT_EQ(z(e, 0).inventory_cols, 6); }},
        {"cols 5 on quick inventory", 31, "5", kind(K::inventory_quick),
         [](auto& e) { EXPECT_EQ(z(e, 0).inventory_cols, 5); }},
        {"cols 40 on ground items", 31, "40", kind(K::ground_items),
         [](auto& e) { EXPECT_EQ(z(e, 0).inventory_cols, 30); }},
        {"rows 0 on a label", 32, "0", none, [](auto& e) { EXPECT_EQ(z(e, 0).inventory_rows, 1); }},
        {"perks fraction 0.9", 63, "0.9", none, [](auto& e) { EXPECT_EQ(z(e, 0).perks_sections_fraction, 0.85f); }},
        {"perks fraction text", 63, "x", none, [](auto& e) { EXPECT_EQ(z(e, 0).perks_sections_fraction, 0.42f); }},
        {"message duration abc", 50, "abc", none, [](auto& e) { EXPECT_EQ(z(e, 0).system_message_duration_sec, 4.f); }},
        {"row height abc", 45, "abc", [](auto& e) { z(e, 0).list_row_height = 17; },
         [](auto& e) { EXPECT_EQ(z(e, 0).list_row_height, 17); }},
        {"row height -3", 45, "-3", none, [](auto& e) { EXPECT_EQ(z(e, 0).list_row_height, 0); }},
        {"answer gap text", 33, "?", none, [](auto& e) { EXPECT_EQ(z(e, 0).answer_item_gap, 2); }},
        {"column minimum without a number", 85, "wide", [](auto& e) { z(e, 0).table_content_col_min = 30; },
         [](auto& e) { EXPECT_EQ(z(e, 0).table_content_col_min, 30.f); }},
        {"column maximum without a number", 86, "x", [](auto& e) { z(e, 0).table_content_col_max = 240; },
         [](auto& e) { EXPECT_EQ(z(e, 0).table_content_col_max, 240.f); }},
        {"column maximum emptied", 86, "", [](auto& e) { z(e, 0).table_content_col_max = 240; },
         [](auto& e) { EXPECT_EQ(z(e, 0).table_content_col_max, 0.f); }},
        {"column minimum emptied", 85, " ", [](auto& e) { z(e, 0).table_content_col_min = 30; },
         [](auto& e) { EXPECT_EQ(z(e, 0).table_content_col_min, 1.f); }},
        {"column minimum 0", 85, "0", none, [](auto& e) { EXPECT_EQ(z(e, 0).table_content_col_min, 1.f); }},
        {"ref-at over the selection", 73, "20000",
         [](auto& e) {
             select(e, {0, 2}, 0);
         },
         [](auto& e) {
             // 20000 is cut to 9999, and both selected zones get the result, not just the primary.
             EXPECT_EQ(z(e, 0).entity_value_dropdown_to_ref_at, 9999);
             EXPECT_EQ(z(e, 2).entity_value_dropdown_to_ref_at, 9999);
         }},
        {"empty display name", 2, "",
         [](auto& e) {
             e.workingWindow.display_name_texts.en = "Bag";
             e.workingWindow.display_name_texts.extra.emplace_back("de", "Tasche");
         },
         [](auto& e) {
             // Emptying the name clears its translations too: the English and German texts from
             // the setup and the Russian one filled on opening. A leftover translation would keep
             // a name alive that the user had deleted.
             EXPECT_TRUE(e.workingWindow.display_name.empty());
             EXPECT_TRUE(localizedTextEquals(e.workingWindow.display_name_texts, {}));
         }},
        {"English display name", 2, "Pack", [](auto& e) { e.contentLanguage = 1; },
         [](auto& e) {
             // With content language 1 the text goes to the plain name and the English one, while
             // the Russian text keeps the Bag it got on opening.
             EXPECT_EQ(e.workingWindow.display_name, "Pack");
             EXPECT_EQ(e.workingWindow.display_name_texts.en, "Pack");
             EXPECT_EQ(e.workingWindow.display_name_texts.ru, "Bag");
         }},
        {"OFF label of a toggle", 16, "Off",
         [](auto& e) {
             z(e, 0).kind = K::button_on_off;
             e.editingOnState = false;
         },
         [](auto& e) {
             // The same field id writes to the ON or the OFF style depending on editingOnState, so
             // the other state must stay empty.
             EXPECT_EQ(z(e, 0).off.style.label, "Off");
             EXPECT_TRUE(z(e, 0).on.style.label.empty());
         }},
        {"enum font without states", 81, "30", none, [](auto& e) { EXPECT_TRUE(z(e, 0).enum_states.empty()); }},
        {"enum font past the states", 81, "99",
         [](auto& e) {
             z(e, 0).enum_states.resize(2);
             e.selectedEnumState = 7;
         },
         [](auto& e) {
             // Index 7 of two states is pulled back to 1 and stored as the selection, and 99 is
             // cut to 48. The case before it has no states at all, and there the commit must not
             // create one.
             EXPECT_EQ(z(e, 0).enum_states[1].style.font_px, 48);
             EXPECT_EQ(e.selectedEnumState, 1);
         }},
        {"editable key on a number zone", 22, "Client.VisSizeX",
         [](auto& e) {
             z(e, 0).kind = K::number;
             z(e, 0).interactive = false;
         },
         [](auto& e) {
             // The key decides both flags: a known editable one turns on editable and interactive
             // although the setup had interactive off, and in the next case an unknown one turns
             // editable off again.
             EXPECT_EQ(z(e, 0).entity_id, "Client.VisSizeX");
             EXPECT_TRUE(z(e, 0).editable);
             EXPECT_TRUE(z(e, 0).interactive);
         }},
        {"unknown key on a number zone", 22, "Player.Nothing",
         [](auto& e) {
             z(e, 0).kind = K::number;
             z(e, 0).editable = true;
         },
         [](auto& e) { EXPECT_FALSE(z(e, 0).editable); }},
        {"client command of an empty list", 29, "game:x", none,
         [](auto& e) {
             // Typing into an empty click list creates the first binding, with a repeat of 450 ms
             // before and 90 ms between. The following case uses the same path with an interval of
             // 0, which is raised to 1.
             ASSERT_EQ(z(e, 0).clicks.size(), 1u);
             EXPECT_EQ(z(e, 0).clicks[0].act.client_cmd, "game:x");
             EXPECT_EQ(z(e, 0).clicks[0].repeat_initial_ms, 450);
             EXPECT_EQ(z(e, 0).clicks[0].repeat_interval_ms, 90);
         }},
        {"repeat interval 0", 79, "0", none, [](auto& e) { EXPECT_EQ(z(e, 0).clicks.at(0).repeat_interval_ms, 1); }},
        {"reserved id", 23, "5", none, [](auto& e) { EXPECT_FALSE(isDirty(e)); }},
    };
    for (const FieldCase& c : cases) {
        KivaUiWindowDefinition w = window({makeTitleZone(300), makeCloseButtonZone(300), zone("a", 10, 10, 20, 20),
                                           zone("b", 40, 10, 20, 20), zone("c", 70, 10, 20, 20)});
        // Zone 0 is turned into a plain label without clicks so that the cases can use it as an
        // ordinary zone. The command case needs the empty list. It keeps its name, and the width
        // case still expects it to be stretched as the title bar.
        w.zones[0].kind = KivaUiZoneKind::label;
        w.zones[0].clicks.clear();
        KivaUiWindowSettingsEditor e = opened(w);
        c.setup(e);
        // The trace is set before typing, so a failure inside the type helper also names its case.
        SCOPED_TRACE(c.what);
        type(e, c.id, c.text);
        c.check(e);
    }
}

TEST(EditorTextFields, ShownFormsAndTheMixedXRow) {
    KivaUiWindowSettingsEditor e = opened(window({zone("a", 10, 0, 20, 20), zone("b", 12, 0, 20, 20)}));
    z(e, 0).perks_sections_fraction = 0.3f;
    z(e, 0).system_message_duration_sec = 2.5f;
    EXPECT_EQ(editorFieldText(e, 63), "0.30");
    // The duration is shown as a whole number, so 2.5 appears as 3, while the fraction above
    // always has two decimals.
    EXPECT_EQ(editorFieldText(e, 50), "3");
    EXPECT_EQ(editorFieldText(e, 91), "");
    EXPECT_EQ(editorFieldText(e, 42), "");

    type(e, 3, "");  // opacity: no number keeps it
    EXPECT_EQ(e.workingWindow.opacity, 235);
    // Leaves opacity open with 100 typed and not committed. The refused start on x, where the
    // zones are at 10 and 12, must happen before anything is committed, so opacity stays 235 and
    // field 3 stays active.
    ASSERT_TRUE(beginTextFieldEdit(e, 3, {0, 0, 100, 20}, {1, 1}, nullptr, 0, {1600, 900}));
    setTextFieldText(e.fieldEditor, "100");
    select(e, {0, 1}, 0);
    EXPECT_FALSE(beginTextFieldEdit(e, 17, {0, 0, 100, 20}, {1, 1}, nullptr, 0, {1600, 900}));
    EXPECT_EQ(e.activeFieldId, 3);  // the pending field was not committed
    EXPECT_EQ(e.workingWindow.opacity, 235);
    // 10 and 10.005 are close enough to count as one position, so the x field opens. Opening it
    // commits the pending opacity, and the shown text is 10.
    z(e, 1).x = 10.005f;
    EXPECT_TRUE(beginTextFieldEdit(e, 17, {0, 0, 100, 20}, {1, 1}, nullptr, 0, {1600, 900}));
    EXPECT_EQ(e.workingWindow.opacity, 100);
    EXPECT_EQ(e.fieldEditor.text, "10");

    EXPECT_FALSE(editorFieldCharFilter(3, 'a'));
    EXPECT_TRUE(editorFieldCharFilter(3, '7'));
    // The filter depends on the id: a minus is refused in a system name but needed for a position,
    // and the inset field has to let its separating commas through.
    EXPECT_FALSE(editorFieldCharFilter(14, '-'));
    EXPECT_TRUE(editorFieldCharFilter(17, '-'));
    EXPECT_TRUE(editorFieldCharFilter(91, ','));
    EXPECT_FALSE(decimalCharFilter('-'));
}

// The member pointer chooses which coordinate to read, so one comparison checks x or y of the
// whole window in list order.
std::vector<float> column(const KivaUiWindowSettingsEditor& e, float KivaUiZoneDefinition::*m) {
    std::vector<float> out;
    for (const auto& zd : e.workingWindow.zones) out.push_back(zd.*m);
    return out;
}

TEST(ZoneLayout, ToolbarOperationsNudgesAndClamps) {
    KivaUiWindowSettingsEditor e = opened(window({zone("p", 100, 0, 80, 10), zone("m", 0, 0, 50, 10)}));
    select(e, {0, 1}, 0);
    // Operation 2 lines up right edges with the primary zone: p ends at 100 + 80 = 180, so m, 50
    // wide, goes to 130.
    applyLayoutOp(e, 2);
    EXPECT_EQ(z(e, 1).x, 130.f);
    select(e, {1}, 1);
    applyLayoutOp(e, 1);  // one zone: nothing
    EXPECT_EQ(z(e, 1).x, 130.f);
    select(e, {0, 1}, 5);
    applyLayoutOp(e, 1);  // primary outside the selection: nothing
    EXPECT_EQ(z(e, 1).x, 130.f);

    e = opened(window({zone("a", 0, 0, 10, 10), zone("b", 0, 15, 10, 10), zone("c", 0, 100, 10, 10)}));
    select(e, {0, 1, 2}, 0);
    // Operation 9 evens out the vertical gaps while the outer zones stay. From 0 to 110 there are
    // 110 - 30 = 80 free, so two gaps of 40 put b at 50.
    applyLayoutOp(e, 9);
    EXPECT_EQ(column(e, &KivaUiZoneDefinition::y), (std::vector<float>{0, 50, 100}));

    e = opened(window({zone("a", 0, 50, 10, 20), zone("b", 0, 10, 10, 30)}));
    select(e, {0, 1}, 0);
    // Operation 11 packs by position and not by list order: b is higher, ends at 10 + 30 = 40, and
    // a is placed right there.
    applyLayoutOp(e, 11);
    EXPECT_EQ(column(e, &KivaUiZoneDefinition::y), (std::vector<float>{40, 10}));

    e = opened(window({zone("a", 2, 0, 10, 10), zone("b", 50, 0, 10, 10)}));
    select(e, {0, 1}, 0);
    // Zone a has just 2 to go before the window's edge, so the whole group moves by -2 and not -5.
    // Clamping the zones one by one would have changed the distance between them.
    moveSelectedZones(e, -5, 0, false);
    EXPECT_EQ(column(e, &KivaUiZoneDefinition::x), (std::vector<float>{0, 48}));

    e = opened(window({zone("wide", 0, 0, 10000, 10), zone("off", -20, 0, 30, 10)}));
    clampZoneRects(e);
    EXPECT_EQ(z(e, 0).w, 300.f);
    EXPECT_EQ(z(e, 1).x, 0.f);

    e = opened(window({zone("a", 0, 0, 10, 10), zone("b", 0, 40, 10, 10)}));
    select(e, {0, 1}, 0);
    setTextFieldText(e.spacingField, "-7");
    e.spacingDialogOpen = true;
    applySpacing(e, true);
    EXPECT_EQ(z(e, 1).y, 10.f);  // a negative gap packs
    EXPECT_FALSE(e.spacingDialogOpen);
}

TEST(ZoneLayout, GeometryOfGroups) {
    EXPECT_EQ(clampMoveDelta({}, 5, 5, 100, 100), sf::Vector2f(0, 0));
    // At 96 plus the minimum of 4 the zone already reaches 100, so nothing is left of the move,
    // although its real width would leave 2.
    EXPECT_EQ(clampMoveDelta({{96, 0, 2, 2}}, 5, 0, 100, 100), sf::Vector2f(0, 0));  // a 2-wide zone counts as 4
    // The zone nearest the edge limits x to -2, while y keeps its full 3: the axes are limited
    // separately.
    EXPECT_EQ(clampMoveDelta({{2, 0, 2, 2}, {50, 0, 9, 9}}, -5, 3, 100, 100), sf::Vector2f(-2, 3));
    std::vector<sf::FloatRect> group = {{250, 0, 40, 10}, {280, 20, 40, 10}, {0, 40, 500, 10}};
    KivaResizeLimits limits;
    limits.minWidth = limits.minHeight = 4;
    limits.boundsWidth = 300;
    limits.boundsHeight = 200;
    // The rectangle of 500 is first cut to the area's 300, otherwise no shift could make the group
    // fit. The second one then ends at 280 + 40 = 320, so the first two move left by 20 and stay
    // 30 apart.
    fitRectsIntoArea(limits, group);
    EXPECT_EQ(group[2].width, 300.f);
    EXPECT_EQ(group[0].left, 230.f);  // the group shifted left as one
    EXPECT_EQ(group[1].left, 260.f);
    std::vector<KivaLayoutRect> list = {{0, 0, 10, 10, 1}, {0, 0, 10, 10, 0}};
    // The repeated 1 and the 7, which is past the end, must be ignored. Both rectangles start at y
    // 0, the one with order 0 stays, and the other goes to 0 + 10 + 2 = 12.
    spaceLayoutRects(list, {0, 1, 1, 7}, true, 2);
    EXPECT_EQ(list[1].y, 0.f);  // ties go by order
    EXPECT_EQ(list[0].y, 12.f);
}

std::vector<std::string> names(const KivaUiWindowSettingsEditor& e) {
    std::vector<std::string> out;
    for (const auto& zd : e.workingWindow.zones) out.push_back(zd.system_name);
    return out;
}

TEST(ZoneCopies, NamesClipboardDuplicatesAndDeletes) {
    KivaUiWindowSettingsEditor e = opened(window({zone("ok", 0, 0, 10, 10), zone("ok_copy", 0, 0, 10, 10)}));
    KivaUiZoneDefinition copy = z(e, 0);
    // The name ok is taken and so is ok_copy, so a number starting at 1 is added. The display name
    // gets the suffix without a number, as it need not be unique.
    uniqueCopyNames(e, copy);
    EXPECT_EQ(copy.system_name, "ok_copy_1");
    EXPECT_EQ(copy.display_name, "ok_copy");
    KivaUiZoneDefinition unnamed = zone("", 0, 0, 10, 10);
    unnamed.display_name.clear();
    e.workingWindow.zones.push_back(unnamed);
    // The zone just added has the same empty name, so this one counts as a duplicate and the base
    // word zone stands in for the empty name. The call changes its argument and not the list,
    // which is why the result is added before the next try.
    uniqueCopyNames(e, unnamed);
    EXPECT_EQ(unnamed.system_name, "zone_copy");
    EXPECT_EQ(unnamed.display_name, "copy");
    e.workingWindow.zones.push_back(unnamed);
    KivaUiZoneDefinition again = zone("", 0, 0, 10, 10);
    uniqueCopyNames(e, again);
    EXPECT_EQ(again.system_name, "zone_copy_1");
    KivaUiZoneDefinition free = zone("free", 0, 0, 10, 10);
    // A name that no zone in the window uses is kept, so pasting does not rename without need.
    uniqueCopyNames(e, free);
    EXPECT_EQ(free.system_name, "free");

    e = opened(window({zone("z0", 0, 0, 10, 10), zone("z1", 0, 0, 10, 10), zone("z2", 0, 0, 10, 10),
                       zone("z3", 0, 0, 10, 10), zone("z4", 0, 0, 10, 10)}));
    select(e, {1, 3}, 1);
    e.contextMenuSource = 0;
    e.contextMenuZone = 3;
    // Choice 1 cuts. Zone 3 belongs to the selection, so z1 and z3 both go to the clipboard, the
    // rest is renumbered and the geometry snapshots shrink to three to match the zones.
    applyZoneContextMenuChoice(e, 1);
    EXPECT_EQ(names(e), (std::vector<std::string>{"z0", "z2", "z4"}));
    EXPECT_EQ(z(e, 2).order, 2);
    EXPECT_EQ(e.zoneClipboard.size(), 2u);
    EXPECT_EQ(e.geometrySnapshots.size(), 3u);
    e.contextMenuListIndex = 9;  // past the end: appended
    // Choice 2 pastes. The cut removed the originals, so z1 and z3 are free names and come back
    // without a suffix, at the end and selected.
    applyZoneContextMenuChoice(e, 2);
    EXPECT_EQ(names(e), (std::vector<std::string>{"z0", "z2", "z4", "z1", "z3"}));
    EXPECT_EQ(e.selectedZones, (std::vector<int>{3, 4}));

    e = opened(window({zone("a", 5, 5, 10, 10), zone("b", 0, 0, 10, 10), zone("c", 5, 5, 10, 10),
                       zone("d", 0, 0, 10, 10), zone("e", 0, 0, 10, 10), zone("f", 5, 5, 10, 10)}));
    select(e, {2, 5}, 2);
    e.contextMenuSource = 1;
    e.contextMenuZone = 5;
    // Choice 3 duplicates, with each copy placed right after its original. The copy of c lands at
    // 3, which pushes f to 6 and its copy to 7. The primary zone was c, so its copy at 3 becomes
    // the primary. The originals are at 5, 5, and the copies do not keep that position.
    applyZoneContextMenuChoice(e, 3);
    EXPECT_EQ(names(e), (std::vector<std::string>{"a", "b", "c", "c_copy", "d", "e", "f", "f_copy"}));
    EXPECT_EQ(e.selectedZones, (std::vector<int>{7, 3}));
    EXPECT_EQ(e.selectedZone, 3);
    EXPECT_EQ(z(e, 3).x, 0.f);
    EXPECT_EQ(z(e, 7).y, 0.f);

    e.contextMenuZone = 0;  // outside the selection: that zone alone
    applyZoneContextMenuChoice(e, 0);
    ASSERT_EQ(e.zoneClipboard.size(), 1u);
    EXPECT_EQ(e.zoneClipboard[0].system_name, "a");
    KivaUiWindowSettingsEditor other = opened(window({}, 100, 100));
    // The clipboard is a field of the editor, so it has to be handed over to paste into another
    // window. The paste point 95 leaves 5 of the 100, and the zone is 10 wide, so it is moved back
    // to 90.
    other.zoneClipboard = e.zoneClipboard;
    other.contextMenuSource = 1;
    other.contextMenuPoint = {95, 95};
    applyZoneContextMenuChoice(other, 2);
    ASSERT_EQ(other.workingWindow.zones.size(), 1u);
    EXPECT_EQ(other.workingWindow.zones[0].x, 90.f);  // kept inside the window
    // Index 0 is given twice and 4 does not exist, so one zone is deleted and the rest ignored.
    // With no zones left the selection must end at -1 and empty.
    deleteZones(other, {0, 0, 4});
    EXPECT_EQ(other.selectedZone, -1);
    EXPECT_TRUE(other.selectedZones.empty());
}

TEST(ZoneKinds, KindChangesAndEditedBindings) {
    KivaUiWindowSettingsEditor e = opened(
        window({zone("a", 0, 0, 10, 10, KivaUiZoneKind::button), zone("b", 0, 0, 10, 10), zone("c", 0, 0, 10, 10)}));
    z(e, 0).clicks.push_back({});
    z(e, 0).clicks[0].act.client_cmd = "game:keep";
    z(e, 0).font_px = 21;
    // A copy by value, as z returns a reference that would follow the change. Zone a is already a
    // button, so choosing button for the mixed selection must leave its command and font size
    // alone and convert the other two.
    const KivaUiZoneDefinition before = z(e, 0);
    select(e, {0, 1, 2}, 0);
    setZoneKind(e, KivaUiZoneKind::button);
    EXPECT_TRUE(zoneDefEquals(z(e, 0), before));
    EXPECT_EQ(z(e, 1).kind, KivaUiZoneKind::button);
    EXPECT_EQ(z(e, 2).kind, KivaUiZoneKind::button);

    select(e, {1}, 1);
    setZoneKind(e, KivaUiZoneKind::tabs);
    EXPECT_EQ(z(e, 1).kind, KivaUiZoneKind::tabs);
    EXPECT_TRUE(colorEquals(z(e, 1).bg_color, makeUiColor(40, 46, 58)));  // the tab host look
    select(e, {2}, 2);
    // Inside a page the change to a tab host is refused, since the merge on saving leaves hosts
    // out of a page and the zone would be lost.
    e.tabPageEditing = true;
    setZoneKind(e, KivaUiZoneKind::tabs);
    EXPECT_EQ(z(e, 2).kind, KivaUiZoneKind::button);
    e.tabPageEditing = false;

    z(e, 2).clicks = {{}};
    // A target of blanks counts as empty, so the binding has no action of its own and the step
    // kind gives it use_zone.
    z(e, 2).clicks[0].act.open_window = "   ";
    setZoneKind(e, KivaUiZoneKind::value_change_step);
    EXPECT_EQ(z(e, 2).clicks.at(0).act.action, KivaUiStandardAction::use_zone);

    z(e, 2).kind = KivaUiZoneKind::label;
    z(e, 2).label = "Go";
    setZoneKind(e, KivaUiZoneKind::button_on_off);
    EXPECT_EQ(z(e, 2).on.style.label, "Go");
    EXPECT_EQ(z(e, 2).off.style.label, "Go");

    z(e, 2).on.clicks.clear();
    e.editingOnState = true;
    // Index 4 with an empty ON list: the call adds a binding, moves the index to 0 and fills the
    // repeat times with 450 and 90, so the caller gets a binding it can edit.
    e.editedClickIndex = 4;
    const KivaUiClickBinding* b = editedClickBinding(e);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(e.editedClickIndex, 0);
    EXPECT_EQ(b->repeat_initial_ms, 450);
    EXPECT_EQ(b->repeat_interval_ms, 90);

    KivaUiClickBinding x, y;
    // The target zone is left out of the match, so bindings that differ in it alone still pair.
    // The client command is part of it, and once it is set the two no longer match.
    y.act.set_zone_id = "other";
    EXPECT_TRUE(clickBindingMatches(x, y));
    y.act.client_cmd = "game:inventory_quick_rows_inc";
    EXPECT_FALSE(clickBindingMatches(x, y));
    EXPECT_TRUE(clickBindingAbsentFrom(y, {x}));
    EXPECT_TRUE(hasInventoryQuickCommand({x, y}));
}

TEST(ZoneKinds, ClickSyncAnswersOnATwoStateZone) {
    KivaUiWindowSettingsEditor e = opened(window({zone("t", 0, 0, 10, 10, KivaUiZoneKind::button_on_off)}));
    e.editingOnState = true;
    z(e, 0).on.clicks = {{}};
    // The ON binding was left blank, so the command found on the OFF side has to come from
    // clickSyncSource and not from the ON list.
    e.clickSyncSource.act.client_cmd = "game:on";
    e.clickSyncSourceIndex = 0;
    e.clickSyncOpen = true;
    createClickOnOtherState(e);
    ASSERT_EQ(z(e, 0).off.clicks.size(), 1u);
    EXPECT_EQ(z(e, 0).off.clicks[0].act.client_cmd, "game:on");
    ASSERT_EQ(e.clickSyncLinks.size(), 1u);
    EXPECT_FALSE(e.clickSyncOpen);

    e.clickSyncMode = KivaClickSyncMode::remove;
    // The OFF list has one binding, so index 5 deletes nothing. The answer still resets the
    // dialog, which is why the mode is set again before the second try with index 0. That one
    // removes the binding, and its link goes with it.
    e.clickSyncTargetIndex = 5;  // out of range: only the reset
    confirmClickDeleteSync(e, true);
    EXPECT_EQ(z(e, 0).off.clicks.size(), 1u);
    e.clickSyncMode = KivaClickSyncMode::remove;
    e.clickSyncTargetIndex = 0;
    confirmClickDeleteSync(e, true);
    EXPECT_TRUE(z(e, 0).off.clicks.empty());
    EXPECT_TRUE(e.clickSyncLinks.empty());

    z(e, 0).on.clicks[0].act.client_cmd = "game:new";
    e.clickSyncHasOld = true;
    e.clickSyncOld.act.client_cmd = "game:old";
    e.clickSyncSourceIndex = 0;
    // Undo writes the remembered old binding back over the one at clickSyncSourceIndex. The state
    // being edited is ON, so that list gets game:old in place of game:new.
    undoClickSyncChange(e);
    EXPECT_EQ(z(e, 0).on.clicks[0].act.client_cmd, "game:old");
}

}  // namespace

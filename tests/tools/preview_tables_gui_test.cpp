// The preview's tables and a tab page edited in place of its window, in the
// running client: header clicks, column drags, divider drags and the column
// chooser written into the zone and saved, the divider's cursor and the match
// button's tip, a page put back into its host by the back button and by the
// main tab, and presses that pass over archived zones.
#include "tools/ui_editor/preview_input.hpp"
#include "tools/ui_editor/settings_dialog_frame.hpp"
#include "tools/ui_editor/settings_drags.hpp"
#include "tools/ui_editor/tab_page_edit.hpp"
#include "tools/ui_editor/window_preview_draw.hpp"
#include "tools/ui_editor/zones_tab_draw.hpp"
#include "ui/model/zone_key_groups.hpp"
#include "ui/runtime/draw_context.hpp"
#include "widgets/resize_handles.hpp"
#include "widgets/utf8_fold.hpp"
#include "ui/runtime/runtime.hpp"
#include "widgets/widget_clock.hpp"

#include "app/window_settings_script.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

// A point of the preview's table where the preview's own hit test finds
// `kind` for `index` (the column of a header cell, else the divider: -1 for
// the other parts).
std::optional<sf::Vector2f> tablePartAt(KivaApplication& app, KivaUiTablePart kind, int index) {
    KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
    const sf::FloatRect r = zonePreviewRect(e.workingWindow.zones[0], settingsPreviewArea(e, dialogOf(app)).origin);
    const bool byColumn = kind == KivaUiTablePart::headerCell;
    std::vector<sf::Vector2f> hits;
    for (float y = r.top + 1.f; y < r.top + 60.f; y += 2.f)
        for (float x = r.left + 1.f; x < r.left + r.width; x += 2.f) {
            const KivaUiTableHit hit = previewTableHitAt(e, {x, y}, r, 0);
            if (hit.kind == kind && (byColumn ? hit.column : hit.divider) == index) hits.push_back({x, y});
        }
    if (hits.empty()) return std::nullopt;
    // The hit nearest the middle of the part: its first hit may lie on the
    // zone's edge, where a press takes the selected zone's resize grip.
    sf::Vector2f mid;
    for (const sf::Vector2f& h : hits) mid += h / static_cast<float>(hits.size());
    sf::Vector2f best = hits.front();
    const auto d2 = [&](sf::Vector2f a) { return (a.x - mid.x) * (a.x - mid.x) + (a.y - mid.y) * (a.y - mid.y); };
    for (const sf::Vector2f& h : hits)
        if (d2(h) < d2(best)) best = h;
    return best;
}

// A macro-steps table filling most of a 640 x 220 probe window.
KivaUiWindowDefinition tableWindow(const std::string& name) {
    KivaUiWindowDefinition window = probeWindow(name, KivaUiWindowType::user_window);
    window.width = 640;
    window.height = 220;
    KivaUiZoneDefinition table = probeZone("steps", 10, KivaUiZoneKind::table_content);
    table.x = 10;
    table.w = 620;
    table.h = 200;
    table.table_content_col_resize = true;
    table.table_content_source = 5;  // macro steps: action, hp, repeat, pause
    window.zones = {table};
    return window;
}

bool showZonesTab(KivaApplication& app) {
    press(app, {settingsTabRect(dialogOf(app), KivaSettingsTab::zones).left + 6.f,
                settingsTabRect(dialogOf(app), KivaSettingsTab::zones).top + 6.f});
    return app.uiEditor.settingsEditor.activeTab == KivaSettingsTab::zones;
}

class PreviewTableDialogTest : public DemoRootAppTest {
protected:
    void TearDown() override {
        setWidgetClockSource({});
        DemoRootAppTest::TearDown();
    }
    std::int64_t now = 5'000'000'000;
};

TEST_F(PreviewTableDialogTest, HeaderClicksDragsDividersAndTheChooserAreSavedToTheZone) {
    bool done = false;
    setWidgetClockSource([this] { return now; });
    std::vector<AppStep> steps = {
        openOn(tableWindow("probe_table")), showZonesTab,
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            KivaUiZoneDefinition& z = e.workingWindow.zones[0];
            // A click on the second header cell, released within 350 ms and 5 px, sorts by it.
            const auto second = tablePartAt(app, KivaUiTablePart::headerCell, 1);
            EXPECT_TRUE(second.has_value());
            if (!second) return true;
            press(app, *second, false);
            EXPECT_TRUE(e.headerPressPending);
            now += 200'000'000;
            moveTo(app, second->x + 3.f, second->y);
            releaseAt(app, static_cast<int>(second->x + 3.f), static_cast<int>(second->y));
            EXPECT_EQ(z.table_content_sort, "hp");
            // The first header held 350 ms and dragged past the last column moves it there.
            const auto first = tablePartAt(app, KivaUiTablePart::headerCell, 0);
            EXPECT_TRUE(first.has_value());
            if (!first) return true;
            press(app, *first, false);
            now += 350'000'000;
            const sf::FloatRect r = zonePreviewRect(z, settingsPreviewArea(e, dialogOf(app)).origin);
            moveTo(app, r.left + r.width - 8.f, first->y);
            EXPECT_EQ(e.dropColumn, 4);
            releaseAt(app, static_cast<int>(r.left + r.width - 8.f), static_cast<int>(first->y));
            EXPECT_EQ(z.table_content_column_order, "hp,repeat,pause,action");
            EXPECT_EQ(parseColumnWidthList(z.table_content_col_widths).size(), 4u);
            EXPECT_EQ(z.table_content_sort, "hp");
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            KivaUiZoneDefinition& z = e.workingWindow.zones[0];
            // The first divider dragged far left: no column below 32.
            const auto divider = tablePartAt(app, KivaUiTablePart::columnDivider, 0);
            EXPECT_TRUE(divider.has_value());
            if (!divider) return true;
            press(app, *divider, false);
            EXPECT_TRUE(e.columnResizeActive);
            moveTo(app, divider->x - 400.f, divider->y);
            releaseAt(app, static_cast<int>(divider->x - 400.f), static_cast<int>(divider->y));
            EXPECT_FALSE(e.columnResizeActive);
            const std::vector<float> widths = parseColumnWidthList(z.table_content_col_widths);
            EXPECT_EQ(widths.size(), 4u);
            if (!widths.empty()) {
                EXPECT_EQ(widths[0], 32.f);
            }
            for (const float w : widths) EXPECT_GE(w, 32.f);
            // A right press on a header opens the chooser over the four columns.
            const auto header = tablePartAt(app, KivaUiTablePart::headerCell, 1);
            if (header) press(app, *header, true, sf::Mouse::Right);
            EXPECT_TRUE(e.groupingChooserOpen);
            EXPECT_EQ(e.groupingKeys.size(), 4u);
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::Image shot = screenshot(app, "window_settings_columns_chooser.png");
            const sf::FloatRect p = tableColumnsChooserRect(e, dialogOf(app));
            EXPECT_EQ(p.height, 200.f);
            const auto at = [&](float x, float y) {
                return shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            };
            // The panel's fill from its top to its bottom row, the dimmed dialog just below it.
            EXPECT_TRUE(near(at(p.left + 140.f, p.top + 20.f), {28, 32, 44}, 10));
            EXPECT_TRUE(near(at(p.left + 260.f, p.top + p.height - 3.f), {28, 32, 44}, 10));
            EXPECT_FALSE(near(at(p.left + 260.f, p.top + p.height + 3.f), {28, 32, 44}, 6));
            // Unticking "repeat" and OK hides it.
            press(app, {p.left + 100.f, p.top + 32.f + 26.f * 1 + 12.f});
            press(app, {p.left + 20.f, p.top + p.height - 22.f});
            EXPECT_FALSE(e.groupingChooserOpen);
            EXPECT_EQ(e.workingWindow.zones[0].table_content_hidden, "repeat");
            const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_table", profile);
            EXPECT_NE(saved, nullptr);
            if (saved && !saved->zones.empty()) {
                const KivaUiZoneDefinition& s = saved->zones[0];
                EXPECT_EQ(s.table_content_sort, "hp");
                EXPECT_EQ(s.table_content_column_order, "hp,repeat,pause,action");
                EXPECT_EQ(s.table_content_hidden, "repeat");
                EXPECT_EQ(s.table_content_col_widths, e.workingWindow.zones[0].table_content_col_widths);
            }
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(PreviewTableDialogTest, AnEditedTabPageGoesBackIntoItsHostOnTheButtonAndOnTheMainTab) {
    bool done = false;
    KivaUiWindowDefinition owner = probeWindow("probe_pages", KivaUiWindowType::user_window);
    KivaUiZoneDefinition host = probeZone("probe_tabs", 40, KivaUiZoneKind::tabs);
    host.w = 200;
    host.h = 150;
    KivaUiTabPage page;
    page.inline_page = true;
    page.title.ru = page.title.en = "A";
    page.zones = {probeZone("page_text", 4, KivaUiZoneKind::label)};
    host.tab_pages.push_back(page);
    owner.zones.push_back(host);  // probe_button, probe_label, probe_tabs
    std::vector<AppStep> steps = {
        openOn(owner),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            // The zones tab's edit-page button opens it; here the editor's operation does.
            EXPECT_TRUE(openTabPageEditor(e, 2, 0));
            e.workingWindow.zones.push_back(probeZone("probe_label", 60, KivaUiZoneKind::label));
            e.workingWindow.zones.push_back(probeZone("inner_tabs", 90, KivaUiZoneKind::tabs));
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const auto backButton = [&] {
                return tabPageBackButtonRect(
                    previewColumnRect(layoutSettingsColumns(e, previewPanelRect(dialogOf(app)))));
            };
            // The back button shows over the preview while the page is open.
            const sf::Image shot = screenshot(app, "window_settings_tab_page_back.png");
            const sf::FloatRect shown = backButton();
            EXPECT_TRUE(
                near(shot.getPixel(static_cast<unsigned>(shown.left + 4.f), static_cast<unsigned>(shown.top + 4.f)),
                     {70, 90, 120}, 30));
            EXPECT_FALSE(
                near(shot.getPixel(static_cast<unsigned>(shown.left - 4.f), static_cast<unsigned>(shown.top + 4.f)),
                     {70, 90, 120}, 30));
            // The zones tab keeps the page open; its back button closes it.
            press(app, {settingsTabRect(dialogOf(app), KivaSettingsTab::zones).left + 6.f,
                        settingsTabRect(dialogOf(app), KivaSettingsTab::zones).top + 6.f});
            EXPECT_TRUE(e.tabPageEditing);
            const sf::FloatRect back = backButton();
            press(app, {back.left + 10.f, back.top + 11.f});
            EXPECT_FALSE(e.tabPageEditing);
            EXPECT_EQ(e.workingWindow.zones.size(), 3u);
            EXPECT_EQ(e.selectedZones, (std::vector<int>{2}));
            EXPECT_EQ(e.selectedZone, 2);
            // Opened again, the main tab puts it back as well.
            EXPECT_TRUE(openTabPageEditor(e, 2, 0));
            press(app, {settingsTabRect(dialogOf(app), KivaSettingsTab::window).left + 6.f,
                        settingsTabRect(dialogOf(app), KivaSettingsTab::window).top + 6.f});
            EXPECT_FALSE(e.tabPageEditing);
            EXPECT_EQ(e.activeTab, KivaSettingsTab::window);
            const KivaBottomBarLayout bar = layoutBottomBar(dialogOf(app), app.defaultFont);
            press(app, {bar.rects[4].left + 4.f, bar.rects[4].top + 4.f});
            KivaUiProfile profile;
            const KivaUiWindowDefinition* saved = savedWindow(root->path(), "probe_pages", profile);
            EXPECT_NE(saved, nullptr);
            if (saved && saved->zones.size() == 3u && !saved->zones[2].tab_pages.empty()) {
                std::vector<std::string> names;
                for (const auto& z : saved->zones[2].tab_pages[0].zones) names.push_back(z.system_name);
                EXPECT_EQ(names, (std::vector<std::string>{"page_text", "probe_label_2"}));
            } else {
                ADD_FAILURE() << "the host or its page was not saved";
            }
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

TEST_F(PreviewTableDialogTest, ThePrimaryOfSeveralIsMarkedGoldAndADependZoneIsPickedOnceItsKeyIsOn) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_marks", KivaUiWindowType::user_window);
    KivaUiZoneDefinition first = probeZone("first", 20, KivaUiZoneKind::label);
    KivaUiZoneDefinition second = probeZone("second", 60, KivaUiZoneKind::label);
    KivaUiZoneDefinition keyed = probeZone("keyed", 120, KivaUiZoneKind::button);
    keyed.depend_of_entity = "probe_key";
    window.zones = {first, second, keyed};
    const auto at = [](const sf::Image& shot, float x, float y) {
        return shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
    };
    std::vector<AppStep> steps = {
        openOn(window),
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            e.selectedZones = {0, 1};
            e.selectedZone = 0;
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::Image shot = screenshot(app, "window_settings_primary_mark.png");
            const sf::Vector2f o = settingsPreviewArea(e, dialogOf(app)).origin;
            // The primary: the gold outline just outside, the gold fill over the window's colour inside.
            EXPECT_TRUE(near(at(shot, o.x + 20.f - 1.f, o.y + 33.f), {255, 220, 120}, 6));
            EXPECT_TRUE(near(at(shot, o.x + 150.f, o.y + 44.f), {99, 87, 65}, 6));
            // The other selected zone keeps the blue outline; the keyed zone is hidden until its key is on.
            EXPECT_TRUE(near(at(shot, o.x + 20.f - 1.f, o.y + 73.f), {130, 170, 220}, 6));
            EXPECT_FALSE(isZoneVisibleInPreview(e, e.workingWindow, e.workingWindow.zones[2]));
            EXPECT_EQ(pickPreviewZoneAt(e, {o.x + 60.f, o.y + 133.f}, settingsPreviewArea(e, dialogOf(app)), false),
                      -1);
            e.dependPreviewKeys["probe_key"] = true;
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const KivaPreviewScrollArea a = settingsPreviewArea(e, dialogOf(app));
            EXPECT_TRUE(isZoneVisibleInPreview(e, e.workingWindow, e.workingWindow.zones[2]));
            EXPECT_EQ(pickPreviewZoneAt(e, {a.origin.x + 60.f, a.origin.y + 133.f}, a, false), 2);
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// With the archived zones shown, a press on one picks what lies below it: a
// left press selects and moves the zone under it, or starts a marquee on
// empty space; a right press opens the menu of the zone under it.
TEST_F(PreviewTableDialogTest, AShownArchivedZoneIsNeverPickedByAPress) {
    bool done = false;
    KivaUiWindowDefinition window = probeWindow("probe_archived", KivaUiWindowType::user_window);
    KivaUiZoneDefinition under = probeZone("under", 20, KivaUiZoneKind::label);
    under.w = 200;
    under.h = 100;
    KivaUiZoneDefinition old = probeZone("old", 40, KivaUiZoneKind::button);
    old.x = 40;
    old.w = 60;
    old.h = 30;
    old.archived = true;
    KivaUiZoneDefinition lone = probeZone("lone", 150, KivaUiZoneKind::label);
    lone.x = 240;
    lone.w = 40;
    lone.h = 30;
    lone.archived = true;
    window.zones = {under, old, lone};
    const auto centreOf = [](KivaApplication& app, int zone) {
        const KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
        const sf::FloatRect r = zonePreviewRect(e.workingWindow.zones[static_cast<std::size_t>(zone)],
                                                settingsPreviewArea(e, dialogOf(app)).origin);
        return sf::Vector2f{r.left + r.width / 2.f, r.top + r.height / 2.f};
    };
    std::vector<AppStep> steps = {
        openOn(window), showZonesTab,
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            const sf::FloatRect archivedSwitch = layoutBottomBar(dialogOf(app), app.defaultFont).rects[2];
            press(app, {archivedSwitch.left + 4.f, archivedSwitch.top + 4.f});
            EXPECT_TRUE(e.previewArchived);
            // Chosen in the zone list, the archived zone still takes no press in the preview.
            const sf::FloatRect row =
                zoneListRowRect(e, zoneListRect(e, layoutSettingsColumns(e, previewPanelRect(dialogOf(app)))), 1);
            press(app, {row.left + row.width / 2.f, row.top + row.height / 2.f});
            EXPECT_EQ(e.selectedZones, std::vector<int>{1});
            return true;
        },
        [&](KivaApplication& app) {
            KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            screenshot(app, "window_settings_archived_shown.png");
            const sf::Vector2f p = centreOf(app, 1);
            press(app, p, false);
            EXPECT_EQ(e.selectedZones, std::vector<int>{0});
            moveTo(app, p.x + 30.f, p.y + 10.f);
            releaseAt(app, static_cast<int>(p.x + 30.f), static_cast<int>(p.y + 10.f));
            EXPECT_EQ(e.workingWindow.zones[0].x, 50.f);
            EXPECT_EQ(e.workingWindow.zones[0].y, 30.f);
            EXPECT_EQ(e.workingWindow.zones[1].x, 40.f);
            EXPECT_EQ(e.workingWindow.zones[1].y, 40.f);
            // Over empty space the archived zone is no target: a marquee starts.
            const sf::Vector2f q = centreOf(app, 2);
            press(app, q, false);
            EXPECT_TRUE(e.marqueeActive);
            EXPECT_TRUE(e.selectedZones.empty());
            releaseAt(app, static_cast<int>(q.x), static_cast<int>(q.y));
            press(app, centreOf(app, 1), true, sf::Mouse::Right);
            EXPECT_TRUE(e.contextMenu.open);
            EXPECT_EQ(e.contextMenuZone, 0);
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// Over a table's match-mode button the preview shows the mode's tip in place
// of the zone's own hint, once the tip's delay has passed.
TEST_F(PreviewTableDialogTest, TheMatchModeButtonShowsItsTip) {
    bool done = false;
    setWidgetClockSource([this] { return now; });
    KivaUiWindowDefinition window = tableWindow("probe_match");
    KivaUiZoneDefinition& table = window.zones[0];
    table.table_content_filter = true;
    table.table_content_match_ui = 1;
    table.hint.text.ru = table.hint.text.en = "probe own hint";
    std::vector<std::string> drawn;
    sf::Vector2i pointer;
    sf::Image before;
    std::vector<AppStep> steps = {
        openOn(window),
        showZonesTab,
        [&](KivaApplication& app) {
            const auto toggle = tablePartAt(app, KivaUiTablePart::filterToggle, -1);
            EXPECT_TRUE(toggle.has_value());
            if (toggle) press(app, *toggle);
            const auto match = tablePartAt(app, KivaUiTablePart::matchToggle, -1);
            EXPECT_TRUE(match.has_value());
            if (!match) return true;
            press(app, *match);  // contains becomes starts
            EXPECT_EQ(app.uiEditor.settingsEditor.workingWindow.zones[0].table_content_match, 1);
            pointer = {static_cast<int>(match->x), static_cast<int>(match->y)};
            sf::Mouse::setPosition(pointer, *app.window);
            recordDrawnTexts(app, drawn);
            return true;
        },
        [&](KivaApplication& app) {
            const KivaUiWindowSettingsEditor& e = app.uiEditor.settingsEditor;
            EXPECT_EQ(e.hoverHintText, matchModeTip(1));
            EXPECT_FALSE(e.hoverHintStyled);
            before = screenshot(app, "window_settings_match_tip_before.png");
            now += 301'000'000;
            return true;
        },
        [&](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            const sf::Image after = screenshot(app, "window_settings_match_tip.png");
            EXPECT_TRUE(wasDrawn(drawn, matchModeTip(1)));
            int changed = 0;
            for (int y = std::max(pointer.y - 60, 0); y < std::min(pointer.y + 60, 900); ++y)
                for (int x = std::max(pointer.x - 200, 0); x < std::min(pointer.x + 200, 1600); ++x)
                    if (!near(before.getPixel(x, y), after.getPixel(x, y), 10)) ++changed;
            EXPECT_GT(changed, 100) << "the tip's box";
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

// The pointer over a column divider of the preview's table shows the
// left-right resize cursor; over a header cell the plain one.
TEST_F(PreviewTableDialogTest, AColumnDividerShowsTheResizeCursor) {
    bool done = false;
    std::optional<sf::Vector2f> divider, header;
    std::vector<AppStep> steps = {
        openOn(tableWindow("probe_divider")),
        showZonesTab,
        [&](KivaApplication& app) {
            divider = tablePartAt(app, KivaUiTablePart::columnDivider, 0);
            header = tablePartAt(app, KivaUiTablePart::headerCell, 1);
            EXPECT_TRUE(divider && header);
            if (!divider || !header) return true;
            sf::Mouse::setPosition({static_cast<int>(divider->x), static_cast<int>(divider->y)}, *app.window);
            return true;
        },
        [&](KivaApplication&) { return true; },
        [&](KivaApplication& app) {
            if (divider && header) {
                EXPECT_EQ(cursorCacheInstance().currentType, 1);
                sf::Mouse::setPosition({static_cast<int>(header->x), static_cast<int>(header->y)}, *app.window);
            }
            return true;
        },
        [&](KivaApplication&) { return true; },
        [&](KivaApplication&) {
            EXPECT_EQ(cursorCacheInstance().currentType, 0);
            done = true;
            return true;
        }};
    runAppScript(steps, 400);
    EXPECT_TRUE(done);
}

}  // namespace

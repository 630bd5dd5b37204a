// Lasting table choices: what each user action stores and what reaches the
// layout override file.
#include "runtime_fixture.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/runtime/tables/table_columns_menu.hpp"
#include "ui/runtime/tables/table_state_writers.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

const std::string kKey = "macros_win/steps";

KivaUiProfile tableProfile() {
    KivaUiProfile p;
    auto w = tavri::test::window("macros_win", 300, 200);
    auto t = tavri::test::zone("steps", 0, 0, 300, 200, KivaUiZoneKind::table_content);
    t.table_content_source = 4;  // macros
    t.table_content_filter = true;
    t.table_content_match_ui = 1;
    t.table_content_autofit = true;
    w.zones.push_back(t);
    p.windows.push_back(w);
    return p;
}

std::string overridesText(const KivaUiRuntime& rt) {
    std::ifstream in(layoutOverridesPath(rt.dataRoot, rt.profileName), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

struct TableFixture : tavri::test::Fixture {
    KivaUiTableHit next;
    TableFixture() {
        load(tableProfile());
        open("macros_win");
        put("macros_win", 0, 0, 300, 200);
        rt->gameHooks.hitTestTableContent = [this](const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                                                   const sf::FloatRect&, float, float,
                                                   KivaUiListZoneScrollState*) { return next; };
        lists[kKey].visibleColumnKeys = {"name", "steps"};
    }
    void click(KivaUiTablePart kind, int column = -1, sf::Mouse::Button button = sf::Mouse::Left) {
        next.kind = kind;
        next.column = column;
        press(50, 50, button);
        release(50, 50, button);
    }
    const KivaUiTableViewState& stored() const {
        const auto* s = findTableViewState(*rt, kKey);
        EXPECT_NE(s, nullptr);
        static const KivaUiTableViewState none;
        return s ? *s : none;
    }
};

}  // namespace

TEST(TableState, FilterToggleOpensClosesAndDropsTheKeyboard) {
    TableFixture f;
    f.click(KivaUiTablePart::filterToggle);
    EXPECT_TRUE(f.stored().has_filter_open);
    EXPECT_TRUE(f.stored().filter_open);
    EXPECT_EQ(f.stored().source, "macros");

    auto& live = f.lists[kKey];
    live.filterEditing = true;
    f.rt->focusedTableFilterKey = kKey;
    f.click(KivaUiTablePart::filterToggle);
    EXPECT_TRUE(f.stored().has_filter_open);
    EXPECT_FALSE(f.stored().filter_open);
    EXPECT_FALSE(live.filterEditing);
    EXPECT_TRUE(f.rt->focusedTableFilterKey.empty());
    EXPECT_NE(overridesText(*f.rt).find("[table:macros_win/steps]\nsource=macros\nfilter_open=0\n"), std::string::npos);

    f.click(KivaUiTablePart::filterToggle);
    EXPECT_TRUE(f.stored().filter_open);
}

TEST(TableState, MatchModeFollowsTheFilterLayout) {
    TableFixture f;
    // Right click flips the zone's unified layout to per-column fields.
    f.click(KivaUiTablePart::filterToggle, -1, sf::Mouse::Right);
    EXPECT_EQ(f.stored().filter_layout, 1);

    // Per-column fields: the pressed column's mode switches, the table's stays.
    f.click(KivaUiTablePart::matchToggle, 1);
    EXPECT_EQ(f.stored().match_by_column.at("steps"), KivaUiMatchMode::starts);
    EXPECT_FALSE(f.stored().has_match);
    f.click(KivaUiTablePart::matchToggle, 1);
    EXPECT_EQ(f.stored().match_by_column.at("steps"), KivaUiMatchMode::contains);
    // A column the last build did not show falls back to the table's mode.
    f.click(KivaUiTablePart::matchToggle, 7);
    EXPECT_TRUE(f.stored().has_match);
    EXPECT_EQ(f.stored().match, KivaUiMatchMode::starts);

    // One field: the table's mode switches; "ends" goes back to contains.
    f.click(KivaUiTablePart::filterToggle, -1, sf::Mouse::Right);
    EXPECT_EQ(f.stored().filter_layout, 0);
    f.rt->tableStates[kKey].match = KivaUiMatchMode::ends;
    f.click(KivaUiTablePart::matchToggle, 1);
    EXPECT_EQ(f.stored().match, KivaUiMatchMode::contains);
    EXPECT_EQ(f.stored().match_by_column.size(), 1u);

    const std::string text = overridesText(*f.rt);
    EXPECT_NE(text.find("filter_layout=unified\nmatch=contains\nmatch.steps=contains\n"), std::string::npos);
}

// Header clicks through the release path: ascending, descending, unsorted,
// ascending; while unsorted the file says the sort is set but names none.
TEST(TableState, SortClickCycleReachesTheFile) {
    TableFixture f;
    auto& live = f.lists[kKey];
    auto headerClick = [&] {
        live.headerPressed = true;
        live.headerPressCancelled = false;
        live.pressedColumn = 1;
        live.pressTime = std::chrono::steady_clock::now();
        f.rt->headerPressKey = kKey;
        finishTableHeaderPress(*f.rt, kKey, true);
    };
    headerClick();
    EXPECT_NE(overridesText(*f.rt).find("sort_set=1\nsort=steps\nsort_dir=asc\n"), std::string::npos);
    headerClick();
    EXPECT_NE(overridesText(*f.rt).find("sort_set=1\nsort=steps\nsort_dir=desc\n"), std::string::npos);
    headerClick();
    std::string text = overridesText(*f.rt);
    EXPECT_NE(text.find("sort_set=1\n"), std::string::npos);
    EXPECT_EQ(text.find("sort="), std::string::npos);
    EXPECT_EQ(text.find("sort_dir"), std::string::npos);
    headerClick();
    EXPECT_EQ(f.stored().sort, "steps");
    EXPECT_EQ(f.stored().sort_dir, 0);
    EXPECT_FALSE(live.headerPressed);
    EXPECT_TRUE(f.rt->headerPressKey.empty());

    // A state read back from the file keeps the cycle going where it was.
    loadLayoutOverrides(*f.rt);
    headerClick();
    EXPECT_EQ(f.stored().sort_dir, 1);
}

// A divider drag turns autofit off even when the profile turns it on, and
// replaces only the shown columns' widths.
TEST(TableState, DividerDragStoresWidthsAndEndsAutofit) {
    KivaUiTableViewState s;
    s.present = true;
    s.has_autofit = true;
    s.autofit = true;
    s.has_widths = true;
    s.widths = {{"hidden_col", 55.f}, {"name", 10.f}};
    storeDraggedColumnWidths(s, "macros", {"name", "steps"}, {120.f, 64.5f});
    EXPECT_TRUE(s.has_autofit);
    EXPECT_FALSE(s.autofit);
    EXPECT_EQ(s.widths, (std::map<std::string, float>{{"hidden_col", 55.f}, {"name", 120.f}, {"steps", 64.5f}}));
    EXPECT_EQ(s.source, "macros");
}

// A per-column filter field takes the pointer only inside its own column's
// cell: a real window, the real pointer and the project's input events.
#include "game/commands/table_filter_rect.hpp"
#include "ui/runtime/tables/table_filter_input.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui_runtime/runtime_fixture.hpp"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Window/Mouse.hpp>

namespace {

// The cells follow the order of the columns declared in the test, name first and then steps.
KivaUiTableRow row(const std::string& key, const std::string& name, const std::string& steps) {
    KivaUiTableRow r;
    r.key = key;
    r.cells = {{KivaUiTableCellKind::text, name, 0, false}, {KivaUiTableCellKind::text, steps, 0, false}};
    return r;
}

}  // namespace

TEST(TableColumnFilter, FieldLiesInItsColumnCell) {
    KivaUiTableSourceRow macros;
    macros.source = 4;
    macros.columns = [] {
        // Scrolling is on and the width clamp is off, so the columns keep these widths: name spans
        // x 114 to 334 and steps 334 to 404. The zone itself reaches to 510, which leaves empty
        // space on the right for a press that hits no column.
        return std::vector<KivaUiTableColumn>{{"Name", 220.f, KivaUiTableCellKind::text, "name", false, {}},
                                              {"Steps", 70.f, KivaUiTableCellKind::text, "steps", true, {}}};
    };
    macros.rows = [](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&) {
        return std::optional(std::vector{row("m:a", "alpha", "9"), row("m:b", "beta", "10")});
    };
    tavri::test::Fixture f;
    ASSERT_EQ(fillTableSourceRow(f.rt->tableSources, std::move(macros)), std::nullopt);
    // The input handler learns where the filter field lies through this hook, so the real
    // rectangle function is plugged in and tested along with it.
    f.rt->gameHooks.tableFilterRectForZone = tableFilterRectForZone;
    KivaUiProfile p;
    auto w = tavri::test::window("book", 420, 300);
    auto z = tavri::test::zone("list", 10, 10, 400, 280, KivaUiZoneKind::table_content);
    z.table_content_source = 4;
    z.table_content_filter = true;
    z.table_content_filter_layout = 1;
    z.horizontal_scroll = true;
    z.column_width_clamp = false;
    w.zones.push_back(z);
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("book"));
    f.put("book", 100, 100, 420, 300);
    // The filter row is opened through the stored table state. It shares the key "book/list" with
    // the scroll state and the focus below, and all three must name the same table.
    auto& stored = tableLayoutState(*f.rt, "book/list");
    stored.has_filter_open = true;
    stored.filter_open = true;

    auto& state = f.lists["book/list"];
    state.filterEditing = true;
    // Column 1 is steps, counted from 0. The editing flag, the active column and the focus are set
    // by hand, in place of a first press that would open the field.
    state.activeFilterColumn = 1;
    f.rt->focusedTableFilterKey = "book/list";

    sf::RenderWindow window(sf::VideoMode(640, 480), "filter");
    window.display();
    // Zone (110, 110, 400, 280): name's cell from x 114, steps' from 334, both 18 high from y 112.
    auto pressAt = [&](int x, int y) {
        // The real pointer and the event get the same position, so the answer does not depend on
        // which of the two the handler reads.
        sf::Mouse::setPosition({x, y}, window);
        KivaInputEvent e{};
        e.kind = KivaInputKind::MouseButtonPressed;
        e.button = sf::Mouse::Left;
        e.x = x;
        e.y = y;
        return handleTableFilterInput(*f.rt, e, &window, nullptr);
    };
    sf::Mouse::setPosition({5, 5}, window);
    if (sf::Mouse::getPosition(window) != sf::Vector2i(5, 5)) GTEST_SKIP() << "the display cannot move the pointer";
    EXPECT_FALSE(pressAt(200, 120));  // the name column's cell belongs to another field
    // 350 lies between 334 and 404, and 120 lies within the row from y 112 to 130.
    EXPECT_TRUE(pressAt(350, 120));
    EXPECT_FALSE(pressAt(420, 120));  // right of the last column

    // Typed text carries no position and goes to the focused field. That it arrives also shows
    // that the refused press at 420 did not end the editing.
    KivaInputEvent text{};
    text.kind = KivaInputKind::TextEntered;
    text.unicode = '1';
    EXPECT_TRUE(handleTableFilterInput(*f.rt, text, &window, nullptr));
    // There is one field per column, and the size is asserted first because the next line indexes
    // the second. The shared filter field must stay empty.
    ASSERT_EQ(state.columnFilterFields.size(), 2u);
    EXPECT_EQ(state.columnFilterFields[1].text, "1");
    EXPECT_TRUE(state.filterField.text.empty());

    // The single field keeps the whole filter row.
    state.activeFilterColumn = -1;
    // The same point was refused while steps was the active column.
    EXPECT_TRUE(pressAt(200, 120));
}

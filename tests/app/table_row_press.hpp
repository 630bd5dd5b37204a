/*
 * Presses the middle of a table's first body row, found through the layout the client computes, so
 * the point follows the header and row heights in use.
 */
#pragma once
// A press on the first row of a window's table, as the client lays it out.

#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/ui_table_view.hpp"

#include "app_script.hpp"

namespace tavri::test {

// The step keeps the two pointers, so the strings must outlive the script. A missing definition
// reports a failure and ends the step.
inline AppStep pressFirstTableRow(const char* window, const char* zone) {
    return [=](KivaApplication& app) {
        const KivaUiWindowDefinition* w = findWindowDefinition(app.runtime, window);
        const KivaUiZoneDefinition* z = findZoneByName(app.runtime, window, zone, nullptr);
        EXPECT_TRUE(w && z) << window << "/" << zone;
        if (!w || !z) return true;
        KivaUiTableLayout layout;
        buildTableContentLayout(layout, app.uiDrawContext, *w, *z, zoneRectOf(app, window, zone), nullptr);
        const sf::FloatRect& t = layout.tableRect;
        pressAt(app, static_cast<int>(t.left + 20.f),
                static_cast<int>(t.top + tableHeaderArea(layout.view) + layout.view.style.rowHeight / 2.f));
        return true;
    };
}

}  // namespace tavri::test

// The game's tables in the running client, driven by window events: the
// drawn frame and rows, a header press sorting, the columns menu hiding a
// column, the filter narrowing rows, divider drags and their stored widths,
// the wheel, a group-row press, "No data" for a showcase table outside a
// showcase window, and the two tables of the demo's controls window.
#include "app/application.hpp"
#include "base/localisation.hpp"
#include "demo/demo_registry.hpp"
#include "ui/runtime/game_hooks.hpp"
#include "ui/runtime/profile_io.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui/runtime/tables/table_zone_layout.hpp"
#include "widgets/dialog_frame.hpp"

#include "app_script.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace tavri::test;

namespace {

// Adds nothing to its base; it only gives these tests their own suite name. The last test still
// reaches the data root through the inherited `root`.
class TableContentApp : public DemoRootAppTest {};

// Matched by framePixels with a tolerance of 6 per comparison, so the drawn line need not have
// exactly this colour.
const sf::Color kTableFrame(90, 70, 110);

// Gives a step that returns false after it has emptied the account field and pressed 1, and
// returns true only once `inGame` is set. The steps listed after it can therefore count on a
// running game, which is why each script here starts with it.
AppStep enterOffline() {
    return [](KivaApplication& app) {
        if (!app.inGame) {
            setTextFieldText(app.signIn.accountField, "");
            pressKey(app, sf::Keyboard::Num1);
            return false;
        }
        return true;
    };
}

// Sends only the movement and carries no button state. To drag, a test first calls pressAt with
// its last argument false, then this, then releaseAt.
void moveTo(KivaApplication& app, int x, int y) {
    sf::Event e;
    e.type = sf::Event::MouseMoved;
    e.mouseMove.x = x;
    e.mouseMove.y = y;
    sendEvent(app, e);
}

// A negative `delta` scrolls towards later rows: in the wheel test, -1 over the body raises the
// vertical offset by one row.
void wheelAt(KivaApplication& app, int x, int y, float delta) {
    sf::Event e;
    e.type = sf::Event::MouseWheelScrolled;
    e.mouseWheelScroll.wheel = sf::Mouse::VerticalWheel;
    e.mouseWheelScroll.delta = delta;
    e.mouseWheelScroll.x = x;
    e.mouseWheelScroll.y = y;
    // The runtime reads the wheel's point from the pointer, not the event.
    auto pointer = app.runtime.input.pointer;
    // Captures x and y by value, so the replacement answers with this one point for as long as it
    // is installed.
    app.runtime.input.pointer = [x, y] { return sf::Vector2f(static_cast<float>(x), static_cast<float>(y)); };
    sendEvent(app, e);
    // Put back only after the event has been sent. If the replacement stayed, whatever later asks
    // for the pointer would get this fixed point.
    app.runtime.input.pointer = pointer;
}

// A user window (type 3) holding one framed hotkeys table (columns action 180, key 120, combat
// 80, group 100), kept at its widths.
KivaUiWindowDefinition tableWindow(const std::string& name, int source = 2) {
    // The zone is inset by 10 pixels on each side: 620 - 2 * 10 = 600 wide and 260 - 2 * 10 = 240
    // high. A test that changes the window's width has to change the zone's width with it, as the
    // showcase window does.
    KivaUiWindowDefinition w;
    w.system_name = name;
    w.placement = KivaUiWindowPlacement::fixed;
    w.fixed_x = 100;
    w.fixed_y = 120;
    w.width = 620;
    w.height = 260;
    w.type = KivaUiWindowType::user_window;
    KivaUiZoneDefinition z;
    // The helpers and the stored-state lookups spell out this name, as in "tables/tbl". Renaming
    // it here means renaming it in all of them.
    z.system_name = "tbl";
    z.kind = KivaUiZoneKind::table_content;
    z.x = 10;
    z.y = 10;
    z.w = 600;
    z.h = 240;
    z.table_content_source = source;
    // The divider tests depend on this: with it off, a point beside a divider answers as a header
    // cell and no drag can start there.
    z.table_content_col_resize = true;
    z.table_content_filter = true;
    z.horizontal_scroll = true;
    z.text_scroll = true;
    z.show_borders = true;
    w.zones.push_back(z);
    return w;
}

// Adds the windows to the loaded profile and opens them all.
bool addAndOpenWindows(KivaApplication& app, const std::vector<KivaUiWindowDefinition>& windows) {
    // Three passes in a fixed order: all definitions go into the profile, the runtime windows are
    // rebuilt from it, and only then is each window looked up by name and opened. Looking up an
    // index before the rebuild would miss the new windows.
    for (const KivaUiWindowDefinition& w : windows) app.runtime.profile.windows.push_back(w);
    rebuildRuntimeWindows(app.runtime);
    for (const KivaUiWindowDefinition& w : windows)
        EXPECT_TRUE(
            openRuntimeWindow(app.runtime, findWindowIndex(app.runtime, w.system_name), std::nullopt, true, true))
            << w.system_name;
    // Always true, so that a step can return it directly. A window that fails to open is reported
    // by the expectation above and does not hold up the script.
    return true;
}

// The window must exist and have at least one zone, since neither is checked. The result is a
// reference, so a caller that wants to try a different flag has to copy the zone first.
const KivaUiZoneDefinition& zoneOf(const KivaApplication& app, const std::string& window) {
    return findWindowDefinition(app.runtime, window)->zones.front();
}

// Returns the live state, not a snapshot. A reference taken before an event shows what the event
// changed, which the wheel test uses to read the offset after each notch.
KivaUiListZoneScrollState& stateOf(KivaApplication& app, const std::string& window) {
    return listScrollStateFor(*app.runtime.listScrollStates, window + "/tbl");
}

// Takes the zone separately from the window so that a test can pass an altered copy. The rectangle
// and scroll state still come from the open window, so only the altered flag can change the
// answer.
KivaUiTableHit hitAt(KivaApplication& app, const std::string& window, const KivaUiZoneDefinition& zone, int x, int y) {
    return app.runtime.gameHooks.hitTestTableContent(*findWindowDefinition(app.runtime, window), zone,
                                                     zoneRectOf(app, window, "tbl"), static_cast<float>(x),
                                                     static_cast<float>(y), &stateOf(app, window));
}

// The first point along the header band where the hit test answers `kind`
// with `index` (the column, or the divider for a column divider).
KivaUiTableLayout layoutOf(KivaApplication& app, const std::string& window) {
    // Built anew on each call from the current definition, rectangle and scroll state. Call it
    // again after an event that changes rows, columns or widths, because a layout kept from before
    // still describes the old table.
    KivaUiTableLayout layout;
    buildTableContentLayout(layout, app.uiDrawContext, *findWindowDefinition(app.runtime, window), zoneOf(app, window),
                            zoneRectOf(app, window, "tbl"), &stateOf(app, window));
    return layout;
}

// Tries each x from the left edge, 10 pixels below the top of the table, and returns the first
// match. For a divider this is the leftmost pixel of its grab band, not the divider line itself.
sf::Vector2i headerPoint(KivaApplication& app, const std::string& window, KivaUiTablePart kind, int index) {
    const sf::FloatRect r = zoneRectOf(app, window, "tbl");
    const int y = static_cast<int>(layoutOf(app, window).tableRect.top) + 10;
    for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x) {
        const KivaUiTableHit hit = hitAt(app, window, zoneOf(app, window), x, y);
        if (hit.kind == kind && (kind == KivaUiTablePart::columnDivider ? hit.divider : hit.column) == index)
            return {x, y};
    }
    // Records the failure without ending the test, so the caller carries on with the point 0, 0.
    // Later failures in the same step may only be a consequence of this one.
    ADD_FAILURE() << "no header point of kind " << static_cast<int>(kind) << " index " << index;
    return {0, 0};
}

// Walks along the top edge and looks at the rows just above, on and below it, so a frame drawn one
// pixel off still counts. Each x can add up to 3. The rectangle must lie inside the image with its
// top at 1 or more, as getPixel checks no bounds.
int framePixels(const sf::Image& image, const sf::FloatRect& r) {
    int n = 0;
    for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
        for (int dy : {-1, 0, 1})
            n += near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(static_cast<int>(r.top) + dy)),
                      kTableFrame, 6);
    return n;
}

// Counts only pixels close to the full text colour, so the blended edges of glyphs mostly drop out
// and the callers ask for low minimums. The rectangle must lie inside the image.
int textPixels(const sf::Image& image, const sf::FloatRect& r, sf::Color colour) {
    int n = 0;
    for (int y = static_cast<int>(r.top); y < static_cast<int>(r.top + r.height); ++y)
        for (int x = static_cast<int>(r.left); x < static_cast<int>(r.left + r.width); ++x)
            n += near(image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), colour, 12);
    return n;
}

// The steps build on each other: the hidden column leaves three for the later ones, and the filter
// step compares with the row count taken before any filter. Moving a step changes what the
// following ones should expect.
TEST_F(TableContentApp, HeaderMenuFilterAndWidthsWorkAndStayForAFreshClient) {
    bool done = false;
    int before = 0;
    sf::Vector2i divider;
    const int status = runAppScript(
        {enterOffline(), [](KivaApplication& app) { return addAndOpenWindows(app, {tableWindow("tables")}); },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             const sf::Image shot = screenshot(app, "table_content.png");
             EXPECT_GT(framePixels(shot, zoneRectOf(app, "tables", "tbl")), 100);
             // Rows are drawn: light text in the body.
             KivaUiTableLayout layout = layoutOf(app, "tables");
             // Kept outside the step for the filter step, which expects fewer rows than this but
             // more than none.
             before = static_cast<int>(layout.view.rows.size());
             EXPECT_GT(before, 5);
             const sf::FloatRect body = tableBodyRect(layout.view, layout.tableRect);
             // The 170 pixels stay within the first column, which is 180 wide, so it is the action
             // texts that are counted.
             EXPECT_GT(textPixels(shot, {body.left, body.top, 170.f, 60.f}, sf::Color(230, 230, 230)), 20);
             // A header press on "key" sorts by it.
             const sf::Vector2i key = headerPoint(app, "tables", KivaUiTablePart::headerCell, 1);
             pressAt(app, key.x, key.y);
             const KivaUiTableViewState* stored = findTableViewState(app.runtime, "tables/tbl");
             // The sort is stored by column name, not by index, and the first press on a header
             // gives direction 0.
             EXPECT_TRUE(stored && stored->sort_set && stored->sort == "key" && stored->sort_dir == 0);
             // A right press opens the columns menu.
             rightClickAt(app, key.x, key.y);
             EXPECT_TRUE(app.runtime.columnsMenu.open);
             return true;
         },
         [](KivaApplication&) { return true; },
         [](KivaApplication& app) {
             // The press below lands 36 + 26 * 3 + 10 = 124 pixels down the panel: three rows of
             // 26 pass action, key and combat, and the last 10 reach into the fourth row, group.
             const sf::FloatRect p = app.runtime.columnsMenu.panelRect;
             EXPECT_GT(p.width, 0.f);
             // Untick the last column ("group"), then OK.
             pressAt(app, static_cast<int>(p.left + 20), static_cast<int>(p.top + 36 + 26 * 3 + 10));
             const KivaButtonRow buttons = layoutButtonRow(p, 10.f, p.top + p.height - 36.f, 26.f, false);
             pressAt(app, static_cast<int>(buttons.first.left + 5), static_cast<int>(buttons.first.top + 5));
             EXPECT_FALSE(app.runtime.columnsMenu.open);
             const KivaUiTableViewState* stored = findTableViewState(app.runtime, "tables/tbl");
             EXPECT_TRUE(stored && stored->has_hidden && stored->hidden == "group");
             // Group was the last of the four columns, so key stays at index 1 and combat at index
             // 2 for the steps that follow.
             EXPECT_EQ(layoutOf(app, "tables").view.columns.size(), 3u);
             return true;
         },
         [&](KivaApplication& app) {
             // The filter toggle opens the filter row; typing in it narrows the rows.
             const sf::Vector2i toggle = headerPoint(app, "tables", KivaUiTablePart::filterToggle, -1);
             pressAt(app, toggle.x, toggle.y);
             // Taken after the press, because the position of the filter field is only wanted once
             // the filter row is shown.
             KivaUiTableLayout layout = layoutOf(app, "tables");
             EXPECT_TRUE(layout.filterShown);
             const sf::FloatRect field = tableUnifiedFilterRect(layout.view, layout.innerRect);
             pressAt(app, static_cast<int>(field.left + field.width / 2), static_cast<int>(field.top + 4));
             // The field must be in editing before typeText runs, or the typed characters would
             // not reach it.
             EXPECT_TRUE(stateOf(app, "tables").filterEditing);
             // A key text of one row that not every row shows.
             std::string filter;
             for (const KivaUiTableRow& r : layout.view.rows) {
                 // Mixing a stored string with a temporary makes the conditional yield a new
                 // string, which the reference keeps alive for this pass. A row with fewer than
                 // two cells gives an empty text and is passed over.
                 const std::string& text = r.cells.size() > 1 ? r.cells[1].text : std::string();
                 bool ascii = !text.empty();
                 // The cast matters where char is signed: a byte of a multi-byte character would
                 // be negative there and would pass as less than 128.
                 for (char ch : text) ascii = ascii && static_cast<unsigned char>(ch) < 128;
                 if (ascii) {
                     filter = text;
                     break;
                 }
             }
             // An empty filter would narrow nothing, so the step reports the real cause here
             // instead of failing on the row counts.
             if (filter.empty()) {
                 ADD_FAILURE() << "no row with a plain key text";
                 return true;
             }
             typeText(app, filter);
             EXPECT_EQ(stateOf(app, "tables").filterField.text, filter);
             const int after = static_cast<int>(layoutOf(app, "tables").view.rows.size());
             EXPECT_GT(after, 0);
             EXPECT_LT(after, before);
             return true;
         },
         [&](KivaApplication& app) {
             // Divider 1 between key (120) and combat (80), dragged left by 100.
             divider = headerPoint(app, "tables", KivaUiTablePart::columnDivider, 1);
             // The false keeps the button down, so the table stays in its resizing state until
             // releaseAt.
             pressAt(app, divider.x, divider.y, false);
             EXPECT_TRUE(stateOf(app, "tables").resizing);
             moveTo(app, divider.x - 100, divider.y);
             releaseAt(app, divider.x - 100, divider.y);
             const KivaUiTableViewState* stored = findTableViewState(app.runtime, "tables/tbl");
             EXPECT_TRUE(stored && stored->has_widths);
             if (stored && stored->has_widths) {
                 // Key would shrink to 120 - 100 = 20 but stops at 32, giving up 88 pixels. Combat
                 // takes exactly those, 80 + 88 = 168, so the pair still adds up to 200.
                 EXPECT_FLOAT_EQ(stored->widths.at("key"), 32.f);
                 EXPECT_FLOAT_EQ(stored->widths.at("combat"), 168.f);
             }
             return true;
         }},
        400, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    // A fresh client over the same data root keeps sort, hidden column, open filter and widths.
    done = false;
    // Adds the window again under the same name, so the state stored as "tables/tbl" applies to
    // it. This run sends no table input, so the sort, widths and filter it finds come from the
    // first run.
    runAppScript({enterOffline(), [](KivaApplication& app) { return addAndOpenWindows(app, {tableWindow("tables")}); },
                  [](KivaApplication& app) {
                      KivaUiTableLayout layout = layoutOf(app, "tables");
                      EXPECT_EQ(layout.view.columns.size(), 3u);
                      EXPECT_EQ(layout.view.sortColumn, 1);
                      EXPECT_TRUE(layout.filterShown);
                      EXPECT_EQ(layout.view.widths.size(), 3u);
                      // A failed expectation does not stop the step, so the size is tested again
                      // before indexing. Indices count the visible columns: 1 is key and 2 is
                      // combat.
                      if (layout.view.widths.size() == 3u) {
                          EXPECT_FLOAT_EQ(layout.view.widths[1], 32.f);
                          EXPECT_FLOAT_EQ(layout.view.widths[2], 168.f);
                      }
                      return true;
                  }},
                 400, &done);
    EXPECT_TRUE(done);
}

// The columns menu's first button reads OK, in the OK colours, beside Cancel.
TEST_F(TableContentApp, TheColumnsMenuOffersOkAndCancel) {
    bool done = false;
    // The texts, the image and the button rectangles live outside the steps because they are
    // checked after the script has ended.
    std::vector<std::string> drawn;
    sf::Image shot;
    KivaButtonRow buttons;
    const int status = runAppScript(
        {enterOffline(), [](KivaApplication& app) { return addAndOpenWindows(app, {tableWindow("tables")}); },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             const sf::Vector2i key = headerPoint(app, "tables", KivaUiTablePart::headerCell, 1);
             rightClickAt(app, key.x, key.y);
             EXPECT_TRUE(app.runtime.columnsMenu.open);
             // Recording starts once the menu is open, so the labels checked below are gathered
             // from the drawing that follows.
             recordDrawnTexts(app, drawn);
             return true;
         },
         [&](KivaApplication& app) {
             const sf::FloatRect p = app.runtime.columnsMenu.panelRect;
             buttons = layoutButtonRow(p, 10.f, p.top + p.height - 36.f, 26.f, false);
             shot = screenshot(app, "table_columns_menu.png");
             return true;
         }},
        400, &done);
    EXPECT_EQ(status, 0);
    // Stops the test here if the script did not finish: the image could still be empty, and
    // reading a pixel from it would be out of bounds.
    ASSERT_TRUE(done);
    EXPECT_TRUE(wasDrawn(drawn, tr("ui.common.ok", "OK")));
    EXPECT_FALSE(wasDrawn(drawn, tr("ui.common.save", "Save")));
    EXPECT_TRUE(wasDrawn(drawn, tr("ui.common.cancel", "Cancel")));
    // The buttons' ground, right of their labels.
    const auto ground = [&](const sf::FloatRect& r) {
        return shot.getPixel(static_cast<unsigned>(r.left + r.width - 5.f),
                             static_cast<unsigned>(r.top + r.height - 4.f));
    };
    EXPECT_TRUE(near(ground(buttons.first), sf::Color(45, 90, 55), 2));
    EXPECT_TRUE(near(ground(buttons.second), sf::Color(55, 60, 70), 2));
}

// With clamping, the two columns beside a divider trade width and their sum stays the same.
// Without it, only the column left of the divider changes and the right one keeps its width.
TEST_F(TableContentApp, DividerDragsRightAndUnclampedAndTheFivePixelBand) {
    bool done = false;
    runAppScript({enterOffline(),
                  [](KivaApplication& app) {
                      KivaUiWindowDefinition clamped = tableWindow("clamped");
                      KivaUiWindowDefinition free = tableWindow("free");
                      // The first window ends at 120 + 260 = 380, so this one lies below it and
                      // presses reach the window they are meant for.
                      free.fixed_y = 400;
                      free.zones.front().column_width_clamp = false;
                      return addAndOpenWindows(app, {clamped, free});
                  },
                  [](KivaApplication&) { return true; },
                  [](KivaApplication& app) {
                      struct Case {
                          const char* window;
                          int dx;
                          float key, combat;
                      };
                      // Clamped by +100: combat can give only 80 - 32 = 48, so key becomes 168.
                      // Free by -100: key stops at 32 and combat stays 80. Free by +60: key
                      // becomes 120 + 60 = 180.
                      for (const Case c : {Case{"clamped", 100, 168.f, 32.f}, Case{"free", -100, 32.f, 80.f},
                                           Case{"free", 60, 180.f, 80.f}}) {
                          // Drops the widths stored by the previous case, so each drag starts from
                          // 180, 120 and 80. Otherwise the third case would start with key at 32
                          // and end at 92 instead of 180.
                          app.runtime.tableStates.clear();
                          const sf::Vector2i d = headerPoint(app, c.window, KivaUiTablePart::columnDivider, 1);
                          pressAt(app, d.x, d.y, false);
                          moveTo(app, d.x + c.dx, d.y);
                          // Read while the button is still down: these are the widths of the drag
                          // in progress, not the stored ones.
                          const KivaUiListZoneScrollState& s = stateOf(app, c.window);
                          EXPECT_TRUE(s.dragWidthsValid) << c.window << " " << c.dx;
                          if (s.dragWidths.size() >= 3) {
                              EXPECT_FLOAT_EQ(s.dragWidths[1], c.key) << c.window << " " << c.dx;
                              EXPECT_FLOAT_EQ(s.dragWidths[2], c.combat) << c.window << " " << c.dx;
                              EXPECT_FLOAT_EQ(s.dragWidths[0], 180.f) << c.window << " " << c.dx;
                          }
                          // Ends the drag before the next case clears the stored state and
                          // searches for its divider again.
                          releaseAt(app, d.x + c.dx, d.y);
                      }
                      // 5 pixels beside the divider: the divider only while resizing is allowed.
                      const sf::Vector2i d = headerPoint(app, "clamped", KivaUiTablePart::columnDivider, 1);
                      // The point found is the left end of the band, so 5 pixels further is the
                      // divider itself. The checks at 5 pixels to either side then touch both ends
                      // of the band.
                      const int edge = d.x + 5;
                      // A copy, so switching resizing off below affects only the hit test and not
                      // the open window.
                      KivaUiZoneDefinition zone = zoneOf(app, "clamped");
                      EXPECT_EQ(hitAt(app, "clamped", zone, edge + 5, d.y).kind, KivaUiTablePart::columnDivider);
                      EXPECT_EQ(hitAt(app, "clamped", zone, edge - 5, d.y).kind, KivaUiTablePart::columnDivider);
                      zone.table_content_col_resize = false;
                      EXPECT_EQ(hitAt(app, "clamped", zone, edge + 5, d.y).kind, KivaUiTablePart::headerCell);
                      return true;
                  }},
                 400, &done);
    EXPECT_TRUE(done);
}

TEST_F(TableContentApp, WheelGroupRowAndNoDataOutsideAShowcase) {
    bool done = false;
    runAppScript({enterOffline(),
                  [](KivaApplication& app) {
                      KivaUiWindowDefinition grouped = tableWindow("grouped");
                      grouped.fixed_y = 400;
                      grouped.zones.front().table_content_group = "group";
                      KivaUiWindowDefinition showcase = tableWindow("showcase", 1);
                      // The plain table's window ends at 100 + 620 = 720, so starting at 800 keeps
                      // the two apart.
                      showcase.fixed_x = 800;
                      showcase.width = 300;
                      showcase.zones.front().w = 280;
                      return addAndOpenWindows(app, {tableWindow("tables"), grouped, showcase});
                  },
                  [](KivaApplication&) { return true; },
                  [](KivaApplication& app) {
                      // One notch over the body moves one row; over the bar 24 pixels.
                      KivaUiTableLayout layout = layoutOf(app, "tables");
                      const sf::FloatRect body = tableBodyRect(layout.view, layout.tableRect);
                      KivaUiListZoneScrollState& s = stateOf(app, "tables");
                      // The offsets below need a table taller than its body. If all rows fitted,
                      // the wheel would have nothing to move.
                      EXPECT_TRUE(scrollBarCanScroll(s.verticalBar));
                      const float row = layout.view.style.rowHeight;
                      wheelAt(app, static_cast<int>(body.left + 40), static_cast<int>(body.top + 30), -1.f);
                      EXPECT_FLOAT_EQ(s.verticalRange.offset, row);
                      wheelAt(app, static_cast<int>(s.verticalBar.x + s.verticalBar.w / 2),
                              static_cast<int>(s.verticalBar.y + s.verticalBar.h / 2), -1.f);
                      // The second notch adds to the first, so the total is one row plus 24.
                      EXPECT_FLOAT_EQ(s.verticalRange.offset, row + 24.f);

                      // A press on a group row clears the selection keys and picks nothing.
                      KivaUiTableLayout grouped = layoutOf(app, "grouped");
                      // The presses below assume that the first row is a group row, and front()
                      // needs at least one row.
                      if (grouped.view.rows.empty() || !grouped.view.rows.front().isGroup) {
                          ADD_FAILURE() << "the grouped table starts with no group row";
                          return true;
                      }
                      KivaUiListZoneScrollState& g = stateOf(app, "grouped");
                      // Filled in beforehand, as the check that the keys are cleared would
                      // otherwise pass on keys that were empty from the start.
                      g.selectedRowKey = "attack_1";
                      g.selectedColumnKey = "key";
                      const sf::FloatRect groupBody = tableBodyRect(grouped.view, grouped.tableRect);
                      int rowIndex = -1;
                      std::string rowKey;
                      // Calls the hook directly because a simulated press would not show its
                      // return value. The point 4 pixels below the top of the body falls on the
                      // first row.
                      const bool picked = app.runtime.gameHooks.selectTableRowAt(
                          *findWindowDefinition(app.runtime, "grouped"), zoneOf(app, "grouped"),
                          zoneRectOf(app, "grouped", "tbl"), groupBody.left + 40, groupBody.top + 4, g, rowIndex,
                          rowKey);
                      EXPECT_FALSE(picked);
                      EXPECT_TRUE(g.selectedRowKey.empty());
                      EXPECT_TRUE(g.selectedColumnKey.empty());
                      // A real press on the second row selects it.
                      pressAt(app, static_cast<int>(groupBody.left + 40),
                              static_cast<int>(groupBody.top + grouped.view.style.rowHeight * 1.5f));
                      // The press at one and a half row heights hits the middle of the second row.
                      // The keys were just found empty, so a key here can only come from this
                      // press.
                      EXPECT_FALSE(g.selectedRowKey.empty());
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [](KivaApplication& app) {
                      // Showcase rows in a plain window: "No data" in its light grey.
                      const sf::Image shot = screenshot(app, "table_content_no_data.png");
                      const sf::FloatRect r = zoneRectOf(app, "showcase", "tbl");
                      EXPECT_GT(textPixels(shot, {r.left + 4, r.top + 24, 120.f, 30.f}, sf::Color(200, 200, 210)), 10);
                      EXPECT_EQ(layoutOf(app, "showcase").emptyText, tr("game.table_content.empty", "No data"));
                      return true;
                  }},
                 400, &done);
    EXPECT_TRUE(done);
}

// The demo's controls window (Alt+U) shows its two binding tables.
TEST_F(TableContentApp, TheControlsWindowDrawsItsTwoTables) {
    std::string error;
    // Written before the client starts, so that it is there when the client loads its interface.
    // Without it there would be no controls window to open, hence the assertion.
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    bool done = false;
    runAppScript({enterOffline(),
                  [](KivaApplication& app) {
                      sf::Event e;
                      e.type = sf::Event::KeyPressed;
                      // A default-constructed event leaves its members unset, so this clears the
                      // other modifiers. Otherwise a stray Ctrl or Shift could turn the press into
                      // a different shortcut.
                      e.key = {};
                      e.key.code = sf::Keyboard::U;
                      e.key.alt = true;
                      sendEvent(app, e);
                      // Reuses the same event, so the release carries the same key and the same
                      // Alt flag as the press.
                      e.type = sf::Event::KeyReleased;
                      sendEvent(app, e);
                      return true;
                  },
                  [](KivaApplication&) { return true; },
                  [](KivaApplication& app) {
                      EXPECT_TRUE(isWindowOpen(app.runtime, "controls"));
                      const sf::Image shot = screenshot(app, "controls_tables.png");
                      for (const char* table : {"hotkeys", "target_gestures"}) {
                          // These zone names belong to the demo's interface, not to tableWindow.
                          // The counted area is limited to the table's width less 8 pixels, so a
                          // narrow table does not bring in pixels from beside it.
                          const sf::FloatRect r = zoneRectOf(app, "controls", table);
                          // Header and rows bring text into the table.
                          EXPECT_GT(textPixels(shot, {r.left + 4, r.top + 4, std::min(r.width - 8, 200.f), 80.f},
                                               sf::Color(230, 230, 230)),
                                    30)
                              << table;
                      }
                      return true;
                  }},
                 400, &done);
    EXPECT_TRUE(done);
}

}  // namespace

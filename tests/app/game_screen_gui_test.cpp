// The game screen in a real window: where the playfield goes, the modal dim,
// the grid, notices and the diagnostic boxes.
#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "app/game_screen_draw.hpp"
#include "app/walking.hpp"
#include "game/commands/flag_provider.hpp"
#include "game/core/notices.hpp"
#include "ui/runtime/window_stack.hpp"
#include "widgets/resize_handles.hpp"
#include "support/cwd_guard.hpp"
#include "support/demo_root.hpp"

#include "app_script.hpp"

#include <SFML/Window/Mouse.hpp>

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

// Player figure 1's body.
const sf::Color kPlayerBody(50, 90, 200);

using GameScreenTest = DemoRootAppTest;

// Enters the offline game, then sets the playfield's half-sizes and fill.
AppStep enterGame(int visX, int visY, int fill) {
    // Takes at least two calls. The first presses the key and returns false; a later one finds the
    // player in the game and sets the sizes, so they are applied after the entry and not before
    // it. The values are captured as copies because the step runs after enterGame() has returned.
    return [=](KivaApplication& app) {
        if (!app.inGame) {
            setTextFieldText(app.signIn.accountField, "");
            pressKey(app, sf::Keyboard::Num1);
            return false;
        }
        // Half-sizes count the cells on each side of the player's own: 10 gives 10 + 1 + 10 = 21
        // cells, or 420 pixels at 20 pixels a cell.
        setVisSizeX(visX);
        setVisSizeY(visY);
        setPlayfieldFill(fill);
        return true;
    };
}

sf::Vector2u centreOf(const sf::FloatRect& r) {
    return {static_cast<unsigned>(r.left + r.width / 2.f), static_cast<unsigned>(r.top + r.height / 2.f)};
}

// A pixel of the demo map's textured art: green grass or leaves, brown earth
// or bark, grey stone; the dark background is none of them.
bool isCell(sf::Color c) {
    // Stone is a grey: its brightest and darkest channels differ by less than 16. (100, 104, 98)
    // has a spread of 6 and passes; (10, 14, 22) has 12 but fails on red, which must be at least
    // 60 to keep dark colours out.
    const bool stone = c.r >= 60 && std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) < 16;
    return isDemoGrassPixel(c) || isDemoEarthPixel(c) || stone;
}

sf::Color dimmed(sf::Color c) {
    // Keeps 80 parts of 255, which is what black laid over the pixel at alpha 175 leaves. A
    // channel of 200 becomes 16000 / 255 = 62, rounded down; callers allow a difference of 3 for
    // rounding in the drawn picture.
    auto d = [](int v) { return static_cast<sf::Uint8>(v * 80 / 255); };
    return {d(c.r), d(c.g), d(c.b)};
}

// Plain alpha blending, one channel at a time, rounded down, with an opaque result. A top of 130
// at alpha 90 over 50 gives (11700 + 8250) / 255 = 78.
sf::Color over(sf::Color top, int alpha, sf::Color below) {
    auto mix = [&](int t, int b) { return static_cast<sf::Uint8>((t * alpha + b * (255 - alpha)) / 255); };
    return {mix(top.r, below.r), mix(top.g, below.g), mix(top.b, below.b)};
}

// Some pixel of the rectangle is nearly white (drawn text).
bool hasBrightPixel(const sf::Image& image, int x0, int y0, int x1, int y1) {
    // x1 and y1 are outside the searched area. The corners must lie within the image, because
    // sf::Image::getPixel does not check its coordinates.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const sf::Color c = image.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
            if (c.r > 200 && c.g > 200 && c.b > 180) return true;
        }
    return false;
}

// A vertical grid line over the map in the playfield's first cells: the
// cell beside it tinted by (130, 180, 220, 90).
bool hasGridLine(const sf::Image& shot, const sf::FloatRect& field) {
    // In a playfield 420 pixels high the centre is at 210, halfway down the row that covers 200 to
    // 219; 5 more gives 215, clear of the lines at the row's edges.
    const unsigned y = static_cast<unsigned>(field.top + field.height / 2.f) + 5;  // inside a row of cells
    for (unsigned x = static_cast<unsigned>(field.left) + 1; x + 1 < field.left + 60; ++x) {
        // The tint is worked out from the pixel to the right, so no picture without the grid is
        // needed. Only a neighbour that is map art counts, and one match is enough: the textured
        // art may change colour from one pixel to the next and so hide other lines from this test.
        const sf::Color cellColour = shot.getPixel(x + 1, y);
        if (isCell(cellColour) && near(shot.getPixel(x, y), over(sf::Color(130, 180, 220), 90, cellColour), 3))
            return true;
    }
    return false;
}

TEST_F(GameScreenTest, PlayfieldGoesStraightIntoTheWindowAtScaleOneElseThroughTheTexture) {
    sf::Image direct, scaled;
    sf::FloatRect directRect, scaledRect;
    bool done = false;
    const int status = runAppScript({enterGame(10, 10, 0),
                                     [&](KivaApplication& app) {
                                         // 21 cells of 20 pixels fit the game area at full size,
                                         // so the playfield is drawn without the offscreen
                                         // texture, whose size stays 0 by 0 until it is first
                                         // needed.
                                         EXPECT_FALSE(playfieldDrawnOffscreen(app));
                                         EXPECT_FLOAT_EQ(app.letterbox.scaleX, 1.f);
                                         EXPECT_EQ(app.offscreen->getSize(), sf::Vector2u(0, 0));  // never made
                                         directRect = gameAreaPlayfieldRect(app);
                                         direct = screenshot(app, "game_playfield_direct.png");
                                         // 2440 x 1480 pixels: shrunk into the game area.
                                         applySetting("cell_px", "40");
                                         // With cells of 40 pixels, 30 to each side make 61 x 40 =
                                         // 2440 across, and 18 make 37 x 40 = 1480 down. The
                                         // change comes after the direct picture is taken, and an
                                         // empty step follows so that a frame can be drawn with
                                         // the new sizes before the texture is checked.
                                         setVisSizeX(30);
                                         setVisSizeY(18);
                                         return true;
                                     },
                                     [](KivaApplication&) { return true; },
                                     [&](KivaApplication& app) {
                                         EXPECT_TRUE(playfieldDrawnOffscreen(app));
                                         EXPECT_NE(app.letterbox.scaleX, 1.f);
                                         EXPECT_EQ(app.offscreen->getSize(), sf::Vector2u(2440, 1480));
                                         scaledRect = gameAreaPlayfieldRect(app);
                                         scaled = screenshot(app, "game_playfield_scaled.png");
                                         return true;
                                     }},
                                    200, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_FLOAT_EQ(directRect.width, 420.f);
    // The player in the middle of the playfield, map cells around it, both ways.
    const sf::Vector2u c = centreOf(directRect);
    EXPECT_TRUE(near(direct.getPixel(c.x - 6, c.y - 12), kPlayerBody));
    EXPECT_TRUE(isCell(direct.getPixel(c.x + 30, c.y + 30)));
    EXPECT_TRUE(isCell(direct.getPixel(static_cast<unsigned>(directRect.left) + 3, c.y + 30)));
    // Just outside the playfield nothing of the map is drawn.
    EXPECT_FALSE(isCell(direct.getPixel(static_cast<unsigned>(directRect.left) - 3, c.y + 30)));
    const sf::Vector2u s = centreOf(scaledRect);
    // The cells grew from 20 to 40 pixels, hence the 2; the rest is the shrink into the game area.
    // A playfield shown 1220 wide would give k = 1, and the offsets of 6 and 12 would stay as they
    // are. The looser tolerance of 12 allows for colours mixed by the shrinking.
    const float k = 2.f * scaledRect.width / 2440.f;  // screen pixels per world pixel
    EXPECT_TRUE(near(scaled.getPixel(s.x - static_cast<unsigned>(6 * k), s.y - static_cast<unsigned>(12 * k)),
                     kPlayerBody, 12));
    EXPECT_TRUE(isCell(scaled.getPixel(s.x + 40, s.y + 40)));
}

TEST_F(GameScreenTest, ModalWindowDimsThePlayfieldButNotItself) {
    sf::Image before, after;
    sf::FloatRect modal, field;
    bool done = false;
    const int status = runAppScript({enterGame(30, 18, 1),
                                     [&](KivaApplication& app) {
                                         before = screenshot(app, "game_before_modal.png");
                                         field = gameAreaPlayfieldRect(app);
                                         setWindowVisible(app.runtime, "full_minimap", true, false);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         EXPECT_TRUE(isModalWindowOpen(app.runtime));
                                         const int i = findWindowIndex(app.runtime, "full_minimap");
                                         // If the window is not found, modal stays empty and the
                                         // width check after the run stops the test.
                                         if (i >= 0) modal = app.runtime.windows[static_cast<std::size_t>(i)].rect;
                                         after = screenshot(app, "game_modal_dim.png");
                                         return true;
                                     }},
                                    200, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    ASSERT_GT(modal.width, 0.f);
    // A playfield pixel beside the modal window: the same cell, dimmed.
    const unsigned x = static_cast<unsigned>(field.left) + 6, y = static_cast<unsigned>(field.top) + 6;
    // Under the modal window, or on the dark background, the pixel would say nothing about the
    // dim, so both are ruled out before comparing. A cell of (60, 120, 50) has to come out near
    // (18, 37, 15).
    ASSERT_FALSE(modal.contains(static_cast<float>(x), static_cast<float>(y)));
    ASSERT_TRUE(isCell(before.getPixel(x, y)));
    EXPECT_TRUE(near(after.getPixel(x, y), dimmed(before.getPixel(x, y)), 3));
    // The modal window's title bar is drawn over the dim, at full strength.
    const unsigned tx = static_cast<unsigned>(modal.left + modal.width / 3.f),
                   ty = static_cast<unsigned>(modal.top) + 8;
    const sf::Color title = after.getPixel(tx, ty);
    // The title pixel must differ from what the dimmed playfield would show there, which rules out
    // a missing bar, and its blue must be above 60, which rules out one drawn too dark. The
    // channels are turned into int because a Uint8 would print as a character.
    EXPECT_FALSE(near(title, dimmed(before.getPixel(tx, ty)), 3));
    EXPECT_GT(title.b, 60) << int(title.r) << "," << int(title.g) << "," << int(title.b);
}

TEST_F(GameScreenTest, GridLinesAndTextsKeepTheLastCellAfterThePointerLeaves) {
    sf::Image grid, left;
    sf::FloatRect field;
    sf::Vector2i cell;
    bool done = false;
    const int status = runAppScript(
        {enterGame(10, 10, 0),
         [&](KivaApplication& app) {
             EXPECT_TRUE(app.hasDefaultFont);
             app.game.playfieldGrid.shown = true;
             field = gameAreaPlayfieldRect(app);
             // 50 pixels in from the corner is the middle of the third cell, which covers 40 to
             // 59, so a small shift does not change the cell.
             sf::Mouse::setPosition({static_cast<int>(field.left) + 50, static_cast<int>(field.top) + 50}, *app.window);
             return true;
         },
         [&](KivaApplication& app) {
             // Other windows on the shared display may move the pointer: wait until it is ours.
             const sf::Vector2f p(static_cast<float>(field.left + 50), static_cast<float>(field.top + 50));
             // gridMouse is compared as well as the flag, because a cell may already be known from
             // some other pointer position. Returning false repeats the step until a frame has
             // taken in the position set here.
             if (!app.gridCellKnown || app.gridMouse != p) {
                 sf::Mouse::setPosition({static_cast<int>(p.x), static_cast<int>(p.y)}, *app.window);
                 return false;
             }
             int cx = 0, cy = 0;
             EXPECT_TRUE(pointerCell(app, p, cx, cy));
             EXPECT_EQ(app.gridCell, sf::Vector2i(cx, cy));
             cell = app.gridCell;
             grid = screenshot(app, "game_grid.png");
             // From here the pointer gives no cell. An empty step lets a frame pass, and the step
             // after it expects the old cell to be kept rather than cleared.
             sf::Mouse::setPosition({-200, -200}, *app.window);  // off the game area
             return true;
         },
         [](KivaApplication&) { return true; },
         [&](KivaApplication& app) {
             EXPECT_TRUE(app.gridCellKnown);
             EXPECT_EQ(app.gridCell, cell);
             left = screenshot(app, "game_grid_pointer_gone.png");
             return true;
         }},
        200, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_TRUE(hasGridLine(grid, field));
    // The three text lines at the top left, still there once the pointer left.
    EXPECT_TRUE(hasBrightPixel(grid, 8, 8, 200, 26));
    EXPECT_TRUE(hasBrightPixel(left, 8, 8, 200, 26));
    EXPECT_TRUE(hasBrightPixel(left, 8, 48, 200, 66));
}

// A window at the bottom right with one toggle bound to the grid option: it
// shows the option and a press runs the option's command.
bool openGridToggle(KivaApplication& app) {
    KivaUiWindowDefinition w;
    w.system_name = "grid_probe";
    w.placement = KivaUiWindowPlacement::bottom_right;
    w.width = 220;
    w.height = 80;
    KivaUiZoneDefinition toggle = probeZone("grid_toggle", 20, KivaUiZoneKind::button_on_off);
    toggle.entity_id = "opt_grid";
    toggle.save_state = false;
    toggle.button_on_off_display = 1;
    toggle.on.mark_fill = makeUiColor(0, 230, 0);
    toggle.off.mark_fill = makeUiColor(230, 0, 0);
    KivaUiClickBinding flip;
    flip.act.client_cmd = "game:setting:opt_grid";
    // Both states run the same command, since it flips the option: a press works whichever state
    // is showing.
    toggle.on.clicks = {flip};
    toggle.off.clicks = {flip};
    w.zones.push_back(toggle);
    return addAndOpenWindow(app, w);
}

TEST_F(GameScreenTest, GridOptionPressedOnItsToggleDrawsTheGridAndTheToggleShowsItOn) {
    sf::Image off, on;
    sf::FloatRect field, toggle;
    // Both start at the opposite of what is expected, so a step that did not run cannot pass for a
    // correct result.
    bool flagBefore = true, flagAfter = false;
    bool done = false;
    const int status = runAppScript({enterGame(10, 10, 0), [](KivaApplication& app) { return openGridToggle(app); },
                                     [&](KivaApplication& app) {
                                         field = gameAreaPlayfieldRect(app);
                                         toggle = zoneRectOf(app, "grid_probe", "grid_toggle");
                                         EXPECT_FALSE(toggle.intersects(field));
                                         flagBefore = flagVariable(app.game, "opt_grid");
                                         off = screenshot(app, "game_grid_option_off.png");
                                         pressAt(app, static_cast<int>(toggle.left + toggle.width / 2.f),
                                                 static_cast<int>(toggle.top + toggle.height / 2.f));
                                         return true;
                                     },
                                     [](KivaApplication&) { return true; },
                                     [&](KivaApplication& app) {
                                         flagAfter = flagVariable(app.game, "opt_grid");
                                         on = screenshot(app, "game_grid_option_on.png");
                                         return true;
                                     }},
                                    200, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    EXPECT_FALSE(flagBefore);
    EXPECT_TRUE(flagAfter);
    // The picture before the press is the control: it shows that hasGridLine() does not take bare
    // map texture for a line.
    EXPECT_FALSE(hasGridLine(off, field));
    EXPECT_TRUE(hasGridLine(on, field));
    // The toggle's mark: red while off, green once the press turned the grid on.
    const unsigned mx = static_cast<unsigned>(toggle.left) + 7,
                   my = static_cast<unsigned>(toggle.top + (toggle.height - 16.f) / 2.f) + 3;
    const sf::Color markOff = off.getPixel(mx, my), markOn = on.getPixel(mx, my);
    EXPECT_TRUE(markOff.r > markOff.g + 80) << int(markOff.r) << "," << int(markOff.g) << "," << int(markOff.b);
    EXPECT_TRUE(markOn.g > markOn.r + 80) << int(markOn.r) << "," << int(markOn.g) << "," << int(markOn.b);
}

TEST_F(GameScreenTest, NoticesShowInTheGameAreaUntilTheyExpire) {
    sf::Image shown, expired;
    sf::FloatRect area;
    bool done = false;
    const int status = runAppScript({enterGame(10, 10, 0),
                                     [&](KivaApplication& app) {
                                         pushNotice(app.game, "Предмет поднят");
                                         area = app.gameArea;
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         EXPECT_EQ(app.statusFeed.lines.size(), 1u);
                                         shown = screenshot(app, "game_notice.png");
                                         // Moving the line's time back by 10 seconds ages it at
                                         // once, so the test need not wait. It is done after the
                                         // picture, which still has to show the notice.
                                         app.statusFeed.lines.front().time -= 10.0;  // past the 4 s a notice shows
                                         return true;
                                     },
                                     [](KivaApplication&) { return true; },
                                     [&](KivaApplication& app) {
                                         expired = screenshot(app, "game_notice_expired.png");
                                         return true;
                                     }},
                                    200, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // One line in a box standing 8 pixels above the game area's bottom edge.
    const int x0 = static_cast<int>(area.left) + 12, y0 = static_cast<int>(area.top + area.height) - 29;
    EXPECT_TRUE(hasBrightPixel(shown, x0, y0, x0 + 200, y0 + 17));
    EXPECT_FALSE(hasBrightPixel(expired, x0, y0, x0 + 200, y0 + 17));
}

TEST_F(GameScreenTest, DiagnosticBoxesNeedAFont) {
    sf::Image withFont, withoutFont;
    bool done = false;
    const int status = runAppScript({enterGame(10, 10, 0),
                                     [](KivaApplication&) {
                                         applySetting("show_loop_sync_rtt", "1");
                                         applySetting("show_frame_perf_log", "1");
                                         return true;
                                     },
                                     [](KivaApplication&) { return true; },
                                     [&](KivaApplication& app) {
                                         withFont = screenshot(app, "game_boxes.png");
                                         // Only the flag is cleared; the two settings stay on, so
                                         // the missing font is the one reason for the boxes to
                                         // vanish. The next step sets the flag back once its
                                         // picture is taken.
                                         app.hasDefaultFont = false;
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         withoutFont = screenshot(app, "game_boxes_no_font.png");
                                         app.hasDefaultFont = true;
                                         return true;
                                     }},
                                    200, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    const sf::Color box(10, 14, 22);
    // The fps box's right end, and the frame timing box below it.
    const unsigned W = withFont.getSize().x;
    for (const sf::Vector2u p : {sf::Vector2u(W - 6 - 4, 20), sf::Vector2u(W - 6 - 4, 33)}) {
        // The picture without boxes supplies the background for the blend. A background channel of
        // 100 under a box channel of 10 gives (2100 + 4500) / 255 = 25.
        EXPECT_TRUE(near(withFont.getPixel(p.x, p.y), over(box, 210, withoutFont.getPixel(p.x, p.y)), 3))
            << p.x << "," << p.y;
        // Without this, a background already close to the box colour would let the blend check
        // pass with no box drawn.
        EXPECT_FALSE(near(withoutFont.getPixel(p.x, p.y), withFont.getPixel(p.x, p.y), 3));
    }
}

TEST_F(GameScreenTest, DraggedItemFollowsThePointer) {
    sf::Image dragging, still;
    sf::Vector2i at;
    bool done = false;
    const int status = runAppScript({enterGame(10, 10, 0),
                                     [&](KivaApplication& app) {
                                         const sf::FloatRect field = gameAreaPlayfieldRect(app);
                                         at = {static_cast<int>(field.left) + 100, static_cast<int>(field.top) + 100};
                                         app.routing.drag.dragging = true;
                                         app.routing.drag.item = app.playerItems.bag[0];
                                         EXPECT_GT(app.routing.drag.item.StdIdx, 0);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // The sprite shows only while the window has the focus and the
                                         // pointer is ours: the shared display may take either.
                                         if (!app.window->hasFocus() || logicalMousePosition(*app.window) != at) {
                                             app.window->requestFocus();
                                             sf::Mouse::setPosition(at, *app.window);
                                             return false;
                                         }
                                         dragging = screenshot(app, "game_dragged_item.png");
                                         // Ended in the step that took the picture, with the
                                         // pointer left where it is, so the item is what differs
                                         // between the two pictures.
                                         app.routing.drag.dragging = false;
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         still = screenshot(app, "game_drag_ended.png");
                                         return true;
                                     }},
                                    300, &done);
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(done);
    // The 48 x 48 sprite centred on the pointer; nothing changes around it.
    int inside = 0, outside = 0;
    // An 80 x 80 area is compared, 40 pixels to each side. The pointer is 100 pixels inside the
    // playfield's corner, so the area does not run past its top or left edge.
    for (int y = at.y - 40; y < at.y + 40; ++y)
        for (int x = at.x - 40; x < at.x + 40; ++x) {
            const bool differs = dragging.getPixel(x, y) != still.getPixel(x, y);
            const bool inSquare = x >= at.x - 24 && x < at.x + 24 && y >= at.y - 24 && y < at.y + 24;
            (inSquare ? inside : outside) += differs ? 1 : 0;
        }
    // More than 200 of the square's 2304 pixels must change, which leaves room for parts of the
    // sprite that cover nothing. Outside it a single changed pixel fails the test, so the scene
    // itself has to stand still between the pictures.
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(GameScreenTest, APlayfieldCursorMakesTheInterfaceCacheSetItsNextCursorAgain) {
    sf::Vector2i point;
    bool done = false;
    const int status = runAppScript({enterGame(10, 10, 0),
                                     [&](KivaApplication& app) {
                                         const sf::FloatRect field = gameAreaPlayfieldRect(app);
                                         point = {static_cast<int>(field.left + field.width / 2.f),
                                                  static_cast<int>(field.top + field.height / 2.f)};
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // Other windows on the shared display may move the pointer.
                                         KivaCursorCache& cache = cursorCacheInstance();
                                         // The usual first call moves the pointer and clears the
                                         // flag, and a later one finds the flag raised by a frame
                                         // drawn in between. If no frame raises it, the step keeps
                                         // returning false and done stays false.
                                         if (logicalMousePosition(*app.window) != point || cache.invalidated == false) {
                                             sf::Mouse::setPosition(point, *app.window);
                                             cache.invalidated = false;
                                             return false;
                                         }
                                         return true;
                                     }},
                                    200, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done) << "a frame with the pointer on the playfield left the cache trusting its last cursor";
}

TEST_F(GameScreenTest, LeavingForTheAccountScreenClosesThePopupWindows) {
    bool done = false;
    int popup = -1;
    const int status =
        runAppScript({enterGame(10, 10, 0),
                      [&](KivaApplication& app) {
                          // Takes the first window that is closed, not archived and not modal. The
                          // loop ends as soon as popup is set, or leaves it at -1 if none fits;
                          // definition is tested before use because it may be null.
                          for (std::size_t i = 0; i < app.runtime.windows.size() && popup < 0; ++i) {
                              const KivaUiRuntimeWindow& w = app.runtime.windows[i];
                              if (!w.open && w.definition && !w.definition->archived && !w.definition->modal)
                                  popup = static_cast<int>(i);
                          }
                          if (popup < 0) {
                              ADD_FAILURE() << "the profile has no closed window";
                              // Returning true ends the step after the failure is noted; false
                              // would repeat it, with the same result, until the script gave up.
                              return true;
                          }
                          // The same index is used for the profile's windows and the runtime's, so
                          // the two lists have to run in step. Marking the window as a popup here
                          // frees the test from needing such a window in the profile.
                          app.runtime.profile.windows[static_cast<std::size_t>(popup)].popup = true;
                          EXPECT_TRUE(openRuntimeWindow(app.runtime, popup, std::nullopt, false, true));
                          EXPECT_TRUE(app.runtime.windows[static_cast<std::size_t>(popup)].open);
                          EXPECT_TRUE(app.runtime.commandDispatcher("game:return_account"));
                          EXPECT_FALSE(app.inGame);
                          EXPECT_FALSE(app.runtime.windows[static_cast<std::size_t>(popup)].open);
                          return true;
                      }},
                     200, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

}  // namespace

// The first hour offline in the demo profile, driven by window events: the
// controls window's assign button, the friends window's button and hotkey,
// the settings and ground windows, and what the offline world tells the
// player: exits and trading need the server, the dummy's cell is taken, and
// the player's name tag shows from the start.
#include "app/application.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "game/controls/control_tables.hpp"
#include "render/camera.hpp"
#include "render/playfield_frame.hpp"
#include "render/status_feed.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "widgets/modal_prompt.hpp"
#include "world/local_walk_state.hpp"

#include "app_script.hpp"
#include "notice_pixels.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

class FirstHourOfflineApp : public DemoRootAppTest {
public:
    void SetUp() override {
        DemoRootAppTest::SetUp();
        std::string error;
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }

    // Enters the demo world offline, then runs the steps; the client closes after the last.
    void offline(std::vector<AppStep> more, int maxFrames = 600) {
        std::vector<AppStep> steps = {enterOfflineWithTenCellView, [](KivaApplication&) { return true; }};
        steps.insert(steps.end(), more.begin(), more.end());
        bool done = false;
        EXPECT_EQ(runAppScript(steps, maxFrames, &done), 0);
        EXPECT_TRUE(done);
    }
};

bool noticeShown(const KivaApplication& app, const std::string& text) {
    const auto& lines = app.statusFeed.lines;
    return std::any_of(lines.begin(), lines.end(), [&](const KivaStatusFeedLine& l) { return l.text == text; });
}

void click(KivaApplication& app, const char* window, const char* zone) {
    const sf::Vector2i at = centreOfZone(app, window, zone);
    pressAt(app, at.x, at.y);
}

// Puts the figure on a cell with the view on it, as a teleport does.
void placePlayer(KivaApplication& app, int x, int y) {
    placeLocalPlayerAt(
        app.world.walk,
        [&app](std::int32_t tx, std::int32_t ty, std::int32_t vx, std::int32_t vy) {
            resetViewState(app.world.camera, tx, ty, vx, vy);
        },
        x, y, 10, 10);
}

// A step that waits `frames` frames.
AppStep wait(int frames) {
    auto left = std::make_shared<int>(frames);
    return [left](KivaApplication&) { return --*left <= 0; };
}

// A step that lets the held left button go where the pointer is.
AppStep releasePress() {
    return [](KivaApplication& app) {
        releaseAt(app, static_cast<int>(app.routing.pointer.x), static_cast<int>(app.routing.pointer.y));
        return true;
    };
}

// A step that waits until the figure stands still on a cell.
AppStep untilStill() {
    return [](KivaApplication& app) {
        return !app.world.walk.moving && !isSlideInProgress(app.world.camera) &&
               app.world.walk.walkToX == app.world.walk.tileX && app.world.walk.walkToY == app.world.walk.tileY;
    };
}

// Presses down the middle of the controls window's hotkeys table until a
// cell of `column` is selected; the pixel pressed.
std::optional<sf::Vector2i> pressCellOfColumn(KivaApplication& app, const std::string& column) {
    const sf::FloatRect r = zoneRectOf(app, "controls", "hotkeys");
    const KivaUiListZoneScrollState& state = listScrollStateFor(*app.runtime.listScrollStates, "controls/hotkeys");
    const float y = r.top + r.height / 2.f;
    for (float x = r.left + 4.f; x < r.left + r.width; x += 12.f) {
        pressAt(app, static_cast<int>(x), static_cast<int>(y));
        if (!state.selectedRowKey.empty() && state.selectedColumnKey == column)
            return sf::Vector2i(static_cast<int>(x), static_cast<int>(y));
    }
    return std::nullopt;
}

TEST_F(FirstHourOfflineApp, TheAssignButtonOpensTheKeyPromptForTheCellPressedInTheTable) {
    std::string row;
    bool promptOpen = false;
    std::string promptRow, promptColumn;
    offline({[](KivaApplication& app) {
                 pressKey(app, sf::Keyboard::U, false, true);  // the controls window's hotkey
                 return true;
             },
             wait(2),
             [&](KivaApplication& app) {
                 EXPECT_TRUE(isWindowOpen(app.runtime, "controls"));
                 const std::optional<sf::Vector2i> cell = pressCellOfColumn(app, "key");
                 EXPECT_TRUE(cell.has_value());
                 if (!cell) return true;
                 row = listScrollStateFor(*app.runtime.listScrollStates, "controls/hotkeys").selectedRowKey;
                 EXPECT_FALSE(app.game.controls.prompt.open);
                 click(app, "controls", "btn_controls_assign");
                 return true;
             },
             [&](KivaApplication& app) {
                 const KivaModalPrompt& prompt = app.game.controls.prompt;
                 promptOpen = prompt.open;
                 promptRow = prompt.request.actionId;
                 promptColumn = prompt.request.group;
                 return true;
             }});
    EXPECT_FALSE(row.empty());
    EXPECT_TRUE(promptOpen);
    EXPECT_EQ(promptRow, row);
    EXPECT_EQ(promptColumn, "key");
}

TEST_F(FirstHourOfflineApp, TheFriendsWindowOpensFromItsSidePanelButtonAndItsHotkeyListedInTheControls) {
    bool byButton = false, closed = false, byHotkey = false, listed = false;
    offline({[&](KivaApplication& app) {
                 click(app, "side_panel", "btn_friends");
                 return true;
             },
             [&](KivaApplication& app) {
                 byButton = isWindowOpen(app.runtime, "friends");
                 if (byButton) click(app, "friends", "btn_close");
                 return true;
             },
             [&](KivaApplication& app) {
                 closed = !isWindowOpen(app.runtime, "friends");
                 pressKey(app, sf::Keyboard::L, false, true);
                 return true;
             },
             [&](KivaApplication& app) {
                 byHotkey = isWindowOpen(app.runtime, "friends");
                 KivaUiGameDrawContext ctx;
                 initGameDrawContext(ctx);
                 ctx.runtime = &app.runtime;
                 const KivaUiWindowDefinition window;
                 for (const KivaUiTableRow& row : fetchTableSource(app.runtime.tableSources, ctx, window, 2).rows)
                     listed = listed || (row.key == "win.friends" && row.cells[1].text == "Alt+L");
                 return true;
             }});
    EXPECT_TRUE(byButton);
    EXPECT_TRUE(closed);
    EXPECT_TRUE(byHotkey);
    EXPECT_TRUE(listed);
}

// The title a window's title bar shows, empty without one.
std::string titleOf(const KivaApplication& app, const std::string& window) {
    const KivaUiWindowDefinition* w = findWindowDefinition(app.runtime, window);
    if (!w) return {};
    for (const KivaUiZoneDefinition& z : w->zones)
        if (!z.archived && z.kind == KivaUiZoneKind::title) return z.label;
    return {};
}

TEST_F(FirstHourOfflineApp, TheSettingsWindowShowsAndSwitchesTheOptionsAndItAndTheGroundWindowHaveTitleAndClose) {
    bool settingsOpen = false, namesBefore = false, namesAfter = true, settingsClosed = false;
    bool groundOpen = false, groundClosed = false;
    std::string settingsTitle, groundTitle;
    int boxes = 0;
    offline({[&](KivaApplication& app) {
                 click(app, "side_panel", "btn_settings");
                 return true;
             },
             wait(2),
             [&](KivaApplication& app) {
                 settingsOpen = isWindowOpen(app.runtime, "settings");
                 settingsTitle = titleOf(app, "settings");
                 for (const KivaUiZoneDefinition& z : findWindowDefinition(app.runtime, "settings")->zones)
                     boxes += z.kind == KivaUiZoneKind::button_on_off &&
                              findZoneRect(app.runtime, "settings", z.system_name).has_value();
                 (void)screenshot(app, "first_hour_settings.png");
                 namesBefore = getShowPlayerNames();
                 click(app, "settings", "show_player_names");
                 namesAfter = getShowPlayerNames();
                 click(app, "settings", "btn_close");
                 settingsClosed = !isWindowOpen(app.runtime, "settings");
                 (void)openWindowOfType(app.runtime, KivaUiWindowType::ground_loot, false, std::nullopt);
                 groundOpen = isWindowOpen(app.runtime, "ground_loot");
                 groundTitle = titleOf(app, "ground_loot");
                 if (groundOpen) click(app, "ground_loot", "btn_close");
                 groundClosed = !isWindowOpen(app.runtime, "ground_loot");
                 return true;
             }});
    EXPECT_TRUE(settingsOpen);
    EXPECT_EQ(settingsTitle, "Настройки игры");
    EXPECT_GE(boxes, 10);
    EXPECT_TRUE(namesBefore);
    EXPECT_FALSE(namesAfter);
    EXPECT_TRUE(settingsClosed);
    EXPECT_TRUE(groundOpen);
    EXPECT_EQ(groundTitle, "Земля");
    EXPECT_TRUE(groundClosed);
}

TEST_F(FirstHourOfflineApp, TheShowcaseButtonsSayThatTradingNeedsTheServer) {
    const std::string expected = "Торговля доступна только при подключении к серверу";
    for (const char* button : {"btn_trade_own", "btn_trade_other"}) {
        SCOPED_TRACE(button);
        bool told = false, opened = true;
        offline({[&](KivaApplication& app) {
            click(app, "side_panel", button);
            told = noticeShown(app, expected);
            opened = isWindowOpen(app.runtime, "trade_own") || isWindowOpen(app.runtime, "trade_other");
            return true;
        }});
        EXPECT_TRUE(told);
        EXPECT_FALSE(opened);
    }
}

// Puts the figure on `from`, holds a press on the cell `to` for a few frames
// and waits until the figure stands still; `end` is the cell it stands on
// then, and `pressed` runs right after the press.
void walkByPress(FirstHourOfflineApp& test, sf::Vector2i from, sf::Vector2i to, sf::Vector2i& end,
                 std::function<void(KivaApplication&)> pressed = {}) {
    test.offline({[from](KivaApplication& app) {
                      placePlayer(app, from.x, from.y);
                      return true;
                  },
                  wait(2),
                  [to, pressed](KivaApplication& app) {
                      const std::optional<sf::Vector2i> at = pixelOfCell(app, to.x, to.y);
                      EXPECT_TRUE(at.has_value());
                      if (at) pressAt(app, at->x, at->y, false);
                      if (pressed) pressed(app);
                      return true;
                  },
                  wait(3), releasePress(), untilStill(),
                  [&end](KivaApplication& app) {
                      end = {app.world.walk.tileX, app.world.walk.tileY};
                      return true;
                  }},
                 1200);
}

TEST_F(FirstHourOfflineApp, APressOnTheExitWalksThereAndSaysThatExitsNeedTheServer) {
    bool told = false;
    sf::Vector2i end;
    walkByPress(*this, {117, 63}, {120, 63}, end, [&told](KivaApplication& app) {
        told = noticeShown(app, "Переход на другую карту возможен только при подключении к серверу");
    });
    EXPECT_TRUE(told);
    EXPECT_EQ(end, sf::Vector2i(120, 63));
}

// The exit's swirl is drawn on the exit's own cell, so a press on what is
// drawn is a press on the exit: every violet pixel over the exit's cell and
// the cells right of and below it is one the client's pointer rule puts on
// the exit's cell.
TEST_F(FirstHourOfflineApp, TheExitIsDrawnOnItsOwnCell) {
    int onExit = 0;
    std::vector<sf::Vector2i> elsewhere;
    offline({[](KivaApplication& app) {
                 placePlayer(app, 117, 63);
                 return true;
             },
             wait(3),
             [&](KivaApplication& app) {
                 const std::optional<sf::Vector2i> exit = pixelOfCell(app, 120, 63);
                 const std::optional<sf::Vector2i> right = pixelOfCell(app, 121, 63);
                 EXPECT_TRUE(exit && right);
                 if (!exit || !right) return true;
                 const int side = right->x - exit->x;
                 const sf::Image shot = screenshot(app, "first_hour_exit_cell.png");
                 // The four cells the swirl once covered.
                 for (int y = exit->y - side / 2; y < exit->y + side * 3 / 2; ++y)
                     for (int x = exit->x - side / 2; x < exit->x + side * 3 / 2; ++x) {
                         const sf::Color c = shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y));
                         if (c.b <= c.g + 40 || c.r <= c.g + 30) continue;  // not the swirl's violet
                         int cx = 0, cy = 0;
                         const bool cell = pointerCell(app, {static_cast<float>(x), static_cast<float>(y)}, cx, cy);
                         if (cell && cx == 120 && cy == 63)
                             ++onExit;
                         else
                             elsewhere.emplace_back(x, y);
                     }
                 return true;
             }});
    EXPECT_GT(onExit, 100);
    EXPECT_TRUE(elsewhere.empty()) << elsewhere.size() << " violet pixels off the exit's cell, the first at "
                                   << (elsewhere.empty() ? sf::Vector2i() : elsewhere.front()).x << ","
                                   << (elsewhere.empty() ? sf::Vector2i() : elsewhere.front()).y;
}

// A notice stays as long as its zone says (four seconds in the demo), then
// goes: seen on the screen while the figure walks to the exit and stands
// there, at a second, at three and after five.
TEST_F(FirstHourOfflineApp, TheExitNoticeStaysLongEnoughToReadThenGoes) {
    using Clock = std::chrono::steady_clock;
    Clock::time_point pressed;
    sf::FloatRect corner;
    sf::Image before;
    std::vector<std::pair<double, int>> seen;  // seconds after the press, new notice pixels
    const auto shootAt = [&](double seconds, const char* file) -> AppStep {
        return [&, seconds, file](KivaApplication& app) {
            if (std::chrono::duration<double>(Clock::now() - pressed).count() < seconds) return false;
            seen.emplace_back(seconds, newNoticePixels(before, screenshot(app, file), corner));
            return true;
        };
    };
    offline(
        {[](KivaApplication& app) {
             placePlayer(app, 117, 63);
             return true;
         },
         wait(3),
         [&](KivaApplication& app) {
             const sf::FloatRect area = app.gameArea;
             corner = {area.left, area.top + area.height - 90.f, std::min(620.f, area.width), 90.f};
             before = screenshot(app, "exit_notice_before.png");
             const std::optional<sf::Vector2i> at = pixelOfCell(app, 120, 63);
             EXPECT_TRUE(at.has_value());
             if (at) pressAt(app, at->x, at->y);
             pressed = Clock::now();
             return true;
         },
         shootAt(1.0, "exit_notice_1s.png"), shootAt(3.0, "exit_notice_3s.png"), shootAt(5.5, "exit_notice_5s.png")},
        2400);
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_GT(seen[0].second, 40) << "at 1 s";
    EXPECT_GT(seen[1].second, 40) << "at 3 s";
    EXPECT_LE(seen[2].second, 5) << "at 5.5 s";
}

TEST_F(FirstHourOfflineApp, APressOnTheDummyWalksUpToItAndNotOntoItsCell) {
    const sf::Vector2i dummy(kTrainingDummyCellX, kTrainingDummyCellY);
    sf::Vector2i end;
    walkByPress(*this, dummy - sf::Vector2i(4, 0), dummy, end);
    EXPECT_NE(end, dummy);
    EXPECT_LE(std::abs(end.x - dummy.x), 1);
    EXPECT_LE(std::abs(end.y - dummy.y), 1);
}

// The tag above the figure is drawn in the name colour of the players.
TEST_F(FirstHourOfflineApp, ThePlayersNameTagShowsFromTheStart) {
    sf::Image shot;
    sf::Vector2i player;
    offline({wait(3), [&](KivaApplication& app) {
                 player = playerPixel(app);
                 shot = screenshot(app, "first_hour_name_tag.png");
                 return true;
             }});
    int tag = 0;
    for (int y = player.y - 50; y < player.y - 10; ++y)
        for (int x = player.x - 35; x < player.x + 35; ++x)
            tag +=
                near(shot.getPixel(static_cast<unsigned>(x), static_cast<unsigned>(y)), sf::Color(100, 255, 120), 12);
    EXPECT_GT(tag, 20);
}

// A press on the view's edge, as far as the view reaches: east and south as
// well as west and north, the figure walks all the way.
TEST_F(FirstHourOfflineApp, APressAtTheEdgeOfTheViewWalksThereInEveryDirection) {
    struct Case {
        const char* what;
        sf::Vector2i step;
    } cases[] = {{"east", {10, 0}}, {"west", {-10, 0}}, {"south", {0, 10}}, {"north", {0, -10}}};
    const sf::Vector2i start(86, 63);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        sf::Vector2i end;
        walkByPress(*this, start, start + c.step, end);
        EXPECT_EQ(end, start + c.step);
    }
}

}  // namespace

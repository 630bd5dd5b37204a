// The controls window of the demo profile in the running client: the rows
// of its two binding tables, and the "Assign hotkey" prompt driven by real
// key and mouse events: a reserved key, a key taken from another action and
// saved, a key taken from an auto action, and a gesture captured with Ctrl
// held.
#include "app/application.hpp"
#include "app/routing_dialogs.hpp"
#include "app/routing_support.hpp"
#include "base/localisation.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "game/controls/control_bindings.hpp"
#include "game/controls/control_tables.hpp"
#include "game/controls/hotkey_prompt.hpp"
#include "render/status_feed.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/runtime.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "widgets/modal_prompt.hpp"

#include "app_script.hpp"
#include "hotkey_prompt_steps.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <sstream>

using namespace tavri::test;

namespace {

// The demo interface is selected on disk before a test starts the client, and saved settings are
// checked by reading the file, not the client's memory.
class ControlsWindowApp : public DemoRootAppTest {
protected:
    void SetUp() override {
        // The base set-up comes first because the next call writes below `root`.
        DemoRootAppTest::SetUp();
        std::string error;
        // A fatal failure here keeps the test body from running without the demo interface.
        ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    }
    // The file is opened afresh on each call, so a result shows the settings as they were on disk
    // at that moment. A file that cannot be opened gives an empty string.
    std::string settingsText() {
        std::ifstream in(root->path() / "client_settings.cfg");
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
};

// Press and release share one event, so the release carries the same modifiers. Clearing the key
// data first leaves no field undefined.
void sendKey(KivaApplication& app, sf::Keyboard::Key code, bool ctrl, bool alt, bool shift) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key = {};
    e.key.code = code;
    e.key.control = ctrl;
    e.key.alt = alt;
    e.key.shift = shift;
    sendEvent(app, e);
    e.type = sf::Event::KeyReleased;
    sendEvent(app, e);
}

// Into the game without an account: the first character of the list.
AppStep enterOffline() {
    return [](KivaApplication& app) {
        // Each pass that finds the client outside the game empties the account field, presses 1
        // and returns false, so the step is repeated until the game has been entered.
        if (!app.inGame) {
            setTextFieldText(app.signIn.accountField, "");
            pressKey(app, sf::Keyboard::Num1);
            return false;
        }
        return true;
    };
}

// The key column's text of a row of the controls window's key table, as drawn.
std::string keyCellText(KivaApplication& app, std::string_view rowKey) {
    // The table source is asked directly with a hand-made context, so the text comes from the same
    // rows the window gets and not from pixels. Source 2 is the key table and cell 1 its key
    // column.
    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    ctx.runtime = &app.runtime;
    const KivaUiWindowDefinition window;
    for (const KivaUiTableRow& r : fetchTableSource(app.runtime.tableSources, ctx, window, 2).rows)
        if (r.key == rowKey) return r.cells[1].text;
    // Kept distinct from an empty string, which means that the row exists but has no key.
    return "(no row)";
}

// The steps share one prompt: a reserved combination is refused, a free choice of key is then
// accepted and saved, and finally a mouse gesture goes through the same panel.
TEST_F(ControlsWindowApp, TablesShowAndThePromptAssignsAndSaves) {
    // Computed once the prompt is open and used by the later steps for their clicks and pixel
    // probes.
    KivaHotkeyPromptLayout layout;
    bool done = false;
    const int status = runAppScript(
        {enterOffline(),
         [](KivaApplication& app) {
             sendKey(app, sf::Keyboard::U, false, true, false);  // the window's own hotkey
             return true;
         },
         [](KivaApplication&) { return true; },
         [](KivaApplication& app) {
             // The empty step before this one gives the client a pass between the hotkey and the
             // screenshot.
             EXPECT_TRUE(isWindowOpen(app.runtime, "controls"));
             (void)screenshot(app, "controls_window.png");
             // The rows the window's two table zones are handed: steps,
             // actions and this window's own hotkey; the twelve gestures.
             const KivaUiTableSources& sources = app.runtime.tableSources;
             KivaUiGameDrawContext ctx;
             initGameDrawContext(ctx);
             ctx.runtime = &app.runtime;
             const KivaUiWindowDefinition window;
             const std::vector<KivaUiTableRow> keys = fetchTableSource(sources, ctx, window, 2).rows;
             EXPECT_FALSE(keys.empty());
             // A failed expectation does not stop the step, so the emptiness test is repeated
             // before back() is used. This also requires the window's own hotkey to be the last
             // row.
             EXPECT_TRUE(!keys.empty() && keys.back().key == "win.controls" && keys.back().cells[1].text == "Alt+U");
             // Arrow keys read in the interface language; PageUp as its key cap prints it.
             for (const auto& [row, shown] : std::vector<std::pair<std::string, std::string>>{
                      {"move_n", "Вверх"}, {"move_w", "Влево"}, {"move_ne", "PageUp"}}) {
                 const auto it =
                     std::find_if(keys.begin(), keys.end(), [&](const KivaUiTableRow& r) { return r.key == row; });
                 EXPECT_TRUE(it != keys.end() && it->cells[1].text == shown) << row;
             }
             EXPECT_EQ(fetchTableSource(sources, ctx, window, 3).rows.size(), 12u);
             // The prompt this opens is examined in the next step.
             assignCell(app, "hotkeys", "attack_1", "key");
             return true;
         },
         [&](KivaApplication& app) {
             const KivaModalPrompt& prompt = app.game.controls.prompt;
             EXPECT_TRUE(prompt.open);
             const sf::Vector2u size = getLogicalSize();
             // The panel is placed within the whole logical screen. At a width of 1600, the 400
             // wide panel starts at (1600 - 400) / 2 = 600.
             layout = hotkeyPromptLayout({0.f, 0.f, static_cast<float>(size.x), static_cast<float>(size.y)});
             EXPECT_EQ(layout.panel.width, 400.f);
             EXPECT_EQ(layout.panel.height, 228.f);
             EXPECT_EQ(layout.panel.left, (static_cast<float>(size.x) - 400.f) / 2.f);
             // The prompt opens with the combination the action has now, not with an empty value.
             EXPECT_EQ(prompt.input, "Ctrl+W");
             sendKey(app, sf::Keyboard::F5, false, false, true);
             return true;
         },
         [&](KivaApplication& app) {
             const KivaModalPrompt& prompt = app.game.controls.prompt;
             EXPECT_EQ(prompt.input, "Shift+F5");
             // A reserved combination is still shown as the input, and only the acceptance is
             // blocked.
             EXPECT_FALSE(prompt.okEnabled);
             const sf::Image image = screenshot(app, "controls_prompt_reserved.png");
             // Read 3 pixels inside the button's corner, to get its fill and not its label.
             const sf::Color ok =
                 image.getPixel(static_cast<unsigned>(layout.ok.left + 3), static_cast<unsigned>(layout.ok.top + 3));
             EXPECT_TRUE(near(ok, sf::Color(60, 60, 60))) << int(ok.r) << "," << int(ok.g) << "," << int(ok.b);
             // The warning line under the value is drawn in its red.
             int red = 0;
             for (int y = 0; y < 30; ++y)
                 for (int x = 0; x < 200; ++x) {
                     // The area searched is 200 by 30 pixels, starting 12 right of and 78 below
                     // the panel's corner. A pixel counts as red when its red is above 180 and
                     // both other channels are below 150.
                     const sf::Color c = image.getPixel(static_cast<unsigned>(layout.panel.left + 12 + x),
                                                        static_cast<unsigned>(layout.panel.top + 78 + y));
                     red += c.r > 180 && c.g < 150 && c.b < 150 ? 1 : 0;
                 }
             // Text covers only part of the area, so a minimum count is asked for. More than 20
             // pixels is beyond a few stray ones.
             EXPECT_GT(red, 20);
             // The prompt is still open after the refusal, and a new key simply replaces the
             // reserved one.
             sendKey(app, sf::Keyboard::N, false, true, false);
             return true;
         },
         [&](KivaApplication& app) {
             EXPECT_EQ(app.game.controls.prompt.input, "Alt+N");
             EXPECT_TRUE(app.game.controls.prompt.okEnabled);
             pressAt(app, static_cast<int>(layout.ok.left + 10), static_cast<int>(layout.ok.top + 10));
             return true;
         },
         [&](KivaApplication& app) {
             EXPECT_FALSE(app.game.controls.prompt.open);
             // The new key is already in the file when OK has been handled, without waiting for
             // the client to close.
             EXPECT_NE(settingsText().find("hotkey.attack_1=Alt+N"), std::string::npos);
             const std::string text = settingsText();
             // Alt+N was taken from this action, so its line has to remain with nothing after the
             // equals sign.
             const std::size_t names = text.find("hotkey.show_player_names=");
             EXPECT_NE(names, std::string::npos);
             const std::size_t after = names + std::string("hotkey.show_player_names=").size();
             // The value is empty when the text ends there or a line break follows. The npos test
             // comes first, because adding to npos wraps round and `after` would then be
             // meaningless.
             EXPECT_TRUE(names != std::string::npos && (after == text.size() || text[after] == '\n'));
             // A gesture cell of the custom scheme takes the mouse, with Ctrl held.
             setTargetScheme(app.game.controls, 2);
             // A mouse button event carries no modifier flags, so the prompt asks this hook which
             // keys are held. Replacing it makes Ctrl count as held without a real keyboard.
             app.game.controls.prompt.heldModifiers = [](bool& ctrl, bool& alt, bool& shift) {
                 ctrl = true;
                 alt = shift = false;
             };
             assignCell(app, "target_gestures", "walk", "slot2");
             EXPECT_TRUE(app.game.controls.prompt.open);
             // The point lies inside the panel but off its buttons, so the right click is captured
             // as the gesture.
             rightClickAt(app, static_cast<int>(layout.panel.left + 50), static_cast<int>(layout.panel.top + 50));
             EXPECT_EQ(app.game.controls.prompt.input, "Ctrl+RMB");
             // The same left button that could be a gesture elsewhere acts as a press when it
             // lands on OK.
             pressAt(app, static_cast<int>(layout.ok.left + 10), static_cast<int>(layout.ok.top + 10));
             EXPECT_EQ(bindingCellCombo(app.game.controls, "walk", "slot2"), "Ctrl+RMB");
             return true;
         }},
        400, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    // Slot 2 of the walk gesture is stored under the suffix .2, and this is read after the client
    // has finished.
    EXPECT_NE(settingsText().find("target.shared.walk.2=Ctrl+RMB"), std::string::npos);
}

// Thousands of junk window bindings before the player's own, read at
// start-up before any window is known: the player's key still opens the
// window and the controls table shows it.
// "Assign" pressed before a cell is chosen opens no prompt and says what is missing.
TEST_F(ControlsWindowApp, AssignWithNoCellChosenAsksForOne) {
    bool done = false;
    const int status =
        runAppScript({enterOffline(),
                      [](KivaApplication& app) {
                          sendKey(app, sf::Keyboard::U, false, true, false);
                          return true;
                      },
                      [](KivaApplication&) { return true; },
                      [](KivaApplication& app) {
                          // Looked up by window and zone name, so moving the button in the profile
                          // does not break the press.
                          const sf::Vector2i at = centreOfZone(app, "controls", "btn_controls_assign");
                          pressAt(app, at.x, at.y);
                          EXPECT_FALSE(app.game.controls.prompt.open);
                          const auto& lines = app.statusFeed.lines;
                          // The newest message is the last line of the feed. The feed is tested
                          // for being empty first, since back() needs an element.
                          EXPECT_TRUE(!lines.empty() && lines.back().text == "Сначала выберите клетку таблицы");
                          return true;
                      }},
                     300, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

TEST_F(ControlsWindowApp, JunkWindowBindingsDoNotCrowdThePlayersWindowHotkeyOut) {
    {
        // Written before the client starts because the bindings are read at start-up. The block
        // ends the stream's life, so everything is on disk by then.
        std::ofstream out(root->path() / "client_settings.cfg", std::ios::app);
        out << '\n';
        // The junk stands ahead of the player's line, so a cap that simply kept the first entries
        // read would lose the player's key.
        for (int i = 0; i < 5000; ++i) out << "hotkey.win.junk" << i << "=Alt+J\n";
        out << "hotkey.win.controls=Alt+Y\n";
    }
    bool done = false;
    const int status = runAppScript(
        {enterOffline(),
         [](KivaApplication& app) {
             // The window has to be closed beforehand, or finding it open later would not show
             // that Alt+Y opened it.
             EXPECT_FALSE(isWindowOpen(app.runtime, "controls"));
             sendKey(app, sf::Keyboard::Y, false, true, false);
             return true;
         },
         [](KivaApplication&) { return true; },
         [](KivaApplication& app) {
             EXPECT_TRUE(isWindowOpen(app.runtime, "controls"));
             // The junk is held to the cap once the windows are known.
             const std::size_t known = 2 * (keyboardActions().size() + stepActions().size());
             EXPECT_LE(app.game.controls.hotkeys.size(), 1024u + known + app.runtime.profile.windows.size());
             KivaUiGameDrawContext ctx;
             initGameDrawContext(ctx);
             ctx.runtime = &app.runtime;
             const KivaUiWindowDefinition window;
             const std::vector<KivaUiTableRow> keys = fetchTableSource(app.runtime.tableSources, ctx, window, 2).rows;
             const auto row = std::find_if(keys.begin(), keys.end(),
                                           [](const KivaUiTableRow& r) { return r.key == "win.controls"; });
             EXPECT_TRUE(row != keys.end() && row->cells[1].text == "Alt+Y");
             return true;
         }},
        40, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    // The cap applies to the bindings in memory. The file still has the last junk line directly
    // followed by the player's own.
    EXPECT_NE(settingsText().find("hotkey.win.junk4999=Alt+J\nhotkey.win.controls=Alt+Y"), std::string::npos);
}

TEST_F(ControlsWindowApp, AConfirmedResetDropsAWindowHotkeyForGood) {
    { std::ofstream(root->path() / "client_settings.cfg", std::ios::app) << "\nhotkey.win.controls=Alt+Y\n"; }
    bool done = false;
    runAppScript({enterOffline(),
                  [](KivaApplication& app) {
                      // The line added before the start has been loaded. This makes sure there is
                      // something for the reset to remove.
                      EXPECT_EQ(app.game.controls.hotkeys["win.controls"], "Alt+Y");
                      // The question is opened through its flag, so the test covers the answer and
                      // not the button leading to it.
                      app.routing.controlsResetConfirmOpen = true;
                      const KivaButtonRow row =
                          confirmDialogButtons(KivaConfirmDialogKind::ControlsReset, getLogicalSize());
                      // The first button of the row is the confirming one, as the checks on the
                      // settings show.
                      pressAt(app, static_cast<int>(row.first.left + 5), static_cast<int>(row.first.top + 5));
                      EXPECT_FALSE(app.routing.controlsResetConfirmOpen);
                      return true;
                  }},
                 20, &done);
    EXPECT_TRUE(done);
    EXPECT_EQ(settingsText().find("hotkey.win.controls"), std::string::npos);
    // The client is run again on the same root, so a binding left anywhere on disk would come back
    // here.
    runAppScript({[](KivaApplication& app) {
                     // count() looks without adding, whereas the index operator would create an
                     // empty entry.
                     EXPECT_EQ(app.game.controls.hotkeys.count("win.controls"), 0u);
                     return true;
                 }},
                 20, &done);
    EXPECT_TRUE(done);
}

// A control given the plain fishing key: the prompt names the auto action
// holding it, and OK moves the key, so the fishing row of the table is left
// without it.
TEST_F(ControlsWindowApp, AControlGivenAnAutoActionsKeyNamesItAndTakesItFromIt) {
    // These are filled inside the steps and compared after the run, so they have to outlive the
    // script.
    std::vector<std::string> conflicts;
    std::string fishBefore, fishAfter, sitAfter;
    bool done = false;
    const int status = runAppScript({enterOffline(),
                                     [](KivaApplication& app) {
                                         sendKey(app, sf::Keyboard::U, false, true, false);
                                         return true;
                                     },
                                     [](KivaApplication&) { return true; },
                                     [&](KivaApplication& app) {
                                         EXPECT_TRUE(isWindowOpen(app.runtime, "controls"));
                                         // Read before the prompt is used, to show that fishing
                                         // really held Alt+F at first.
                                         fishBefore = keyCellText(app, "fish");
                                         assignCell(app, "hotkeys", "sit", "key");
                                         EXPECT_TRUE(app.game.controls.prompt.open);
                                         sendKey(app, sf::Keyboard::F, false, true, false);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         // Accepts the prompt and collects the names of the
                                         // actions that held the key on the way.
                                         acceptHotkeyPrompt(app, app.game.controls.prompt, "Alt+F", conflicts);
                                         return true;
                                     },
                                     [&](KivaApplication& app) {
                                         EXPECT_FALSE(app.game.controls.prompt.open);
                                         // The auto action keeps its key in a field of its own,
                                         // apart from the other hotkeys, and this has to be
                                         // cleared as well.
                                         EXPECT_EQ(app.game.autoActions.hotkeyFishPlain, "");
                                         fishAfter = keyCellText(app, "fish");
                                         sitAfter = keyCellText(app, "sit");
                                         return true;
                                     }},
                                    100, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
    // The whole list is compared, so exactly one holder may be named, and by its translated text,
    // not its key.
    EXPECT_EQ(conflicts, std::vector<std::string>{tr("game.auto_fish.hotkey_plain", "Рыбачить")});
    EXPECT_EQ(fishBefore, "Alt+F");
    // An empty text and not "(no row)": the fishing row stays in the table and loses only its key.
    EXPECT_EQ(fishAfter, "");
    EXPECT_EQ(sitAfter, "Alt+F");
    EXPECT_NE(settingsText().find("hotkey.sit=Alt+F"), std::string::npos);
}

}  // namespace

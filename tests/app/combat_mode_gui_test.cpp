// Combat mode in the running client: Ctrl+B switches it through the real
// command dispatcher, and only then do the combat keys fire.
#include "app/application.hpp"
#include "app/event_routing.hpp"
#include "app/install.hpp"
#include "base/logical_screen.hpp"
#include "game/commands/game_screen.hpp"
#include "game/controls/control_bindings.hpp"
#include "platform/input_event.hpp"
#include "support/temp_dir.hpp"
#include "ui_runtime/runtime_fixture.hpp"

#include <SFML/Window/Event.hpp>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The key data is cleared first, so Alt, Shift and the system key count as released instead of
// holding leftover values.
sf::Event keyEvent(sf::Event::EventType type, sf::Keyboard::Key code, bool ctrl) {
    sf::Event e;
    e.type = type;
    e.key = {};
    e.key.code = code;
    e.key.control = ctrl;
    return e;
}

TEST(CombatModeTest, CtrlBSwitchesCombatModeAndQThenPicksTheAttackMode) {
    tavri::test::TempDir dir;
    auto app = std::make_unique<KivaApplication>();
    setLogicalSize(1600, 900);
    installSubsystems(*app);
    app->inGame = true;
    app->dataRoot = dir.path();
    app->runtime.dataRoot = dir.path();
    app->runtime.profile.windows.push_back(tavri::test::window("equip"));
    rebuildRuntimeWindows(app->runtime);
    std::vector<std::string> commands;
    // Each command is recorded and then passed on to the real dispatcher. Without the forwarding,
    // Ctrl+B would be noted but combat mode would not change.
    app->runtime.commandDispatcher = [&](const std::string& c) {
        commands.push_back(c);
        return dispatchGameCommand(app->game, c);
    };
    auto tap = [&](sf::Keyboard::Key code, bool ctrl) {
        // The release follows the press so that no key stays held into the next tap. Events that
        // do not translate are not routed.
        for (auto type : {sf::Event::KeyPressed, sf::Event::KeyReleased}) {
            KivaInputEvent input;
            if (translateSfmlEvent(keyEvent(type, code, ctrl), input)) routeWindowEvent(*app, input);
        }
    };
    // Taken before the first switch, so the later comparison shows that changing the mode also
    // raises the revision.
    const std::uint64_t revision = bindingsRevision(app->game.controls);
    tap(sf::Keyboard::Q, false);
    EXPECT_TRUE(commands.empty());
    // The chat, which tints its tabs and leaves typed letters alone in
    // combat mode, follows the same switch.
    ASSERT_TRUE(app->game.chat.combatMode);
    // The hook is called from here on, which is why the assertion before it ends the test if it is
    // unset.
    EXPECT_FALSE(app->game.chat.combatMode());
    tap(sf::Keyboard::B, true);
    EXPECT_TRUE(isCombatMode(app->game.controls));
    EXPECT_TRUE(app->game.chat.combatMode());
    EXPECT_GT(bindingsRevision(app->game.controls), revision);
    // Ctrl+B went through the same recorder, so its command is dropped before Q is compared with
    // an exact list.
    commands.clear();
    tap(sf::Keyboard::Q, false);
    EXPECT_EQ(commands, std::vector<std::string>{"game:attack_mode_0"});
    tap(sf::Keyboard::B, true);
    EXPECT_FALSE(isCombatMode(app->game.controls));
    EXPECT_FALSE(app->game.chat.combatMode());
    commands.clear();
    // The same key gives no command again, which shows that the second Ctrl+B really took the
    // combat keys away.
    tap(sf::Keyboard::Q, false);
    EXPECT_TRUE(commands.empty());
    uninstallSubsystems();
}

}  // namespace

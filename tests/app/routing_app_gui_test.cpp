// The event routing inside the running client: keys pressed in the offline
// game reach the control actions and the settings window's own keys through
// the real frame loop, profile and settings files.
#include "app/application.hpp"
#include "base/settings.hpp"
#include "app/sign_in.hpp"
#include "app_script.hpp"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using namespace tavri::test;

namespace {

class RoutingAppTest : public tavri::test::DemoRootAppTest {
protected:
    // Reads the file anew on each call, so it shows what the client has written up to then.
    std::string userSettings() const { return readFileText(root->path() / "client_settings.cfg"); }
};

// Sends the press and the release together, with Alt set on both. Clearing the key part first
// leaves the other modifiers off, since the event starts out uninitialised.
void altKey(KivaApplication& app, sf::Keyboard::Key code) {
    sf::Event e;
    e.type = sf::Event::KeyPressed;
    e.key = {};
    e.key.code = code;
    e.key.alt = true;
    sendEvent(app, e);
    e.type = sf::Event::KeyReleased;
    sendEvent(app, e);
}

TEST_F(RoutingAppTest, SettingsWindowOpensByItsKeyAndTakesTheMovementAndFigureKeys) {
    bool done = false;
    int movement = -1;
    const int status =
        runAppScript({[](KivaApplication& app) {
                          setTextFieldText(app.signIn.accountField, "");
                          pressPlay(app);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          if (!app.inGame) return false;
                          // The same key opens and closes the window, so it has to be closed
                          // before the first press.
                          EXPECT_FALSE(isWindowOpen(app.runtime, "settings"));
                          altKey(app, sf::Keyboard::O);
                          EXPECT_TRUE(isWindowOpen(app.runtime, "settings"));
                          // Noted before M is pressed, as the test compares against the old value
                          // and not against a fixed one.
                          movement = getMovementControl();
                          pressKey(app, sf::Keyboard::M);
                          EXPECT_NE(getMovementControl(), movement);
                          pressKey(app, sf::Keyboard::Num4);
                          EXPECT_EQ(app.world.walk.figure, 4);
                          return true;
                      },
                      [&](KivaApplication& app) {
                          const std::string expected = "movement_control=" + std::to_string(getMovementControl());
                          // The file is looked at one step later than the key press. The text
                          // sought is built from the setting's present value, such as
                          // "movement_control=1" for 1.
                          EXPECT_NE(userSettings().find(expected), std::string::npos) << "M saves the settings";
                          altKey(app, sf::Keyboard::O);
                          EXPECT_FALSE(isWindowOpen(app.runtime, "settings"));
                          // Figure 4 is still set from the step before, so a 2 that got through
                          // with the window closed would show as a change.
                          pressKey(app, sf::Keyboard::Num2);
                          EXPECT_EQ(app.world.walk.figure, 4) << "figure keys need the settings window";
                          return true;
                      }},
                     300, &done);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(done);
}

}  // namespace

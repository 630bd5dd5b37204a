// Window modes in the running client: switching to borderless in game with
// the automatic interface profile picks the profile that suits the new
// screen, as a player sees it by that profile's windows.
#include "app/window_modes.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "demo/demo_registry.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/ui_color.hpp"
#include "ui/runtime/runtime.hpp"

#include "game/spells/spell_hud_model.hpp"

#include "app_script.hpp"
#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

bool magenta(sf::Color c) { return c.r > 200 && c.g < 60 && c.b > 200; }

int magentaPixels(const sf::Image& image) {
    int count = 0;
    for (unsigned y = 0; y < image.getSize().y; y += 2)
        for (unsigned x = 0; x < image.getSize().x; x += 2) count += magenta(image.getPixel(x, y)) ? 1 : 0;
    return count;
}

// Sized by hand: the resize reported and taken, the frames drawn at it.
AppStep sizedByHand(sf::Vector2u size, int& frames) {
    return [size, &frames](KivaApplication& app) {
        if (frames == 0) app.window->setSize(size);
        if (app.window->getSize() != size || app.pendingResize) return false;
        if (++frames < 3) return false;
        frames = 0;
        return true;
    };
}

// "Акк" on the side panel; done once the game is left.
bool leaveByAccountButton(KivaApplication& app) {
    const sf::Vector2i at = centreOfZone(app, "side_panel", "btn_account");
    pressAt(app, at.x, at.y);
    return !app.inGame;
}

// Settled: no resize waiting, a few frames drawn.
AppStep settledStep(int& frames) {
    return [&frames](KivaApplication& app) {
        if (app.pendingResize || ++frames < 5) return false;
        frames = 0;
        return true;
    };
}

class WindowModesApp : public DemoRootAppTest {
protected:
    // A second profile, the default one with magenta windows, for screens
    // of at least 1800 x 1000 only: the windowed 1600 x 900 client keeps the
    // default profile, the whole screen of the test display takes this one.
    void addWideProfile() {
        const std::filesystem::path folder = interfaceProfileDir(root->path());
        KivaUiProfile profile;
        ASSERT_TRUE(readInterfaceProfile(folder / "default.ui", profile));
        profile.title = "wide";
        profile.header.screen_min_w = 1800;
        profile.header.screen_min_h = 1000;
        profile.header.priority = 1;
        for (KivaUiWindowDefinition& w : profile.windows) {
            w.bg_color = makeUiColor(255, 0, 255);
            w.opacity = 255;
            w.graphic.clear();
        }
        ASSERT_TRUE(writeInterfaceProfile(folder / "wide.ui", profile));
    }
};

TEST_F(WindowModesApp, BorderlessInGameTakesTheAutomaticProfileOfTheWholeScreen) {
    addWideProfile();
    const sf::Vector2i desktop = getDesktopSize();
    ASSERT_GE(desktop.x, 1800);
    ASSERT_GE(desktop.y, 1000);
    std::string profileWindowed, profileBorderless;
    int before = -1, after = -1;
    int frames = 0;
    std::vector<AppStep> steps = {enterOfflineWithTenCellView, [&](KivaApplication&) { return ++frames >= 3; },
                                  [&](KivaApplication& app) {
                                      profileWindowed = app.runtime.profileName;
                                      before = magentaPixels(screenshot(app, "window_modes_windowed.png"));
                                      pressKey(app, sf::Keyboard::Enter, false, true);  // Alt+Enter
                                      frames = 0;
                                      return true;
                                  },
                                  [&](KivaApplication& app) {
                                      const sf::Vector2u size = app.window->getSize();
                                      if (size.x != static_cast<unsigned>(desktop.x) ||
                                          size.y != static_cast<unsigned>(desktop.y) || app.pendingResize)
                                          return false;
                                      return ++frames >= 5;
                                  },
                                  [&](KivaApplication& app) {
                                      profileBorderless = app.runtime.profileName;
                                      after = magentaPixels(screenshot(app, "window_modes_borderless.png"));
                                      return true;
                                  }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 900, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(getWindowMode(), 1);
    EXPECT_EQ(profileWindowed, "default");
    EXPECT_EQ(before, 0);
    EXPECT_EQ(profileBorderless, "wide");
    EXPECT_GT(after, 1000);
}

// A window the player sized by hand (its size not kept) takes the windowed
// size again as the game begins, and again back on the account screen.
TEST_F(WindowModesApp, AHandSizedWindowTakesItsWindowedSizeOnEnteringAndOnLeaving) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    const sf::Vector2u byHand(1280, 720);
    sf::Vector2u windowed, inGame, inGameShot, onAccount, onAccountShot;
    int frames = 0;
    const AppStep sizeByHand = sizedByHand(byHand, frames), settled = settledStep(frames);
    std::vector<AppStep> steps = {[&](KivaApplication& app) {
                                      if (!app.mapImagesReady) return false;
                                      windowed = windowedClientSize(*app.window, app.runtime);
                                      return true;
                                  },
                                  sizeByHand,
                                  enterOfflineWithTenCellView,
                                  settled,
                                  [&](KivaApplication& app) {
                                      inGame = app.window->getSize();
                                      inGameShot = screenshot(app, "window_modes_entered.png").getSize();
                                      return true;
                                  },
                                  sizeByHand,
                                  leaveByAccountButton,
                                  settled,
                                  [&](KivaApplication& app) {
                                      onAccount = app.window->getSize();
                                      onAccountShot = screenshot(app, "window_modes_left.png").getSize();
                                      return true;
                                  }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1200, &done), 0);
    ASSERT_TRUE(done);
    const auto wh = [](sf::Vector2u v) { return std::to_string(v.x) + "x" + std::to_string(v.y); };
    ASSERT_NE(wh(windowed), wh(byHand));
    EXPECT_EQ(wh(inGame), wh(windowed));
    EXPECT_EQ(wh(inGameShot), wh(windowed));
    EXPECT_EQ(wh(onAccount), wh(windowed));
    EXPECT_EQ(wh(onAccountShot), wh(windowed));
}

// Where a player sees the windows of the interface and the spell panels:
// every open window's rectangle and every panel's, as a line each.
std::vector<std::string> placesShown(KivaApplication& app) {
    std::vector<std::string> places;
    const auto line = [](const std::string& name, const sf::FloatRect& r) {
        std::ostringstream out;
        out << name << " " << r.left << "," << r.top << " " << r.width << "x" << r.height;
        return out.str();
    };
    for (const KivaUiRuntimeWindow& w : app.runtime.windows)
        if (w.open && w.definition) places.push_back(line(w.definition->system_name, w.rect));
    for (const KivaSpellPanel& panel : app.game.spellPanels.panels)
        places.push_back(line("spell panel", spellPanelRect(panel)));
    return places;
}

// Where the player sizes the window by hand before Hero enters again.
struct HandSizing {
    const char* name;
    bool inGame;  // else on the character list, after "Акк"
};
void PrintTo(const HandSizing& c, std::ostream* os) { *os << c.name; }

class WindowModesOnlineApp : public EventPeerAppTest, public ::testing::WithParamInterface<HandSizing> {};

// Hero enters at the windowed size; the window is sized by hand (in game or
// on the character list after "Акк", which gives the window its windowed
// size again) and Hero enters again at the windowed size: every window and
// the spell panel stand where his first entry put them.
TEST_P(WindowModesOnlineApp, AfterAHandSizedWindowTheNextEntryPlacesEveryWindowAsAtTheWindowedSize) {
    std::string error;
    ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root->path(), error)) << error;
    const sf::Vector2u byHand(1280, 720);
    std::vector<std::string> first, again;
    sf::Vector2u sizeAgain;
    int frames = 0;
    const auto connectedInGame = [](KivaApplication& app) { return app.inGame && isConnected(app.connection); };
    const AppStep sizeByHand = sizedByHand(byHand, frames), settled = settledStep(frames);
    const AppStep sizeInGame = [&](KivaApplication& app) { return !GetParam().inGame || sizeByHand(app); };
    const AppStep sizeOnList = [&](KivaApplication& app) { return GetParam().inGame || sizeByHand(app); };
    std::vector<AppStep> steps = {signInWithViewStep(peer.port()),
                                  connectedInGame,
                                  settled,
                                  [&](KivaApplication& app) {
                                      first = placesShown(app);
                                      return true;
                                  },
                                  sizeInGame,
                                  leaveByAccountButton,
                                  settled,
                                  sizeOnList,
                                  [](KivaApplication& app) {
                                      if (app.screen != 1 || !app.mapImagesReady) return false;
                                      enterSelectedCharacter(app);
                                      return true;
                                  },
                                  connectedInGame,
                                  settled,
                                  [&](KivaApplication& app) {
                                      again = placesShown(app);
                                      sizeAgain = app.window->getSize();
                                      return true;
                                  }};
    bool done = false;
    EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
    ASSERT_TRUE(done);
    EXPECT_EQ(sizeAgain, sf::Vector2u(1600, 900));
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(again, first);
}

INSTANTIATE_TEST_SUITE_P(Where, WindowModesOnlineApp,
                         ::testing::Values(HandSizing{"InGame", true}, HandSizing{"OnTheCharacterList", false}),
                         [](const ::testing::TestParamInfo<HandSizing>& info) { return std::string(info.param.name); });

}  // namespace

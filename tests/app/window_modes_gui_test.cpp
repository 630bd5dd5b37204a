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
#include "ui/runtime/placement.hpp"
#include "ui/runtime/runtime.hpp"

#include "game/spells/spell_hud_model.hpp"

#include "app_script.hpp"
#include "event_peer_app.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

// A second profile, the default one with every window changed by `change`,
// for screens of at least 1800 x 1000 only: the windowed 1600 x 900 client
// keeps the default profile, the whole screen of the test display takes
// this one.
void addWideProfile(const std::filesystem::path& root, const std::function<void(KivaUiWindowDefinition&)>& change) {
    const std::filesystem::path folder = interfaceProfileDir(root);
    KivaUiProfile profile;
    ASSERT_TRUE(readInterfaceProfile(folder / "default.ui", profile));
    profile.title = "wide";
    profile.header.screen_min_w = 1800;
    profile.header.screen_min_h = 1000;
    profile.header.priority = 1;
    for (KivaUiWindowDefinition& w : profile.windows) change(w);
    ASSERT_TRUE(writeInterfaceProfile(folder / "wide.ui", profile));
}

class WindowModesApp : public DemoRootAppTest {
protected:
    // The wide profile with magenta windows.
    void addWideProfile() {
        ::addWideProfile(root->path(), [](KivaUiWindowDefinition& w) {
            w.bg_color = makeUiColor(255, 0, 255);
            w.opacity = 255;
            w.graphic.clear();
        });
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

// The interface a row enters the game with.
struct BorderlessEntry {
    const char* name;
    void (*prepare)(const std::filesystem::path& root);
};
void PrintTo(const BorderlessEntry& c, std::ostream* os) { *os << c.name; }

// What a player sees after entering the game in borderless mode, switched
// on the title by Alt+Enter: the windows and spell panels, the profile, and
// the game area's and the spell panel's right edges.
struct EntryPlaces {
    std::vector<std::string> places;
    std::string profile;
    sf::Vector2u windowSize;
    float gameAreaRight = -1.f;
    float panelRight = -2.f;
};

class BorderlessEntryApp : public EventPeerAppTest, public ::testing::WithParamInterface<BorderlessEntry> {
protected:
    void SetUp() override {
        EventPeerAppTest::SetUp();
        GetParam().prepare(root->path());
        for (const char* name : {"client_settings.cfg", "client_system.cfg"})
            settingsFiles.emplace_back(name, readFileText(root->path() / name));
    }
    // Each entry starts from the settings files as they were at first: the
    // title's switch to borderless is saved.
    void restoreSettingsFiles() {
        for (const auto& [name, text] : settingsFiles) {
            std::error_code ec;
            std::filesystem::remove(root->path() / name, ec);
            if (!text.empty()) {
                ASSERT_TRUE(writeFileAtomic(root->path() / name, text));
            }
        }
        resetSettingsToDefaults();
    }
    EntryPlaces placesAfterEntry(const AppStep& enter) {
        restoreSettingsFiles();
        EntryPlaces seen;
        int frames = 0;
        const AppStep settled = settledStep(frames);
        std::vector<AppStep> steps = {
            [](KivaApplication& app) {
                if (!app.mapImagesReady) return false;
                // What the frame loop does with Alt+Enter on the title.
                (void)toggleBorderlessWindow(*app.window, app.runtime, app.windowModes, true, false, &app.transients);
                return true;
            },
            settled,
            enter,
            [](KivaApplication& app) { return app.inGame; },
            settled,
            [&](KivaApplication& app) {
                seen.places = placesShown(app);
                seen.profile = app.runtime.profileName;
                seen.windowSize = app.window->getSize();
                const sf::FloatRect area = gameAreaRect(app.runtime);
                seen.gameAreaRight = area.left + area.width;
                const sf::FloatRect panel = spellPanelRect(activeSpellPanel(app.game.spellPanels));
                seen.panelRight = panel.left + panel.width;
                return true;
            }};
        bool done = false;
        EXPECT_EQ(runAppScript(steps, 1500, &done), 0);
        EXPECT_TRUE(done);
        return seen;
    }
    std::vector<std::pair<std::string, std::string>> settingsFiles;
};

// The first online entry in borderless mode places every window and the
// spell panel where offline play in the same mode does: the panel against
// the right edge of the game area the whole screen gives.
TEST_P(BorderlessEntryApp, TheFirstOnlineEntryPlacesEveryWindowAsOfflinePlay) {
    const EntryPlaces offline = placesAfterEntry(enterOfflineWithTenCellView);
    const EntryPlaces online = placesAfterEntry(signInWithViewStep(peer.port()));
    ASSERT_FALSE(offline.places.empty());
    EXPECT_EQ(online.profile, offline.profile);
    EXPECT_EQ(online.places, offline.places);
    const sf::Vector2i desktop = getDesktopSize();
    EXPECT_EQ(online.windowSize, sf::Vector2u(static_cast<unsigned>(desktop.x), static_cast<unsigned>(desktop.y)));
    EXPECT_EQ(online.windowSize, offline.windowSize);
    EXPECT_FLOAT_EQ(offline.panelRight, offline.gameAreaRight);
    EXPECT_FLOAT_EQ(online.panelRight, online.gameAreaRight);
}

INSTANTIATE_TEST_SUITE_P(
    Interfaces, BorderlessEntryApp,
    ::testing::Values(BorderlessEntry{"DemoProfile",
                                      [](const std::filesystem::path& root) {
                                          std::string error;
                                          ASSERT_TRUE(tavri::demo::writeDemoInterfaceSelection(root, error)) << error;
                                      }},
                      // The automatic choice takes, for the whole screen, a
                      // profile whose side panel is wider than the title's.
                      BorderlessEntry{"AutomaticProfileOfTheWholeScreen",
                                      [](const std::filesystem::path& root) {
                                          addWideProfile(root, [](KivaUiWindowDefinition& w) {
                                              if (w.system_name == "side_panel") w.width = 320.f;
                                          });
                                      }}),
    [](const ::testing::TestParamInfo<BorderlessEntry>& info) { return std::string(info.param.name); });

}  // namespace

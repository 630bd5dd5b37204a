/*
 * Runs the whole client against a throwaway demo data root and checks what start-up leaves behind:
 * the window, its title, the log lines, the settings files and the exit status. Two tests go
 * through runApplication from start to close, while the other two call runStartup themselves so
 * that they can look at the KivaApplication afterwards, and end with shutdownApplication.
 * Settings, current directory and log path are shared by the process, so each run depends on the
 * fixture or the test having set them for its own root.
 */
#include "app/application.hpp"
#include "base/logical_screen.hpp"
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/startup_log.hpp"
#include "world/texture_store.hpp"
#include "platform/atomic_file.hpp"
#include "support/demo_root.hpp"
#include "support/figure_sheets.hpp"

#include "support/cwd_guard.hpp"
#include "app_script.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

// After gtest: Xlib defines macros (None, Bool) that gtest spells as names.
#include <X11/Xlib.h>

namespace fs = std::filesystem;

namespace {

// Reads the title back from the X server over a connection of its own, which works because window
// ids hold across connections. Without a display or a stored name the result is empty, so a
// comparison with the expected title fails instead of crashing.
std::string windowTitle(const sf::Window& window) {
    Display* d = XOpenDisplay(nullptr);
    if (!d) return {};
    char* name = nullptr;
    std::string title;
    if (XFetchName(d, static_cast<::Window>(window.getSystemHandle()), &name) && name) {
        title = name;
        // Xlib allocates the name, so it is copied into the string first and then given back with
        // XFree.
        XFree(name);
    }
    XCloseDisplay(d);
    return title;
}

// Adds nothing to the base fixture but a suite name for these tests.
class ApplicationTest : public tavri::test::DemoRootAppTest {};

TEST_F(ApplicationTest, OpensTheTitledWindowAndExitsZeroWhenItCloses) {
    std::string title;
    sf::Vector2u size;
    int frames = 0;
    KivaAppRunOptions options;
    options.closeAfterFrames = 3;
    options.onFrame = [&](KivaApplication& app) {
        ++frames;
        // Title and size are taken while the window is open, since it is closed once
        // runApplication returns; the values of the last frame remain for the checks below.
        title = windowTitle(*app.window);
        size = app.window->getSize();
        EXPECT_FALSE(app.inGame);
        EXPECT_EQ(app.screen, 0);
    };
    EXPECT_EQ(runApplication(options), 0);
    EXPECT_EQ(frames, 3);
    EXPECT_EQ(title, "Tavri Online RPG Client Demo");
    EXPECT_EQ(size, sf::Vector2u(1600, 900));

    const std::string log = tavri::test::readFileText(root->path() / "startup.log");
    const char* order[] = {
        "[startup] build=user settings_loaded",
        "[startup] texture_store created",
        "[startup] starting map loaded id=50",
        "[startup] player sheets + ui texture loaded",
        "[startup] before RenderWindow 1600x900",
        "[startup] RenderWindow ok",
        "[startup] fonts loaded",
        "[startup] entering main loop (title screen)",
    };
    // Each search starts where the previous line was found, so a line logged only before its
    // predecessor is missed and fails the test. Other lines in between do no harm.
    std::size_t at = 0;
    for (const char* line : order) {
        std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n--- log:\n" << log;
        at = found;
    }

    // The settings files hold the seeded schema, and a second run changes no byte.
    const std::string user = tavri::test::readFileText(root->path() / "client_settings.cfg");
    const std::string system = tavri::test::readFileText(root->path() / "client_system.cfg");
    EXPECT_TRUE(user.starts_with("# --- User (seeded) ---\n"));
    // Puts the settings in memory back to defaults, so the second run does not simply carry on
    // with the values the first one left.
    resetSettingsToDefaults();
    // The frame limit of 3 still holds, so the second run closes by itself without the callback.
    options.onFrame = nullptr;
    EXPECT_EQ(runApplication(options), 0);
    EXPECT_EQ(tavri::test::readFileText(root->path() / "client_settings.cfg"), user);
    EXPECT_EQ(tavri::test::readFileText(root->path() / "client_system.cfg"), system);
}

// A starting map or player sheet that cannot be read ends start-up before
// the window opens, with its line on the error stream and in the log.
TEST_F(ApplicationTest, AMissingStartingMapOrPlayerSheetEndsStartUpBeforeTheWindow) {
    // Looks up root when called, not when defined, so the spoil functions below act on the fresh
    // root that the loop makes for each case.
    const auto sheet = [&](const char* name) { return root->path() / "tga" / "figures" / "figures_complete" / name; };
    struct Case {
        const char* what;
        std::function<void()> spoil;
        const char* error;
        const char* logLine;
    };
    // The broken sheet starts with a PNG signature followed by junk, so it exists but does not
    // decode. It must be reported exactly like a missing one.
    const Case cases[] = {
        {"a sheet of figure 1 missing", [&] { fs::remove(sheet("1_4.png")); }, "Failed to load player sheet.",
         "[startup] FAIL load player sheet race=1"},
        {"a sheet of figure 1 unreadable",
         [&] { std::ofstream(sheet("1_8.png"), std::ios::binary | std::ios::trunc) << "\x89PNG\r\n\x1a\n broken"; },
         "Failed to load player sheet.", "[startup] FAIL load player sheet race=1"},
        {"the starting map missing", [&] { fs::remove_all(root->path() / "maps"); }, "Failed to load starting map.",
         "[startup] FAIL load starting map"},
    };
    for (const Case& c : cases) {
        // A new root keeps one case's damage out of the next. The current directory and log path
        // still point at the old root, so both are set again before anything is spoiled.
        root = tavri::test::makeDemoRoot();
        fs::current_path(root->path());
        setStartupLogPathForTesting(root->path() / "startup.log");
        resetSettingsToDefaults();
        c.spoil();
        auto owned = std::make_unique<KivaApplication>();
        KivaApplication& app = *owned;
        testing::internal::CaptureStderr();
        const int status = runStartup(app);
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(status, 1) << c.what;
        EXPECT_EQ(app.window, nullptr) << c.what;
        EXPECT_NE(err.find(c.error), std::string::npos) << c.what << "\n" << err;
        const std::string log = tavri::test::readFileText(root->path() / "startup.log");
        EXPECT_NE(log.find(c.logLine), std::string::npos) << c.what << "\n" << log;
        // Together with the null window above, this shows that start-up stopped ahead of the
        // window step and did not open one and close it again.
        EXPECT_EQ(log.find("before RenderWindow"), std::string::npos) << c.what;
        shutdownApplication(app);
    }
}

// The player figure start-up reads is on the card after the title's first
// idle passes, as read from its files; the first frame does not wait for it.
TEST_F(ApplicationTest, TheStartingFigureIsOnTheCardAfterTheTitlesFirstIdlePasses) {
    auto owned = std::make_unique<KivaApplication>();
    KivaApplication& app = *owned;
    ASSERT_EQ(runStartup(app), 0);
    KivaAppRunOptions options;
    options.closeAfterFrames = 60;
    runFrameLoop(app, options);
    EXPECT_FALSE(app.inGame);
    // At least one pass of the loop drew nothing, so the run did include idle passes.
    EXPECT_GT(app.redraw.skipped, 0u);
    // A second store loads the same sheets straight from the files and serves as the reference for
    // the client's own store.
    KivaTextureStore direct;
    initTextureStore(direct, app.dataRoot);
    ASSERT_TRUE(loadPlayerFigureSheets(direct, kStartingPlayerFigure));
    EXPECT_TRUE(tavri::test::sameFigureSheets(direct, *app.textureStore, kStartingPlayerFigure));
    // The other player figures wait for the game screen.
    for (int f : {0, 2, 3, 4, 5})
        EXPECT_EQ(figureSheetTextureByKey(*app.textureStore, static_cast<std::uint32_t>(f), 0), nullptr) << f;
    shutdownApplication(app);
}

// A folder in place of the file makes writing fail even for a user whom permission bits would not
// stop. The client must still run and exit with 0, while the error stream names the file.
TEST_F(ApplicationTest, ADataRootThatCannotBeWrittenStillStartsAndReportsIt) {
    fs::create_directory(root->path() / "client_settings.cfg");  // a folder where the file should be
    KivaAppRunOptions options;
    options.closeAfterFrames = 2;
    options.onFrame = [](KivaApplication& app) {
        // A save while running is reported, never taken for success.
        EXPECT_FALSE(saveSettings(app.dataRoot));
    };
    testing::internal::CaptureStderr();
    const int status = runApplication(options);
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 0);
    EXPECT_NE(err.find("client_settings.cfg"), std::string::npos) << err;
}

}  // namespace

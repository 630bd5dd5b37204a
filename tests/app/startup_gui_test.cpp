#include "app/application.hpp"
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "platform/atomic_file.hpp"
#include "support/temp_dir.hpp"

#include "support/cwd_guard.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

// Texture objects need a GL context, so start-up runs under a display.

// A data root that holds the default font and nothing else: no starting map.
void makeFontOnlyRoot(const fs::path& root) {
    fs::create_directories(root / "tga" / "menuimg" / "fonts");
    fs::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                  root / "tga" / "menuimg" / "fonts" / "DejaVuSans.ttf");
}

class StartupFailureTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        makeFontOnlyRoot(dir.path());
        fs::create_directories(dir.path() / "deep" / "er");
        fs::current_path(dir.path() / "deep" / "er");
        setStartupLogPathForTesting(dir.path() / "startup.log");
    }
    void TearDown() override { resetSettingsToDefaults(); }
    tavri::test::TempDir dir;
    tavri::test::CwdGuard cwd;
};

TEST_F(StartupFailureTest, WithoutTheStartingMapTheClientStopsWithExitCodeOne) {
    testing::internal::CaptureStderr();
    const int status = runApplication({});
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(status, 1);
    // The map loader names the missing file first; start-up ends with its own line.
    EXPECT_TRUE(
        err.ends_with("Failed to load starting map. Start the client inside a data root: scripts/run_demo.sh "
                      "writes the demo one to build/demo_root and starts the client there.\n"))
        << err;

    const std::string log = tavri::test::readFileText(dir.path() / "startup.log");
    const std::vector<std::string> expected = {
        "] [startup] build=user settings_loaded\n",
        "] [startup] root=" + fs::canonical(dir.path()).string() + " log_startup_diag=1 ok_entries=0/10\n",
        "] [startup] texture_store created\n",
        "] [startup] FAIL load starting map\n",
    };
    std::size_t at = 0;
    for (const auto& line : expected) {
        std::size_t found = log.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << "\n--- log:\n" << log;
        at = found;
    }
    EXPECT_TRUE(log.ends_with("] [startup] FAIL load starting map\n"));
    // Settings were read and seeded in the data root found above the current directory.
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "client_settings.cfg"));
    EXPECT_TRUE(fs::is_regular_file(dir.path() / "client_system.cfg"));
}

TEST_F(StartupFailureTest, WithTheLogSwitchedOffNoStartupLineIsWrittenButTheErrorStillShows) {
    ASSERT_TRUE(writeFileAtomic(dir.path() / "client_system.cfg", "log_startup_diag=0\n"));
    testing::internal::CaptureStderr();
    EXPECT_EQ(runApplication({}), 1);
    EXPECT_TRUE(testing::internal::GetCapturedStderr().ends_with("starts the client there.\n"));
    EXPECT_FALSE(fs::exists(dir.path() / "startup.log"));
}

}  // namespace

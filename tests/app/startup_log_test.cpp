/*
 * Checks the start-up log by reading back the file it leaves: the header of each run, the stamped
 * lines, the on/off setting and the count of entries that switches the log off. The fixture resets
 * the settings and points the log into its own temporary directory before each test. Setting the
 * log path again starts a new run, which lets one process play several. Tests that look for saved
 * values load the settings from that directory first.
 */
#include "base/settings.hpp"
#include "base/settings_files.hpp"
#include "base/startup_log.hpp"
#include "platform/atomic_file.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <regex>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A newline at the end adds no empty line, and a last line without one is still kept: "a\nb" and
// "a\nb\n" both give two.
std::vector<std::string> lines(const fs::path& p) {
    std::string s;
    readFileToString(p, s);
    std::vector<std::string> out;
    std::size_t pos = 0;
    while (pos < s.size()) {
        std::size_t nl = s.find('\n', pos);
        if (nl == std::string::npos) nl = s.size();
        out.push_back(s.substr(pos, nl - pos));
        pos = nl + 1;
    }
    return out;
}

class StartupLogTest : public ::testing::Test {
protected:
    void SetUp() override {
        resetSettingsToDefaults();
        log = dir.path() / "startup.log";
        setStartupLogPathForTesting(log);
    }
    void TearDown() override { resetSettingsToDefaults(); }
    tavri::test::TempDir dir;
    fs::path log;
};

TEST_F(StartupLogTest, EachRunWritesTheHeaderThenStampedLines) {
    writeStartupLog("[startup] one");
    writeStartupLog("[startup] two");
    setStartupLogPathForTesting(log);  // a second run appends
    writeStartupLog("[startup] three");
    auto l = lines(log);
    // Two headers of three lines each, two lines from the first run and one from the second.
    ASSERT_EQ(l.size(), 9u);
    EXPECT_EQ(l[0], "---- tavri_client_startup.log: launch/login diagnostics (no passwords) ----");
    EXPECT_EQ(l[1], "---- timestamps: local YYYY-MM-DD HH:MM:SS.mmm ----");
    EXPECT_EQ(l[2], "---- build=user ----");
    std::regex stamped(R"(\[\d{4}-\d{2}-\d{2} \d{2}:\d{2}:\d{2}\.\d{3}\] \[startup\] one)");
    EXPECT_TRUE(std::regex_match(l[3], stamped)) << l[3];
    EXPECT_EQ(l[5], l[0]);
    EXPECT_TRUE(l[8].ends_with("] [startup] three"));
}

TEST_F(StartupLogTest, OffMeansNoLineAndNoHeaderAndNoCounting) {
    setLogStartupDiag(false);
    writeStartupLog("[startup] hidden");
    countSuccessfulEntry(dir.path());
    EXPECT_FALSE(fs::exists(log));
    EXPECT_EQ(getStartupDiagOkEntries(), 0);
    EXPECT_FALSE(fs::exists(dir.path() / "client_system.cfg"));
}

TEST_F(StartupLogTest, TheTenthEntrySwitchesTheLogOff) {
    loadSettings(dir.path());
    // One short of the limit, so the next entry is the tenth.
    setStartupDiagOkEntries(9);
    countSuccessfulEntry(dir.path());
    auto l = lines(log);
    ASSERT_GE(l.size(), 2u);
    // Counted from the end, so lines written earlier do not matter; the count comes first, then
    // the switch-off notice.
    EXPECT_TRUE(l[l.size() - 2].ends_with("] [startup] game_enter_ok count=10/10"));
    EXPECT_TRUE(l.back().ends_with("] [startup] auto_disable log_startup_diag after 10 successful entries"));
    EXPECT_FALSE(getLogStartupDiag());
    std::string sys;
    readFileToString(dir.path() / "client_system.cfg", sys);
    // The leading newline ties the key to the start of a line, so a longer key with the same
    // ending cannot match.
    EXPECT_NE(sys.find("\nlog_startup_diag=0"), std::string::npos);
    EXPECT_NE(sys.find("\nstartup_diag_ok_entries=10"), std::string::npos);
    writeStartupLog("[startup] after");
    EXPECT_EQ(lines(log).size(), l.size());
}

TEST_F(StartupLogTest, SwitchingOffAndOnWritesItsOwnLines) {
    loadSettings(dir.path());
    // A count other than zero, so that the zero after switching on again proves a reset.
    setStartupDiagOkEntries(4);
    disableStartupLog(dir.path());
    EXPECT_TRUE(lines(log).back().ends_with("] [startup] disabled_from_settings"));
    enableStartupLog(dir.path());
    EXPECT_TRUE(lines(log).back().ends_with("] [startup] enabled_from_settings counter=0"));
    std::string sys;
    readFileToString(dir.path() / "client_system.cfg", sys);
    EXPECT_NE(sys.find("\nstartup_diag_ok_entries=0"), std::string::npos);
    EXPECT_NE(sys.find("\nlog_startup_diag=1"), std::string::npos);
}

TEST_F(StartupLogTest, LinesFromSeveralThreadsNeverInterleave) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([t] {
            for (int i = 0; i < 50; ++i) writeStartupLog("[startup] thread " + std::to_string(t) + " line");
        });
    for (auto& th : threads) th.join();
    auto l = lines(log);
    // One header for all the threads, then 4 x 50 lines; a torn or merged line would upset the
    // count or the ending checked below.
    ASSERT_EQ(l.size(), 3u + 200u);
    for (std::size_t i = 3; i < l.size(); ++i) EXPECT_TRUE(l[i].ends_with(" line")) << l[i];
}

TEST_F(StartupLogTest, AnUnwritableLogLosesTheEntryQuietly) {
    // The directory does not exist, so the log cannot be opened there.
    setStartupLogPathForTesting(dir.path() / "missing" / "startup.log");
    writeStartupLog("[startup] lost");
    setStartupLogPathForTesting(log);
    writeStartupLog("[startup] kept");
    // Three header lines and the kept one: the lost entry is not held back and written later.
    EXPECT_EQ(lines(log).size(), 4u);
}

}  // namespace

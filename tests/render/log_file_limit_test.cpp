// Every log the client appends to is moved to "<name>.1" once it reaches the
// size limit and started anew, its header first where it has one.
#include "base/settings.hpp"
#include "base/startup_log.hpp"
#include "platform/log_file.hpp"
#include "render/frame_timing.hpp"
#include "render/tree_wind_log.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

namespace fs = std::filesystem;
using tavri::test::TempDir;

namespace {

// Binary mode keeps line ends as they are on disk, so the text can be compared exactly. A file
// that cannot be opened gives an empty string.
std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The writers capture the log states of the test by reference, so a case must not outlive them.
struct LogCase {
    const char* name;
    fs::path file;                                   // relative to the temp folder
    std::function<void(const fs::path&)> writeLine;  // writes "the new line" through the real writer
    const char* headerStart;                         // expected at the start of the fresh file, or ""
};

TEST(LogFileLimit, AFullLogIsMovedAsideAndStartedAnew) {
    KivaPerfLogFile perf;
    KivaTreeWindLog wind;
    const std::vector<LogCase> cases = {
        {"playfield perf", "playfield_perf.log",
         [&](const fs::path& dir) {
             perf.folder = dir;
             // The new file must get its header even though this flag says that one was written;
             // the flag alone cannot decide it.
             perf.headerWritten = true;  // a run that has already written its header
             appendPerfLogLine(perf, kPlayfieldPerfLogName, "---- header ----", "the new line");
         },
         "---- header ----\nthe new line\n"},
        {"tree wind, data root copy", "data/tree_wind.log",
         [&](const fs::path& dir) {
             // The setting is applied inside the writer because the loop resets all settings
             // before each case runs.
             applySetting("tree_wind_shadow_sway", "1");
             wind.dataFolderOverride = dir / "data";
             wind.exeFolderOverride = dir / "exe";
             wind.pathsAnnounced = true;
             writeTreeWindLog(wind, "the new line");
         },
         "["},
        {"tree wind, executable copy", "exe/tree_wind.log",
         [&](const fs::path& dir) {
             // The same call writes both copies, but this case fills and checks only the one in
             // the executable folder, so each copy must be limited by its own size.
             applySetting("tree_wind_shadow_sway", "1");
             wind.dataFolderOverride = dir / "data";
             wind.exeFolderOverride = dir / "exe";
             wind.pathsAnnounced = true;
             writeTreeWindLog(wind, "the new line");
         },
         "["},
        {"start-up", "startup.log",
         [](const fs::path&) {
             writeStartupLog("the new line");
             // The second line must join the fresh file. Another move here would replace the full
             // old log and fail the size check below.
             writeStartupLog("the next line");
         },
         "---- tavri_client_startup.log"},
    };
    for (const LogCase& c : cases) {
        SCOPED_TRACE(c.name);
        resetSettingsToDefaults();
        TempDir dir;
        fs::create_directories(dir.path() / "data");
        fs::create_directories(dir.path() / "exe");
        setStartupLogPathForTesting(dir.path() / "startup.log");
        const fs::path log = dir.path() / c.file;
        fs::path old = log;
        // += adds to the file name itself, giving "startup.log.1"; /= would make a path inside a
        // folder of the log's name.
        old += ".1";
        {
            // An older ".1" is already there, so moving the full log must replace it rather than
            // fail.
            std::ofstream stale(old, std::ios::binary);
            stale << "an older generation";
        }
        {
            // The inner block closes the stream, so its text is on disk before the file is
            // resized.
            std::ofstream full(log, std::ios::binary);
            full << "first line of a long run\n";
        }
        // Resizing pads the file with zero bytes to exactly the limit, which already counts as
        // full.
        fs::resize_file(log, kLogFileSizeLimit);

        c.writeLine(dir.path());

        ASSERT_TRUE(fs::exists(old));
        EXPECT_EQ(fs::file_size(old), kLogFileSizeLimit);
        // rfind with position 0 only matches at the start, so this is a test for the beginning of
        // the text.
        EXPECT_EQ(readAll(old).rfind("first line of a long run\n", 0), 0u);
        const std::string fresh = readAll(log);
        EXPECT_LT(fresh.size(), 1000u);
        EXPECT_EQ(fresh.rfind(c.headerStart, 0), 0u) << fresh;
        EXPECT_NE(fresh.find("the new line\n"), std::string::npos) << fresh;
    }
    resetSettingsToDefaults();
}

TEST(LogFileLimit, ALogBelowTheLimitIsAppendedTo) {
    TempDir dir;
    const fs::path log = dir.path() / "playfield_perf.log";
    {
        std::ofstream start(log, std::ios::binary);
        start << "earlier\n";
    }
    fs::resize_file(log, kLogFileSizeLimit - 1);
    KivaPerfLogFile perf;
    perf.folder = dir.path();
    perf.headerWritten = true;
    appendPerfLogLine(perf, kPlayfieldPerfLogName, "---- header ----", "one more");
    EXPECT_FALSE(fs::exists(dir.path() / "playfield_perf.log.1"));
    // The size is checked before the line is written, not after: at one byte below the limit the
    // nine bytes of "one more\n" still go in, and the file ends 8 bytes above it.
    EXPECT_EQ(fs::file_size(log), kLogFileSizeLimit - 1 + std::string("one more\n").size());
    // The next line finds it full.
    appendPerfLogLine(perf, kPlayfieldPerfLogName, "---- header ----", "and another");
    EXPECT_TRUE(fs::exists(dir.path() / "playfield_perf.log.1"));
    EXPECT_EQ(readAll(log), "---- header ----\nand another\n");
}

}  // namespace

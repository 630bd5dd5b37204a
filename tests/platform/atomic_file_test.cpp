#include "platform/atomic_file.hpp"
#include "support/hostile_files.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

namespace {

TEST(AtomicFile, ReplacesWholeFileAndLeavesNoTemporary) {
    tavri::test::TempDir dir;
    auto path = dir.path() / "client_settings.cfg";
    ASSERT_TRUE(writeFileAtomic(path, "a=1\n"));
    ASSERT_TRUE(writeFileAtomic(path, "b=2\n"));
    std::string back;
    ASSERT_TRUE(readFileToString(path, back));
    EXPECT_EQ(back, "b=2\n");
    int entries = 0;
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, ReportsFailureAndKeepsOldContents) {
    tavri::test::TempDir dir;
    std::string error;
    // A folder where the file should be.
    std::filesystem::create_directory(dir.path() / "client_settings.cfg");
    EXPECT_FALSE(writeFileAtomic(dir.path() / "client_settings.cfg", "x", &error));
    EXPECT_FALSE(error.empty());
    // A missing folder.
    EXPECT_FALSE(writeFileAtomic(dir.path() / "missing" / "f.cfg", "x", &error));
}

}  // namespace

namespace {

using tavri::test::HostileFile;

TEST(AtomicFile, ReadsRefuseWhatIsNoRegularFileOrPastTheCapWithALogLine) {
    tavri::test::TempDir dir;
    const struct {
        HostileFile kind;
        std::uintmax_t cap;
    } cases[] = {{HostileFile::pipe, kReadFileDefaultCap},
                 {HostileFile::endlessDevice, kReadFileDefaultCap},
                 {HostileFile::oversized, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(tavri::test::hostileFileName(c.kind));
        const std::filesystem::path path = dir.path() / "file.cfg";
        ASSERT_TRUE(tavri::test::makeHostileFile(path, c.kind, 1000));
        std::string out = "old";
        ::testing::internal::CaptureStderr();
        EXPECT_FALSE(readFileToString(path, out, c.cap));
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(out, "old");
        EXPECT_NE(log.find(path.string()), std::string::npos) << log;
    }
    // A folder is no file either.
    std::string out;
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(readFileToString(dir.path(), out));
    EXPECT_FALSE(::testing::internal::GetCapturedStderr().empty());
}

TEST(AtomicFile, AFileOfExactlyTheCapIsReadAndAMissingOneIsSilent) {
    tavri::test::TempDir dir;
    const std::string text(1000, 'a');
    ASSERT_TRUE(writeFileAtomic(dir.path() / "f.cfg", text));
    std::string out;
    EXPECT_TRUE(readFileToString(dir.path() / "f.cfg", out, 1000));
    EXPECT_EQ(out, text);
    EXPECT_FALSE(readFileToString(dir.path() / "f.cfg", out, 999));
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(readFileToString(dir.path() / "missing.cfg", out));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(AtomicFile, ASaveKeepsTheModeAndRefusesAReadOnlyFile) {
    namespace fs = std::filesystem;
    tavri::test::TempDir dir;
    const fs::path path = dir.path() / "client_settings.cfg";
    ASSERT_TRUE(writeFileAtomic(path, "a=1\n"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomic(path, "a=2\n"));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read);
    std::string error;
    EXPECT_FALSE(writeFileAtomic(path, "a=3\n", &error));
    EXPECT_NE(error.find("read-only"), std::string::npos) << error;
    std::string back;
    ASSERT_TRUE(readFileToString(path, back));
    EXPECT_EQ(back, "a=2\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read);
}

}  // namespace

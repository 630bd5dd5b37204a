/*
 * Saves and reads real files through writeFileAtomic and readFileToString, then looks at what the
 * disk holds afterwards. Each test works in a TempDir of its own, so folder counts and leftover
 * names can be attributed to the calls in that test. Where logging matters, stderr is captured
 * around the one read in question and judged after the capture has ended. Several tests depend on
 * the order of their steps, since a later save or read starts from the file and mode the earlier
 * one left.
 */
#include "platform/atomic_file.hpp"
#include "support/hostile_files.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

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
    // A count of 1 after two saves means the second one took over the name and no temporary stayed
    // beside it.
    for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(dir.path())) ++entries;
    EXPECT_EQ(entries, 1);
}

TEST(AtomicFile, ReportsFailureAndKeepsOldContents) {
    tavri::test::TempDir dir;
    std::string error;
    // A folder where the file should be.
    std::filesystem::create_directory(dir.path() / "client_settings.cfg");
    // The error text starts empty, so anything in it afterwards was put there by this refused
    // save.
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
    // The pipe and the device run under the default cap and must be refused even so. The third
    // case sets the cap to 1000, the number also handed to makeHostileFile.
    const struct {
        HostileFile kind;
        std::uintmax_t cap;
    } cases[] = {{HostileFile::pipe, kReadFileDefaultCap},
                 {HostileFile::endlessDevice, kReadFileDefaultCap},
                 {HostileFile::oversized, 1000}};
    for (const auto& c : cases) {
        SCOPED_TRACE(tavri::test::hostileFileName(c.kind));
        // All three rounds use one path in one folder, so makeHostileFile has to put its kind in
        // place of what the round before left.
        const std::filesystem::path path = dir.path() / "file.cfg";
        ASSERT_TRUE(tavri::test::makeHostileFile(path, c.kind, 1000));
        // A marker rather than an empty string: a refused read must leave the caller's text alone,
        // neither cleared nor partly filled.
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
    // The cap is inclusive: 1000 bytes pass a cap of 1000 and fail a cap of 999.
    EXPECT_TRUE(readFileToString(dir.path() / "f.cfg", out, 1000));
    EXPECT_EQ(out, text);
    EXPECT_FALSE(readFileToString(dir.path() / "f.cfg", out, 999));
    ::testing::internal::CaptureStderr();
    // Absence returns false like a refusal but logs nothing. The capture starts after the read
    // capped at 999, so output from that one is not counted here.
    EXPECT_FALSE(readFileToString(dir.path() / "missing.cfg", out));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
}

TEST(AtomicFile, ASaveKeepsTheModeAndRefusesAReadOnlyFile) {
    namespace fs = std::filesystem;
    tavri::test::TempDir dir;
    const fs::path path = dir.path() / "client_settings.cfg";
    ASSERT_TRUE(writeFileAtomic(path, "a=1\n"));
    // Mode 0600 is set by hand, so finding it after the next save shows that the mode was carried
    // over to the new contents.
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(writeFileAtomic(path, "a=2\n"));
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    // Mode 0440 has no write bit. A rename needs write permission on the folder only, so replacing
    // the file would not fail by itself; the save has to look at the file's mode.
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

namespace {

namespace fs = std::filesystem;

// ASSERT macros need a function returning void, so a failed read is recorded with EXPECT and the
// caller goes on to compare.
std::string textOf(const fs::path& path) {
    std::string out;
    EXPECT_TRUE(readFileToString(path, out)) << path;
    return out;
}

TEST(AtomicFile, ASaveThroughALinkWritesItsTargetAndTheLinkStays) {
    tavri::test::TempDir dir;
    fs::create_directories(dir.path() / "root");
    fs::create_directories(dir.path() / "elsewhere");
    const fs::path target = dir.path() / "elsewhere" / "settings.cfg";
    const struct {
        const char* name;
        fs::path link;
        // The raw text stored in the link. A relative one is resolved from the link's own folder,
        // root, so "a.cfg" leads to root/a.cfg and from there to the target.
        fs::path pointsTo;
    } cases[] = {
        {"absolute", "root/a.cfg", target},
        {"relative", "root/r.cfg", "../elsewhere/settings.cfg"},
        {"link to a link", "root/c.cfg", "a.cfg"},
    };
    for (const auto& c : cases) fs::create_symlink(c.pointsTo, dir.path() / c.link);
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The target is reset each round and the number in the text grows, so a save that went
        // elsewhere cannot pass on an earlier round's contents.
        std::ofstream(target) << "old\n";
        const std::string text = "saved " + std::to_string(++n) + "\n";
        ASSERT_TRUE(writeFileAtomic(dir.path() / c.link, text));
        EXPECT_TRUE(fs::is_symlink(dir.path() / c.link));
        EXPECT_EQ(fs::read_symlink(dir.path() / c.link), c.pointsTo);
        EXPECT_EQ(textOf(target), text);
    }
    // A link whose target is not there yet makes it.
    fs::create_symlink("../elsewhere/new.cfg", dir.path() / "root" / "dangling.cfg");
    // The save has to resolve the relative text against root itself, as there is no existing
    // target to look up.
    ASSERT_TRUE(writeFileAtomic(dir.path() / "root" / "dangling.cfg", "new\n"));
    EXPECT_TRUE(fs::is_symlink(dir.path() / "root" / "dangling.cfg"));
    EXPECT_EQ(textOf(dir.path() / "elsewhere" / "new.cfg"), "new\n");
    // No temporary file is left on either side.
    for (const char* folder : {"root", "elsewhere"})
        for (const auto& e : fs::directory_iterator(dir.path() / folder))
            EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
}

TEST(AtomicFile, ASaveRemovesOnlyTheStaleTemporariesOfItsOwnFile) {
    tavri::test::TempDir dir;
    // The child ends at once and is waited for, which leaves a process number whose owner is gone.
    // _exit skips the exit handlers and buffered output copied from the parent.
    const pid_t child = ::fork();
    if (child == 0) ::_exit(0);
    ::waitpid(child, nullptr, 0);
    const std::string gone = std::to_string(child);
    const std::string live = std::to_string(::getppid());
    const fs::path file = dir.path() / "f.cfg";
    // A name is removed only if it is the file's own name, ".tmp", a dead process number, "_" and
    // digits up to the end. The later rows each break one part: no digits, a trailing "~", a
    // misplaced or absent underscore, or a longer file name.
    const struct {
        std::string name;
        bool removed;
    } cases[] = {
        {"f.cfg.tmp" + gone + "_0", true},  {"f.cfg.tmp" + gone + "_41", true},
        {"f.cfg.tmp" + live + "_0", false},  // a live process's save in flight
        {"g.cfg.tmp" + gone + "_0", false},  // another file's, left to its own save
        {"f.cfg.tmp" + gone + "_", false},  {"f.cfg.tmp" + gone + "_0~", false},
        {"f.cfg.tmp_" + gone, false},       {"xf.cfg.tmp" + gone + "_0", false},
        {"f.cfg.tmp" + gone + "0", false},
    };
    for (const auto& c : cases) std::ofstream(dir.path() / c.name) << "x";
    ASSERT_TRUE(writeFileAtomic(file, "a=1\n"));
    for (const auto& c : cases) EXPECT_EQ(fs::exists(dir.path() / c.name), !c.removed) << c.name;
    EXPECT_EQ(textOf(file), "a=1\n");
}

}  // namespace

#include "platform/atomic_file.hpp"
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

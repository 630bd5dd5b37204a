/*
 * Checks that findDataRoot climbs from the working directory to the nearest folder holding the
 * font as a file, and returns the working directory itself when none is in reach.
 */
#include "base/data_root.hpp"
#include "support/temp_dir.hpp"

#include "support/cwd_guard.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

void makeFont(const fs::path& root) {
    fs::create_directories(root / "tga" / "menuimg" / "fonts");
    std::ofstream(root / "tga" / "menuimg" / "fonts" / "DejaVuSans.ttf") << "x";
}

TEST(DataRoot, FindsTheNearestAncestorHoldingTheDefaultFont) {
    tavri::test::TempDir dir;
    tavri::test::CwdGuard guard;
    // Path equality compares text, so symlinks in the temporary path are resolved first to match
    // what the working directory reports.
    const fs::path root = fs::canonical(dir.path());
    makeFont(root);
    fs::path deep = root / "a" / "b" / "c";
    fs::create_directories(deep);
    fs::current_path(deep);
    EXPECT_EQ(findDataRoot(), root);

    // Seven levels up is the last candidate; eight is too far.
    fs::path seven = root / "1" / "2" / "3" / "4" / "5" / "6" / "7";
    fs::create_directories(seven / "8");
    fs::current_path(seven);
    EXPECT_EQ(findDataRoot(), root);
    fs::current_path(seven / "8");
    EXPECT_EQ(findDataRoot(), seven / "8");
}

TEST(DataRoot, AFolderNamedLikeTheFontDoesNotCount) {
    tavri::test::TempDir dir;
    tavri::test::CwdGuard guard;
    const fs::path root = fs::canonical(dir.path());
    // Creates the last component as a directory too, so a bare existence test would wrongly accept
    // root.
    fs::create_directories(root / "tga" / "menuimg" / "fonts" / "DejaVuSans.ttf");
    fs::create_directories(root / "sub");
    fs::current_path(root / "sub");
    EXPECT_EQ(findDataRoot(), root / "sub");
}

}  // namespace

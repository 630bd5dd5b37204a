// The profile header, the candidates for a screen and the automatic choice.
#include "base/localisation.hpp"
#include "support/file_settle.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/profile_choice.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui_model/ui_model_fixtures.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>

namespace {

struct Profiles {
    tavri::test::TempDir dir;
    KivaUiProfileHeaderCache headers;
    void add(const std::string& name, const std::string& header) {
        std::filesystem::create_directories(interfaceProfileDir(dir.path()));
        std::ofstream(interfaceProfileDir(dir.path()) / (name + ".ui")) << "# KivaInterface v1\ntitle=x\n[profile]\n"
                                                                        << header;
    }
    std::string choose(int w, int h) { return chooseInterfaceProfileForScreen(dir.path(), w, h, headers); }
};

}  // namespace

TEST(ProfileHeader, KeysAndWriting) {
    KivaUiProfileHeader h;
    for (const auto& [k, v] : std::vector<std::pair<const char*, const char*>>{{"design_w", "abc"},
                                                                               {"screen_min_w", "-5"},
                                                                               {"band_left_rank", "9"},
                                                                               {"platform", "Mobile"},
                                                                               {"ui_scale_mode", "huge"},
                                                                               {"band_top_align_v", "right"},
                                                                               {"band_x_rank", "2"},
                                                                               {"band_left_size", "2"}})
        parseProfileHeaderKey(h, k, v);
    EXPECT_EQ(h.design_w, 1);
    EXPECT_EQ(h.screen_min_w, 0);
    EXPECT_EQ(h.bands[0].rank, 4);
    EXPECT_EQ(h.platform, "mobile");
    EXPECT_EQ(h.ui_scale_mode, "none");
    EXPECT_EQ(h.bands[2].align_v, KivaUiBandAlign::end);
    parseProfileHeaderKey(h, "platform", "tablet");
    EXPECT_EQ(h.platform, "any");

    KivaUiProfileHeader empty;
    empty.platform.clear();
    std::ostringstream out;
    writeProfileHeader(out, empty);
    EXPECT_NE(out.str().find("platform=any\n"), std::string::npos);
    EXPECT_EQ(out.str().find("band_"), std::string::npos);
}

TEST(ProfileChoice, HeaderOnlyReader) {
    Profiles p;
    p.add("a", "design_w=1280\n[window]\ndesign_w=99\n");
    const auto folder = interfaceProfileDir(p.dir.path());
    EXPECT_EQ(readProfileHeaderFile(folder / "a.ui", p.headers).design_w, 1280);
    EXPECT_TRUE(readProfileHeaderFile(folder / "a.ui", p.headers).has_profile_section);
    std::ofstream(folder / "b.ui") << "[window]\n[profile]\ndesign_w=5\n";
    EXPECT_FALSE(readProfileHeaderFile(folder / "b.ui", p.headers).has_profile_section);
    EXPECT_EQ(readProfileHeaderFile(folder / "b.ui", p.headers).design_w, 1600);
    EXPECT_EQ(readProfileHeaderFile(folder / "none.ui", p.headers).design_w, 1600);
}

// The title screen asks for the headers every frame: a file is read again
// once it changed, also to the same size within the same second.
TEST(ProfileChoice, AChangedFileIsReadAgain) {
    Profiles p;
    const auto file = interfaceProfileDir(p.dir.path()) / "a.ui";
    p.add("a", "design_w=1280\n");
    EXPECT_EQ(readProfileHeaderFile(file, p.headers).design_w, 1280);
    p.add("a", "design_w=1024\n");
    const auto written = std::filesystem::last_write_time(file);
    std::filesystem::last_write_time(file, written + std::chrono::milliseconds(1));
    EXPECT_EQ(readProfileHeaderFile(file, p.headers).design_w, 1024);
    p.add("a", "design_w=800\n");
    EXPECT_EQ(readProfileHeaderFile(file, p.headers).design_w, 800);
    std::filesystem::remove(file);
    EXPECT_EQ(readProfileHeaderFile(file, p.headers).design_w, 1600);
}

// A file replaced by one of the same size with its time kept (cp -p, an
// unpacked archive) is read again too, wherever its header section lies:
// at the top, across the first 4 KB of the file, or past them.
class ProfileHeaderReplaced : public ::testing::TestWithParam<std::size_t> {};

TEST_P(ProfileHeaderReplaced, TheSameSizeAndTimeStillGiveTheNewHeader) {
    Profiles p;
    std::filesystem::create_directories(interfaceProfileDir(p.dir.path()));
    const auto file = interfaceProfileDir(p.dir.path()) / "a.ui";
    const auto write = [&](const char* designW) {
        // Comment lines up to the row's byte, the title line after them.
        std::string text = "# KivaInterface v1\n";
        while (text.size() < GetParam()) text += "# " + std::string(60, '-') + "\n";
        if (text.size() > GetParam() && GetParam() > 0) text.resize(GetParam());
        text += "\ntitle=x\n[profile]\ndesign_w=";
        text += designW;
        text += "\n[window]\nsystem_name=w\n";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
    };
    write("1280");
    EXPECT_EQ(readProfileHeaderFile(file, p.headers).design_w, 1280);
    EXPECT_TRUE(readProfileHeaderFile(file, p.headers).has_profile_section);
    const auto written = std::filesystem::last_write_time(file);
    const auto size = std::filesystem::file_size(file);
    write("1024");
    std::filesystem::last_write_time(file, written);
    ASSERT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(readProfileHeaderFile(file, p.headers).design_w, 1024);
    EXPECT_TRUE(readProfileHeaderFile(file, p.headers).has_profile_section);
}

// The bytes of comment before the title line: "[profile]" then starts near
// the top, astride the 4096th byte (at 4092), or past it.
INSTANTIATE_TEST_SUITE_P(HeaderPlaces, ProfileHeaderReplaced, ::testing::Values(0u, 4083u, 6000u));

namespace {

// A profile file as a row makes it: `before` bytes of comment ahead of the
// title line, the header, then a window and `after` bytes of comment.
struct HeaderFile {
    const char* name;
    std::size_t before;
    std::size_t after;
};

void PrintTo(const HeaderFile& row, std::ostream* out) { *out << row.name; }

std::string headerFileText(const HeaderFile& row, const char* designW) {
    std::string text = "# KivaInterface v1\n";
    const std::string comment = "# " + std::string(60, '-') + "\n";
    while (text.size() < row.before) text += comment;
    text += "title=x\n[profile]\ndesign_w=";
    text += designW;
    text += "\n[window]\nsystem_name=w\n";
    const std::size_t end = text.size() + row.after;
    while (text.size() < end) text += comment;
    return text;
}

}  // namespace

class ProfileHeaderReadOnce : public ::testing::TestWithParam<HeaderFile> {};

// The title asks for every header each frame it draws: an unchanged file is
// not read again, wherever its header ends and however large the file, and
// a file written over with its size and time kept is read again at once.
TEST_P(ProfileHeaderReadOnce, AnUnchangedFileIsNotReadAgain) {
    Profiles p;
    std::filesystem::create_directories(interfaceProfileDir(p.dir.path()));
    const auto file = interfaceProfileDir(p.dir.path()) / "a.ui";
    std::ofstream(file, std::ios::binary) << headerFileText(GetParam(), "1280");
    ASSERT_TRUE(tavri::test::waitUntilFileSettled(file));
    EXPECT_EQ(collectProfileCandidates(p.dir.path(), 1920, 1080, p.headers).at(0).header.design_w, 1280);
    const std::uint64_t firstReads = p.headers.reads;
    EXPECT_GE(firstReads, 1u);
    for (int frame = 0; frame < 10; ++frame) {
        EXPECT_EQ(collectProfileCandidates(p.dir.path(), 1920, 1080, p.headers).at(0).header.design_w, 1280);
        EXPECT_EQ(p.choose(1920, 1080), "a");
    }
    EXPECT_EQ(p.headers.reads, firstReads) << "frames over an unchanged file";

    const auto written = std::filesystem::last_write_time(file);
    const auto size = std::filesystem::file_size(file);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << headerFileText(GetParam(), "1024");
    std::filesystem::last_write_time(file, written);
    ASSERT_EQ(std::filesystem::file_size(file), size);
    EXPECT_EQ(collectProfileCandidates(p.dir.path(), 1920, 1080, p.headers).at(0).header.design_w, 1024);
    EXPECT_GT(p.headers.reads, firstReads);
}

// A demo-sized file with its header at the top, and a large one whose
// header ends past the first 4 KB.
INSTANTIATE_TEST_SUITE_P(Files, ProfileHeaderReadOnce,
                         ::testing::Values(HeaderFile{"HeaderAtTheTop", 0, 300000},
                                           HeaderFile{"HeaderPastTheFirst4KBOfALargeFile", 6000, 6000000}),
                         [](const ::testing::TestParamInfo<HeaderFile>& info) { return info.param.name; });

TEST(ProfileChoice, Choosing) {
    {
        Profiles p;
        EXPECT_EQ(p.choose(1366, 768), "default");
    }
    {
        Profiles p;
        p.add("narrow", "screen_max_w=1280\n");
        p.add("zz", "skip_auto=1\n");
        EXPECT_EQ(p.choose(1366, 768), "narrow");  // no fit: first one not skipped
        EXPECT_EQ(p.choose(1280, 768), "narrow");
    }
    {
        Profiles p;
        p.add("exact", "design_w=1366\ndesign_h=768\npriority=0\n");
        p.add("prio", "design_w=640\ndesign_h=480\npriority=5\n");
        EXPECT_EQ(p.choose(1366, 768), "prio");
    }
    {
        Profiles p;
        p.add("big", "design_w=1600\ndesign_h=900\n");
        p.add("small", "design_w=1280\ndesign_h=720\n");
        EXPECT_EQ(p.choose(1366, 768), "small");
        p.add("abig", "design_w=1280\ndesign_h=720\n");
        EXPECT_EQ(p.choose(1366, 768), "abig");  // equal difference: the earlier name
    }
    {
        Profiles p;
        p.add("b", "skip_auto=1\n");
        p.add("a", "skip_auto=1\n");
        EXPECT_EQ(p.choose(1366, 768), "a");
    }
    {
        Profiles p;
        p.add("hid", "hidden=\n");
        p.add("mob", "platform=Mobile\n");
        p.add("vis", "hidden=0\n");
        const auto c = collectProfileCandidates(p.dir.path(), 1024, 768, p.headers);
        ASSERT_EQ(c.size(), 1u);
        EXPECT_EQ(c[0].name, "vis");
        EXPECT_TRUE(c[0].larger_than_screen);
    }
}

TEST(ProfileChoice, Labels) {
    setUiLanguage(1);
    KivaUiProfileCandidate c;
    c.name = "wide";
    c.header.design_w = 1920;
    c.header.design_h = 1080;
    c.header.screen_min_w = 1600;
    c.header.screen_min_h = 900;
    c.header.platform = "desktop";
    EXPECT_EQ(profileChoiceLabel(c), "wide \xE2\x80\x94 1920x1080 \xC2\xB7 from 1600x900 \xC2\xB7 PC");
    c.header.screen_max_w = 2560;
    EXPECT_EQ(screenRangeLabel(c.header), "1600x900...2560x0");
    c.header.display_name_ru = "Широкий";
    EXPECT_EQ(profileDisplayName(c), "Широкий");
    c.header.display_name_en = "Wide";
    EXPECT_EQ(profileDisplayName(c), "Wide");
    setUiLanguage(0);
}

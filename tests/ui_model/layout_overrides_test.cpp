// The layout override file beside each profile.
#include "platform/atomic_file.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/layout_overrides.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <functional>

namespace {

// The binary mode keeps "\r\n" and lone "\r" bytes as the cases spell them. The unnamed stream
// closes at the end of its statement, so the text is on disk before it is read. Each call
// overwrites the same o.cfg.
KivaUiLayoutOverrides readFrom(const tavri::test::TempDir& dir, const std::string& text) {
    const auto path = dir.path() / "o.cfg";
    std::ofstream(path, std::ios::binary) << text;
    return readLayoutOverrides(path);
}

}  // namespace

TEST(LayoutOverrides, Reading) {
    tavri::test::TempDir dir;
    struct Case {
        const char* text;
        std::function<bool(const KivaUiLayoutOverrides&)> check;
    };
    // A window section needs a design hash and at least one usable value to be kept: the first
    // case lacks the hash, and the second has only a size, which its zero width makes void.
    const Case cases[] = {
        {"# ui layout user overrides\n[main]\nx=10\n", [](auto& o) { return o.windows.empty(); }},
        {"[main]\ndesign_hash=h\nw=0\nh=300\n", [](auto& o) { return o.windows.empty(); }},
        {"[main]\ndesign_hash=h\nw=0\nh=300\nband_gap=4\n",
         [](auto& o) {
             // The zero width again voids the size, but the band gap is enough to keep the window.
             return o.windows.count("main") && !o.windows.at("main").has_size && o.windows.at("main").has_band_gap;
         }},
        {"[main]\ndesign_hash=h\nband=LEFT_OF_GAME\n", [](auto& o) { return o.windows.at("main").band == 14; }},
        {"[main]\ndesign_hash=h\nautoresize=\n", [](auto& o) { return o.windows.at("main").autoresize; }},
        {"[main]\ndesign_hash=h\nautoresize=0\n",
         [](auto& o) { return !o.windows.at("main").autoresize && o.windows.at("main").has_autoresize; }},
        {"[main]\ndesign_hash=h\ngame_pad=1,2,3\n", [](auto& o) { return o.windows.empty(); }},
        {"[main]\r\ndesign_hash=h\r\ngame_pad=1,2,3,4\r\n",
         [](auto& o) { return o.windows.at("main").has_game_pad && o.windows.at("main").game_pad.bottom == 4; }},
        {"[table:t]\nwidths=name=120,level=x,=40\n",
         [](auto& o) {
             // The list is split at commas into name=value pairs. "level=x" has no number and is
             // dropped, while "=40" is kept under an empty column name, so two widths remain.
             const auto& w = o.tables.at("t").widths;
             return w.size() == 2 && w.at("name") == 120 && w.at("") == 40;
         }},
        {"[table:]\nsource=x\n", [](auto& o) { return o.tables.empty(); }},
        // A view holding nothing the file keeps is no view, as it would be once written back.
        {"[table:inv]\nunknown=1\n", [](auto& o) { return o.tables.empty(); }},
        {"[table:s]\nsort=name\n", [](auto& o) { return o.tables.empty(); }},
        // A set sort without a column is the player's "unsorted".
        {"[table:s]\nsort_set=1\nsort_dir=desc\n",
         [](auto& o) { return o.tables.count("s") && o.tables.at("s").sort_set && o.tables.at("s").sort.empty(); }},
        {"[table:s]\nsort_set=1\nsort=lev\rel\nsort_dir=desc\n", [](auto& o) { return o.tables.empty(); }},
        {"[table:s]\nsort_set=1\nsort=level\nsort_dir=desc\n",
         [](auto& o) {
             // The direction "desc" is stored as 1. The sort counts here because sort_set is
             // given; a sort name alone leaves no view, as a case above shows.
             const auto& t = o.tables.at("s");
             return t.present && t.sort_set && t.sort == "level" && t.sort_dir == 1;
         }},
        {"[main]\ndesign_hash=a\nw=10\nh=10\n[main]\ndesign_hash=b\nband_gap=2\n",
         [](auto& o) { return o.windows.at("main").design_hash == "b" && !o.windows.at("main").has_size; }},
        {"[band:top]\nalign_h=end\nalign_v=space\n",
         [](auto& o) {
             // The section [band:top] lands at index 2, and each alignment carries its own flag
             // for having been set.
             return o.bands[2].has_align_h && o.bands[2].align_h == KivaUiBandAlign::end &&
                    o.bands[2].align_v == KivaUiBandAlign::space;
         }},
        {"key=outside\n[]\nx=1\n", [](auto& o) { return o.windows.empty() && o.tables.empty(); }},
    };
    // A check that calls at() on an entry the reader dropped throws, and the test then fails by
    // that exception, without the text streamed here.
    for (const auto& c : cases) EXPECT_TRUE(c.check(readFrom(dir, c.text))) << c.text;
    // A missing file reads as no overrides and is not an error.
    EXPECT_TRUE(readLayoutOverrides(dir.path() / "missing.cfg").windows.empty());
}

// Fills one override of each sort, writes it, and checks the text, the values read back and a
// second write. The two entries that hold nothing worth keeping must vanish on the way.
TEST(LayoutOverrides, WriteAndReadBack) {
    tavri::test::TempDir dir;
    KivaUiLayoutOverrides o;
    KivaUiWindowLayoutOverride w;
    w.x = 10;
    w.y = 20;
    w.w = 300;
    w.h = 200.5f;
    // Values count only with their flag: without has_size, w and h would not be taken as a set
    // size.
    w.has_size = true;
    // The reader drops a window section that has no design hash, so this must be set for "main" to
    // survive the round trip.
    w.design_hash = "0123456789abcdef";
    w.has_band = true;
    w.band = 11;
    w.has_game_pad_mode = true;
    w.game_pad_mode = KivaUiGamePadMode::both;
    o.windows["main"] = w;
    o.windows["nohash"] = KivaUiWindowLayoutOverride{};
    KivaUiTableViewState t;
    t.present = true;
    t.sort_set = true;
    t.sort = "level";
    t.sort_dir = 1;
    t.has_widths = true;
    t.widths["name"] = 120;
    t.match_by_column["name"] = KivaUiMatchMode::ends;
    o.tables["spells"] = t;
    // Being present is all this view has: no sort, widths or match modes.
    KivaUiTableViewState bare;
    bare.present = true;
    o.tables["inv"] = bare;
    o.bands[1].has_align_v = true;
    o.bands[1].align_v = KivaUiBandAlign::center;

    const auto path = layoutOverridesPath(dir.path(), "wide");
    // The test makes no ui_layout folder beforehand, so the write has to work from a bare
    // temporary directory.
    ASSERT_TRUE(writeLayoutOverrides(path, o));
    std::string text;
    ASSERT_TRUE(readFileToString(path, text));
    // Searching backwards from position 0 can match only at the very start, so this checks that
    // the file begins with the header line.
    EXPECT_EQ(text.rfind("# ui layout user overrides \xE2\x80\x94 not a profile\n", 0), 0u);
    // A view that keeps nothing gets no section: a bare one would read back as none.
    EXPECT_EQ(text.find("[table:inv]"), std::string::npos);
    EXPECT_EQ(text.find("[nohash]"), std::string::npos);
    const KivaUiLayoutOverrides back = readLayoutOverrides(path);
    ASSERT_EQ(back.windows.size(), 1u);
    // An exact comparison is fine here, because 200.5 has an exact binary form and loses nothing
    // as text.
    EXPECT_EQ(back.windows.at("main").h, 200.5f);
    EXPECT_EQ(back.windows.at("main").band, 11);
    EXPECT_EQ(back.windows.at("main").game_pad_mode, KivaUiGamePadMode::both);
    EXPECT_EQ(back.tables.at("spells").sort_dir, 1);
    EXPECT_EQ(back.tables.at("spells").match_by_column.at("name"), KivaUiMatchMode::ends);
    EXPECT_FALSE(back.tables.count("inv"));
    EXPECT_EQ(back.bands[1].align_v, KivaUiBandAlign::center);
    // What was written reads back and writes to the same bytes.
    const auto path2 = dir.path() / "ui_layout" / "again.cfg";
    ASSERT_TRUE(writeLayoutOverrides(path2, back));
    std::string text2;
    ASSERT_TRUE(readFileToString(path2, text2));
    EXPECT_EQ(text, text2);
}

// A file as a player or an older client left it: once the client has read
// and written it, what it wrote reads back and writes to the same bytes.
TEST(LayoutOverrides, WhatTheClientWritesReadsBackToItself) {
    tavri::test::TempDir dir;
    // The inputs mix unknown keys, a sort without sort_set, carriage returns inside names and
    // values, fractions with many digits, a very small height and an unknown alignment word. Each
    // is something the first read may drop or change.
    const char* files[] = {
        "[table:loot]\nunknown_key=1\n[table:kept]\nautofit=1\n",
        "[table:bag]\nsort=name\nsort_dir=desc\n",
        "[table:bag]\nsort_set=1\nsort=na\rme\nsort_dir=desc\nhidden=a\rb\n",
        "[table:bag]\nsort_set=1\nsort_dir=desc\nautofit=0\n",
        "[table:t]\nwidths=a\r=5,b=0.1234567\nmatch.c\rd=ends\n",
        "[main]\ndesign_hash=h\nw=0.1234567\nh=1e-30\nx=3\n[main2]\ndesign_hash=a\rb\nband_gap=1\n",
        "[band:left]\nalign_h=middle\n[band:top]\n",
    };
    for (const char* file : files) {
        const auto path = dir.path() / "o.cfg";
        // The input is read completely before the write starts, since the argument is evaluated
        // first; both use the same o.cfg.
        ASSERT_TRUE(writeLayoutOverrides(path, readFrom(dir, file)));
        std::string first, second;
        ASSERT_TRUE(readFileToString(path, first));
        ASSERT_TRUE(writeLayoutOverrides(path, readLayoutOverrides(path)));
        ASSERT_TRUE(readFileToString(path, second));
        // The two written texts are compared with each other and not with the input, because the
        // first pass is allowed to clean the input up. From then on nothing may change.
        EXPECT_EQ(first, second) << file;
    }
}

TEST(LayoutOverrides, PathsAndFailures) {
    tavri::test::TempDir dir;
    // An empty profile name falls back to "default".
    EXPECT_EQ(layoutOverridesPath(dir.path(), ""), dir.path() / "ui_layout" / "default.cfg");
    // A parent step, either kind of slash and a line break all make a name unusable. The result is
    // an empty path, which the write below refuses, so such a name can't lead outside the
    // ui_layout folder.
    for (const char* bad : {"..", "../evil", "a/b", "a\\b", "x\ny"})
        EXPECT_TRUE(layoutOverridesPath(dir.path(), bad).empty()) << bad;
    KivaUiLayoutOverrides o;
    EXPECT_FALSE(writeLayoutOverrides({}, o));
    // A directory already has the name of the target file, so the file can't be put in place and
    // the write must report false.
    std::filesystem::create_directories(dir.path() / "ui_layout" / "x.cfg");
    EXPECT_FALSE(writeLayoutOverrides(dir.path() / "ui_layout" / "x.cfg", o));
    // Here "file" is a regular file, so no folder can be made under it for y.cfg.
    std::ofstream(dir.path() / "file") << "x";
    EXPECT_FALSE(writeLayoutOverrides(dir.path() / "file" / "y.cfg", o));
}

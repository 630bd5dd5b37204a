// The spell catalog file and the known-spell reply.
#include "game/spells/spell_catalog.hpp"
#include "support/hostile_files.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Runs hand-written text through the catalog parser and the known-spell reply parser and compares
// what lands in the list. The catalog tests go from text to entries and on to the lookups that
// read them; the loading tests first put such text in a file under a temporary data root. Both
// parsers replace the contents of the list they are given, which some tests prove by filling it
// beforehand.
TEST(SpellCatalog, LinesReadIntoEntriesWithTheirFlags) {
    KivaSpellCatalog catalog;
    parseSpellCatalogText(
        "# comment|a|b|c|d\r\n"
        "7|ignis|t2|t3|15\r\n"
        "31|sana|||15\n"
        "31|fulgur|||15|0|0\n"
        " #1|x|y|z|4\n"
        "2|short|x|y\n"
        "\r\n"
        "9|nine|a|b|5|1|0|extra|more\n"
        "x|bad|a|b|1x",
        catalog);
    // Nine lines give six entries: the comment, the blank line and the line with four fields are
    // dropped. The indented "#1" line is no comment because the # must come first, so it stays
    // with an id that reads as 0.
    ASSERT_EQ(catalog.entries.size(), 6u);
    EXPECT_TRUE(catalog.loaded);
    struct Case {
        int id;
        const char* words;
        int icon;
        bool flag1, flag2;
    };
    // Without a seventh field flag2 depends on the id: 31 gets it, 7 does not. An explicit 0 wins
    // over that, as "fulgur" shows with the same id 31.
    const Case cases[] = {{7, "ignis", 15, false, false},   {31, "sana", 15, false, true},
                          {31, "fulgur", 15, false, false}, {0, "x", 4, false, false},
                          {9, "nine", 5, true, false},      {0, "bad", 1, false, false}};
    for (std::size_t i = 0; i < 6; ++i) {
        const KivaSpellCatalogEntry& e = catalog.entries[i];
        EXPECT_EQ(e.id, cases[i].id) << i;
        EXPECT_EQ(e.words, cases[i].words) << i;
        EXPECT_EQ(e.icon, cases[i].icon) << i;
        EXPECT_EQ(e.flag1, cases[i].flag1) << i;
        EXPECT_EQ(e.flag2, cases[i].flag2) << i;
    }
    EXPECT_EQ(catalog.entries[0].text2, "t2");
    EXPECT_EQ(findCatalogSpellById(catalog, 31)->words, "sana");  // the first of two
    EXPECT_EQ(findCatalogSpellByWords(catalog, "fulgur")->id, 31);
    EXPECT_EQ(findCatalogSpellByWords(catalog, "IGNIS"), nullptr);
    // The kind comes from the flags: flag2 gives 2, flag1 gives 1, neither gives 0, and words that
    // are not in the catalog give -1.
    EXPECT_EQ(catalogSpellTargetKind(catalog, "sana"), 2);
    EXPECT_EQ(catalogSpellTargetKind(catalog, "nine"), 1);
    EXPECT_EQ(catalogSpellTargetKind(catalog, "ignis"), 0);
    EXPECT_EQ(catalogSpellTargetKind(catalog, "unknown"), -1);
}

TEST(SpellCatalog, LoadsFromTheDataRootOrStaysEmpty) {
    tavri::test::TempDir root;
    KivaSpellCatalog catalog;
    // Old entries are put in first, so the check below proves that a failed load empties the list.
    catalog.entries.resize(3);
    EXPECT_FALSE(loadSpellsCatalog(root.path(), catalog));
    EXPECT_TRUE(catalog.entries.empty());
    const auto folder = root.path() / "tga" / "menuimg" / "interface";
    std::filesystem::create_directories(folder);
    // The unnamed stream closes at the end of this statement, so the text is on disk before the
    // load.
    std::ofstream(folder / "spells_catalog.cfg") << "3|vox|a|b|7\n";
    EXPECT_TRUE(loadSpellsCatalog(root.path(), catalog));
    ASSERT_EQ(catalog.entries.size(), 1u);
    EXPECT_TRUE(catalog.entries[0].flag2);  // id 3 without a seventh field
}

TEST(SpellCatalog, AHostileFileIsRefusedAndHugeCountsAndTextsStopAtTheirCaps) {
    using namespace tavri::test;
    TempDir root;
    const std::filesystem::path path = root.path() / "tga" / "menuimg" / "interface" / "spells_catalog.cfg";
    for (const HostileFile kind : {HostileFile::pipe, HostileFile::endlessDevice, HostileFile::oversized}) {
        SCOPED_TRACE(hostileFileName(kind));
        ASSERT_TRUE(makeHostileFile(path, kind, 1024 * 1024, "7|ignis|t2|t3|15\n"));
        KivaSpellCatalog catalog;
        EXPECT_FALSE(loadSpellsCatalog(root.path(), catalog));
        EXPECT_TRUE(catalog.entries.empty());
    }
    std::string text;
    for (int i = 0; i < 5000; ++i) text += std::to_string(i) + "|w|||1\n";
    // This line comes after 5000 others and so falls past the cap of 4096 entries; the long texts
    // get their own parse below.
    text += "9|" + std::string(600, 'w') + "|||1\n";
    KivaSpellCatalog catalog;
    parseSpellCatalogText(text, catalog);
    EXPECT_EQ(catalog.entries.size(), 4096u);
    parseSpellCatalogText("9|" + std::string(600, 'w') + "|" + std::string(600, 't') + "||1\n", catalog);
    ASSERT_EQ(catalog.entries.size(), 1u);
    EXPECT_EQ(catalog.entries[0].words.size(), 512u);
    EXPECT_EQ(catalog.entries[0].text2.size(), 512u);
}

TEST(SpellCatalog, TrimmedIntegers) {
    struct Case {
        const char* text;
        int value;
    };
    // Reading stops at the first character that is no digit, so "12abc" gives 12. A number outside
    // the int range gives 0 and is not held at the nearest limit.
    for (const Case c : {Case{" \t42\r\n", 42}, Case{"-7", -7}, Case{"+5", 5}, Case{"12abc", 12}, Case{"", 0},
                         Case{"abc", 0}, Case{"2147483647", 2147483647}, Case{"2147483648", 0}, Case{"-2147483649", 0}})
        EXPECT_EQ(parseTrimmedInt(c.text), c.value) << c.text;
}

TEST(KnownSpells, RepliesParseIntoLoadedLists) {
    struct Case {
        const char* reply;
        std::size_t count;
    };
    // A record needs six fields, and more are allowed. One with empty texts and only zeros is
    // dropped, while a single non-zero number, as in "::0:0:0:7", keeps it. The call returns true
    // even when no spell is found.
    for (const Case c : {Case{"", 0}, Case{"\r\n\r\n", 0}, Case{"d:w:1:2:3:4;;::0:0:0:0", 1}, Case{"::0:0:0:7", 1},
                         Case{"d:w:1:2:3", 0}, Case{"d:w:1:2:3:4:5:6;", 1}, Case{"a:b:1:2:3:4;c:d:5:6:7:8:9", 2}}) {
        KivaKnownSpellList list;
        list.spells.resize(4);
        EXPECT_TRUE(parseKnownSpells(c.reply, list)) << c.reply;
        EXPECT_TRUE(list.loaded) << c.reply;
        EXPECT_EQ(list.spells.size(), c.count) << c.reply;
    }
    KivaKnownSpellList list;
    // The description arrives with one byte per letter and must come out as the Cyrillic literal
    // below, without its leading space. The spaces around 12 are ignored, and so is the eighth
    // field.
    parseKnownSpells(" \xCE\xE3\xEE\xED\xFC:ignis: 12 :30:5:315:9:extra\r\n", list);
    ASSERT_EQ(list.spells.size(), 1u);
    const KivaKnownSpell& s = list.spells[0];
    EXPECT_EQ(s.description, "Огонь");
    EXPECT_EQ(s.words, "ignis");
    EXPECT_EQ(s.mana, 12);
    EXPECT_EQ(s.mana2, 30);
    EXPECT_EQ(s.uses, 5);
    EXPECT_EQ(s.item, 315);
    EXPECT_EQ(s.extra, 9);
}

/*
 * Checks the Windows-1251 and UTF-8 conversions against iconv for single bytes and against fixed
 * strings for cut or foreign characters, then the small files that remember the last account and
 * character. The file test runs in one folder with shared variables, so each step builds on what
 * the step before wrote or read. The last test joins both halves by looking up a UTF-8 name in a
 * list of Windows-1251 names.
 */
#include "platform/code_pages.hpp"
#include "net/last_account.hpp"
#include "platform/atomic_file.hpp"
#include "platform/cp1251.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <iconv.h>

#include <filesystem>
#include <string>

namespace {

// glibc's own CP1251 table, an independent reference.
std::string iconvConvert(const char* to, const char* from, const std::string& in, bool& ok) {
    iconv_t cd = iconv_open(to, from);
    // iconv_open reports failure as -1 cast to its handle type, not as null.
    ok = cd != reinterpret_cast<iconv_t>(-1);
    if (!ok) return {};
    // A UTF-8 character takes at most four bytes, so four per input byte cannot run out.
    std::string out(in.size() * 4 + 4, '\0');
    char* src = const_cast<char*>(in.data());
    std::size_t srcLeft = in.size();
    char* dst = out.data();
    std::size_t dstLeft = out.size();
    ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    // dstLeft counts the unused tail: one input byte gives a buffer of 8, and a two-byte character
    // leaves 6, so the size becomes 2.
    out.resize(out.size() - dstLeft);
    return out;
}

TEST(CodePages, EveryByteAgreesWithTheSystemTable) {
    for (int b = 0; b < 256; ++b) {
        const std::string byte(1, static_cast<char>(b));
        const std::string utf8 = cp1251ToUtf8(byte.data(), 1);
        // Checked before 0x98 is skipped, so that byte must survive the round trip too, though it
        // has no reference character.
        EXPECT_EQ(utf8ToCp1251(utf8.data(), utf8.size()), byte) << b;  // every byte round-trips
        EXPECT_TRUE(cp1251HoldsWhole(utf8)) << b;
        if (b == 0x98) continue;  // undefined in the code page
        bool ok = false;
        const std::string reference = iconvConvert("UTF-8", "CP1251", byte, ok);
        if (!ok) GTEST_SKIP() << "no CP1251 in iconv";
        EXPECT_EQ(utf8, reference) << b;
    }
}

TEST(CodePages, KnownCharacters) {
    EXPECT_EQ(cp1251ToUtf8("\xC0", 1), "\xD0\x90");
    EXPECT_EQ(utf8ToCp1251("\xD0\x90", 2), "\xC0");
    EXPECT_EQ(utf8ToCp1251("\xE2\x82\xAC", 3), "\x88");   // euro sign
    // One three-byte character becomes one "?", not three.
    EXPECT_EQ(utf8ToCp1251("a\xE4\xB8\xADz", 5), "a?z");  // not in the code page
    EXPECT_EQ(utf8ToCp1251("a\xD0z\xC3", 4), "a?z?");     // cut sequences do not swallow "z"
    // The length decides where the text ends, so a zero byte inside it is converted like the
    // others.
    EXPECT_EQ(utf8ToCp1251(std::string("a\0b", 3).data(), 3), std::string("a\0b", 3));
    EXPECT_EQ(cp1251ToUtf8Trimmed("  \xC0\xC1 \t\r\n", 8), "\xD0\x90\xD0\x91");
    EXPECT_EQ(cp1251ToUtf8("", 0), "");
    // Whole only when no character turns into "?" on the way.
    EXPECT_TRUE(cp1251HoldsWhole("?"));
    EXPECT_TRUE(cp1251HoldsWhole(""));
    EXPECT_FALSE(cp1251HoldsWhole("Chlo\xC3\xAB"));  // Latin e with diaeresis
    EXPECT_FALSE(cp1251HoldsWhole("a\xE4\xB8\xADz"));
    EXPECT_FALSE(cp1251HoldsWhole("a\xD0z"));
}

TEST(LastAccount, FilesRoundTripAndMatchOnlyTheirAccount) {
    tavri::test::TempDir dir;
    const auto& root = dir.path();
    std::string account = "kept";
    readLastAccount(root, account);  // missing file: unchanged
    EXPECT_EQ(account, "kept");
    saveLastAccount(root, "  Ivan  ");
    std::string text;
    ASSERT_TRUE(readFileToString(root / "last_account.txt", text));
    // Blanks around the name are dropped before writing, and no line end is added.
    EXPECT_EQ(text, "Ivan");
    readLastAccount(root, account);
    EXPECT_EQ(account, "Ivan");
    saveLastAccount(root, "   ");  // blank: the old file stays
    readLastAccount(root, account);
    EXPECT_EQ(account, "Ivan");
    ASSERT_TRUE(writeFileAtomic(root / "last_account.txt", " Hand \r\nsecond\r\n"));
    // Only the first line counts, and its blanks and carriage return are trimmed.
    readLastAccount(root, account);
    EXPECT_EQ(account, "Hand");

    saveLastCharacter(root, " Ivan ", "Hero@Knights");
    ASSERT_TRUE(readFileToString(root / "last_character.txt", text));
    // The account stands on the first line and the character on the second, with everything from
    // "@" on cut off.
    EXPECT_EQ(text, "Ivan\nHero\n");
    std::string name = "stale";
    readLastCharacter(root, "Ivan ", name);
    EXPECT_EQ(name, "Hero");
    // A different account empties the name, whereas readLastAccount leaves its argument unchanged
    // when the file is missing.
    readLastCharacter(root, "ivan", name);  // case counts
    EXPECT_EQ(name, "");
    ASSERT_TRUE(writeFileAtomic(root / "last_character.txt", "Ivan \r\nMage@Guild \r\n"));
    readLastCharacter(root, "Ivan", name);
    EXPECT_EQ(name, "Mage");
    ASSERT_TRUE(writeFileAtomic(root / "last_character.txt", "Ivan\n"));
    // The account matches but there is no second line, which also gives an empty name.
    readLastCharacter(root, "Ivan", name);
    EXPECT_EQ(name, "");

    // A failed write leaves nothing half-written and reports nothing.
    std::filesystem::create_directory(root / "sub");
    // A folder under the file's name makes the save fail.
    std::filesystem::create_directory(root / "sub" / "last_account.txt");
    saveLastAccount(root / "sub", "Ivan");
    EXPECT_TRUE(std::filesystem::is_directory(root / "sub" / "last_account.txt"));
}

TEST(LastAccount, FindCharacterIndex) {
    std::vector<KivaAccountCharacter> list = {{"Mage", "h", "", 1}, {"Hero@Knights", "h", "", 1}};
    EXPECT_EQ(findCharacterIndex(list, "hero"), 1);
    // The part from "@" on is ignored on both sides and ASCII case does not count, so this finds
    // "Hero@Knights" at index 1.
    EXPECT_EQ(findCharacterIndex(list, "HERO@Other"), 1);
    EXPECT_EQ(findCharacterIndex(list, "Rogue"), -1);
    EXPECT_EQ(findCharacterIndex(list, ""), -1);
    // The list keeps the account service's Windows-1251 bytes; the name
    // remembered is the client's UTF-8.
    list.push_back({"\xC5\xE6\xE8\xEA", "h", "", 1});
    EXPECT_EQ(findCharacterIndex(list, "Ежик"), 2);
}

}  // namespace

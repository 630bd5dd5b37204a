// The language editors' view of .lang files: parsing with raw lines, setting
// one key in place, the language catalogue and writing by code, all on real
// files in a temporary data root.
#include "base/localisation.hpp"
#include "platform/atomic_file.hpp"
#include "tools/ui_editor/languages/language_editor.hpp"

#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;
using tavri::test::TempDir;

namespace {

std::string readBytes(const fs::path& p) {
    std::string s;
    readFileToString(p, s);
    return s;
}

// Binary mode keeps "\n" from becoming "\r\n" on Windows, which the byte comparisons would notice.
// The stream is a temporary, so the file is closed before the function returns and can be read at
// once.
void writeBytes(const fs::path& p, const std::string& s) {
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << s;
}

// The name may hold a folder, as in "sub/es.lang"; writeBytes creates it.
fs::path langPath(const TempDir& dir, const std::string& file) { return languageFolder(dir.path()) / file; }

TEST(LangFiles, SettingAKeyRewritesOnlyItsLastLine) {
    TempDir dir;
    const fs::path p = dir.path() / "x.lang";
    writeBytes(p, "# comment\n\nfoo = bar \nfoo=baz\n");
    const KivaLangDocument doc = readLangFile(p);
    ASSERT_EQ(doc.lines.size(), 4u);
    EXPECT_EQ(doc.values.at("foo"), "baz");
    EXPECT_EQ(doc.lineOfKey.at("foo"), 3);
    ASSERT_TRUE(setLangKey(p, "foo", "new"));
    EXPECT_EQ(readBytes(p), "# comment\n\nfoo = bar \nfoo=new\n");
}

// The empty line goes in just when the file has text and does not already end with one. Old lines
// keep their "\r\n" while the added ones end in "\n".
TEST(LangFiles, NewKeysAreAppendedAfterOneEmptyLine) {
    struct Case {
        std::string before;
        std::string after;
    };
    const Case cases[] = {
        {"a=1\n", "a=1\n\nk=v\n"},
        {"a=1\n\n", "a=1\n\nk=v\n"},
        {"", "k=v\n"},
        {"a=1\r\n# note\r\n", "a=1\r\n# note\r\n\nk=v\n"},  // other lines keep their bytes
    };
    for (const Case& c : cases) {
        TempDir dir;
        const fs::path p = dir.path() / "x.lang";
        writeBytes(p, c.before);
        ASSERT_TRUE(setLangKey(p, "k", "v"));
        EXPECT_EQ(readBytes(p), c.after) << c.before;
    }
    TempDir dir;
    const fs::path p = dir.path() / "x.lang";
    writeBytes(p, "a=1\n");
    setLangKey(p, "b", "2");
    setLangKey(p, "c", "3");
    // Each append looks at the last line again. After b=2 that line is not empty, so c gets an
    // empty line of its own and the new keys do not form one block.
    EXPECT_EQ(readBytes(p), "a=1\n\nb=2\n\nc=3\n");
}

// A line splits at its first "=", so a=b=c gives the value b=c, and spaces around key and value
// are dropped. A "#" after leading spaces still makes a comment. Lines without a key stay in
// doc.lines, which is why it counts all seven.
TEST(LangFiles, LinesAreReadAsTheClientReadsThem) {
    TempDir dir;
    const fs::path p = dir.path() / "x.lang";
    writeBytes(p, " #x=1\nplain line\na=b=c\nempty=\n  spaced  =  value  \nesc=one\\ntwo\\\\three\n=nokey\n");
    const KivaLangDocument doc = readLangFile(p);
    EXPECT_EQ(doc.lines.size(), 7u);
    EXPECT_FALSE(doc.values.count("#x"));
    EXPECT_FALSE(doc.values.count("plain line"));
    EXPECT_EQ(doc.values.at("a"), "b=c");
    EXPECT_EQ(doc.values.at("empty"), "");
    EXPECT_EQ(doc.values.at("spaced"), "value");
    // The file holds a backslash followed by n, which becomes a line break, and a doubled
    // backslash, which becomes one.
    EXPECT_EQ(doc.values.at("esc"), "one\ntwo\\three");
    EXPECT_EQ(doc.values.at(""), "nokey");
}

// Writing escapes the breaks and the backslash so that the value stays on one line; a raw break
// would cut it short and turn the rest into a line of its own. Both readers, readLangFile and tr,
// must undo the same escapes.
TEST(LangFiles, LineBreaksAreWrittenEscapedAndReadBackByTr) {
    TempDir dir;
    const fs::path p = langPath(dir, "ru.lang");
    writeBytes(p, "greeting=old\ntail=1\n");
    ASSERT_TRUE(setLangKey(p, "greeting", "line one\nline\r two \\ end"));
    EXPECT_EQ(readBytes(p), "greeting=line one\\nline\\r two \\\\ end\ntail=1\n");
    EXPECT_EQ(readLangFile(p).values.at("greeting"), "line one\nline\r two \\ end");
    // The language and the loaded texts are global to the test program. The old language is put
    // back at the end, and loading from a folder that does not exist keeps this test's texts from
    // reaching others.
    const int language = getUiLanguage();
    setUiLanguage(0);
    reloadLanguages(dir.path());
    EXPECT_EQ(tr("greeting", "x"), "line one\nline\r two \\ end");
    setUiLanguage(language);
    reloadLanguages(dir.path() / "nowhere");
}

TEST(LangFiles, AFileThatCannotBeWrittenIsLeftAsItWas) {
    TempDir dir;
    const fs::path p = dir.path() / "x.lang";
    // Creating the parent folders of "inside" makes x.lang itself a folder, so writing a file
    // under that name has to fail. The check on the inner file shows that the failed attempt did
    // not clear the folder away.
    writeBytes(p / "inside", "a=1\n");  // the name is taken by a folder
    EXPECT_FALSE(setLangKey(p, "k", "v"));
    EXPECT_TRUE(fs::is_directory(p));
    EXPECT_EQ(readBytes(p / "inside"), "a=1\n");
}

// The code comes from the file's code= line, lower-cased, or else from the file name; the name
// from name= or else also from the file name, so russian.lang gives ru:russian. A code with a
// space or "=" drops the file instead of falling back. Subfolders, other endings and the
// upper-case .LANG are passed over, and the list is sorted by code.
TEST(LangCatalogue, ScanListsLangFilesByCode) {
    TempDir dir;
    writeBytes(langPath(dir, "russian.lang"), "code=RU\nx=1\n");
    writeBytes(langPath(dir, "en.lang"), "name=English\ncode=en\n");
    writeBytes(langPath(dir, "de.lang"), "a=1\n");
    writeBytes(langPath(dir, "FR.LANG"), "a=1\n");
    writeBytes(langPath(dir, "it.txt"), "a=1\n");
    writeBytes(langPath(dir, "sub/es.lang"), "a=1\n");
    writeBytes(langPath(dir, "bad.lang"), "code=e n\n");
    writeBytes(langPath(dir, "eq.lang"), "code=a=b\n");
    writeBytes(langPath(dir, "pt-br.lang"), "a=1\n");
    KivaUiLanguageEditor editor;
    setLanguageRoot(editor, dir.path());
    std::vector<std::string> seen;
    for (const KivaUiLanguageEntry& e : editor.catalogue) seen.push_back(e.code + ":" + e.name);
    EXPECT_EQ(seen, (std::vector<std::string>{"de:de", "en:English", "pt-br:pt-br", "ru:russian"}));

    KivaUiLanguageEditor none;
    setLanguageRoot(none, dir.path() / "nowhere");
    EXPECT_TRUE(none.catalogue.empty());
}

// Repeats are found after lower-casing, so the later "ru" goes because "RU" came first. The order
// of first appearance is kept.
TEST(LangCatalogue, SelectedCodesAreLowerCasedWithoutEmptiesOrRepeats) {
    KivaUiLanguageEditor editor;
    setSelectedLanguageCodes(editor, {"RU", "", "en", "ru", "De"});
    EXPECT_EQ(editor.selectedCodes, (std::vector<std::string>{"ru", "en", "de"}));
}

// Two files may share a code. Reading gives the value of the first, a.lang, while writing changes
// the key in both, so the answer does not depend on which file is read. The code is matched
// without regard to case, and an unknown code or empty key reads as empty.
TEST(LangCatalogue, WritingByCodeReachesEveryFileOfTheCode) {
    TempDir dir;
    writeBytes(langPath(dir, "a.lang"), "code=ru\nk=first\n");
    writeBytes(langPath(dir, "b.lang"), "code=ru\nk=second\nz=1\n");
    writeBytes(langPath(dir, "en.lang"), "k=english\n");
    KivaUiLanguageEditor editor;
    setLanguageRoot(editor, dir.path());
    EXPECT_EQ(langValueForCode(editor, "k", "RU"), "first");
    EXPECT_EQ(langValueForCode(editor, "k", "xx"), "");
    EXPECT_EQ(langValueForCode(editor, "", "ru"), "");
    ASSERT_TRUE(writeLangKeyForCode(editor, "k", "ru", "new"));
    ASSERT_TRUE(writeLangKeyForCode(editor, "fresh", "ru", "v"));
    EXPECT_EQ(readBytes(langPath(dir, "a.lang")), "code=ru\nk=new\n\nfresh=v\n");
    EXPECT_EQ(readBytes(langPath(dir, "b.lang")), "code=ru\nk=new\nz=1\n\nfresh=v\n");
    EXPECT_EQ(readBytes(langPath(dir, "en.lang")), "k=english\n");
    EXPECT_EQ(langValueForCode(editor, "k", "ru"), "first");  // the cache holds until emptied
    // Needed after writing: it empties the cache, so the next lookup reads the files again.
    // Without it langValueForCode goes on giving the old value, as the line before shows.
    applySystemLanguages(editor);
    EXPECT_EQ(langValueForCode(editor, "k", "ru"), "new");
    reloadLanguages(dir.path() / "nowhere");
}

}  // namespace

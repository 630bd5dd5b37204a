#include "base/localisation.hpp"
#include "platform/atomic_file.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <thread>

namespace fs = std::filesystem;

namespace {

class LocalisationTest : public ::testing::Test {
protected:
    void SetUp() override {
        fs::create_directories(languageFolder(dir.path()));
        setUiLanguage(0);
    }
    void TearDown() override { setUiLanguage(0); }
    void write(const char* name, const std::string& text) {
        ASSERT_TRUE(writeFileAtomic(languageFolder(dir.path()) / name, text));
    }
    tavri::test::TempDir dir;
};

TEST_F(LocalisationTest, LookupFallsBackToTheOtherLanguageThenToTheDefault) {
    write("ru.lang", "name=Русский\ncode=ru\ntitle.play=Играть\nonly.ru=Только\n");
    write("en.lang", "name=English\ncode=en\ntitle.play=Play\nonly.ru=\n");
    reloadLanguages(dir.path());
    EXPECT_EQ(tr("title.play", "x"), "Играть");
    setUiLanguage(1);
    EXPECT_EQ(tr("title.play", "x"), "Play");
    EXPECT_EQ(tr("only.ru", "x"), "Только") << "an empty English value counts as absent";
    EXPECT_EQ(tr("code", "meta"), "meta") << "metadata lines are not entered";
    EXPECT_EQ(tr("name", "meta"), "meta");
    EXPECT_EQ(trOrEmpty("missing"), "");

    // Two fallbacks kept by reference both show the later default.
    const std::string& a = tr("missing.a", "first");
    const std::string& b = tr("missing.b", "second");
    EXPECT_EQ(a, "second");
    EXPECT_EQ(b, "second");
}

TEST_F(LocalisationTest, FileSyntaxTrimsAndUnescapesLineBreaksOnly) {
    write("en.lang",
          "\xEF\xBB\xBF"
          "first.key=BOM does not hide me\r\n"
          "  spaced.key   =   spaced value  \r\n"
          "# comment=no\n"
          "junk line without equals\n"
          "escaped=a\\nb # kept\n"
          "other.escapes=c:\\\\dir\\t %%\\r\n"
          "dup=one\n"
          "dup=two\n"
          "percent=%s and %d\n");
    reloadLanguages(dir.path());
    setUiLanguage(1);
    EXPECT_EQ(tr("first.key", "x"), "BOM does not hide me");
    EXPECT_EQ(tr("spaced.key", "x"), "spaced value");
    EXPECT_EQ(tr("# comment", "x"), "x");
    EXPECT_EQ(tr("escaped", "x"), "a\nb # kept");
    EXPECT_EQ(tr("other.escapes", "x"), "c:\\dir\\t %%\r");
    EXPECT_EQ(tr("dup", "x"), "two");
}

TEST_F(LocalisationTest, MissingFilesGiveDefaults) {
    reloadLanguages(dir.path() / "nowhere");
    EXPECT_EQ(tr("title.play", "Play"), "Play");
}

TEST_F(LocalisationTest, FallbackTextIsPerThread) {
    reloadLanguages(dir.path());
    const std::string& mine = tr("missing", "main thread");
    std::thread([] { (void)tr("missing", "worker thread"); }).join();
    EXPECT_EQ(mine, "main thread");
}

TEST_F(LocalisationTest, LocalizedTextPicking) {
    KivaLocalizedText t;
    t.en = "Bag";
    EXPECT_EQ(localizedTextFor(t, 0), "Bag");
    t.ru = "Сумка";
    EXPECT_EQ(localizedTextFor(t, 0), "Сумка");
    EXPECT_EQ(localizedTextFor(t, 1), "Bag");
    setLocalizedTextForCode(t, "DE", "Tasche");
    EXPECT_EQ(localizedTextForCode(t, "de"), "Tasche");
    EXPECT_EQ(localizedTextForCode(t, "De"), "Tasche");
    EXPECT_EQ(localizedTextForCode(t, "fr"), "");
    setLocalizedTextForCode(t, "de", "Beutel");
    EXPECT_EQ(t.extra.size(), 1u);
    EXPECT_EQ(exactLocalizedText(t, 1), "Bag");
    KivaLocalizedText onlyExtra;
    onlyExtra.extra.push_back({"de", "x"});
    EXPECT_EQ(localizedTextFor(onlyExtra, 1), "");
    clearLocalizedText(t);
    EXPECT_TRUE(t.ru.empty() && t.en.empty() && t.extra.empty());

    EXPECT_EQ(pickLanguageText("ру", ""), "ру");
    setUiLanguage(1);
    EXPECT_EQ(pickLanguageText("ру", ""), "ру");
    EXPECT_EQ(pickLanguageText("ру", "en"), "en");
    int lang = 5;
    EXPECT_FALSE(languageFromSetting(2, lang));
    EXPECT_EQ(lang, 5);
    EXPECT_TRUE(languageFromSetting(1, lang));
    EXPECT_EQ(lang, 1);
    EXPECT_STREQ(languageCode(1), "en");
    EXPECT_STREQ(languageCode(7), "ru");
}

TEST_F(LocalisationTest, TranslatedTextsAreNeverFormatStrings) {
    EXPECT_EQ(formatTranslated("Got %d gold from %s", "x", {"5", "Bob"}), "Got 5 gold from Bob");
    // Wrong or foreign placeholders: the default text is used.
    EXPECT_EQ(formatTranslated("Got %d %d %n", "Got %d gold", {"5"}), "Got 5 gold");
    EXPECT_EQ(formatTranslated("Got", "Got %d gold", {"5"}), "Got 5 gold");
    EXPECT_EQ(formatTranslated("100%% of %s", "x", {"it"}), "100% of it");
    // Fixed decimals print a number given as text; text that is no number stays.
    EXPECT_EQ(formatTranslated("%d cells (%.0f px), %.2fs", "x", {"4", "80.6", "0.420"}), "4 cells (81 px), 0.42s");
    EXPECT_EQ(formatTranslated("%.1f", "x", {"abc"}), "abc");
    EXPECT_EQ(formatTranslated("%.f %s", "fallback %s", {"1"}), "fallback 1");
}

}  // namespace

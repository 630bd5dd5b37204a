/*
 * Checks text lookup by key, the parsing of language files, the choice among localized texts and
 * the filling of placeholders in translated text. The file tests write .lang files into a
 * temporary language folder, call reloadLanguages and then look keys up with tr, which returns the
 * caller's default when no language has the key. The interface language is global state: 0 is
 * Russian and 1 is English, and it can be switched after loading without another reload. The
 * remaining tests work on values passed in directly and need no files.
 */
#include "base/localisation.hpp"
#include "platform/atomic_file.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

class LocalisationTest : public ::testing::Test {
protected:
    // The folder must exist before write() puts a file in it. The language is reset on both sides
    // of a test because it outlives the fixture.
    void SetUp() override {
        fs::create_directories(languageFolder(dir.path()));
        setUiLanguage(0);
    }
    void TearDown() override { setUiLanguage(0); }
    // A failed assertion here ends this helper alone; the test that called it carries on.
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
}

TEST_F(LocalisationTest, UntranslatedTextsStayValidBesideLaterLookups) {
    write("ru.lang", "title.play=Играть\n");
    reloadLanguages(dir.path());
    // Both operands are evaluated before they are joined.
    EXPECT_EQ(tr("missing.a", "Первый") + " / " + tr("missing.b", "второй"), "Первый / второй");
    EXPECT_EQ(tr("missing.a", "Первый") + tr("title.play", "x") + tr("missing.c", "!"), "ПервыйИграть!");
    const std::string& kept = tr("missing.a", "first");
    // The key stays the same while the text changes, so a hundred different defaults are stored.
    // The reference taken above must survive that growth.
    for (int i = 0; i < 100; ++i) (void)tr("missing.n", "other " + std::to_string(i));
    EXPECT_EQ(kept, "first");
    // Compares addresses, not characters: the same default must come back from the same storage.
    EXPECT_EQ(tr("missing.a", "first").data(), kept.data()) << "one default text is kept once";
    EXPECT_EQ(tr("missing.empty"), "");
}

TEST_F(LocalisationTest, FileSyntaxTrimsAndUnescapesLineBreaksOnly) {
    // The first line carries a byte order mark and a carriage return, neither of which may end up
    // in the key or the value.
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
    // A doubled backslash becomes one, while backslash-t and the percent signs stay as written.
    // The escaped carriage return survives at the end of the value although a raw one is trimmed,
    // so trimming comes before unescaping.
    EXPECT_EQ(tr("other.escapes", "x"), "c:\\dir\\t %%\r");
    // For a repeated key the later line wins.
    EXPECT_EQ(tr("dup", "x"), "two");
}

TEST_F(LocalisationTest, MissingFilesGiveDefaults) {
    reloadLanguages(dir.path() / "nowhere");
    EXPECT_EQ(tr("title.play", "Play"), "Play");
}

TEST_F(LocalisationTest, AnUntranslatedTextOutlivesOtherThreadsLookups) {
    reloadLanguages(dir.path());
    const std::string& mine = tr("missing", "main thread");
    std::vector<std::thread> workers;
    // Texts run from t * 1000 to t * 1000 + 199, so no two threads share one and the four add 800
    // different defaults under one key.
    for (int t = 0; t < 4; ++t)
        workers.emplace_back([t] {
            for (int i = 0; i < 200; ++i) {
                const std::string text = "worker " + std::to_string(t * 1000 + i);
                EXPECT_EQ(tr("missing", text), text);
            }
        });
    for (std::thread& worker : workers) worker.join();
    EXPECT_EQ(mine, "main thread");
}

TEST_F(LocalisationTest, LocalizedTextPicking) {
    KivaLocalizedText t;
    t.en = "Bag";
    // With no Russian text yet, language 0 falls back to the English one.
    EXPECT_EQ(localizedTextFor(t, 0), "Bag");
    t.ru = "Сумка";
    EXPECT_EQ(localizedTextFor(t, 0), "Сумка");
    EXPECT_EQ(localizedTextFor(t, 1), "Bag");
    setLocalizedTextForCode(t, "DE", "Tasche");
    EXPECT_EQ(localizedTextForCode(t, "de"), "Tasche");
    EXPECT_EQ(localizedTextForCode(t, "De"), "Tasche");
    EXPECT_EQ(localizedTextForCode(t, "fr"), "");
    // Codes match regardless of case, so this replaces the entry made for "DE" and the list keeps
    // its single element.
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
    // 5 is a marker: a rejected setting must leave the output as it was.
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
    // A translation that loses a placeholder is refused too, otherwise the amount would silently
    // vanish from the message.
    EXPECT_EQ(formatTranslated("Got", "Got %d gold", {"5"}), "Got 5 gold");
    EXPECT_EQ(formatTranslated("100%% of %s", "x", {"it"}), "100% of it");
    // Fixed decimals print a number given as text; text that is no number stays.
    EXPECT_EQ(formatTranslated("%d cells (%.0f px), %.2fs", "x", {"4", "80.6", "0.420"}), "4 cells (81 px), 0.42s");
    EXPECT_EQ(formatTranslated("%.1f", "x", {"abc"}), "abc");
    // A precision without a digit is not accepted, so the fallback text is filled instead.
    EXPECT_EQ(formatTranslated("%.f %s", "fallback %s", {"1"}), "fallback 1");
}

}  // namespace

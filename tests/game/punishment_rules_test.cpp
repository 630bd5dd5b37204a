// The punishment rules: the blocks of admin_punishment_rules.cfg read from a
// data root, the duration steps of a chosen rule, and the form's totals,
// ranges and labels after each change of the choice.
#include "base/localisation.hpp"
#include "game/admin/admin_context.hpp"
#include "game/admin/admin_requests.hpp"
#include "game/admin/punishment_rules.hpp"
#include "support/temp_dir.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

using tavri::test::TempDir;

namespace {

// This is 2147483647, the value that clamped numbers and saturated sums are expected to stop at.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

// Binary mode keeps the line endings exactly as the case wrote them, which the carriage return
// case needs. The stream is a temporary, so the file is flushed and closed before the load reads
// it. Each call uses a new context, because a context that already holds its table does not read
// it again.
std::vector<KivaPunishmentRule> loadFrom(const std::string& contents) {
    TempDir root;
    std::ofstream(root.path() / "admin_punishment_rules.cfg", std::ios::binary) << contents;
    KivaAdminContext admin;
    loadPunishmentRules(admin, root.path());
    return admin.punishmentRules;
}

// The fields a case looks at, in one comparable record.
struct RuleView {
    std::string id;
    // The order of these members matters: `viewOf` and `plain` fill the record by position, and
    // two swapped numbers would still compile.
    std::int32_t applies, silenceMinHours, silenceMaxHours, silenceDefaultHours, banMinDays, banMaxDays, banDefaultDays;
    bool allowTotalOverride, freeForm;
    std::string titleRu, titleEn, bodyRu, bodyEn;
    // The defaulted comparison covers every member, so a field added here is compared without
    // further code, but `viewOf`, `plain` and `PrintTo` must be extended by hand.
    bool operator==(const RuleView&) const = default;
};

// The values are matched to the members of `RuleView` by position, so both lists must keep the
// same order.
RuleView viewOf(const KivaPunishmentRule& r) {
    return {r.id,
            r.applies,
            r.silenceMinHours,
            r.silenceMaxHours,
            r.silenceDefaultHours,
            r.banMinDays,
            r.banMaxDays,
            r.banDefaultDays,
            r.allowTotalOverride,
            r.freeForm,
            r.titleRu,
            r.titleEn,
            r.bodyRu,
            r.bodyEn};
}

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the namespace
// of `RuleView`. Without it a failed comparison would print raw bytes instead of the fields.
void PrintTo(const RuleView& v, std::ostream* os) {
    *os << "{" << v.id << " applies " << v.applies << " silence " << v.silenceMinHours << ".." << v.silenceMaxHours
        << "/" << v.silenceDefaultHours << " ban " << v.banMinDays << ".." << v.banMaxDays << "/" << v.banDefaultDays
        << " override " << v.allowTotalOverride << " free " << v.freeForm << " [" << v.titleRu << "|" << v.titleEn
        << "|" << v.bodyRu << "|" << v.bodyEn << "]}";
}

// This is the rule expected from a block that holds only an id: it applies to both punishments
// (2), and all limits, flags and texts are empty. The cases then change just what their file sets.
RuleView plain(const std::string& id) { return {id, 2, 0, 0, 0, 0, 0, 0, false, false, "", "", "", ""}; }

// A block ends at an empty line or at the end of the file and gives a rule only if it has an id.
// The expected rules are compared in file order, so a lost, extra or reordered block fails the
// case.
TEST(PunishmentRulesFile, TheBlocksOfTheFile) {
    struct Case {
        const char* name;
        std::string contents;
        std::vector<RuleView> rules;
    };
    // The first block has no id, so it is not committed and its values stay pending. The block
    // with id 7 then takes the 30 days and the title as its own.
    RuleView carried = plain("7");
    carried.banMaxDays = 30;
    carried.titleEn = "Carried";
    // The words silence, ban and both are stored as 1, 0 and 2. "Silence" with a capital gives 1
    // too, and the blanks around the equals sign do not count.
    RuleView silence = plain("s");
    silence.applies = 1;
    RuleView ban = plain("b");
    ban.applies = 0;
    // The file sets only `free_form`, yet both flags are expected: a free-form rule may override
    // the total without a key of its own.
    RuleView free = plain("f");
    free.freeForm = true;
    free.allowTotalOverride = true;
    RuleView notFree = plain("n");
    // Lines without a key are added to the open text with a line feed before each. The comment
    // line between them is dropped and does not close the text.
    RuleView threeLines = plain("3");
    threeLines.bodyRu = "первая\nвторая\nтретья";
    // Only two escapes are converted: a backslash with n becomes a line feed, and a double
    // backslash becomes one. The pairs with r and x stay as two characters, and so does the lone
    // backslash at the end.
    RuleView escapes = plain("e");
    escapes.titleRu = "До\nпосле";
    escapes.titleEn = "one \\ two \\r \\x end\\";
    // Blanks before the digits are skipped and reading stops at the first other character, so
    // "12abc" gives 12 and "abc" gives 0. Values beyond 32 bits are held at the nearest limit
    // instead of wrapping round.
    RuleView numbers = plain("9");
    numbers.silenceMinHours = 12;
    numbers.silenceMaxHours = 0;
    numbers.silenceDefaultHours = kMax;
    numbers.banMinDays = -5;
    numbers.banMaxDays = std::numeric_limits<std::int32_t>::min();
    numbers.banDefaultDays = 4;
    RuleView crlf = plain("c");
    crlf.titleEn = "Spam";
    crlf.bodyEn = "Line";
    // The `applies` line closes the body, so "ignored" is not added to it. The stray line after
    // the empty line belongs to a block without an id and gives no rule.
    RuleView closed = plain("k");
    closed.bodyRu = "тело";
    RuleView first = plain("1");
    first.banMaxDays = 3;
    // The 3 days of rule 1 do not show up here: committing a rule resets the pending values,
    // unlike a block without an id. The repeated empty lines add no rules either.
    RuleView second = plain("2");
    const std::vector<Case> cases = {
        {"a block without id carries its keys into the next", "ban_max_days=30\ntitle_en=Carried\n\nid=7\n", {carried}},
        {"key and value of applies lower-cased",
         "ID=s\nAPPLIES = Silence\n\nid=b\napplies=ban\n\nid=x\napplies=both\n",
         {silence, ban, plain("x")}},
        {"free_form 1 also allows the total override; yes is false",
         "id=f\nfree_form=1\n\nid=n\nfree_form=yes\n",
         {free, notFree}},
        {"continuation lines around a comment", "id=3\nbody_ru=первая\nвторая\n# not text\nтретья\n", {threeLines}},
        {"escapes in text values", "id=e\ntitle_ru=До\\nпосле\ntitle_en=one \\\\ two \\r \\x end\\\n", {escapes}},
        {"numbers read as atoi reads them, held in 32 bits",
         "id=9\nsilence_min_hours=  12abc\nsilence_max_hours=abc\nsilence_default_hours=99999999999\n"
         "ban_min_days=-5\nban_max_days=-99999999999\nban_default_days=+4\n",
         {numbers}},
        {"carriage returns, blanks and tabs trimmed", " \tid = c \t\r\ntitle_en=\tSpam\r\nbody_en=Line\r\n", {crlf}},
        {"an empty line closes the text key; a key line closes it too",
         "id=k\nbody_ru=тело\napplies=2\nignored\n\nstray line\n",
         {closed}},
        {"unknown keys and lines without = ignored",
         "id=1\nsomething=else\nban_max_days=3\n\n\n\nid=2\n",
         {first, second}},
        {"an empty or id-less file gives no rules", "\n\n# only comments\ntitle_en=x\n", {}},
        {"no final line feed still commits", "id=1\nban_max_days=3", {first}},
    };
    for (const Case& c : cases) {
        std::vector<RuleView> got;
        for (const KivaPunishmentRule& r : loadFrom(c.contents)) got.push_back(viewOf(r));
        EXPECT_EQ(got, c.rules) << c.name;
    }
}

// After a missing file the table is empty and the total has no limits, so its text is "any". The
// second half rewrites the file between two loads into the same context; the single rule left
// shows that the second load did not replace the table.
TEST(PunishmentRulesFile, AMissingFileGivesNoRulesAndTheTableIsReadOnce) {
    TempDir root;
    KivaAdminContext admin;
    loadPunishmentRules(admin, root.path());
    EXPECT_TRUE(admin.punishmentRules.empty());
    EXPECT_EQ(silenceTotalRangeText(admin), tr("game.admin.silence.range_any", "any"));

    KivaAdminContext loaded;
    std::ofstream(root.path() / "admin_punishment_rules.cfg") << "id=1\n";
    loadPunishmentRules(loaded, root.path());
    std::ofstream(root.path() / "admin_punishment_rules.cfg") << "id=1\n\nid=2\n";
    loadPunishmentRules(loaded, root.path());
    ASSERT_EQ(loaded.punishmentRules.size(), 1u);
    EXPECT_EQ(loaded.punishmentRules[0].id, "1");
}

// The silence limits come before the ban limits. The default lengths stay at 0, so a rule chosen
// through `togglePunishmentRule` takes its maximum.
KivaPunishmentRule limits(const std::string& id, std::int32_t silenceMin, std::int32_t silenceMax, std::int32_t banMin,
                          std::int32_t banMax, bool freeForm = false) {
    KivaPunishmentRule r;
    r.id = id;
    r.silenceMinHours = silenceMin;
    r.silenceMaxHours = silenceMax;
    r.banMinDays = banMin;
    r.banMaxDays = banMax;
    r.freeForm = freeForm;
    return r;
}

// The step is a tenth of the range in whole numbers, at least 1: from 1 to 24 it is 23 / 10 = 2,
// so 23 + 2 = 25 passes the top and wraps to 1. A ban range with minimum 0 wraps to its maximum
// instead: 28 + 3 = 31 gives 30. The two cases at the int limits need a wider type, since the
// range and the sum would not fit in 32 bits.
TEST(PunishmentDuration, StepsThroughTheRuleRangeAndWraps) {
    struct Case {
        const char* name;
        KivaPunishmentRule rule;
        bool ban;
        std::int32_t start;
        std::vector<std::int32_t> steps;
    };
    const std::vector<Case> cases = {
        {"silence 1 to 24 by 2, back to 1",
         limits("r", 1, 24, 0, 0),
         false,
         1,
         {3, 5, 7, 9, 11, 13, 15, 17, 19, 21, 23, 1}},
        {"ban 0 to 30: past the top wraps to the maximum", limits("r", 0, 0, 0, 30), true, 28, {30, 30}},
        {"silence minimum 0 counts as 1", limits("r", 0, 24, 0, 0), false, 23, {1, 3}},
        {"a value of 0 or less becomes the wrap", limits("r", 5, 50, 0, 0), false, 0, {5, 9}},
        {"only a minimum: the minimum is also the top", limits("r", 0, 0, 5, 0), true, 3, {5, 5}},
        {"no limits: nothing changes", limits("r", 0, 0, 0, 0), true, 4, {4}},
        {"free-form without a maximum is left alone", limits("r", 0, 0, 2, 0, true), true, 4, {4}},
        {"free-form with a maximum steps", limits("r", 0, 0, 1, 10, true), true, 1, {2}},
        {"the int limits never overflow", limits("r", 0, 0, 0, kMax), true, kMax - 1, {kMax}},
        {"a huge range from a negative minimum",
         limits("r", 0, 0, std::numeric_limits<std::int32_t>::min(), kMax),
         true,
         kMax,
         {kMax}},
    };
    for (const Case& c : cases) {
        KivaAdminContext admin;
        admin.punishmentRules = {c.rule};
        // Only the side under test gets the start value, and the other stays 0. The fields are the
        // id, the silence hours and the ban days.
        admin.selectedRules = {{"r", c.ban ? 0 : c.start, c.ban ? c.start : 0}};
        std::vector<std::int32_t> got;
        // Each step goes on from the result of the one before, so one wrong value shifts the rest
        // of the list.
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            stepPunishmentDuration(admin, "r", c.ban);
            got.push_back(c.ban ? admin.selectedRules[0].banDays : admin.selectedRules[0].silenceHours);
        }
        EXPECT_EQ(got, c.steps) << c.name;
    }
    // An id without an entry or without a rule does nothing.
    KivaAdminContext admin;
    // "gone" has an entry but no rule, and "r" has a rule but no entry. Neither call may change
    // the one entry, which keeps its 5 hours.
    admin.punishmentRules = {limits("r", 1, 24, 0, 0)};
    admin.selectedRules = {{"gone", 5, 5}};
    stepPunishmentDuration(admin, "gone", false);
    stepPunishmentDuration(admin, "r", false);
    EXPECT_EQ(admin.selectedRules[0].silenceHours, 5);
}

// Ranges add up end by end: 1 to 24 and 2 to 48 give 3 to 72. A length is fixed when both ends of
// the total are the same, which also holds when two sums stop at the 32-bit maximum. One free-form
// rule without limits makes the whole total "any", whatever the other rules allow.
TEST(PunishmentForm, TotalsRangesAndLabelsFollowTheChoice) {
    // The expected words go through the same lookup as the code under test, so the cases do not
    // depend on the interface language.
    const std::string any = tr("game.admin.silence.range_any", "any");
    const std::string hours = tr("game.admin.hours_abbr", "h");
    const std::string days = tr("game.admin.days_abbr", "d");
    struct Case {
        const char* name;
        std::vector<KivaPunishmentRule> rules;
        std::vector<std::string> chosen;
        std::string silenceText, banText;
        bool silenceFixed, banFixed;
        std::string rulesText;
    };
    const std::vector<Case> cases = {
        {"nothing chosen",
         {limits("a", 1, 24, 0, 0)},
         {},
         any,
         tr("game.admin.ban.range_any", "any"),
         false,
         false,
         ""},
        {"two silence ranges add up",
         {limits("a", 1, 24, 0, 0), limits("b", 2, 48, 0, 0)},
         {"a", "b"},
         "3\u201372 " + hours,
         tr("game.admin.ban.range_any", "any"),
         false,
         false,
         "a+b"},
        {"one fixed length", {limits("a", 12, 12, 7, 7)}, {"a"}, "12 " + hours, "7 " + days, true, true, "a"},
        {"a free-form rule without limits opens the total",
         {limits("a", 1, 24, 0, 0), limits("f", 0, 0, 0, 0, true)},
         {"a", "f"},
         any,
         tr("game.admin.ban.range_any", "any"),
         false,
         false,
         "a+f"},
        {"sums saturate",
         {limits("a", kMax, kMax, 0, 0), limits("b", kMax, kMax, 0, 0)},
         {"a", "b"},
         std::to_string(kMax) + " " + hours,
         tr("game.admin.ban.range_any", "any"),
         true,
         false,
         "a+b"},
    };
    for (const Case& c : cases) {
        KivaAdminContext admin;
        admin.punishmentRules = c.rules;
        // The rules are chosen through the toggle, not written into the list, because the toggle
        // also refreshes the form values and the rules text checked below.
        for (const std::string& id : c.chosen) togglePunishmentRule(admin, id);
        EXPECT_EQ(silenceTotalRangeText(admin), c.silenceText) << c.name;
        EXPECT_EQ(banTotalRangeText(admin), c.banText) << c.name;
        EXPECT_EQ(isSilenceDurationFixed(admin), c.silenceFixed) << c.name;
        EXPECT_EQ(isBanDurationFixed(admin), c.banFixed) << c.name;
        EXPECT_EQ(admin.values.silenceFixed, c.silenceFixed) << c.name;
        EXPECT_EQ(admin.values.anyRuleSelected, !c.chosen.empty()) << c.name;
        EXPECT_EQ(admin.rulesText, c.rulesText) << c.name;
    }
}

// The steps share one context and depend on their order: the entries are month, chat and free-form
// at indexes 0, 1 and 2 until chat is let go.
TEST(PunishmentForm, ChoosingSteppingSummingAndClearing) {
    KivaAdminContext admin;
    KivaPunishmentRule month = limits("m", 0, 0, 0, 30);
    KivaPunishmentRule chat = limits("c", 2, 10, 0, 0);
    chat.silenceDefaultHours = 4;
    KivaPunishmentRule gm = limits("g", 0, 0, 0, 0, true);
    admin.punishmentRules = {month, chat, gm};

    // Defaults of 0 take the maximum; the form follows the sum.
    togglePunishmentRule(admin, "m");
    EXPECT_EQ(admin.selectedRules[0].banDays, 30);
    // The form holds the sum of the chosen entries, here the single 30.
    EXPECT_EQ(admin.values.banDays, 30);
    EXPECT_TRUE(admin.values.banFixed == isBanDurationFixed(admin));
    togglePunishmentRule(admin, "c");
    EXPECT_EQ(admin.values.silenceHours, 4);
    EXPECT_EQ(punishmentDurationLabel(admin, admin.selectedRules[1], false), "4h");

    // A step of (10 - 2) / 10 counts as 1; the form takes the new sum.
    admin.values.silenceHours = 50;
    // The whole-number division 8 / 10 gives 0, so the minimum step of 1 moves 4 to 5. The 50
    // typed into the form is replaced by the new sum.
    stepPunishmentDuration(admin, "c", false);
    EXPECT_EQ(admin.selectedRules[1].silenceHours, 5);
    EXPECT_EQ(admin.values.silenceHours, 5);

    // A free-form entry counts for no sum and says "GM".
    togglePunishmentRule(admin, "g");
    admin.values.banDays = 1;
    // The form's value is first set to 1 so that the refresh has something to correct. The sum is
    // 30 from the month rule, and the free-form entry adds nothing.
    refreshPunishmentSum(admin, true);
    EXPECT_EQ(admin.values.banDays, 30);
    EXPECT_EQ(punishmentDurationLabel(admin, admin.selectedRules[2], true), tr("game.admin.punishment.free", "GM"));
    EXPECT_EQ(admin.rulesText, "m+c+g");

    // Letting a rule go keeps the others in order; an unknown id does nothing.
    togglePunishmentRule(admin, "c");
    togglePunishmentRule(admin, "nope");
    EXPECT_EQ(admin.rulesText, "m+g");

    admin.values.targetName = "Bob";
    // Clearing returns the ban length to 1, not 0, and opens the silence total again, so the form
    // is back in its state with no rule chosen.
    clearPunishmentForm(admin);
    EXPECT_TRUE(admin.rulesText.empty());
    EXPECT_FALSE(admin.values.anyRuleSelected);
    EXPECT_FALSE(admin.values.banFixed);
    EXPECT_TRUE(admin.values.silenceAny);
    EXPECT_EQ(admin.values.banDays, 1);
}

// With language 1 the English texts are preferred, and the Russian ones fill in when they are
// missing. A rule without a title gets its body as the title after the id, and the body is then
// left empty so that the text does not show twice.
TEST(PunishmentRuleTexts, TheInterfaceLanguageWithRussianFallback) {
    KivaPunishmentRule onlyRu;
    onlyRu.id = "5";
    onlyRu.titleRu = "Мат";
    onlyRu.bodyRu = "Брань";
    KivaPunishmentRule noTitle;
    noTitle.id = "6";
    noTitle.bodyEn = "Body only";
    // The language is a global setting, so it is saved here and restored at the end. The checks in
    // between are EXPECT and not ASSERT, so a failure does not skip the restore.
    const int language = getUiLanguage();
    setUiLanguage(1);
    std::string title, body;
    punishmentRuleTexts(onlyRu, title, body);
    EXPECT_EQ(title, "5 Мат");
    EXPECT_EQ(body, "Брань");
    // The same two strings are passed again with the first rule's texts still in them, so the
    // empty body below shows that old contents are cleared.
    punishmentRuleTexts(noTitle, title, body);
    EXPECT_EQ(title, "6 Body only");
    EXPECT_TRUE(body.empty());
    setUiLanguage(language);
}

}  // namespace

/*
 * Parses the punishment rules file into a table, keeps the administrator's chosen rules with a
 * duration for each, and derives the form's rule text, durations and limits from them. Toggling a
 * rule or stepping its duration changes admin.selectedRules and then runs recomputePunishmentForm,
 * which writes admin.rulesText and admin.values. Selections name their rule by id, not by pointer,
 * and recomputePunishmentForm and the range calculation pass over an id that the table doesn't
 * hold. The range and label functions change nothing in the context.
 */
#include "game/admin/punishment_rules.hpp"

#include "base/lenient_int.hpp"
#include "base/localisation.hpp"
#include "base/text_util.hpp"
#include "game/admin/admin_context.hpp"
#include "platform/atomic_file.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace {

// The pointers lead into admin.punishmentRules, so they hold good only until that vector is
// changed. A rule with applies 2 is in both the ban and the silence list.
std::vector<const KivaPunishmentRule*> rulesThatApply(const KivaAdminContext& admin, int kind) {
    std::vector<const KivaPunishmentRule*> out;
    for (const KivaPunishmentRule& rule : admin.punishmentRules)
        if (rule.applies == kind || rule.applies == 2) out.push_back(&rule);
    return out;
}

std::string freeLabel() { return tr("game.admin.punishment.free", "GM"); }

constexpr std::string_view kRulesFile = "admin_punishment_rules.cfg";

// A backslash and "n" is a line break, two backslashes one; any other backslash stays.
std::string unescapeRuleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The length test keeps a lone backslash at the very end as it is. Both characters of a
        // pair are consumed together, so two backslashes followed by "n" give a backslash and an
        // "n", not a line break.
        if (text[i] == '\\' && i + 1 < text.size() && (text[i + 1] == 'n' || text[i + 1] == '\\')) {
            out += text[i + 1] == 'n' ? '\n' : '\\';
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

// Null for a key that holds no text. parsePunishmentRules relies on this to tell whether the plain
// lines after a key continue its value.
std::string* ruleTextField(KivaPunishmentRule& rule, std::string_view key) {
    if (key == "title_ru") return &rule.titleRu;
    if (key == "title_en") return &rule.titleEn;
    if (key == "body_ru") return &rule.bodyRu;
    if (key == "body_en") return &rule.bodyEn;
    return nullptr;
}

std::int32_t* ruleDurationField(KivaPunishmentRule& rule, std::string_view key) {
    if (key == "silence_min_hours") return &rule.silenceMinHours;
    if (key == "silence_max_hours") return &rule.silenceMaxHours;
    if (key == "silence_default_hours") return &rule.silenceDefaultHours;
    if (key == "ban_min_days") return &rule.banMinDays;
    if (key == "ban_max_days") return &rule.banMaxDays;
    if (key == "ban_default_days") return &rule.banDefaultDays;
    return nullptr;
}

std::string_view ruleLineTrimmed(std::string_view line) { return trimmedView(line, kBlanks, kBlanksCr); }

// A block without an id is dropped but its keys carry into the next block.
void commitRule(std::vector<KivaPunishmentRule>& table, KivaPunishmentRule& building) {
    if (building.id.empty()) return;
    // Done when the block ends because its keys may come in any order; a free-form rule gets the
    // override even if the file sets allow_total_override to 0.
    if (building.freeForm) building.allowTotalOverride = true;
    table.push_back(std::move(building));
    // Starts the next block from the defaults, so no flag or duration of the stored rule leaks
    // into it.
    building = KivaPunishmentRule{};
}

// Sums of positive durations saturate instead of overflowing.
std::int32_t addPositive(std::int32_t sum, std::int32_t value) {
    // Zero and negative values mean "no duration" and leave the sum alone. At the top, 2147483647
    // plus 5 stays 2147483647.
    if (value <= 0) return sum;
    const std::int64_t total = static_cast<std::int64_t>(sum) + value;
    return static_cast<std::int32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::int32_t>::max()));
}

struct KivaRuleLimits {
    std::int32_t min = 0, max = 0;
};

KivaRuleLimits limitsOf(const KivaPunishmentRule& rule, bool ban) {
    return ban ? KivaRuleLimits{rule.banMinDays, rule.banMaxDays}
               : KivaRuleLimits{rule.silenceMinHours, rule.silenceMaxHours};
}

// Adds up the limits of the chosen rules. A rule of 1 to 24 and one with only a minimum of 5 give
// 6 to 29, since a lone minimum counts as a fixed duration. The sums are 64-bit so that they can't
// overflow before the clamp.
KivaPunishmentRange durationRange(const KivaAdminContext& admin, bool ban) {
    std::int64_t lo = 0, hi = 0;
    bool limited = false, open = false;
    for (const KivaPunishmentSelection& entry : admin.selectedRules) {
        const KivaPunishmentRule* rule = findPunishmentRule(admin, entry.ruleId);
        if (!rule) continue;
        const KivaRuleLimits limits = limitsOf(*rule, ban);
        // One free-form rule without limits opens the whole total, whatever the other rules say. A
        // free-form rule that does have a limit is summed like the rest.
        if (rule->freeForm && limits.min < 1 && limits.max < 1) {
            open = true;
        } else if (limits.max > 0) {
            lo += limits.min >= 1 ? limits.min : 0;
            hi += limits.max;
            limited = true;
        } else if (limits.min >= 1) {
            lo += limits.min;
            hi += limits.min;
            limited = true;
        }
    }
    // The default range is "any" with 1 to 999. It also covers chosen rules that set no limit for
    // this kind, such as silence-only rules when the ban range is asked for.
    if (admin.selectedRules.empty() || open || !limited) return {};
    constexpr std::int64_t top = std::numeric_limits<std::int32_t>::max();
    KivaPunishmentRange range;
    // The minimum is raised to at least 1 and the maximum to at least the minimum, so 0 to 24
    // becomes 1 to 24, and callers may pass both to std::clamp.
    range.min = static_cast<std::int32_t>(std::clamp<std::int64_t>(lo, 1, top));
    range.max = static_cast<std::int32_t>(std::clamp<std::int64_t>(hi, range.min, top));
    range.any = false;
    return range;
}

// True when the chosen rules leave no choice: 7 to 7 days with 3 to 3 days is fixed at 10.
bool durationFixed(const KivaAdminContext& admin, bool ban) {
    if (admin.selectedRules.empty()) return false;
    const KivaPunishmentRange range = durationRange(admin, ban);
    return !range.any && range.min == range.max;
}

// Days for bans, hours for silences, in the interface language.
const std::string& durationUnit(bool ban) {
    return ban ? tr("game.admin.days_abbr", "d") : tr("game.admin.hours_abbr", "h");
}

std::string totalRangeText(const KivaPunishmentRange& range, bool ban) {
    if (range.any) return ban ? tr("game.admin.ban.range_any", "any") : tr("game.admin.silence.range_any", "any");
    const std::string& unit = durationUnit(ban);
    if (range.min == range.max) return std::to_string(range.min) + " " + unit;
    return std::to_string(range.min) + "\u2013" + std::to_string(range.max) + " " + unit;
}

// One step of a chosen duration through the rule's range, wrapping at the top.
std::int32_t steppedDuration(std::int32_t value, std::int32_t min, std::int32_t max) {
    if (min < 1 && max < 1) return value;
    // A step is a tenth of the range, at least 1. For 1 to 24 it is 23 / 10 = 2, so the value goes
    // 1, 3, 5 up to 23, and the next step, 25, is past the top and returns to 1.
    const std::int64_t step = std::max<std::int64_t>((static_cast<std::int64_t>(max) - min) / 10, 1);
    const std::int32_t wrap = max > 0 && min < 1 ? max : min;
    if (value <= 0) return wrap;
    // With only a minimum, the top and the wrap target are both that minimum, so the value stays
    // there.
    const std::int64_t top = max >= 1 ? max : min;
    std::int64_t next = value + step;
    if (next > top) next = wrap;
    // Lifts a value that began below the range: in 10 to 60 the step is 5, so 2 becomes 7 and then
    // 10.
    if (next < min) next = min;
    return static_cast<std::int32_t>(next);
}

}  // namespace

// Keys are compared as they stand, so the caller must pass them in lower case, as
// parsePunishmentRules does. An unknown key is ignored and a repeated one overwrites the earlier
// value.
void applyPunishmentRuleKey(KivaPunishmentRule& rule, std::string_view key, std::string_view value) {
    if (key == "id") {
        rule.id = std::string(value);
    } else if (key == "applies") {
        const std::string kind = toLowerAscii(value);
        // Any word but ban or silence, a misspelt one included, makes the rule apply to both
        // kinds.
        rule.applies = kind == "ban" ? 0 : kind == "silence" ? 1 : 2;
    } else if (std::int32_t* duration = ruleDurationField(rule, key)) {
        *duration = lenientInt(value);
    } else if (key == "allow_total_override") {
        rule.allowTotalOverride = lenientInt(value) != 0;
    } else if (key == "free_form") {
        rule.freeForm = lenientInt(value) != 0;
    } else if (std::string* text = ruleTextField(rule, key)) {
        *text = unescapeRuleText(value);
    }
}

// Reads line by line. A blank line ends a block, a line with "=" sets a key, and a plain line
// continues the last text key: "body_en=First" followed by "second" gives two lines of body. A
// line with "=" is taken as a key even inside a text, so such text has to stay on the key's own
// line.
std::vector<KivaPunishmentRule> parsePunishmentRules(std::string_view contents) {
    std::vector<KivaPunishmentRule> table;
    KivaPunishmentRule building;
    std::string openText;  // the text key later plain lines continue
    std::size_t start = 0;
    while (start <= contents.size()) {
        // Without a further line break the line runs to the end of the contents, which also marks
        // it as the last one.
        const std::size_t end = std::min(contents.find('\n', start), contents.size());
        const std::string_view line = ruleLineTrimmed(contents.substr(start, end - start));
        start = end + 1;
        const bool last = end == contents.size();
        if (line.empty()) {
            if (!last) {
                commitRule(table, building);
                // Closes the open text, so a plain line after the gap is not added to a field of
                // the next block.
                openText.clear();
            }
        } else if (line.front() == '#') {
            // A comment keeps the open text key.
        } else if (const std::size_t eq = line.find('='); eq != std::string_view::npos) {
            const std::string key = toLowerAscii(ruleLineTrimmed(line.substr(0, eq)));
            applyPunishmentRuleKey(building, key, ruleLineTrimmed(line.substr(eq + 1)));
            // A number or flag key closes the open text too, and plain lines after it are dropped.
            openText = ruleTextField(building, key) ? key : std::string();
        } else if (std::string* field = openText.empty() ? nullptr : ruleTextField(building, openText)) {
            // An empty value gets no leading line break, so a text may start on the line below its
            // key.
            if (!field->empty()) *field += '\n';
            *field += unescapeRuleText(line);
        }
        if (last) break;
    }
    // The last block needs no blank line after it; this call stores it.
    commitRule(table, building);
    return table;
}

void loadPunishmentRules(KivaAdminContext& admin, const std::filesystem::path& root) {
    if (admin.punishmentRulesLoaded) return;
    // Set before the read, so a missing or unreadable file is not tried again and the table stays
    // as it was.
    admin.punishmentRulesLoaded = true;
    std::string contents;
    if (!readFileToString(root / kRulesFile, contents)) return;
    admin.punishmentRules = parsePunishmentRules(contents);
}

// With duplicate ids the first rule in file order wins. The pointer leads into the table and ends
// with its next change.
const KivaPunishmentRule* findPunishmentRule(const KivaAdminContext& admin, const std::string& id) {
    for (const KivaPunishmentRule& rule : admin.punishmentRules)
        if (rule.id == id) return &rule;
    return nullptr;
}

std::vector<const KivaPunishmentRule*> banRules(const KivaAdminContext& admin) { return rulesThatApply(admin, 0); }
std::vector<const KivaPunishmentRule*> silenceRules(const KivaAdminContext& admin) { return rulesThatApply(admin, 1); }

bool isPunishmentRuleSelected(const KivaAdminContext& admin, const std::string& id) {
    return findPunishmentSelection(admin, id) != nullptr;
}

const KivaPunishmentSelection* findPunishmentSelection(const KivaAdminContext& admin, const std::string& id) {
    for (const KivaPunishmentSelection& entry : admin.selectedRules)
        if (entry.ruleId == id) return &entry;
    return nullptr;
}

void togglePunishmentRule(KivaAdminContext& admin, const std::string& id) {
    if (isPunishmentRuleSelected(admin, id)) {
        // Removal comes before the table lookup, so a selection can be taken back even if its rule
        // is not in the table.
        std::erase_if(admin.selectedRules, [&](const KivaPunishmentSelection& e) { return e.ruleId == id; });
        recomputePunishmentForm(admin);
        return;
    }
    const KivaPunishmentRule* rule = findPunishmentRule(admin, id);
    if (!rule) return;
    KivaPunishmentSelection entry;
    entry.ruleId = id;
    // Without a default the entry starts at the maximum: default 0 and maximum 24 give 24 hours.
    // Both durations are filled in, whichever kind of window the rule was chosen in.
    entry.silenceHours =
        rule->silenceDefaultHours < 1 && rule->silenceMaxHours > 0 ? rule->silenceMaxHours : rule->silenceDefaultHours;
    entry.banDays = rule->banDefaultDays < 1 && rule->banMaxDays > 0 ? rule->banMaxDays : rule->banDefaultDays;
    admin.selectedRules.push_back(std::move(entry));
    recomputePunishmentForm(admin);
}

void stepPunishmentDuration(KivaAdminContext& admin, const std::string& id, bool ban) {
    const KivaPunishmentRule* rule = findPunishmentRule(admin, id);
    auto entry = std::find_if(admin.selectedRules.begin(), admin.selectedRules.end(),
                              [&](const KivaPunishmentSelection& e) { return e.ruleId == id; });
    if (!rule || entry == admin.selectedRules.end()) return;
    if (ban) {
        // A free-form rule without a maximum has no range to step through, so its entry stays
        // unchanged.
        if (rule->freeForm && rule->banMaxDays < 1) return;
        entry->banDays = steppedDuration(entry->banDays, rule->banMinDays, rule->banMaxDays);
    } else {
        if (rule->freeForm && rule->silenceMaxHours < 1) return;
        // A missing minimum counts as 1 hour here. With 0, steppedDuration would wrap to the
        // maximum; with 1, a range of 0 to 24 starts again at 1.
        const std::int32_t min = rule->silenceMinHours < 1 && rule->silenceMaxHours >= 1 ? 1 : rule->silenceMinHours;
        entry->silenceHours = steppedDuration(entry->silenceHours, min, rule->silenceMaxHours);
    }
    recomputePunishmentForm(admin);
}

void refreshPunishmentSum(KivaAdminContext& admin, bool ban) {
    std::int32_t days = 0, hours = 0;
    for (const KivaPunishmentSelection& entry : admin.selectedRules) {
        const KivaPunishmentRule* rule = findPunishmentRule(admin, entry.ruleId);
        if (rule && rule->freeForm) continue;
        days = addPositive(days, entry.banDays);
        hours = addPositive(hours, entry.silenceHours);
    }
    // A sum of zero leaves the form's value standing instead of wiping it. Only the kind asked for
    // is written before the recompute.
    if (ban && days > 0) admin.values.banDays = days;
    if (!ban && hours > 0) admin.values.silenceHours = hours;
    recomputePunishmentForm(admin);
}

KivaPunishmentRange silenceHoursRange(const KivaAdminContext& admin) { return durationRange(admin, false); }
KivaPunishmentRange banDaysRange(const KivaAdminContext& admin) { return durationRange(admin, true); }
bool isSilenceDurationFixed(const KivaAdminContext& admin) { return durationFixed(admin, false); }
bool isBanDurationFixed(const KivaAdminContext& admin) { return durationFixed(admin, true); }
std::string silenceTotalRangeText(const KivaAdminContext& admin) {
    return totalRangeText(silenceHoursRange(admin), false);
}
std::string banTotalRangeText(const KivaAdminContext& admin) { return totalRangeText(banDaysRange(admin), true); }

// Joins the ids with "+", so two chosen rules may read "1.2+3.4", and sums their durations. Must
// run after each change to admin.selectedRules, because the form reads the results stored here.
void recomputePunishmentForm(KivaAdminContext& admin) {
    admin.rulesText.clear();
    std::int32_t hourSum = 0, daySum = 0;
    for (const KivaPunishmentSelection& entry : admin.selectedRules) {
        if (!findPunishmentRule(admin, entry.ruleId)) continue;
        if (!admin.rulesText.empty()) admin.rulesText += '+';
        admin.rulesText += entry.ruleId;
        hourSum = addPositive(hourSum, entry.silenceHours);
        daySum = addPositive(daySum, entry.banDays);
    }
    KivaAdminValues& form = admin.values;
    const bool silenceFixed = isSilenceDurationFixed(admin);
    const bool banFixed = isBanDurationFixed(admin);
    if (silenceFixed && hourSum > 0) form.silenceHours = hourSum;
    if (banFixed && daySum > 0) form.banDays = daySum;
    const KivaPunishmentRange silence = silenceHoursRange(admin);
    if (!silenceFixed && !admin.selectedRules.empty()) {
        if (hourSum > 0) form.silenceHours = hourSum;
        if (daySum > 0) form.banDays = daySum;
        // Brings the summed hours into the allowed range: a rule of 12 to 72 hours with a default
        // of 6 puts 12 into the form. Ban days take their sum without such a clamp.
        if (!silence.any && form.silenceHours > 0)
            form.silenceHours = std::clamp(form.silenceHours, silence.min, silence.max);
    }
    // What the form's duration fields read to know whether they may be edited.
    form.anyRuleSelected = !admin.selectedRules.empty();
    form.silenceFixed = silenceFixed;
    form.banFixed = banFixed;
    form.silenceAny = silence.any;
    form.silenceLow = silence.min;
    form.silenceHigh = silence.max;
}

std::string punishmentRuleRangeLabel(const KivaPunishmentRule& rule, bool ban) {
    if (rule.freeForm) return freeLabel();
    const std::int32_t min = ban ? rule.banMinDays : rule.silenceMinHours;
    const std::int32_t max = ban ? rule.banMaxDays : rule.silenceMaxHours;
    if (max < 1) return {};
    const std::string& unit = durationUnit(ban);
    // Without a minimum only the upper bound is shown, so 0 to 30 and 30 to 30 days both read
    // "30d".
    if (min < 1 || min == max) return std::to_string(max) + unit;
    return std::to_string(min) + "\u2013" + std::to_string(max) + unit;
}

std::string punishmentDurationLabel(const KivaAdminContext& admin, const KivaPunishmentSelection& entry, bool ban) {
    const KivaPunishmentRule* rule = findPunishmentRule(admin, entry.ruleId);
    if (rule && rule->freeForm) return freeLabel();
    const std::int32_t value = ban ? entry.banDays : entry.silenceHours;
    if (value < 1) return {};
    return std::to_string(value) + durationUnit(ban);
}

void punishmentRuleTexts(const KivaPunishmentRule& rule, std::string& title, std::string& body) {
    const std::string& titleText = pickLanguageText(rule.titleRu, rule.titleEn);
    const std::string& bodyText = pickLanguageText(rule.bodyRu, rule.bodyEn);
    // A rule without a title shows its body beside the id, and the body is cleared so that the
    // text doesn't appear twice: id 4.1 with the body "Spam" gives the title "4.1 Spam".
    if (titleText.empty()) {
        title = rule.id + " " + bodyText;
        body.clear();
        return;
    }
    title = rule.id + " " + titleText;
    body = bodyText;
}

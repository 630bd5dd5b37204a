/*
 * Looks up punishment rules by id and by kind, keeps the set of rules chosen in the
 * administrator's form, and turns rules and chosen entries into label text. The rule table and the
 * selection both live in the admin context and are joined by the rule id: a selection stores a
 * copy of the id, not a pointer to the rule. Toggling a rule changes the selection and then
 * rebuilds the rules text, so the text follows the chosen entries.
 */
#include "game/features/punishment_rules.hpp"

#include "base/localisation.hpp"
#include "game/features/admin_context.hpp"

#include <algorithm>

namespace {

// The pointers lead into admin.punishmentRules and hold only while that table is unchanged. A rule
// with applies 2 passes for either kind, so it appears among both the bans and the silences.
std::vector<const KivaPunishmentRule*> rulesThatApply(const KivaAdminContext& admin, int kind) {
    std::vector<const KivaPunishmentRule*> out;
    for (const KivaPunishmentRule& rule : admin.punishmentRules)
        if (rule.applies == kind || rule.applies == 2) out.push_back(&rule);
    return out;
}

std::string freeLabel() { return tr("game.admin.punishment.free", "GM"); }

}  // namespace

// Minimal until the admin features are built: the rule list stays empty.
void loadPunishmentRules(KivaAdminContext&, const std::filesystem::path&) {}

// The first match wins when an id occurs twice; null means the id is unknown.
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

// The pointer leads into selectedRules, so don't keep it across togglePunishmentRule, which adds
// and erases entries there.
const KivaPunishmentSelection* findPunishmentSelection(const KivaAdminContext& admin, const std::string& id) {
    for (const KivaPunishmentSelection& entry : admin.selectedRules)
        if (entry.ruleId == id) return &entry;
    return nullptr;
}

void togglePunishmentRule(KivaAdminContext& admin, const std::string& id) {
    // Deselecting comes before the table lookup, so an entry whose rule is no longer in the table
    // can still be removed.
    if (isPunishmentRuleSelected(admin, id)) {
        std::erase_if(admin.selectedRules, [&](const KivaPunishmentSelection& e) { return e.ruleId == id; });
        recomputePunishmentForm(admin);
        return;
    }
    const KivaPunishmentRule* rule = findPunishmentRule(admin, id);
    if (!rule) return;
    KivaPunishmentSelection entry;
    entry.ruleId = id;
    // A default below 1 with a positive maximum starts at the maximum: default 0 and maximum 24
    // give 24 hours. Ban days follow the same choice.
    entry.silenceHours =
        rule->silenceDefaultHours < 1 && rule->silenceMaxHours > 0 ? rule->silenceMaxHours : rule->silenceDefaultHours;
    entry.banDays = rule->banDefaultDays < 1 && rule->banMaxDays > 0 ? rule->banMaxDays : rule->banDefaultDays;
    admin.selectedRules.push_back(std::move(entry));
    recomputePunishmentForm(admin);
}

// Minimal until the admin features are built: durations do not step.
void stepPunishmentDuration(KivaAdminContext&, const std::string&, bool) {}

// Minimal until the admin features are built: only the rules part is rebuilt.
void recomputePunishmentForm(KivaAdminContext& admin) {
    admin.rulesText.clear();
    for (const KivaPunishmentSelection& entry : admin.selectedRules) {
        // Entries without a rule are skipped, and the plus depends on the text so far, so a
        // skipped first entry leaves no leading plus.
        if (!findPunishmentRule(admin, entry.ruleId)) continue;
        if (!admin.rulesText.empty()) admin.rulesText += '+';
        admin.rulesText += entry.ruleId;
    }
}

std::string punishmentRuleRangeLabel(const KivaPunishmentRule& rule, bool ban) {
    if (rule.freeForm) return freeLabel();
    const std::int32_t min = ban ? rule.banMinDays : rule.silenceMinHours;
    const std::int32_t max = ban ? rule.banMaxDays : rule.silenceMaxHours;
    if (max < 1) return {};
    const std::string unit = ban ? "d" : "h";
    // A minimum of 0 with a maximum of 30 days gives "30d"; equal bounds also collapse to one
    // number.
    if (min < 1 || min == max) return std::to_string(max) + unit;
    return std::to_string(min) + "\u2013" + std::to_string(max) + unit;
}

std::string punishmentDurationLabel(const KivaAdminContext& admin, const KivaPunishmentSelection& entry, bool ban) {
    const KivaPunishmentRule* rule = findPunishmentRule(admin, entry.ruleId);
    // An entry whose rule is not found still shows its stored duration.
    if (rule && rule->freeForm) return freeLabel();
    const std::int32_t value = ban ? entry.banDays : entry.silenceHours;
    if (value < 1) return {};
    return std::to_string(value) + (ban ? "d" : "h");
}

void punishmentRuleTexts(const KivaPunishmentRule& rule, std::string& title, std::string& body) {
    const std::string& titleText = pickLanguageText(rule.titleRu, rule.titleEn);
    const std::string& bodyText = pickLanguageText(rule.bodyRu, rule.bodyEn);
    // Without a title the body moves up into the title line, and the body is emptied so that the
    // text does not appear twice.
    if (titleText.empty()) {
        title = rule.id + " " + bodyText;
        body.clear();
        return;
    }
    title = rule.id + " " + titleText;
    body = bodyText;
}

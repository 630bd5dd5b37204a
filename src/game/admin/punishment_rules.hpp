#pragma once
// The administrator punishment rules (admin_punishment_rules.cfg): the rule
// table, the rules of each kind, the chosen rules and their labels.

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

struct KivaAdminContext;
struct KivaPunishmentRule;
struct KivaPunishmentSelection;

// A total duration's allowed range; "any" when the chosen rules set none.
struct KivaPunishmentRange {
    std::int32_t min = 1;
    std::int32_t max = 999;
    bool any = true;
};

// Reads the rules file of the data root once; later calls do nothing.
void loadPunishmentRules(KivaAdminContext& admin, const std::filesystem::path& root);
// The blocks of a rules file, in file order.
std::vector<KivaPunishmentRule> parsePunishmentRules(std::string_view contents);
// One key of a block applied to the rule being read.
void applyPunishmentRuleKey(KivaPunishmentRule& rule, std::string_view key, std::string_view value);

const KivaPunishmentRule* findPunishmentRule(const KivaAdminContext& admin, const std::string& id);
// The rules of bans (applies 0 or 2) and of silences (1 or 2), in file order.
std::vector<const KivaPunishmentRule*> banRules(const KivaAdminContext& admin);
std::vector<const KivaPunishmentRule*> silenceRules(const KivaAdminContext& admin);
bool isPunishmentRuleSelected(const KivaAdminContext& admin, const std::string& id);
const KivaPunishmentSelection* findPunishmentSelection(const KivaAdminContext& admin, const std::string& id);
void togglePunishmentRule(KivaAdminContext& admin, const std::string& id);
void stepPunishmentDuration(KivaAdminContext& admin, const std::string& id, bool ban);
// Rebuilds the rules part and the form's durations after the choice changed.
void recomputePunishmentForm(KivaAdminContext& admin);
// The chosen durations (free-form rules left out) summed into the form.
void refreshPunishmentSum(KivaAdminContext& admin, bool ban);
KivaPunishmentRange silenceHoursRange(const KivaAdminContext& admin);
KivaPunishmentRange banDaysRange(const KivaAdminContext& admin);
bool isSilenceDurationFixed(const KivaAdminContext& admin);
bool isBanDurationFixed(const KivaAdminContext& admin);
// "any", "12 h", "3–72 h" and so on.
std::string silenceTotalRangeText(const KivaAdminContext& admin);
std::string banTotalRangeText(const KivaAdminContext& admin);

// "GM" for a free-form rule; else "30d", "1–24h" and so on; empty without a maximum.
std::string punishmentRuleRangeLabel(const KivaPunishmentRule& rule, bool ban);
// The chosen duration of an entry: "GM", "7d", "12h"; empty below 1.
std::string punishmentDurationLabel(const KivaAdminContext& admin, const KivaPunishmentSelection& entry, bool ban);
// The shown title (the id, a blank and the title) and body, in the interface language.
void punishmentRuleTexts(const KivaPunishmentRule& rule, std::string& title, std::string& body);

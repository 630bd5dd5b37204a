#pragma once
// The administrator punishment rules (admin_punishment_rules.cfg): the rule
// table, the rules of each kind, the chosen rules and their labels.

#include <filesystem>
#include <string>
#include <vector>

struct KivaAdminContext;
struct KivaPunishmentRule;
struct KivaPunishmentSelection;

void loadPunishmentRules(KivaAdminContext& admin, const std::filesystem::path& root);

const KivaPunishmentRule* findPunishmentRule(const KivaAdminContext& admin, const std::string& id);
// The rules of bans (applies 0 or 2) and of silences (1 or 2), in file order.
std::vector<const KivaPunishmentRule*> banRules(const KivaAdminContext& admin);
std::vector<const KivaPunishmentRule*> silenceRules(const KivaAdminContext& admin);
bool isPunishmentRuleSelected(const KivaAdminContext& admin, const std::string& id);
const KivaPunishmentSelection* findPunishmentSelection(const KivaAdminContext& admin, const std::string& id);
void togglePunishmentRule(KivaAdminContext& admin, const std::string& id);
void stepPunishmentDuration(KivaAdminContext& admin, const std::string& id, bool ban);
void recomputePunishmentForm(KivaAdminContext& admin);

// "GM" for a free-form rule; else "30d", "1–24h" and so on; empty without a maximum.
std::string punishmentRuleRangeLabel(const KivaPunishmentRule& rule, bool ban);
// The chosen duration of an entry: "GM", "7d", "12h"; empty below 1.
std::string punishmentDurationLabel(const KivaAdminContext& admin, const KivaPunishmentSelection& entry, bool ban);
// The shown title (the id, a blank and the title) and body, in the interface language.
void punishmentRuleTexts(const KivaPunishmentRule& rule, std::string& title, std::string& body);

#pragma once
// The administrator context: the admin settings, the punishment form and
// the texts the admin tools bind to.

#include "game/admin/admin_confirm.hpp"
#include "game/admin/admin_values.hpp"

#include <cstdint>
#include <string>
#include <vector>

// One rule of admin_punishment_rules.cfg. A duration below 1 is not set.
struct KivaPunishmentRule {
    std::string id;
    std::int32_t applies = 2;  // 0 ban, 1 silence, 2 both
    std::int32_t silenceMinHours = 0;
    std::int32_t silenceMaxHours = 0;
    std::int32_t silenceDefaultHours = 0;
    std::int32_t banMinDays = 0;
    std::int32_t banMaxDays = 0;
    std::int32_t banDefaultDays = 0;
    bool allowTotalOverride = false;
    bool freeForm = false;
    std::string titleRu, titleEn, bodyRu, bodyEn;
};

// A rule chosen in the punishment form with its own duration.
struct KivaPunishmentSelection {
    std::string ruleId;
    std::int32_t silenceHours = 0;
    std::int32_t banDays = 0;
};

// One line of the target's chat history as the preview shows it.
struct KivaAdminChatHistoryRow {
    std::string text;
    std::uint8_t r = 255, g = 255, b = 255;
    int fontSize = 0;    // 0: the zone's
    std::string fontId;  // empty: the zone's
    std::size_t leadLength = 0;
    bool split = false;
    bool highlighted = false;  // a line of the punished player
};

// What the punishment confirmation popup will send.
enum class KivaPunishKind { ban, silence };

struct KivaAdminContext {
    // What the admin windows edit in place (setstat, target, lengths,
    // description, radius): the interface reads and stores them here.
    KivaAdminValues values;
    // The punishment confirmation popup.
    bool punishConfirmOpen = false;
    KivaPunishKind punishKind = KivaPunishKind::ban;
    KivaAdminConfirmScroll confirmScroll;

    std::vector<KivaPunishmentRule> punishmentRules;  // in file order
    bool punishmentRulesLoaded = false;
    std::string rulesText;  // the selected rule ids joined by "+"
    std::vector<KivaPunishmentSelection> selectedRules;
    std::string chatHistoryPreview;
    std::string chatHistoryAnchor;  // the chat text the form was opened from
    std::vector<KivaAdminChatHistoryRow> chatHistoryLines;
    // Names offered for the target: distinct, in byte order, and joined by
    // line feeds for a text bound to them.
    std::vector<std::string> nameCandidates;
    std::string nameCandidatesText;
};

void refreshAdminContext(KivaAdminContext& admin);
// Rebuilds the candidates from both lists; trailing blanks and tabs dropped,
// empty names left out.
void setAdminNameCandidates(KivaAdminContext& admin, const std::vector<std::string>& names,
                            const std::vector<std::string>& moreNames);

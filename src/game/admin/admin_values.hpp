#pragma once
// The admin window's editable values (the access level, the set-stat pair,
// the punishment forms) and the rows that let the interface's zones edit
// them with their clamps.

#include "ui/runtime/values/editable_values.hpp"

#include <functional>
#include <string>

struct KivaAdminValues {
    int accessLevel = 0;
    int setstatPos = 0;
    int setstatValue = 0;
    int banDays = 1;
    int silenceHours = 1;
    int chatHistoryRadius = 0;
    int setstatLevelMax = 200;
    int setstatStatMax = 999;
    std::string targetName;
    std::string punishmentDescription;
    std::string addGuildName;  // within admin_addguild_name_max characters
    std::string addGuildLeader;
    bool anyRuleSelected = false;
    bool banFixed = false;
    bool silenceFixed = false;
    int silenceLow = 1;
    int silenceHigh = 1;
    bool silenceAny = true;
};

// The guild form's name cut to admin_addguild_name_max characters.
std::string clampedGuildName(std::string name);

// Registers the admin keys; `values` answers null while the game has no
// admin context (the access level and the chat history radius then still
// read and store their settings).
void addAdminEditableRows(KivaUiEditableOwners& owners, std::function<KivaAdminValues*()> values);
// The admin window's texts: the set-stat captions, the name list, the chat
// history (drawn by `drawChatHistory`), the rules and the command previews
// (180 characters at most).
void addAdminValueTexts(KivaUiEditableOwners& owners, std::function<const KivaAdminValues*()> values,
                        decltype(KivaUiValueTextRow::draw) drawChatHistory);

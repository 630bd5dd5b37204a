#pragma once
// The fixed table of bound-value keys a zone may edit: whether each holds a
// number or a text, where it lives, how it is clamped, how many characters
// its field accepts, whether typing applies at once, and what the
// application owes after a change. Values owned by the game (the admin
// context, the macro being edited, trade and friends states) are reached
// through hooks the application registers, since the runtime sits below it.

#include "ui/model/zone_definition.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct KivaUiAdminValues {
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
    bool anyRuleSelected = false;
    bool banFixed = false;
    bool silenceFixed = false;
    int silenceLow = 1;
    int silenceHigh = 1;
    bool silenceAny = true;
};

struct KivaUiEditableOwners {
    // The admin context, or null while the game has none.
    std::function<KivaUiAdminValues*()> admin;
    // The macro editor's number fields (open macro, selected step).
    std::function<std::optional<int>(std::string_view key)> getMacroNumberField;
    std::function<bool(std::string_view key, int value)> setMacroNumberField;
    std::function<bool(std::string_view key)> isMacroNumberFieldEditable;
    // Trade list price and note, friends' pending add-name.
    std::function<int*()> tradeListPrice;
    std::function<std::string*()> tradeListNote;
    std::function<std::string*()> friendsAddName;
    // The developer wind, -100..100 (the sign gives the direction along x).
    std::function<std::optional<int>()> getDevWeatherWind;
    std::function<void(int value)> setDevWeatherWind;
};

// The owners are the runtime's; an empty slot reads nothing and refuses stores.
std::optional<int> getEditableNumber(const KivaUiEditableOwners& owners, std::string_view key,
                                     const int* dropGoldAmount, int playerGold);
bool setEditableNumber(const KivaUiEditableOwners& owners, std::string_view key, int value, int* dropGoldAmount,
                       int playerGold);
bool stepEditableNumber(const KivaUiEditableOwners& owners, std::string_view key, int delta, int* dropGoldAmount,
                        int playerGold);
std::optional<std::string> getEditableText(const KivaUiEditableOwners& owners, std::string_view key);
bool setEditableText(const KivaUiEditableOwners& owners, std::string_view key, std::string text);
bool isEditableTextKey(std::string_view key);
bool isStackSplitKey(std::string_view key);
bool isDeferredEditKey(std::string_view key);
bool isEditableValueKey(const KivaUiEditableOwners& owners, std::string_view key);
bool isEditableValueKeyNow(const KivaUiEditableOwners& owners, std::string_view key);
int maxInputLength(std::string_view key);
int editableSettingEffect(std::string_view key);
void resetEntityValueEditDefaults(KivaUiZoneDefinition& zone);

// Typed or pasted digits: the leading integer of the text (blanks and a sign
// allowed), saturated to the int range; nothing when there are no digits.
std::optional<int> parseEditableInteger(std::string_view text);

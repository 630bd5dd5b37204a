#include "ui/runtime/values/editable_values.hpp"

#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "world/figures.hpp"
#include "world/stack_split.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

namespace {

enum class Applied { live, commit };

struct EditableKey {
    std::string_view key;
    bool text;
    int chars;
    Applied applied;
    int effect;
};

constexpr std::array<EditableKey, 30> kKeys{{
    {"Macro.Passes", false, 6, Applied::commit, 0},
    {"Macro.Step.HpPercent", false, 6, Applied::commit, 0},
    {"Macro.Step.Repeat", false, 6, Applied::commit, 0},
    {"Macro.Step.PauseMs", false, 6, Applied::commit, 0},
    {"Item.StackSplit.Move", false, 4, Applied::live, 0},
    {"Item.StackSplit.Remain", false, 4, Applied::live, 0},
    {"Trade.List.Price", false, 9, Applied::commit, 0},
    {"Client.DropGoldAmount", false, 3, Applied::live, 0},
    {"Client.WindowMode", false, 1, Applied::commit, 2},
    {"Client.PlayfieldFill", false, 1, Applied::commit, 1},
    {"Client.VisSizeX", false, 2, Applied::commit, 2},
    {"Client.VisSizeY", false, 2, Applied::commit, 2},
    {"Client.MagicEyeTimeoutSec", false, 6, Applied::commit, 1},
    {"Client.ItemGreenSpillStrength", false, 6, Applied::commit, 3},
    {"Client.OnlineReconnectMax", false, 6, Applied::commit, 1},
    {"Client.AdminAccessLevel", false, 6, Applied::commit, 1},
    {"Client.Admin.SetstatPos", false, 6, Applied::commit, 0},
    {"Client.Admin.SetstatValue", false, 9, Applied::commit, 0},
    {"Character.Race", false, 6, Applied::commit, 0},
    {"PlayerStats.Race", false, 6, Applied::commit, 0},
    {"Client.Admin.BanDays", false, 5, Applied::commit, 0},
    {"Client.Admin.SilenceHours", false, 5, Applied::commit, 0},
    {"Client.Admin.ChatHistoryRadius", false, 6, Applied::commit, 1},
    {"Client.Admin.TargetName", true, 10, Applied::commit, 0},
    {"Client.Admin.PunishmentDescription", true, 0, Applied::commit, 0},
    {"Friends.AddName", true, 10, Applied::commit, 0},
    {"Trade.List.Note", true, 64, Applied::commit, 0},
    {"Client.DevWeatherIntensity", false, 6, Applied::live, 0},
    {"Client.DevWeatherSnowSize", false, 6, Applied::live, 0},
    {"Client.DevWeatherWindStrength", false, 6, Applied::live, 0},
}};

const EditableKey* findKey(std::string_view key) {
    for (const auto& entry : kKeys)
        if (entry.key == key) return &entry;
    return nullptr;
}

bool isMacroKey(std::string_view key) {
    return key == "Macro.Passes" || key == "Macro.Step.HpPercent" || key == "Macro.Step.Repeat" ||
           key == "Macro.Step.PauseMs";
}

constexpr std::string_view kDevWindKey = "Client.DevWeatherWindStrength";

// The intensity and snow-size keys have no store; the wind key reaches the
// weather's wind when the application gave it one.
bool isDevWeatherKey(std::string_view key) {
    return key == "Client.DevWeatherIntensity" || key == "Client.DevWeatherSnowSize";
}

bool isRaceKey(std::string_view key) { return key == "Character.Race" || key == "PlayerStats.Race"; }

KivaUiAdminValues* admin(const KivaUiEditableOwners& owners) { return owners.admin ? owners.admin() : nullptr; }

int raceRule(int v) {
    if (isKnownRace(v)) return v;
    const auto races = listKnownRaces();
    return races.empty() ? 0 : races.front();
}

int setstatPosRule(int v) {
    int p = std::max(v, 0);
    if (p > 24) p = 24;
    if (p == 23) p = 22;
    return p;
}

}  // namespace

std::optional<int> parseEditableInteger(std::string_view text) {
    long long value = 0;
    if (!readLeadingInteger(text, value, nullptr, kBlanks)) return std::nullopt;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

std::optional<int> getEditableNumber(const KivaUiEditableOwners& owners, std::string_view key,
                                     const int* dropGoldAmount, int) {
    const EditableKey* entry = findKey(key);
    if (!entry || entry->text || isDevWeatherKey(key)) return std::nullopt;
    if (key == kDevWindKey) return owners.getDevWeatherWind ? owners.getDevWeatherWind() : std::nullopt;
    if (isMacroKey(key)) return owners.getMacroNumberField ? owners.getMacroNumberField(key) : std::nullopt;
    if (isStackSplitKey(key)) {
        const auto& split = stackSplitState();
        if (!split.active) return 0;
        return key == "Item.StackSplit.Move" ? stackSplitMoveValue(split) : stackSplitRemainValue(split);
    }
    if (key == "Trade.List.Price") {
        int* price = owners.tradeListPrice ? owners.tradeListPrice() : nullptr;
        return price ? std::optional<int>(*price) : std::nullopt;
    }
    if (key == "Client.DropGoldAmount") return dropGoldAmount ? std::optional<int>(*dropGoldAmount) : std::nullopt;
    if (key == "Client.WindowMode") return getWindowMode();
    if (key == "Client.PlayfieldFill") return getPlayfieldFill();
    if (key == "Client.VisSizeX") return getVisSizeX();
    if (key == "Client.VisSizeY") return getVisSizeY();
    if (key == "Client.MagicEyeTimeoutSec") return getMagicEyeTimeoutSec();
    if (key == "Client.ItemGreenSpillStrength") return getItemGreenSpillStrength();
    if (key == "Client.OnlineReconnectMax") return getOnlineReconnectMax();
    KivaUiAdminValues* a = admin(owners);
    if (!a) {
        // Both are stored in the settings too, so they read back without an admin context.
        if (key == "Client.AdminAccessLevel") return getAdminAccessLevel();
        if (key == "Client.Admin.ChatHistoryRadius") return getAdminChatHistoryRadius();
        return std::nullopt;
    }
    if (key == "Client.AdminAccessLevel") return a->accessLevel;
    if (key == "Client.Admin.SetstatPos") return a->setstatPos;
    if (key == "Client.Admin.SetstatValue" || isRaceKey(key)) return a->setstatValue;
    if (key == "Client.Admin.BanDays") return a->banDays;
    if (key == "Client.Admin.SilenceHours") return a->silenceHours;
    if (key == "Client.Admin.ChatHistoryRadius") return a->chatHistoryRadius;
    return std::nullopt;
}

bool setEditableNumber(const KivaUiEditableOwners& owners, std::string_view key, int v, int* dropGoldAmount,
                       int playerGold) {
    const EditableKey* entry = findKey(key);
    if (!entry || entry->text || isDevWeatherKey(key)) return false;
    if (key == kDevWindKey) {
        if (!owners.setDevWeatherWind) return false;
        owners.setDevWeatherWind(std::clamp(v, -100, 100));
        return true;
    }
    if (isMacroKey(key)) return owners.setMacroNumberField && owners.setMacroNumberField(key, v);
    if (isStackSplitKey(key)) {
        auto& split = stackSplitState();
        if (!split.active) return false;
        if (key == "Item.StackSplit.Move")
            setStackSplitMove(split, v);
        else
            setStackSplitRemain(split, v);
        return true;
    }
    if (key == "Trade.List.Price") {
        int* price = owners.tradeListPrice ? owners.tradeListPrice() : nullptr;
        if (!price) return false;
        *price = std::max(v, 0);
        return true;
    }
    if (key == "Client.DropGoldAmount") {
        if (!dropGoldAmount) return false;
        *dropGoldAmount = std::clamp(v, 0, std::min(std::max(playerGold, 0), 999));
        return true;
    }
    if (key == "Client.WindowMode") return setWindowMode(v != 0 ? 1 : 0), true;
    if (key == "Client.PlayfieldFill") return setPlayfieldFill(v != 0 ? 1 : 0), true;
    if (key == "Client.VisSizeX") return setVisSizeX(v), true;
    if (key == "Client.VisSizeY") return setVisSizeY(v), true;
    if (key == "Client.MagicEyeTimeoutSec") return setMagicEyeTimeoutSec(v), true;
    if (key == "Client.ItemGreenSpillStrength") return setItemGreenSpillStrength(std::clamp(v, 0, 100)), true;
    if (key == "Client.OnlineReconnectMax") return setOnlineReconnectMax(std::clamp(v, 0, 20)), true;
    KivaUiAdminValues* a = admin(owners);
    if (key == "Client.AdminAccessLevel") {
        setAdminAccessLevel(std::max(v, 0));
        if (a) a->accessLevel = std::max(v, 0);
        return true;
    }
    if (key == "Client.Admin.ChatHistoryRadius") {
        setAdminChatHistoryRadius(v);
        if (a) a->chatHistoryRadius = std::clamp(v, 0, 50);
        return true;
    }
    if (!a) return false;
    if (key == "Client.Admin.SetstatPos") {
        a->setstatPos = setstatPosRule(v);
        return true;
    }
    if (key == "Client.Admin.SetstatValue") {
        if (a->setstatPos == 0)
            a->setstatValue = std::clamp(v, 0, std::max(a->setstatLevelMax, 0));
        else if (a->setstatPos == 1)
            a->setstatValue = raceRule(v);
        else if (a->setstatPos == 24)
            a->setstatValue = std::clamp(v, 0, 3);
        else
            a->setstatValue = std::clamp(v, 0, std::max(a->setstatStatMax, 0));
        return true;
    }
    if (isRaceKey(key)) {
        a->setstatPos = 1;
        a->setstatValue = raceRule(v);
        return true;
    }
    if (key == "Client.Admin.BanDays") {
        if (!a->banFixed) a->banDays = std::max(v, 1);
        return true;
    }
    if (key == "Client.Admin.SilenceHours") {
        if (a->silenceFixed) return true;
        const int h = std::max(v, 1);
        a->silenceHours = a->silenceAny ? h : std::clamp(h, a->silenceLow, std::max(a->silenceLow, a->silenceHigh));
        return true;
    }
    return false;
}

bool stepEditableNumber(const KivaUiEditableOwners& owners, std::string_view key, int delta, int* dropGoldAmount,
                        int playerGold) {
    const auto current = getEditableNumber(owners, key, dropGoldAmount, playerGold);
    if (!current) return false;
    long long n = static_cast<long long>(*current) + delta;
    n = std::clamp<long long>(n, INT_MIN, INT_MAX);
    if (key == "Client.Admin.SetstatPos" && n == 23) n = delta < 0 ? 22 : 24;
    return setEditableNumber(owners, key, static_cast<int>(n), dropGoldAmount, playerGold);
}

std::optional<std::string> getEditableText(const KivaUiEditableOwners& owners, std::string_view key) {
    if (key == "Client.Admin.TargetName" || key == "Client.Admin.PunishmentDescription") {
        KivaUiAdminValues* a = admin(owners);
        if (!a) return std::nullopt;
        return key == "Client.Admin.TargetName" ? a->targetName : a->punishmentDescription;
    }
    if (key == "Friends.AddName") {
        std::string* name = owners.friendsAddName ? owners.friendsAddName() : nullptr;
        return name ? std::optional<std::string>(*name) : std::nullopt;
    }
    if (key == "Trade.List.Note") {
        std::string* note = owners.tradeListNote ? owners.tradeListNote() : nullptr;
        return note ? std::optional<std::string>(*note) : std::nullopt;
    }
    return std::nullopt;
}

bool setEditableText(const KivaUiEditableOwners& owners, std::string_view key, std::string text) {
    std::string* target = nullptr;
    if (key == "Client.Admin.TargetName" || key == "Client.Admin.PunishmentDescription") {
        KivaUiAdminValues* a = admin(owners);
        if (a) target = key == "Client.Admin.TargetName" ? &a->targetName : &a->punishmentDescription;
    } else if (key == "Friends.AddName") {
        target = owners.friendsAddName ? owners.friendsAddName() : nullptr;
    } else if (key == "Trade.List.Note") {
        target = owners.tradeListNote ? owners.tradeListNote() : nullptr;
    } else {
        return false;
    }
    if (!target) return false;
    *target = std::move(text);
    return true;
}

bool isEditableTextKey(std::string_view key) {
    const EditableKey* entry = findKey(key);
    return entry && entry->text;
}

bool isStackSplitKey(std::string_view key) { return key == "Item.StackSplit.Move" || key == "Item.StackSplit.Remain"; }

bool isDeferredEditKey(std::string_view key) {
    const EditableKey* entry = findKey(key);
    return entry && entry->applied == Applied::commit;
}

bool isEditableValueKey(const KivaUiEditableOwners& owners, std::string_view key) {
    if (!findKey(key)) return false;
    if (key == "Client.Admin.SilenceHours" || key == "Client.Admin.BanDays") {
        const KivaUiAdminValues* a = admin(owners);
        if (!a || !a->anyRuleSelected) return false;
        return key == "Client.Admin.BanDays" ? !a->banFixed : !a->silenceFixed;
    }
    return true;
}

bool isEditableValueKeyNow(const KivaUiEditableOwners& owners, std::string_view key) {
    if (isMacroKey(key)) {
        return owners.isMacroNumberFieldEditable && owners.isMacroNumberFieldEditable(key);
    }
    return isEditableValueKey(owners, key);
}

int maxInputLength(std::string_view key) {
    const EditableKey* entry = findKey(key);
    return entry ? entry->chars : 6;
}

int editableSettingEffect(std::string_view key) {
    const EditableKey* entry = findKey(key);
    return entry ? entry->effect : 0;
}

void resetEntityValueEditDefaults(KivaUiZoneDefinition& zone) {
    if (zone.entity_id.empty()) {
        zone.entity_value_max_chars = 0;
        return;
    }
    zone.entity_value_max_chars = maxInputLength(zone.entity_id);
    zone.entity_value_edit_offset_x = 0;
    zone.entity_value_edit_offset_y = 0;
}

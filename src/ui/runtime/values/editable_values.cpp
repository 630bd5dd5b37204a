/*
 * Reads, writes and steps interface values by their text key. Rows added at run time are looked up
 * first and decide alone when they match; other keys fall back to the fixed table and the
 * settings, stack split, drop amount or weather behind it. Value texts and value items live in
 * lists of their own. Failure is reported by an empty optional or false, so callers can tell a
 * missing value from zero.
 */
#include "ui/runtime/values/editable_values.hpp"

#include "base/settings.hpp"
#include "base/text_util.hpp"
#include "world/stack_split.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <climits>

namespace {

// These fields answer maxInputLength, isDeferredEditKey and editableSettingEffect for keys that no
// added row holds.
struct EditableKey {
    std::string_view key;
    int chars;
    KivaUiEditApplied applied;
    int effect;
};

using Applied = KivaUiEditApplied;

// The array size must match the entries: a missing one would leave an empty key that findKey
// matches for empty text. A new key also needs its branches in getOwnNumber and setOwnNumber, or
// it counts as editable without having a value.
constexpr std::array<EditableKey, 13> kKeys{{
    {"Item.StackSplit.Move", 4, Applied::live, 0},
    {"Item.StackSplit.Remain", 4, Applied::live, 0},
    {"Client.DropGoldAmount", 3, Applied::live, 0},
    {"Client.WindowMode", 1, Applied::commit, 2},
    {"Client.PlayfieldFill", 1, Applied::commit, 1},
    {"Client.VisSizeX", 2, Applied::commit, 2},
    {"Client.VisSizeY", 2, Applied::commit, 2},
    {"Client.MagicEyeTimeoutSec", 6, Applied::commit, 1},
    {"Client.ItemGreenSpillStrength", 6, Applied::commit, 3},
    {"Client.OnlineReconnectMax", 6, Applied::commit, 1},
    {"Client.DevWeatherIntensity", 6, Applied::live, 0},
    {"Client.DevWeatherSnowSize", 6, Applied::live, 0},
    {"Client.DevWeatherWindStrength", 6, Applied::live, 0},
}};

const EditableKey* findKey(std::string_view key) {
    for (const auto& entry : kKeys)
        if (entry.key == key) return &entry;
    return nullptr;
}

// The pointer is into the rows vector and is invalid once a row is added.
const KivaUiEditableRow* findRow(const KivaUiEditableOwners& owners, std::string_view key) {
    for (const auto& row : owners.rows)
        if (row.key == key) return &row;
    return nullptr;
}

constexpr std::string_view kDevWindKey = "Client.DevWeatherWindStrength";

// The intensity and snow-size keys have no store; the wind key reaches the
// weather's wind when the application gave it one.
bool isDevWeatherKey(std::string_view key) {
    return key == "Client.DevWeatherIntensity" || key == "Client.DevWeatherSnowSize";
}

std::optional<int> getOwnNumber(const KivaUiEditableOwners& owners, std::string_view key, const int* dropGoldAmount) {
    // Two of the weather keys are in the table, so they have a length and count as editable, yet
    // reading gives no value and setOwnNumber refuses them.
    if (!findKey(key) || isDevWeatherKey(key)) return std::nullopt;
    if (key == kDevWindKey) return owners.getDevWeatherWind ? owners.getDevWeatherWind() : std::nullopt;
    if (isStackSplitKey(key)) {
        const auto& split = stackSplitState();
        // Without an active split both keys read as 0, while writing them fails.
        if (!split.active) return 0;
        return key == "Item.StackSplit.Move" ? stackSplitMoveValue(split) : stackSplitRemainValue(split);
    }
    if (key == "Client.DropGoldAmount") return dropGoldAmount ? std::optional<int>(*dropGoldAmount) : std::nullopt;
    if (key == "Client.WindowMode") return getWindowMode();
    if (key == "Client.PlayfieldFill") return getPlayfieldFill();
    if (key == "Client.VisSizeX") return getVisSizeX();
    if (key == "Client.VisSizeY") return getVisSizeY();
    if (key == "Client.MagicEyeTimeoutSec") return getMagicEyeTimeoutSec();
    if (key == "Client.ItemGreenSpillStrength") return getItemGreenSpillStrength();
    if (key == "Client.OnlineReconnectMax") return getOnlineReconnectMax();
    return std::nullopt;
}

// Returns true when the key's store took the call, even if the value was limited on the way, so a
// caller that shows the number should read it back.
bool setOwnNumber(const KivaUiEditableOwners& owners, std::string_view key, int v, int* dropGoldAmount,
                  int playerGold) {
    if (!findKey(key) || isDevWeatherKey(key)) return false;
    if (key == kDevWindKey) {
        if (!owners.setDevWeatherWind) return false;
        // Limits the wind to -100 to 100, so 150 is stored as 100.
        owners.setDevWeatherWind(std::clamp(v, -100, 100));
        return true;
    }
    if (isStackSplitKey(key)) {
        auto& split = stackSplitState();
        if (!split.active) return false;
        if (key == "Item.StackSplit.Move")
            setStackSplitMove(split, v);
        else
            setStackSplitRemain(split, v);
        return true;
    }
    if (key == "Client.DropGoldAmount") {
        // The upper limit is the smaller of the player's gold and 999, with negative gold counted
        // as 0. With 250 gold an entry of 400 becomes 250; with 5000 gold an entry of 1200 becomes
        // 999.
        if (!dropGoldAmount) return false;
        *dropGoldAmount = std::clamp(v, 0, std::min(std::max(playerGold, 0), 999));
        return true;
    }
    // The comma runs the setter and then returns true. Any value other than 0 is stored as 1.
    if (key == "Client.WindowMode") return setWindowMode(v != 0 ? 1 : 0), true;
    if (key == "Client.PlayfieldFill") return setPlayfieldFill(v != 0 ? 1 : 0), true;
    // The two sizes and the timeout below are handed on unchanged; this function sets no range for
    // them.
    if (key == "Client.VisSizeX") return setVisSizeX(v), true;
    if (key == "Client.VisSizeY") return setVisSizeY(v), true;
    if (key == "Client.MagicEyeTimeoutSec") return setMagicEyeTimeoutSec(v), true;
    if (key == "Client.ItemGreenSpillStrength") return setItemGreenSpillStrength(std::clamp(v, 0, 100)), true;
    if (key == "Client.OnlineReconnectMax") return setOnlineReconnectMax(std::clamp(v, 0, 20)), true;
    return false;
}

}  // namespace

// Returns nothing on success, or the name of whoever already holds the key. Fixed keys answer
// "runtime", so a row added here cannot cover one of them. A refused row leaves the list
// unchanged.
std::optional<std::string> addEditableRow(KivaUiEditableOwners& owners, std::string_view owner, KivaUiEditableRow row) {
    if (findKey(row.key)) return std::string("runtime");
    if (const KivaUiEditableRow* held = findRow(owners, row.key)) return held->owner;
    row.owner = std::string(owner);
    owners.rows.push_back(std::move(row));
    return std::nullopt;
}

std::optional<int> parseEditableInteger(std::string_view text) {
    long long value = 0;
    if (!readLeadingInteger(text, value, nullptr, kBlanks)) return std::nullopt;
    // Limited before the cast, as a plain cast would change the number: 3000000000 becomes
    // 2147483647.
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// The first owner keeps the key and a later one gets that owner's name back. Only the text rows
// are compared, so the same key may also be an editable row or a fixed key.
std::optional<std::string> addValueTextRow(KivaUiEditableOwners& owners, std::string_view owner,
                                           KivaUiValueTextRow row) {
    if (const KivaUiValueTextRow* held = findValueTextRow(owners, row.key)) return held->owner;
    row.owner = std::string(owner);
    owners.texts.push_back(std::move(row));
    return std::nullopt;
}

const KivaUiValueTextRow* findValueTextRow(const KivaUiEditableOwners& owners, std::string_view key) {
    for (const auto& row : owners.texts)
        if (row.key == key) return &row;
    return nullptr;
}

// Follows the same rule as addValueTextRow, but against the item rows alone.
std::optional<std::string> addValueItemRow(KivaUiEditableOwners& owners, std::string_view owner,
                                           KivaUiValueItemRow row) {
    if (const KivaUiValueItemRow* held = findValueItemRow(owners, row.key)) return held->owner;
    row.owner = std::string(owner);
    owners.items.push_back(std::move(row));
    return std::nullopt;
}

const KivaUiValueItemRow* findValueItemRow(const KivaUiEditableOwners& owners, std::string_view key) {
    for (const auto& row : owners.items)
        if (row.key == key) return &row;
    return nullptr;
}

// The presence of the callback decides, not its result, so a key still counts as a figure while
// figureRaceOf has no race to give.
bool isFigureKey(const KivaUiEditableOwners& owners, std::string_view key) {
    const KivaUiEditableRow* row = findRow(owners, key);
    return row && row->figureRace;
}

std::optional<int> figureRaceOf(const KivaUiEditableOwners& owners, std::string_view key) {
    const KivaUiEditableRow* row = findRow(owners, key);
    return row && row->figureRace ? row->figureRace() : std::nullopt;
}

bool isGameTextKey(const KivaUiEditableOwners& owners, std::string_view key) {
    return findValueTextRow(owners, key) || isEditableTextKey(owners, key);
}

std::optional<int> getEditableNumber(const KivaUiEditableOwners& owners, std::string_view key,
                                     const int* dropGoldAmount, int) {
    // A matching row ends the search even when it holds text or has no reader; the result is then
    // empty and the fixed keys are not tried.
    if (const KivaUiEditableRow* row = findRow(owners, key))
        return !row->text && row->getNumber ? row->getNumber() : std::nullopt;
    return getOwnNumber(owners, key, dropGoldAmount);
}

bool setEditableNumber(const KivaUiEditableOwners& owners, std::string_view key, int v, int* dropGoldAmount,
                       int playerGold) {
    // False covers a text row, a row without a writer and a writer that refused the value.
    if (const KivaUiEditableRow* row = findRow(owners, key)) return !row->text && row->setNumber && row->setNumber(v);
    return setOwnNumber(owners, key, v, dropGoldAmount, playerGold);
}

// Needs a readable current value, so a key that can be written but not read cannot be stepped. The
// setter may limit the result further: the wind at 95 stepped by 10 gives 105 and is stored as
// 100.
bool stepEditableNumber(const KivaUiEditableOwners& owners, std::string_view key, int delta, int* dropGoldAmount,
                        int playerGold) {
    const auto current = getEditableNumber(owners, key, dropGoldAmount, playerGold);
    if (!current) return false;
    // Added in the wider type because the sum of two ints can overflow; the largest int plus 1 is
    // brought back to the largest int.
    long long n = static_cast<long long>(*current) + delta;
    n = std::clamp<long long>(n, INT_MIN, INT_MAX);
    const KivaUiEditableRow* row = findRow(owners, key);
    // A row may choose its own target from the sum and the direction of the step. Its answer is
    // limited again, since it may lie outside the int range.
    if (row && row->stepTarget) n = std::clamp<long long>(row->stepTarget(n, delta), INT_MIN, INT_MAX);
    return setEditableNumber(owners, key, static_cast<int>(n), dropGoldAmount, playerGold);
}

std::optional<std::string> getEditableText(const KivaUiEditableOwners& owners, std::string_view key) {
    const KivaUiEditableRow* row = findRow(owners, key);
    return row && row->text && row->getText ? row->getText() : std::nullopt;
}

// Only rows marked as text accept this, and the fixed keys hold numbers only, so they always
// return false.
bool setEditableText(const KivaUiEditableOwners& owners, std::string_view key, std::string text) {
    const KivaUiEditableRow* row = findRow(owners, key);
    return row && row->text && row->setText && row->setText(std::move(text));
}

bool isEditableTextKey(const KivaUiEditableOwners& owners, std::string_view key) {
    const KivaUiEditableRow* row = findRow(owners, key);
    return row && row->text;
}

bool isStackSplitKey(std::string_view key) { return key == "Item.StackSplit.Move" || key == "Item.StackSplit.Remain"; }

// An added row's own setting wins; an unknown key is not deferred.
bool isDeferredEditKey(const KivaUiEditableOwners& owners, std::string_view key) {
    if (const KivaUiEditableRow* row = findRow(owners, key)) return row->applied == Applied::commit;
    const EditableKey* entry = findKey(key);
    return entry && entry->applied == Applied::commit;
}

bool editableBlankIsZero(const KivaUiEditableOwners& owners, std::string_view key) {
    const KivaUiEditableRow* row = findRow(owners, key);
    return row && row->blankIsZero;
}

bool isEditableValueKey(const KivaUiEditableOwners& owners, std::string_view key) {
    // A row without the callback is editable. Fixed keys always are, whether or not their value
    // can be read at the moment.
    if (const KivaUiEditableRow* row = findRow(owners, key)) return !row->editable || row->editable();
    return findKey(key) != nullptr;
}

// editableNow, when set, replaces the general answer altogether, so it must itself cover the cases
// in which the row is not editable.
bool isEditableValueKeyNow(const KivaUiEditableOwners& owners, std::string_view key) {
    const KivaUiEditableRow* row = findRow(owners, key);
    if (row && row->editableNow) return row->editableNow();
    return isEditableValueKey(owners, key);
}

int maxInputLength(const KivaUiEditableOwners& owners, std::string_view key) {
    if (const KivaUiEditableRow* row = findRow(owners, key)) return row->chars;
    const EditableKey* entry = findKey(key);
    // Unknown keys get a length of 6, so a zone with an unregistered id still accepts input of
    // some length.
    return entry ? entry->chars : 6;
}

int editableSettingEffect(const KivaUiEditableOwners& owners, std::string_view key) {
    if (const KivaUiEditableRow* row = findRow(owners, key)) return row->effect;
    const EditableKey* entry = findKey(key);
    return entry ? entry->effect : 0;
}

// Without an entity id only the length is cleared and the edit offsets keep their values. With
// one, the length comes from the key's row or table entry and both offsets return to 0, so custom
// offsets must be set after this call.
void resetEntityValueEditDefaults(const KivaUiEditableOwners& owners, KivaUiZoneDefinition& zone) {
    if (zone.entity_id.empty()) {
        zone.entity_value_max_chars = 0;
        return;
    }
    zone.entity_value_max_chars = maxInputLength(owners, zone.entity_id);
    zone.entity_value_edit_offset_x = 0;
    zone.entity_value_edit_offset_y = 0;
}

/*
 * Reads item texts of the form id:key:value:key:value into item instances and uses them to fill
 * bag, equipment and tattoo slots. parseItemInstance takes the id first, lets applyStdIdRanges
 * turn special ids into money or stacks, then applies the property pairs, so an explicit property
 * wins over what the id implied. A slot that holds nothing is a default instance, which
 * itemSlotOccupied tells apart from money by the present flag of the count property. The remaining
 * functions are small, stateless number mappings for container windows, grid sizes and player
 * numbers.
 */
#include "world/item_instance.hpp"

#include "world/character_items.hpp"

#include <charconv>

namespace {

// An optional "-" followed by digits and nothing else, within 32 bits.
bool parseStrictInt(std::string_view token, std::int32_t& out) {
    // from_chars stops at the first character it can't use, so the end pointer is compared too:
    // "12a" fails, as does a value beyond 32 bits. On failure out keeps its old value.
    if (token.empty() || token[0] == '+') return false;
    std::int32_t v = 0;
    auto [ptr, ec] = std::from_chars(token.data(), token.data() + token.size(), v);
    if (ec != std::errc() || ptr != token.data() + token.size()) return false;
    out = v;
    return true;
}

// Splits off the token up to the next ':'; `rest` keeps what follows it.
std::string_view takeToken(std::string_view& rest, bool& hadColon) {
    std::size_t pos = rest.find(':');
    std::string_view token = rest.substr(0, pos);
    hadColon = pos != std::string_view::npos;
    // With "5:78:3" the token is "5" and rest becomes "78:3"; without a colon rest becomes empty,
    // which ends the caller's loop.
    rest = hadColon ? rest.substr(pos + 1) : std::string_view();
    return token;
}

// Stores the raw value and marks it present, then mirrors the keys that have a named field. Keys
// outside 0..81 are ignored, and a repeated key overwrites the earlier value.
void setProperty(KivaItemInstance& item, std::int32_t key, std::int32_t value) {
    if (key < 0 || key >= kItemPropertyCount) return;
    item.properties[key] = value;
    item.present[key] = true;
    switch (key) {
        case kItemPropCountMax:
            item.CountMax = value;
            break;
        case kItemPropDurabilityMax:
            item.DurabilityMax = value;
            break;
        case kItemPropCount:
            item.Count = value;
            break;
        case kItemPropDurability:
            item.Durability = value;
            break;
        case kItemPropRarity:
            // Only the field is clamped to 0..9; the properties array keeps the number as sent.
            item.Rarity = value < 0 ? 0 : value > 9 ? 9 : value;
            break;
        default:
            break;
    }
}

}  // namespace

// Id 1250 becomes 250 money with StdIdx 0, and 2005 becomes five of type 13. A CountMax that is
// already set is kept.
void applyStdIdRanges(KivaItemInstance& item) {
    const std::int32_t id = item.StdIdx;
    if (id >= 1000 && id <= 1999) {
        item.StdIdx = 0;
        item.Count = id - 1000;
        item.properties[kItemPropCount] = id - 1000;
        // isMoneyStack needs this flag; without it the money would look like an empty slot.
        item.present[kItemPropCount] = true;
        if (item.CountMax == 0) item.CountMax = 999;
    } else if (id >= 2000 && id <= 2099) {
        item.StdIdx = 13;
        item.Count = id - 2000;
        if (item.CountMax == 0) item.CountMax = 99;
    } else if (id >= 2100 && id <= 2199) {
        item.StdIdx = 16;
        item.Count = id - 2100;
        if (item.CountMax == 0) item.CountMax = 99;
    }
}

bool parseItemInstance(const char* text, std::size_t length, KivaItemInstance& out) {
    out = KivaItemInstance{};
    if (text == nullptr || length == 0) return true;
    std::string_view rest(text, length);
    bool hadColon = false;
    std::int32_t id = 0;
    // Text that doesn't start with a number counts as an empty slot, not as a failure.
    if (!parseStrictInt(takeToken(rest, hadColon), id)) return true;
    if (id < 0) return false;
    out.StdIdx = id;
    if (id > 0) applyStdIdRanges(out);

    // A single remaining character can't hold a key, a colon and a value. Id 0 gets here as well,
    // so "0:78:500" yields 500 money.
    while (rest.size() > 1) {
        std::string_view keyToken = takeToken(rest, hadColon);
        if (!hadColon) break;  // a key without a value is dropped
        std::string_view valueToken = takeToken(rest, hadColon);
        std::int32_t key = 0, value = 0;
        // Both tokens are already consumed, so a malformed pair is skipped whole and the pairs
        // after it stay aligned.
        if (parseStrictInt(keyToken, key) && parseStrictInt(valueToken, value)) setProperty(out, key, value);
    }

    // A real item counts at least one: id 2100 gives type 16 with count 0, raised to 1 here. Money
    // has StdIdx 0 and is left out, so id 1000 stays an unoccupied slot.
    if (id > 0 && out.StdIdx > 0 && out.Count <= 0) {
        out.Count = 1;
        if (out.present[kItemPropCount]) out.properties[kItemPropCount] = 1;
    }
    return true;
}

// A default instance also has StdIdx 0 and Count 1, so only the present flag separates money from
// an empty slot.
bool isMoneyStack(const KivaItemInstance& item) {
    return item.StdIdx == 0 && item.Count >= 1 && item.present[kItemPropCount];
}

bool itemSlotOccupied(const KivaItemInstance& item) { return item.StdIdx > 0 || isMoneyStack(item); }

// Timers, owner ids and the property arrays are not compared; operator== covers those.
bool itemInstancesShowSame(const KivaItemInstance& a, const KivaItemInstance& b) {
    return a.StdIdx == b.StdIdx && a.Count == b.Count && a.CountMax == b.CountMax && a.Durability == b.Durability &&
           a.DurabilityMax == b.DurabilityMax && a.Rarity == b.Rarity && a.UpgradeCount == b.UpgradeCount &&
           a.Sockets == b.Sockets && a.UsedSockets == b.UsedSockets;
}

void parseBagItems(const std::vector<std::string>& texts, std::array<KivaItemInstance, kBagSlotCount>& bag) {
    for (std::size_t i = 0; i < bag.size(); ++i) {
        // Resetting first clears slots beyond the end of a shorter list; surplus texts are
        // ignored.
        bag[i] = KivaItemInstance{};
        if (i < texts.size() && !texts[i].empty()) parseItemInstance(texts[i], bag[i]);
    }
}

void fillEquipmentAndTattoos(const std::vector<std::string>& texts, const std::array<int, 3>& tattooIndexes,
                             KivaCharacterItems& items) {
    for (std::size_t i = 0; i < items.equipment.size(); ++i) {
        items.equipment[i] = KivaItemInstance{};
        if (i < texts.size() && !texts[i].empty()) parseItemInstance(texts[i], items.equipment[i]);
    }
    for (std::size_t j = 0; j < items.tattoos.size(); ++j) {
        items.tattoos[j] = KivaItemInstance{};
        // Tattoos arrive as bare indexes and bypass the id ranges; the other fields keep their
        // defaults, such as Count 1 and Rarity 2.
        if (tattooIndexes[j] > 0) items.tattoos[j].StdIdx = tattooIndexes[j];
    }
}

int containerWindowType(int containerKind) {
    switch (containerKind) {
        case 1:
            return 5;
        case 2:
            return 6;
        case 3:
            return 7;
        default:
            return 3;
    }
}

// Inverse of containerWindowType for kinds 1 to 3; any other window type, including its fallback
// 3, gives kind 0.
int containerKindOfWindowType(int windowType) {
    switch (windowType) {
        case 5:
            return 1;
        case 6:
            return 2;
        case 7:
            return 3;
        default:
            return 0;
    }
}

int containerCapacity(int containerKind) { return containerKind == 3 ? 90 : 30; }

int gridSlotCount(int columns, int rows) {
    // Missing dimensions fall back to 6 by 5, and the product is taken in 64 bits so large inputs
    // can't overflow. 0 by 4 gives 24, 10 by 9 gives 90, and 10 by 10 exceeds the limit and gives
    // 30.
    const long long c = columns > 0 ? columns : 6;
    const long long r = rows > 0 ? rows : 5;
    const long long product = c * r;
    return product >= 1 && product <= 90 ? static_cast<int>(product) : 30;
}

// Ids 1000..1999 map to 0..999, so 1005 gives 5; other positive ids pass through unchanged, and
// zero or less gives -1.
int playerNumberOfEntityId(int entityId) {
    if (entityId >= 1000 && entityId <= 1999) return entityId - 1000;
    if (entityId > 0) return entityId;
    return -1;
}

#pragma once
// One concrete item as the server describes it, parsed from its item text
// "<id>[:<key>:<value>]...", and the fillers that turn reply lists of item
// texts into bag, equipment, tattoo and container slots.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

constexpr int kItemPropertyCount = 82;
constexpr int kBagSlotCount = 30;

// Property keys the client gives a meaning to.
constexpr int kItemPropImage = 7;
constexpr int kItemPropGold = 8;
constexpr int kItemPropWeight = 11;
constexpr int kItemPropCantBeLost = 16;
constexpr int kItemPropUseStatFirst = 23;
constexpr int kItemPropIStatFirst = 30;
constexpr int kItemPropAttack = 63;
constexpr int kItemPropDefence = 64;
constexpr int kItemPropLevelLock = 69;
constexpr int kItemPropProfLock = 70;
constexpr int kItemPropUnique = 71;
constexpr int kItemPropDeleteKey = 75;
constexpr int kItemPropCountMax = 76;
constexpr int kItemPropDurabilityMax = 77;
constexpr int kItemPropCount = 78;
constexpr int kItemPropDurability = 79;
constexpr int kItemPropRarity = 80;

struct KivaItemInstance {
    std::int32_t StdIdx = 0;
    std::int32_t Count = 1;
    std::int32_t CountMax = 0;
    std::int32_t DurabilityMax = 0;
    std::int32_t Rarity = 2;
    std::int32_t Durability = 0;
    std::int32_t UpgradeCount = 0;
    std::int32_t Sockets = 0;
    std::int32_t UsedSockets = 0;
    std::int32_t BeginTime = 0;
    std::int32_t TimeToEnd = 0;
    std::int32_t HoursToUse = 0;
    std::int32_t TimeToReturn = 0;
    std::int32_t ArtOwner = 0;
    std::int32_t CrafterId = 0;
    std::array<std::int32_t, kItemPropertyCount> properties{};
    std::array<bool, kItemPropertyCount> present{};
    bool operator==(const KivaItemInstance&) const = default;
};

struct KivaCharacterItems;

// False only for a negative id; `out` is then the default instance.
bool parseItemInstance(const char* text, std::size_t length, KivaItemInstance& out);
inline bool parseItemInstance(std::string_view text, KivaItemInstance& out) {
    return parseItemInstance(text.data(), text.size(), out);
}

// Turns a raw id of 1000..2199 held in StdIdx into money or a stack of the
// two stackable types; other values are left alone.
void applyStdIdRanges(KivaItemInstance& item);

bool isMoneyStack(const KivaItemInstance& item);
bool itemSlotOccupied(const KivaItemInstance& item);
bool itemInstancesShowSame(const KivaItemInstance& a, const KivaItemInstance& b);

void parseBagItems(const std::vector<std::string>& texts, std::array<KivaItemInstance, kBagSlotCount>& bag);
void fillEquipmentAndTattoos(const std::vector<std::string>& texts, const std::array<int, 3>& tattooIndexes,
                             KivaCharacterItems& items);

// Window types of the container windows and their container kinds.
int containerWindowType(int containerKind);
int containerKindOfWindowType(int windowType);
int containerCapacity(int containerKind);

// Slot count of a bag grid zone of the given columns and rows.
int gridSlotCount(int columns, int rows);

// The number trade commands send for a player.
int playerNumberOfEntityId(int entityId);

#pragma once
// The 1000 item types of ITEMS.DAT, indexed by catalog index 0..999: names and
// descriptions in Russian and English and 73 small numeric fields.

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <string>
#include <string_view>

constexpr int kItemCatalogSize = 1000;
constexpr int kItemFieldCount = 73;
constexpr std::size_t kItemRecordSize = 738;

// Positions of the numeric fields.
enum KivaItemField : int {
    kItemUse = 0,
    kItemAfterUse = 1,
    kItemType = 2,
    kItemImage = 3,
    kItemGold = 4,
    kItemRange = 5,
    kItemOnMan = 6,
    kItemWeight = 7,
    kItemSkillType = 8,
    kItemTrainWeapon = 9,
    kItemInstrument = 10,
    kItemUseOnMap = 11,
    kItemCantBeLost = 12,
    kItemHalfMana = 13,
    kItemPHp = 14,
    kItemPMn = 15,
    kItemPAt = 16,
    kItemPDf = 17,
    kItemTwoHanded = 18,
    kItemMagicGem = 19,
    kItemUseStatFirst = 20,  // seven requirements
    kItemIStatFirst = 27,    // 25 signed bonuses
    kItemWhichCreateItem = 52,
    kItemCanBeCreated = 53,
    kItemBlacksmith = 54,
    kItemCreateReqFirst = 55,
    kItemCreateCountFirst = 59,
    kItemGuardWeapon = 63,
    kItemMagicWeapon = 64,
    kItemLevelLock = 65,
    kItemProfLock = 66,
    kItemUnique = 67,
    kItemRealCost = 68,
    kItemRepairUp = 69,
    kItemRepairDown = 70,
    kItemDeleteKey = 71,
    kItemDropChance = 72,
};

constexpr int kItemUseStatCount = 7;
constexpr int kItemIStatCount = 25;
constexpr int kItemNotWearable = 99;

struct KivaItemCatalogEntry {
    std::int32_t index = 0;
    std::string rName;
    std::string eName;
    std::string rManual;
    std::string eManual;
    std::array<std::uint16_t, kItemFieldCount> fields = defaultFields();

    static constexpr std::array<std::uint16_t, kItemFieldCount> defaultFields() {
        std::array<std::uint16_t, kItemFieldCount> f{};
        f[kItemOnMan] = kItemNotWearable;
        return f;
    }
};

struct KivaItemCatalog {
    std::array<KivaItemCatalogEntry, kItemCatalogSize> entries{};
    bool loaded = false;
};

// First existing regular file among `names`, all names in <root>/tga/items
// before any in <root>/items; empty when none.
std::filesystem::path resolveItemsDataFile(const std::filesystem::path& root, std::initializer_list<const char*> names);
// Opens that file into `in`. A file that does not open, and a missing one
// when `reportMissing`, are reported on the error stream under `reader`;
// the path is empty then.
std::filesystem::path openItemsDataFile(const std::filesystem::path& root, std::initializer_list<const char*> names,
                                        std::string_view reader, bool reportMissing, std::ifstream& in);

bool loadItemCatalog(KivaItemCatalog& catalog, const std::filesystem::path& root);
const KivaItemCatalogEntry& itemCatalogEntry(const KivaItemCatalog& catalog, int index);
const KivaItemCatalogEntry* itemCatalogGet(const KivaItemCatalog& catalog, int index);
bool itemCatalogEntryExists(const KivaItemCatalogEntry& entry);
int findCatalogItemByOnMan(const KivaItemCatalog& catalog, int slot, int skillType, bool matchSkill);

// Stat bonuses are stored unsigned but meant signed.
inline int itemStatBonus(const KivaItemCatalogEntry& entry, int i) {
    return static_cast<std::int16_t>(entry.fields[kItemIStatFirst + i]);
}

// Reads the 1000 records from raw file bytes (shared with the fuzzer):
// missing bytes read as zero.
void readItemCatalogRecords(KivaItemCatalog& catalog, const char* data, std::size_t size);

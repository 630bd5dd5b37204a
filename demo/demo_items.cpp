// Demo item tables: ITEMS.DAT with a handful of real-looking item types,
// the item size table sz_img.tvr with one drawn sprite sheet per picture,
// and a few item creation recipes in ITEMCREATIONS.DAT.
#include "demo/demo_draw.hpp"
#include "demo/demo_registry.hpp"
#include "demo/demo_util.hpp"
#include "platform/code_pages.hpp"
#include "world/item_catalog.hpp"

#include <map>
#include <vector>

namespace {

using namespace tavri::demo;

// One row of the demo catalogue. The index is the zero-based record number in ITEMS.DAT, one lower
// than the number recipes use. The text pointers own nothing and point at string literals, which
// live as long as the program.
struct DemoItem {
    int index;
    const char* rName;
    const char* eName;
    const char* rManual;
    const char* eManual;
    // Positions left out keep what itemsDat() put there. A value ends up in 16 bits, which is why
    // the ring of luck gives its strength penalty as 65535, the 16-bit pattern of -1.
    std::map<int, int> fields;  // position -> value; OnMan defaults to 99
};

// Builds the table on the first call and hands out the same vector afterwards. Indexes may leave
// gaps, as between 9 and 13, and items may share a picture, as both swords do with picture 1. A
// picture number here has to stay below kItemPictureCount, since the numbers from there on belong
// to the harvest items.
const std::vector<DemoItem>& demoItems() {
    static const std::vector<DemoItem> items = {
        {0, "Золото", "Gold", "Звонкие монеты.", "Jingling coins.", {{kItemImage, 0}}},
        {1,
         "Короткий меч",
         "Short sword",
         "Простой железный меч.",
         "A plain iron sword.",
         {{kItemImage, 1},
          {kItemOnMan, 2},
          {kItemSkillType, 0},
          {kItemRange, 1},
          {kItemPAt, 12},
          {kItemGold, 120},
          {kItemWeight, 30},
          {kItemUseStatFirst + 0, 5}}},
        {2,
         "Деревянный щит",
         "Wooden shield",
         "Щит из дубовых досок.",
         "A shield of oak boards.",
         {{kItemImage, 2}, {kItemOnMan, 3}, {kItemSkillType, 5}, {kItemPDf, 6}, {kItemGold, 80}, {kItemWeight, 40}}},
        {3,
         "Кожаная броня",
         "Leather armour",
         "Лёгкая броня.",
         "Light armour.",
         {{kItemImage, 3},
          {kItemOnMan, 6},
          {kItemPDf, 10},
          {kItemGold, 150},
          {kItemWeight, 80},
          {kItemIStatFirst + 1, 2}}},
        {4,
         "Охотничий лук",
         "Hunting bow",
         "Лук из ясеня.",
         "A bow of ash wood.",
         {{kItemImage, 4},
          {kItemOnMan, 2},
          {kItemSkillType, 3},
          {kItemType, 1},
          {kItemRange, 6},
          {kItemPAt, 8},
          {kItemGold, 140},
          {kItemWeight, 20}}},
        {5,
         "Кирка",
         "Pickaxe",
         "Инструмент рудокопа.",
         "A miner's tool.",
         {{kItemImage, 5}, {kItemInstrument, 1}, {kItemGold, 40}, {kItemWeight, 50}}},
        {6,
         "Лечебное зелье",
         "Healing potion",
         "Восстанавливает 50 здоровья.",
         "Restores 50 hit points.",
         {{kItemImage, 6}, {kItemUse, 1}, {kItemPHp, 50}, {kItemGold, 25}, {kItemWeight, 2}}},
        {7,
         "Железная руда",
         "Iron ore",
         "Из неё куют оружие.",
         "Weapons are forged from it.",
         {{kItemImage, 7}, {kItemGold, 5}, {kItemWeight, 10}}},
        {8,
         "Кольцо удачи",
         "Ring of luck",
         "Удача ценой силы.",
         "Luck at the cost of strength.",
         {{kItemImage, 8},
          {kItemOnMan, 4},
          {kItemIStatFirst + 3, 3},
          {kItemIStatFirst + 0, 65535},
          {kItemGold, 200},
          {kItemWeight, 1},
          {kItemLevelLock, 5},
          {kItemProfLock, 1}}},
        {9,
         "Железный меч",
         "Iron sword",
         "Выкован из железной руды.",
         "Forged from iron ore.",
         {{kItemImage, 1},
          {kItemOnMan, 2},
          {kItemSkillType, 0},
          {kItemRange, 1},
          {kItemPAt, 18},
          {kItemGold, 300},
          {kItemWeight, 35},
          {kItemCanBeCreated, 1},
          {kItemBlacksmith, 10},
          {kItemCreateReqFirst, 8},
          {kItemCreateCountFirst, 5}}},
        {13,
         "Стрелы",
         "Arrows",
         "Связка стрел.",
         "A bundle of arrows.",
         {{kItemImage, 9}, {kItemType, 2}, {kItemGold, 1}, {kItemWeight, 1}}},
        {16,
         "Болты",
         "Bolts",
         "Болты для арбалета.",
         "Crossbow bolts.",
         {{kItemImage, 10}, {kItemType, 2}, {kItemGold, 2}, {kItemWeight, 1}}},
        // The items that name the known spells and give their icons.
        {20, "Огненная стрела", "Fire arrow", "Стрела пламени.", "A bolt of flame.", {{kItemImage, 17}}},
        {21, "Лечение", "Healing", "Затягивает раны.", "Mends wounds.", {{kItemImage, 18}}},
        {22, "Каменная кожа", "Stone skin", "Кожа твердеет, как камень.", "Hardens the skin.", {{kItemImage, 19}}},
        {23, "Молния", "Lightning", "Бьёт цель молнией.", "Strikes the target.", {{kItemImage, 20}}},
        {24, "Свет", "Light", "Маленький огонёк.", "A small light.", {{kItemImage, 21}}},
    };
    return items;
}

// Also the first picture number of the harvest items: itemsDat() adds it to an item's place in the
// harvest list and the writer subtracts it again. A new ordinary picture needs this count raised
// and, unless the default bars will do, a case in drawIcon().
constexpr int kItemPictureCount = 22;  // 13 and 16: the counted special items; 17..21 the spells

// What automatic fishing and mining show, at the item numbers the client's
// settings name by default: the fish, the ores and the four crystal colours
// in three sizes each. Their pictures follow the others.
enum class HarvestShape { fish, ore, crystal };
struct HarvestItem {
    int index;
    std::string rName;
    std::string eName;
    HarvestShape shape;
    sf::Color colour;
    float scale;  // of the picture's cell
};

// The order of this list decides the pictures: entry 0, the small fish, gets picture 22 and entry
// 3, the copper ore, gets 25. Ten fixed rows and twelve crystals make 22 entries, so the pictures
// run from 22 to 43. Inserting a row shifts the pictures of the rows behind it, in the catalogue
// and the sheets alike.
const std::vector<HarvestItem>& harvestItems() {
    using S = HarvestShape;
    static const std::vector<HarvestItem> items = [] {
        std::vector<HarvestItem> list = {
            {310, "Мелкая рыба", "Small fish", S::fish, sf::Color(150, 170, 185), 0.6f},
            {311, "Крупная рыба", "Large fish", S::fish, sf::Color(110, 140, 120), 0.9f},
            {312, "Волшебная рыба", "Magic fish", S::fish, sf::Color(200, 110, 230), 0.8f},
            {104, "Медная руда", "Copper ore", S::ore, sf::Color(200, 110, 60), 1.f},
            {105, "Оловянная руда", "Tin ore", S::ore, sf::Color(170, 175, 165), 1.f},
            {106, "Мифриловая руда", "Mithril ore", S::ore, sf::Color(120, 190, 220), 1.f},
            {108, "Серебряная руда", "Silver ore", S::ore, sf::Color(215, 220, 230), 1.f},
            {109, "Золотая руда", "Gold ore", S::ore, sf::Color(235, 190, 50), 1.f},
            {110, "Железная руда", "Iron ore", S::ore, sf::Color(120, 80, 70), 1.f},
            {111, "Метеоритная руда", "Meteorite ore", S::ore, sf::Color(80, 60, 110), 1.f},
        };
        // The short name a crystal row shows is the part after the first blank.
        struct Crystal {
            // Index of the smallest crystal of this colour; the next two indexes hold the larger
            // sizes. The bases therefore lie three apart: 346 to 348 is light blue, 349 to 351
            // green.
            int base;
            const char* rColour;
            const char* eColour;
            sf::Color colour;
        };
        const Crystal crystals[] = {
            {346, "голубой", "light blue", sf::Color(120, 210, 245)},
            {349, "зелёный", "green", sf::Color(80, 200, 100)},
            {352, "красный", "red", sf::Color(225, 60, 60)},
            {355, "синий", "blue", sf::Color(60, 90, 225)},
        };
        // The smallest size adds no word, and the others bring their own leading blank. For light
        // blue at size 2 the loop gives index 348, the name "Crystal light blue large" and a scale
        // of 0.5 + 0.2 * 2 = 0.9.
        const char* rSizes[] = {"", " средний", " крупный"};
        const char* eSizes[] = {"", " medium", " large"};
        for (const Crystal& c : crystals)
            for (int size = 0; size < 3; ++size)
                list.push_back({c.base + size, std::string("Кристалл ") + c.rColour + rSizes[size],
                                std::string("Crystal ") + c.eColour + eSizes[size], S::crystal, c.colour,
                                0.5f + 0.2f * static_cast<float>(size)});
        return list;
    }();
    return items;
}

// A harvest item's picture: a fish, a lump of ore or a crystal.
void drawHarvestIcon(sf::Image& img, const HarvestItem& item, int x, int y, int size) {
    // The centre comes from the whole cell and the shape from the scaled size, so a small item
    // shrinks in place instead of moving to a corner. The small fish in a 64 pixel cell is drawn
    // with s = 38.4 around x + 32.
    const float s = static_cast<float>(size) * item.scale;
    const float cx = static_cast<float>(x) + static_cast<float>(size) / 2.f;
    const float cy = static_cast<float>(y) + static_cast<float>(size) / 2.f;
    switch (item.shape) {
        case HarvestShape::fish:
            shadedEllipse(img, cx - s * 0.08f, cy, s * 0.36f, s * 0.18f, item.colour);
            // Both tail strokes start at one point right of the body and spread outwards, so the
            // fish faces left. Their thickness follows the cell and not the item's scale: 5 pixels
            // in a cell of 64, 2 in a cell of 24.
            drawLine(img, cx + s * 0.26f, cy, cx + s * 0.46f, cy - s * 0.16f, item.colour, std::max(1, size / 12));
            drawLine(img, cx + s * 0.26f, cy, cx + s * 0.46f, cy + s * 0.16f, item.colour, std::max(1, size / 12));
            fillEllipse(img, cx - s * 0.3f, cy - s * 0.04f, s * 0.04f, s * 0.04f, sf::Color(20, 20, 30));
            break;
        case HarvestShape::ore:
            shadedEllipse(img, cx, cy + s * 0.05f, s * 0.36f, s * 0.28f, sf::Color(95, 90, 85));
            for (int k = 0; k < 3; ++k)
                fillEllipse(img, cx + s * (-0.16f + 0.15f * static_cast<float>(k)), cy + s * (k == 1 ? -0.05f : 0.1f),
                            s * 0.08f, s * 0.07f, item.colour);
            break;
        case HarvestShape::crystal:
            shadedEllipse(img, cx, cy, s * 0.22f, s * 0.44f, item.colour);
            fillEllipse(img, cx - s * 0.06f, cy - s * 0.12f, s * 0.06f, s * 0.16f, scaled(item.colour, 1.4f));
            break;
    }
}

// Converts before cutting, because the field length counts Windows-1251 bytes: "Кристалл голубой
// крупный" takes 46 bytes in UTF-8 but 24 here, and so fits a field of 40. Text beyond the field
// is dropped. Bytes after a shorter text are left alone, which relies on a zeroed buffer that
// already reaches past the field.
void putText(std::vector<std::uint8_t>& out, std::size_t at, const char* utf8, std::size_t field) {
    const std::string bytes = utf8ToCp1251(utf8, std::char_traits<char>::length(utf8));
    for (std::size_t i = 0; i < bytes.size() && i < field; ++i) out[at + i] = static_cast<std::uint8_t>(bytes[i]);
}

// Fills one fixed-size record: two names of 40 bytes at 0 and 40, two descriptions of 256 at 80
// and 336, then the numbers from 592, where 336 + 256 ends. The index must lie below
// kItemCatalogSize, as the offset follows directly from it.
void putItem(std::vector<std::uint8_t>& out, int index, const char* rName, const char* eName, const char* rManual,
             const char* eManual, const std::map<int, int>& fields) {
    const std::size_t r = static_cast<std::size_t>(index) * kItemRecordSize;
    putText(out, r, rName, 40);
    putText(out, r + 40, eName, 40);
    putText(out, r + 80, rManual, 256);
    putText(out, r + 336, eManual, 256);
    for (const auto& [pos, value] : fields) {
        // A number takes two bytes, low byte first, so a price of 300 is stored as 2C 01. Position
        // 4, for example, lands at bytes 600 and 601 of the record.
        out[r + 592 + 2 * pos] = static_cast<std::uint8_t>(value & 0xFF);
        out[r + 592 + 2 * pos + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
    }
}

// The defaults have to come first, or they would overwrite the slots of the wearable items. An
// index found in both lists would mix the two records, since putItem() clears nothing; at present
// the lists share none.
std::vector<std::uint8_t> itemsDat() {
    std::vector<std::uint8_t> out(kItemCatalogSize * kItemRecordSize, 0);
    for (int i = 0; i < kItemCatalogSize; ++i) {  // unused types are not wearable
        const std::size_t f = i * kItemRecordSize + 592 + 2 * kItemOnMan;
        // Zero is a real equipment slot, so a zeroed record would count as wearable without this.
        // The low byte is enough, as 99 fits in it and the high byte is already zero.
        out[f] = kItemNotWearable;
    }
    for (std::size_t i = 0; i < harvestItems().size(); ++i) {
        const HarvestItem& item = harvestItems()[i];
        const int picture = kItemPictureCount + static_cast<int>(i);
        putItem(out, item.index, item.rName.c_str(), item.eName.c_str(), "", "",
                {{kItemImage, picture}, {kItemGold, 3}, {kItemWeight, 2}});
    }
    for (const auto& item : demoItems())
        putItem(out, item.index, item.rName, item.eName, item.rManual, item.eManual, item.fields);
    return out;
}

// One icon per picture, drawn at the three places of an item sheet.
void drawIcon(sf::Image& img, int picture, int x, int y, int size) {
    // Positions are fractions of the cell size, so one drawing serves the 64, 32 and 24 pixel
    // cells. Within a case the shapes are drawn from back to front.
    const float s = static_cast<float>(size);
    const sf::Color steel(190, 195, 205), wood(140, 90, 45), gold(230, 190, 40), leather(150, 100, 60);
    switch (picture) {
        case 0:
            fillEllipse(img, x + s / 2, y + s / 2, s * 0.4f, s * 0.4f, gold);
            break;
        case 1:
            drawLine(img, x + s * 0.2f, y + s * 0.8f, x + s * 0.85f, y + s * 0.15f, steel, std::max(2, size / 8));
            drawLine(img, x + s * 0.15f, y + s * 0.6f, x + s * 0.4f, y + s * 0.85f, wood, std::max(2, size / 10));
            break;
        case 2:
            fillEllipse(img, x + s / 2, y + s / 2, s * 0.4f, s * 0.45f, wood);
            break;
        case 3:
            fillRect(img, x + size / 5, y + size / 6, size * 3 / 5, size * 2 / 3, leather);
            break;
        case 4:
            drawLine(img, x + s * 0.3f, y + s * 0.1f, x + s * 0.3f, y + s * 0.9f, sf::Color(220, 220, 220), 1);
            drawLine(img, x + s * 0.3f, y + s * 0.1f, x + s * 0.7f, y + s * 0.5f, wood, std::max(2, size / 10));
            drawLine(img, x + s * 0.7f, y + s * 0.5f, x + s * 0.3f, y + s * 0.9f, wood, std::max(2, size / 10));
            break;
        case 5:
            drawLine(img, x + s * 0.5f, y + s * 0.2f, x + s * 0.5f, y + s * 0.9f, wood, std::max(2, size / 10));
            drawLine(img, x + s * 0.15f, y + s * 0.3f, x + s * 0.85f, y + s * 0.2f, steel, std::max(2, size / 8));
            break;
        case 6:
            fillEllipse(img, x + s / 2, y + s * 0.6f, s * 0.3f, s * 0.3f, sf::Color(220, 40, 40));
            fillRect(img, x + size * 2 / 5, y + size / 8, size / 5, size / 4, sf::Color(200, 200, 220));
            break;
        case 7:
            fillEllipse(img, x + s / 2, y + s / 2, s * 0.35f, s * 0.28f, sf::Color(120, 80, 70));
            break;
        case 8:
            fillEllipse(img, x + s / 2, y + s / 2, s * 0.35f, s * 0.35f, gold);
            fillEllipse(img, x + s / 2, y + s / 2, s * 0.22f, s * 0.22f, sf::Color::Transparent);
            break;
        case 13:  // a crystal
            fillEllipse(img, x + s / 2, y + s / 2, s * 0.22f, s * 0.42f, sf::Color(90, 200, 240));
            fillEllipse(img, x + s * 0.44f, y + s * 0.4f, s * 0.07f, s * 0.18f, sf::Color(210, 245, 255));
            break;
        case 16:  // a scroll
            fillRect(img, x + size / 5, y + size / 4, size * 3 / 5, size / 2, sf::Color(225, 205, 150));
            for (int k = 0; k < 3; ++k)
                drawLine(img, x + s * 0.3f, y + s * (0.38f + 0.1f * k), x + s * 0.7f, y + s * (0.38f + 0.1f * k),
                         sf::Color(120, 90, 60), 1);
            break;
        case 17:  // fire arrow: a flame
            fillEllipse(img, x + s / 2, y + s * 0.6f, s * 0.3f, s * 0.3f, sf::Color(240, 110, 20));
            fillEllipse(img, x + s / 2, y + s * 0.4f, s * 0.15f, s * 0.3f, sf::Color(255, 220, 60));
            break;
        case 18:  // healing: a green cross
            fillRect(img, x + size * 2 / 5, y + size / 6, size / 5, size * 2 / 3, sf::Color(60, 200, 90));
            fillRect(img, x + size / 6, y + size * 2 / 5, size * 2 / 3, size / 5, sf::Color(60, 200, 90));
            break;
        case 19:  // stone skin: a grey stone
            fillEllipse(img, x + s / 2, y + s / 2, s * 0.4f, s * 0.32f, sf::Color(130, 130, 125));
            fillEllipse(img, x + s * 0.4f, y + s * 0.42f, s * 0.12f, s * 0.08f, sf::Color(175, 175, 170));
            break;
        case 20:  // lightning: a zigzag
            drawLine(img, x + s * 0.6f, y + s * 0.1f, x + s * 0.35f, y + s * 0.5f, sf::Color(250, 240, 120),
                     std::max(2, size / 10));
            drawLine(img, x + s * 0.35f, y + s * 0.5f, x + s * 0.65f, y + s * 0.5f, sf::Color(250, 240, 120),
                     std::max(2, size / 10));
            drawLine(img, x + s * 0.65f, y + s * 0.5f, x + s * 0.4f, y + s * 0.9f, sf::Color(250, 240, 120),
                     std::max(2, size / 10));
            break;
        case 21:  // light: a glow
            fillEllipse(img, x + s / 2, y + s / 2, s * 0.4f, s * 0.4f, sf::Color(255, 250, 200, 120));
            fillEllipse(img, x + s / 2, y + s / 2, s * 0.2f, s * 0.2f, sf::Color(255, 255, 235));
            break;
        // Three upright bars for the pictures without a case of their own: 9 in wood for the
        // arrows, 10 in steel for the bolts, and 11, 12, 14 and 15, which no item in these tables
        // uses.
        default:
            for (int k = 0; k < 3; ++k)
                drawLine(img, x + s * (0.3f + 0.2f * k), y + s * 0.1f, x + s * (0.3f + 0.2f * k), y + s * 0.9f,
                         picture == 9 ? wood : steel, std::max(1, size / 12));
            break;
    }
}

}  // namespace

// Stops with false at the first failure and leaves the files already written in place. Both root
// and error come from the macro.
TAVRI_DEMO_WRITER(items) {
    const auto dir = root / "tga" / "items";
    if (!writeDemoFile(dir / "ITEMS.DAT", itemsDat(), error)) return false;

    std::vector<std::uint8_t> sizes;
    const int pictures = kItemPictureCount + static_cast<int>(harvestItems().size());
    for (int p = 0; p < pictures; ++p) {
        // Width and height are both v, so a picture adds six 16-bit numbers. The order large,
        // medium, small matches the three draw calls below, and the pictures must come in number
        // order, since the table stores no picture number.
        for (int v : {64, 32, 24}) {
            putU16(sizes, static_cast<std::uint16_t>(v));
            putU16(sizes, static_cast<std::uint16_t>(v));
        }
        sf::Image sheet;
        sheet.create(80, 190, sf::Color::Transparent);
        // Turns a picture number back into its source. Number 25 is past the 22 ordinary ones, so
        // it draws harvest entry 3, the copper ore, the same pairing itemsDat() stored.
        const auto draw = [&sheet, p](int x, int y, int size) {
            if (p < kItemPictureCount)
                drawIcon(sheet, p, x, y, size);
            else
                drawHarvestIcon(sheet, harvestItems()[static_cast<std::size_t>(p - kItemPictureCount)], x, y, size);
        };
        draw(0, 0, 64);
        draw(0, 150, 32);
        draw(35, 150, 24);
        if (!saveDemoImage(sheet, dir / (std::to_string(p) + ".BMP000.png"), error)) return false;
    }
    if (!writeDemoFile(dir / "sz_img.tvr", sizes, error)) return false;

    // Recipes: name, then the result's item number, the blacksmith skill and
    // two spare numbers, then up to three resources with their counts and a
    // spare number.
    struct Recipe {
        const char* name;
        std::uint16_t values[11];
    };
    // Item numbers here are the index plus one: result 10 is the iron sword at index 9, and
    // resource 8 is the iron ore at index 7, of which it takes 5. The sword's own record repeats
    // this resource, count and skill, so change both together. Zero marks an unused resource, as
    // item numbers start at 1.
    const Recipe recipes[] = {
        {"Iron sword", {10, 10, 0, 0, 8, 5, 0, 0, 0, 0, 0}},
        {"Short sword", {2, 5, 0, 0, 8, 3, 0, 0, 0, 0, 0}},
        {"Pickaxe", {6, 1, 0, 0, 8, 2, 0, 0, 0, 0, 0}},
    };
    std::vector<std::uint8_t> bytes;
    for (const auto& r : recipes) {
        std::string name(r.name);
        // Pads with zero bytes to 40, or cuts a longer name, so the records share one length: 40 +
        // 11 * 2 = 62 bytes. The names are plain ASCII and need no code page conversion.
        name.resize(40, '\0');
        bytes.insert(bytes.end(), name.begin(), name.end());
        for (auto v : r.values) putU16(bytes, v);
    }
    return writeDemoFile(dir / "ITEMCREATIONS.DAT", bytes, error);
}

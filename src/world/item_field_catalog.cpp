/*
 * Builds two fixed lists of key, label and source name, one for item instances and one for item
 * types, and hands them out with labels for the current interface language. A list is built at its
 * first request and kept for the life of the program. Requests then pass through localise, which
 * relabels from the untouched base list when the language has changed.
 */
#include "world/item_field_catalog.hpp"

#include "base/localisation.hpp"
#include "world/item_values.hpp"

namespace {

// base keeps the built-in labels and is not changed after construction; localised is the copy
// handed out, and language is the code its labels were made for.
struct LocalisedCatalog {
    std::vector<KivaItemFieldInfo> base;
    std::vector<KivaItemFieldInfo> localised;
    std::string language;
};

// The keys serve two ends: they identify the value, and with "entity." in front they are looked up
// as translation keys, so renaming one also detaches its translation. The labels here are the
// fallbacks passed to tr.
std::vector<KivaItemFieldInfo> buildInstanceCatalog() {
    return {
        {"ItemInstance.StdIdx", "ID справочника (idx массива 0..999)", "inst.stdIdx"},
        {"ItemInstance.GameId", "ID вещи в игре (stdIdx+1)", "inst.stdIdx+1"},
        {"ItemInstance.Count", "Количество в стеке", "inst.count"},
        {"ItemInstance.CountMax", "count_max", "inst.count_max"},
        {"ItemInstance.Durability", "Прочность", "inst.durability"},
        {"ItemInstance.DurabilityMax", "durability_max", "inst.durability_max"},
        {"ItemInstance.Rarity", "Качество", "inst.rarity"},
        {"ItemInstance.UpgradeCount", "upgrade_count", "inst.upgrade_count"},
        {"ItemInstance.Sockets", "Сокеты", "inst.sockets"},
        {"ItemInstance.UsedSockets", "Занятые сокеты", "inst.used_sockets"},
        {"ItemInstance.BeginTime", "begin_time", "inst.begin_time"},
        {"ItemInstance.TimeToEnd", "TimeToEnd", "inst.TimeToEnd"},
        {"ItemInstance.HoursToUse", "hoursToUse", "inst.hoursToUse"},
        {"ItemInstance.TimeToReturn", "TimeToReturn", "inst.TimeToReturn"},
        {"ItemInstance.ArtOwner", "art_owner", "inst.art_owner"},
        {"ItemInstance.CrafterId", "crafter_id", "inst.crafter_id"},
        {"ItemInstance.Slot", "Слот инвентаря / земли", "inst.slot"},
        {"ItemInstance.TattooExpireUnix", "Тату: unix-срок (tatoo_expire)", "inst.tattoo_expire"},
    };
}

// Follows the order of the numeric fields in the item record after the id and texts: 25 fixed
// entries, 7 requirements, 25 bonuses, 3 crafting entries, 4 + 4 for resources and 10 closing
// ones, 78 in all. The order of insertion is the order callers see.
std::vector<KivaItemFieldInfo> buildItemCatalog() {
    std::vector<KivaItemFieldInfo> c = {
        {"Item.Id", "ID (номер в игре 1..1000, массив idx+1)", "stdIdx+1"},
        {"Item.RName", "Наименование RU", "std.r_name"},
        {"Item.EName", "Наименование EN", "std.e_name"},
        {"Item.RManual", "Описание вещи (RU, r_manual)", "std.r_manual"},
        {"Item.EManual", "Описание вещи (EN, e_manual)", "std.e_manual"},
        {"Item.Use", "Можно использовать (use)", "std.use"},
        {"Item.AfterUse", "Замена после use", "std.itemafteruse"},
        {"Item.Type", "Тип (бой/лук/болт)", "std.type"},
        {"Item.Image", "Номер картинки (tga/items)", "std.image"},
        {"Item.Gold", "Цена в магазине", "std.gold"},
        {"Item.Range", "Дальность оружия", "std.range"},
        {"Item.OnMan", "Слот экипировки (0..8, 99=нет)", "std.onman"},
        {"Item.Weight", "Вес", "std.weight"},
        {"Item.SkillType", "Скилл оружия", "std.skilltype"},
        {"Item.TrainWeapon", "Тренировочное", "std.trainweapon"},
        {"Item.Instrument", "Инструмент", "std.instrument"},
        {"Item.UseOnMap", "use на карте", "std.useonmap"},
        {"Item.CantBeLost", "Не теряется", "std.cantbelost"},
        {"Item.HalfMana", "Снижение маны", "std.halfmana"},
        {"Item.PHp", "+HP при use", "std.pHP"},
        {"Item.PMn", "+MP при use", "std.pMN"},
        {"Item.PAt", "+Атака", "std.pAT"},
        {"Item.PDf", "+Защита", "std.pDF"},
        {"Item.TwoHanded", "Двуручное", "std.twohanded"},
        {"Item.MagicGem", "Магический камень", "std.magicgem"},
    };
    for (int i = 0; i < 7; ++i) {
        // Requirements use the first seven names of the same stat tables as the bonuses below;
        // index 4 alone gets its own wording, while its key still comes from the table.
        const std::string name = i == 4 ? "Мана (параметр)" : kItemStatDefaultNames[i];
        c.push_back({std::string("Item.UseStat.") + kItemStatKeyNames[i], "use: " + name,
                     "std.usestats[" + std::to_string(i) + "]"});
    }
    for (int i = 0; i < 25; ++i) {
        // The bonuses run over 25 stats, so both name tables must hold at least that many. Three
        // labels are replaced here without touching their keys.
        std::string name = kItemStatDefaultNames[i];
        if (i == 4) name = "Мана";
        if (i == 14) name = "Вор";
        if (i == 24) name = "резерв";
        c.push_back(
            {std::string("Item.IStat.") + kItemStatKeyNames[i], "i: " + name, "std.istats[" + std::to_string(i) + "]"});
    }
    const std::vector<KivaItemFieldInfo> tail = {
        {"Item.WhichCreateItem", "Какой предмет изучается (use)", "std.whichcreateitem"},
        {"Item.CanBeCreated", "Можно ковать", "std.canbecreated"},
        {"Item.Blacksmith", "Кузнец (скилл)", "std.blacksmith"},
    };
    c.insert(c.end(), tail.begin(), tail.end());
    for (int i = 0; i < 4; ++i)
        c.push_back({"Item.CreateReq" + std::to_string(i),
                     i == 0 ? "Ресурс 0 (id вещи)" : "Ресурс " + std::to_string(i),
                     "std.itemcreatereq[" + std::to_string(i) + "]"});
    for (int i = 0; i < 4; ++i)
        c.push_back({"Item.CreateCount" + std::to_string(i), "Кол-во " + std::to_string(i),
                     "std.itemcountcreatereq[" + std::to_string(i) + "]"});
    const std::vector<KivaItemFieldInfo> end = {
        {"Item.GuardWeapon", "Оружие охранника", "std.guard_weapon"},
        {"Item.MagicWeapon", "magic_weapon", "std.magic_weapon"},
        {"Item.LevelLock", "Мин. уровень", "std.levellock"},
        {"Item.ProfLock", "Профессия", "std.proflock"},
        {"Item.Unique", "Уникальный", "std.unique"},
        {"Item.RealCost", "Цена в кредитах", "std.realcost"},
        {"Item.RepairUp", "repair_up", "std.repair_up"},
        {"Item.RepairDown", "repair_down", "std.repair_down"},
        {"Item.DeleteKey", "Одноразовый ключ", "std.delete_key"},
        {"Item.DropChance", "Шанс дропа", "std.DROP_CHANCE"},
    };
    c.insert(c.end(), end.begin(), end.end());
    return c;
}

const std::vector<KivaItemFieldInfo>& localise(LocalisedCatalog& c) {
    const std::string language = languageCode(getUiLanguage());
    // An empty copy marks the first call. After that the copy is rebuilt just when the language
    // code differs, so a repeated call costs one code lookup and a string comparison.
    if (c.localised.empty() || c.language != language) {
        // Starts again from base: relabelling the previous copy would pass the old language's
        // label as the fallback for a key the new language lacks.
        c.localised = c.base;
        for (auto& info : c.localised) info.label = tr("entity." + info.key, info.label);
        c.language = language;
    }
    return c.localised;
}

}  // namespace

const std::vector<KivaItemFieldInfo>& itemInstanceFieldCatalog() {
    // The static is built on the first call, and the returned reference to the list stays valid.
    // Its contents are overwritten on a language change, so references to single entries or their
    // strings should not be kept across one.
    static LocalisedCatalog c{buildInstanceCatalog(), {}, {}};
    return localise(c);
}

const std::vector<KivaItemFieldInfo>& itemFieldCatalog() {
    static LocalisedCatalog c{buildItemCatalog(), {}, {}};
    return localise(c);
}

/*
 * Pairs item field keys with a Russian and an English label in one compile-time table, with no
 * functions of its own. The row type arrives through the include of the particle editor texts, so
 * a change to its members reaches this table too. Keys under entity.ItemInstance describe one
 * particular piece or stack, such as its count, slot and timers, while keys under entity.Item
 * describe the item type behind it, such as its price, range and recipe. Code that includes the
 * header can read the rows at once, with nothing to set up first, and cannot change them.
 */
#pragma once
// The item field lists the interface editor offers for item values: their
// labels in the demo language files (those item windows show are with the
// rest of the texts).

#include "demo/demo_particle_editor_texts.hpp"

namespace tavri::demo {

// A row holds the key, the Russian text and the English text, in that order; swapping the last two
// still compiles but puts each label under the wrong language. Being inline, the array is one
// object however many source files include the header, and its length follows from its rows. Two
// numberings meet here: the catalogue index starts at 0 and the game number is one higher, so the
// iron sword at index 9 of the demo items has game number 10. Recipe resources go in pairs,
// CreateReq0 with CreateCount0 and so on up to 3.
inline constexpr KivaDemoText kItemFieldTexts[] = {
    {"entity.ItemInstance.StdIdx", "ID справочника (idx массива 0..999)", "Catalogue index (array idx 0..999)"},
    {"entity.ItemInstance.GameId", "ID вещи в игре (stdIdx+1)", "Item id in game (stdIdx+1)"},
    {"entity.ItemInstance.Count", "Количество в стеке", "Stack count"},
    {"entity.ItemInstance.CountMax", "Предел стека (count_max)", "Stack limit (count_max)"},
    {"entity.ItemInstance.DurabilityMax", "Наибольшая прочность (durability_max)", "Top durability (durability_max)"},
    {"entity.ItemInstance.Rarity", "Качество", "Quality"},
    {"entity.ItemInstance.BeginTime", "Время начала (begin_time)", "Start time (begin_time)"},
    {"entity.ItemInstance.TimeToEnd", "До конца срока (TimeToEnd)", "Time to end (TimeToEnd)"},
    {"entity.ItemInstance.HoursToUse", "Часов до использования (hoursToUse)", "Hours to use (hoursToUse)"},
    {"entity.ItemInstance.TimeToReturn", "До возврата (TimeToReturn)", "Time to return (TimeToReturn)"},
    {"entity.ItemInstance.ArtOwner", "Владелец артефакта (art_owner)", "Artefact owner (art_owner)"},
    {"entity.ItemInstance.CrafterId", "Мастер (crafter_id)", "Crafter (crafter_id)"},
    {"entity.ItemInstance.Slot", "Слот инвентаря / земли", "Bag / ground slot"},
    {"entity.ItemInstance.TattooExpireUnix", "Тату: unix-срок (tatoo_expire)", "Tattoo: unix expiry (tatoo_expire)"},
    {"entity.Item.Id", "ID (номер в игре 1..1000, массив idx+1)", "ID (game number 1..1000, array idx+1)"},
    {"entity.Item.RName", "Наименование RU", "Name RU"},
    {"entity.Item.EName", "Наименование EN", "Name EN"},
    {"entity.Item.RManual", "Описание вещи (RU, r_manual)", "Item description (RU, r_manual)"},
    {"entity.Item.EManual", "Описание вещи (EN, e_manual)", "Item description (EN, e_manual)"},
    {"entity.Item.Use", "Можно использовать (use)", "Usable (use)"},
    {"entity.Item.AfterUse", "Замена после use", "Replacement after use"},
    {"entity.Item.Type", "Тип (бой/лук/болт)", "Type (melee/bow/bolt)"},
    {"entity.Item.Image", "Номер картинки (tga/items)", "Picture number (tga/items)"},
    {"entity.Item.Gold", "Цена в магазине", "Shop price"},
    {"entity.Item.Range", "Дальность оружия", "Weapon range"},
    {"entity.Item.OnMan", "Слот экипировки (0..8, 99=нет)", "Equipment slot (0..8, 99 = none)"},
    {"entity.Item.SkillType", "Навык оружия", "Weapon skill"},
    {"entity.Item.TrainWeapon", "Тренировочное", "Training weapon"},
    {"entity.Item.Instrument", "Инструмент", "Tool"},
    {"entity.Item.UseOnMap", "use на карте", "use on the map"},
    {"entity.Item.HalfMana", "Снижение маны", "Mana saving"},
    {"entity.Item.PHp", "+ОЗ при use", "+HP on use"},
    {"entity.Item.PMn", "+Мана при use", "+MP on use"},
    {"entity.Item.PAt", "+Атака", "+Attack"},
    {"entity.Item.PDf", "+Защита", "+Defence"},
    {"entity.Item.TwoHanded", "Двуручное", "Two-handed"},
    {"entity.Item.MagicGem", "Магический камень", "Magic gem"},
    {"entity.Item.WhichCreateItem", "Какой предмет изучается (use)", "Item learnt (use)"},
    {"entity.Item.CanBeCreated", "Можно ковать", "Can be forged"},
    {"entity.Item.Blacksmith", "Кузнец (навык)", "Blacksmith (skill)"},
    {"entity.Item.CreateReq0", "Ресурс 0 (id вещи)", "Resource 0 (item id)"},
    {"entity.Item.CreateReq1", "Ресурс 1", "Resource 1"},
    {"entity.Item.CreateReq2", "Ресурс 2", "Resource 2"},
    {"entity.Item.CreateReq3", "Ресурс 3", "Resource 3"},
    {"entity.Item.CreateCount0", "Кол-во 0", "Count 0"},
    {"entity.Item.CreateCount1", "Кол-во 1", "Count 1"},
    {"entity.Item.CreateCount2", "Кол-во 2", "Count 2"},
    {"entity.Item.CreateCount3", "Кол-во 3", "Count 3"},
    {"entity.Item.GuardWeapon", "Оружие охранника", "Guard weapon"},
    {"entity.Item.MagicWeapon", "Магическое оружие (magic_weapon)", "Magic weapon (magic_weapon)"},
    {"entity.Item.LevelLock", "Мин. уровень", "Min. level"},
    {"entity.Item.ProfLock", "Профессия", "Profession"},
    {"entity.Item.RealCost", "Цена в кредитах", "Price in credits"},
    {"entity.Item.RepairUp", "Ремонт вверх (repair_up)", "Repair up (repair_up)"},
    {"entity.Item.RepairDown", "Ремонт вниз (repair_down)", "Repair down (repair_down)"},
    {"entity.Item.DropChance", "Шанс дропа", "Drop chance"},
};

}  // namespace tavri::demo

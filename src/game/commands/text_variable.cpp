/*
 * Answers a value key with the text to show for it, read from the live game state. textVariable
 * sorts the key by exact name or prefix and hands it to a small reader for that area; the first
 * matching branch decides, so the order of the tests matters. A missing result means the key is
 * unknown or has nothing to show, while an empty string is a real answer that leaves the text
 * blank. Several readers treat their last key as the fallthrough case and rely on textVariable to
 * have filtered the keys first.
 */
#include "game/commands/text_variable.hpp"

#include "base/settings.hpp"
#include "game/admin/admin_hooks.hpp"
#include "game/core/world_view.hpp"
#include "game/game.hpp"
#include "game/macros/auto_action_commands.hpp"
#include "game/macros/macro_commands.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/runtime.hpp"
#include "world/open_container.hpp"
#include "world/player_stats.hpp"
#include "world/stack_split.hpp"

#include <algorithm>
#include <array>

namespace {

using Text = std::optional<std::string>;

// Keys offered to macroTextValue first. The declared size has to match the list: too large a size
// would leave empty entries, and an empty key would then count as listed.
constexpr std::array<std::string_view, 10> kMacroKeys = {
    "Macro.Step.Action", "Macro.Step.HpPercent", "Macro.Step.Repeat", "Macro.Step.PauseMs", "Macro.Name",
    "Macro.Dirty",       "Macro.Recording",      "Macro.Running",     "Macro.Loop",         "Macro.Passes"};

// Numbers read through getEditableNumber. Five of them start with "Client.Admin.", so textVariable
// has to test this list before that prefix, or they would go to adminTextVariable instead.
constexpr std::array<std::string_view, 15> kNumberKeys = {"Client.DropGoldAmount",
                                                          "Client.VisSizeX",
                                                          "Client.VisSizeY",
                                                          "Client.MagicEyeTimeoutSec",
                                                          "Client.ItemGreenSpillStrength",
                                                          "Client.OnlineReconnectMax",
                                                          "Client.DevWeatherIntensity",
                                                          "Client.DevWeatherSnowSize",
                                                          "Client.DevWeatherWindStrength",
                                                          "Client.AdminAccessLevel",
                                                          "Client.Admin.SetstatPos",
                                                          "Client.Admin.SetstatValue",
                                                          "Client.Admin.BanDays",
                                                          "Client.Admin.SilenceHours",
                                                          "Client.Admin.ChatHistoryRadius"};

bool listed(std::string_view key, const auto& keys) { return std::find(keys.begin(), keys.end(), key) != keys.end(); }

// Turns an empty string into no result, so the key counts as unanswered instead of showing a
// blank.
Text nonEmpty(const std::string& text) { return text.empty() ? Text() : Text(text); }
Text number(long long value) { return std::to_string(value); }

// Gold from the stats wins over the walk reply's figure. The stats value is clamped before it is
// narrowed to int: 3000000000 becomes 2147483647 and -5 becomes 0. Without a world the answer is
// 0.
int playerGold(const KivaGame& game) {
    if (!game.world) return 0;
    if (game.world->stats)
        return static_cast<int>(std::clamp<std::int64_t>(game.world->stats->values[kStatGold], 0, INT32_MAX));
    return game.world->walk.gold;
}

Text editableNumber(const KivaGame& game, std::string_view key) {
    static const KivaUiEditableOwners kNone;
    const KivaUiEditableOwners& owners = game.appLinks.runtime ? game.appLinks.runtime->editableOwners : kNone;
    const auto value = getEditableNumber(owners, key, game.appLinks.dropGoldAmount, playerGold(game));
    return value ? number(*value) : Text();
}

// Empty names and notes give no result, but the list price is always a number, zero included. The
// buy price is an empty string until a slot is chosen, so the key still counts as answered.
Text tradeText(const KivaGame& game, std::string_view key) {
    const KivaTradeState& trade = game.trade;
    if (key == "Trade.SellerName") return nonEmpty(trade.viewedPlayerName);
    if (key == "Trade.List.Price") return number(trade.listPrice);
    if (key == "Trade.List.Note") return nonEmpty(trade.listNote);
    if (key == "Trade.Buy.Price") return trade.buySlot >= 0 ? number(trade.buyPrice) : Text(std::string());
    if (key == "Trade.Buy.Note") return nonEmpty(trade.buyNote);
    return std::nullopt;
}

// A price that is not shown yields an empty string, not a missing result, so the key stays
// answered. A shown 250 with "gp" gives "250gp".
Text priceWith(int price, const char* unit, bool shown) { return shown ? std::to_string(price) + unit : std::string(); }

Text npcText(const KivaGame& game, std::string_view key) {
    const KivaNpcTalkState& talk = game.npcTalk;
    if (key == "NpcTalk.Name") return nonEmpty(talk.npcName);
    if (key == "NpcTalk.Text") return nonEmpty(joinDialogueLines(talk));
    // A sell slot of 0 is valid; only a negative one means nothing is being sold. With a slot
    // chosen, a price of 40 and sellInCredits set, SellPriceGp is blank while SellPriceCr and
    // SellPrice both read "40cr". The buy prices depend on being above zero instead.
    const bool selling = talk.sellSlot >= 0;
    if (key == "Shop.BuyPriceGp") return priceWith(talk.buyPrice, "gp", talk.buyPrice > 0);
    if (key == "Shop.BuyPriceCr") return priceWith(talk.buyCreditsPrice, "cr", talk.buyCreditsPrice > 0);
    if (key == "Shop.SellPriceGp") return priceWith(talk.sellPrice, "gp", selling && !talk.sellInCredits);
    if (key == "Shop.SellPriceCr") return priceWith(talk.sellPrice, "cr", selling && talk.sellInCredits);
    if (key == "Shop.SellPrice") return priceWith(talk.sellPrice, talk.sellInCredits ? "cr" : "gp", selling);
    return std::nullopt;
}

// Every key here needs a loaded map, even Map.Id, whose number comes from the walk state and not
// from the map itself.
Text mapText(const KivaGame& game, std::string_view key) {
    const KivaMap* map = game.world ? game.world->map.get() : nullptr;
    if (!map) return std::nullopt;
    if (key == "Map.NameRu") return nonEmpty(map->name1);
    if (key == "Map.NameEn") return nonEmpty(map->name2);
    if (key == "Map.Id") return number(game.world->walk.mapId);
    if (key == "Map.Width") return number(map->width);
    if (key == "Map.Height") return number(map->height);
    if (key == "Map.AllowBattle") return std::string(map->flag ? "1" : "0");
    return std::nullopt;
}

// Works only while a split is active. With 10 in the source, 3 in the destination and 4 being
// moved, Total is "10", Move is "7" (the destination's stack after the move) and Remain is "6".
// Remain is the fallthrough case and stops at 0 if the move count exceeds the source.
Text stackSplitText(std::string_view key) {
    const KivaStackSplitState& split = stackSplitState();
    if (!split.active) return std::nullopt;
    const long long move = split.moveCount;
    if (key == "Item.StackSplit.Total") return number(split.sourceCount);
    if (key == "Item.StackSplit.Move") return number(split.destCount + move);
    return number(std::max<long long>(split.sourceCount - move, 0));
}

// Expects only the keys textVariable lets through: any other "Equip." key would read the third
// total, and any key outside both prefixes is taken as the corpse label.
Text itemText(const KivaGame& game, std::string_view key) {
    if (key.starts_with("Item.StackSplit.")) return stackSplitText(key);
    if (key.starts_with("Equip.")) {
        const std::array<int, 3>* totals = game.appLinks.equipTotals;
        const std::size_t i = key == "Equip.Attack" ? 0 : key == "Equip.Defence" ? 1 : 2;
        // Missing totals read as "0", so the equipment lines keep a number.
        return totals ? number((*totals)[i]) : number(0);
    }
    // The label exists only while a container is open; a closed one gives no result even if its
    // name is still stored.
    const KivaOpenContainer* container = game.appLinks.openContainer;
    return container && container->open ? nonEmpty(corpseLookLine(container->name)) : Text();
}

// Any key other than the first three gets the magic eye timeout, so the caller must pass only the
// four setting names.
Text settingText(std::string_view key) {
    if (key == "item_green_spill_strength") return number(getItemGreenSpillStrength());
    if (key == "vissize_x") return number(getVisSizeX());
    if (key == "vissize_y") return number(getVisSizeY());
    return number(getMagicEyeTimeoutSec());
}

// Reading the text also tidies it: once no sign window is open, the stored text is cleared, so an
// old sign cannot reappear later. This write is why textVariable takes the game as non-const.
Text signText(KivaGame& game) {
    const KivaUiRuntime* rt = game.appLinks.runtime;
    if (!rt || !isWindowTypeOpen(*rt, KivaUiWindowType::sign)) {
        game.npcTalk.signText.clear();
        return std::nullopt;
    }
    return nonEmpty(game.npcTalk.signText);
}

}  // namespace

// Exact lists and single keys come before the wider prefixes that would swallow them. Most
// branches return whatever their reader gives, so an empty result there ends the search and later
// branches are not tried.
std::optional<std::string> textVariable(KivaGame& game, std::string_view key) {
    // A macro key without a value is not final: it goes on to the auto-action lookup and the tests
    // below.
    if (listed(key, kMacroKeys))
        if (Text text = macroTextValue(game.macros, key)) return text;
    if (Text text = autoActionValue(game.autoActions, key)) return text;
    if (listed(key, kNumberKeys)) return editableNumber(game, key);
    if (key.starts_with("Client.Admin.")) return adminTextVariable(game, key);
    if (key == "Friends.AddName") return nonEmpty(game.friends.addName);
    if (key == "Friends.NameCandidates") return nonEmpty(game.friends.nameCandidatesText);
    if (key == "Friends.List") return friendCount(game.friends) == 0 ? Text() : Text(friendsListText(game.friends));
    if (key.starts_with("Trade.")) return tradeText(game, key);
    // A closed forge gives a blank text. An open one passes null stats when the world or its stats
    // are absent.
    if (key == "Forge.Chance")
        return game.forge.open ? forgeChanceText(game.forge.selectedProduct, game.appLinks.itemCatalog,
                                                 game.world && game.world->stats ? &*game.world->stats : nullptr)
                               : std::string();
    if (key.starts_with("NpcTalk.") || key.starts_with("Shop.")) return npcText(game, key);
    // Has to stand before the "Map." prefix, since mapText does not know this key and would return
    // nothing.
    if (key == "Map.SignText") return signText(game);
    if (key.starts_with("Map.")) return mapText(game, key);
    if (key.starts_with("Item.StackSplit.") || key.starts_with("Equip.") || key == "GroundLoot.CorpseLabel") {
        // Unknown names under these prefixes are turned away here, because itemText and
        // stackSplitText would otherwise answer them with their last case.
        if (key.starts_with("Equip.") && key != "Equip.Attack" && key != "Equip.Defence" && key != "Equip.Range")
            return std::nullopt;
        if (key.starts_with("Item.StackSplit.") && key != "Item.StackSplit.Total" && key != "Item.StackSplit.Move" &&
            key != "Item.StackSplit.Remain")
            return std::nullopt;
        return itemText(game, key);
    }
    if (key == "item_green_spill_strength" || key == "vissize_x" || key == "vissize_y" ||
        key == "magic_eye_timeout_sec")
        return settingText(key);
    return std::nullopt;
}

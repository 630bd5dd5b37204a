#include "demo/demo_feature_windows.hpp"
#include "demo/demo_windows.hpp"

#include "ui/model/click_binding.hpp"
#include "ui/model/zone_presets.hpp"

#include <utility>

using tavri::demo::addUniqueWindow;
using tavri::demo::closableWindow;
using tavri::demo::kNameValueSeparator;

namespace {

using T = KivaUiWindowType;
using K = KivaUiZoneKind;

// A value the player types into, after its name.
KivaUiZoneDefinition editableValueZone(const char* name, float x, float y, float w, float h, const char* key) {
    KivaUiZoneDefinition zone = makeZone(name, x, y, w, h, K::entity_value);
    zone.entity_id = key;
    zone.entity_value_separator = kNameValueSeparator;
    zone.editable = true;
    return zone;
}

KivaUiWindowDefinition signWindow() {
    KivaUiWindowDefinition sign = closableWindow("sign", "Табличка", T::sign, 560, 240, 420, 160, 75);
    KivaUiZoneDefinition text = makeZone("sign_text", 14, 36, 392, 110, K::entity_value);
    text.entity_id = "Map.SignText";
    text.entity_value_show_name = false;
    text.entity_value_multiline = true;
    sign.zones.push_back(std::move(text));
    return sign;
}

KivaUiWindowDefinition friendsWindow() {
    KivaUiWindowDefinition friends = closableWindow("friends", "Друзья", T::friends, 1140, 120, 220, 320, 76);
    friends.zones.push_back(makeZone("friends_list", 10, 32, 200, 236, K::friends_list));
    friends.zones.push_back(
        makeButtonZone("btn_friends_add", 10, 276, 200, 30, "Добавить", {}, "game:friends_open_add"));
    friends.default_hotkey = "Alt+L";
    return friends;
}

KivaUiWindowDefinition friendsAddWindow() {
    KivaUiWindowDefinition add = closableWindow("friends_add", "Новый друг", T::friends_add, 900, 160, 240, 230, 77);
    KivaUiZoneDefinition name = makeZone("friends_add_name", 10, 34, 220, 28, K::entity_value);
    name.entity_id = "Friends.AddName";
    name.editable = true;
    name.entity_value_show_name = false;
    add.zones.push_back(std::move(name));
    add.zones.push_back(
        makeButtonZone("btn_friends_add_ok", 10, 76, 220, 30, "Добавить", {}, "game:friends_add_confirm"));
    // Names seen lately: a press fills the name in.
    KivaUiZoneDefinition names = makeZone("friends_add_candidates", 10, 114, 220, 106, K::string_list);
    names.list_row_height = 18;
    names.text_scroll = true;
    names.answer_hover_bg = KivaUiColor{60, 70, 90, true, 255};
    findOrAddUnmodifiedBinding(names.clicks, KivaUiMouseButton::left).act.set_entity_id = "Friends.AddName";
    add.zones.push_back(std::move(names));
    return add;
}

KivaUiWindowDefinition forgeWindow() {
    KivaUiWindowDefinition forge = closableWindow("forge", "Кузница", T::forge, 420, 160, 560, 420, 78);
    KivaUiZoneDefinition recipes = makeZone("forge_recipes", 10, 32, 300, 340, K::forge_recipe_list);
    recipes.forge_selected_color = KivaUiColor{255, 220, 120, true, 255};
    recipes.forge_craftable_color = KivaUiColor{150, 230, 150, true, 255};
    forge.zones.push_back(std::move(recipes));
    forge.zones.push_back(makeZone("forge_materials", 320, 32, 230, 300, K::forge_materials));
    forge.zones.push_back(makeButtonZone("btn_forge_begin", 320, 342, 230, 30, "Ковать", {}, "game:forge_begin"));
    return forge;
}

// A merchant's goods with their prices above the player's bag: a press on a
// good picks it, a press on a bag item asks its price.
KivaUiWindowDefinition shopWindow() {
    KivaUiWindowDefinition shop = closableWindow("npc_shop", "Лавка", T::npc_shop, 440, 110, 380, 640, 79);
    KivaUiZoneDefinition goods = makeZone("shop_goods", 14, 34, 352, 280, K::inventory_full);
    goods.inventory_source = 2;
    goods.inventory_rows = 5;
    findOrAddUnmodifiedBinding(goods.clicks, KivaUiMouseButton::left).act.client_cmd = "game:shop_select_buy";
    shop.zones.push_back(std::move(goods));
    KivaUiZoneDefinition price = makeZone("shop_buy_price", 14, 320, 352, 24, K::entity_value);
    price.entity_id = "Shop.BuyPriceGp";
    price.entity_value_separator = kNameValueSeparator;
    shop.zones.push_back(std::move(price));
    KivaUiZoneDefinition bag = makeZone("shop_bag", 14, 350, 352, 200, K::inventory_full);
    bag.inventory_rows = 5;
    findOrAddUnmodifiedBinding(bag.clicks, KivaUiMouseButton::left).act.client_cmd = "game:shop_select_sell";
    shop.zones.push_back(std::move(bag));
    KivaUiZoneDefinition sell = makeZone("shop_sell_price", 14, 556, 352, 24, K::entity_value);
    sell.entity_id = "Shop.SellPrice";
    sell.entity_value_separator = kNameValueSeparator;
    shop.zones.push_back(std::move(sell));
    shop.zones.push_back(makeButtonZone("btn_shop_buy", 14, 592, 170, 30, "Купить", {}, "game:shop_buy"));
    shop.zones.push_back(makeButtonZone("btn_shop_sell", 196, 592, 170, 30, "Продать", {}, "game:shop_sell"));
    return shop;
}

// The side panel's stats window shows the character's level, his stats
// and skills, and the perks below them.
void addStatsZones(KivaUiProfile& profile) {
    for (KivaUiWindowDefinition& w : profile.windows) {
        if (w.system_name != "stats") continue;
        for (const KivaUiZoneDefinition& z : w.zones)
            if (z.kind == K::player_stats) return;
        // The stats rows hold no level: a line of its own names it.
        KivaUiZoneDefinition level = makeZone("stats_level", 14, 32, 452, 24, K::entity_value);
        level.entity_id = "PlayerStats.Level";
        level.entity_value_separator = kNameValueSeparator;
        w.zones.push_back(std::move(level));
        w.zones.push_back(makeZone("player_stats", 10, 58, 460, 372, K::player_stats));
        // Tall enough that the sections show three whole rows and the options four.
        w.height = 598;
        KivaUiZoneDefinition perks = makeZone("perks", 10, 436, 460, 152, K::perks);
        perks.perks_show_chosen = true;
        w.zones.push_back(std::move(perks));
        return;
    }
}

// The admin's punishment form: the player, names to pick from, the rules
// of the form's kind, a description, the player's recent chat, and the send
// button; the silence form and the ban form differ only in kind.
KivaUiWindowDefinition punishmentWindow(bool ban) {
    KivaUiWindowDefinition form =
        closableWindow(ban ? "admin_ban" : "admin_silence", ban ? "Бан" : "Молчание",
                       ban ? T::admin_ban : T::admin_silence, 360, 90, 620, 520, ban ? 80 : 79);
    form.zones.push_back(editableValueZone("admin_target", 10, 34, 290, 26, "Client.Admin.TargetName"));
    KivaUiZoneDefinition names = makeZone("admin_names", 10, 66, 290, 96, K::string_list);
    names.list_row_height = 18;
    names.text_scroll = true;
    names.answer_hover_bg = KivaUiColor{60, 70, 90, true, 255};
    findOrAddUnmodifiedBinding(names.clicks, KivaUiMouseButton::left).act.set_entity_id = "Client.Admin.TargetName";
    form.zones.push_back(std::move(names));
    // The client wraps the chat lines around the reported one for the zone named so.
    KivaUiZoneDefinition history = makeZone("chat_history", 310, 34, 300, 100, K::text_line);
    history.entity_id = "Client.Admin.ChatHistoryPreview";
    history.text_scroll = true;
    form.zones.push_back(std::move(history));
    // How many lines around the reported one the history shows.
    form.zones.push_back(makeZone("admin_chat_radius_label", 310, 138, 130, 26, K::label, "Строк вокруг"));
    form.zones.push_back(
        makeButtonZone("btn_admin_radius_less", 444, 138, 30, 26, "-", {}, "game:admin:chat_radius_dec"));
    KivaUiZoneDefinition radius = makeZone("admin_chat_radius", 478, 138, 60, 26, K::entity_value);
    radius.entity_id = "Client.Admin.ChatHistoryRadius";
    radius.entity_value_show_name = false;  // the label beside it names it
    form.zones.push_back(std::move(radius));
    form.zones.push_back(
        makeButtonZone("btn_admin_radius_more", 542, 138, 30, 26, "+", {}, "game:admin:chat_radius_inc"));
    KivaUiZoneDefinition rules = makeZone("admin_rules", 10, 170, 600, 236, K::punishment_rules_list);
    rules.text_scroll = true;
    rules.answer_hover_bg = KivaUiColor{60, 70, 90, true, 255};
    rules.answer_idle_bg = KivaUiColor{30, 34, 44, true, 255};
    form.zones.push_back(std::move(rules));
    form.zones.push_back(
        editableValueZone("admin_description", 10, 414, 600, 26, "Client.Admin.PunishmentDescription"));
    form.zones.push_back(makeButtonZone("btn_admin_send", 10, 448, 290, 30, ban ? "Забанить" : "Заткнуть", {},
                                        ban ? "game:admin:ban" : "game:admin:silence"));
    form.zones.push_back(
        makeButtonZone("btn_admin_clear", 320, 448, 290, 30, "Очистить", {}, "game:admin:clear_punishment_form"));
    // The command as it will be sent, with its length against the limit.
    KivaUiZoneDefinition command = makeZone("admin_full_command", 10, 484, 600, 30, K::text_area);
    command.entity_id = ban ? "Client.Admin.BanFullCommand" : "Client.Admin.SilenceFullCommand";
    command.font_px = 12;
    command.text_scroll = true;
    form.zones.push_back(std::move(command));
    return form;
}

// The game master's tools (Alt+A): the two punishment windows with fresh
// names to pick from, and the form that founds a guild with its leader.
KivaUiWindowDefinition adminToolsWindow() {
    KivaUiWindowDefinition tools =
        closableWindow("admin_tools", "Администратор", T::user_window, 1000, 430, 300, 196, 74);
    tools.default_hotkey = "Alt+A";
    tools.zones.push_back(
        makeButtonZone("btn_admin_open_silence", 10, 34, 135, 30, "Молчание…", {}, "game:admin:open_silence"));
    tools.zones.push_back(makeButtonZone("btn_admin_open_ban", 155, 34, 135, 30, "Бан…", {}, "game:admin:open_ban"));
    tools.zones.push_back(editableValueZone("admin_guild_name", 10, 76, 280, 26, "Client.Admin.AddGuildName"));
    tools.zones.push_back(editableValueZone("admin_guild_leader", 10, 108, 280, 26, "Client.Admin.AddGuildLeader"));
    tools.zones.push_back(
        makeButtonZone("btn_admin_addguild", 10, 150, 280, 30, "Основать гильдию", {}, "game:admin:addguild"));
    tools.height = 232;
    tools.zones.push_back(
        makeButtonZone("btn_admin_open_setstat", 10, 190, 280, 30, "Характеристики…", "admin_setstat"));
    return tools;
}

// A value of the stat setter chosen from its drop-down (typed when it has
// no names), its label above it.
KivaUiZoneDefinition listedValueZone(const char* name, float y, const char* key) {
    KivaUiZoneDefinition zone = editableValueZone(name, 460, y, 250, 26, key);
    zone.entity_value_show_name = false;
    zone.entity_value_edit_mode = 1;
    zone.entity_value_dropdown_to_ref_at = 0;
    return zone;
}

// The stat setter: a stat row of the character picks the stat and its
// value, both lists choose from names (positions, races, professions), the
// arrows step the chosen one, and the race's figure turns on a press.
KivaUiWindowDefinition adminSetstatWindow() {
    KivaUiWindowDefinition setstat =
        closableWindow("admin_setstat", "Установить характеристику", T::user_window, 300, 90, 720, 420, 82);
    setstat.zones.push_back(makeZone("player_stats", 10, 32, 440, 378, K::player_stats));
    setstat.zones.push_back(makeZone("setstat_pos_label", 460, 34, 250, 20, K::label, "Характеристика"));
    setstat.zones.push_back(listedValueZone("setstat_pos", 56, "Client.Admin.SetstatPos"));
    setstat.zones.push_back(makeZone("setstat_value_label", 460, 90, 250, 20, K::label, "Значение"));
    setstat.zones.push_back(listedValueZone("setstat_value", 112, "Client.Admin.SetstatValue"));
    KivaUiZoneDefinition figure = makeZone("setstat_figure", 525, 150, 120, 140, K::graphic);
    figure.entity_id = "Client.Admin.SetstatValue";
    figure.interactive = true;
    setstat.zones.push_back(std::move(figure));
    setstat.zones.push_back(
        makeButtonZone("btn_admin_setstat", 460, 372, 250, 30, "Установить", {}, "game:admin:setstat"));
    return setstat;
}

}  // namespace

namespace tavri::demo {

void addPlayerFeatureWindows(KivaUiProfile& profile) {
    addUniqueWindow(profile, signWindow());
    addUniqueWindow(profile, friendsWindow());
    addUniqueWindow(profile, friendsAddWindow());
    addUniqueWindow(profile, forgeWindow());
    addUniqueWindow(profile, shopWindow());
    addStatsZones(profile);
    addUniqueWindow(profile, punishmentWindow(false));
    addUniqueWindow(profile, punishmentWindow(true));
    addUniqueWindow(profile, adminToolsWindow());
    addUniqueWindow(profile, adminSetstatWindow());
}

}  // namespace tavri::demo

// The interface profiles of the demo root: the built-in default, and "demo",
// the default plus every window the client can show by now (chat, bag, trade,
// talk, stack split, window layout), which the generated demo root's settings
// select. Test roots keep the default alone unless a test asks for the selection.
#include "demo/demo_english_texts.hpp"
#include "demo/demo_feature_windows.hpp"
#include "demo/demo_macro_windows.hpp"
#include "demo/demo_registry.hpp"
#include "demo/demo_util.hpp"
#include "demo/demo_windows.hpp"
#include "ui/model/click_binding.hpp"
#include "ui/model/default_profile.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/model/profile_writer.hpp"
#include "ui/model/zone_presets.hpp"

#include <algorithm>
#include <string>
#include <system_error>

using tavri::demo::closableWindow;
using tavri::demo::kNameValueSeparator;

namespace {

using T = KivaUiWindowType;
using K = KivaUiZoneKind;

// A line of a value's name and the value, one row high, typed into when editable.
KivaUiZoneDefinition nameValueZone(const char* name, float x, float y, float w, const char* entity, bool editable) {
    KivaUiZoneDefinition zone = makeZone(name, x, y, w, 26, K::entity_value);
    zone.entity_id = entity;
    zone.entity_value_separator = kNameValueSeparator;
    zone.editable = editable;
    return zone;
}

void addWindow(KivaUiProfile& profile, KivaUiWindowDefinition win) {
    for (const KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == win.system_name) return;
    profile.windows.push_back(std::move(win));
}

KivaUiZoneDefinition* zoneNamed(KivaUiWindowDefinition& w, const std::string& name) {
    for (KivaUiZoneDefinition& z : w.zones)
        if (z.system_name == name) return &z;
    return nullptr;
}

// The side panel's buttons in rows of three wide enough for their labels,
// below the top 70 pixels where the performance boxes are drawn; the
// minimap under them, the developer wind's control under the minimap and
// the macro buttons under that.
void arrangeSidePanel(KivaUiWindowDefinition& side) {
    const char* const buttons[] = {"btn_equip",  "btn_stats",     "btn_book",        "btn_account",  "btn_bag",
                                   "btn_layout", "btn_trade_own", "btn_trade_other", "btn_settings", "btn_friends"};
    int i = 0;
    for (const char* name : buttons)
        if (KivaUiZoneDefinition* z = zoneNamed(side, name)) {
            z->x = 8.f + 70.f * static_cast<float>(i % 3);
            z->y = 72.f + 32.f * static_cast<float>(i / 3);
            z->w = 64;
            z->h = 28;
            ++i;
        }
    const float below = 72.f + 32.f * static_cast<float>((i + 2) / 3) + 4.f;
    if (KivaUiZoneDefinition* map = zoneNamed(side, "minimap")) map->y = below;
    const float windY = below + 140.f;
    addZoneIfNameUnique(side, makeZone("wind_label", 8, windY, 62, 26, K::label, "Ветер"));
    const std::string windKey = "Client.DevWeatherWindStrength";
    KivaUiZoneDefinition less = makeZone("wind_less", 74, windY, 30, 26, K::value_change_step, "-");
    less.entity_id = windKey;
    less.step_direction = 1;
    less.step_amount = 10;
    addZoneIfNameUnique(side, less);
    KivaUiZoneDefinition wind = makeZone("wind_value", 108, windY, 62, 26, K::entity_value);
    wind.entity_id = windKey;
    wind.editable = true;
    wind.entity_value_show_name = false;        // the label beside it names it
    wind.entity_value_use_placeholder = false;  // no wind is 0, not an empty box
    addZoneIfNameUnique(side, wind);
    KivaUiZoneDefinition more = makeZone("wind_more", 174, windY, 30, 26, K::value_change_step, "+");
    more.entity_id = windKey;
    more.step_amount = 10;
    addZoneIfNameUnique(side, more);
    for (const char* name : {"btn_macros", "btn_auto_action"})
        if (KivaUiZoneDefinition* z = zoneNamed(side, name)) z->y = windY + 32.f;
}

// The amounts that stay and that move, typed or nudged by one, then confirmed.
KivaUiWindowDefinition stackSplitWindow() {
    KivaUiWindowDefinition split =
        closableWindow("stack_split", "Разделить", T::item_stack_split, 600, 360, 300, 176, 71);
    // One line each, wide enough for the name and the amount.
    // An amount of 0 is an amount: it shows, not the empty placeholder.
    const auto amount = [](const char* name, float y, const char* key) {
        KivaUiZoneDefinition zone = nameValueZone(name, 14, y, 272, key, true);
        zone.entity_value_use_placeholder = false;
        return zone;
    };
    split.zones.push_back(amount("split_remain", 34, "Item.StackSplit.Remain"));
    split.zones.push_back(amount("split_move", 64, "Item.StackSplit.Move"));
    split.zones.push_back(
        makeButtonZone("btn_split_left", 14, 98, 40, 26, "<", {}, "game:item_stack_split_nudge_left"));
    split.zones.push_back(
        makeButtonZone("btn_split_right", 246, 98, 40, 26, ">", {}, "game:item_stack_split_nudge_right"));
    split.zones.push_back(makeButtonZone("btn_split_ok", 14, 134, 120, 30, "OK", {}, "game:item_stack_split_confirm"));
    split.zones.push_back(
        makeButtonZone("btn_split_cancel", 166, 134, 120, 30, "Отмена", {}, "game:item_stack_split_cancel"));
    return split;
}

// Shown alone while the character is dead; the button asks to come back.
KivaUiWindowDefinition restorePlayerWindow() {
    KivaUiWindowDefinition restore;
    restore.system_name = "restore_player";
    restore.display_name = "Смерть";
    restore.type = T::restore_player;
    restore.modal = true;
    restore.draggable = false;
    restore.placement = KivaUiWindowPlacement::center;
    restore.placement_full_window = true;
    restore.width = 360;
    restore.height = 130;
    restore.order = 75;
    KivaUiZoneDefinition title = makeTitleZone(restore.width);
    title.label = restore.display_name;
    restore.zones.push_back(std::move(title));
    KivaUiZoneDefinition text = makeZone("restore_text", 20, 34, 320, 26, K::label, "Вы погибли");
    text.interactive = false;
    restore.zones.push_back(std::move(text));
    restore.zones.push_back(makeButtonZone("btn_restore", 100, 76, 160, 34, "Воскреснуть", {}, "game:restore_player"));
    return restore;
}

KivaUiZoneDefinition noticeZone(const KivaUiWindowDefinition& gameArea) {
    constexpr int lines = 3;
    const float h = static_cast<float>(lines) * 17.f + 8.f;  // font 14 + 3 a line, 4 pixels above and below
    KivaUiZoneDefinition z = makeZone("notices", 10, gameArea.height - h - 10.f, std::min(600.f, gameArea.width - 20.f),
                                      h, K::system_messages);
    z.system_message_max_lines = lines;
    z.interactive = false;
    z.bg_color = makeUiColor(10, 14, 22);
    z.text_color = makeUiColor(245, 235, 200);
    return z;
}

// Every window but the playfield gets a background, and every title bar its
// window's name. The background is opaque (an opacity of its own, the
// full one): a window over the side panel or another window hides it.
void giveWindowsTitlesAndBackgrounds(KivaUiProfile& profile) {
    for (KivaUiWindowDefinition& w : profile.windows) {
        if (w.type == T::game_area) continue;
        if (!w.bg_color.set) w.bg_color = makeUiColor(34, 38, 48);
        if (!w.transparent) {
            w.transparent = true;
            w.opacity = 255;
        }
        for (KivaUiZoneDefinition& z : w.zones)
            if (z.kind == K::title && z.label.empty()) z.label = w.display_name;
    }
}

KivaUiProfile buildDemoInterfaceProfile(unsigned screenWidth, unsigned screenHeight) {
    KivaUiProfile profile = buildDefaultInterfaceProfile(screenWidth, screenHeight);
    profile.title = "demo";
    const float H = static_cast<float>(screenHeight);

    // The main chat stands open in game (as the editor makes it), docked
    // below the playfield right of the spell bar, which gives it the room.
    // 4 pixels short of the screen's foot: the composer stands on the
    // window's lower edge, and its frame shows whole above the screen's.
    KivaUiWindowDefinition chat = closableWindow("chat", "Чат", T::main_game_chat, 0, H - 160, 520, 156, 10);
    chat.draggable = true;
    chat.interface_default = true;
    chat.placement = KivaUiWindowPlacement::bottom_of_game;
    chat.zones.push_back(makeZone("chat_all", 6, 26, 508, 124, K::chat_all));  // its own composer at the bottom
    // Maximised, the chat grows downward from its title bar: the bar and its
    // close button keep their height and the chat starts right below them.
    KivaUiZoneAnchor fromTop;
    fromTop.kind = KivaUiAnchorKind::win;
    for (KivaUiZoneDefinition& z : chat.zones) {
        z.anchor_t = fromTop;
        z.anchor_b = KivaUiZoneAnchor{};
    }
    for (KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == "spell_bar") {
            w.width = std::max(w.width - chat.width, chat.width);
            for (KivaUiZoneDefinition& z : w.zones)
                if (z.kind == K::title) z.w = w.width;
            chat.fixed_x = w.fixed_x + w.width;
            chat.fixed_y = w.fixed_y;
        }
    addWindow(profile, std::move(chat));
    // The default profile's bar of spell slots stays empty in game: the spell
    // panel the player fills from the spellbook stands at the game area's
    // right edge, and the bar is left a plain panel under the playfield.
    for (KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == "spell_bar") {
            w.display_name = "Нижняя панель";
            w.zones.clear();
        }
    // Notices stand in the playfield's lower left corner, three lines at most.
    for (KivaUiWindowDefinition& w : profile.windows)
        if (w.type == T::game_area) addZoneIfNameUnique(w, noticeZone(w));

    KivaUiWindowDefinition bag = closableWindow("bag", "Сумка", T::user_window, 980, 120, 380, 420, 66);
    KivaUiZoneDefinition bagItems = makeZone("bag_items", 14, 34, 352, 280, K::inventory_full);
    bagItems.inventory_rows = 5;  // all 30 slots
    findOrAddUnmodifiedBinding(bagItems.clicks, KivaUiMouseButton::dbl_left).act.client_cmd = "game:use_item";
    findOrAddUnmodifiedBinding(bagItems.clicks, KivaUiMouseButton::right).act.client_cmd = "game:drop_item";
    bag.zones.push_back(std::move(bagItems));
    bag.zones.push_back(makeZone("bag_quick", 14, 322, 352, 44, K::inventory_quick));
    bag.zones.push_back(makeZone("bench", 14, 372, 352, 40, K::item_creation_bench));
    addWindow(profile, std::move(bag));
    for (KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == "side_panel")
            addZoneIfNameUnique(w, makeButtonZone("btn_bag", 20, 72, 36, 36, "Сумка", "bag"));

    // The worn items: a 3 x 3 block of slots; a right click takes one off.
    for (KivaUiWindowDefinition& w : profile.windows) {
        if (w.system_name != "equip") continue;
        for (int slot = 0; slot < 9; ++slot) {
            KivaUiZoneDefinition z =
                makeZone("wear_" + std::to_string(slot), 40.f + 90.f * static_cast<float>(slot % 3),
                         40.f + 80.f * static_cast<float>(slot / 3), 70, 70, K::equip_slot);
            z.wear_slot = slot;
            findOrAddUnmodifiedBinding(z.clicks, KivaUiMouseButton::right).act.client_cmd = "game:unequip_item";
            addZoneIfNameUnique(w, z);
        }
    }
    // Container windows ask for their items as they open; a press takes one.
    for (KivaUiWindowDefinition& w : profile.windows) {
        if (w.type != T::ground_loot && w.type != T::player_depot && w.type != T::guild_depot) continue;
        w.server_command = "view_items_on_ground";
        for (KivaUiZoneDefinition& z : w.zones)
            if (z.kind == K::ground_items)
                findOrAddUnmodifiedBinding(z.clicks, KivaUiMouseButton::left).act.client_cmd = "game:get_item";
        if (w.type == T::ground_loot) continue;
        // One toggle a page: the one on shows the page the depot shows.
        for (int page = 0; page < 5; ++page) {
            KivaUiZoneDefinition tab =
                makeButtonZone("depot_tab_" + std::to_string(page), 27.f + 58.f * page, 40, 54, 30,
                               std::to_string(page + 1), {}, "game:depot_tab_" + std::to_string(page));
            tab.kind = K::button_on_off;
            tab.button_on_off_group = "depot_tabs";
            tab.button_on_off_display = 1;
            tab.off.clicks = tab.clicks;
            tab.on.clicks = tab.clicks;
            tab.clicks.clear();
            addZoneIfNameUnique(w, tab);
        }
    }

    // Trade: the own showcase lists from the bag grid inside it; the other
    // player's showcase opens the buy form for its selected row.
    KivaUiWindowDefinition own = closableWindow("trade_own", "Обмен: вы", T::player_trade_own, 300, 160, 460, 400, 67);
    KivaUiZoneDefinition ownTable = makeZone("trade_items", 14, 34, 432, 180, K::table_content);
    ownTable.table_content_source = 1;
    own.zones.push_back(std::move(ownTable));
    KivaUiZoneDefinition offer = makeZone("trade_bag", 14, 220, 352, 130, K::inventory_full);
    findOrAddUnmodifiedBinding(offer.clicks, KivaUiMouseButton::left).act.client_cmd = "game:trade_offer_from_bag";
    own.zones.push_back(std::move(offer));
    own.zones.push_back(
        makeButtonZone("btn_trade_remove", 14, 358, 120, 30, "Снять", {}, "game:trade_remove_selected"));
    addWindow(profile, std::move(own));
    KivaUiWindowDefinition other =
        closableWindow("trade_other", "Обмен: партнёр", T::player_trade_other, 690, 160, 460, 360, 68);
    KivaUiZoneDefinition otherTable = makeZone("trade_items", 14, 34, 432, 270, K::table_content);
    otherTable.table_content_source = 1;
    other.zones.push_back(std::move(otherTable));
    other.zones.push_back(makeButtonZone("btn_trade_buy", 14, 316, 120, 30, "Купить", "trade_buy"));
    addWindow(profile, std::move(other));
    KivaUiWindowDefinition list =
        closableWindow("trade_list", "Выставить", T::player_trade_list, 560, 300, 300, 190, 73);
    KivaUiZoneDefinition listItem = makeZone("trade_list_item", 14, 34, 48, 48, K::item_graphic);
    listItem.entity_id = "Trade.List.Item";
    list.zones.push_back(std::move(listItem));
    list.zones.push_back(nameValueZone("trade_list_price", 72, 34, 210, "Trade.List.Price", true));
    list.zones.push_back(nameValueZone("trade_list_note", 72, 66, 210, "Trade.List.Note", true));
    list.zones.push_back(
        makeButtonZone("btn_trade_list", 14, 146, 120, 30, "Выставить", {}, "game:trade_list_confirm"));
    addWindow(profile, std::move(list));
    KivaUiWindowDefinition buy = closableWindow("trade_buy", "Покупка", T::player_trade_buy, 560, 300, 300, 160, 74);
    KivaUiZoneDefinition buyItem = makeZone("trade_buy_item", 14, 34, 48, 48, K::item_graphic);
    buyItem.entity_id = "Trade.Buy.Item";
    buy.zones.push_back(std::move(buyItem));
    // What the purchase costs and the seller's note, before the player confirms.
    buy.zones.push_back(nameValueZone("trade_buy_price", 72, 34, 210, "Trade.Buy.Price", false));
    buy.zones.push_back(nameValueZone("trade_buy_note", 72, 66, 210, "Trade.Buy.Note", false));
    buy.zones.push_back(
        makeButtonZone("btn_trade_buy_confirm", 14, 118, 120, 30, "Купить", {}, "game:trade_buy_confirm"));
    addWindow(profile, std::move(buy));
    for (KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == "side_panel") {
            addZoneIfNameUnique(w, makeButtonZone("btn_trade_own", 96, 72, 34, 36, "Лавка", {}, "game:trade_open_own"));
            addZoneIfNameUnique(
                w, makeButtonZone("btn_trade_other", 132, 72, 34, 36, "Торг", {}, "game:trade_open_other"));
        }

    KivaUiWindowDefinition talk = closableWindow("npc_talk", "Разговор", T::npc_talk, 420, 200, 480, 360, 69);
    // Who speaks and what they say, over the answers to choose from.
    KivaUiZoneDefinition speaker = makeZone("npc_name", 14, 34, 452, 22, K::entity_value);
    speaker.entity_id = "NpcTalk.Name";
    speaker.entity_value_show_name = false;
    talk.zones.push_back(std::move(speaker));
    KivaUiZoneDefinition page = makeZone("npc_text", 14, 60, 452, 140, K::entity_value);
    page.entity_id = "NpcTalk.Text";
    page.entity_value_show_name = false;
    page.entity_value_multiline = true;
    talk.zones.push_back(std::move(page));
    KivaUiZoneDefinition answers = makeZone("answers", 14, 206, 452, 140, K::npc_talk_answers);
    applyNpcTalkAnswersPreset(answers);
    talk.zones.push_back(std::move(answers));
    addWindow(profile, std::move(talk));

    addWindow(profile, stackSplitWindow());
    addWindow(profile, restorePlayerWindow());
    tavri::demo::addPlayerFeatureWindows(profile);
    tavri::demo::addMacroWindows(profile);
    tavri::demo::addControlsWindow(profile);

    // Where the player docks the standing windows; the button returns the chosen one to the profile's layout.
    KivaUiWindowDefinition layout = closableWindow("ui_layout", "Окна", T::user_window, 420, 140, 520, 320, 72);
    layout.draggable = true;
    layout.zones.push_back(makeZone("layout", 10, 30, 500, 240, K::interface_layout));
    layout.zones.push_back(
        makeButtonZone("btn_layout_reset", 10, 280, 200, 30, "Сбросить окно", {}, "game:ui_layout_reset_window"));
    addWindow(profile, std::move(layout));
    for (KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == "side_panel")
            addZoneIfNameUnique(w, makeButtonZone("btn_layout", 58, 72, 36, 36, "Окна", "ui_layout"));

    // The spellbook lists the known spells: a row dragged onto a spell panel
    // goes there, onto an F-key row of the chat macros beside it makes that
    // key cast it, and a right click gives it a hotkey. Its button opens the
    // spell panels' settings page.
    for (KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == "spellbook") {
            w.width = std::max(w.width, 820.f);
            for (KivaUiZoneDefinition& z : w.zones) {
                if (z.system_name == "title_bar") z.w = w.width;
                if (z.system_name == "btn_close") z.x = w.width - 30.f;
            }
            KivaUiZoneDefinition known =
                makeZone("known_spells", 14, 34, w.width - 218.f, w.height - 82.f, K::table_content);
            applyTableContentPreset(known);
            known.table_content_col_widths = "36,130,0,80,70,60,90";  // the seven columns; the description fills
            findOrAddUnmodifiedBinding(known.clicks, KivaUiMouseButton::right).act.client_cmd =
                "game:spellbook_assign_hotkey";
            addZoneIfNameUnique(w, std::move(known));
            addZoneIfNameUnique(w, makeZone("chat_macros", w.width - 196.f, 34, 182, 12 * 22 + 4, K::chat_macro_slots));
            addZoneIfNameUnique(w, makeButtonZone("btn_spell_panels", 14, w.height - 42.f, 200, 28, "Панели заклинаний",
                                                  {}, "game:spell_panel_settings"));
        }

    for (KivaUiWindowDefinition& w : profile.windows)
        if (w.system_name == "side_panel") {
            addZoneIfNameUnique(w, makeButtonZone("btn_friends", 0, 0, 64, 28, "Друзья", "friends"));
            arrangeSidePanel(w);
        }
    tavri::demo::completeSettingsAndGroundWindows(profile);

    giveWindowsTitlesAndBackgrounds(profile);
    tavri::demo::giveEnglishTexts(profile);
    letOrdinaryWindowsPassGameInput(profile);
    std::stable_sort(
        profile.windows.begin(), profile.windows.end(),
        [](const KivaUiWindowDefinition& a, const KivaUiWindowDefinition& b) { return a.order < b.order; });
    return profile;
}

// The profile as the client's reader leaves it (Russian forms from the plain
// texts, zones numbered in order, the spell panel settings window added), so
// that an editor's save of an untouched demo root rewrites nothing.
bool writeReadForm(const std::filesystem::path& path, const KivaUiProfile& built) {
    KivaUiProfile read;
    readInterfaceProfileText(interfaceProfileText(built), read);
    return writeInterfaceProfile(path, read);
}

}  // namespace

TAVRI_DEMO_WRITER(interface_profile) {
    const std::filesystem::path folder = interfaceProfileDir(root);
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) {
        error = "cannot create " + folder.string() + ": " + ec.message();
        return false;
    }
    if (!writeReadForm(folder / "default.ui", buildDefaultInterfaceProfile(1600, 900))) {
        error = "cannot write " + (folder / "default.ui").string();
        return false;
    }
    return true;
}

namespace tavri::demo {

bool writeDemoInterfaceSelection(const std::filesystem::path& root, std::string& error) {
    const std::filesystem::path path = interfaceProfileDir(root) / "demo.ui";
    if (!writeReadForm(path, buildDemoInterfaceProfile(1600, 900))) {
        error = "cannot write " + path.string();
        return false;
    }
    // The user file picks the demo profile and a view that fills its game
    // area: 34 cells each side of the player span 1380 pixels (the screen
    // less the side panel), 18 span the 740 above the bottom panels. The
    // client fills in every other key; a root already played in keeps its
    // user's file.
    const std::filesystem::path settings = root / "client_settings.cfg";
    std::error_code ec;
    if (std::filesystem::exists(settings, ec)) return true;
    return writeDemoFile(settings,
                         "# Demo data root: the demo interface profile.\n"
                         "interface_profile=demo\n"
                         "ui_profile=demo\n"
                         "vissize_x=34\n"
                         "vissize_y=18\n",
                         error);
}

}  // namespace tavri::demo

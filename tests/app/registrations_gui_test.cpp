// The running client's registration tables once it reached the game
// screen: which feature answers each server event code, slash command word,
// control action, key chain position, followed window type and game end
// row, as their installers registered them at start-up.
#include "app_script.hpp"

#include "app/application.hpp"
#include "app/sign_in.hpp"
#include "support/registration_owners.hpp"
#include "support/server_event_rows.hpp"
#include "ui/runtime/zone_kind_table.hpp"

#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using tavri::test::DemoRootAppTest;
using tavri::test::runAppScript;

// Adds nothing to the fixture; it gives the test a suite name of its own.
class RegistrationsTest : public DemoRootAppTest {};

using Action = KivaControlAction;

// Each feature's rows; everything not listed has none.
const std::map<std::string, std::set<int>> kEventOwners = {
    {"events", {0,  1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17,
                18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 32, 33, 34, 39, 43, 50}},
    {"features", {30, 31, 35, 36, 37, 38, 40, 49}},
    {"spells", {42}},
    {"macros", {51}},
};
// The test walks the registered words, not this list, so a word missing from the client shows only
// in the count of 8 checked there. A new word needs both its entry here and a higher count.
const std::map<std::string, std::set<std::string>> kSlashOwners = {
    {"features", {"/setstat", "/ban", "/unban", "/shutdown", "/addguild", "/silence", "/addfriend", "/delfriend"}},
};
// An action without an entry here is expected to have no owner, as long as it lies in the range
// the test walks. Moving an action to another feature's installer means moving it here too.
const std::map<std::string, std::set<Action>> kActionOwners = {
    {"app",
     {Action::sit, Action::fullscreen, Action::combat_mode, Action::equip, Action::inventory, Action::spellbook,
      Action::settings, Action::stats}},
    {"commands",
     {Action::attack_0, Action::attack_1, Action::attack_2, Action::scheme_next, Action::show_player_names,
      Action::show_guild_names, Action::show_all_hp, Action::show_spell_words, Action::show_magic_particles,
      Action::map_overlay_transparent}},
    {"chat", {Action::chat_expand, Action::chat_clear}},
    {"macros",
     {Action::macro_record_start, Action::macro_record_stop, Action::macro_run, Action::macro_stop, Action::fish,
      Action::fish_filter, Action::mine, Action::mine_filter, Action::harvest_stop}},
};

// Every position of the key chain has its row.
const std::map<std::string, std::set<KivaKeyChainPosition>> kKeyOwners = {
    {"app",
     {KivaKeyChainPosition::layout_panel, KivaKeyChainPosition::enum_list, KivaKeyChainPosition::control_actions,
      KivaKeyChainPosition::escape, KivaKeyChainPosition::settings_window}},
    {"commands", {KivaKeyChainPosition::value_edit}},
    {"chat", {KivaKeyChainPosition::chat_macro_key}},
    {"spells",
     {KivaKeyChainPosition::spell_cast, KivaKeyChainPosition::spell_settings, KivaKeyChainPosition::chat_macro_hotkey}},
};
// The window types whose closing a feature follows, in the order they run,
// with the folder that follows each.
const std::vector<std::pair<KivaUiWindowType, std::string>> kFollowedWindows = {
    {KivaUiWindowType::item_stack_split, "items"},     {KivaUiWindowType::forge, "features"},
    {KivaUiWindowType::player_trade_own, "features"},  {KivaUiWindowType::player_trade_other, "features"},
    {KivaUiWindowType::player_trade_list, "features"}, {KivaUiWindowType::player_trade_buy, "features"}};

// What each feature ends of a game when it ends, in the order they run.
const std::vector<std::pair<std::string, std::string>> kGameEndRows = {{"commands.attack_mode", "commands"},
                                                                       {"commands.frame_requests", "commands"},
                                                                       {"items.drag", "items"},
                                                                       {"items.drop_gold_amount", "items"},
                                                                       {"admin.punish_question", "features"},
                                                                       {"controls.prompt", "controls"},
                                                                       {"spells.hud_pointer", "spells"},
                                                                       {"spells.repeat_words", "spells"},
                                                                       {"app.controls_reset_question", "app"},
                                                                       {"app.zone_value_edit", "app"}};

// A few commands of each folder; their rows sit in the dispatcher's table.
const std::map<std::string, std::vector<KivaCommandKey>> kCommandOwners = {
    {"controls", {{"game:controls_assign", false}, {"game:target_scheme_next", false}}},
    {"commands", {{"game:ui_layout_reset_all", false}, {"game:attack_mode_", true}, {"view_bag", false}}},
    {"features", {{"game:trade_buy_confirm", false}, {"game:team_create", false}}},
    {"items", {{"game:equip_item", false}, {"game:item_stack_split_confirm", false}}},
    {"spells", {{"game:spellbook_assign_hotkey", false}}},
};
// Zone kinds whose press a game feature fills; the runtime fills its own.
const std::map<KivaUiZoneKind, std::string> kZonePressOwners = {
    {KivaUiZoneKind::player_stats, "features"},
    {KivaUiZoneKind::perks, "features"},
    {KivaUiZoneKind::spell_panel_settings, "spells"},
    {KivaUiZoneKind::table_content, "runtime"},
};

// Turns the tables above round: they list keys by owner, and this finds the owner of a key. Event
// code 42 gives "spells", while 41 stands in no set and gives the empty string, which the test
// compares with the owner of a code that has no row. A key should stand under one owner only,
// since the map is walked in the order of the names and the first match wins.
template <class Key, class Owners>
std::string expectedOwner(const Owners& owners, const Key& key) {
    for (const auto& [owner, keys] : owners)
        if (keys.count(key)) return owner;
    return {};
}

// All comparisons run inside the second step, while the client and its tables exist. They don't
// stop at the first mismatch, so one run reports every row that differs.
TEST_F(RegistrationsTest, EachCodeWordAndActionHasTheRowOfItsFeature) {
    bool finished = false;
    const int status = runAppScript(
        {[](KivaApplication& app) {
             // The account name is emptied before play is pressed; the next step then waits for
             // the game screen.
             setTextFieldText(app.signIn.accountField, "");
             pressPlay(app);
             return true;
         },
         [](KivaApplication& app) {
             if (!app.inGame) return false;
             const KivaGameRegistries& rows = app.game.registries;
             // A second event table, built by the test support and not taken from the client. It
             // is held to the same owners, so the two can't drift apart unnoticed.
             const KivaEventRegistry support = tavri::test::serverEventRows();
             // Going through every code below the count, and not just the listed ones, also
             // catches a row that a feature registered without an entry in the table above.
             for (int code = 0; code < kServerEventCodeCount; ++code) {
                 const std::string owner = expectedOwner(kEventOwners, code);
                 EXPECT_EQ(rowOwner(rows.events.rows, code), owner) << "event " << code;
                 // The owner alone doesn't prove that a code is answered, so the handler is
                 // checked as well: code 42 must have one, and code 41, which has no owner, must
                 // have none.
                 EXPECT_EQ(eventHandler(rows.events, code) != nullptr, !owner.empty()) << "event " << code;
                 EXPECT_EQ(rowOwner(support.rows, code), owner) << "the passes run without the client, " << code;
             }
             EXPECT_EQ(rows.slash.entries.size(), 8u);
             for (const auto& entry : rows.slash.entries)
                 EXPECT_EQ(entry.owner, expectedOwner(kSlashOwners, entry.key)) << entry.key;
             // Walks the actions by their numbers, both ends included, and so relies on the order
             // of the enum. Actions numbered outside these two ends aren't checked, even if they
             // are listed above.
             for (int id = static_cast<int>(Action::show_player_names); id <= static_cast<int>(Action::macro_stop);
                  ++id) {
                 const Action action = static_cast<Action>(id);
                 EXPECT_EQ(rowOwner(rows.actions, action), expectedOwner(kActionOwners, action)) << "action " << id;
             }
             // Takes settings_window as the last position of the chain. A position added behind it
             // would go unchecked until this bound is moved.
             for (int p = 0; p <= static_cast<int>(KivaKeyChainPosition::settings_window); ++p) {
                 const auto position = static_cast<KivaKeyChainPosition>(p);
                 EXPECT_EQ(rowOwner(rows.keys, position), expectedOwner(kKeyOwners, position)) << "key position " << p;
             }
             // The rows are copied into a plain list of pairs, so that one comparison covers the
             // window types, their owners, their number and the order they run in.
             std::vector<std::pair<KivaUiWindowType, std::string>> followed;
             for (const auto& entry : rows.windows.entries) followed.emplace_back(entry.key, entry.owner);
             EXPECT_EQ(followed, kFollowedWindows);
             std::vector<std::pair<std::string, std::string>> ends;
             // Same approach as for the windows: two rows that change places fail here even if
             // both keep their owners, because the order in which a game's parts end is part of
             // what is checked.
             for (const auto& entry : rows.ends.entries) ends.emplace_back(entry.key, entry.owner);
             EXPECT_EQ(ends, kGameEndRows);
             // Checks in one direction only: each command listed must belong to its folder, but
             // further commands in the dispatcher's table go unnoticed.
             for (const auto& [owner, keys] : kCommandOwners)
                 for (const KivaCommandKey& key : keys) EXPECT_EQ(rowOwner(rows.commands, key), owner) << key.text;
             for (const auto& [kind, owner] : kZonePressOwners)
                 EXPECT_EQ(zoneKindEntryOwner(app.runtime.zoneKinds, kind, KivaUiZoneKindEntry::press), owner)
                     << static_cast<int>(kind);
             return true;
         }},
        600, &finished);
    EXPECT_EQ(status, 0);
    // If the game screen isn't reached within 600 frames, none of the comparisons above has run,
    // and this is the check that shows it.
    EXPECT_TRUE(finished);
}

}  // namespace

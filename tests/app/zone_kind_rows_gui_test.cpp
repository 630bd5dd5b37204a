// The running client's zone-kind, window-type and editable-value rows: each
// game feature's installer fills the entries of the kinds, window types and
// values it owns at start-up, beside the runtime's own.
#include "app/application.hpp"
#include "app_script.hpp"
#include "support/registration_owners.hpp"
#include "ui/runtime/values/editable_values.hpp"
#include "ui/runtime/zone_kind_table.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

using namespace tavri::test;

namespace {

using ZoneKindRowsTest = DemoRootAppTest;
using K = KivaUiZoneKind;
using E = KivaUiZoneKindEntry;

// Start-up alone fills the tables read here, so the test opens no window and sends no input: one
// step looks up the rows in app.runtime and compares their owners. The owner belongs to an entry,
// not to a whole kind. For player_stats, press is owned by "features" while draw stays with
// "runtime", so moving one entry to another feature changes one line of the table below.
TEST_F(ZoneKindRowsTest, EachFeatureHoldsTheEntriesOfItsKindsAndWindowTypes) {
    bool finished = false;
    // The script has a single step. Returning true ends it; a step that returned false would be
    // run again, which this one has no need of.
    const int status = runAppScript(
        {[](KivaApplication& app) -> bool {
            // One expectation: the entry of this kind must have been filled by this owner.
            struct Case {
                K kind;
                E entry;
                const char* owner;
            };
            const Case cases[] = {
                {K::player_stats, E::press, "features"},
                {K::perks, E::press, "features"},
                {K::spell_panel_settings, E::draw, "spells"},
                {K::spell_panel_settings, E::press, "spells"},
                {K::player_stats, E::draw, "runtime"},
                {K::title, E::press, "runtime"},
                {K::chat_all, E::draw, "chat"},
                {K::chat_macro_slots, E::draw, "chat"},
                {K::spell_slot, E::draw, "spells"},
                {K::perks, E::wheel, "features"},
                {K::text_area, E::draw, "features"},
                {K::text_area_item_param, E::draw, "features"},
                {K::forge_recipe_list, E::press, "features"},
                {K::forge_recipe_list, E::holdsInput, "features"},
                {K::forge_materials, E::wheel, "features"},
                {K::friends_list, E::click, "features"},
                {K::punishment_rules_list, E::click, "features"},
                {K::auto_action_hud, E::click, "macros"},
                {K::auto_action_hud, E::contentSize, "macros"},
                {K::friends_list, E::press, "features"},
                {K::friends_list, E::wheel, "features"},
                {K::punishment_rules_list, E::press, "features"},
                {K::punishment_rules_list, E::wheel, "features"},
                {K::auto_action_hud, E::press, "macros"},
            };
            // EXPECT rather than a stop at the first mismatch, so one run reports each wrong
            // owner. The message gives the entry as a number, its position in the enum.
            for (const Case& c : cases)
                EXPECT_EQ(zoneKindEntryOwner(app.runtime.zoneKinds, c.kind, c.entry), c.owner)
                    << zoneKindName(c.kind) << " entry " << static_cast<int>(c.entry);
            // The game marks the kinds of its own whose look follows the pointer.
            for (const K kind : {K::friends_list, K::forge_recipe_list, K::forge_materials, K::spell_panel_settings,
                                 K::auto_fish_filter, K::auto_mine_hotkeys, K::auto_action_hud, K::rarity_loot_list})
                EXPECT_TRUE(zoneKindRow(app.runtime.zoneKinds, kind).hoverRedraw) << zoneKindName(kind);
            // Both trade window types need a row of their own from "features", with a prepareOpen
            // hook set.
            for (const KivaUiWindowType type :
                 {KivaUiWindowType::player_trade_list, KivaUiWindowType::player_trade_buy}) {
                const KivaUiWindowTypeRow* row = findWindowTypeRow(app.runtime.windowTypes, type);
                // The null test comes first in the && chain, so a type without a row fails the
                // expectation instead of being dereferenced.
                EXPECT_TRUE(row && row->owner == "features" && row->prepareOpen) << static_cast<int>(type);
            }
            // The lookup answers null for a type that has no row, and item_viewer must stay such a
            // type.
            EXPECT_EQ(findWindowTypeRow(app.runtime.windowTypes, KivaUiWindowType::item_viewer), nullptr);
            // The editable values the game owns, each from its feature.
            const std::vector<std::pair<std::string, std::vector<std::string>>> editableOwners = {
                {"admin",
                 {"Client.AdminAccessLevel", "Client.Admin.ChatHistoryRadius", "Client.Admin.SetstatPos",
                  "Client.Admin.SetstatValue", "Character.Race", "PlayerStats.Race", "Client.Admin.BanDays",
                  "Client.Admin.SilenceHours", "Client.Admin.TargetName", "Client.Admin.PunishmentDescription",
                  "Client.Admin.AddGuildName", "Client.Admin.AddGuildLeader"}},
                {"features", {"Trade.List.Price", "Trade.List.Note", "Friends.AddName"}},
                {"macros", {"Macro.Passes", "Macro.Step.HpPercent", "Macro.Step.Repeat", "Macro.Step.PauseMs"}},
            };
            // Sums the keys expected over all owners, here 12 + 3 + 4 = 19, for the size check
            // after the loop.
            std::size_t listed = 0;
            for (const auto& [owner, keys] : editableOwners) {
                listed += keys.size();
                for (const std::string& key : keys) {
                    const auto row =
                        std::find_if(app.runtime.editableOwners.rows.begin(), app.runtime.editableOwners.rows.end(),
                                     [&key](const KivaUiEditableRow& r) { return r.key == key; });
                    // A missing key leaves row at end(), which must not be dereferenced.
                    // EXPECT_TRUE does not stop the step, so the owner is read only under the if.
                    const bool found = row != app.runtime.editableOwners.rows.end();
                    EXPECT_TRUE(found) << key;
                    if (found) {
                        EXPECT_EQ(row->owner, owner) << key;
                    }
                }
            }
            // The loop proves that each listed key is present; the equal size proves that nothing
            // else is. A feature that registers a new editable value therefore has to add its key
            // to the table above, or this count fails.
            EXPECT_EQ(app.runtime.editableOwners.rows.size(), listed);
            return true;
        }},
        20, &finished);
    // The expectations inside the step count only if it ran, so the exit status and the finished
    // flag are both checked.
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(finished);
}

// A click on the friends list picks (single and double click) or opens the
// menu (right click), any other click is used without a command; a click on
// the punishment rules toggles the rule under the pointer.
TEST_F(ZoneKindRowsTest, TheFriendsAndPunishmentListsTurnClicksIntoTheirCommands) {
    // Takes the click entries out of the table and calls them directly, without a window or
    // pointer events, so only the command each one returns is tested.
    bool finished = false;
    const int status = runAppScript(
        {[](KivaApplication& app) -> bool {
            const KivaUiZoneKindClickFn& friends = zoneKindRow(app.runtime.zoneKinds, K::friends_list).click;
            const KivaUiZoneKindClickFn& rules = zoneKindRow(app.runtime.zoneKinds, K::punishment_rules_list).click;
            // Both entries must be set before the calls below. ASSERT macros return void and
            // cannot be used in a lambda that returns bool, hence the recorded failure and the
            // early return.
            if (!friends || !rules) {
                ADD_FAILURE() << "no click entry";
                return true;
            }
            const KivaUiZoneDefinition zone;
            // The point (10, 10) lies inside the 100 by 100 rectangle, so each call stands for a
            // click that hit the zone.
            const std::optional<sf::FloatRect> rect = sf::FloatRect(0.f, 0.f, 100.f, 100.f);
            const std::optional<sf::Vector2f> point = sf::Vector2f(10.f, 10.f);
            const struct {
                int clickKind;
                const char* friendsCommand;
            } cases[] = {{0, "game:friends_list_click"},
                         {1, "game:friends_list_click"},
                         {2, "game:friends_list_context"},
                         {3, ""}};
            for (const auto& c : cases) {
                // The expected value is an optional that holds a string, so a handler returning
                // nullopt fails for each of the four click kinds.
                EXPECT_EQ(friends(zone, rect, point, c.clickKind), std::optional<std::string>(c.friendsCommand))
                    << c.clickKind;
                // The rules list ignores the click kind: 0 to 3 all have to give the same toggle
                // command.
                EXPECT_EQ(rules(zone, rect, point, c.clickKind),
                          std::optional<std::string>("game:admin:toggle_punishment_rule"))
                    << c.clickKind;
            }
            return true;
        }},
        20, &finished);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(finished);
}

}  // namespace

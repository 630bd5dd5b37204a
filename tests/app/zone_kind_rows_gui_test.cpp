// The running client's zone-kind and window-type rows: each game feature's
// installer fills the entries of the kinds and window types it owns at
// start-up, beside the runtime's own.
#include "app/application.hpp"
#include "app_script.hpp"
#include "support/registration_owners.hpp"
#include "ui/runtime/zone_kind_table.hpp"

#include <gtest/gtest.h>

using namespace tavri::test;

namespace {

using ZoneKindRowsTest = DemoRootAppTest;
using K = KivaUiZoneKind;
using E = KivaUiZoneKindEntry;

TEST_F(ZoneKindRowsTest, EachFeatureHoldsTheEntriesOfItsKindsAndWindowTypes) {
    bool finished = false;
    const int status =
        runAppScript({[](KivaApplication& app) -> bool {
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
                             {K::perks, E::wheel, "features"},
                             {K::text_area, E::draw, "features"},
                             {K::text_area_item_param, E::draw, "features"},
                         };
                         for (const Case& c : cases)
                             EXPECT_EQ(zoneKindEntryOwner(app.runtime.zoneKinds, c.kind, c.entry), c.owner)
                                 << zoneKindName(c.kind) << " entry " << static_cast<int>(c.entry);
                         for (const KivaUiWindowType type :
                              {KivaUiWindowType::player_trade_list, KivaUiWindowType::player_trade_buy}) {
                             const KivaUiWindowTypeRow* row = findWindowTypeRow(app.runtime.windowTypes, type);
                             EXPECT_TRUE(row && row->owner == "features" && row->prepareOpen) << static_cast<int>(type);
                         }
                         EXPECT_EQ(findWindowTypeRow(app.runtime.windowTypes, KivaUiWindowType::item_viewer), nullptr);
                         return true;
                     }},
                     20, &finished);
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(finished);
}

}  // namespace

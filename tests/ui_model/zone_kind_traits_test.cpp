// The zone kind table: names read back as their kinds, and a kind's preset
// applies when a zone is given the kind.
#include "ui/model/zone_kind_traits.hpp"
#include "ui/model/zone_presets.hpp"

#include <gtest/gtest.h>

TEST(ZoneKindTraits, EveryKindNameReadsBackAsItsKind) {
    // The loop counts on perks being the last kind and on the values running from 0 without gaps.
    // A kind added after perks is not checked until this bound moves.
    for (int i = 0; i <= static_cast<int>(KivaUiZoneKind::perks); ++i) {
        const auto kind = static_cast<KivaUiZoneKind>(i);
        EXPECT_EQ(parseZoneKindName(zoneKindName(kind)), kind) << zoneKindName(kind);
        EXPECT_EQ(zoneKindInfo(kind).kind, kind);
    }
    EXPECT_EQ(findZoneKindInfo("Forge_Recipe_List"), nullptr);
    // A value outside the enumeration still gets an entry back, one with no trait bits. The name
    // lookup above returns null instead, and it is case-sensitive.
    EXPECT_EQ(zoneKindInfo(static_cast<KivaUiZoneKind>(99)).traits.bits, 0u);
}

TEST(ZoneKindTraits, PresetAppliesOnAKindChangeAndBarsRefillWithoutFill) {
    struct Case {
        const char* name;
        KivaUiZoneKind from;
        bool filled;
        KivaUiZoneKind to;
        const char* entity;      // entity key after the preset
        bool selectedColourSet;  // forge_selected_color after the preset
    };
    // Giving a zone the kind it already has leaves its settings alone, so the second forge list
    // row gets no colour. A progress bar is the exception: while its fill colour is unset the
    // preset runs again and sets "hp".
    const Case cases[] = {
        {"button to forge list", KivaUiZoneKind::button, false, KivaUiZoneKind::forge_recipe_list, "", true},
        {"forge list again", KivaUiZoneKind::forge_recipe_list, false, KivaUiZoneKind::forge_recipe_list, "", false},
        {"bar again without fill", KivaUiZoneKind::progress_bar, false, KivaUiZoneKind::progress_bar, "hp", false},
        {"bar again with fill", KivaUiZoneKind::progress_bar, true, KivaUiZoneKind::progress_bar, "", false},
        {"button to bar", KivaUiZoneKind::button, false, KivaUiZoneKind::progress_bar, "hp", false},
        {"button to label", KivaUiZoneKind::button, false, KivaUiZoneKind::label, "", false},
    };
    for (const Case& c : cases) {
        KivaUiZoneDefinition z;
        z.kind = c.from;
        // Which colour it is does not matter, only that one is set.
        if (c.filled) z.fill_color = makeUiColor(1, 2, 3);
        zoneKindPreset(z, c.to);
        EXPECT_EQ(z.kind, c.to) << c.name;
        EXPECT_EQ(z.entity_id, c.entity) << c.name;
        EXPECT_EQ(z.forge_selected_color.set, c.selectedColourSet) << c.name;
    }
}

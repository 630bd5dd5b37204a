// The stat allocation's spending rules and FP payload, the stats window's
// hit test and skill progress, and the perk catalogue with its file.
#include "game/features/perk_catalog.hpp"
#include "game/features/perks_panel.hpp"
#include "game/features/stat_allocation.hpp"
#include "game/features/stats_window.hpp"
#include "support/temp_dir.hpp"
#include "ui/model/zone_definition.hpp"
#include "world/player_stats.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

using namespace tavri::test;

namespace {

std::string zeros(int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += "0:";
    return out;
}

TEST(StatAllocation, ThePayloadCarriesTheDeltasAndTheWireSlots) {
    KivaPlayerStats stats;
    KivaStatAllocation a;
    initStatAllocation(a, stats, 10);
    a.deltas[0] = 2;
    a.deltas[7] = 1;
    a.perkChoices[0] = 3;
    EXPECT_EQ(buildStatsRequest(a, 10), "2:0:0:0:0:0:0:1:" + zeros(17) + "3:" + zeros(9));

    // One slot and no server choices: one 0 each, one slot on the wire.
    initStatAllocation(a, stats, 1);
    EXPECT_EQ(a.perkChoices, std::vector<std::int32_t>{0});
    EXPECT_EQ(a.originalPerkChoices, std::vector<std::int32_t>{0});
    EXPECT_EQ(buildStatsRequest(a, 1), zeros(26));

    // More server choices than slots: all kept, only the slots sent; a
    // negative choice goes out as 0.
    stats.perkChoices = {4, -2, 6, 7};
    initStatAllocation(a, stats, 2);
    EXPECT_EQ(a.perkChoices.size(), 4u);
    EXPECT_EQ(buildStatsRequest(a, 2), zeros(25) + "4:0:");
    a.perkChoices.clear();  // the server's choices fill slots the edit lacks
    EXPECT_EQ(buildStatsRequest(a, 3), zeros(25) + "4:0:6:");
}

TEST(StatAllocation, SpendingRules) {
    KivaPlayerStats stats;
    stats.values[kStatStatPoints] = 2;
    stats.values[kStatSkillPoints] = 6;
    KivaStatAllocation a;
    initStatAllocation(a, stats, 10);
    using K = KivaStatsClick;
    struct Step {
        K kind;
        int row;
        bool result;
        int delta;  // of the row afterwards
        int freeStat, freeSkill;
        bool pending;
    };
    const std::vector<Step> steps = {
        {K::decrease, 0, true, 0, 2, 6, false},  // nothing to return
        {K::increase, 0, true, 1, 1, 6, true},   {K::increase, 0, true, 2, 0, 6, true},
        {K::increase, 0, true, 2, 0, 6, true},  // no stat point left
        {K::increase, 9, true, 1, 0, 5, true},   {K::increase, 9, true, 2, 0, 4, true},
        {K::increase, 9, true, 3, 0, 3, true},   {K::increase, 9, true, 4, 0, 2, true},
        {K::increase, 9, true, 5, 0, 1, true},   {K::increase, 9, true, 5, 0, 1, true},  // a skill rises by 5 at most
        {K::increase, 21, false, 0, 0, 1, true}, {K::decrease, -1, false, 0, 0, 1, true},
        {K::none, 3, false, 0, 0, 1, true},      {K::selectRow, 4, true, 0, 0, 1, true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        const Step& s = steps[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(applyStatsClick(a, s.kind, s.row), s.result);
        if (s.row >= 0 && s.row < 21) {
            EXPECT_EQ(a.deltas[static_cast<std::size_t>(s.row)], s.delta);
        }
        EXPECT_EQ(a.freeStatPoints, s.freeStat);
        EXPECT_EQ(a.freeSkillPoints, s.freeSkill);
        EXPECT_EQ(a.pending, s.pending);
    }
    EXPECT_EQ(a.selectedRow, 4);

    // Returning every point clears pending only while the perks are the server's.
    a.perkChoices[1] = 2;
    for (int i = 0; i < 2; ++i) applyStatsClick(a, K::decrease, 0);
    for (int i = 0; i < 5; ++i) applyStatsClick(a, K::decrease, 9);
    EXPECT_TRUE(a.pending);
    EXPECT_TRUE(hasPendingStatChanges(a));
    a.perkChoices[1] = 0;
    applyStatsClick(a, K::increase, 0);
    applyStatsClick(a, K::decrease, 0);
    EXPECT_FALSE(a.pending);
    EXPECT_FALSE(hasPendingStatChanges(a));
}

TEST(StatAllocation, ARefreshWhilePendingKeepsTheEdits) {
    KivaPlayerStats stats;
    stats.values[kStatStatPoints] = 3;
    stats.perkChoices = {1};
    KivaStatAllocation a;
    initStatAllocation(a, stats, 1);
    applyStatsClick(a, KivaStatsClick::increase, 2);
    a.perkChoices[0] = 5;
    a.selectedPerkSection = 2;
    stats.values[kStatStatPoints] = 0;
    stats.perkChoices = {1, 2, 3};
    refreshStatAllocation(a, stats, 1);
    EXPECT_EQ(a.deltas[2], 1);
    EXPECT_EQ(a.freeStatPoints, 0);
    EXPECT_EQ(a.originalPerkChoices, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(a.perkChoices, (std::vector<std::int32_t>{5, 0, 0}));
    EXPECT_EQ(a.selectedPerkSection, 2);
    EXPECT_TRUE(a.pending);
    initStatAllocation(a, stats, 1);
    EXPECT_EQ(a.deltas[2], 0);
    EXPECT_EQ(a.perkChoices, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(a.selectedPerkSection, 2);
}

TEST(StatsWindow, RowsBonusesAndSkillProgress) {
    EXPECT_EQ(setstatPosOfStatsRow(0), 2);
    EXPECT_EQ(setstatPosOfStatsRow(20), 22);
    EXPECT_EQ(setstatPosOfStatsRow(21), -1);
    EXPECT_EQ(wirePosOfStatsRow(13), 21);
    EXPECT_EQ(wirePosOfStatsRow(-1), -1);
    for (const auto& [bonus, text] :
         std::vector<std::pair<int, std::string>>{{0, ""}, {5, " (+5)"}, {-3, " (-3)"}, {INT32_MIN, " (-2147483648)"}})
        EXPECT_EQ(formatStatBonus(bonus), text);

    KivaPlayerStats stats;
    // Profession 0, race 0, sword (row 7): rate 3 + 0.03.
    EXPECT_EQ(skillPointsNeeded(stats, 7, 3), 1);
    EXPECT_EQ(skillPointsNeeded(stats, 7, 13), 59);  // 100 x 1.8 / 3.03
    EXPECT_EQ(skillPointsNeeded(stats, 7, 1), 2);    // below 3 the need grows again
    // A profession above 4 and a race above 3 read as 4 and 3.
    stats.values[kStatProfession] = 9;
    stats.values[kStatRace] = 7;
    EXPECT_EQ(skillPointsNeeded(stats, 7 + 16, 13), 50);  // 180 / (3 + 0.6)
    EXPECT_EQ(skillPointsNeeded(stats, 7, 1000000), INT32_MAX);
}

TEST(StatsWindow, PressesHitRowsButtonsAndTheApplyGap) {
    KivaUiZoneDefinition zone;
    zone.kind = KivaUiZoneKind::player_stats;
    const sf::FloatRect rect(100.f, 50.f, 400.f, 200.f);  // shorter than the rows
    KivaPlayerStats stats;
    KivaStatAllocation a;
    // Without a font: rows are 16 high from y 54; the gap after row 6 is 8.
    const float rowH = 16.f;
    auto rowY = [&](int row) { return 54.f + rowH * static_cast<float>(row) + (row > 6 ? 8.f : 0.f) + 2.f; };
    EXPECT_EQ(statsWindowHit(zone, rect, 150.f, rowY(0), stats, a, nullptr).kind, KivaStatsClick::selectRow);
    const KivaStatsWindowHit low = statsWindowHit(zone, rect, 150.f, rowY(20), stats, a, nullptr);
    EXPECT_EQ(low.kind, KivaStatsClick::selectRow);  // below the zone, still a row
    EXPECT_EQ(low.row, 20);
    const float gapY = 54.f + rowH * 7.f + 4.f;
    EXPECT_EQ(statsWindowHit(zone, rect, 150.f, gapY, stats, a, nullptr).kind, KivaStatsClick::none);
    a.pending = true;
    EXPECT_EQ(statsWindowHit(zone, rect, 150.f, gapY, stats, a, nullptr).kind, KivaStatsClick::apply);
    a.freeSkillPoints = 1;
    EXPECT_EQ(statsWindowHit(zone, rect, 150.f, gapY, stats, a, nullptr).kind, KivaStatsClick::none);

    // The selected row's plus button lies just left of the bonus column
    // (bonus width 80 without a font, value-bonus gap 4, button 11 x 10).
    a.selectedRow = 3;
    const float bonusX = 100.f + 400.f - 4.f - 80.f;
    const float plusX = bonusX - 4.f - 11.f + 1.f;
    const float btnY = 54.f + rowH * 3.f + 1.f + 1.f;
    EXPECT_EQ(statsWindowHit(zone, rect, plusX + 5.f, btnY + 4.f, stats, a, nullptr).kind, KivaStatsClick::increase);
    // The minus button sits a gap left of the value text "0".
    const float valueRight = plusX - 1.f - 2.f;
    const float minusX = valueRight - measureTextWidth("0", 14, nullptr) - 2.f - 11.f;
    EXPECT_EQ(statsWindowHit(zone, rect, minusX + 5.f, btnY + 4.f, stats, a, nullptr).kind, KivaStatsClick::decrease);
    EXPECT_EQ(statsWindowHit(zone, rect, minusX + 5.f, btnY + 4.f, stats, a, nullptr).row, 3);
    // On another row the same x only selects.
    EXPECT_EQ(statsWindowHit(zone, rect, plusX + 5.f, btnY + 4.f + rowH, stats, a, nullptr).kind,
              KivaStatsClick::selectRow);
}

KivaPerkCatalog parsed(const std::string& text) {
    KivaPerkCatalog c;
    parsePerksCfg(text, c);
    return c;
}

TEST(PerkCatalog, TheBuiltInCatalogueAndTheFile) {
    KivaPerkCatalog builtIn;
    defaultPerkCatalog(builtIn);
    EXPECT_EQ(builtIn.wireSlots, 10);
    ASSERT_EQ(builtIn.sections.size(), 10u);
    EXPECT_EQ(builtIn.sections[6].level, 65);
    EXPECT_EQ(builtIn.sections[4].options[7].name, "perk.option.4.8");
    EXPECT_EQ(builtIn.sections[5].options[0].name, "perk.option.unknown");

    const KivaPerkCatalog merged = parsed(
        "\xEF\xBB\xBF# perks\r\n[section]\nindex=2\nlevel=5\nname=first\n[section]\n index = 2 \nlevel=7\nname=\n"
        "[option]\nsection=12\nvalue=3\nname=x\n[option]\nsection=2\nvalue=1\nname=a\n[option]\nsection=2\nvalue=1\n"
        "[option]\nsection=2\nvalue=abc\nname=dropped\nIndex=9\n[section]\nindex=abc\nlevel=1\n");
    ASSERT_EQ(merged.sections.size(), 3u);
    EXPECT_EQ(merged.sections[0].index, 0);  // a non-numeric index reads as 0
    EXPECT_EQ(merged.sections[1].index, 2);
    EXPECT_EQ(merged.sections[1].level, 7);
    EXPECT_EQ(merged.sections[1].name, "first");
    ASSERT_EQ(merged.sections[1].options.size(), 1u);
    EXPECT_EQ(merged.sections[1].options[0].name, "perk.option.unknown");
    EXPECT_EQ(merged.sections[2].index, 12);
    EXPECT_EQ(merged.sections[2].level, 0);
    EXPECT_EQ(merged.sections[2].name, "perk.section.12");
    EXPECT_EQ(merged.wireSlots, 10);

    for (const auto& [line, slots] : std::vector<std::pair<std::string, int>>{{"wire_slots=4", 4},
                                                                              {"wire_slots=0", 1},
                                                                              {"wire_slots=-3", 1},
                                                                              {"wire_slots=x", 1},
                                                                              // The stats reply reads 64 slots at most.
                                                                              {"wire_slots=1000", 64},
                                                                              {"wire_slots=99999999999999999999", 64}})
        EXPECT_EQ(parsed(line + "\n[option]\nsection=0\nvalue=1\n").wireSlots, slots) << line;
}

TEST(PerkCatalog, AFileWithoutSectionsKeepsTheBuiltInOne) {
    for (const auto& [text, slots, sections] : std::vector<std::tuple<std::string, int, std::size_t>>{
             {"wire_slots=4\n", 10, 10u},
             {"wire_slots=4\n[section]\nindex=3\nlevel=1\n", 4, 1u},
         }) {
        TempDir root;
        std::filesystem::create_directories(root.path() / "tga" / "menuimg" / "interface");
        std::ofstream(root.path() / "tga" / "menuimg" / "interface" / "perks.cfg") << text;
        KivaPerkCatalogStore store;
        store.dataRoot = root.path();
        EXPECT_EQ(perkCatalog(store).wireSlots, slots) << text;
        EXPECT_EQ(perkCatalog(store).sections.size(), sections) << text;
    }
    EXPECT_EQ(perkDisplayName("perk.section.3"), "Познание");
    EXPECT_EQ(perkDisplayName(""), "НЕТ ЗНАНИЙ О СПОСОБНОСТИ");
    EXPECT_EQ(perkDisplayName("perk.nothing"), "НЕТ ЗНАНИЙ О СПОСОБНОСТИ");
}

TEST(PerksPanel, PressesPickSectionsAndOptionsWithinTheLevel) {
    KivaPerkCatalog catalog;
    defaultPerkCatalog(catalog);
    KivaUiZoneDefinition zone;
    zone.kind = KivaUiZoneKind::perks;
    zone.perks_show_apply = true;
    // Tall enough for every list: sections 10 x 18 + 9 x 2 = 198 from y 4,
    // options 8 x 18 + 7 x 2 = 158 after a gap of 6, the button after another.
    const sf::FloatRect rect(0.f, 0.f, 300.f, 420.f);
    KivaPerksScrollTable table;
    KivaStatAllocation a;
    EXPECT_EQ(perksPanelHit(table, "w", zone, rect, 310.f, 10.f, catalog, &a, 45, nullptr), 0);
    EXPECT_EQ(a.perkChoices.size(), 0u);
    EXPECT_EQ(perksPanelHit(table, "w", zone, rect, 50.f, 4.f + 40.f + 5.f, catalog, &a, 45, nullptr), 1);
    EXPECT_EQ(a.selectedPerkSection, 2);
    EXPECT_EQ(a.perkChoices.size(), 10u);  // grown to the wire slots
    const float options = 4.f + 198.f + 6.f;
    // Section 2 opens at level 30: level 29 is refused.
    EXPECT_EQ(perksPanelHit(table, "w", zone, rect, 50.f, options + 20.f + 5.f, catalog, &a, 29, nullptr), 2);
    EXPECT_FALSE(a.pending);
    EXPECT_EQ(perksPanelHit(table, "w", zone, rect, 50.f, options + 20.f + 5.f, catalog, &a, 30, nullptr), 1);
    EXPECT_EQ(a.perkChoices[2], 2);
    EXPECT_TRUE(a.pending);
    EXPECT_TRUE(hasPendingStatChanges(a));
    // The gap between two option rows takes the press but changes nothing.
    EXPECT_EQ(perksPanelHit(table, "w", zone, rect, 50.f, options + 18.5f, catalog, &a, 30, nullptr), 1);
    EXPECT_EQ(a.perkChoices[2], 2);
    EXPECT_EQ(perksPanelHit(table, "w", zone, rect, 50.f, options + 158.f + 6.f + 5.f, catalog, &a, 30, nullptr), 3);
    // A selection left over from a larger catalogue falls back to section 0.
    a.selectedPerkSection = 40;
    EXPECT_EQ(perksPanelHit(table, "w", zone, rect, 50.f, options + 5.f, catalog, &a, 30, nullptr), 1);
    EXPECT_EQ(a.perkChoices[0], 1);
    // An empty catalogue: presses are taken and change nothing.
    KivaPerkCatalog empty;
    KivaStatAllocation b;
    EXPECT_EQ(perksPanelHit(table, "e", zone, rect, 50.f, 10.f, empty, &b, 45, nullptr), 3);  // the button, at the top
    EXPECT_EQ(perksPanelHit(table, "e", zone, rect, 50.f, 100.f, empty, &b, 45, nullptr), 1);
    EXPECT_EQ(b.selectedPerkSection, 0);
    EXPECT_EQ(formatPerkLevel(65), "Уровень 65");
}

}  // namespace

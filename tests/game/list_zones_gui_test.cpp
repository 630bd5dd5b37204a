// List zones at their limits in a real window: zones of no size and zones
// narrower than the scroll strip draw without harm, keep a finite scroll
// state and hit no row; the autoloot rows match a filter by item index too.
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>

#include <cmath>
#include <string>
#include <vector>

#include "game/commands/zone_item_providers.hpp"
#include "game/admin/punishment_rules_list.hpp"
#include "game/game.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/tables/list_row_hits.hpp"
#include "ui/runtime/rarity_list_draw.hpp"
#include "ui/runtime/scroll_state.hpp"
#include "ui_runtime/runtime_fixture.hpp"

using namespace tavri::test;

namespace {

// Created at the first call and kept until the process ends, so the sizes under test share one
// window. At 240 by 160 it holds the widest zone, which ends at x 210.
sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(240, 160), "list zones test", sf::Style::None);
    return window;
}

// Title and body are the same in both languages, so the wrapping does not depend on the language
// in force.
KivaPunishmentRule rule(const char* id) {
    KivaPunishmentRule r;
    r.id = id;
    r.applies = 1;
    r.titleEn = r.titleRu = std::string("Rule ") + id;
    r.bodyEn = r.bodyRu = "A body long enough to wrap over a few lines of a narrow zone";
    r.silenceMinHours = 1;
    r.silenceMaxHours = 24;
    return r;
}

// NaN and infinity both fail isfinite. Beyond that only the scroll offset must not be negative;
// the other values may be, as a zone of negative size could give.
bool finiteState(const KivaUiListZoneScrollState& s) {
    for (const float v : {s.verticalRange.content, s.verticalRange.view, s.verticalRange.offset, s.verticalBar.x,
                          s.verticalBar.y, s.verticalBar.w, s.verticalBar.h, s.verticalBar.offset})
        if (!std::isfinite(v)) return false;
    return s.verticalRange.offset >= 0.f;
}

TEST(ListZonesGui, ZonesOfNoSizeOrNarrowerThanTheStripDrawAndHitNothing) {
    KivaGame game;
    game.admin.punishmentRules = {rule("1"), rule("2"), rule("3")};
    KivaUiListScrollStateMap states;
    KivaUiGameDrawContext ctx;
    initGameDrawContext(ctx);
    ctx.window = &sharedWindow();
    ctx.drawText = [](std::string_view, float, float, unsigned, sf::Color, const char*) {};
    // The states live in a map local to the test, which lets it count how many the draws created.
    ctx.listScrollStateFor = [&states](std::string_view key) -> KivaUiListZoneScrollState& {
        return listScrollStateFor(states, std::string(key));
    };
    const std::vector<std::string> names(30, "Name");
    const KivaUiWindowDefinition w = window("w", 240, 160, KivaUiWindowType::admin_silence);
    // In turn: no size at all, 5 pixels wide and so narrower than the strip, no height, and a
    // negative size.
    for (const sf::FloatRect rect : {sf::FloatRect(10.f, 10.f, 0.f, 0.f), sf::FloatRect(10.f, 10.f, 5.f, 100.f),
                                     sf::FloatRect(10.f, 10.f, 200.f, 0.f), sf::FloatRect(10.f, 10.f, -4.f, -4.f)}) {
        SCOPED_TRACE(testing::Message() << rect.width << " x " << rect.height);
        // Emptied for each rect, so the count below speaks of this rect alone.
        states.clear();
        // One zone is drawn as three kinds in turn. Its name stays "list", so the three draws
        // share one scroll state, and each meets what the one before left there.
        KivaUiZoneDefinition z = zone("list", 0, 0, rect.width, rect.height, KivaUiZoneKind::string_list);
        z.text_scroll = true;
        sharedWindow().clear();
        drawStringListZone(ctx, w, z, rect, names, "");
        z.kind = KivaUiZoneKind::rarity_loot_list;
        drawRarityLootListZone(ctx, w, z, rect);
        z.kind = KivaUiZoneKind::punishment_rules_list;
        drawPunishmentRulesZone(game, ctx, w, z, rect);
        // Must be an ASSERT: the next line dereferences begin(), which an empty map does not
        // allow.
        ASSERT_EQ(states.size(), 1u);
        EXPECT_TRUE(finiteState(states.begin()->second));
        // A point in the zone's first pixel column is on the strip of the
        // name lists, or outside the zone. The rules wrap to at least 8
        // pixels, so a narrow zone still has rows to hit.
        const float x = rect.left + 1.f, y = rect.top + 2.f;
        EXPECT_EQ(stringListRowAt(z, rect, x, y, 0.f, static_cast<int>(names.size())), -1);
        EXPECT_EQ(rarityLootRowAt(z, rect, x, y, 0.f), -1);
        // Only the 5 by 100 rect gets past neither test and skips the rule checks; the other three
        // have a side of zero or less.
        if (rect.width > 0.f && rect.height > 0.f) continue;
        EXPECT_EQ(punishmentRuleRowAt(game.admin, z, w, rect, x, y, 0.f, nullptr), -1);
        EXPECT_FALSE(punishmentRuleToggleAt(game.admin, z, w, rect, x, y, 0.f, nullptr));
    }
}

TEST(ListZonesGui, AutolootRowsMatchTheFilterInTheirNameOrTheirIndex) {
    KivaGame game;
    // Given out of order, while the expected lists below ascend by index.
    game.autoloot.rarityByItem = {{12, 1}, {120, 2}, {21, 3}, {312, 1}, {5, 4}};
    KivaUiGameDrawContext ctx;
    ctx.autolootRows = [&game] { return collectAutolootRows(game, nullptr); };
    // Reduces the filtered rows to their item indexes in the order returned, so the checks cover
    // order as well as membership.
    const auto indexes = [&](std::string_view filter) {
        std::vector<int> out;
        for (const KivaUiAutolootTableRow& row : filterAutolootRows(ctx, filter)) out.push_back(row.itemIndex);
        return out;
    };
    EXPECT_EQ(indexes(""), (std::vector<int>{5, 12, 21, 120, 312}));
    // The digits may stand anywhere in the index: 12 matches whole, 120 at its start, 312 at its
    // end. 21 holds the same digits in another order and stays out.
    EXPECT_EQ(indexes("12"), (std::vector<int>{12, 120, 312}));
    EXPECT_EQ(indexes("21"), (std::vector<int>{21}));
    EXPECT_EQ(indexes("-"), std::vector<int>{});
    // With no row provider set, the filter must give an empty list instead of calling an empty
    // std::function, which would throw.
    ctx.autolootRows = {};
    EXPECT_TRUE(indexes("").empty());
}

}  // namespace

// The punishment rules lists: the lines a rule wraps into, the rows of the
// checklist and where a point falls in them, the rule picked by a click, and
// the confirmation popup's content and geometry.
#include "base/localisation.hpp"
#include "game/admin/admin_context.hpp"
#include "game/admin/punishment_rules.hpp"
#include "game/admin/punishment_rules_list.hpp"
#include "widgets/scroll_bar.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The helper fills only the Russian texts and leaves every limit at its default, so tests set the
// ranges they need afterwards. `applies` picks the lists a rule appears in: 0 for bans, 1 for
// silences, 2 for both.
KivaPunishmentRule rule(const std::string& id, int applies, const std::string& title, const std::string& body) {
    KivaPunishmentRule r;
    r.id = id;
    r.applies = applies;
    r.titleRu = title;
    r.bodyRu = body;
    return r;
}

KivaUiZoneDefinition rulesZone() {
    KivaUiZoneDefinition z;
    z.system_name = "rules";
    z.kind = KivaUiZoneKind::punishment_rules_list;
    z.w = 300;
    z.h = 200;
    z.font_px = 12;
    z.answer_item_gap = 2;
    z.punishment_text_header_gap = 4;
    z.punishment_text_wrap_gap = 1;
    z.punishment_text_paragraph_gap = 6;
    return z;
}

// The window type is what makes a zone list ban rules. The zone's own `punishment_mode` can
// override it, as the hit test shows.
KivaUiWindowDefinition banWindow() {
    KivaUiWindowDefinition w;
    w.system_name = "admin_ban";
    w.type = KivaUiWindowType::admin_ban;
    return w;
}

std::vector<KivaRuleGap> gapsOf(const std::vector<KivaPunishmentRuleLine>& lines) {
    std::vector<KivaRuleGap> gaps;
    for (const auto& l : lines) gaps.push_back(l.gap);
    return gaps;
}

// The header gap stands only between a title and the body after it. A body without a title starts
// with no gap, and an empty title and body give no lines at all.
TEST(PunishmentRuleLines, TitleParagraphsAndEmptyParagraphsTakeTheirGaps) {
    using G = KivaRuleGap;
    struct Case {
        const char* title;
        const char* body;
        std::vector<std::string> texts;
        std::vector<G> gaps;
    };
    // The width of 1000 is far more than these short texts need, so the expected lines come from
    // line feeds alone and not from wrapping.
    const Case cases[] = {
        {"1 Spam", "", {"1 Spam"}, {G::none}},
        {"1 Spam", "First", {"1 Spam", "First"}, {G::none, G::header}},
        {"", "First", {"First"}, {G::none}},
        // Two line feeds in a row: an empty line that adds the paragraph gap.
        {"1 Spam",
         "First\n\nSecond",
         {"1 Spam", "First", "", "Second"},
         {G::none, G::header, G::paragraph, G::paragraph}},
        {"", "", {}, {}},
    };
    for (const Case& c : cases) {
        const auto lines = punishmentRuleLines(nullptr, 12, 1000.f, c.title, c.body, G::none);
        std::vector<std::string> texts;
        for (const auto& l : lines) texts.push_back(l.text);
        EXPECT_EQ(texts, c.texts) << c.title << "|" << c.body;
        EXPECT_EQ(gapsOf(lines), c.gaps) << c.title << "|" << c.body;
        // The emptiness check guards `front()`, and `*c.title` is zero for an empty title, where
        // the first line is body text and the title flag is not checked.
        if (!lines.empty() && *c.title) {
            EXPECT_TRUE(lines.front().title);
        }
    }
}

// The second rule works out as 14 + 18 + 6 + 20 + 4 = 62 high. It starts at 20, after the first
// row's 18 and the item gap of 2, so the content ends at 82 with no gap after the last row.
TEST(PunishmentRulesLayout, RowsStackWithTheirGapsAndAnEmptyRuleKeepsOneRowHeight) {
    KivaAdminContext admin;
    admin.punishmentRules = {rule("1", 0, "", ""), rule("2", 0, "Spam", "First\n\nSecond")};
    admin.punishmentRules[1].banMinDays = 1;
    admin.punishmentRules[1].banMaxDays = 30;
    const KivaUiZoneDefinition zone = rulesZone();
    const auto rules = banRules(admin);
    const KivaPunishmentRulesLayout layout =
        layoutPunishmentRules(zone, banWindow(), 300.f, nullptr, true, rules, admin);
    ASSERT_EQ(layout.rows.size(), 2u);
    EXPECT_FLOAT_EQ(layout.textWidth, 300.f - 68.f - 34.f);
    // The id and a blank make a one-line title: 14 + 4, and the row height 18 (12 + 2 + 4).
    EXPECT_FLOAT_EQ(layout.rows[0].height, 18.f);
    EXPECT_FLOAT_EQ(layout.rows[0].top, 0.f);
    // Title 14, header gap 4 + 14, paragraph gap 6, paragraph gap 6 + 14, then + 4.
    EXPECT_FLOAT_EQ(layout.rows[1].height, 14.f + 18.f + 6.f + 20.f + 4.f);
    EXPECT_FLOAT_EQ(layout.rows[1].top, 18.f + 2.f);
    EXPECT_FLOAT_EQ(layout.contentHeight, layout.rows[1].top + layout.rows[1].height);
    // The label joins the two ends of the rule's range, 1 and 30, with an en dash and adds the day
    // suffix.
    EXPECT_EQ(layout.rows[1].labelLines, std::vector<std::string>{"1\u201330d"});

    // A chosen rule shows its chosen duration instead of its range.
    togglePunishmentRule(admin, "2");
    // The rule has no default ban length, so choosing it took the maximum of 30. The layout is
    // built again because the earlier one still holds the range label.
    const auto chosen = layoutPunishmentRules(zone, banWindow(), 300.f, nullptr, true, banRules(admin), admin);
    EXPECT_EQ(chosen.rows[1].labelLines, std::vector<std::string>{"30d"});
    EXPECT_TRUE(layoutPunishmentRules(zone, banWindow(), 300.f, nullptr, true, {}, admin).rows.empty());
}

// A range shows both ends only when they differ and the minimum is above 0. So 0 to 30 gives
// "30d", 12 to 12 gives "12h", and 0 to 0 gives an empty label.
TEST(PunishmentRulesLayout, LabelsOfRangesAndChosenDurations) {
    KivaAdminContext admin;
    KivaPunishmentRule r = rule("5", 2, "T", "");
    struct Case {
        int min, max;
        bool ban;
        const char* label;
    };
    const Case cases[] = {{0, 30, true, "30d"},
                          {1, 30, true, "1\u201330d"},
                          {12, 12, false, "12h"},
                          {0, 0, false, ""},
                          {2, 48, false, "2\u201348h"}};
    // One rule serves all the cases, and each case writes only the limits of its own side. In the
    // 0 to 0 silence case the ban limits are still 1 to 30, so the empty label also shows that the
    // other side is not used.
    for (const Case& c : cases) {
        (c.ban ? r.banMinDays : r.silenceMinHours) = c.min;
        (c.ban ? r.banMaxDays : r.silenceMaxHours) = c.max;
        EXPECT_EQ(punishmentRuleRangeLabel(r, c.ban), c.label) << c.min << ".." << c.max;
    }
    // The ban limits are still 1 to 30 here, so the free-form label wins over a range that could
    // have been shown.
    r.freeForm = true;
    EXPECT_EQ(punishmentRuleRangeLabel(r, true), tr("game.admin.punishment.free", "GM"));
    admin.punishmentRules = {r};
    // The entry's fields are the id, the silence hours and the ban days. The rule is free-form, so
    // its 4 days are not shown.
    EXPECT_EQ(punishmentDurationLabel(admin, {"5", 3, 4}, true), tr("game.admin.punishment.free", "GM"));
    // No rule has the id "9", so the label falls back on the entry's own 4 days. With 0 days, in
    // the next check, it is empty.
    EXPECT_EQ(punishmentDurationLabel(admin, {"9", 3, 4}, true), "4d");
    EXPECT_EQ(punishmentDurationLabel(admin, {"9", 3, 0}, true), "");
}

// Points are in the same coordinates as the rectangle, whose top is 50: y 55 is 5 into the list,
// 69 is 19 and falls in the gap, and 71 is 21 and falls in the second row. The row returned is an
// index into the filtered list, so 1 means rule "3" and not the second entry of `punishmentRules`.
TEST(PunishmentRulesHits, RowsDurationColumnAndTheStripOfAScrollingList) {
    KivaAdminContext admin;
    admin.punishmentRules = {rule("1", 0, "One", ""), rule("2", 1, "Only silence", ""), rule("3", 0, "Three", "")};
    KivaUiZoneDefinition zone = rulesZone();
    const sf::FloatRect rect{100.f, 50.f, 300.f, 200.f};
    const auto ban = banWindow();
    // The ban list shows rules 1 and 3: rows [0, 18) and [20, 38).
    EXPECT_EQ(punishmentRuleRowAt(admin, zone, ban, rect, 110.f, 55.f, 0.f, nullptr), 0);
    EXPECT_EQ(punishmentRuleRowAt(admin, zone, ban, rect, 110.f, 69.f, 0.f, nullptr), -1);  // the gap
    EXPECT_EQ(punishmentRuleRowAt(admin, zone, ban, rect, 110.f, 71.f, 0.f, nullptr), 1);
    // The scroll offset is added to the point: 5 + 20 = 25 lies in the second row, [20, 38).
    EXPECT_EQ(punishmentRuleRowAt(admin, zone, ban, rect, 110.f, 55.f, 20.f, nullptr), 1);  // scrolled
    EXPECT_EQ(punishmentRuleRowAt(admin, zone, ban, rect, 110.f, 45.f, 0.f, nullptr), -1);  // outside
    EXPECT_FALSE(punishmentRuleToggleAt(admin, zone, ban, rect, 110.f, 55.f, 0.f, nullptr));
    // The duration column is at the right side of the row, so x 390 hits it while x 110, over the
    // text, does not.
    EXPECT_TRUE(punishmentRuleToggleAt(admin, zone, ban, rect, 390.f, 55.f, 0.f, nullptr));
    // With text_scroll the strip is never a row, even when all fits.
    zone.text_scroll = true;
    EXPECT_EQ(punishmentRuleRowAt(admin, zone, ban, rect, 395.f, 55.f, 0.f, nullptr), -1);
    // With the strip taking the right edge, x 385 still falls in the duration column, while x 395
    // just above belongs to the strip.
    EXPECT_TRUE(punishmentRuleToggleAt(admin, zone, ban, rect, 385.f, 55.f, 0.f, nullptr));
    // A silence window lists rule 2 alone, unless its zone is set to bans.
    KivaUiWindowDefinition silence = ban;
    silence.type = KivaUiWindowType::admin_silence;
    zone.text_scroll = false;
    // Only one row is left, [0, 18), so a point 21 into the list is below it. Setting the zone to
    // bans brings back two rows, and the same point hits the second.
    EXPECT_EQ(punishmentRuleRowAt(admin, zone, silence, rect, 110.f, 71.f, 0.f, nullptr), -1);
    zone.punishment_mode = "ban";
    EXPECT_EQ(punishmentRuleRowAt(admin, zone, silence, rect, 110.f, 71.f, 0.f, nullptr), 1);
}

// Each side of an entry is chosen alone: the ban default is 0, so the maximum of 30 is taken,
// while the silence default of 6 wins over the maximum of 24. The rules text joins the chosen ids
// with "+" in the order of choice, and toggling an id again removes it.
TEST(PunishmentRuleChoice, ChoosingTakesTheDefaultsOrTheMaximumAndRebuildsTheRulesText) {
    KivaAdminContext admin;
    admin.punishmentRules = {rule("2", 2, "A", ""), rule("5", 2, "B", "")};
    admin.punishmentRules[0].banMaxDays = 30;
    admin.punishmentRules[0].silenceDefaultHours = 6;
    admin.punishmentRules[0].silenceMaxHours = 24;
    togglePunishmentRule(admin, "2");
    togglePunishmentRule(admin, "5");
    togglePunishmentRule(admin, "7");  // no such rule
    ASSERT_EQ(admin.selectedRules.size(), 2u);
    EXPECT_EQ(admin.selectedRules[0].banDays, 30);
    EXPECT_EQ(admin.selectedRules[0].silenceHours, 6);
    EXPECT_EQ(admin.rulesText, "2+5");
    togglePunishmentRule(admin, "2");
    EXPECT_EQ(admin.rulesText, "5");
    EXPECT_FALSE(isPunishmentRuleSelected(admin, "2"));
}

// The popup is centred: (1600 - 480) / 2 = 560 and (900 - 360) / 2 = 270. Both inner areas are
// inset by 16 on each side, which leaves 480 - 32 = 448. The names end at 306 + 48 = 354, and the
// rules start 6 below.
TEST(PunishmentPopup, GeometryAndTheContentOfChosenRules) {
    const KivaPunishmentPopupGeometry g = punishmentPopupGeometry(1600.f, 900.f);
    EXPECT_EQ(g.popup, sf::FloatRect(560.f, 270.f, 480.f, 360.f));
    EXPECT_EQ(g.names, sf::FloatRect(576.f, 306.f, 448.f, 48.f));
    EXPECT_EQ(g.rules, sf::FloatRect(576.f, 360.f, 448.f, 222.f));

    KivaAdminContext admin;
    admin.values.targetName = "Bob";
    admin.values.banDays = 3;
    // No chosen rules: a 13-pixel block with nothing in it.
    KivaPunishmentPopupContent empty = buildPunishmentPopupContent(admin, nullptr, nullptr, 438.f, true);
    EXPECT_TRUE(empty.ruleLines.empty());
    EXPECT_FLOAT_EQ(empty.rulesHeight, 13.f);
    ASSERT_EQ(empty.textLines.size(), 1u);
    EXPECT_EQ(empty.textLines[0], "Bob 3");
    EXPECT_FLOAT_EQ(empty.textHeight, 14.f);

    // A chosen entry naming no rule shows " — " and its duration alone.
    admin.selectedRules.push_back({"9", 0, 7});
    // The entry for "9" was pushed straight into the list because toggling ignores an id that has
    // no rule.
    admin.punishmentRules = {rule("2", 2, "Spam", "")};
    admin.selectedRules.push_back({"2", 0, 4});
    KivaUiZoneDefinition zone = rulesZone();
    const KivaPunishmentPopupContent content = buildPunishmentPopupContent(admin, nullptr, &zone, 438.f, true);
    ASSERT_EQ(content.ruleLines.size(), 2u);
    EXPECT_EQ(content.ruleLines[0].text, " \u2014 7d");
    EXPECT_EQ(content.ruleLines[1].text, "2 Spam \u2014 4d");
    EXPECT_EQ(content.ruleLines[1].gap, KivaRuleGap::item);
    // The two lines are 13 high each, and the item gap of 2 comes from the zone passed in.
    EXPECT_FLOAT_EQ(content.rulesHeight, 13.f + 2.f + 13.f);

    KivaScrollBar names, rules;
    syncPunishmentPopupScroll(g, content, names, rules);
    // The content is 28 high and the area 222, so the bar keeps a height of 0.
    EXPECT_EQ(rules.h, 0.f);  // nothing to scroll
}

}  // namespace

// The zone-kind and window-type rows: who holds each entry, and input that
// reaches a kind's row only for zones of that kind.
#include <gtest/gtest.h>

#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "runtime_fixture.hpp"
#include "ui/runtime/focus_wheel.hpp"
#include "support/registration_owners.hpp"
#include "ui/runtime/surface_press.hpp"
#include "ui/runtime/zone_kind_table.hpp"

using namespace tavri::test;

namespace {

using K = KivaUiZoneKind;
using E = KivaUiZoneKindEntry;

// Only the press entry is filled, so such a row competes for nothing else in the table. An answer
// of true means the press is used up, false lets it go on to the zone's own bindings. The lambda
// keeps the bare pointer, so a vector passed as seen must live as long as the row is called; null
// means no record is kept.
KivaUiZoneKindRow pressRow(bool answer, std::vector<std::string>* seen = nullptr) {
    KivaUiZoneKindRow row;
    row.press = [answer, seen](KivaUiZonePress& p) {
        if (seen) seen->push_back("press " + p.zone->system_name);
        return answer;
    };
    return row;
}

// Unlike pressRow, the record is not optional here: seen is written on each call without a check,
// so it must point to a live vector.
KivaUiZoneKindRow wheelRow(std::optional<bool> answer, std::vector<std::string>* seen) {
    KivaUiZoneKindRow row;
    row.wheel = [answer, seen](KivaUiZoneWheel& w) {
        seen->push_back("wheel " + w.zone->system_name);
        return answer;
    };
    return row;
}

}  // namespace

// Ownership is kept for each entry, not for each row: two owners may share a kind as long as they
// fill different entries of it. A fill returns nullopt when it is accepted and the current
// holder's name when it is refused.
TEST(UiZoneKindTable, AnEntryHeldByOneOwnerIsRefusedToAnotherWhoIsToldTheHolder) {
    KivaUiZoneKindTable table;
    KivaUiZoneKindRow draw;
    draw.draw = [](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                   const sf::FloatRect&, const KivaItemInstance*, const std::string&) {};
    EXPECT_EQ(fillZoneKindRow(table, K::chat_all, "events", draw), std::nullopt);

    // A fill that asks for a held entry is refused whole: its free press stays empty.
    KivaUiZoneKindRow both = pressRow(true);
    both.draw = draw.draw;
    // The answer names who holds the clashing draw entry, not the owner who asked.
    EXPECT_EQ(fillZoneKindRow(table, K::chat_all, "features", both), "events");
    EXPECT_FALSE(zoneKindRow(table, K::chat_all).press);

    // Free entries of the same kind go to whoever fills them.
    EXPECT_EQ(fillZoneKindRow(table, K::chat_all, "features", pressRow(true)), std::nullopt);
    // This also shows that the fill before it took hold, since the holder named for press is now
    // "features".
    EXPECT_EQ(fillZoneKindRow(table, K::chat_all, "macros", pressRow(false)), "features");
    EXPECT_EQ(zoneKindEntryOwner(table, K::chat_all, E::draw), "events");
    EXPECT_EQ(zoneKindEntryOwner(table, K::chat_all, E::press), "features");
    // An entry nobody filled reports an empty owner, both in a row that is partly filled and in
    // one never touched.
    EXPECT_EQ(zoneKindEntryOwner(table, K::chat_all, E::wheel), "");
    EXPECT_EQ(zoneKindEntryOwner(table, K::text_area, E::press), "");

    // A number outside the enum has an empty row that nobody can fill.
    const auto outside = static_cast<K>(kUiZoneKindCount);
    // The refusal is an empty string, not nullopt, as there is no holder to name. A caller must
    // therefore test for nullopt to learn whether a fill worked; testing for an empty name would
    // mix up the two.
    EXPECT_EQ(fillZoneKindRow(table, outside, "features", pressRow(true)), std::string());
    EXPECT_FALSE(zoneKindRow(table, outside).press);
    // The low side is checked as well: a negative number also reads as an empty row and does not
    // index in front of the table.
    EXPECT_FALSE(zoneKindRow(table, static_cast<K>(-1)).draw);
}

// Pins which entries a runtime fills by itself when it is constructed. An entry expected as ""
// must stay free, because a later fill by another owner would be refused if the runtime held it.
TEST(UiZoneKindTable, AFreshRuntimeHoldsTheEntriesOfItsOwnKindsOnly) {
    const KivaUiRuntime rt;
    struct Case {
        K kind;
        E entry;
        const char* owner;
    };
    const Case cases[] = {
        // Drawn by the runtime.
        {K::title, E::draw, "runtime"},
        {K::button, E::draw, "runtime"},
        {K::progress_bar, E::draw, "runtime"},
        {K::inventory_full, E::draw, "runtime"},
        {K::item_graphic, E::draw, "runtime"},
        {K::player_stats, E::draw, "runtime"},
        {K::entity_value, E::draw, "runtime"},
        {K::tabs, E::draw, "runtime"},
        // Input the runtime handles.
        {K::title, E::press, "runtime"},
        {K::text_area, E::press, "runtime"},
        {K::table_content, E::press, "runtime"},
        {K::graphic, E::wheel, "runtime"},
        {K::string_list, E::wheel, "runtime"},
        {K::text_area_item_param, E::wheel, "runtime"},
        {K::table_content, E::hitTest, "runtime"},
        {K::minimap, E::digest, "runtime"},
        {K::button_enum, E::digest, "runtime"},
        {K::tabs, E::digest, "runtime"},
        // Left to the game's installers.
        {K::text_area, E::draw, ""},
        {K::table_content, E::draw, ""},
        {K::chat_all, E::draw, ""},
        {K::friends_list, E::draw, ""},
        {K::friends_list, E::click, ""},
        {K::friends_list, E::press, ""},
        {K::auto_action_hud, E::press, ""},
        {K::punishment_rules_list, E::click, ""},
        {K::forge_materials, E::press, ""},
        {K::auto_action_hud, E::contentSize, ""},
        {K::auto_action_hud, E::click, ""},
        {K::forge_recipe_list, E::wheel, ""},
        {K::forge_recipe_list, E::holdsInput, ""},
        {K::forge_recipe_list, E::digest, ""},
        {K::auto_fish_filter, E::draw, ""},
        {K::perks, E::draw, ""},
        {K::perks, E::press, ""},
        {K::perks, E::wheel, ""},
        {K::player_stats, E::press, ""},
        {K::spell_panel_settings, E::draw, ""},
        {K::spell_panel_settings, E::press, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(zoneKindEntryOwner(rt.zoneKinds, c.kind, c.entry), c.owner)
            << zoneKindName(c.kind) << " entry " << static_cast<int>(c.entry);

    // Every held entry has its function and every empty one has none.
    for (std::size_t k = 0; k < kUiZoneKindCount; ++k) {
        const auto kind = static_cast<K>(k);
        const KivaUiZoneKindRow& row = zoneKindRow(rt.zoneKinds, kind);
        // The order here must match the numbering of the entry enum, since the position in this
        // list is cast straight to an entry below. If two were swapped, one entry's function would
        // be compared with another entry's owner.
        const bool filled[] = {bool(row.draw),        bool(row.press),  bool(row.wheel), bool(row.hitTest),
                               bool(row.contentSize), bool(row.digest), bool(row.click), bool(row.holdsInput)};
        // Compared in both directions: a function without an owner fails just as an owner without
        // a function does.
        for (std::size_t e = 0; e < std::size(filled); ++e)
            EXPECT_EQ(filled[e], !zoneKindEntryOwner(rt.zoneKinds, kind, static_cast<E>(e)).empty())
                << zoneKindName(kind) << " entry " << e;
    }
    // The cacheable flag does not depend on who draws: neither of these two kinds has a draw owner
    // yet, but text_area is already marked and chat_all is not.
    EXPECT_FALSE(zoneKindRow(rt.zoneKinds, K::chat_all).cacheable);
    EXPECT_TRUE(zoneKindRow(rt.zoneKinds, K::text_area).cacheable);
    EXPECT_TRUE(rt.windowTypes.rows.empty());
}

// The three zones stand side by side, each 100 wide, so x 50 hits chat, 150 hits perks and 250
// hits the plain label. Chat and perks have a binding each, which shows in the dispatcher's
// commands whether a press got past the row.
TEST(UiZoneKindTable, PressAndWheelReachARowOnlyForZonesOfItsKind) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("w", 300, 100);
    auto chat = zone("chat", 0, 0, 100, 100, K::chat_all);
    chat.clicks.push_back(binding("game:chat_bound"));
    w.zones.push_back(chat);
    auto perks = zone("perks", 100, 0, 100, 100, K::perks);
    perks.clicks.push_back(binding("game:perks_bound"));
    w.zones.push_back(perks);
    w.zones.push_back(zone("plain", 200, 0, 100, 100, K::label));
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    f.put("w", 0, 0, 300, 100);
    KivaUiFontSet fonts;

    // No row: the perks zone's press goes to its bindings, its wheel is not used.
    EXPECT_TRUE(f.press(150, 50));
    f.release(150, 50);
    EXPECT_FALSE(f.wheel(150, 50, 1.f, fonts));
    EXPECT_EQ(f.dispatcher.commands, std::vector<std::string>{"game:perks_bound"});

    // A press row that uses the press keeps it from the bindings; one that
    // does not sends it on to them.
    std::vector<std::string> seen;
    ASSERT_EQ(fillZoneKindRow(f.rt->zoneKinds, K::chat_all, "events", pressRow(true, &seen)), std::nullopt);
    // The test clock is moved on by a second between clicks, so that no press follows closely on
    // the one before.
    f.now += sf::seconds(1);
    EXPECT_TRUE(f.press(50, 50));
    f.release(50, 50);
    f.now += sf::seconds(1);
    EXPECT_TRUE(f.press(150, 50));
    f.release(150, 50);
    f.now += sf::seconds(1);
    // Chat's row saw its press once, and game:chat_bound is absent from the commands below because
    // the row answered true. The perks press never came to that row and sent its binding a second
    // time.
    EXPECT_EQ(seen, std::vector<std::string>{"press chat"});
    EXPECT_EQ(f.dispatcher.commands, (std::vector<std::string>{"game:perks_bound", "game:perks_bound"}));

    // A fresh runtime serves as the source of a table with just the built-in entries. Copying it
    // over the fixture's table drops the chat row filled above, so the kind can be filled anew;
    // the loop below does the same before each case.
    KivaUiRuntime declining;
    f.rt->zoneKinds = declining.zoneKinds;
    ASSERT_EQ(fillZoneKindRow(f.rt->zoneKinds, K::chat_all, "events", pressRow(false, &seen)), std::nullopt);
    EXPECT_TRUE(f.press(50, 50));
    f.release(50, 50);
    EXPECT_EQ(f.dispatcher.commands.back(), "game:chat_bound");

    // The wheel row answers for its kind: used, not used, or passed on.
    struct Case {
        std::optional<bool> answer;
        bool used;
    };
    // An answer of false and one of nullopt both end here as a wheel that was not used; only true
    // makes the call report it as used.
    for (const Case& c : {Case{true, true}, Case{false, false}, Case{std::nullopt, false}}) {
        f.rt->zoneKinds = declining.zoneKinds;
        seen.clear();
        ASSERT_EQ(fillZoneKindRow(f.rt->zoneKinds, K::chat_all, "events", wheelRow(c.answer, &seen)), std::nullopt);
        EXPECT_EQ(f.wheel(50, 50, 1.f, fonts), c.used);
        EXPECT_FALSE(f.wheel(150, 50, 1.f, fonts));
        EXPECT_FALSE(f.wheel(250, 50, 1.f, fonts));
        // The record was cleared at the start of the round, so a single entry proves that the
        // wheel over perks and over the label did not reach the chat row.
        EXPECT_EQ(seen, std::vector<std::string>{"wheel chat"});
    }
}

// The row consulted is that of the window the click would open, here "listing" by way of
// open_window, not that of the window clicked. The command goes out only when that row exists and
// answers true.
TEST(UiZoneKindTable, AWindowTypeRowDecidesWhetherAClickOpensItsWindow) {
    Fixture f;
    KivaUiProfile p;
    p.windows.push_back(window("listing", 100, 100, KivaUiWindowType::player_trade_list));
    // Listing goes to the own side of a trade, which must be open.
    p.windows.push_back(window("own", 100, 100, KivaUiWindowType::player_trade_own));
    auto w = window("w", 100, 100);
    auto open = binding("game:list_item");
    open.act.open_window = "listing";
    auto cell = zone("cell", 0, 0, 100, 100);
    cell.clicks.push_back(open);
    w.zones.push_back(cell);
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    ASSERT_TRUE(f.open("own"));
    f.put("w", 0, 0, 100, 100);
    // Placed beside "w", from x 300, so that it does not cover the clicked point 50, 50.
    f.put("own", 300, 0, 100, 100);

    std::vector<std::string> asked;
    // The row captures this by reference, so changing it later changes the row's answer without
    // another fill.
    bool allow = false;
    const auto click = [&] {
        f.now += sf::seconds(1);
        f.press(50, 50);
        f.release(50, 50);
    };
    click();  // no row: refused
    EXPECT_TRUE(f.dispatcher.commands.empty());
    ASSERT_EQ(fillWindowTypeRow(f.rt->windowTypes, KivaUiWindowType::player_trade_list, "features",
                                [&](const KivaUiWindowDefinition& keyWindow, const KivaUiZoneDefinition& zone,
                                    const sf::FloatRect&, sf::Vector2f) {
                                    // The window handed over is the one that was clicked, so the
                                    // record reads "w/cell" and not "listing".
                                    asked.push_back(keyWindow.system_name + "/" + zone.system_name);
                                    return allow;
                                }),
              std::nullopt);
    click();
    EXPECT_TRUE(f.dispatcher.commands.empty());
    allow = true;
    click();
    EXPECT_EQ(f.dispatcher.commands, std::vector<std::string>{"game:list_item"});
    // Two entries for three clicks: the first came before the row was filled, and each of the
    // other two asked it exactly once, whether refused or allowed.
    EXPECT_EQ(asked, (std::vector<std::string>{"w/cell", "w/cell"}));

    // A held type is refused even to a fill that brings no function, and the holder is named as in
    // the zone-kind table.
    EXPECT_EQ(fillWindowTypeRow(f.rt->windowTypes, KivaUiWindowType::player_trade_list, "macros", nullptr), "features");
    // A type without a row gives a null pointer, so the result must be checked before use;
    // zoneKindRow differs in giving an empty row.
    EXPECT_EQ(findWindowTypeRow(f.rt->windowTypes, KivaUiWindowType::player_trade_buy), nullptr);
}

// A press that begins a drag of a feature's own hands the runtime the drag:
// moves reach it, the release ends it and lets the press go.
TEST(UiZoneKindTable, ADragAPressBeganFollowsThePointerUntilTheRelease) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("w", 300, 100);
    w.zones.push_back(zone("perks", 0, 0, 100, 100, K::perks));
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    f.put("w", 0, 0, 300, 100);
    std::vector<std::string> seen;
    KivaUiZoneKindRow row;
    row.press = [&seen](KivaUiZonePress& press) {
        // The press row itself sets both the capture flag and the drag function on the runtime;
        // its answer of true alone does not name a function to call.
        press.runtime->pressCaptured = true;
        press.runtime->heldDrag = [&seen](sf::Vector2f at, bool release) {
            seen.push_back((release ? "end " : "drag ") + std::to_string(static_cast<int>(at.x)));
        };
        return true;
    };
    ASSERT_EQ(fillZoneKindRow(f.rt->zoneKinds, K::perks, "features", std::move(row)), std::nullopt);

    EXPECT_TRUE(f.press(50, 50));
    EXPECT_TRUE(f.move(180, 50));  // outside the zone and the window too
    EXPECT_TRUE(f.move(400, 50));
    EXPECT_TRUE(f.release(410, 50));
    // The press adds no entry of its own: the first call comes with the first move. The release
    // calls the function one last time, with its own position and release set to true.
    EXPECT_EQ(seen, (std::vector<std::string>{"drag 180", "drag 400", "end 410"}));
    EXPECT_FALSE(static_cast<bool>(f.rt->heldDrag));
    EXPECT_FALSE(f.rt->pressCaptured);
    // Back over the zone after the release, a move must add nothing, so the count stays at three.
    f.move(60, 50);
    EXPECT_EQ(seen.size(), 3u);
}

// A zone without a click action of its own sends what its kind's click entry
// answers; no answer leaves the click unused, an empty one uses it silently.
TEST(UiZoneKindTable, TheClickEntryOfAKindGivesTheCommandOfAClickWithoutAction) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("w", 300, 100);
    auto list = zone("list", 0, 0, 100, 100, K::friends_list);
    list.interactive = true;
    w.zones.push_back(list);
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    f.put("w", 0, 0, 300, 100);
    std::vector<std::string> points;
    KivaUiZoneKindRow row;
    // Kind 0 answers with a command, kind 2 with an empty string and any other kind with nothing,
    // which covers the three outcomes in one row.
    row.click = [&points](const KivaUiZoneDefinition& z, const std::optional<sf::FloatRect>& rect,
                          const std::optional<sf::Vector2f>& point, int clickKind) -> std::optional<std::string> {
        // Both are optional and must be checked before they are read. The zone starts at x 0, so a
        // press at 30 is recorded as 30 - 0 = "list 30".
        if (rect && point)
            points.push_back(z.system_name + " " + std::to_string(static_cast<int>(point->x - rect->left)));
        if (clickKind == 0) return "game:row_pick";
        if (clickKind == 2) return std::string();
        return std::nullopt;
    };
    ASSERT_EQ(fillZoneKindRow(f.rt->zoneKinds, K::friends_list, "features", std::move(row)), std::nullopt);

    EXPECT_TRUE(f.press(30, 50));
    f.release(30, 50);
    f.now += sf::seconds(1);
    EXPECT_TRUE(f.press(40, 50, sf::Mouse::Right));
    f.release(40, 50, sf::Mouse::Right);
    f.now += sf::seconds(1);
    // No release follows, and "list 50" is still recorded below, so for this button the entry is
    // asked at the press.
    f.press(50, 50, sf::Mouse::Middle);
    // All three clicks asked the entry, but only the one answered with a non-empty command sent
    // something.
    EXPECT_EQ(f.dispatcher.commands, std::vector<std::string>{"game:row_pick"});
    EXPECT_EQ(points, (std::vector<std::string>{"list 30", "list 40", "list 50"}));
}

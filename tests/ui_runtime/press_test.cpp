/*
 * Sends mouse presses, releases and the Escape key through a UI runtime and checks which commands
 * reach the dispatcher, which windows open or close, and what the runtime keeps of the press. The
 * tests load a profile, open its windows and, where a position matters, pin the rectangles
 * afterwards, because opening places a window by its own rule. Time stands still unless a test
 * moves f.now, so a second press on the same spot needs a pause first or it counts as a double
 * click. The fixture's dispatcher plays the game: it records commands in order and accepts or
 * refuses them.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "runtime_fixture.hpp"
#include "ui/model/layout_overrides.hpp"
#include "ui/model/profile_reader.hpp"
#include "ui/runtime/held_press.hpp"
#include "ui/runtime/open_surface.hpp"
#include "ui/runtime/toggle_buttons.hpp"

using namespace tavri::test;
namespace fs = std::filesystem;

namespace {
// Replaces the zones of w instead of adding to them, so zones set earlier are lost.
KivaUiWindowDefinition withZones(KivaUiWindowDefinition w, std::vector<KivaUiZoneDefinition> zones) {
    w.zones = std::move(zones);
    return w;
}

// The size is fixed at 40 by 20, and the press coordinates in the tests rely on it: a zone at
// (100, 10) spans x 100 to 140, so a press at (105, 12) hits it.
KivaUiZoneDefinition clickZone(const std::string& name, float x, float y, std::vector<KivaUiClickBinding> clicks) {
    auto z = zone(name, x, y, 40, 20);
    z.clicks = std::move(clicks);
    return z;
}
}  // namespace

TEST(UiRuntimePress, DoubleClickNeedsTheSameZoneWithinTimeAndDistance) {
    Fixture f;
    KivaUiProfile p;
    p.windows.push_back(
        withZones(window("w", 300, 200),
                  {clickZone("a", 10, 10, {binding("game:a"), binding("game:a2", KivaUiMouseButton::dbl_left)}),
                   clickZone("b", 100, 10, {binding("game:b")})}));
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    f.put("w", 0, 0, 300, 200);
    // The steps form groups, each after the first opened by a pause of 1 s, long enough that its
    // first press cannot pair with the group before. In the last group the second left press comes
    // 0.2 s after the first with a right press between them, and still makes a double click.
    struct Step {
        float dt;  // seconds since the previous press
        float x, y;
        sf::Mouse::Button button;
        // Expected lastClickKind: 0 for a single left press, 1 for a double, 2 for a right press.
        int kind;
    } steps[] = {
        {0.f, 12, 12, sf::Mouse::Left, 0},  {0.39f, 17, 12, sf::Mouse::Left, 1},  // 5 px, 0.39 s
        {1.f, 12, 12, sf::Mouse::Left, 0},  {0.4f, 12, 12, sf::Mouse::Left, 0},   // 0.4 s is too late
        {1.f, 12, 12, sf::Mouse::Left, 0},  {0.1f, 18, 12, sf::Mouse::Left, 0},   // 6 px is too far
        {1.f, 12, 12, sf::Mouse::Left, 0},  {0.1f, 105, 12, sf::Mouse::Left, 0},  // another zone
        {1.f, 12, 12, sf::Mouse::Left, 0},  {0.1f, 12, 12, sf::Mouse::Right, 2},  // a right press between
        {0.1f, 12, 12, sf::Mouse::Left, 1},
    };
    int n = 0;
    for (const auto& s : steps) {
        f.now += sf::seconds(s.dt);
        EXPECT_TRUE(f.press(s.x, s.y, s.button)) << n;
        EXPECT_EQ(f.rt->lastClickKind, s.kind) << "step " << n;
        f.release(s.x, s.y, s.button);
        ++n;
    }
    // The second step is the first double click, so index 1 shows that the double-click binding
    // ran and not the plain left one.
    EXPECT_EQ(f.dispatcher.commands[1], "game:a2");
}

// One press outside an open popup does two things: it closes the popup and still acts on the
// window under the pointer. The release returns false, so it goes on to the game, but it ends the
// capture that the press began.
TEST(UiRuntimePress, ReleasesPassAndPopupsCloseFirst) {
    Fixture f;
    KivaUiProfile p;
    p.windows.push_back(withZones(window("under", 300, 200), {clickZone("btn", 0, 0, {binding("game:under")})}));
    // The button is stretched over the whole window so that the press at (50, 50) hits it, which
    // the helper's 40 by 20 would not allow.
    p.windows.back().zones[0].w = 300;
    p.windows.back().zones[0].h = 200;
    auto pop = window("pop", 100, 100);
    pop.popup = true;
    p.windows.push_back(pop);
    f.load(p);
    ASSERT_TRUE(f.open("under"));
    ASSERT_TRUE(f.open("pop"));
    f.put("under", 0, 0, 300, 200);
    f.put("pop", 400, 400, 100, 100);
    EXPECT_TRUE(f.press(50, 50));
    EXPECT_FALSE(f.win("pop").open);
    EXPECT_EQ(f.dispatcher.commands, std::vector<std::string>{"game:under"});
    EXPECT_TRUE(f.rt->pressCaptured);
    EXPECT_FALSE(f.release(50, 50));
    EXPECT_FALSE(f.rt->pressCaptured);
    // Presses on nothing are the game's.
    EXPECT_FALSE(f.press(900, 600));
}

// The modal window has no zones, so a press has nothing to run wherever it lands. The return value
// alone shows that the press was kept from the game.
TEST(UiRuntimePress, ModalWindowSwallowsPressesEverywhere) {
    Fixture f;
    KivaUiProfile p;
    auto m = window("modal", 100, 100);
    m.modal = true;
    p.windows.push_back(m);
    f.load(p);
    ASSERT_TRUE(f.open("modal"));
    EXPECT_TRUE(f.press(1000, 600, sf::Mouse::Right));
    EXPECT_TRUE(f.dispatcher.commands.empty());
}

// Walks through what Escape does as focus changes. It returns true in each case, even where no
// window closes, so the return value says nothing about what was closed.
TEST(UiRuntimePress, EscapeClosesByFocus) {
    Fixture f;
    KivaUiProfile p;
    auto restore = window("restore", 100, 100, KivaUiWindowType::restore_player);
    p.windows.push_back(restore);
    auto pop = window("pop", 100, 100);
    pop.popup = true;
    p.windows.push_back(pop);
    auto copies = window("copies", 100, 100);
    // With this policy each open adds an entry to windowCopies, so opening twice below gives two
    // copies.
    copies.reopen = KivaUiReopenPolicy::copy;
    p.windows.push_back(copies);
    f.load(p);
    EXPECT_TRUE(f.key(sf::Keyboard::Escape));  // nothing open: still consumed
    ASSERT_TRUE(f.open("restore"));
    EXPECT_TRUE(f.key(sf::Keyboard::Escape));
    EXPECT_TRUE(f.win("restore").open);
    // Escape leaves this window open, so it is closed by hand and its focus dropped. Otherwise it
    // could still take part in the steps that follow.
    f.win("restore").open = false;
    f.rt->focusedWindow = -1;
    ASSERT_TRUE(f.open("copies"));
    ASSERT_TRUE(f.open("copies"));
    EXPECT_TRUE(f.key(sf::Keyboard::Escape));  // the focused copy goes
    EXPECT_EQ(f.rt->windowCopies.size(), 1u);
    ASSERT_TRUE(f.open("pop"));
    // Focus is held in two fields, a window index and a copy id, with -1 and 0 for none. Both must
    // be cleared to reach the case without focus.
    f.rt->focusedWindow = -1;
    f.rt->focusedCopyId = 0;
    EXPECT_TRUE(f.key(sf::Keyboard::Escape));  // no focus: popups and copies go
    EXPECT_FALSE(f.win("pop").open);
    EXPECT_TRUE(f.rt->windowCopies.empty());
}

namespace {
// One inventory zone fills the bag, and three other windows may receive an item. The tests open
// only the ones they need, since what a press does depends on which receivers are open.
KivaUiProfile transferProfile() {
    KivaUiProfile p;
    auto bag = window("bag", 200, 100);
    auto slot = zone("slot", 0, 0, 200, 100, KivaUiZoneKind::inventory_full);
    // Both left bindings answer the same button. The sell command comes first but runs only with a
    // shop open; without one the press falls through to game:use_item. The right binding has no
    // prefix, and the dispatcher receives it as game:drop_item.
    slot.clicks = {binding("game:shop_select_sell"), binding("game:use_item"),
                   binding("drop_item", KivaUiMouseButton::right)};
    bag.zones.push_back(slot);
    p.windows.push_back(bag);
    p.windows.push_back(window("ground", 100, 100, KivaUiWindowType::ground_loot));
    p.windows.push_back(window("depot", 100, 100, KivaUiWindowType::player_depot));
    p.windows.push_back(window("shop", 100, 100, KivaUiWindowType::npc_shop));
    return p;
}
}  // namespace

TEST(UiRuntimeTransfer, DropGoesToTheUpperReceiverWhichIsRaised) {
    Fixture f;
    f.load(transferProfile());
    ASSERT_TRUE(f.open("bag"));
    ASSERT_TRUE(f.open("ground"));
    ASSERT_TRUE(f.open("depot"));
    f.put("bag", 0, 0, 200, 100);
    f.put("ground", 500, 0, 100, 100);
    f.put("depot", 700, 0, 100, 100);
    // The depot was opened last, so without this call the order of opening could decide the
    // receiver instead of the explicit raise.
    bringWindowToFront(*f.rt, f.index("ground"));  // ground above depot
    const KivaUiWindowDefinition* seen = nullptr;
    // The target can be read only while the command is being dispatched, so the handler copies the
    // pointer out; after the press transferTargetWindow is null again. The copied pointer stays
    // usable because the profile is not reloaded.
    f.dispatcher.onCommand = [&](const std::string&) {
        const auto* src = currentCommandSource(*f.rt);
        seen = src ? src->targetWindow : nullptr;
        // The source of this bound command carries clickKind 0 although the right button was
        // pressed. A zone kind's own answer to a right click carries 2, as the friends list test
        // shows.
        EXPECT_TRUE(src && src->hasPoint && src->hasZoneRect && src->clickKind == 0);
        return true;
    };
    EXPECT_TRUE(f.press(50, 50, sf::Mouse::Right));
    ASSERT_EQ(f.dispatcher.commands, std::vector<std::string>{"game:drop_item"});
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->system_name, "ground");
    EXPECT_EQ(f.rt->transferTargetWindow, nullptr);
    EXPECT_GT(f.win("ground").z, f.win("depot").z);
    // The source stays for the handler until it is cleared.
    ASSERT_NE(currentCommandSource(*f.rt), nullptr);
    clearCommandSource(*f.rt);
    EXPECT_EQ(currentCommandSource(*f.rt), nullptr);
}

// The possible receivers are in the profile but closed, and a closed window does not count as one.
TEST(UiRuntimeTransfer, WithoutAReceiverNothingRunsButThePressIsTaken) {
    Fixture f;
    f.load(transferProfile());
    ASSERT_TRUE(f.open("bag"));
    f.put("bag", 0, 0, 200, 100);
    EXPECT_TRUE(f.press(50, 50, sf::Mouse::Right));
    EXPECT_TRUE(f.dispatcher.commands.empty());
}

TEST(UiRuntimeTransfer, SellWithAShopUseWithout) {
    Fixture f;
    f.load(transferProfile());
    ASSERT_TRUE(f.open("bag"));
    f.put("bag", 0, 0, 200, 100);
    EXPECT_TRUE(f.press(50, 50));
    f.release(50, 50);
    ASSERT_TRUE(f.open("shop"));  // placing the shop re-places the bag by its rule
    f.put("bag", 0, 0, 200, 100);
    f.put("shop", 500, 0, 100, 100);
    // Without the pause, the second press at the same point would come 0 s after the first and
    // count as a double click, for which the slot has no binding.
    f.now += sf::seconds(1);
    EXPECT_TRUE(f.press(50, 50));
    EXPECT_EQ(f.dispatcher.commands, (std::vector<std::string>{"game:use_item", "game:shop_select_sell"}));
}

// Each zone gets its command in another way: a plain binding, the answer of its zone kind, an
// intrinsic command and a standard action. The five presses yield four commands, as the middle
// click sends none.
TEST(UiRuntimeActions, CommandSourceAndIntrinsicCommands) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("w", 400, 100);
    w.zones.push_back(clickZone("plain", 0, 0, {binding("game:trade_buy_confirm")}));
    w.zones.push_back(zone("friends", 100, 0, 50, 50, KivaUiZoneKind::friends_list));
    w.zones.push_back(zone("step", 200, 0, 50, 50, KivaUiZoneKind::value_change_step));
    auto save = clickZone("save", 300, 0, {});
    KivaUiClickBinding sb;
    sb.act.action = KivaUiStandardAction::save;
    save.clicks.push_back(sb);
    w.zones.push_back(save);
    p.windows.push_back(w);
    f.load(p);
    // The list's kind answers a right click with its menu and a middle click
    // with nothing, as its feature fills it.
    KivaUiZoneKindRow friends;
    // An empty string means the click was handled without a command, so the press still returns
    // true. For a right click, kind 2, the returned text is dispatched and a command source is
    // recorded.
    friends.click = [](const KivaUiZoneDefinition&, const std::optional<sf::FloatRect>&,
                       const std::optional<sf::Vector2f>&, int clickKind) -> std::optional<std::string> {
        return clickKind == 2 ? "game:friends_list_context" : "";
    };
    ASSERT_FALSE(fillZoneKindRow(f.rt->zoneKinds, KivaUiZoneKind::friends_list, "features", std::move(friends)));
    ASSERT_TRUE(f.open("w"));
    f.put("w", 0, 0, 400, 100);
    // Seeds a stale source so that the null check after the next press proves the press cleared
    // it. Without this the check would pass even if nothing were cleared.
    f.rt->commandSource = KivaUiCommandSource{};  // left over from an earlier press
    EXPECT_TRUE(f.press(5, 5));
    EXPECT_EQ(currentCommandSource(*f.rt), nullptr);  // not an item command
    f.release(5, 5);
    EXPECT_TRUE(f.press(110, 10, sf::Mouse::Right));
    ASSERT_NE(currentCommandSource(*f.rt), nullptr);
    EXPECT_EQ(currentCommandSource(*f.rt)->clickKind, 2);
    EXPECT_TRUE(f.press(110, 10, sf::Mouse::Middle));  // sends nothing, counts as done
    EXPECT_TRUE(f.press(210, 10));
    f.dispatcher.answer = false;
    EXPECT_TRUE(f.press(310, 10));  // "ui:save" counts as done whatever the answer
    EXPECT_EQ(f.dispatcher.commands, (std::vector<std::string>{"game:trade_buy_confirm", "game:friends_list_context",
                                                               "game:ui_intrinsic", "ui:save"}));
}

// One binding sends a command, opens a window and closes its own. The last two depend on the
// first: when the dispatcher refuses, target stays closed and both copies remain, yet the press
// still returns true.
TEST(UiRuntimeActions, RefusedCommandOpensNothingAndCloseAfterClosesOnce) {
    Fixture f;
    KivaUiProfile p;
    auto target = window("target", 100, 100);
    p.windows.push_back(target);
    auto w = window("w", 200, 100);
    w.reopen = KivaUiReopenPolicy::copy;
    auto both = binding("game:go");
    both.act.open_window = "target";
    both.act.close_after = true;
    w.zones.push_back(clickZone("go", 0, 0, {both}));
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    ASSERT_TRUE(f.open("w"));
    ASSERT_EQ(f.rt->windowCopies.size(), 2u);
    // The copies are set apart so that (5, 5) lies in the first one only. The left edge of 300
    // later identifies the survivor.
    f.rt->windowCopies[0].rect = {0, 0, 200, 100};
    f.rt->windowCopies[1].rect = {300, 300, 200, 100};
    bringWindowToFront(*f.rt, -1);
    f.dispatcher.answer = false;
    EXPECT_TRUE(f.press(5, 5));
    EXPECT_FALSE(f.win("target").open);
    EXPECT_EQ(f.rt->windowCopies.size(), 2u);
    f.dispatcher.answer = true;
    f.now += sf::seconds(1);
    EXPECT_TRUE(f.press(5, 5));
    EXPECT_TRUE(f.win("target").open);
    ASSERT_EQ(f.rt->windowCopies.size(), 1u);  // the pressed copy only
    EXPECT_FLOAT_EQ(f.rt->windowCopies[0].rect.left, 300.f);
}

// A command handler may destroy what the press is working on. The press must therefore not rely on
// its copy, or on definitions from the old profile, once the dispatcher has returned.
TEST(UiRuntimeActions, HandlersThatCloseOrReloadDuringAPressAreSurvived) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("w", 200, 100);
    w.reopen = KivaUiReopenPolicy::copy;
    auto b = binding("game:use_item");  // an item command: it sets a source
    b.act.close_after = true;
    b.act.open_window = "w";
    w.zones.push_back(clickZone("z", 0, 0, {b, binding("game:second")}));
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    f.rt->windowCopies[0].rect = {0, 0, 200, 100};
    // The handler erases every copy, the pressed one included.
    f.dispatcher.onCommand = [&](const std::string&) {
        f.rt->windowCopies.clear();
        return true;
    };
    EXPECT_TRUE(f.press(5, 5));
    // The handler reloads the profile: the source is gone with the old definitions.
    ASSERT_TRUE(f.open("w"));
    // The copy just opened is the last entry. Index 0 need not be it, because the first press may
    // have opened a copy through open_window.
    f.rt->windowCopies.back().rect = {0, 0, 200, 100};
    bringWindowToFront(*f.rt, -1);
    f.dispatcher.onCommand = [&](const std::string&) {
        // Loading replaces the profile and rebuilds the windows while the press is still running.
        // Afterwards no copy is left, although the binding names a window to open.
        f.load(p);
        return true;
    };
    f.now += sf::seconds(1);
    EXPECT_TRUE(f.press(5, 5));
    EXPECT_EQ(currentCommandSource(*f.rt), nullptr);
    EXPECT_TRUE(f.rt->windowCopies.empty());
}

TEST(UiRuntimeToggles, GroupsActAsRadioButtonsAndSaveTheirState) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("w", 300, 100);
    // The toggles start at x 0, 50 and 100, so presses at 5, 55 and 105 hit t0, t1 and t2. The
    // shared group name ties them together.
    for (int i = 0; i < 3; ++i) {
        auto t = zone("t" + std::to_string(i), i * 50.f, 0, 40, 20, KivaUiZoneKind::button_on_off);
        t.button_on_off_group = "a";
        w.zones.push_back(t);
    }
    auto lone = zone("lone", 200, 0, 40, 20, KivaUiZoneKind::button_on_off);
    lone.save_state = false;
    w.zones.push_back(lone);
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    f.put("w", 0, 0, 300, 100);
    const auto& def = *f.win("w").definition;
    auto on = [&](int i) { return isToggleOn(*f.rt, def, def.zones[static_cast<std::size_t>(i)]); };
    f.press(5, 5);  // t0 on
    f.now += sf::seconds(1);
    f.press(55, 5);  // t1 on, t0 off
    EXPECT_FALSE(on(0));
    EXPECT_TRUE(on(1));
    EXPECT_FALSE(on(2));
    f.now += sf::seconds(1);
    // Pressing the toggle that is on switches it off and turns on no other, so a group may be
    // entirely off.
    f.press(55, 5);  // t1 off: all off
    EXPECT_FALSE(on(0) || on(1) || on(2));
    f.now += sf::seconds(1);
    f.press(205, 5);  // a toggle without group touches nobody
    EXPECT_TRUE(on(3));
    // save_state wrote saved_on and the profile file.
    EXPECT_TRUE(fs::exists(interfaceProfileDir(f.dir.path()) / "test.ui"));
    f.now += sf::seconds(1);
    f.press(105, 5);
    // Zone 2 was pressed last and is saved as on. Zone 0 had been on earlier, so its false value
    // shows that the group's changes reach the saved state too.
    EXPECT_TRUE(f.rt->profile.windows[0].zones[2].saved_on);
    EXPECT_FALSE(f.rt->profile.windows[0].zones[0].saved_on);
}

// A toggle with an entity_id keeps no state in the runtime: the press calls the hook registered
// under the same text, and toggleStates stays empty.
TEST(UiRuntimeToggles, EntityTogglesGoToTheGame) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("w", 300, 100);
    auto t = zone("loop", 0, 0, 40, 20, KivaUiZoneKind::button_on_off);
    t.entity_id = "Macro.Loop";
    w.zones.push_back(t);
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    f.put("w", 0, 0, 300, 100);
    int flips = 0;
    f.rt->gameHooks.entityToggles["Macro.Loop"] = [&] { ++flips; };
    EXPECT_TRUE(f.press(5, 5));
    EXPECT_EQ(flips, 1);
    EXPECT_TRUE(f.rt->toggleStates.empty());
}

TEST(UiRuntimeHeldPress, RepeatsAfterTheInitialDelayThenEveryInterval) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("w", 300, 100);
    auto b = binding("game:step");
    b.repeat_hold = true;
    w.zones.push_back(clickZone("z", 0, 0, {b}));
    w.zones.push_back(clickZone("other", 100, 0, {binding("game:other")}));
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    f.put("w", 0, 0, 300, 100);
    bool down = true;
    sf::Vector2f pointer(5, 5);
    // The hooks capture the locals by reference, so changing pointer or down takes effect at the
    // next tick. They stand in for the mouse, which tickHeldPress polls instead of waiting for
    // events.
    f.rt->input.isButtonDown = [&](int) { return down; };
    f.rt->input.pointer = [&] { return pointer; };
    f.press(5, 5);
    ASSERT_TRUE(f.rt->heldPress.active);
    std::vector<int> at;
    // The first repeat is due at 450 ms: frame 448 is too early, so 464 fires. The next delay
    // counts from the frame that fired: 464 + 90 = 554 gives 560, and 560 + 90 = 650 gives 656.
    // Counted from the due time instead, the second would be due at 540 and fire at 544.
    for (int ms = 0; ms <= 1000; ms += 16) {  // one frame every 16 ms
        f.now = sf::milliseconds(ms);
        const auto before = f.dispatcher.commands.size();
        tickHeldPress(*f.rt, f.dispatcher.fn(), nullptr);
        if (f.dispatcher.commands.size() > before) at.push_back(ms);
    }
    ASSERT_GE(at.size(), 3u);
    EXPECT_EQ(at[0], 464);  // first frame past 450
    EXPECT_EQ(at[1], 560);  // first frame 90 ms after that
    EXPECT_EQ(at[2], 656);
    // Wandering onto another zone ends it for good.
    pointer = {105, 5};
    tickHeldPress(*f.rt, f.dispatcher.fn(), nullptr);
    EXPECT_FALSE(f.rt->heldPress.active);
    // The pointer is back on the zone, the button is still down and a second has passed, yet
    // nothing is sent: only a new press can start a hold again.
    pointer = {5, 5};
    f.now += sf::seconds(1);
    const auto count = f.dispatcher.commands.size();
    tickHeldPress(*f.rt, f.dispatcher.fn(), nullptr);
    EXPECT_EQ(f.dispatcher.commands.size(), count);
}

// The binding asks for repeats, but in a window copy the press sends its command once and starts
// no hold.
TEST(UiRuntimeHeldPress, CopiesNeverRepeat) {
    Fixture f;
    KivaUiProfile p;
    auto w = window("w", 300, 100);
    w.reopen = KivaUiReopenPolicy::copy;
    auto b = binding("game:step");
    b.repeat_hold = true;
    w.zones.push_back(clickZone("z", 0, 0, {b}));
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("w"));
    f.rt->windowCopies[0].rect = {0, 0, 300, 100};
    f.press(5, 5);
    EXPECT_EQ(f.dispatcher.commands.size(), 1u);
    EXPECT_FALSE(f.rt->heldPress.active);
}

/*
 * Checks which surface a pointer position belongs to, and how open surfaces are named. One profile
 * supplies windows with different traits; each test opens some of them, puts them at fixed places
 * and asks for the target at a point. Popups come before a modal window, which takes the remaining
 * points; without a modal, ordinary windows come before the buff panel, the game layers and the
 * default frame. The last tests cover surface keys and the state of bound toggles.
 */
#include <gtest/gtest.h>

#include "runtime_fixture.hpp"
#include "ui/runtime/hit_test.hpp"
#include "ui/runtime/open_surface.hpp"

using namespace tavri::test;

namespace {
// Builds windows that each bring a trait to test. The names low and high refer to their order
// values, 1 and 2, which matter only when their z is equal.
KivaUiProfile hitProfile() {
    KivaUiProfile p;
    auto low = window("low", 300, 200);
    low.order = 1;
    low.zones.push_back(zone("btn", 10, 10, 50, 20));
    auto plain = zone("plain", 100, 10, 50, 20);
    plain.interactive = false;
    low.zones.push_back(plain);
    p.windows.push_back(low);
    auto high = window("high", 300, 200);
    high.order = 2;
    p.windows.push_back(high);
    auto see = window("see", 300, 200);
    see.game_access = true;  // click_through_empty is on by default
    see.zones.push_back(zone("hole_btn", 0, 0, 20, 20));
    p.windows.push_back(see);
    auto game = window("game", 1280, 720, KivaUiWindowType::game_area);
    // It spans the whole 1280 by 720 screen, so if it could be hit, no point on the screen would
    // come back as None.
    game.interface_default = true;
    game.placement = KivaUiWindowPlacement::fixed;
    p.windows.push_back(game);
    auto frame = window("frame", 1280, 100);
    frame.interface_default = true;
    frame.placement = KivaUiWindowPlacement::fixed;
    // The frame covers y from 600 up to 700 across the full width; the tests at y 650 rely on it.
    frame.fixed_y = 600;
    p.windows.push_back(frame);
    auto modal = window("modal", 100, 100);
    modal.modal = true;
    p.windows.push_back(modal);
    auto copyable = window("copyable", 100, 100);
    // With this policy opening the window again adds a copy, which gives the tests several
    // surfaces with one definition.
    copyable.reopen = KivaUiReopenPolicy::copy;
    copyable.zones.push_back(zone("c", 0, 0, 100, 100));
    p.windows.push_back(copyable);
    return p;
}

struct HitFixture : Fixture {
    HitFixture() { load(hitProfile()); }
    KivaUiHitTarget at(float x, float y, const KivaUiPointerEnv& env = {}) { return hitTestPointer(*rt, x, y, env); }
};
}  // namespace

TEST(UiRuntimeHitTest, ZonesWindowsAndThePlayfield) {
    HitFixture f;
    ASSERT_TRUE(f.open("low"));
    f.put("low", 100, 100, 300, 200);
    // The window spans 100 to 400 across and its button 110 to 160. Left and top edges count as
    // inside, right and bottom edges as outside, so x 160 misses the button and x 400 misses the
    // window.
    struct Case {
        float x, y;
        KivaUiHitKind kind;
        const char* window;
        const char* zone;
    } cases[] = {
        {110, 110, KivaUiHitKind::Window, "low", "btn"},    // left and top edges inside
        {160, 110, KivaUiHitKind::Window, "low", nullptr},  // right edge of the zone is outside
        {205, 115, KivaUiHitKind::Window, "low", nullptr},  // a zone without interactive
        {400, 150, KivaUiHitKind::None, nullptr, nullptr},  // right edge of the window
        {50, 650, KivaUiHitKind::DefaultWindow, "frame", nullptr},
        {50, 50, KivaUiHitKind::None, nullptr, nullptr},  // the game area is never hit
    };
    for (const auto& c : cases) {
        const auto t = f.at(c.x, c.y);
        EXPECT_EQ(t.kind, c.kind) << c.x << "," << c.y;
        if (c.window)
            ASSERT_TRUE(t.window && t.window->system_name == c.window) << c.x;
        else
            EXPECT_EQ(t.window, nullptr) << c.x;
        if (c.zone)
            ASSERT_TRUE(t.zone && t.zone->system_name == c.zone);
        else
            EXPECT_EQ(t.zone, nullptr) << c.x;
    }
    EXPECT_TRUE(hitTargetIsZone(f.at(110, 110), "low", "btn"));
    EXPECT_FALSE(hitTargetIsZone(f.at(110, 110), "low", "plain"));
}

TEST(UiRuntimeHitTest, StackOrderEqualZAndCopies) {
    HitFixture f;
    ASSERT_TRUE(f.open("low"));
    ASSERT_TRUE(f.open("high"));
    f.put("low", 100, 100, 300, 200);
    f.put("high", 150, 150, 300, 200);
    // Opening may have given the windows different z, so both are set to 10 to make the order
    // value decide.
    f.win("low").z = 10;
    f.win("high").z = 10;
    EXPECT_EQ(f.at(200, 200).window->system_name, "high");  // higher order wins ties
    f.win("low").z = 11;
    EXPECT_EQ(f.at(200, 200).window->system_name, "low");
    ASSERT_TRUE(f.open("copyable"));
    ASSERT_TRUE(f.open("copyable"));
    // Even the first open made a copy, so two calls give two copies.
    ASSERT_EQ(f.rt->windowCopies.size(), 2u);
    f.rt->windowCopies[0].rect = {500, 500, 100, 100};
    f.rt->windowCopies[1].rect = {520, 520, 100, 100};
    const auto t = f.at(530, 530);
    EXPECT_EQ(t.window->system_name, "copyable");  // both copies name their shared definition
    EXPECT_TRUE(isWindowOpen(*f.rt, "copyable"));
}

TEST(UiRuntimeHitTest, ModalTakesEveryPointButPopups) {
    HitFixture f;
    ASSERT_TRUE(f.open("low"));
    f.put("low", 100, 100, 300, 200);
    ASSERT_TRUE(f.open("modal"));
    f.put("modal", 600, 300, 100, 100);
    auto t = f.at(110, 110);
    // The point lies over the button of the other window, yet the modal takes it. The target has
    // the modal kind but no window or zone, so nothing below can react.
    EXPECT_EQ(t.kind, KivaUiHitKind::ModalWindow);
    EXPECT_EQ(t.window, nullptr);
    EXPECT_EQ(t.zone, nullptr);
    EXPECT_EQ(f.at(650, 350).window->system_name, "modal");
    // While the modal is open, even a point over no window at all counts as blocked.
    EXPECT_TRUE(isPointBlockedByUi(*f.rt, 5, 5));
    KivaUiTransientList popups(1);
    popups[0].id = "menu";
    popups[0].bounds = {100, 100, 50, 50};
    KivaUiPointerEnv env;
    env.transients = &popups;
    t = f.at(110, 110, env);
    EXPECT_EQ(t.kind, KivaUiHitKind::Transient);
    // The target points into the caller's list of popups, so that list must outlive the target.
    EXPECT_EQ(t.entry, &popups[0]);
}

TEST(UiRuntimeHitTest, OverlaysSitBetweenWindowsAndTheFrame) {
    HitFixture f;
    ASSERT_TRUE(f.open("low"));
    f.put("low", 0, 600, 300, 100);  // over the frame
    // A layer returns the index of the item under the point, or -1 for a miss, and layers added
    // first lie on top. The first answers only for x from 500 up to 700, the second everywhere.
    KivaUiPointerEnv env;
    env.buffPanelContains = [](float x, float) { return x < 500; };
    env.gameLayersAt.push_back([](float x, float) { return x >= 500 && x < 700 ? 3 : -1; });
    env.gameLayersAt.push_back([](float, float) { return 1; });
    // The points move right along one row at y 650: the window ends at x 300, the buff panel at
    // 500 and the upper layer at 700. At 900 only the lower layer is left.
    EXPECT_EQ(f.at(10, 650, env).kind, KivaUiHitKind::Window);
    EXPECT_EQ(f.at(400, 650, env).kind, KivaUiHitKind::BuffPanel);
    const auto top = f.at(600, 650, env);  // the upper layer wins where both lie
    EXPECT_EQ(top.kind, KivaUiHitKind::GameLayer);
    EXPECT_EQ(top.gameLayer, 0);
    EXPECT_EQ(top.gameLayerItem, 3);
    const auto lower = f.at(900, 650, env);
    EXPECT_EQ(lower.kind, KivaUiHitKind::GameLayer);
    EXPECT_EQ(lower.gameLayer, 1);
    EXPECT_EQ(lower.gameLayerItem, 1);
    // The same point without overlays falls through to the frame.
    EXPECT_EQ(f.at(900, 650).kind, KivaUiHitKind::DefaultWindow);
}

TEST(UiRuntimeHitTest, EmptyPartsFallThroughOnlyWithGameAccess) {
    HitFixture f;
    ASSERT_TRUE(f.open("low"));
    ASSERT_TRUE(f.open("see"));
    f.put("low", 100, 100, 300, 200);
    f.put("see", 100, 100, 300, 200);
    EXPECT_EQ(f.at(250, 250).window->system_name, "low");  // through the empty part
    EXPECT_EQ(f.at(105, 105).window->system_name, "see");  // its zone is solid
    // The window is changed in the loaded profile itself, so the next hit test sees the change
    // without a reload.
    f.rt->profile.windows[static_cast<std::size_t>(f.index("see"))].game_access = false;
    EXPECT_EQ(f.at(250, 250).window->system_name, "see");
    f.rt->profile.windows[static_cast<std::size_t>(f.index("see"))].game_access = true;
    f.rt->profile.windows[static_cast<std::size_t>(f.index("see"))].bg_color = KivaUiColor{1, 2, 3, true, 255};
    EXPECT_EQ(f.at(250, 250).window->system_name, "see");  // a coloured background is solid
    // Game input follows the access flag of the focused window, so the check reads that flag
    // instead of assuming which window has the focus.
    EXPECT_TRUE(isGameInputAllowed(*f.rt) ==
                f.rt->profile.windows[static_cast<std::size_t>(f.rt->focusedWindow)].game_access);
}

TEST(UiRuntimeHitTest, SurfaceKeysAndOrder) {
    HitFixture f;
    ASSERT_TRUE(f.open("copyable"));
    ASSERT_TRUE(f.open("copyable"));
    // The two opens made only copies, so the window itself is marked open by hand to get all three
    // surfaces.
    f.win("copyable").open = true;
    std::vector<KivaUiOpenSurface> s;
    collectOpenSurfaces(*f.rt, s);
    std::vector<std::string> keys;
    for (const auto& x : s) keys.push_back(surfaceKey(*f.rt, x));
    const std::string w = "copyable:w" + std::to_string(f.index("copyable"));
    ASSERT_GE(keys.size(), 3u);
    // Other surfaces may come first in the list, so the checks count from its end. The window
    // stands before its copies, and the copies follow in the order they were opened.
    EXPECT_EQ(keys[keys.size() - 3], w);
    EXPECT_EQ(keys[keys.size() - 2], "copyable:p1");
    EXPECT_EQ(keys[keys.size() - 1], "copyable:p2");
    // A surface without a window still gets a key, with a question mark as the name and -1 as the
    // index.
    EXPECT_EQ(surfaceKey(*f.rt, KivaUiOpenSurface{}), "?:w-1");
    KivaUiWindowDefinition inv = window("inv");
    EXPECT_TRUE(keyBelongsToSurface("inv:w1:bag", &inv, false, 1, 0));
    // The index is compared as a whole: a key of window 1 must not match window 12, although the
    // digits begin alike.
    EXPECT_FALSE(keyBelongsToSurface("inv:w1:bag", &inv, false, 12, 0));
    // A key that ends after the second colon names no zone and belongs to no surface.
    EXPECT_FALSE(keyBelongsToSurface("inv:w1:", &inv, false, 1, 0));
    EXPECT_EQ(surfaceKeyOfZoneKey("inv:w1:bag"), "inv:w1");
    // Without a name before the colon or a zone after it there is no surface key, and the result
    // is empty.
    EXPECT_EQ(surfaceKeyOfZoneKey(":x"), "");
    EXPECT_EQ(surfaceKeyOfZoneKey("x:"), "");
    // Archived windows are never listed.
    f.rt->profile.windows[static_cast<std::size_t>(f.index("copyable"))].archived = true;
    // The vector still holds the earlier result; collecting replaces it, otherwise the old entries
    // would fail the loop below.
    collectOpenSurfaces(*f.rt, s);
    for (const auto& x : s) EXPECT_NE(x.window->system_name, "copyable");
}

TEST(UiRuntimeHitTest, BoundToggleFollowsTheFlagProvider) {
    HitFixture f;
    const auto& w = f.rt->profile.windows[0];
    KivaUiZoneDefinition t = zone("t", 0, 0, 10, 10, KivaUiZoneKind::button_on_off);
    t.entity_id = "Flag";
    f.rt->toggleStates[toggleStateKey(w, t)] = false;
    EXPECT_FALSE(isToggleOn(*f.rt, w, t));  // no provider: the state holds
    // The stored state is still false, so a true answer shows that the provider takes precedence
    // over it.
    f.rt->flagProvider = [](std::string_view k) { return k == "Flag"; };
    EXPECT_TRUE(isToggleOn(*f.rt, w, t));
    t.entity_id.clear();
    t.save_state = false;
    // With the stored states gone and no bound key left, the answer can only come from the
    // provider, asked for the name "t".
    f.rt->toggleStates.clear();
    f.rt->flagProvider = [](std::string_view k) { return k == "t"; };
    EXPECT_TRUE(isToggleOn(*f.rt, w, t));  // the provider by system name
}

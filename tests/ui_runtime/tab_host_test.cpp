// Presses and wheel turns on a tab host in the running interface.
#include "game/macros/macro_tables.hpp"
#include "runtime_fixture.hpp"
#include "ui/runtime/tabs/tab_host_input.hpp"
#include "ui/runtime/tabs/tab_state.hpp"

#include <gtest/gtest.h>

#include <functional>

namespace {

KivaUiProfile hostProfile(int pages) {
    KivaUiProfile p;
    auto w = tavri::test::window("tabbed", 300, 200);
    auto z = tavri::test::zone("host", 0, 0, 300, 200, KivaUiZoneKind::tabs);
    z.tab_auto_width = false;
    z.tab_w = 80;
    z.tab_pages.resize(static_cast<std::size_t>(pages));
    for (auto& page : z.tab_pages) page.inline_page = true;
    auto inner = tavri::test::zone("inner", 10, 10, 50, 30);
    inner.clicks = {tavri::test::binding("game:inner")};
    z.tab_pages[1].zones.push_back(inner);
    w.zones.push_back(z);
    p.windows.push_back(w);
    return p;
}

}  // namespace

TEST(TabHost, TabPressSwitchesPagesAndArrowsScroll) {
    tavri::test::Fixture f;
    f.load(hostProfile(2));
    ASSERT_TRUE(f.open("tabbed"));
    f.put("tabbed", 100, 100, 300, 200);
    setActiveTab(f.rt->tabStates, "game:tabbed", "host", 0);
    EXPECT_TRUE(f.press(200, 110));  // the second tab
    f.release(200, 110);
    EXPECT_EQ(getActiveTab(f.rt->tabStates, "game:tabbed", "host"), 1);
    // The page's own zone now takes presses, under the host window's name.
    f.press(115, 132);
    f.release(115, 132);
    EXPECT_EQ(f.dispatcher.commands, (std::vector<std::string>{"game:inner"}));
    // An empty spot of the content is consumed without a command.
    EXPECT_TRUE(f.press(350, 250));
    f.release(350, 250);
    EXPECT_EQ(f.dispatcher.commands.size(), 1u);
}

TEST(TabHost, ForwardArrowStopsAtTheLastTab) {
    tavri::test::Fixture f;
    f.load(hostProfile(5));
    ASSERT_TRUE(f.open("tabbed"));
    f.put("tabbed", 100, 100, 300, 200);
    for (int i = 0; i < 8; ++i) {
        f.press(390, 110);  // forward arrow at the strip's right end
        f.release(390, 110);
    }
    EXPECT_FLOAT_EQ(tabStripScroll(f.rt->tabStates, "game:tabbed", "host"), 4.f);
    f.press(105, 110);  // back arrow
    f.release(105, 110);
    EXPECT_FLOAT_EQ(tabStripScroll(f.rt->tabStates, "game:tabbed", "host"), 3.f);
}

namespace {

// Page 0 shows the macro step table, page 1 does not.
KivaUiProfile macroTabsProfile(const std::string& name, bool hostHoldsSteps) {
    KivaUiProfile p;
    auto w = tavri::test::window(name, 300, 200);
    auto z = tavri::test::zone("host", 0, 0, 300, 200, KivaUiZoneKind::tabs);
    z.tab_auto_width = false;
    z.tab_w = 80;
    z.tab_pages.resize(2);
    for (auto& page : z.tab_pages) page.inline_page = true;
    auto steps = tavri::test::zone("steps", 0, 0, 300, 150, KivaUiZoneKind::table_content);
    steps.table_content_source = 5;  // macro_steps
    z.tab_pages[0].zones.push_back(steps);
    if (hostHoldsSteps) {
        steps.system_name = "own_steps";  // under the host, which takes the presses
        w.zones.push_back(steps);
    }
    w.zones.push_back(z);
    p.windows.push_back(w);
    return p;
}

}  // namespace

// Leaving the page of the macro step table asks the macro editor first.
TEST(TabHost, LeavingTheMacroStepsPageAsksTheMacroEditor) {
    for (const bool unsaved : {true, false}) {
        tavri::test::Fixture f;
        const std::string name = unsaved ? "macro_tabs_unsaved" : "macro_tabs_saved";
        f.load(macroTabsProfile(name, false));
        ASSERT_TRUE(f.open(name));
        f.put(name, 100, 100, 300, 200);
        std::function<void()> kept;
        int asked = 0;
        f.rt->gameHooks.guardsTabPage = zonesShowMacroSteps;
        f.rt->gameHooks.allowLeaveGuardedPage = [&](std::function<void()> action) {
            ++asked;
            if (!unsaved) return true;
            kept = std::move(action);
            return false;
        };
        f.press(200, 110);  // the second tab
        f.release(200, 110);
        EXPECT_EQ(asked, 1);
        if (unsaved) {
            EXPECT_EQ(getActiveTab(f.rt->tabStates, "game:" + name, "host"), 0);
            ASSERT_TRUE(kept);
            kept();  // the user answered the unsaved-changes question
        }
        EXPECT_EQ(getActiveTab(f.rt->tabStates, "game:" + name, "host"), 1);
        // Going back to the steps page needs nobody's leave.
        f.press(150, 110);
        f.release(150, 110);
        EXPECT_EQ(getActiveTab(f.rt->tabStates, "game:" + name, "host"), 0);
        EXPECT_EQ(asked, 1);
    }
}

TEST(TabHost, HostWindowWithItsOwnStepTableSwitchesAtOnce) {
    tavri::test::Fixture f;
    f.load(macroTabsProfile("macro_tabs_own", true));
    ASSERT_TRUE(f.open("macro_tabs_own"));
    f.put("macro_tabs_own", 100, 100, 300, 200);
    bool asked = false;
    f.rt->gameHooks.guardsTabPage = zonesShowMacroSteps;
    f.rt->gameHooks.allowLeaveGuardedPage = [&](std::function<void()>) { return !(asked = true); };
    f.press(200, 110);
    f.release(200, 110);
    EXPECT_FALSE(asked);
    EXPECT_EQ(getActiveTab(f.rt->tabStates, "game:macro_tabs_own", "host"), 1);
}

// Linked pages: a hidden close button takes no press, a page naming a window
// the profile lacks resolves to nothing, and copies share the active page.
TEST(TabHost, LinkedPagesAndCopies) {
    tavri::test::Fixture f;
    KivaUiProfile p;
    auto bag = tavri::test::window("linked_bag", 300, 178);
    auto close = tavri::test::zone("btn_close", 270, 0, 30, 20);
    close.clicks = {tavri::test::binding("game:close")};
    auto item = tavri::test::zone("item", 10, 10, 50, 30);
    item.clicks = {tavri::test::binding("game:item")};
    bag.zones = {item, close};
    auto w = tavri::test::window("linker", 300, 200);
    w.reopen = KivaUiReopenPolicy::copy;
    auto z = tavri::test::zone("host", 0, 0, 300, 200, KivaUiZoneKind::tabs);
    z.tab_auto_width = false;
    z.tab_w = 80;
    z.tab_pages.resize(2);
    z.tab_pages[0].window = "linked_bag";
    z.tab_pages[0].fit = KivaUiTabPageFit::stretch;
    z.tab_pages[0].hide_close = true;
    z.tab_pages[1].window = "nowhere";
    w.zones.push_back(z);
    p.windows = {bag, w};
    f.load(p);
    // Every open of this window makes a copy; both share the host's key.
    ASSERT_TRUE(f.open("linker"));
    ASSERT_TRUE(f.open("linker"));
    ASSERT_EQ(f.rt->windowCopies.size(), 2u);
    f.rt->windowCopies[0].rect = {100, 100, 300, 200};
    f.rt->windowCopies[1].rect = {500, 100, 300, 200};
    setActiveTab(f.rt->tabStates, "game:linker", "host", 0);

    EXPECT_TRUE(f.press(380, 130));  // the hidden close button: consumed, nothing runs
    f.release(380, 130);
    f.press(115, 132);  // the linked window's own zone, placed in the page
    f.release(115, 132);
    EXPECT_EQ(f.dispatcher.commands, (std::vector<std::string>{"game:item"}));

    const sf::FloatRect hostRect{100, 100, 300, 200};
    const auto onClose =
        tabHostHitTest(*f.rt, z, hostRect, 380, 130, {}, 0.f, 1, &f.rt->profile.windows, "game:linker");
    EXPECT_EQ(onClose.kind, KivaUiTabHostPart::none);
    EXPECT_EQ(onClose.page, 0);
    const auto onItem = tabHostHitTest(*f.rt, z, hostRect, 115, 132, {}, 0.f, 1, &f.rt->profile.windows, "game:linker");
    EXPECT_EQ(onItem.kind, KivaUiTabHostPart::pageZone);
    EXPECT_EQ(onItem.zone, 0);
    EXPECT_EQ(onItem.pageRect, sf::FloatRect(100, 122, 300, 178));

    // Switching the second copy's page switches the first's.
    f.press(600, 110);  // the second copy's second tab
    f.release(600, 110);
    EXPECT_EQ(getActiveTab(f.rt->tabStates, "game:linker", "host"), 1);
    KivaUiTabPageContext ctx;
    EXPECT_FALSE(resolveTabPage(*f.rt, f.rt->profile.windows[1], hostRect, z, f.rt->profile.windows, nullptr, ctx));
    EXPECT_TRUE(f.press(115, 132));  // the first copy now shows the missing window: no zone
    f.release(115, 132);
    EXPECT_EQ(f.dispatcher.commands.size(), 1u);
    EXPECT_EQ(tabHostHitTest(*f.rt, z, hostRect, 115, 132, {}, 0.f, 1, &f.rt->profile.windows, "game:linker").kind,
              KivaUiTabHostPart::none);
}

// The wheel over a strip that overflows scrolls it; over the content it does not.
TEST(TabHost, WheelOverTheStripScrollsIt) {
    tavri::test::Fixture f;
    auto p = hostProfile(5);
    p.windows[0].system_name = "tabbed_wheel";
    f.load(p);
    ASSERT_TRUE(f.open("tabbed_wheel"));
    f.put("tabbed_wheel", 100, 100, 300, 200);
    KivaUiFontSet fonts;
    auto wheel = [&](float x, float y, float delta) { return f.wheel(x, y, delta, fonts); };
    EXPECT_TRUE(wheel(200, 110, -2));  // towards the user: forward
    EXPECT_FLOAT_EQ(tabStripScroll(f.rt->tabStates, "game:tabbed_wheel", "host"), 2.f);
    EXPECT_TRUE(wheel(200, 110, 1));
    EXPECT_FLOAT_EQ(tabStripScroll(f.rt->tabStates, "game:tabbed_wheel", "host"), 1.f);
    wheel(200, 250, -1);
    EXPECT_FLOAT_EQ(tabStripScroll(f.rt->tabStates, "game:tabbed_wheel", "host"), 1.f);
}

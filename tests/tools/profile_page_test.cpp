/*
 * Drives the profile page with synthesized input and checks the page's state and the header it
 * hands back. PageDriver owns the page and a layout for one fixed screen size; its helpers turn
 * rectangles and characters into events, and send passes them to handleProfilePageEvent. A test
 * opens the page on a header first, then edits through the driver, and finally either takes the
 * applied header with ok() or checks that a cancelled or refused page hands out none. Two tests
 * need no page and check the layout numbers and the number parser directly.
 */
#include "tools/ui_editor/dialogs/profile_page.hpp"

#include "widgets/event_builders.hpp"
#include "widgets/list_box.hpp"

#include <gtest/gtest.h>

namespace {

// The stored layout and the events sent must use the same size, or the computed click points would
// miss the controls.
constexpr unsigned kW = 1600, kH = 900;

using namespace tavri::test;

struct PageDriver {
    FakeTime time;  // synthesized events leave the real keyboard alone
    KivaUiProfilePage page;
    KivaUiProfilePageLayout layout = profilePageLayout(kW, kH);

    bool send(const KivaInputEvent& e, float x = 0, float y = 0) {
        return handleProfilePageEvent(page, e, x, y, kW, kH);
    }
    void click(float x, float y) {
        send(mousePress(x, y), x, y);
        send(mouseRelease(x, y), x, y);
    }
    void clickRect(const sf::FloatRect& r) { click(r.left + r.width / 2, r.top + r.height / 2); }
    void type(const std::string& text) {
        // Without the cast, a byte above 0x7F would turn negative where char is signed and arrive
        // as a wrong character code.
        for (char c : text) send(textEntered(static_cast<unsigned char>(c)));
    }
    void clearActive() {
        // End puts the caret behind the text so that the backspaces can reach all of it. Sixteen
        // of them clear texts of up to sixteen characters.
        send(keyPress(sf::Keyboard::End));
        for (int i = 0; i < 16; ++i) send(keyPress(sf::Keyboard::BackSpace));
    }
    void focusRow(int row) { clickRect(profilePageFieldRect(page, layout, row)); }
    void scrollToEnd() {
        // The pointer must be inside the content, since the wheel is ignored elsewhere. At 28
        // pixels a notch, 20 notches ask for 560, more than the 260 the page can scroll, so the
        // offset stops at the end.
        const auto c = layout.content;
        send(wheel(-20, c.left + 10, c.top + 10), c.left + 10, c.top + 10);
    }
    // Opens a band list and picks the option `option` by pressing on its row.
    void chooseBand(int side, int kind, int option) {
        scrollToEnd();
        clickRect(profilePageComboRect(page, layout, side, kind));
        // A fatal assertion in a helper leaves just this helper; the calling test runs on and its
        // own checks then fail too.
        ASSERT_TRUE(page.bandList.open);
        const sf::FloatRect list = listBoxRect(page.bandList);
        const float x = list.left + list.width / 2;
        // Walks down the middle of the list one pixel at a time and lets the list's own hit test
        // find the row, so no row height is assumed. An option that is not in view ends in FAIL.
        for (float y = list.top; y < list.top + list.height; y += 1.f) {
            const KivaListBoxHit hit = hitTestListBox(page.bandList, x, y);
            if (hit.code == 4 && hit.row == option) {
                click(x, y);
                return;
            }
        }
        FAIL() << "no row " << option << " in the open list";
    }
    KivaUiProfileHeader ok() {
        clickRect(layout.buttons.first);
        KivaUiProfileHeader out;
        EXPECT_TRUE(takeAppliedProfileHeader(page, out));
        return out;
    }
};

TEST(ProfilePage, LayoutForScreenSizes) {
    // The 660 by 680 panel is centred: (1600 - 660) / 2 = 470 and (900 - 680) / 2 = 110.
    auto l = profilePageLayout(1600, 900);
    EXPECT_EQ(l.panel, sf::FloatRect(470, 110, 660, 680));
    EXPECT_FLOAT_EQ(l.viewHeight, 588);
    EXPECT_FLOAT_EQ(l.scrollBar.left, 1112);
    EXPECT_EQ(l.content, sf::FloatRect(478, 150, 626, 588));
    l = profilePageLayout(1600, 480);
    EXPECT_FLOAT_EQ(l.panel.height, 460);
    EXPECT_FLOAT_EQ(l.panel.top, 10);
    // The height stops shrinking at 460. Centring that on 300 would put the top at -80, so it is
    // held at 8; a 500 wide screen does the same to the left edge.
    l = profilePageLayout(1600, 300);
    EXPECT_FLOAT_EQ(l.panel.height, 460);
    EXPECT_FLOAT_EQ(l.panel.top, 8);
    l = profilePageLayout(500, 900);
    EXPECT_FLOAT_EQ(l.panel.left, 8);
}

TEST(ProfilePage, ParseIntOrReadsLikeStrtolWithFallback) {
    struct Case {
        const char* text;
        int want;
    };
    // Texts without digits give the fallback 7. So do values one past either end of a 32-bit int,
    // instead of being cut to the nearest limit.
    const Case cases[] = {{"", 7},
                          {"  42px", 42},
                          {"-15", -15},
                          {"+3", 3},
                          {"abc", 7},
                          {"-", 7},
                          {"2147483647", 2147483647},
                          {"2147483648", 7},
                          {"-2147483649", 7},
                          {"99999999999999999999", 7}};
    for (const auto& c : cases) EXPECT_EQ(parseIntOr(c.text, 7), c.want) << c.text;
}

TEST(ProfilePage, OkAppliesTheCopyAndPassesUnshownFieldsThrough) {
    KivaUiProfileHeader h;
    h.platform = "desktop";
    h.ui_scale_mode = "fit";
    h.description_en = "kept";
    h.priority = -3;  // negative from the file: shown and kept
    PageDriver d;
    openProfilePage(d.page, h);
    EXPECT_EQ(d.page.fields[profile_row_priority].text, "-3");
    d.focusRow(profile_row_name_en);
    d.type("Wide");
    d.clickRect(profilePageSwitchRect(d.page, d.layout));
    const KivaUiProfileHeader out = d.ok();
    EXPECT_FALSE(d.page.open);
    EXPECT_EQ(out.display_name_en, "Wide");
    EXPECT_TRUE(out.skip_auto);
    EXPECT_EQ(out.priority, -3);
    EXPECT_EQ(out.platform, "desktop");
    EXPECT_EQ(out.ui_scale_mode, "fit");
    EXPECT_EQ(out.description_en, "kept");
    // The test never set this flag on h; applying the page turns it on.
    EXPECT_TRUE(out.has_profile_section);
    // An applied header is handed out once, so a second take must fail.
    KivaUiProfileHeader again;
    EXPECT_FALSE(takeAppliedProfileHeader(d.page, again));
}

TEST(ProfilePage, DigitRowsRefuseOtherCharacters) {
    PageDriver d;
    openProfilePage(d.page, KivaUiProfileHeader{});
    d.focusRow(profile_row_priority);
    d.clearActive();
    d.type("-12a");
    EXPECT_EQ(d.page.fields[profile_row_priority].text, "12");
    EXPECT_EQ(d.ok().priority, 12);
}

TEST(ProfilePage, EmptyNumberKeepsTheValueAndADesignSizeNoScreenHasIsRefused) {
    KivaUiProfileHeader h;
    h.design_w = 1920;
    h.design_h = 1080;
    PageDriver d;
    openProfilePage(d.page, h);
    d.focusRow(profile_row_design_w);
    d.clearActive();
    d.focusRow(profile_row_design_h);
    d.clearActive();
    d.type("0");
    // Presses the button directly because ok() expects a header to come back, and the height of 0
    // must be refused here.
    d.clickRect(d.layout.buttons.first);
    KivaUiProfileHeader out;
    EXPECT_FALSE(takeAppliedProfileHeader(d.page, out));
    EXPECT_TRUE(d.page.open);
    EXPECT_FALSE(d.page.error.empty());
    // With both size fields now empty, OK keeps 1920 and 1080 from the header and clears the
    // error.
    d.focusRow(profile_row_design_h);
    d.clearActive();
    out = d.ok();
    EXPECT_EQ(out.design_w, 1920);
    EXPECT_EQ(out.design_h, 1080);
    EXPECT_TRUE(d.page.error.empty());
}

TEST(ProfilePage, RankChoiceSwapsWithTheBandHoldingIt) {
    KivaUiProfileHeader h;
    h.bands[band_left].rank = 2;
    h.bands[band_top].rank = 4;
    PageDriver d;
    openProfilePage(d.page, h);
    // Option numbers equal ranks here. Top held 4 and takes 2 from left, so left receives the 4.
    d.chooseBand(band_top, profile_list_rank, 2);
    EXPECT_FALSE(d.page.bandList.open);
    EXPECT_EQ(d.page.header.bands[band_left].rank, 4);
    EXPECT_EQ(d.page.header.bands[band_top].rank, 2);
    d.chooseBand(band_top, profile_list_rank, 0);  // "not set" touches no other band
    EXPECT_EQ(d.page.header.bands[band_top].rank, 0);
    EXPECT_EQ(d.page.header.bands[band_left].rank, 4);
    d.chooseBand(band_bottom, profile_list_align_v, 3);
    const auto out = d.ok();
    EXPECT_EQ(out.bands[band_bottom].align_v, KivaUiBandAlign::space);
    EXPECT_EQ(out.bands[band_left].rank, 4);
}

TEST(ProfilePage, EscapeDropsEveryChange) {
    KivaUiProfileHeader h;
    h.display_name_ru = "old";
    PageDriver d;
    openProfilePage(d.page, h);
    d.chooseBand(band_right, profile_list_rank, 1);
    d.focusRow(profile_row_name_ru);
    // If the press missed the field, nothing would be typed and the checks below would pass
    // without an edit to drop.
    ASSERT_EQ(d.page.activeField, profile_row_name_ru);
    d.type("new");
    EXPECT_TRUE(d.send(keyPress(sf::Keyboard::Escape)));
    EXPECT_FALSE(d.page.open);
    KivaUiProfileHeader out;
    EXPECT_FALSE(takeAppliedProfileHeader(d.page, out));
    EXPECT_FALSE(d.send(keyPress(sf::Keyboard::A)));  // closed: nothing taken
}

TEST(ProfilePage, PressOutsideCancelsRightPressOutsideDoesNot) {
    PageDriver d;
    openProfilePage(d.page, KivaUiProfileHeader{});
    EXPECT_TRUE(d.send(mousePress(10, 10, sf::Mouse::Right), 10, 10));
    EXPECT_TRUE(d.page.open);
    d.click(10, 10);
    EXPECT_FALSE(d.page.open);
    openProfilePage(d.page, KivaUiProfileHeader{});
    d.clickRect(d.layout.buttons.second);
    EXPECT_FALSE(d.page.open);
    EXPECT_FALSE(d.page.applied);
}

TEST(ProfilePage, WheelScrollsOverTheContentOnly) {
    PageDriver d;
    openProfilePage(d.page, KivaUiProfileHeader{});
    // Fifteen pixels below the panel's top is y 125, above the content, which starts at 150.
    const float titleY = d.layout.panel.top + 15;
    d.send(wheel(-1, d.layout.panel.left + 100, titleY), d.layout.panel.left + 100, titleY);
    EXPECT_FLOAT_EQ(d.page.scroll.offset, 0);
    const float labelX = d.layout.panel.left + 20, labelY = d.layout.content.top + 100;
    d.send(wheel(-1, labelX, labelY), labelX, labelY);
    EXPECT_FLOAT_EQ(d.page.scroll.offset, 28);
    d.scrollToEnd();
    EXPECT_FLOAT_EQ(d.page.scroll.offset, 848 - 588);
}

TEST(ProfilePage, OutOfRangeHeaderValuesAreEditedClamped) {
    KivaUiProfileHeader h;
    h.bands[band_left].rank = 9;
    h.bands[band_left].align_h = static_cast<KivaUiBandAlign>(7);
    PageDriver d;
    openProfilePage(d.page, h);
    d.chooseBand(band_right, profile_list_rank, 4);  // the left band shows 4, so it takes the right band's 0
    EXPECT_EQ(d.page.header.bands[band_left].rank, 0);
    EXPECT_EQ(d.page.header.bands[band_right].rank, 4);
}

}  // namespace

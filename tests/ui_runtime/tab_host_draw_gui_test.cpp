// Tab hosts drawn into a real render texture: tab colours by state, scroll
// arrows only on overflowing strips, page content kept to the content area,
// linked pages with their window's look, style shapes and title cutting.
#include <gtest/gtest.h>

#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include <string>
#include <vector>

#include "runtime_fixture.hpp"
#include "support/text_recorder.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/tabs/tab_host_draw.hpp"
#include "ui/runtime/tabs/tab_strip_layout.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "widgets/styled_text.hpp"

using namespace tavri::test;

namespace {

const sf::Color kBlack = sf::Color::Black;
const sf::Color kActive(58, 78, 112);

sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(64, 64), "tab host draw test", sf::Style::None);
    return window;
}

struct TabFixture {
    sf::RenderTexture texture;
    KivaUiRuntime runtime;
    KivaUiGameDrawContext ctx;
    std::vector<KivaUiWindowDefinition> windows;
    KivaUiWindowDefinition host = tavri::test::window("host", 320, 240);
    tavri::test::TextRecorder recorder;
    std::vector<tavri::test::DrawnText>& texts = recorder.texts;

    explicit TabFixture(const std::string& hostName) {
        host.system_name = hostName;
        EXPECT_TRUE(texture.create(320, 240));
        ctx.window = &sharedWindow();
        ctx.runtime = &runtime;
        ctx.renderTargetOverride = &texture;
        ctx.windowDefinitions = &windows;
        ctx.drawText = recorder.fn();
        setActiveTab(runtime.tabStates, "game:" + hostName, "tabs", 0);
    }

    // A top buttons host at (10, 10, 300, 200): fixed 80-pixel tabs, 22 high,
    // tabs at x 10, 92, 174 ...; content from y 32.
    static KivaUiZoneDefinition host3(int pages = 3) {
        auto z = zone("tabs", 10, 10, 300, 200, KivaUiZoneKind::tabs);
        z.show_borders = false;
        z.tab_auto_width = false;
        z.tab_pages.resize(static_cast<std::size_t>(pages));
        for (int i = 0; i < pages; ++i) {
            z.tab_pages[static_cast<std::size_t>(i)].inline_page = true;
            z.tab_pages[static_cast<std::size_t>(i)].title.ru = "T" + std::to_string(i);
        }
        return z;
    }

    sf::Image draw(const KivaUiZoneDefinition& z, const sf::FloatRect& rect = {10, 10, 300, 200}) {
        texts.clear();
        texture.clear(kBlack);
        drawZone(ctx, host, z, rect, nullptr, "k");
        texture.display();
        return texture.getTexture().copyToImage();
    }
};

KivaUiZoneDefinition filledLabel(const std::string& name, float x, float y, float w, float h, sf::Uint8 r, sf::Uint8 g,
                                 sf::Uint8 b) {
    auto z = zone(name, x, y, w, h, KivaUiZoneKind::label);
    z.show_borders = false;
    z.bg_color = KivaUiColor{r, g, b, true, 255};
    return z;
}

}  // namespace

TEST(TabHostDrawGui, ButtonTabsTakeTheirStateColours) {
    TabFixture f("buttons_host");
    auto z = TabFixture::host3();
    // Without bg_color only the active tab has a box; the others show just titles.
    sf::Image img = f.draw(z);
    EXPECT_EQ(img.getPixel(50, 21), kActive);
    EXPECT_EQ(img.getPixel(130, 21), kBlack);
    EXPECT_EQ(img.getPixel(92, 21), kBlack);  // right of the outline, inside the second tab

    z.bg_color = KivaUiColor{100, 20, 20, true, 128};
    z.hover_bg = KivaUiColor{20, 120, 20, true, 255};
    z.pressed_bg = KivaUiColor{20, 20, 140, true, 255};
    setActiveTab(f.runtime.tabStates, "game:buttons_host", "tabs", 1);
    img = f.draw(z);
    EXPECT_EQ(img.getPixel(130, 21), kActive);
    EXPECT_EQ(img.getPixel(50, 21), sf::Color(100, 20, 20));  // tab fills are opaque
    EXPECT_EQ(img.getPixel(50, 100), sf::Color(50, 10, 10));  // the zone fill keeps its alpha

    f.ctx.pointerKnown = true;
    f.ctx.pointerX = 200;
    f.ctx.pointerY = 20;
    img = f.draw(z);
    EXPECT_EQ(img.getPixel(210, 21), sf::Color(20, 120, 20));
    f.ctx.pointerPressed = true;
    EXPECT_EQ(f.draw(z).getPixel(210, 21), sf::Color(20, 20, 140));
    // Hover never repaints the active tab; pressing does.
    f.ctx.pointerPressed = false;
    f.ctx.pointerX = 130;
    EXPECT_EQ(f.draw(z).getPixel(140, 21), kActive);
    f.ctx.pointerPressed = true;
    EXPECT_EQ(f.draw(z).getPixel(140, 21), sf::Color(20, 20, 140));

    // A stored page beyond the pages is drawn as the last one.
    f.ctx.pointerKnown = false;
    setActiveTab(f.runtime.tabStates, "game:buttons_host", "tabs", 9);
    EXPECT_EQ(f.draw(z).getPixel(200, 21), kActive);
}

TEST(TabHostDrawGui, ScrollArrowsOnlyWhenTheStripOverflows) {
    TabFixture f("arrows_host");
    auto z = TabFixture::host3(6);
    // Six 80-pixel tabs do not fit into 300 pixels: arrows at both ends.
    sf::Image img = f.draw(z);
    const sf::Color arrowFill(50, 58, 72);
    EXPECT_EQ(img.getPixel(20, 20), arrowFill);
    EXPECT_EQ(img.getPixel(300, 20), arrowFill);
    bool back = false, forward = false;
    for (const auto& t : f.texts) {
        back = back || (t.text == "<" && t.x == 14.f && t.y == 12.f);
        forward = forward || (t.text == ">" && t.x == 310.f - 22.f + 4.f);
    }
    EXPECT_TRUE(back);
    EXPECT_TRUE(forward);
    // The first tab starts after the back arrow.
    EXPECT_EQ(img.getPixel(40, 21), kActive);

    // Three tabs fit: no arrows, the first tab at the strip's start.
    img = f.draw(TabFixture::host3(3));
    EXPECT_EQ(img.getPixel(20, 20), kActive);
    EXPECT_EQ(img.getPixel(300, 20), kBlack);
    for (const auto& t : f.texts) EXPECT_TRUE(t.text != "<" && t.text != ">") << t.text;

    // Without a text drawer the arrows are left out even when the strip scrolls.
    f.ctx.drawText = nullptr;
    EXPECT_EQ(f.draw(z).getPixel(300, 20), kBlack);
}

TEST(TabHostDrawGui, InlinePageContentStaysInTheContentArea) {
    TabFixture f("inline_host");
    auto z = TabFixture::host3();
    // Zones running past the content area on every side.
    z.tab_pages[0].zones.push_back(filledLabel("wide", -30, -30, 400, 300, 200, 40, 40));
    z.tab_pages[1].zones.push_back(filledLabel("small", 10, 10, 20, 20, 40, 200, 40));
    auto nested = TabFixture::host3();
    nested.system_name = "nested";
    nested.bg_color = KivaUiColor{255, 255, 255, true, 255};
    nested.x = 100;
    nested.y = 100;
    nested.w = 40;
    nested.h = 40;
    z.tab_pages[1].zones.push_back(nested);

    sf::Image img = f.draw(z);
    EXPECT_NE(img.getPixel(150, 100), kBlack);  // inside the content area
    EXPECT_EQ(img.getPixel(150, 5), kBlack);    // above the zone
    EXPECT_EQ(img.getPixel(5, 100), kBlack);    // left of it
    EXPECT_EQ(img.getPixel(315, 100), kBlack);  // right of it
    EXPECT_EQ(img.getPixel(150, 215), kBlack);  // below it
    EXPECT_EQ(img.getPixel(250, 21), kBlack);   // the strip beside the tabs stays clear

    // The second page: its own zone at (10, 10) of the content, no nested host.
    setActiveTab(f.runtime.tabStates, "game:inline_host", "tabs", 1);
    img = f.draw(z);
    EXPECT_NE(img.getPixel(25, 47), kBlack);
    EXPECT_EQ(img.getPixel(150, 100), kBlack);
    EXPECT_EQ(img.getPixel(120, 150), kBlack);  // a tab host inside a page is not drawn
}

TEST(TabHostDrawGui, LinkedPagesFitHideAndClip) {
    TabFixture f("linked_host");
    auto big = tavri::test::window("big", 400, 300);
    big.bg_color = KivaUiColor{30, 90, 160, true, 255};
    big.opacity = 255;
    big.transparent = true;
    big.show_borders = true;
    big.zones.push_back(filledLabel("btn_close", 0, 0, 20, 20, 250, 250, 0));
    big.zones.push_back(filledLabel("body", 30, 0, 20, 20, 0, 250, 250));
    f.windows.push_back(big);

    auto z = TabFixture::host3(1);
    z.tab_pages[0].inline_page = false;
    z.tab_pages[0].window = "big";
    z.tab_pages[0].fit = KivaUiTabPageFit::native;
    const sf::Color bg(30, 90, 160);
    const sf::Color border(140, 150, 170);

    // native: 400 x 300 at the content's corner, clipped to the content.
    sf::Image img = f.draw(z);
    EXPECT_EQ(img.getPixel(200, 32), border);
    EXPECT_EQ(img.getPixel(200, 150), bg);
    EXPECT_EQ(img.getPixel(315, 150), kBlack);
    EXPECT_EQ(img.getPixel(200, 215), kBlack);
    EXPECT_NE(img.getPixel(15, 37), bg);  // btn_close shows
    EXPECT_NE(img.getPixel(45, 37), bg);

    // native_full: the same window reaches beyond the content area.
    z.tab_pages[0].fit = KivaUiTabPageFit::native_full;
    img = f.draw(z);
    EXPECT_EQ(img.getPixel(315, 150), bg);
    EXPECT_EQ(img.getPixel(200, 215), bg);

    // hide_close hides only btn_close; hide_graphic drops the fill, not the border.
    z.tab_pages[0].fit = KivaUiTabPageFit::native;
    z.tab_pages[0].hide_close = true;
    z.tab_pages[0].hide_graphic = true;
    img = f.draw(z);
    EXPECT_EQ(img.getPixel(15, 37), kBlack);
    EXPECT_NE(img.getPixel(45, 37), kBlack);
    EXPECT_EQ(img.getPixel(200, 150), kBlack);
    EXPECT_EQ(img.getPixel(200, 32), border);

    // A page naming a window the profile does not have leaves the content empty.
    z.tab_pages[0].window = "missing";
    img = f.draw(z);
    EXPECT_EQ(img.getPixel(200, 150), kBlack);
    EXPECT_EQ(img.getPixel(50, 21), kActive);
}

TEST(TabHostDrawGui, StyleShapes) {
    TabFixture f("styles_host");
    auto z = TabFixture::host3(2);
    z.tab_w = 100;
    z.bg_color = KivaUiColor{90, 30, 30, true, 0};  // transparent zone fill, opaque tabs
    setActiveTab(f.runtime.tabStates, "game:styles_host", "tabs", 1);

    // Trapezoid 100 x 22: slant min(22, 9.9, 12) = 9.9; an inactive tab starts 4 pixels lower.
    z.tab_style = KivaUiTabStyle::trapezoid;
    z.tab_placement = KivaUiTabPlacement::left;  // ignored: trapezoids sit on top
    sf::Image img = f.draw(z);
    EXPECT_EQ(img.getPixel(60, 12), kBlack);                 // inactive tab, above its top edge
    EXPECT_EQ(img.getPixel(60, 20), sf::Color(90, 30, 30));  // inactive fill
    EXPECT_EQ(img.getPixel(162, 12), kActive);               // active tab from the top
    EXPECT_EQ(img.getPixel(113, 12), kBlack);                // outside the active tab's slant
    EXPECT_EQ(img.getPixel(162, 33), kActive);               // 2 pixels into the content

    // Underline: the active tab gets a 3-pixel bar on its content side, no box.
    z.tab_style = KivaUiTabStyle::underline;
    z.tab_placement = KivaUiTabPlacement::top;
    img = f.draw(z);
    EXPECT_EQ(img.getPixel(162, 31), kActive);
    EXPECT_EQ(img.getPixel(162, 29), kActive);
    EXPECT_EQ(img.getPixel(162, 28), kBlack);
    // With an active graphic set there is no bar.
    z.tab_active_graphic = "none.png";
    EXPECT_EQ(f.draw(z).getPixel(162, 31), kBlack);
    z.tab_active_graphic.clear();

    // Folder with a separator: the active tab opens into the content.
    z.tab_style = KivaUiTabStyle::folder;
    z.tab_separator = true;
    img = f.draw(z);
    const sf::Color separator(150, 162, 180);
    EXPECT_EQ(img.getPixel(60, 30), separator);  // under the inactive tab
    EXPECT_EQ(img.getPixel(162, 30), kActive);   // under the active tab
    EXPECT_EQ(img.getPixel(162, 33), kActive);   // its 2 extra pixels

    // Segments: one row box in the inactive fill, the active segment in its fill.
    z.tab_style = KivaUiTabStyle::segments;
    z.tab_separator = false;
    img = f.draw(z);
    EXPECT_EQ(img.getPixel(60, 21), sf::Color(90, 30, 30));
    EXPECT_EQ(img.getPixel(162, 21), kActive);
    EXPECT_EQ(img.getPixel(10, 21), sf::Color(80, 90, 110));  // the row's outline

    // Pills: round ends leave the corners of the tab rectangle empty.
    z.tab_style = KivaUiTabStyle::pills;
    img = f.draw(z);
    EXPECT_EQ(img.getPixel(11, 11), kBlack);
    EXPECT_EQ(img.getPixel(60, 21), sf::Color(90, 30, 30));
}

TEST(TabHostDrawGui, GraphicTabsGetAnAccentBorder) {
    TabFixture f("accent_host");
    auto z = TabFixture::host3(2);
    z.tab_style = KivaUiTabStyle::folder;
    z.tab_graphic = "missing.png";  // a common graphic, so the state shows as a border
    z.bg_color = KivaUiColor{90, 30, 30, true, 0};
    f.ctx.pointerKnown = true;
    f.ctx.pointerX = 130;
    f.ctx.pointerY = 20;
    const sf::Image img = f.draw(z);
    // Active folder tab on the content line: 2-pixel accent in the active fill, open at the bottom.
    EXPECT_EQ(img.getPixel(11, 20), kActive);
    EXPECT_EQ(img.getPixel(40, 10), kActive);
    // Inactive tab under the pointer: a 2-pixel frame in 150,160,180 (no hover_bg).
    EXPECT_EQ(img.getPixel(93, 20), sf::Color(150, 160, 180));
    EXPECT_EQ(img.getPixel(130, 31), sf::Color(150, 160, 180));
    EXPECT_EQ(img.getPixel(130, 20), sf::Color(90, 30, 30));
}

TEST(TabHostDrawGui, LongTitlesAreCutWithEllipsis) {
    TabFixture f("titles_host");
    auto z = TabFixture::host3(1);
    z.tab_w = 60;
    z.tab_pages[0].title.ru = "A very long title for a sixty pixel tab";
    f.draw(z);
    ASSERT_EQ(f.texts.size(), 1u);
    const std::string& shown = f.texts[0].text;
    ASSERT_GE(shown.size(), 3u);
    EXPECT_EQ(shown.substr(shown.size() - 3), "...");
    EXPECT_LE(measureTextWidth(shown, 14, f.runtime.tabMeasureFont), 52.f);
    EXPECT_EQ(f.texts[0].x, 14.f);
    EXPECT_EQ(f.texts[0].y, 13.f);

    // Titles are suppressed by the context's flag.
    f.ctx.labelsHidden = true;
    f.draw(z);
    EXPECT_TRUE(f.texts.empty());
}

TEST(TabHostDrawGui, RotatedTitlesNeedAFont) {
    TabFixture f("rotated_host");
    KivaUiFontSet fonts;
    ASSERT_TRUE(fonts.fonts["default"].loadFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"));
    fonts.order.push_back("default");
    auto z = TabFixture::host3(1);
    z.tab_placement = KivaUiTabPlacement::left;
    z.tab_rotate = true;
    z.tab_auto_width = true;
    z.tab_active_bg = KivaUiColor{0, 0, 0, true, 255};
    z.tab_active_text = KivaUiColor{255, 255, 255, true, 255};
    z.tab_pages[0].title.ru = "MMMMMMMM";
    // The extent of the title's bright pixels inside the strip.
    auto titleExtent = [](const sf::Image& img) {
        int minX = 999, maxX = -1, minY = 999, maxY = -1;
        for (unsigned y = 10; y < 210; ++y)
            for (unsigned x = 10; x < 60; ++x)
                if (img.getPixel(x, y).r > 128) {
                    minX = std::min<int>(minX, static_cast<int>(x));
                    maxX = std::max<int>(maxX, static_cast<int>(x));
                    minY = std::min<int>(minY, static_cast<int>(y));
                    maxY = std::max<int>(maxY, static_cast<int>(y));
                }
        return sf::Vector2i(maxX - minX + 1, maxY - minY + 1);
    };
    f.ctx.fonts = &fonts;
    const sf::Vector2i turned = titleExtent(f.draw(z));
    EXPECT_GT(turned.y, 2 * turned.x);  // runs down the strip
    f.runtime.tabMeasureFont = nullptr;

    // Without a font table the title goes through the text drawer, unturned.
    f.ctx.fonts = nullptr;
    f.draw(z);
    ASSERT_EQ(f.texts.size(), 1u);
    EXPECT_EQ(f.texts[0].text, "MMMMMMMM");
}

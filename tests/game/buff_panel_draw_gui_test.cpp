// The buff panel drawn into a texture: its alphas, the icon, the timer bar
// and text, the edit-mode placeholders and the delayed hint of the buff
// under the pointer.
#include "base/localisation.hpp"
#include "game/spells/buff_panel_draw.hpp"
#include "widgets/tooltip.hpp"
#include "widgets/widget_clock.hpp"
#include "world/item_catalog.hpp"
#include "world/item_graphics.hpp"

#include <SFML/Graphics/Image.hpp>
#include <SFML/Graphics/RenderTexture.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace {

struct Drawn {
    std::string text;
    float x = 0.f, y = 0.f;
    unsigned size = 0;
    sf::Color colour;
};

class BuffPanelDraw : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(target.create(420, 200));
        catalog->entries[315].rName = "Щит";
        catalog->entries[315].eName = "Shield";
        catalog->entries[316].rName = "Меч";  // no English name
        graphics.entries.resize(8, {sf::IntRect(0, 0, 16, 16), sf::IntRect(0, 0, 16, 16), sf::IntRect(0, 0, 16, 16)});
        sf::Image red;
        red.create(16, 16, sf::Color(255, 0, 0));
        ASSERT_TRUE(icon.loadFromImage(red));
        options.x = 10.f;
        options.y = 10.f;
        buffs.assign(10, KivaBuffEntry{});
        ctx.buffs = &buffs;
        ctx.catalog = catalog.get();
        ctx.graphics = &graphics;
        ctx.spriteFor = [](int item) { return item == 315 ? 7 : -1; };
        ctx.textureFor = [this](int sprite) { return sprite == 7 ? &icon : nullptr; };
        ctx.drawText = [this](std::string_view text, float x, float y, unsigned size, sf::Color colour, const char*) {
            drawn.push_back({std::string(text), x, y, size, colour});
        };
        ctx.tooltip = &hover;
        setWidgetClockSource([this] { return nowNs; });
    }
    void TearDown() override { setWidgetClockSource({}); }
    sf::Image draw() {
        drawn.clear();
        target.clear(sf::Color::Transparent);
        drawBuffPanel(target, options, ctx);
        target.display();
        return target.getTexture().copyToImage();
    }
    std::vector<std::string> texts() const {
        std::vector<std::string> out;
        for (const Drawn& d : drawn) out.push_back(d.text);
        return out;
    }

    sf::RenderTexture target;
    std::unique_ptr<KivaItemCatalog> catalog = std::make_unique<KivaItemCatalog>();
    KivaItemGraphics graphics;
    sf::Texture icon;
    KivaBuffPanelOptions options;
    std::vector<KivaBuffEntry> buffs;
    KivaBuffPanelDrawContext ctx;
    KivaTooltipHover hover;
    std::vector<Drawn> drawn;
    std::int64_t nowNs = 1'000'000'000;
};

TEST_F(BuffPanelDraw, NothingWithoutBuffsUnlessEdited) {
    EXPECT_EQ(draw().getPixel(30, 30).a, 0);
    options.edit = true;
    const sf::Image image = draw();
    // An empty cell's placeholder at the panel's alpha; the edit outline.
    const sf::Color cell = image.getPixel(14 + 16, 14 + 16);
    const sf::Color padding = image.getPixel(12, 30);
    EXPECT_EQ(padding.a, 216);
    EXPECT_GT(cell.a, 216);  // over the panel's fill
    EXPECT_NE(cell, padding);
    const sf::Color outline = image.getPixel(10, 30);  // over the panel's fill
    EXPECT_GE(outline.a, 230);
    EXPECT_TRUE(outline.r > outline.g && outline.g > outline.b) << int(outline.r) << "," << int(outline.g);
    options.visible = false;
    EXPECT_EQ(draw().getPixel(30, 30).a, 0);
}

TEST_F(BuffPanelDraw, AlphasIconBarAndTimerText) {
    buffs[0] = {315, 59, 118};
    buffs[1] = {315, 90, 120};
    buffs[2] = {315, 30, 0};  // no timer
    const sf::Image image = draw();
    // Panel alpha truncate(0.85 x 255) in the padding; the icon is opaque.
    EXPECT_EQ(image.getPixel(12, 30).a, 216);
    EXPECT_GT(image.getPixel(10, 30).a, 216);  // the border over the fill
    const sf::Color iconPixel = image.getPixel(14 + 16, 14 + 12);
    EXPECT_EQ(iconPixel, sf::Color(255, 0, 0, 255));
    // The bar: half of 30 pixels filled at 59 of 118 seconds.
    const float barY = 14.f + 32.f - 5.f + 1.f;
    EXPECT_EQ(image.getPixel(14 + 3, static_cast<unsigned>(barY)), sf::Color(220, 180, 60, 255));
    EXPECT_EQ(image.getPixel(14 + 29, static_cast<unsigned>(barY)), sf::Color(20, 16, 12, 255));
    // Timer texts with the default texts, none for the buff without a total.
    EXPECT_EQ(texts(), (std::vector<std::string>{"59s", "1m"}));
    ASSERT_EQ(drawn.size(), 2u);
    EXPECT_FLOAT_EQ(drawn[0].x, 16.f);
    EXPECT_FLOAT_EQ(drawn[0].y, 16.f);
    EXPECT_FLOAT_EQ(drawn[1].x, 16.f + 34.f);
    EXPECT_EQ(drawn[0].size, 10u);
    EXPECT_EQ(drawn[0].colour, sf::Color(240, 230, 200, 255));

    options.iconOpacity = 0.5f;
    options.showTimerText = false;
    options.showTimer = false;
    const sf::Image faded = draw();
    EXPECT_TRUE(drawn.empty());
    const sf::Color fadedIcon = faded.getPixel(14 + 16, 14 + 12);  // half over the panel's fill
    EXPECT_GT(fadedIcon.r, 120);
    EXPECT_LT(fadedIcon.r, 180);
    EXPECT_NE(faded.getPixel(14 + 3, static_cast<unsigned>(barY)).r, 220);

    struct Size {
        int iconPx;
        unsigned size;
    };
    for (const Size s : {Size{30, 10u}, Size{18, 8u}, Size{60, 14u}}) {
        options.iconPx = s.iconPx;
        options.showTimerText = true;
        draw();
        ASSERT_FALSE(drawn.empty());
        EXPECT_EQ(drawn[0].size, s.size) << s.iconPx;
    }
}

TEST_F(BuffPanelDraw, HintAfterThreeHundredMillisecondsWithTheBuffsNameAndTime) {
    buffs[0] = {315, 90, 120};
    buffs[1] = {316, 5, 0};
    options.cols = 4;
    options.rows = 4;
    ctx.pointer = {30.f, 30.f};
    draw();
    EXPECT_EQ(hover.hoveredText, "buff:0");
    EXPECT_TRUE(drawn.size() == 1u);  // the timer text only: the hint is not due
    nowNs += 299'000'000;
    draw();
    EXPECT_EQ(drawn.size(), 1u);
    nowNs += 1'000'000;
    draw();
    const std::vector<std::string> due = texts();
    EXPECT_NE(std::find(due.begin(), due.end(), pickLanguageText("Щит", "Shield")), due.end());
    EXPECT_NE(std::find(due.begin(), due.end(), "1m"), due.end());
    EXPECT_EQ(std::count(due.begin(), due.end(), "1m"), 2);  // on the icon and in the hint

    // A buff without a total: no time line.
    ctx.pointer = {30.f + 34.f, 30.f};
    nowNs += 400'000'000;
    draw();
    nowNs += 400'000'000;
    draw();
    EXPECT_EQ(hover.hoveredText, "buff:1");
    EXPECT_EQ(texts(), (std::vector<std::string>{"1m", "Меч"}));

    // Cells past the list's ten entries are empty: no hint, the hover stays.
    ctx.pointer = {14.f + 34.f * 3 + 5.f, 14.f + 34.f * 3 + 5.f};  // cell 15
    draw();
    EXPECT_EQ(hover.hoveredText, "buff:1");
    EXPECT_EQ(texts(), std::vector<std::string>{"1m"});

    // Off the panel the buff hover is cleared; another owner's is kept.
    ctx.pointer = {400.f, 190.f};
    draw();
    EXPECT_FALSE(hover.active);
    hoverTooltipText(hover, "zone:x");
    draw();
    EXPECT_EQ(hover.hoveredText, "zone:x");
}

TEST_F(BuffPanelDraw, BadInputDrawsWithinReach) {
    buffs.assign(3, KivaBuffEntry{});
    buffs[2] = {999999, -5, 7};  // an item beyond the catalogue
    options.cols = 100000;
    options.rows = -1;
    options.iconPx = -20;
    options.opacity = std::numeric_limits<float>::quiet_NaN();
    ctx.pointer = {14.f + 10.f * 2 + 4.f, 15.f};
    draw();
    nowNs += 1'000'000'000;
    draw();
    const std::vector<std::string> shown = texts();
    EXPECT_NE(std::find(shown.begin(), shown.end(), "0s"), shown.end());
    EXPECT_NE(std::find(shown.begin(), shown.end(), "#999999"), shown.end());
}

}  // namespace

// Drawing goes through the zone-kind rows: a kind nobody filled draws
// nothing, a filled draw entry draws only zones of its kind, and the
// runtime's own kinds draw without a runtime at all.
#include <gtest/gtest.h>

#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/Graphics/RenderWindow.hpp>

#include "base/localisation.hpp"
#include "runtime_fixture.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/zone_kind_table.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "window_grab.hpp"

using namespace tavri::test;

namespace {

sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(200, 100), "zone kind draw test", sf::Style::None);
    return window;
}

// Draws the zone over black at (10, 10, 80, 40) and reads the pixel in its middle.
sf::Color middleAfterDrawing(const KivaUiGameDrawContext& ctx, KivaUiZoneKind kind) {
    auto z = zone("z", 10, 10, 80, 40, kind);
    z.bg_color = KivaUiColor{0, 0, 200, true, 255};
    z.show_borders = false;
    sharedWindow().clear(sf::Color::Black);
    drawZone(ctx, window("w", 200, 100), z, {10.f, 10.f, 80.f, 40.f}, nullptr, "w:w0:z");
    return grabWindow(sharedWindow()).getPixel(50, 30);
}

}  // namespace

TEST(UiZoneKindDrawGui, OnlyZonesOfAFilledKindReachItsDrawEntry) {
    KivaUiRuntime runtime;
    KivaUiGameDrawContext ctx;
    ctx.window = &sharedWindow();
    ctx.runtime = &runtime;
    ctx.fonts = runtime.fonts;
    EXPECT_EQ(middleAfterDrawing(ctx, KivaUiZoneKind::chat_all), sf::Color::Black);  // nobody filled it

    int calls = 0;
    KivaUiZoneKindRow row;
    row.draw = [&calls](const KivaUiGameDrawContext& c, const KivaUiWindowDefinition&, const KivaUiZoneDefinition&,
                        const sf::FloatRect& rect, const KivaItemInstance*, const std::string& zoneKey) {
        ++calls;
        EXPECT_EQ(zoneKey, "w:w0:z");
        sf::RectangleShape shape({rect.width, rect.height});
        shape.setPosition(rect.left, rect.top);
        shape.setFillColor(sf::Color::Red);
        drawContextTarget(c)->draw(shape);
    };
    ASSERT_EQ(fillZoneKindRow(runtime.zoneKinds, KivaUiZoneKind::chat_all, "events", row), std::nullopt);
    EXPECT_EQ(middleAfterDrawing(ctx, KivaUiZoneKind::chat_all), sf::Color::Red);
    EXPECT_EQ(middleAfterDrawing(ctx, KivaUiZoneKind::text_area), sf::Color::Black);
    EXPECT_EQ(middleAfterDrawing(ctx, KivaUiZoneKind::perks), sf::Color::Black);
    EXPECT_EQ(calls, 1);

    // The same kind drawn without a runtime uses the runtime's own rows only.
    ctx.runtime = nullptr;
    EXPECT_EQ(middleAfterDrawing(ctx, KivaUiZoneKind::chat_all), sf::Color::Black);
    EXPECT_EQ(calls, 1);
    EXPECT_NE(middleAfterDrawing(ctx, KivaUiZoneKind::label), sf::Color::Black);  // its frame's background
}

TEST(UiZoneKindDrawGui, AnEntityValueDrawnInAnotherLanguageLeavesTheLanguageAsItWas) {
    const int before = getUiLanguage();
    KivaUiGameDrawContext ctx;
    ctx.window = &sharedWindow();
    for (const int language : {0, 1}) {
        setUiLanguage(language);
        ctx.languageOverride = 1 - language;
        middleAfterDrawing(ctx, KivaUiZoneKind::entity_value);
        EXPECT_EQ(getUiLanguage(), language);
    }
    setUiLanguage(before);
}

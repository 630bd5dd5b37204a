// An enum button draws the look of its current value.
#include "runtime_fixture.hpp"
#include "window_grab.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/values/enum_button.hpp"
#include "ui/runtime/zone_renderer.hpp"
#include "ui/model/profile_reader.hpp"

#include <SFML/Graphics.hpp>
#include <gtest/gtest.h>

namespace {

// The window is created on first use and then reused by each draw, so the samples all come from
// the same target.
sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(320, 200), "enum button test", sf::Style::None);
    return window;
}

// Draws the zone into a rectangle from (10, 10) to (130, 40) and returns one pixel of the result.
// The clear to black matters because the window is shared: without it an earlier look could show
// through.
sf::Color drawnAt(KivaUiRuntime& runtime, const KivaUiZoneDefinition& zone, unsigned x, unsigned y) {
    KivaUiGameDrawContext ctx;
    ctx.runtime = &runtime;
    ctx.window = &sharedWindow();
    const KivaUiWindowDefinition window = tavri::test::window("w", 320, 200);
    sharedWindow().clear(sf::Color::Black);
    drawZone(ctx, window, zone, {10.f, 10.f, 120.f, 30.f}, nullptr, "w:w0:" + zone.system_name);
    return tavri::test::grabWindow(sharedWindow()).getPixel(x, y);
}

}  // namespace

TEST(EnumButtonGui, DrawsTheLookOfTheCurrentValue) {
    int scheme = 0;
    KivaUiRuntime runtime;
    // Both callbacks capture the same local, so a step changes the value that the next draw reads.
    runtime.buttonEnumOwners.getTargetScheme = [&] { return scheme; };
    runtime.buttonEnumOwners.setTargetScheme = [&](int v) { scheme = v; };
    KivaUiZoneDefinition zone = tavri::test::zone("scheme", 10, 10, 120, 30, KivaUiZoneKind::button_enum);
    zone.entity_id = "target_scheme";
    // The looks must exist before the third one can be recoloured below; the first two keep their
    // default colours.
    ensureButtonEnumDefaults(zone);
    zone.enum_states[2].style.bg_color = KivaUiColor{200, 20, 20, true, 255};

    // Sampled near a corner, away from the label.
    const sf::Color grey = drawnAt(runtime, zone, 13, 13);
    EXPECT_GT(grey.b, grey.r);
    // Black is the cleared background, so this also proves that the button was drawn at all.
    EXPECT_GT(grey.r, 20);
    ASSERT_TRUE(stepButtonEnumValue(runtime.buttonEnumOwners, "target_scheme", 1));
    const sf::Color green = drawnAt(runtime, zone, 13, 13);
    EXPECT_GT(green.g, green.r);
    EXPECT_GT(green.g, green.b);
    ASSERT_TRUE(stepButtonEnumValue(runtime.buttonEnumOwners, "target_scheme", 1));
    const sf::Color red = drawnAt(runtime, zone, 13, 13);
    EXPECT_GT(red.r, 150);
    EXPECT_LT(red.g, 40);
}

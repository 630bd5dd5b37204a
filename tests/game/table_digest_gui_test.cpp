// A table in a window kept as an image shows its rows as they are now, even
// when they change while the pointer is elsewhere.
#include "game/commands/table_content_zone.hpp"
#include "ui/runtime/draw_context.hpp"
#include "ui/runtime/open_windows.hpp"
#include "ui/runtime/tables/table_sources.hpp"
#include "ui_runtime/runtime_fixture.hpp"

#include <gtest/gtest.h>

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

namespace {

// Copies the whole window into a texture of the same size and reads one pixel back. The test calls
// it after drawing and before any display(), so it sees the frame just drawn.
sf::Color pixelAt(sf::RenderWindow& window, unsigned x, unsigned y) {
    sf::Texture t;
    t.create(window.getSize().x, window.getSize().y);
    t.update(window);
    return t.copyToImage().getPixel(x, y);
}

}  // namespace

TEST(TableContentCache, AKeptWindowShowsARowThatTurnedIntoAGroup) {
    // The rows callback holds this by reference, so flipping it changes the table without any
    // input event. It is declared before the fixture and so outlives the callback stored there.
    bool firstIsGroup = false;
    KivaUiTableSourceRow macros;
    macros.source = 4;
    macros.columns = [] {
        return std::vector<KivaUiTableColumn>{{"Name", 200.f, KivaUiTableCellKind::text, "name", false, {}}};
    };
    macros.rows = [&firstIsGroup](const KivaUiGameDrawContext&, const KivaUiWindowDefinition&) {
        KivaUiTableRow first;
        first.key = "a";
        first.isGroup = firstIsGroup;
        first.cells = {{KivaUiTableCellKind::text, {}, 0, false}};
        // The second row starts as a copy of the first, so its group flag has to be cleared again;
        // only row "a" ever changes.
        KivaUiTableRow second = first;
        second.key = "b";
        second.isGroup = false;
        return std::optional(std::vector{first, second});
    };
    tavri::test::Fixture f;
    ASSERT_EQ(fillTableSourceRow(f.rt->tableSources, std::move(macros)), std::nullopt);
    installTableContentZone(*f.rt);
    KivaUiProfile p;
    auto w = tavri::test::window("book", 240, 120);
    auto z = tavri::test::zone("list", 10, 10, 220, 100, KivaUiZoneKind::table_content);
    z.table_content_source = 4;
    // With no header, the first row begins near the zone's top at y 10, so the pixel at y 20 falls
    // on it. Both plain row colours are the same blue, leaving the red group colour as the only
    // expected change.
    z.table_content_show_header = false;
    z.table_content_row_bg = KivaUiColor{0, 0, 200, true, 255};
    z.table_content_row_alt_bg = KivaUiColor{0, 0, 200, true, 255};
    z.table_content_group_bg = KivaUiColor{220, 0, 0, true, 255};
    w.zones.push_back(z);
    p.windows.push_back(w);
    f.load(p);
    ASSERT_TRUE(f.open("book"));
    f.put("book", 0, 0, 240, 120);

    sf::RenderWindow window(sf::VideoMode(320, 200), "table cache", sf::Style::None);
    KivaUiGameDrawContext ctx;
    ctx.window = &window;
    ctx.runtime = f.rt.get();
    ctx.listScrollStateFor = [&f](std::string_view key) -> KivaUiListZoneScrollState& {
        return f.lists[std::string(key)];
    };
    // Text is drawn by a function that does nothing, so no glyph can cover the sampled pixel.
    ctx.drawText = [](std::string_view, float, float, unsigned, sf::Color, const char*) {};
    ctx.pointerKnown = true;
    ctx.pointerX = 300.f;  // off the window
    ctx.pointerY = 190.f;
    // With the cache off each frame would be drawn anew, and the test would prove nothing about a
    // kept image.
    ASSERT_TRUE(ctx.surfaceCacheEnabled);
    const auto frame = [&] {
        window.clear(sf::Color::Black);
        drawOpenSurfaces(ctx, 0);
    };
    // Several unchanged frames come first, so the change meets a window that has already been
    // drawn repeatedly.
    for (int i = 0; i < 3; ++i) frame();
    const sf::Color before = pixelAt(window, 120, 20);
    EXPECT_GT(before.b, 150) << "a plain row";
    firstIsGroup = true;
    // A single frame is drawn after the change, so the group row has to appear at once and not
    // some frames later.
    frame();
    const sf::Color after = pixelAt(window, 120, 20);
    EXPECT_GT(after.r, 150) << "the group row";
    EXPECT_LT(after.b, 100);
}

// The character preview in a real window over the demo's figure sheets: the
// figure direction is clamped to 0..7, and a race whose sheets cannot be
// loaded shows its name instead.
#include "render/character_preview.hpp"
#include "support/demo_root.hpp"
#include "support/temp_dir.hpp"
#include "ui/runtime/draw_context.hpp"
#include "world/figures.hpp"
#include "world/texture_store.hpp"

#include <SFML/Graphics/RenderWindow.hpp>
#include <SFML/Graphics/Texture.hpp>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

// One window serves all the tests, created on first use. Its 120 x 140 size matches the preview
// zone and the texture that grabs it.
sf::RenderWindow& sharedWindow() {
    static sf::RenderWindow window(sf::VideoMode(120, 140), "character preview test", sf::Style::None);
    return window;
}

// Do not copy or move a fixture: the context points at its store, and the text function captures
// this. root is declared before store, so the folder is removed after the store is gone.
struct PreviewFixture {
    std::unique_ptr<tavri::test::TempDir> root;
    KivaTextureStore store;
    KivaUiGameDrawContext ctx;
    std::vector<std::string> texts;

    explicit PreviewFixture(std::unique_ptr<tavri::test::TempDir> dataRoot) : root(std::move(dataRoot)) {
        initTextureStore(store, root->path());
        initGameDrawContext(ctx);
        ctx.window = &sharedWindow();
        ctx.textureStore = &store;
        // Records the text instead of drawing it, so lit pixels can come only from a figure.
        ctx.drawText = [this](std::string_view text, float, float, unsigned, sf::Color, const char*) {
            texts.emplace_back(text);
        };
    }
    sf::Image draw(int race, int direction) {
        KivaUiZoneDefinition zone;
        zone.graphic_figure_dir = direction;
        sharedWindow().clear(sf::Color::Black);
        drawCharacterPreviewZone(ctx, {0.f, 0.f, 120.f, 140.f}, race, 0, zone);
        sf::Texture grab;
        grab.create(120, 140);
        // Grabs the window without calling display first, since a buffer swap may leave the back
        // buffer's contents undefined.
        grab.update(sharedWindow());
        return grab.copyToImage();
    }
};

sf::Color cellColour(int sheet, int column, int row) {
    // The highest values are 20 + 7 * 29 = 223 and 20 + 8 * 25 = 220, so no channel overflows its
    // byte, and the lowest is 20, so no cell is black.
    return sf::Color(static_cast<sf::Uint8>(20 + column * 29), static_cast<sf::Uint8>(20 + row * 29),
                     static_cast<sf::Uint8>(20 + sheet * 25));
}

int litPixels(const sf::Image& image) {
    int lit = 0;
    for (unsigned y = 0; y < image.getSize().y; ++y)
        for (unsigned x = 0; x < image.getSize().x; ++x)
            if (image.getPixel(x, y) != sf::Color::Black) ++lit;
    return lit;
}

// Player figure 0 with every 60 x 60 cell of its nine sheets in a colour of
// its own, so the drawn colour names the frame.
std::unique_ptr<tavri::test::TempDir> cellColourRoot() {
    auto root = std::make_unique<tavri::test::TempDir>();
    const std::filesystem::path folder = root->path() / "tga" / "figures" / "figures_complete";
    std::filesystem::create_directories(folder);
    // Each 480 x 480 sheet holds 8 x 8 cells, and the files run from 0_0.png to 0_8.png: figure
    // first, then sheet.
    for (int sheet = 0; sheet < 9; ++sheet) {
        sf::Image image;
        image.create(480, 480);
        for (unsigned y = 0; y < 480; ++y)
            for (unsigned x = 0; x < 480; ++x)
                image.setPixel(x, y, cellColour(sheet, static_cast<int>(x / 60), static_cast<int>(y / 60)));
        EXPECT_TRUE(image.saveToFile((folder / ("0_" + std::to_string(sheet) + ".png")).string()));
    }
    return root;
}

// The middle of the 120 x 140 zone, which the figure has to cover for the comparisons to mean
// anything.
sf::Color centre(const sf::Image& image) { return image.getPixel(60, 70); }

TEST(CharacterPreviewGui, FigureDirectionsOutsideTheEightAreClamped) {
    PreviewFixture f(cellColourRoot());
    std::vector<sf::Color> frames;
    for (int d = 0; d < 8; ++d) frames.push_back(centre(f.draw(0, d)));
    EXPECT_NE(frames[0], sf::Color::Black);
    // Clamping and wrapping can be told apart only if these frames differ: wrapped, 9 would give
    // frame 1 instead of 7, and -1 would give frame 7 instead of 0.
    EXPECT_NE(frames[0], frames[7]);
    EXPECT_NE(frames[1], frames[7]);
    EXPECT_EQ(centre(f.draw(0, 9)), frames[7]);   // not 9 mod 8
    EXPECT_EQ(centre(f.draw(0, -1)), frames[0]);  // not -1 mod 8
    EXPECT_TRUE(f.texts.empty());
}

TEST(CharacterPreviewGui, ARaceWithoutSheetsShowsItsName) {
    // An empty data folder, so no sheet can be loaded for the race.
    PreviewFixture f(std::make_unique<tavri::test::TempDir>());
    const sf::Image image = f.draw(1, 3);
    EXPECT_EQ(f.texts, std::vector<std::string>{raceDisplayName(1)});
    EXPECT_EQ(litPixels(image), 0);  // no figure; the name went to the text function
}

}  // namespace
